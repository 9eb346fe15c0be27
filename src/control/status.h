#pragma once
/// \file
/// Status and Result: what a member called by the host returns: done, or the error that ended it. Both are
/// [[nodiscard]]: a status dropped on the floor is a failure nobody hears of.

#include <string>
#include <utility>

#include <pelmora/table/control_error.h>

namespace pelmora {

/// The outcome of a host call: 0 when done, else the error number and its text.
struct [[nodiscard]] Status {
    int number = 0;           ///< 0 when the member succeeded; else the error number (ControlError).
    std::string description;  ///< The error's text; empty when the member succeeded.

    /// Whether the member succeeded (number 0).
    bool ok() const { return number == 0; }
    /// The status of a member that succeeded.
    static Status Done() { return {}; }
    /// The status of a member that `error` ended: its number and text.
    static Status Failed(const ControlError& error) { return {error.number(), error.what()}; }
    /// The error this status carries; only for a status that is not ok().
    ControlError Error() const { return ControlError(number, description); }
};

/// The outcome of a host call that returns a value: the value (valid only when ok()) and the status.
template <typename T>
struct [[nodiscard]] Result {
    T value{};      ///< The member's result; meaningful only when ok().
    Status status;  ///< Done, or the error that ended the member.

    /// Whether the member succeeded.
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
