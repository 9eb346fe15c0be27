#pragma once
/// \file
/// The table text codec: delimited text to DataArray and back.
///
/// Text read (ParseTable): records one after another, each ended by the record separator; inside a record the
/// values separated by the field separator; the first record holds the column names. Whatever follows the last
/// record separator is ignored. Text written (FormatTable): every row, header first, each cell's text preceded by
/// the field separator and the row ended by the record separator. So the control's own output handed back to it
/// gains one empty column in front.
///
/// Separators are matched exactly, left to right, without overlap; they may be of any length. There is no escape
/// or quoting: a value cannot hold a separator in use.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pelmora/table/data_array.h>

namespace pelmora {

/// The three separators the host sets; the table separator is stored and used by no conversion.
struct TableSeparators {
    std::string field;   ///< Between the values of a record.
    std::string record;  ///< After every record.
    std::string table;   ///< Between tables; kept for the host, used by no conversion.
};

/// Parses `text` into a new table, or throws ControlError:
///   9 when the text holds no record separator (so always while the record separator is empty, and for the empty
///     text), when the header record holds no field (an empty record gives no fields), or when a record has fewer
///     fields than the header;
///   6 when the text holds more than 32,767 records, or the header more than 32,767 fields; this is found by
///     counting separators, before any table is built.
/// A record with more fields than the header loses the extra ones. An empty field separator gives one column per
/// record, the whole record. The table keeps one copy of the text up to its last record separator, and its cells
/// refer into it (data_array.h): one pass over the text finds both separators and copies nothing per value.
PELMORA_CORE_EXPORT DataArray ParseTable(std::string_view text, const TableSeparators& separators);

/// Whether `value`, written by FormatTable after a field separator and before the next field or record separator,
/// reads back as itself. False when it holds a separator, or when it and the separators around it spell one more:
/// "x|" before the field separator "||", "x#" before the record separator "##", the empty value between two field
/// separators "|" when the record separator is "||". True whenever a separator is empty (nothing can be checked).
/// The same rule decides what a save accepts and how a date is written, so nothing the control stores comes back
/// split.
PELMORA_CORE_EXPORT bool ValueReadsBack(std::string_view value, const TableSeparators& separators);

/// Where a row would not read back as its cells: the cells a misread touches (FindRowMisread).
struct RowMisread {
    std::size_t first;  ///< The index of the first cell the misread touches.
    std::size_t last;   ///< The index of the last cell the misread touches.
};
/// Where a row, as FormatTable writes it, would not read back as its cells: the first and last index of the cells
/// that the first separator read where none was written (or in another place) touches; a separator that touches no
/// cell gives the cell after it. Nullopt when the row reads back, and whenever a separator is empty. Each value may
/// read back alone (ValueReadsBack) and the row still not: with the record separator "x;y", "ax" before "yb".
PELMORA_CORE_EXPORT std::optional<RowMisread> FindRowMisread(std::span<const Cell> row,
                                                             const TableSeparators& separators);

/// Writes `table` as text. Throws ControlError 9 when the table was never made.
/// With both separators non-empty it also guarantees that the text parses back to the same cell texts with one
/// empty column in front: when a value holds a separator, or a value's end and the separator after it together
/// spell a separator earlier than intended (value "a" before the separator "aa"), it throws ControlError 5 and
/// hands out no text. The check is made while the text is written, in the same pass; a row whose values all come
/// from a text parsed with these same one-byte separators is not looked at, since such a value holds neither. (A
/// table of 32,767 columns is the one exception: its text is written, but the column in front takes it past the
/// limit, so it parses back to 6.)
/// With an empty field separator a table of more than one column throws ControlError 5: its text would parse back
/// as one column. A date is written in the short date form of the locale, or, where that would not read back
/// between the separators (a "/" in "06/30/2026" with "/" as a separator), as ISO 8601: YYYY-MM-DD, else YYYYMMDD.
PELMORA_CORE_EXPORT std::string FormatTable(const DataArray& table, const TableSeparators& separators);

}  // namespace pelmora
