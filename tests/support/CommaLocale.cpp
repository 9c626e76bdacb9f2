#include "support/CommaLocale.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zt::test {

namespace {
constexpr const char* kName = "de_DE.UTF-8";

// Made once per test program and removed at exit.
struct LocaleFolder {
    std::string path;
    LocaleFolder() {
        if (std::setlocale(LC_ALL, kName)) {  // installed already
            std::setlocale(LC_ALL, "C");
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "ztlocaleXXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        path = pattern;
        const std::string cmd = "localedef -i de_DE -f UTF-8 '" + path + "/" + kName + "' >/dev/null 2>&1";
        if (std::system(cmd.c_str()) != 0 && !std::filesystem::exists(path + "/" + kName)) return;
        ::setenv("LOCPATH", path.c_str(), 1);
    }
    ~LocaleFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};
}  // namespace

CommaLocale::CommaLocale() {
    static LocaleFolder folder;
    const char* cur = std::setlocale(LC_ALL, nullptr);
    saved_ = cur ? cur : "C";
    active_ = std::setlocale(LC_ALL, kName) != nullptr;
    if (active_) {
        // Only a real comma locale counts.
        const std::lconv* lc = std::localeconv();
        active_ = lc && lc->decimal_point && lc->decimal_point[0] == ',';
    }
    if (!active_) std::setlocale(LC_ALL, saved_.c_str());
}

CommaLocale::~CommaLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

}  // namespace zt::test
