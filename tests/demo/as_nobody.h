#pragma once
// AsNobody: while it lives, the test runs as the unprivileged user "nobody" when it runs as root, who may write
// any file: real and effective ids both, as file checks go by the real one; root stays the saved id to return to.
// Run as another user, it changes nothing (that user's own rights apply).

#include <unistd.h>
#include <cstdlib>

namespace pelmora::demo::testing {

class AsNobody {
public:
    AsNobody() {
        if (::geteuid() != 0) return;
        active_ = ::setresgid(65534, 65534, 0) == 0 && ::setresuid(65534, 65534, 0) == 0;
    }
    ~AsNobody() {
        if (!active_) return;
        if (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0) std::abort();
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

private:
    bool active_ = false;
};

}  // namespace pelmora::demo::testing
