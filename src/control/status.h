#pragma once
/// \file
/// Status and Result: what a member called by the host returns: done, or the error that ended it. Both are
/// [[nodiscard]]: a status dropped on the floor is a failure nobody hears of.

#include <string>
#include <utility>

#include <pelmora/table/control_error.h>

namespace pelmora {

struct [[nodiscard]] Status {
    int number = 0;  ///< 0 when the member succeeded
    std::string description;

    bool ok() const { return number == 0; }
    static Status Done() { return {}; }
    static Status Failed(const ControlError& error) { return {error.number(), error.what()}; }
    /// The error this status carries; only for a status that is not ok().
    ControlError Error() const { return ControlError(number, description); }
};

template <typename T>
struct [[nodiscard]] Result {
    T value{};
    Status status;

    bool ok() const { return status.ok(); }
};

/// Runs `work` at a boundary: done, or whatever ended it as the control's error (ErrorOfCurrentException).
template <typename Work>
Status Attempt(Work&& work) {
    try {
        std::forward<Work>(work)();
        return Status::Done();
    } catch (...) {
        return Status::Failed(ErrorOfCurrentException());
    }
}

}  // namespace pelmora
