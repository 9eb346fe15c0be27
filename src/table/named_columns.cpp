/*
 * Finds columns by their header-row name, then reads, looks up or stores cells through them.
 * FindColumn is the shared search: GetTableValue and SetTableValue call it ignoring case, and
 * LookupTableValue calls it exactly and passes the column on to FindRowWithValue. Comparing while
 * ignoring case decodes just enough UTF-8 to upper-case Latin-1 letters.
 */
#include <pelmora/table/named_columns.h>

#include <algorithm>
#include <optional>

#include <pelmora/table/control_error.h>

namespace pelmora {
namespace {

// Static, so the references returned for misses stay valid for every caller.
const Cell kEmptyText{std::string()};

// Reads one code point of UTF-8 at `at` and advances; a byte that does not start a valid sequence stands for
// itself, so any byte string compares.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A 0xC3 lead followed by a continuation byte gives 0xC0 plus that byte's low six bits: é,
    // 0xC3 0xA9, gives 0xE9.
    if (lead == 0xC3 && at + 1 < text.size()) {
        const auto trail = static_cast<unsigned char>(text[at + 1]);
        if ((trail & 0xC0) == 0x80) {
            at += 2;
            return 0xC0 + (trail & 0x3F);
        }
    }
    if (lead == 0xC5 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0xB8) {
        at += 2;
        return 0x178;  // Ÿ, the upper case of ÿ
    }
    ++at;
    return lead;
}

char32_t UpperCase(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;  // à..þ except ÷
    // The upper case of ÿ lies outside Latin-1, so it maps to the same 0x178 that NextCodePoint
    // gives for Ÿ.
    if (c == 0xFF) return 0x178;
    return c;
}

int RequireColumn(const DataArray& table, std::string_view name, NameMatch match) {
    const int column = FindColumn(table, name, match);
    if (column < 0) throw ControlError(ControlError::kOutOfRange);
    return column;
}

}  // namespace

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Equal ASCII bytes match without decoding; other bytes are decoded, so each side advances
        // by whole sequences: é (0xC3 0xA9) and É (0xC3 0x89) both become 0xC9.
        if (a[i] == b[j] && static_cast<unsigned char>(a[i]) < 0x80) {
            ++i, ++j;
            continue;
        }
        if (UpperCase(NextCodePoint(a, i)) != UpperCase(NextCodePoint(b, j))) return false;
    }
    // Both sides must be used up: "ab" against "abc" gives false.
    return i == a.size() && j == b.size();
}

int FindColumn(const DataArray& table, std::string_view name, NameMatch match) {
    if (!table.IsMade()) throw ControlError(ControlError::kOutOfRange);
    const auto header = table.Row(0);
    for (int column = 0; column < table.ColumnCount(); ++column) {
        const Cell& cell = header[static_cast<std::size_t>(column)];
        if (match == NameMatch::kExact) {
            if (cell.TextEquals(name)) return column;
        } else if (const auto text = cell.TextIfText()) {
            if (EqualIgnoringCase(*text, name)) return column;
        } else if (EqualIgnoringCase(cell.Text(), name)) {
            return column;
        }
    }
    return -1;
}

const Cell& GetTableValue(const DataArray& table, int row, std::string_view column) {
    const int found = FindColumn(table, column, NameMatch::kIgnoreCase);
    // A table never made still throws inside FindColumn; only a missing column or cell gives the
    // empty text.
    if (found < 0 || !table.HasCell(row, found)) return kEmptyText;
    return table.At(row, found);
}

int FindRowWithValue(const DataArray& table, int column, std::string_view key, int from_row) {
    if (column < 0 || column >= table.ColumnCount()) return -1;
    from_row = std::max(from_row, 0);
    if (const std::optional<int> row = table.FindIndexed(column, key, from_row)) return *row;
    // Through each stretch of rows that lie one after another, the column's cells are a fixed step apart.
    const auto step = static_cast<std::size_t>(table.ColumnCount());
    // The cell pointer steps by the column count only within one stretch and is taken afresh at
    // the start of each.
    for (int row = from_row; row < table.RowCount();) {
        const int stretch = table.ContiguousRowsFrom(row);
        const Cell* cell = &table.At(row, column);
        for (int i = 0; i < stretch; ++i, cell += step) {
            if (cell->TextEquals(key)) return row + i;
        }
        row += stretch;
    }
    return -1;
}

int LookupTableValue(const DataArray& table, std::string_view key_column, std::string_view key) {
    return FindRowWithValue(table, FindColumn(table, key_column, NameMatch::kExact), key);
}

const Cell& LookupTableValue(const DataArray& table, std::string_view key_column, std::string_view key,
                             std::string_view result_column) {
    // The result column is checked first, so a missing one returns without searching the rows.
    const int result = FindColumn(table, result_column, NameMatch::kExact);
    if (result < 0) return kEmptyText;
    const int row = LookupTableValue(table, key_column, key);
    if (row < 0) return kEmptyText;
    return table.At(row, result);
}

void SetTableValue(DataArray& table, int row, std::string_view column, Cell value) {
    // Both checks come before Store, so a failing call changes nothing.
    const int found = RequireColumn(table, column, NameMatch::kIgnoreCase);
    if (!table.HasCell(row, found)) throw ControlError(ControlError::kOutOfRange);
    table.Store(row, found, std::move(value));
}

}  // namespace pelmora
