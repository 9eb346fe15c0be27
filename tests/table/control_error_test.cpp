/*
 * Checks that ErrorOfCurrentException, called inside a catch-all handler, turns whatever was
 * thrown into a ControlError. A ControlError passes through with its number and text,
 * std::bad_alloc becomes 7, another standard exception becomes 5 with its own text, and a thrown
 * non-exception becomes 5 with a standard text.
 */
#include <pelmora/table/control_error.h>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

namespace pelmora {
namespace {

TEST(ControlErrorTest, EveryFailureBecomesTheControlsErrorNumberAndText) {
    const struct {
        const char* failure;
        std::function<void()> thrower;
        int number;
        std::string text;
    } cases[] = {
        {"a control error keeps its number and text", [] { throw ControlError(9, "No such row"); }, 9, "No such row"},
        {"a control error by number has the standard text", [] { throw ControlError(6); }, 6, "Overflow"},
        {"out of memory", [] { throw std::bad_alloc(); }, 7, "Out of memory"},
        {"another standard exception keeps its text", [] { throw std::out_of_range("index 12"); }, 5, "index 12"},
        {"not an exception at all", [] { throw 42; }, 5, "Invalid procedure call or argument"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        try {
            c.thrower();
            FAIL() << "nothing thrown";
        } catch (...) {
            // Called inside the catch (...) block, while the thrown object is still the current
            // exception; if the thrower returns instead, FAIL reports it.
            const ControlError error = ErrorOfCurrentException();
            EXPECT_EQ(error.number(), c.number);
            EXPECT_EQ(error.what(), c.text);
        }
    }
}

}  // namespace
}  // namespace pelmora
