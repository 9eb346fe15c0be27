// FormatTable with both separators set either hands out text that parses back to the same cell texts with one
// empty column in front, or throws ControlError 5.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <pelmora/table/table_text.h>
#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ErrorNumberOf;
using testing::MakeTable;
using testing::Rows;
using testing::TextsOf;

// The texts a faithful round trip gives back: an empty column in front of every row.
Rows WithEmptyColumnInFront(Rows rows) {
    for (auto& row : rows) row.insert(row.begin(), "");
    return rows;
}

// The text FormatTable writes, made without any check.
std::string PlainText(const Rows& rows, const TableSeparators& separators) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& value : row) text += separators.field + value;
        text += separators.record;
    }
    return text;
}

// Whether the plain text parses back to exactly the texts of `rows` with an empty column in front.
bool PlainTextRoundTrips(const Rows& rows, const TableSeparators& separators) {
    try {
        return TextsOf(ParseTable(PlainText(rows, separators), separators)) == WithEmptyColumnInFront(rows);
    } catch (const ControlError&) {
        return false;
    }
}

struct RoundTripCase {
    const char* reason;
    Rows rows;
    TableSeparators separators;
    bool refused;  // FormatTable throws 5
};

TEST(FormatRoundTripTest, RefusesExactlyTheTextsThatWouldComeBackDifferent) {
    const TableSeparators semicolon_slash{";", "/", ""};
    const RoundTripCase cases[] = {
        {"ordinary values", {{"Code", "Name"}, {"T1", "Depot"}}, semicolon_slash, false},
        {"empty values", {{"", ""}, {"", ""}}, semicolon_slash, false},
        {"value holding the field separator", {{"Code", "Name"}, {"T1", "De;pot"}}, semicolon_slash, true},
        {"first value holding the field separator", {{"Co;de", "Name"}}, semicolon_slash, true},
        {"value holding the record separator", {{"Code", "Name"}, {"T/1", "Depot"}}, semicolon_slash, true},
        {"value ending in the record separator", {{"Code", "Name/"}}, semicolon_slash, true},
        {"field and record separator the same", {{"a"}}, {"/", "/", ""}, true},
        {"field separator inside the record separator", {{"a", "b"}}, {";", ";/", ""}, false},
        {"record separator inside the field separator", {{"a"}}, {";/", "/", ""}, true},
        {"a before the field separator aa", {{"a", "b"}}, {"aa", "/", ""}, true},
        {"a after the field separator aa", {{"b", "a"}}, {"aa", "/", ""}, false},
        {"a before the record separator aa", {{"x", "a"}}, {";", "aa", ""}, true},
        {"a start of the record separator that does not complete it", {{"a"}}, {";", "ab", ""}, false},
        {"value ending in the first letter of the field separator", {{"a", "b"}}, {"ab", "/", ""}, false},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.reason);
        const DataArray table = MakeTable(c.rows);
        if (c.refused) {
            EXPECT_EQ(ErrorNumberOf([&] { FormatTable(table, c.separators); }), 5);
        } else {
            EXPECT_EQ(TextsOf(ParseTable(FormatTable(table, c.separators), c.separators)),
                      WithEmptyColumnInFront(c.rows));
        }
    }
}

TEST(FormatRoundTripTest, NoFieldSeparatorWritesOneColumnOnly) {
    EXPECT_EQ(FormatTable(MakeTable({{"Code"}, {"T1"}}), {"", "/", ""}), "Code/T1/");
    EXPECT_EQ(ErrorNumberOf([&] {
                  FormatTable(MakeTable({{"Code", "Name"}}), {"", "/", ""});
              }),
              5)
        << "two columns would parse back as one";
}

TEST(FormatRoundTripTest, ADateIsWrittenSoThatItReadsBack) {
    DataArray table(1, 1);
    table.At(0, 0) = Cell(Date{std::chrono::year{2026}, std::chrono::month{6}, std::chrono::day{30}});
    // Under the C locale the short date is ISO 8601; a hyphen in use makes it the basic form.
    EXPECT_EQ(FormatTable(table, {";", "/", ""}), ";2026-06-30/");
    EXPECT_EQ(FormatTable(table, {"-", "/", ""}), "-20260630/");
    EXPECT_EQ(FormatTable(table, {";", "-", ""}), ";20260630-");
}

// The value rule a save applies: a value refused is one that breaks a table it stands in ({{v}} or {{v, v}}), and
// a value accepted reads back in a table of its own.
TEST(FormatRoundTripTest, ValueReadsBackIsTheReadBackRuleForOneValue) {
    const struct {
        const char* why;
        std::string value;
        TableSeparators separators;
        bool reads_back;
    } cases[] = {
        {"ordinary", "Dock", {"||", "##", ""}, true},
        {"ends in half the field separator", "Dock|", {"||", "##", ""}, false},
        {"ends in half the record separator", "x@y#", {"||", "##", ""}, false},
        {"begins with half a separator", "|Dock", {"||", "##", ""}, true},
        {"holds the field separator", "a;b", {";", "/", ""}, false},
        {"empty between field separators that spell the record separator", "", {"|", "||", ""}, false},
        {"empty with separators of their own", "", {";", "/", ""}, true},
        {"begins with the end of the record separator", "b", {"a", "ab", ""}, false},
        {"no field separator: nothing to check", "a;b", {"", "/", ""}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ValueReadsBack(c.value, c.separators), c.reads_back);
    }
    const std::vector<std::string> values{"", "a", "b", "aa", "ab", "ba", "bb"};
    const std::vector<std::string> separators{"a", "b", "aa", "ab", "ba", "bab"};
    for (const auto& field : separators) {
        for (const auto& record : separators) {
            const TableSeparators in_use{field, record, ""};
            for (const auto& value : values) {
                SCOPED_TRACE("FS " + field + " RS " + record + " value " + value);
                const bool alone = ErrorNumberOf([&] { FormatTable(MakeTable({{value}}), in_use); }) == 0;
                const bool twice = ErrorNumberOf([&] { FormatTable(MakeTable({{value, value}}), in_use); }) == 0;
                if (ValueReadsBack(value, in_use))
                    EXPECT_TRUE(alone);
                else
                    EXPECT_FALSE(alone && twice);
            }
        }
    }
}

