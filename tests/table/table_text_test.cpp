#include <gtest/gtest.h>

#include "table/table_text.h"

namespace pelmora {
namespace {

TEST(TableTextTest, WorkedExampleRoundTrip) {
    const TableSeparators separators{";", "/", "|"};
    const DataArray table = ParseTable("Code;Name/T1;Depot/T2;Store/", separators);
    ASSERT_EQ(table.RowCount(), 3);
    ASSERT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.At(2, 1), Cell("Store"));
    EXPECT_EQ(FormatTable(table, separators), ";Code;Name/;T1;Depot/;T2;Store/");
}

}  // namespace
}  // namespace pelmora
