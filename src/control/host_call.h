#pragma once
// The boundary of a member called by the host: an error that ends the member's work becomes its status.

#include <new>

#include <pelmora/control/status.h>

namespace pelmora {

template <typename Work>
Status AsHostCall(Work&& work) {
    try {
        work();
        return Status::Done();
    } catch (const ControlError& error) {
        return Status::Failed(error);
    } catch (const std::bad_alloc&) {
        return Status::Failed(ControlError(ControlError::kOutOfMemory));
    }
}

}  // namespace pelmora
