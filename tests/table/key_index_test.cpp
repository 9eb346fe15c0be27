// A column's index answers every lookup with the row a scan finds, through every edit the table allows.
#include <pelmora/table/data_array.h>
#include <pelmora/table/named_columns.h>
#include <pelmora/table/table_text.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ErrorNumberOf;
using testing::MakeTable;

// The first row at or after `from_row` whose cell's text is `key`, read the plainest way.
int ScannedRow(const DataArray& table, int column, std::string_view key, int from_row) {
    for (int row = std::max(from_row, 0); row < table.RowCount(); ++row)
        if (table.At(row, column).Text() == key) return row;
    return -1;
}

// Keys that are easily told apart wrongly: numbers spelled differently, case, blanks, the empty text, a value too
// long for the length byte of a parsed value, and the texts number cells give.
// clang-format off
const std::vector<std::string> kKeys = {
    "", "1", "01", "1N", "2N", " 1", "1 ", "1.0", "-0", "0", "a", "A", "Ohio", "ohio", "\xC3\xA9", std::string(200, 'k'),
};
// clang-format on

Cell RandomCell(std::mt19937& random) {
    switch (random() % 8) {
    case 0: return Cell();
    case 1: return Cell(static_cast<std::int32_t>(random() % 3) - 1);  // "-1", "0", "1" as numbers
    default: return Cell(kKeys[random() % kKeys.size()]);
    }
}

// Compares every lookup of every key, from several rows, with a scan; and that the columns are still indexed.
void ExpectLookupsAsScanned(const DataArray& table, const std::vector<int>& indexed, const std::string& step) {
    SCOPED_TRACE(step);
    for (const int column : indexed) {
        ASSERT_TRUE(table.IsIndexed(column)) << "column " << column;
        for (const std::string& key : kKeys) {
            for (const int from : {0, 1, table.RowCount() / 2, table.LastRow(), table.RowCount()}) {
                ASSERT_EQ(FindRowWithValue(table, column, key, from), ScannedRow(table, column, key, from))
                    << "column " << column << ", key \"" << key << "\", from row " << from;
            }
        }
    }
}

