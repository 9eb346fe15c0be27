#include <pelmora/table/data_array.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <pelmora/table/table_text.h>
#include "table_test_support.h"

namespace pelmora {
namespace {

using testing::ErrorNumberOf;
using testing::MakeTable;
using testing::Rows;
using testing::TextsOf;

TEST(DataArrayTest, NeverMadeTableHasNoRows) {
    DataArray never_made;
    EXPECT_FALSE(never_made.IsMade());
    EXPECT_EQ(never_made.RowCount(), 0);
    EXPECT_EQ(never_made.LastRow(), -1);
    EXPECT_FALSE(never_made.HasCell(0, 0));
    EXPECT_EQ(ErrorNumberOf([&] { never_made.AppendRow(); }), 9);
    EXPECT_EQ(never_made, DataArray());
}

TEST(DataArrayTest, SizesOutsideTheCountersFail) {
    EXPECT_EQ(ErrorNumberOf([] { DataArray(0, 1); }), 9);
    EXPECT_EQ(ErrorNumberOf([] { DataArray(1, 0); }), 9);
    EXPECT_EQ(ErrorNumberOf([] { DataArray(DataArray::kMaxRows + 1, 1); }), 6);
    EXPECT_EQ(ErrorNumberOf([] { DataArray(1, DataArray::kMaxColumns + 1); }), 6);
}

TEST(DataArrayTest, AppendRowStopsAtTheLimitLeavingTheTableUnchanged) {
    DataArray table(DataArray::kMaxRows - 1, 2);
    table.AppendRow();
    EXPECT_EQ(table.LastRow(), DataArray::kMaxRows - 1);
    EXPECT_TRUE(table.At(table.LastRow(), 1).IsEmpty());
    const DataArray full = table;
    EXPECT_EQ(ErrorNumberOf([&] { table.AppendRow(); }), 6);
    EXPECT_EQ(table, full);
}

TEST(DataArrayTest, RemoveRowMovesLaterRowsUpAndNeverRemovesTheHeader) {
    DataArray table = MakeTable({{"Code"}, {"a"}, {"b"}, {"c"}});
    table.RemoveRow(2);
    EXPECT_EQ(TextsOf(table), (Rows{{"Code"}, {"a"}, {"c"}}));
    for (const int row : {0, -1, 3}) {
        EXPECT_EQ(ErrorNumberOf([&] { table.RemoveRow(row); }), 9) << row;
    }
    EXPECT_EQ(TextsOf(table), (Rows{{"Code"}, {"a"}, {"c"}}));
}

// A parsed table's cells refer into its text: a copy of the table shares that text, and a cell copied or moved out
// of it owns its value, so each outlives the table it came from and changes apart from it.
TEST(DataArrayTest, ParsedTablesAndTheirCellsOutliveTheTableTheyCameFrom) {
    auto original = std::make_unique<DataArray>(ParseTable("Code;Name/T1;Depot/T2;Store/", {";", "/", ""}));
    DataArray copy = *original;
    DataArray assigned;
    assigned = *original;
    Cell copied = original->At(1, 1);
    Cell moved = std::move(original->At(2, 1));
    DataArray other = MakeTable({{"x"}});
    other.At(0, 0) = original->At(0, 0);
    copy.At(1, 0) = Cell("T9");
    original.reset();

    EXPECT_EQ(TextsOf(copy), (Rows{{"Code", "Name"}, {"T9", "Depot"}, {"T2", "Store"}}));
    EXPECT_EQ(TextsOf(assigned), (Rows{{"Code", "Name"}, {"T1", "Depot"}, {"T2", "Store"}}));
    EXPECT_EQ(copied, Cell("Depot"));
    EXPECT_EQ(moved, Cell("Store"));
    EXPECT_EQ(other.At(0, 0), Cell("Code"));
}

TEST(DataArrayTest, RemovingRowsOfAParsedTableKeepsParsedAndStoredValuesInOrder) {
    DataArray table = ParseTable("N/1/2/3/", {";", "/", ""});
    table.At(2, 0) = Cell(std::int32_t{20});
    for (const char* value : {"4", "5"}) {
        table.AppendRow();
        table.At(table.LastRow(), 0) = Cell(value);
    }
    table.RemoveRow(1);
    EXPECT_EQ(TextsOf(table), (Rows{{"N"}, {"20"}, {"3"}, {"4"}, {"5"}}));
    table.RemoveRow(4);
    table.RemoveRow(3);
    table.AppendRow();
    EXPECT_EQ(TextsOf(table), (Rows{{"N"}, {"20"}, {"3"}, {""}}));
    EXPECT_TRUE(table.At(1, 0).IsNumber());
    EXPECT_TRUE(table.At(3, 0).IsEmpty());
}

// A table whose data rows hold the given numbers, as text in column 0 and as numbers in column 1.
DataArray NumberedTable(const std::vector<int>& numbers) {
    DataArray table(1 + static_cast<int>(numbers.size()), 2);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        table.At(static_cast<int>(i) + 1, 0) = Cell(std::to_string(numbers[i]));
        table.At(static_cast<int>(i) + 1, 1) = Cell(std::int32_t{numbers[i]});
    }
    return table;
}

TEST(DataArrayTest, AppendedRowsSpanningSeveralBlocksKeepTheirOrderThroughRemovals) {
    // Ten rows made at once, then three blocks of appended rows and one row over.
    std::vector<int> numbers;
    for (int n = 1; n <= 10; ++n) numbers.push_back(n);
    DataArray table = NumberedTable(numbers);
    const Cell* first = &table.At(1, 0);
    for (int n = 11; n <= 10 + 3 * DataArray::kRowsPerBlock + 1; ++n) {
        table.AppendRow();
        table.At(table.LastRow(), 0) = Cell(std::to_string(n));
        table.At(table.LastRow(), 1) = Cell(std::int32_t{n});
        numbers.push_back(n);
    }
    EXPECT_EQ(first, &table.At(1, 0)) << "appending moved a row already there";
    // The same rows however they were laid out.
    EXPECT_EQ(table, NumberedTable(numbers));

    // Removing rows inside the made rows, at the first appended row and inside a later block moves every later
    // row up across the blocks.
    for (const int row : {3, 10, 10 + DataArray::kRowsPerBlock}) {
        table.RemoveRow(row);
        numbers.erase(numbers.begin() + (row - 1));
    }
    EXPECT_EQ(table, NumberedTable(numbers));

    // Down into the made rows and back out again.
    while (table.LastRow() > 5) {
        table.RemoveRow(table.LastRow());
        numbers.pop_back();
    }
    table.RemoveRow(5);
    numbers.pop_back();
    table.AppendRow();
    table.At(table.LastRow(), 0) = Cell(std::string("99"));
    table.At(table.LastRow(), 1) = Cell(std::int32_t{99});
    numbers.push_back(99);
    EXPECT_EQ(table, NumberedTable(numbers));
    EXPECT_NE(table, NumberedTable({1, 2}));
}

}  // namespace
}  // namespace pelmora
