#include "table/data_array.h"

#include "table/control_error.h"

namespace pelmora {

DataArray::DataArray(int rows, int columns) {
    if (rows > kMaxRows || columns > kMaxColumns) throw ControlError(ControlError::kOverflow);
    if (rows < 1 || columns < 1) throw ControlError(ControlError::kOutOfRange);
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    rows_ = rows;
    columns_ = columns;
    made_ = true;
}

void DataArray::AppendRow() {
    if (!made_) throw ControlError(ControlError::kOutOfRange);
    if (rows_ >= kMaxRows) throw ControlError(ControlError::kOverflow);
    cells_.resize(cells_.size() + static_cast<std::size_t>(columns_));
    ++rows_;
}

void DataArray::RemoveRow(int row) {
    if (row < 1 || row >= rows_) throw ControlError(ControlError::kOutOfRange);
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(Offset(row, 0));
    cells_.erase(first, first + columns_);
    --rows_;
}

void DataArray::ReserveRows(int rows) {
    if (rows > 0) cells_.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns_));
}

}  // namespace pelmora
