#include <pelmora/table/control_error.h>

namespace pelmora {

ControlError::ControlError(int number) : ControlError(number, TextOf(number)) {}

ControlError::ControlError(int number, const std::string& text) : std::runtime_error(text), number_(number) {}

const char* ControlError::TextOf(int number) {
    switch (number) {
    case kInvalidArgument: return "Invalid procedure call or argument";
    case kOverflow: return "Overflow";
    case kOutOfMemory: return "Out of memory";
    case kOutOfRange: return "Subscript out of range";
    case kTypeMismatch: return "Type mismatch";
    default: return "Application-defined error";
    }
}

}  // namespace pelmora
