#pragma once
// Permission checks as an ordinary user for a scope, so that tests of read-only files
// and folders mean the same when the suite runs as root. Outside root it does nothing.
//
// Files the scope must reach have to be open to others (the test folder 0755, say).
namespace zt::test {

class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    // False when root could not step down: the scope's permission checks would not hold.
    bool Ok() const { return ok_; }

private:
    bool switched_ = false;
    bool ok_ = true;
};

}  // namespace zt::test
