/*
 * Tests the name-based table routines on small tables built from rows of text. GetTableValue and
 * SetTableValue find a column by its header name ignoring case, while LookupTableValue matches
 * both its key column's name and its returned column's name exactly and compares values as exact
 * text. All three treat the header row as row 0 like any data row, and each takes the first
 * matching column. Misses give -1 or an empty text cell, a failed set throws 9 and leaves the
 * table as it was, and a never-made table makes every routine throw 9.
 */
#include <pelmora/table/named_columns.h>
#include <pelmora/table/table_text.h>

#include <gtest/gtest.h>

#include <string>

#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ErrorNumberOf;
using testing::MakeTable;
using testing::Rows;
using testing::TextsOf;

// What the routines hand back for a missing row or column: a cell holding empty text, compared by
// value.
const Cell kEmptyText{""};

TEST(NamedColumnsTest, HeaderRowTakesPartInEveryLookup) {
    const DataArray table = MakeTable({{"Name", "CountryID"}, {"Ohio", "1"}, {"Name", "2"}});
    // The header row is searched too: row 0 holds Name in the Name column, so it matches before
    // row 2 and yields the header's own CountryID text.
    EXPECT_EQ(LookupTableValue(table, "Name", "Name", "CountryID"), Cell("CountryID"));
    EXPECT_EQ(LookupTableValue(table, "Name", "Name"), 0);
    EXPECT_EQ(LookupTableValue(table, "Name", "Ohio", "CountryID"), Cell("1"));
    EXPECT_EQ(GetTableValue(table, 0, "countryid"), Cell("CountryID"));
}

TEST(NamedColumnsTest, GetAndSetIgnoreCaseLookupDoesNot) {
    DataArray table = MakeTable({{"VendorFacilityID", "Name"}, {"7", "Depot"}});
    EXPECT_EQ(GetTableValue(table, 1, "vendorfacilityid"), Cell("7"));
    SetTableValue(table, 1, "VENDORFACILITYID", Cell("8"));
    EXPECT_EQ(table.At(1, 0), Cell("8"));

    // Lookup matches column names exactly: no column is named vendorfacilityid, so no row is
    // found, though Get and Set above reached it.
    EXPECT_EQ(LookupTableValue(table, "vendorfacilityid", "8"), -1);
    EXPECT_EQ(LookupTableValue(table, "VendorFacilityID", "8"), 1);
    // The returned column's name is matched exactly as well: row 1 matches, yet name names no
    // column, so the empty text comes back.
    EXPECT_EQ(LookupTableValue(table, "VendorFacilityID", "8", "name"), kEmptyText);
    EXPECT_EQ(LookupTableValue(table, "VendorFacilityID", "8", "Name"), Cell("Depot"));
}

TEST(NamedColumnsTest, FirstOfTwoMatchingColumnsWins) {
    // Names differing only in case: the case-blind routines reach the first, the lookup tells them apart.
    DataArray cased = MakeTable({{"Code", "CODE"}, {"a", "b"}});
    // Ignoring case, CODE first meets column 0 (Code), so row 1 gives a and the set writes there.
    EXPECT_EQ(GetTableValue(cased, 1, "CODE"), Cell("a"));
    SetTableValue(cased, 1, "CODE", Cell("z"));
    EXPECT_EQ(TextsOf(cased), (Rows{{"Code", "CODE"}, {"z", "b"}}));
    // Matching exactly, CODE is column 1, which holds b; column 0 now holds z, so Code finds no b.
    EXPECT_EQ(LookupTableValue(cased, "CODE", "b"), 1);
    EXPECT_EQ(LookupTableValue(cased, "Code", "b"), -1);

    // The same name twice: all three reach the first.
    DataArray twice = MakeTable({{"Code", "Code"}, {"a", "b"}});
    EXPECT_EQ(GetTableValue(twice, 1, "Code"), Cell("a"));
    // Both columns are named Code, so the key column is column 0, which holds a, not b.
    EXPECT_EQ(LookupTableValue(twice, "Code", "b"), -1);
    EXPECT_EQ(LookupTableValue(twice, "Code", "a", "Code"), Cell("a"));
    SetTableValue(twice, 1, "Code", Cell("z"));
    EXPECT_EQ(TextsOf(twice), (Rows{{"Code", "Code"}, {"z", "b"}}));
}

