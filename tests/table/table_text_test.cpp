/*
 * Checks ParseTable and FormatTable, which turn text into a DataArray of text cells and back.
 * Records are first cut at the record separator, then each record is cut into fields. The first
 * record fixes the column count: shorter records fail, and extra fields are dropped. FormatTable
 * writes the field separator before every value and the record separator after every record, so
 * its output, parsed again, gains an empty first column. The tests pin three error numbers: 9 for
 * text that yields no valid table, 6 for more than 32,767 records or fields, and 5 when a value
 * would hold a separator on writing.
 */
#include <pelmora/table/table_text.h>

#include <gtest/gtest.h>

#include <string>

#include <pelmora/table/control_error.h>
#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ErrorNumberOf;
using testing::MakeTable;
using testing::Rows;
using testing::ScopedTimeLocale;
using testing::TextsOf;

// Field separator ";" and record separator "/". The third, "|", plays no part in parsing in any
// case below.
const TableSeparators kSemicolonSlash{";", "/", "|"};

// The texts of a parsed table, checking on the way that every cell holds text (possibly empty), never nothing.
Rows ParsedTexts(const DataArray& table) {
    for (int row = 0; row < table.RowCount(); ++row) {
        for (const Cell& cell : table.Row(row)) EXPECT_TRUE(cell.IsText()) << "row " << row;
    }
    return TextsOf(table);
}

TEST(ParseTableTest, WorkedExampleAndItsOwnOutputHandedBack) {
    const DataArray table = ParseTable("Code;Name/T1;Depot/T2;Store/", kSemicolonSlash);
    EXPECT_EQ(ParsedTexts(table), (Rows{{"Code", "Name"}, {"T1", "Depot"}, {"T2", "Store"}}));

    // Every value gets a leading ";", so "Code" turns into ";Code". That is why reparsing the
    // output adds an empty column.
    const std::string text = FormatTable(table, kSemicolonSlash);
    EXPECT_EQ(text, ";Code;Name/;T1;Depot/;T2;Store/");
    EXPECT_EQ(ParsedTexts(ParseTable(text, kSemicolonSlash)),
              (Rows{{"", "Code", "Name"}, {"", "T1", "Depot"}, {"", "T2", "Store"}}));
}

struct ParseCase {
    const char* reason;
    std::string text;
    TableSeparators separators;
    Rows expected;
};

// Separators are matched leftmost and without overlap. In "1ab2bc3ab4abc" the record separator
// "bc" first matches at index 4, which gives "1ab2". The next match is at the final "bc", which
// gives "3ab4a", whose fields are "3" and "4a".
TEST(ParseTableTest, TextsThatParse) {
    // clang-format off
    const ParseCase cases[] = {
        {"header alone, no data rows", "Code;Name/", kSemicolonSlash, {{"Code", "Name"}}},
        {"unterminated last record dropped", "Code;Name/T1;Depot", kSemicolonSlash, {{"Code", "Name"}}},
        {"whatever follows the last record separator is ignored", "A/b/x;y;z", kSemicolonSlash, {{"A"}, {"b"}}},
        {"extra field dropped", "Code;Name/T1;Depot;Extra/", kSemicolonSlash, {{"Code", "Name"}, {"T1", "Depot"}}},
        {"empty column name", "Code;;Name/a;;b/", kSemicolonSlash, {{"Code", "", "Name"}, {"a", "", "b"}}},
        {"empty values are empty text", ";/;/", kSemicolonSlash, {{"", ""}, {"", ""}}},
        {"values taken as they stand", " Code ;name/\"T1\";  DEPOT \t/", kSemicolonSlash,
         {{" Code ", "name"}, {"\"T1\"", "  DEPOT \t"}}},
        {"aaa split at aa gives an empty piece and a", "aaa/", {"aa", "/", ""}, {{"", "a"}}},
        {"record separator matched leftmost without overlap", "x;yaaa", {";", "aa", ""}, {{"x", "y"}}},
        {"multi-character separators", "A<>B\r\n1<>2\r\n", {"<>", "\r\n", ""}, {{"A", "B"}, {"1", "2"}}},
        {"records are cut before fields", "a;b;;c;d;;", {";", ";;", ""}, {{"a", "b"}, {"c", "d"}}},
        {"a field separator running into the record separator does not count", "1ab2bc3ab4abc", {"ab", "bc", ""},
         {{"1", "2"}, {"3", "4a"}}},
        {"one byte for both separators: every record one field", "a;b;", {";", ";", ""}, {{"a"}, {"b"}}},
        {"empty field separator: one column, the whole record", "Code;Name/T1;Depot/", {"", "/", ""},
         {{"Code;Name"}, {"T1;Depot"}}},
        {"table separator plays no part", "a|b/c|d/", kSemicolonSlash, {{"a|b"}, {"c|d"}}},
        {"bytes outside ASCII pass through", "N\xC3\xBAmero;\xE2\x82\xAC/1;\xFF/", kSemicolonSlash,
         {{"N\xC3\xBAmero", "\xE2\x82\xAC"}, {"1", "\xFF"}}},
    };
    // clang-format on
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ParsedTexts(ParseTable(c.text, c.separators)), c.expected);
    }
}

