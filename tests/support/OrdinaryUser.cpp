#include "support/OrdinaryUser.h"

#include <unistd.h>

namespace zt::test {

namespace {
constexpr uid_t kNobody = 65534;
}

OrdinaryUser::OrdinaryUser() {
    if (::geteuid() != 0) return;
    // Real and effective ids both (access() asks the real one); the saved ids stay
    // root's, so that the destructor can step back.
    switched_ = ::setresgid(kNobody, kNobody, 0) == 0 && ::setresuid(kNobody, kNobody, 0) == 0;
    ok_ = switched_;
    if (!switched_) ::setresgid(0, 0, 0);
}

OrdinaryUser::~OrdinaryUser() {
    if (!switched_) return;
    if (::setresuid(0, 0, 0) == 0) ::setresgid(0, 0, 0);
}

}  // namespace zt::test
