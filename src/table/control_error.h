#pragma once
// ControlError: how a routine of the control reports a failure.
//
// Routines throw it; only the boundaries catch it: a member called by the host (and the dispatch table above it),
// which returns it as the call's status, and an event handler (and the Qt view's input above it), which ends and
// hands it to the host's error callback. Every boundary turns what it caught into the control's error with
// ErrorOfCurrentException, so a failure has the same number and text wherever it surfaces.

#include <stdexcept>
#include <string>

#include <pelmora/core_export.h>

namespace pelmora {

class PELMORA_CORE_EXPORT ControlError : public std::runtime_error {
public:
    enum Number : int {
        kInvalidArgument = 5,  // "Invalid procedure call or argument"
        kOverflow = 6,         // a count or value past its 16- or 32-bit limit
        kOutOfMemory = 7,
        kOutOfRange = 9,       // a row, column or table that does not exist
        kTypeMismatch = 13,    // a host value that cannot be read as the member's type
    };

    explicit ControlError(int number);
    ControlError(int number, const std::string& text);

    int number() const { return number_; }

    // The standard text of an error number ("Overflow" for 6); "Application-defined error" for others.
    static const char* TextOf(int number);

private:
    int number_;
};

// The control's error for the exception being handled: a ControlError as it is; running out of memory
// (std::bad_alloc) as 7; any other exception as 5 with its own text, and anything that is not a std::exception as
// 5 with the standard text. Call it only inside a catch block.
PELMORA_CORE_EXPORT ControlError ErrorOfCurrentException();

}  // namespace pelmora
