#pragma once
// ControlError: how a routine of the control reports a failure.
//
// Routines throw it; only two boundaries catch it: a member called by the host, which returns it as the call's
// status, and an event handler, which ends and hands it to the host's error callback.

#include <stdexcept>
#include <string>

namespace pelmora {

class ControlError : public std::runtime_error {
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

}  // namespace pelmora
