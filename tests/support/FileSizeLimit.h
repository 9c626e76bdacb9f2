#pragma once
// Lowers the process's file size limit for a scope, so that writes beyond it
// fail with EFBIG (the SIGXFSZ signal is ignored meanwhile): a full disk on demand.
#include <sys/resource.h>

namespace zt::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // False when the limit could not be set: writes in the scope would not fail.
    bool Ok() const { return ok_; }

private:
    struct rlimit old_ {};
    void (*handler_)(int) = nullptr;
    bool ok_ = false;
};

}  // namespace zt::test
