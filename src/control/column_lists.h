#pragma once
// Reaching a table's column by position: the name at that position of the table's column-name list.

#include <string>
#include <vector>

#include <pelmora/table/control_error.h>

namespace pelmora {

// The name at `position` of `columns`; throws ControlError 9 when the table has no such column (or was never
// assigned, so that its list is empty).
inline const std::string& ColumnAt(const std::vector<std::string>& columns, std::size_t position) {
    if (position >= columns.size()) throw ControlError(ControlError::kOutOfRange);
    return columns[position];
}

}  // namespace pelmora
