#pragma once
// HostCalls: how the script player makes the host's calls on the control, by member name, with variant values.
//
// The headless host calls through the control's dispatch interface; a toolkit host calls through the toolkit's
// own interface to the control, so that a script tests that as well.

#include <span>
#include <string_view>

#include <pelmora/control/dispatch.h>

namespace pelmora::host {

class HostCalls {
public:
    virtual ~HostCalls() = default;
    // Calls member `name` of kind `kind` (a property get or put, or a method) with `arguments`, which the script
    // has checked against the member's type and count.
    virtual Result<Variant> Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments) = 0;
};

// Host calls through the dispatch interface.
class DispatchHostCalls : public HostCalls {
public:
    // `dispatch` must outlive the calls.
    explicit DispatchHostCalls(PelmoraDispatch& dispatch) : dispatch_(dispatch) {}

    Result<Variant> Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments) override {
        return dispatch_.Invoke(name, kind, arguments);
    }

private:
    PelmoraDispatch& dispatch_;
};

}  // namespace pelmora::host
