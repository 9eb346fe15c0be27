#pragma once
/// \file
/// Named-column access: every read and write of a cell finds its column by name in the header row.
///
/// The column search looks at the header row from column 0 and takes the first column whose name matches.
/// GetTableValue and SetTableValue match names ignoring letter case (ASCII and Latin-1 letters, in UTF-8);
/// LookupTableValue matches them exactly. Value comparisons are exact: a cell's text against the key, case
/// significant, nothing trimmed. A number stored in a cell matches its plain decimal text (21 matches "21").
///
/// A table that was never made has no header row to search: all three throw ControlError 9 for it.
///
/// A lookup reads the rows through the key column's index when the table keeps one (DataArray::IndexColumn), and
/// scans the column from its first row otherwise: the answer is the same row either way. SetTableValue keeps the
/// index in step.

#include <string_view>

#include <pelmora/table/data_array.h>

namespace pelmora {

/// The cell (row, column) as stored. A missing column or a row outside 0 to the last row gives the empty text.
PELMORA_CORE_EXPORT const Cell& GetTableValue(const DataArray& table, int row, std::string_view column);

/// The number of the first row, header row 0 included, whose cell in `key_column` equals `key`; -1 when the key
/// column is missing or no row matches.
PELMORA_CORE_EXPORT int LookupTableValue(const DataArray& table, std::string_view key_column, std::string_view key);

/// That row's cell in `result_column`; the empty text when either column is missing or no row matches.
PELMORA_CORE_EXPORT const Cell& LookupTableValue(const DataArray& table, std::string_view key_column,
                                                 std::string_view key, std::string_view result_column);

/// The search behind LookupTableValue, for a column already found and for every matching row in turn: the first
/// row at or after `from_row` (0 for the header row) whose cell in column `column` equals `key`; -1 when none, and
/// for a column outside the table.
PELMORA_CORE_EXPORT int FindRowWithValue(const DataArray& table, int column, std::string_view key, int from_row = 0);

/// Stores `value` into cell (row, column). Throws ControlError 9, leaving the table unchanged, when the column is
/// missing or the row lies outside 0 to the last row.
PELMORA_CORE_EXPORT void SetTableValue(DataArray& table, int row, std::string_view column, Cell value);

/// How FindColumn compares column names.
enum class NameMatch {
    kIgnoreCase,  ///< Equal once ASCII and Latin-1 letters are upper case (EqualIgnoringCase).
    kExact,       ///< Byte for byte.
};
/// The column search itself: the first column whose name matches, or -1. Throws ControlError 9 for a table never
/// made.
PELMORA_CORE_EXPORT int FindColumn(const DataArray& table, std::string_view name, NameMatch match);

/// Whether two names are equal once their ASCII and Latin-1 letters are turned to upper case.
PELMORA_CORE_EXPORT bool EqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace pelmora