// The row rule a save applies: a row of two or three values over a two-letter alphabet, under every pair of short
// separators, is found misread exactly when FormatTable refuses it; and the values named are those where the
// reading goes wrong.
TEST(FormatRoundTripTest, FindRowMisreadIsTheReadBackRuleForOneRow) {
    const std::vector<std::string> values{"", "a", "b", "ab", "ba"};
    const std::vector<std::string> separators{"a", "b", "aa", "ab", "ba", "bab"};
    for (const auto& field : separators) {
        for (const auto& record : separators) {
            const TableSeparators in_use{field, record, ""};
            for (const auto& first : values) {
                for (const auto& second : values) {
                    for (const auto& third : {std::string("x"), first}) {
                        SCOPED_TRACE("FS " + field + " RS " + record + " row " + first + "|" + second + "|" + third);
                        const DataArray row = MakeTable({{first, second, third}});
                        const bool refused = ErrorNumberOf([&] { FormatTable(row, in_use); }) == 5;
                        const auto misread = FindRowMisread(row.Row(0), in_use);
                        EXPECT_EQ(misread.has_value(), refused);
                        if (misread) {
                            EXPECT_LE(misread->first, misread->last);
                        }
                    }
                }
            }
        }
    }
    const struct {
        const char* why;
        std::vector<std::string> row;
        TableSeparators separators;
        std::size_t first, last;
        // clang-format off
    } cases[] = {
        {"the record separator across the field separator", {"1", "Main Stx", "yard", "2"}, {";", "x;y", ""}, 1, 2},
        {"a value ending in half the field separator", {"a|", "b"}, {"||", "/", ""}, 0, 0},
        {"a value ending where the record separator begins", {"a", "b#"}, {";", "##", ""}, 1, 1},
        {"an empty value between field separators that spell the record separator", {"a", "", "b"}, {"|", "||", ""},
         1, 1},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const DataArray row = MakeTable({c.row});
        const auto misread = FindRowMisread(row.Row(0), c.separators);
        ASSERT_TRUE(misread.has_value());
        EXPECT_EQ(misread->first, c.first);
        EXPECT_EQ(misread->last, c.last);
    }
    EXPECT_FALSE(FindRowMisread(MakeTable({{"ax", "zy"}}).Row(0), {";", "x;y", ""}));
}

TEST(FormatRoundTripTest, NumbersAndDatesAreCheckedByTheirText) {
    DataArray table(1, 2);
    table.At(0, 0) = Cell(std::int32_t{-7});
    EXPECT_EQ(ErrorNumberOf([&] { FormatTable(table, {"-", "/", ""}); }), 5);
    EXPECT_EQ(FormatTable(table, {";", "/", ""}), ";-7;/");
}

// Every small table over a two-letter alphabet under every pair of short separators: FormatTable refuses a table
// exactly when its plain text would not parse back the same, and its text otherwise is that plain text.
TEST(FormatRoundTripTest, AgreesWithParsingOnEverySmallTable) {
    const std::vector<std::string> values{"", "a", "b", "aa", "ab", "ba", "bb"};
    const std::vector<std::string> separators{"a", "b", "aa", "ab", "ba", "bab"};
    const std::size_t n = values.size();
    int refused = 0;
    int written = 0;
    for (const auto& field : separators) {
        for (const auto& record : separators) {
            const TableSeparators in_use{field, record, ""};
            for (const auto& [rows_count, columns_count] : {std::pair{1, 1}, {1, 2}, {2, 1}, {2, 2}}) {
                const std::size_t cells = static_cast<std::size_t>(rows_count * columns_count);
                std::size_t tables = 1;
                for (std::size_t i = 0; i < cells; ++i) tables *= n;
                for (std::size_t pick = 0; pick < tables; ++pick) {
                    Rows rows(static_cast<std::size_t>(rows_count));
                    std::size_t digits = pick;
                    for (auto& row : rows) {
                        for (int column = 0; column < columns_count; ++column, digits /= n)
                            row.push_back(values[digits % n]);
                    }
                    std::string text;
                    const int error = ErrorNumberOf([&] { text = FormatTable(MakeTable(rows), in_use); });
                    if (PlainTextRoundTrips(rows, in_use)) {
                        ASSERT_EQ(error, 0) << "refused a faithful table, FS " << field << " RS " << record;
                        ASSERT_EQ(text, PlainText(rows, in_use));
                        ++written;
                    } else {
                        ASSERT_EQ(error, 5) << "wrote a text that comes back different, FS " << field << " RS "
                                            << record << ": " << PlainText(rows, in_use);
                        ++refused;
                    }
                }
            }
        }
    }
    // Both outcomes must actually occur for the comparison to mean anything.
    EXPECT_GT(refused, 0);
    EXPECT_GT(written, 0);
}

}  // namespace
}  // namespace pelmora
