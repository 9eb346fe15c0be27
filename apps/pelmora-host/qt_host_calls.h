#pragma once
// QtHostCalls: the host's calls made as a Qt host makes them, through PelmoraWidget's properties and invokable
// methods, with the status of each read back from lastError.
//
// Values are converted to the member's type with the dispatch interface's own coercions, so a value that does not
// fit fails with the same error number as a call through the dispatch interface.

#include "host_calls.h"

namespace pelmora::qt {
class PelmoraWidget;
}

namespace pelmora::host {

class QtHostCalls : public HostCalls {
public:
    // `widget` must outlive the calls.
    explicit QtHostCalls(qt::PelmoraWidget& widget) : widget_(widget) {}

    Result<Variant> Invoke(std::string_view name, MemberKind kind, std::span<const Variant> arguments) override;

private:
    qt::PelmoraWidget& widget_;
};

}  // namespace pelmora::host
