/*
 * Checks how a Cell of each kind gives its text, that cells are equal only when both kind and text
 * match, and how DateText formats dates. Under the C and POSIX locales dates come out as ISO 8601;
 * under installed real locales they come out as the locale's short date with a four-digit year.
 * Locale tests set the time locale through ScopedTimeLocale and pass over locales that are not
 * installed.
 */
#include <pelmora/table/cell.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include <pelmora/table/table_text.h>
#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ScopedTimeLocale;

// With day 7 and month 3, the expected strings show whether each locale puts the day or the month
// first.
constexpr Date kSeventhOfMarch{std::chrono::year{2024}, std::chrono::month{3}, std::chrono::day{7}};

TEST(CellTest, TextOfEveryKind) {
    // The C locale is pinned so that the date case formats as 2024-03-07.
    ScopedTimeLocale c_locale("C");
    const struct {
        const char* kind;
        Cell cell;
        std::string text;
    } cases[] = {
        {"empty", Cell(), ""},
        {"text", Cell(" Depot "), " Depot "},
        {"number", Cell(std::int32_t{21}), "21"},
        {"negative number", Cell(std::int32_t{-2147483647 - 1}), "-2147483648"},
        {"date", Cell(kSeventhOfMarch), "2024-03-07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.cell.Text(), c.text);
        EXPECT_TRUE(c.cell.TextEquals(c.text));
        // One extra character must make TextEquals fail, so a prefix match is not enough.
        EXPECT_FALSE(c.cell.TextEquals(c.text + "x"));
        // Starting from "<" shows that AppendTextTo appends to the string rather than replacing
        // it.
        std::string out = "<";
        c.cell.AppendTextTo(out);
        EXPECT_EQ(out, "<" + c.text);
    }
}

TEST(CellTest, EqualityNeedsTheSameKind) {
    EXPECT_NE(Cell(), Cell(""));
    EXPECT_NE(Cell(std::int32_t{21}), Cell("21"));
    EXPECT_EQ(Cell(std::int32_t{21}), Cell(std::int32_t{21}));
    EXPECT_EQ(Cell(std::string("a")), Cell("a"));
    // A parsed cell refers into its table's text, a stored one owns its text: the same text either way.
    const DataArray parsed = ParseTable("21;;x/", {";", "/", ""});
    EXPECT_EQ(parsed.At(0, 0), Cell("21"));
    EXPECT_NE(parsed.At(0, 0), Cell(std::int32_t{21}));
    EXPECT_EQ(parsed.At(0, 1), Cell(""));
    // The empty field between separators parses as a text cell holding "", which differs from an
    // empty cell.
    EXPECT_NE(parsed.At(0, 1), Cell());
    // An empty text cell gives an empty view, while a number cell gives nullopt.
    EXPECT_EQ(parsed.At(0, 1).TextIfText(), std::string_view());
    EXPECT_EQ(Cell(std::int32_t{21}).TextIfText(), std::nullopt);
}

TEST(DateTextTest, Iso8601UnderTheCAndPosixLocales) {
    for (const char* name : {"C", "POSIX", "C.UTF-8", "C.utf8"}) {
        ScopedTimeLocale locale(name);
        if (!locale.active()) {
            // C and POSIX always exist; the C locale with a character set may not be installed.
            ASSERT_EQ(std::string_view(name).substr(0, 2), "C.") << name;
            continue;
        }
        EXPECT_EQ(DateText(kSeventhOfMarch), "2024-03-07") << name;
        EXPECT_EQ(DateText(Date{std::chrono::year{1999}, std::chrono::month{12}, std::chrono::day{31}}), "1999-12-31")
            << name;
    }
}

TEST(DateTextTest, ShortDateWithFourDigitYearUnderARealLocale) {
    // Locales whose short date form is known; whichever are installed are checked.
    const struct {
        const char* name;
        const char* text;
        // clang-format off
    } locales[] = {
        {"en_US.UTF-8", "03/07/2024"}, {"en_US.utf8", "03/07/2024"},
        {"en_GB.UTF-8", "07/03/2024"}, {"de_DE.UTF-8", "07.03.2024"},
    };
    // clang-format on
    int checked = 0;
    for (const auto& locale : locales) {
        ScopedTimeLocale scoped(locale.name);
        if (!scoped.active()) continue;
        EXPECT_EQ(DateText(kSeventhOfMarch), locale.text) << locale.name;
        ++checked;
    }
    // Skipping reports that nothing ran, rather than a pass.
    if (checked == 0) GTEST_SKIP() << "no locale with a known short date form is installed";
}

}  // namespace
}  // namespace pelmora
