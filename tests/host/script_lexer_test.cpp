#include "script_lexer.h"

#include <gtest/gtest.h>

namespace pelmora::host {
namespace {

struct SplitCase {
    std::string_view line;
    std::vector<std::string> words;
};

TEST(SplitWords, SplitsLinesIntoWords) {
    // clang-format off
    const SplitCase cases[] = {
        {"", {}},
        {" \t ", {}},
        {"# a comment", {}},
        {"   #indented comment \"unclosed", {}},
        {"show focus", {"show", "focus"}},
        {"  tab\t 3  ", {"tab", "3"}},
        {"get x#y", {"get", "x#y"}},                               // '#' starts a comment only as a line's start
        {"put A \"two words\"", {"put", "A", "two words"}},
        {"x \"\"", {"x", ""}},                                    // an empty quoted word is a word
        {R"(a\n b"c)", {R"(a\n)", R"(b"c)"}},                     // outside quotes a word stands as it is
        {R"("\\ \" \n \r \t \b")", {"\\ \" \n \r \t \b"}},
        {R"("\x41\x7e\x7F\x00z")", {std::string("A~\x7F\0z", 5)}},  // \xHH: either case, NUL kept
        {"\"caf\xC3\xA9\"", {"caf\xC3\xA9"}},                     // other bytes pass unchanged
        {"\"a\"\t\"b\"", {"a", "b"}},
    };
    // clang-format on
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        const LexedLine lexed = SplitWords(c.line);
        EXPECT_FALSE(lexed.error) << *lexed.error;
        EXPECT_EQ(lexed.words, c.words);
    }
}

TEST(SplitWords, RefusesMalformedQuotes) {
    const std::string_view bad_lines[] = {
        R"(put A "open)",        // no closing quote
        R"(put A "ends in \")",  // the last quote is escaped
        R"(put A "x\)",          // a backslash at the very end
        R"("\q")",               // unknown escape
        R"("\x4")",              // one hex digit
        R"("\xG1")",             // not a hex digit
        R"("ab"cd)",             // a closing quote must end the word
    };
    for (const std::string_view line : bad_lines) {
        SCOPED_TRACE(line);
        const LexedLine lexed = SplitWords(line);
        ASSERT_TRUE(lexed.error);
        EXPECT_FALSE(lexed.error->empty());
    }
}

}  // namespace
}  // namespace pelmora::host
