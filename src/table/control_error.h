#pragma once
/// \file
/// ControlError: how a routine of the control reports a failure.
///
/// Routines throw it; only the boundaries catch it: a member called by the host (and the dispatch table above it),
/// which returns it as the call's status, and an event handler (and the Qt view's input above it), which ends and
/// hands it to the host's error callback. Every boundary turns what it caught into the control's error with
/// ErrorOfCurrentException, so a failure has the same number and text wherever it surfaces.

#include <stdexcept>
#include <string>

#include <pelmora/core_export.h>

namespace pelmora {

/// A failure of the control: an error number and its text (what()).
///
/// The numbers are those of the host interface; the page on hosting the control lists when each arises. Beyond
/// the numbers below, the Qt widget refuses calls with 10 while a message box is open, and the dispatch table
/// answers 438 and 450 (PelmoraDispatch::kMemberNotFound, PelmoraDispatch::kWrongArguments).
class PELMORA_CORE_EXPORT ControlError : public std::runtime_error {
public:
    /// The error numbers the control's routines raise, with their standard texts (TextOf).
    enum Number : int {
        /// "Invalid procedure call or argument": a value that holds a separator in use, a widget that cannot take
        /// the focus, a refused user action, and any failure without a number of its own.
        kInvalidArgument = 5,
        kOverflow = 6,       ///< "Overflow": a count or value past its 16- or 32-bit limit.
        kOutOfMemory = 7,    ///< "Out of memory".
        kOutOfRange = 9,     ///< "Subscript out of range": a row, column or table that does not exist.
        kTypeMismatch = 13,  ///< "Type mismatch": a host value that cannot be read as the member's type.
    };

    /// The error `number` with its standard text (TextOf).
    explicit ControlError(int number);
    /// The error `number` with a text of its own, which what() returns.
    ControlError(int number, const std::string& text);

    /// The error number (Number, or 10, 438, 450 where noted above).
    int number() const { return number_; }

    /// The standard text of an error number ("Overflow" for 6); "Application-defined error" for others.
    static const char* TextOf(int number);

private:
    int number_;
};

/// The control's error for the exception being handled: a ControlError as it is; running out of memory
/// (std::bad_alloc) as 7; any other exception as 5 with its own text, and anything that is not a std::exception as
/// 5 with the standard text. Call it only inside a catch block.
PELMORA_CORE_EXPORT ControlError ErrorOfCurrentException();

}  // namespace pelmora
