#include "table/data_array.h"

#include <algorithm>

#include "table/control_error.h"

namespace pelmora {

DataArray::DataArray(int rows, int columns) {
    if (rows > kMaxRows || columns > kMaxColumns) throw ControlError(ControlError::kOverflow);
    if (rows < 1 || columns < 1) throw ControlError(ControlError::kOutOfRange);
    blocks_.resize(static_cast<std::size_t>((rows + kRowsPerBlock - 1) / kRowsPerBlock));
    for (std::size_t block = 0; block < blocks_.size(); ++block) {
        const int block_rows = std::min(kRowsPerBlock, rows - static_cast<int>(block) * kRowsPerBlock);
        blocks_[block].resize(static_cast<std::size_t>(block_rows) * static_cast<std::size_t>(columns));
    }
    rows_ = rows;
    columns_ = columns;
    made_ = true;
}

void DataArray::AppendRow() {
    if (!made_) throw ControlError(ControlError::kOutOfRange);
    if (rows_ >= kMaxRows) throw ControlError(ControlError::kOverflow);
    if (rows_ % kRowsPerBlock == 0) blocks_.emplace_back();
    std::vector<Cell>& last = blocks_.back();
    last.resize(last.size() + static_cast<std::size_t>(columns_));
    ++rows_;
}

void DataArray::RemoveRow(int row) {
    if (row < 1 || row >= rows_) throw ControlError(ControlError::kOutOfRange);
    // The rows after it move up one by one; the last row's cells are then dropped from the last block.
    for (int next = row + 1; next < rows_; ++next) std::ranges::move(Row(next), Row(next - 1).begin());
    std::vector<Cell>& last = blocks_.back();
    last.resize(last.size() - static_cast<std::size_t>(columns_));
    if (last.empty()) blocks_.pop_back();
    --rows_;
}

void DataArray::ReserveRows(int rows) {
    if (!made_ || rows <= rows_) return;
    blocks_.reserve(static_cast<std::size_t>((rows + kRowsPerBlock - 1) / kRowsPerBlock));
    // Only the last block can grow in place; the blocks after it are made when their first row is appended.
    const int last_block_end = static_cast<int>(blocks_.size()) * kRowsPerBlock;
    const int rows_in_last = std::min(rows, last_block_end) - (static_cast<int>(blocks_.size()) - 1) * kRowsPerBlock;
    blocks_.back().reserve(static_cast<std::size_t>(rows_in_last) * static_cast<std::size_t>(columns_));
}

}  // namespace pelmora
