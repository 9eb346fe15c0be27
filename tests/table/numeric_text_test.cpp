/*
 * Checks the helpers that read, write and step numbers held as text, and the counter that makes
 * keys for new rows. NumericValue reads only the leading number. NumberInText needs the whole text
 * to be a number. IsPlainNumber accepts only one written form per value. DecimalText writes a
 * double in that form. DecimalTextPlusOne adds one on the digits themselves. The last test ties
 * these together: keys handed out by NewIdCounter end in "N", so IsPlainNumber refuses each of
 * them.
 */
#include <pelmora/table/numeric_text.h>

#include <gtest/gtest.h>

#include <string>

#include <pelmora/table/new_id_counter.h>

namespace pelmora {
namespace {

// Leading blanks and one sign are skipped, then digits and at most one point are read. Reading
// stops at the first other character, so "1e5" gives 1 and "12.5.7" gives 12.5. No digit at all,
// as in "." or "- 5", gives 0.
TEST(NumericTextTest, NumericValueReadsTheLeadingNumber) {
    const struct {
        const char* text;
        double value;
        // clang-format off
    } cases[] = {
        {"17", 17},  {" \t17", 17},  {"-2.5x", -2.5}, {"+3", 3},    {"17N", 17},  {"1.", 1},
        {"0.25", 0.25}, {"12.5.7", 12.5}, {"1e5", 1},  {"", 0},      {"N", 0},     {"x1", 0},
        {"-", 0},    {".", 0},       {"- 5", 0},     {"1N", 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumericValue(c.text), c.value);
    }
}

// There is never an exponent, even at 1e20, negative zero is written "0", and 0.1 comes out as
// "0.1" rather than its longer binary expansion.
TEST(NumericTextTest, DecimalTextIsTheShortestPlainForm) {
    const struct {
        double value;
        const char* text;
        // clang-format off
    } cases[] = {
        {17, "17"}, {-7, "-7"}, {0, "0"}, {-0.0, "0"}, {1.5, "1.5"}, {-2.5, "-2.5"}, {0.1, "0.1"},
        {123456789012.0, "123456789012"}, {1e20, "100000000000000000000"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalText(c.value), c.text);
    }
}

TEST(NumericTextTest, PlainNumbers) {
    // Long digit strings pass because only the form is judged, not whether a double holds the
    // value.
    for (const char* yes : {"17", "0", "-2.5", "0.5", "-17", "12345678901234567890123"}) {
        EXPECT_TRUE(IsPlainNumber(yes)) << yes;
    }
    // The refused forms show what plain means: no blanks, no plus sign, no leading or trailing
    // zeros, no lone or trailing point, no negative zero and no exponent.
    for (const char* no :
         {"17N", "017", "", "-0", "1.50", "+17", "17.0", " 17", "17 ", "-", "1.", ".5", "-0.0", "00", "1e5", "N"}) {
        EXPECT_FALSE(IsPlainNumber(no)) << '"' << no << '"';
    }
}

// Unlike NumericValue, any character left over after the number, "N" included, gives nullopt.
// Blanks around the number, leading zeros, a plus sign and a trailing point are still accepted.
TEST(NumericTextTest, NumberInTextNeedsTheWholeTextToBeANumber) {
    const struct {
        const char* text;
        double value;
    } numbers[] = {{"22", 22}, {"022", 22}, {" 22 ", 22}, {"\t-3.5\t", -3.5}, {"+5", 5}, {"1.", 1}};
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberInText(c.text), c.value);
    }
    for (const char* none : {"22x", "", "   ", "x22", "2 2", "-", ".", "1N"}) {
        EXPECT_EQ(NumberInText(none), std::nullopt) << '"' << none << '"';
    }
}

// The leading number is read as NumericValue reads it, then one is added digit by digit, so no
// precision is lost. For example "-0.01" becomes "0.99" and "2.50" becomes "3.5", with trailing
// zeros dropped. With no digits to read, as in "" or "N", the count starts from 0 and gives "1".
TEST(NumericTextTest, DecimalTextPlusOneCountsOnTheDigitsFractionsIncluded) {
    const struct {
        const char* text;
        const char* next;
        // clang-format off
    } cases[] = {
        {"41", "42"},  {"41N", "42"}, {"", "1"}, {"N", "1"}, {" 007x", "8"},
        {"+9", "10"},  {"-1", "0"},   {"-10", "-9"},  {"-0", "1"},  {"0", "1"}, {"1.", "2"}, {"4.000", "5"},
        {"999", "1000"},
        // Past what a double holds exactly: 2^53 + 1, a 19-digit key, 2^63 - 1 and 2^64.
        {"9007199254740993", "9007199254740994"},
        {"1420070400000000001", "1420070400000000002"},
        {"9223372036854775807N", "9223372036854775808"},
        {"18446744073709551616", "18446744073709551617"},
        {"-9007199254740993", "-9007199254740992"},
        // A fraction is kept digit for digit, also past what a double holds.
        {"2.5", "3.5"}, {"-0.5", "0.5"}, {"-0.25", "0.75"}, {"-0.01", "0.99"}, {"-1.5", "-0.5"}, {"-2.5", "-1.5"},
        {"2.50", "3.5"}, {".5", "1.5"}, {"9.9", "10.9"}, {"-0.0", "1"},
        {"9007199254740993.5", "9007199254740994.5"},
        {"0.1000000000000000000000001N", "1.1000000000000000000000001"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalTextPlusOne(c.text), c.next);
    }
}

// LastNewID is empty until the first NextNewID. Each call then returns the next count followed by
// "N" and becomes the new LastNewID.
TEST(NewIdCounterTest, HandsOutOneNTwoNAndSoOnNeverPlainNumbers) {
    NewIdCounter counter;
    EXPECT_EQ(counter.LastNewID(), "");
    for (int expected = 1; expected <= 12; ++expected) {
        const std::string key = counter.NextNewID();
        EXPECT_EQ(key, std::to_string(expected) + "N");
        EXPECT_EQ(counter.LastNewID(), key);
        EXPECT_FALSE(IsPlainNumber(key));
    }
}

}  // namespace
}  // namespace pelmora