struct FailCase {
    const char* reason;
    std::string text;
    TableSeparators separators;
    int error;
};

// Builds the large inputs needed to reach the 32,767 limits.
std::string Repeat(std::string_view piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// In the wide case, 30,000 ";" make a header of 30,001 fields, and the 30,000 empty records bring
// the total to 30,001 records. Both are under the limit, so the result is 9, not 6. The next case
// has a header plus 32,767 empty records, which makes 32,768 records, so 6 wins over the bad
// records.
TEST(ParseTableTest, TextsThatFail) {
    const FailCase cases[] = {
        {"the empty text holds no record", "", kSemicolonSlash, 9},
        {"no record separator", "Code;Name", kSemicolonSlash, 9},
        {"empty record separator never matches", "Code;Name/T1;Depot/", {";", "", ""}, 9},
        {"record with fewer fields than the header", "Code;Name/T1/", kSemicolonSlash, 9},
        {"empty record in the middle has no fields", "Code;Name//T2;Store/", kSemicolonSlash, 9},
        {"empty header record has no fields", "/T1/", kSemicolonSlash, 9},
        {"empty header with an empty field separator", "/", {"", "/", ""}, 9},
        {"only record is empty once aa is taken leftmost", "aaa", {";", "aa", ""}, 9},
        {"wide header over empty records", Repeat(";", 30000) + "/" + Repeat("/", 30000), kSemicolonSlash, 9},
        {"32,768 records", Repeat("a/", 32768), kSemicolonSlash, 6},
        {"too many records outranks a bad record", "Code;Name/" + Repeat("/", 32767), kSemicolonSlash, 6},
        {"32,768 header fields", Repeat(";", 32767) + "/", kSemicolonSlash, 6},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_EQ(ErrorNumberOf([&] { ParseTable(c.text, c.separators); }), c.error);
    }
}

// One record fewer than the failing cases: the header plus 32,766 rows gives 32,767 rows, and
// 32,766 "c;" plus "last" gives 32,767 columns.
TEST(ParseTableTest, LargestTablesParse) {
    const DataArray tall = ParseTable("Code/" + Repeat("a/", 32766), kSemicolonSlash);
    EXPECT_EQ(tall.RowCount(), 32767);
    EXPECT_EQ(tall.At(32766, 0), Cell("a"));

    const DataArray wide = ParseTable(Repeat("c;", 32766) + "last/", kSemicolonSlash);
    EXPECT_EQ(wide.ColumnCount(), 32767);
    EXPECT_EQ(wide.At(0, 32766), Cell("last"));
}

// A value's length sits in one byte in front of it unless it is too long for that byte; both kinds read and write
// the same, beside each other in a row and at either end of it.
TEST(ParseTableTest, ValuesOfEveryLengthKeepTheirText) {
    // The lengths straddle 127 and 128, and 70000 is beyond any 16-bit size. Each value is placed
    // first, in the middle and last in a row.
    for (const std::size_t length : {0, 1, 126, 127, 128, 70000}) {
        SCOPED_TRACE(length);
        const std::string value(length, 'v');
        const Rows rows{{value, "b", value}, {"c", value, value}};
        const std::string text = value + ";b;" + value + "/c;" + value + ";" + value + "/";
        const DataArray table = ParseTable(text, kSemicolonSlash);
        EXPECT_EQ(ParsedTexts(table), rows);
        // TextEquals compares the stored text directly, on top of the comparison through Text().
        EXPECT_TRUE(table.At(0, 0).TextEquals(value));
        EXPECT_EQ(FormatTable(table, kSemicolonSlash),
                  ";" + value + ";b;" + value + "/;c;" + value + ";" + value + "/");
    }
}

// Pins LC_TIME to "C" so the expected text does not depend on the locale the test runs under.
TEST(FormatTableTest, WritesEveryKindOfCellAsText) {
    ScopedTimeLocale c_locale("C");
    DataArray table(2, 4);
    table.At(0, 0) = Cell("Type");
    table.At(0, 1) = Cell(std::int32_t{-7});
    table.At(0, 2) = Cell(Date{std::chrono::year{2024}, std::chrono::month{3}, std::chrono::day{7}});
    table.At(0, 3) = Cell("");
    table.At(1, 0) = Cell(std::int32_t{21});  // row 1 keeps three empty cells
    // The integer is written in decimal and the date as year-month-day. The empty text and the
    // three cells never set in row 1 are all written as nothing between separators.
    EXPECT_EQ(FormatTable(table, kSemicolonSlash), ";Type;-7;2024-03-07;/;21;;;/");
}

TEST(FormatTableTest, UsesTheSeparatorsGiven) {
    const DataArray table = MakeTable({{"a", "b"}, {"c", "d"}});
    // The third separator "|" does not appear in the output.
    EXPECT_EQ(FormatTable(table, {"<>", "\r\n", "|"}), "<>a<>b\r\n<>c<>d\r\n");
    // Without a field separator the text cannot come back as the same cells, so nothing is checked.
    EXPECT_EQ(FormatTable(MakeTable({{"x/y"}}), {"", "/", ""}), "x/y/");
}

// Values of a text parsed with one-byte separators cannot hold them, and their rows are written without a look at
// their bytes; a value stored since, or separators other than those parsed with, are checked all the same.
TEST(FormatTableTest, ParsedTablesAreCheckedWhereTheirValuesCouldHoldASeparator) {
    // The table is parsed with tab and newline. Only edits made since then, or writing with
    // different separators, bring the check back, and a value holding a separator is then refused
    // with 5.
    const TableSeparators tab_line{"\t", "\n", ""};
    const std::string text = "A\tB\n1\t2\n3\t4\n";
    const struct {
        const char* change;
        void (*apply)(DataArray&);
        TableSeparators write_with;
        std::string written;  // empty when the text must be refused with 5
    } cases[] = {
        {"nothing", [](DataArray&) {}, tab_line, "\tA\tB\n\t1\t2\n\t3\t4\n"},
        {"a number stored", [](DataArray& t) { t.At(1, 1) = Cell(std::int32_t{21}); }, tab_line,
         "\tA\tB\n\t1\t21\n\t3\t4\n"},
        {"a value moved to another row", [](DataArray& t) { t.At(1, 0) = t.At(2, 1); }, tab_line,
         "\tA\tB\n\t4\t2\n\t3\t4\n"},
        {"a row removed", [](DataArray& t) { t.RemoveRow(1); }, tab_line, "\tA\tB\n\t3\t4\n"},
        {"a stored value holding the field separator", [](DataArray& t) { t.At(2, 0) = Cell("x\ty"); }, tab_line, ""},
        {"a stored value holding the record separator", [](DataArray& t) { t.At(0, 1) = Cell("x\ny"); }, tab_line, ""},
        {"written with a separator a parsed value holds", [](DataArray&) {}, {"3", "\n", ""}, ""},
        {"written with one byte for both separators", [](DataArray&) {}, {"\n", "\n", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case parses afresh so that no edit carries over to the next one.
        DataArray table = ParseTable(text, tab_line);
        c.apply(table);
        if (c.written.empty()) {
            EXPECT_EQ(ErrorNumberOf([&] { FormatTable(table, c.write_with); }), 5);
        } else {
            EXPECT_EQ(FormatTable(table, c.write_with), c.written);
        }
    }
}

// A default DataArray was never given a size. Writing it fails with 9, the same number as an
// unparsable text.
TEST(FormatTableTest, NeverMadeTableFails) {
    EXPECT_EQ(ErrorNumberOf([] { FormatTable(DataArray(), kSemicolonSlash); }), 9);
}

}  // namespace
}  // namespace pelmora
