/*
 * Gives each error number its standard text and turns the exception being handled into a
 * ControlError, so the same failure reports the same number and text at every boundary.
 */
#include <pelmora/table/control_error.h>

#include <new>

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

ControlError ErrorOfCurrentException() {
    try {
        // Rethrows the exception in flight so the clauses below can sort it by type; with no
        // exception being handled, std::terminate is called.
        throw;
    } catch (const ControlError& error) {
        return error;
    } catch (const std::bad_alloc&) {
        return ControlError(ControlError::kOutOfMemory);
    } catch (const std::exception& error) {
        return ControlError(ControlError::kInvalidArgument, error.what());
    } catch (...) {
        return ControlError(ControlError::kInvalidArgument);
    }
}

}  // namespace pelmora