// Random tables of few distinct keys (so every key has duplicates and the index's runs of slots meet and wrap)
// under random appends, deletions, key changes, copies and growth; after every step each lookup is compared with
// a scan. Half the tables start parsed, their cells borrowed from the table's text, half built cell by cell.
TEST(KeyIndexTest, LookupsThroughTheIndexFindTheRowsAScanFinds) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        std::mt19937 random(seed);
        const int rows = 1 + static_cast<int>(random() % 40);
        DataArray table;
        if (seed % 2 == 0) {
            std::string text = "Key;Other;Name/";
            for (int row = 1; row < rows; ++row)
                text += kKeys[random() % (kKeys.size() - 1)] + ";" + kKeys[random() % kKeys.size()] + ";x/";
            table = ParseTable(text, {";", "/", ""});
        } else {
            table = DataArray(rows, 3);
            for (int row = 0; row < rows; ++row)
                for (int column = 0; column < 3; ++column) table.At(row, column) = RandomCell(random);
        }
        const std::vector<int> indexed = {0, 1};
        for (const int column : indexed) ASSERT_TRUE(table.IndexColumn(column));
        ExpectLookupsAsScanned(table, indexed, "seed " + std::to_string(seed) + ", built");

        for (int step = 0; step < 150; ++step) {
            const std::string where = "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            const auto any_row = [&] { return static_cast<int>(random() % static_cast<unsigned>(table.RowCount())); };
            switch (random() % 10) {
            case 0:
            case 1: table.AppendRow(); break;
            case 2:
                if (table.LastRow() >= 1) table.RemoveRow(1 + static_cast<int>(random() % table.LastRow()));
                break;
            case 3: {
                // An append filled in as a save fills it: the key is written after the row exists. (By its
                // column's number: the header's names may have been overwritten.)
                table.AppendRow();
                table.Store(table.LastRow(), 0, RandomCell(random));
                break;
            }
            case 4:
                table = DataArray(table);  // a copy carries the indexes over
                break;
            default: {
                // The header row is a row like any other: its names may be overwritten too.
                const int column = static_cast<int>(random() % 3);
                table.Store(any_row(), column, RandomCell(random));
                break;
            }
            }
            ExpectLookupsAsScanned(table, indexed, where);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

TEST(KeyIndexTest, LookupTableValueFindsTheFirstMatchHeaderIncluded) {
    DataArray table = MakeTable({{"Key", "Name"}, {"7", "first"}, {"Key", "second"}, {"7", "third"}});
    table.IndexColumn(0);
    EXPECT_EQ(LookupTableValue(table, "Key", "Key"), 0);
    EXPECT_EQ(LookupTableValue(table, "Key", "7", "Name"), Cell("first"));
    table.RemoveRow(1);
    EXPECT_EQ(LookupTableValue(table, "Key", "7", "Name"), Cell("third"));
    SetTableValue(table, 2, "Key", Cell(std::int32_t{8}));
    EXPECT_EQ(LookupTableValue(table, "Key", "7"), -1);
    EXPECT_EQ(LookupTableValue(table, "Key", "8", "Name"), Cell("third"));
    EXPECT_TRUE(table.IsIndexed(0));
}

// A full table: the index's row numbers reach the last row, and a row removed renumbers the rows after it.
TEST(KeyIndexTest, IndexOfAFullTable) {
    std::string text = "Key/";
    for (int row = 1; row < DataArray::kMaxRows; ++row) text += std::to_string(row % 1000) + "/";
    DataArray table = ParseTable(text, {";", "/", ""});
    ASSERT_EQ(table.RowCount(), DataArray::kMaxRows);
    ASSERT_TRUE(table.IndexColumn(0));
    EXPECT_EQ(FindRowWithValue(table, 0, "999", 0), 999);
    EXPECT_EQ(FindRowWithValue(table, 0, "766", 32000), 32766);
    EXPECT_EQ(ErrorNumberOf([&] { table.AppendRow(); }), 6);
    table.RemoveRow(1);
    EXPECT_EQ(FindRowWithValue(table, 0, "1", 0), 1000);
    EXPECT_EQ(FindRowWithValue(table, 0, "766", 32000), 32765);
    EXPECT_EQ(FindRowWithValue(table, 0, "1000", 0), -1);
    table.AppendRow();
    EXPECT_EQ(FindRowWithValue(table, 0, "", 0), DataArray::kMaxRows - 1);
}

// Writes the index cannot follow end it; every lookup then scans, with the same answers.
TEST(KeyIndexTest, WritesAroundTheIndexEndIt) {
    const DataArray sample = MakeTable({{"Key", "Added"}, {"1", "x"}, {"2", "y"}});
    struct Case {
        const char* write;
        void (*apply)(DataArray&);
        bool key_indexed_after;
    };
    const Case cases[] = {
        {"a cell of the column handed out", [](DataArray& t) { t.At(1, 0) = Cell("2"); }, false},
        {"a cell of another column handed out", [](DataArray& t) { t.At(1, 1) = Cell("2"); }, true},
        {"a whole row handed out", [](DataArray& t) { t.Row(1)[0] = Cell("2"); }, false},
        {"a date stored in the column", [](DataArray& t) { t.Store(1, 0, Date(std::chrono::year(2026) / 1 / 2)); },
         false},
        {"a date stored beside it", [](DataArray& t) { t.Store(1, 1, Date(std::chrono::year(2026) / 1 / 2)); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        DataArray table = sample;
        ASSERT_TRUE(table.IndexColumn(0));
        c.apply(table);
        EXPECT_EQ(table.IsIndexed(0), c.key_indexed_after);
        for (const char* key : {"1", "2", "2026-01-02"})
            EXPECT_EQ(FindRowWithValue(table, 0, key, 0), ScannedRow(table, 0, key, 0)) << key;
    }

    // A column holding a date is not indexed: its text depends on the locale of the moment.
    DataArray dated = sample;
    dated.Store(2, 0, Date(std::chrono::year(2026) / 1 / 2));
    EXPECT_FALSE(dated.IndexColumn(0));
    EXPECT_FALSE(dated.IsIndexed(0));
    EXPECT_EQ(ErrorNumberOf([&] { dated.IndexColumn(2); }), 9);
    EXPECT_EQ(ErrorNumberOf([] { DataArray().IndexColumn(0); }), 9);
}

}  // namespace
}  // namespace pelmora
