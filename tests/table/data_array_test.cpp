#include "table/data_array.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(DataArrayTest, RowsSpanningSeveralBlocksAppendAndRemoveInOrder) {
    // Three blocks and one row over, every row numbered in its cell.
    const int rows = 3 * DataArray::kRowsPerBlock + 1;
    DataArray table(1, 2);
    for (int row = 1; row < rows; ++row) {
        table.AppendRow();
        table.At(row, 0) = Cell(std::to_string(row));
        table.At(row, 1) = Cell(std::int32_t{row});
    }
    // Appending never moved a row already there.
    const Cell* first = &table.At(1, 0);
    for (int i = 0; i < DataArray::kRowsPerBlock; ++i) table.AppendRow();
    EXPECT_EQ(first, &table.At(1, 0));
    for (int i = 0; i < DataArray::kRowsPerBlock; ++i) table.RemoveRow(table.LastRow());

    // Removing the first row of the second block and the first data row moves every later row up across blocks.
    table.RemoveRow(DataArray::kRowsPerBlock);
    table.RemoveRow(1);
    ASSERT_EQ(table.RowCount(), rows - 2);
    for (int row = 1; row < table.RowCount(); ++row) {
        const int number = row + 1 < DataArray::kRowsPerBlock ? row + 1 : row + 2;
        ASSERT_TRUE(table.At(row, 0).TextEquals(std::to_string(number))) << row;
        ASSERT_EQ(table.At(row, 1), Cell(std::int32_t{number})) << row;
    }
}

}  // namespace
}  // namespace pelmora
