#pragma once
// A locale whose decimal separator is a comma, made for the test run when the
// system has none installed (localedef into a temporary folder, found via LOCPATH).
#include <string>

namespace zt::test {

// Switches the C locale (setlocale LC_ALL) to a comma locale for the guard's lifetime.
// Active() is false when no such locale could be made (the test should skip).
class CommaLocale {
public:
    CommaLocale();
    ~CommaLocale();
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;
    bool Active() const { return active_; }

private:
    std::string saved_;
    bool active_ = false;
};

}  // namespace zt::test
