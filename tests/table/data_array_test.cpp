#include "table/data_array.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pelmora
