#include <pelmora/table/data_array.h>

#include <algorithm>

#include <pelmora/table/control_error.h>

namespace pelmora {

DataArray::DataArray(int rows, int columns) {
    if (rows > kMaxRows || columns > kMaxColumns) throw ControlError(ControlError::kOverflow);
    if (rows < 1 || columns < 1) throw ControlError(ControlError::kOutOfRange);
    blocks_.emplace_back(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    made_rows_ = rows;
    rows_ = rows;
    columns_ = columns;
    made_ = true;
}

void DataArray::AppendRow() {
    if (!made_) throw ControlError(ControlError::kOutOfRange);
    if (rows_ >= kMaxRows) throw ControlError(ControlError::kOverflow);
    if ((rows_ - made_rows_) % kRowsPerBlock == 0) blocks_.emplace_back();
    std::vector<Cell>& last = blocks_.back();
    last.resize(last.size() + Width());
    ++rows_;
}

void DataArray::RemoveRow(int row) {
    if (row < 1 || row >= rows_) throw ControlError(ControlError::kOutOfRange);
    // The rows after it move up one by one; the last row's cells are then dropped from the last block.
    for (int next = row + 1; next < rows_; ++next) std::ranges::move(Row(next), Row(next - 1).begin());
    std::vector<Cell>& last = blocks_.back();
    last.resize(last.size() - Width());
    if (blocks_.size() == 1) {
        --made_rows_;
    } else if (last.empty()) {
        blocks_.pop_back();
    }
    --rows_;
}

void DataArray::ReserveRows(int rows) {
    if (!made_ || rows <= rows_) return;
    const int appended_after = rows - made_rows_;
    blocks_.reserve(static_cast<std::size_t>(1 + (appended_after + kRowsPerBlock - 1) / kRowsPerBlock));
    // Only the last appended block can grow in place; the blocks after it are made when their first row comes.
    if (blocks_.size() > 1) blocks_.back().reserve(static_cast<std::size_t>(kRowsPerBlock) * Width());
}

bool DataArray::operator==(const DataArray& other) const {
    if (made_ != other.made_ || rows_ != other.rows_ || columns_ != other.columns_) return false;
    for (int row = 0; row < rows_; ++row) {
        if (!std::ranges::equal(Row(row), other.Row(row))) return false;
    }
    return true;
}

}  // namespace pelmora