TEST(NamedColumnsTest, ValuesCompareExactly) {
    const DataArray table = MakeTable({{"Name"}, {"Depot"}, {"depot"}, {" Depot"}});
    // Exact text: depot is row 2, not the Depot of row 1; a trailing blank or upper case finds
    // nothing.
    EXPECT_EQ(LookupTableValue(table, "Name", "depot"), 2);
    EXPECT_EQ(LookupTableValue(table, "Name", " Depot"), 3);
    EXPECT_EQ(LookupTableValue(table, "Name", "Depot "), -1);
    EXPECT_EQ(LookupTableValue(table, "Name", "DEPOT"), -1);
}

TEST(NamedColumnsTest, NumberCellMatchesItsPlainDecimalText) {
    DataArray table = MakeTable({{"Type", "Name"}, {"", "home"}, {"", "work"}});
    SetTableValue(table, 1, "Type", Cell(std::int32_t{21}));
    SetTableValue(table, 2, "Type", Cell(std::int32_t{-3}));
    EXPECT_EQ(LookupTableValue(table, "Type", "21", "Name"), Cell("home"));
    EXPECT_EQ(LookupTableValue(table, "Type", "-3"), 2);
    // A number cell matches only the text it prints, 21, so a leading zero, a decimal point or a
    // blank misses.
    EXPECT_EQ(LookupTableValue(table, "Type", "021"), -1);
    EXPECT_EQ(LookupTableValue(table, "Type", "21.0"), -1);
    EXPECT_EQ(LookupTableValue(table, "Type", " 21"), -1);
    // Read as stored, not turned into text.
    EXPECT_TRUE(GetTableValue(table, 1, "type").IsNumber());
}

// A lookup steps through the rows a table was made with and through each block of rows appended since; it finds a
// row in each, the first of two rows with the same key, and a row removed no more.
TEST(NamedColumnsTest, LookupFindsRowsMadeAndAppendedAcrossBlocks) {
    DataArray table = ParseTable("Code;Name/m1;a/m2;b/", {";", "/", ""});
    // Two full blocks and three rows over; appended row n sits at row 2 + n, after the two parsed
    // data rows.
    const int appended = 2 * DataArray::kRowsPerBlock + 3;
    for (int n = 1; n <= appended; ++n) {
        table.AppendRow();
        SetTableValue(table, table.LastRow(), "Code", "r" + std::to_string(n));
    }
    // A second m2 near the end, so the lookup must return the first one, row 2.
    SetTableValue(table, table.LastRow() - 1, "Code", "m2");
    EXPECT_EQ(LookupTableValue(table, "Code", "m2"), 2);
    EXPECT_EQ(LookupTableValue(table, "Code", "r1"), 3);
    // One block past the first appended row: r(kRowsPerBlock + 1) sits at 2 + kRowsPerBlock + 1.
    EXPECT_EQ(LookupTableValue(table, "Code", "r" + std::to_string(DataArray::kRowsPerBlock + 1)),
              3 + DataArray::kRowsPerBlock);
    EXPECT_EQ(LookupTableValue(table, "Code", "r" + std::to_string(appended)), table.LastRow());
    table.RemoveRow(2);
    // With row 2 gone every later row moves up one, so the remaining m2 is still one above the
    // last row and r1 drops from row 3 to row 2.
    EXPECT_EQ(LookupTableValue(table, "Code", "m2"), table.LastRow() - 1);
    EXPECT_EQ(LookupTableValue(table, "Code", "r1"), 2);
    EXPECT_EQ(LookupTableValue(table, "Code", "m3"), -1);
}

