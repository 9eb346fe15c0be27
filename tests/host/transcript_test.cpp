/*
 * Checks how transcript values are quoted and how the transcript is written. QuotedValue wraps
 * text in double quotes. It escapes backslash and quote, writes \n \r \t \b by letter, and writes
 * every other byte below space as \xHH. QuotedList joins such values with commas inside brackets,
 * giving "[]" for none. Transcript ends each Line call with a newline, even for empty text.
 */
#include "transcript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pelmora::host {
namespace {

struct QuoteCase {
    std::string text;
    std::string quoted;
};

TEST(QuotedValue, EscapesControlBytesQuotesAndBackslashes) {
    // clang-format off
    const QuoteCase cases[] = {
        {"", R"("")"},
        {"Depot", R"("Depot")"},
        {"a\\b\"c", R"("a\\b\"c")"},
        {"\n\r\t\b", R"("\n\r\t\b")"},
        {std::string("\0\x01\x1F", 3), R"("\x00\x01\x1F")"},
        {"\x7F", R"("\x7F")"},                       // DEL is escaped, upper-case hex
        {"\x1b[0m", R"("\x1B[0m")"},
        {" ~", R"(" ~")"},                          // the printable range is kept
        {"Caf\xC3\xA9 \xE2\x82\xAC", "\"Caf\xC3\xA9 \xE2\x82\xAC\""},  // UTF-8 stays as it is
        {"\x80\xFF", "\"\x80\xFF\""},              // so does any byte from 128
    };
    // clang-format on
    for (const QuoteCase& c : cases) {
        // The trace uses the expected quoted form, which shows as plain text even when the input
        // holds NUL or escape bytes.
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(QuotedValue(c.text), c.quoted);
    }
}

TEST(QuotedList, QuotesEachValue) {
    EXPECT_EQ(QuotedList(std::vector<std::string>{}), "[]");
    EXPECT_EQ(QuotedList(std::vector<std::string>{""}), R"([""])");
    EXPECT_EQ(QuotedList(std::vector<std::string>{"Warehouse", "a,\"b\""}), R"(["Warehouse","a,\"b\""])");
}

TEST(Transcript, WritesOneLinePerCall) {
    std::ostringstream out;
    Transcript transcript(out);
    transcript.Line("ok");
    transcript.Line("");
    transcript.Line("notify Mode");
    EXPECT_EQ(out.str(), "ok\n\nnotify Mode\n");
}

}  // namespace
}  // namespace pelmora::host