TEST(NamedColumnsTest, MissingColumnsAndRowsGiveTheNoMatchValues) {
    const DataArray header_only = MakeTable({{"Code", "Name"}});
    // Row 1 does not exist and row -1 is out of range; both give the empty text rather than an
    // error.
    EXPECT_EQ(GetTableValue(header_only, 1, "Code"), kEmptyText);
    EXPECT_EQ(GetTableValue(header_only, -1, "Code"), kEmptyText);
    EXPECT_EQ(GetTableValue(header_only, 0, "Missing"), kEmptyText);
    EXPECT_EQ(LookupTableValue(header_only, "Code", "T1"), -1);
    EXPECT_EQ(LookupTableValue(header_only, "Code", "Code"), 0);
    EXPECT_EQ(LookupTableValue(header_only, "Missing", "Code"), -1);
    EXPECT_EQ(LookupTableValue(header_only, "Code", "Code", "Missing"), kEmptyText);
    EXPECT_EQ(LookupTableValue(header_only, "Missing", "Code", "Name"), kEmptyText);
}

TEST(NamedColumnsTest, FailedSetLeavesTheTableUnchanged) {
    const DataArray original = MakeTable({{"Code", "Name"}, {"T1", "Depot"}});
    struct BadSet {
        const char* reason;
        int row;
        const char* column;
    };
    // Case is ignored in names but blanks are not, so a trailing blank finds no column; each case
    // works on a fresh copy, and equality afterwards shows nothing was written before the throw.
    const BadSet cases[] = {
        {"row -1, the no-match row passed on", -1, "Code"},
        {"row past the last", 2, "Code"},
        {"missing column", 1, "Missing"},
        {"name with a trailing blank", 1, "Code "},
    };
    for (const BadSet& c : cases) {
        SCOPED_TRACE(c.reason);
        DataArray table = original;
        EXPECT_EQ(ErrorNumberOf([&] { SetTableValue(table, c.row, c.column, Cell("x")); }), 9);
        EXPECT_EQ(table, original);
    }
}

TEST(NamedColumnsTest, NeverMadeTableFailsEveryRoutine) {
    DataArray never_made;
    // A table never made throws 9 from every routine, even Lookup, which on a made table answers a
    // miss with -1.
    EXPECT_EQ(ErrorNumberOf([&] { GetTableValue(never_made, 0, "Code"); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { LookupTableValue(never_made, "Code", "T1"); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { LookupTableValue(never_made, "Code", "T1", "Name"); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { SetTableValue(never_made, 0, "Code", Cell("x")); }), 9);
    EXPECT_FALSE(never_made.IsMade());
}

TEST(NamedColumnsTest, EqualIgnoringCaseCoversAsciiAndLatin1InUtf8) {
    struct Names {
        const char* a;
        const char* b;
        bool equal;
    };
    // clang-format off
    const Names cases[] = {
        {"", "", true},
        {"CountryID", "countryid", true},
        {"Code", "Cod", false},
        {"Code1", "CODE2", false},
        {"n\xC3\xBAmero", "N\xC3\x9AMERO", true},   // número / NÚMERO
        {"\xC3\xA9tat", "\xC3\x89TAT", true},        // état / ÉTAT
        {"\xC3\xBE", "\xC3\x9E", true},              // þ / Þ
        {"\xC3\xBF", "\xC5\xB8", true},              // ÿ / Ÿ, outside Latin-1 in upper case
        {"\xC3\xA9", "e", false},                    // é is not e
        {"\xC3\xB7", "\xC3\x97", false},             // ÷ and × are not letters
        {"stra\xC3\x9F" "e", "STRASSE", false},      // ß has no one-letter upper case
        {"\xE2\x82\xAC", "\xE2\x82\xAC", true},      // € stays itself
    };
    // clang-format on
    for (const Names& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(EqualIgnoringCase(c.a, c.b), c.equal);
        EXPECT_EQ(EqualIgnoringCase(c.b, c.a), c.equal);
    }

    const DataArray table = MakeTable({{"Pa\xC3\xADs", "Estado"}, {"M\xC3\xA9xico", "Jalisco"}});  // País
    // Get finds the column with the accented name in upper case, but Lookup, matching names
    // exactly, finds no column.
    EXPECT_EQ(GetTableValue(table, 1, "PA\xC3\x8DS"), Cell("M\xC3\xA9xico"));                      // PAÍS
    EXPECT_EQ(LookupTableValue(table, "PA\xC3\x8DS", "M\xC3\xA9xico"), -1);
}

}  // namespace
}  // namespace pelmora
