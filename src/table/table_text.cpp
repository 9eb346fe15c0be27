#include <pelmora/table/table_text.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <pelmora/table/cell_access.h>
#include <pelmora/table/control_error.h>
#include <pelmora/table/data_array_access.h>
#include <pelmora/table/separator_scan.h>
#include <pelmora/table/text_store.h>

namespace pelmora {
namespace {

using separator_scan::ForEachOfTwoBytes;
using separator_scan::kStop;

bool MatchesAt(std::string_view text, std::size_t at, std::string_view separator) {
    return text.size() - at >= separator.size() &&
           std::memcmp(text.data() + at, separator.data(), separator.size()) == 0;
}

struct RecordCount {
    int records = 0;        // counted no further than the limit + 1
    std::size_t first = 0;  // where the first record separator begins
    std::size_t end = 0;    // where the last one counted ends
};

RecordCount CountRecords(std::string_view text, std::string_view record, int limit) {
    RecordCount count;
    ForEachOfTwoBytes(text.data(), 0, text.size(), record[0], record[0], [&](std::size_t at) {
        if (!MatchesAt(text, at, record)) return at + 1;
        if (count.records++ == 0) count.first = at;
        count.end = at + record.size();
        return count.records > limit ? kStop : count.end;
    });
    return count;
}

// The number of fields of one record, counted no further than `limit` + 1. An empty record has no fields; an empty
// separator makes the whole record one field.
int CountFields(std::string_view record, std::string_view separator, int limit) {
    if (record.empty()) return 0;
    if (separator.empty()) return 1;
    int count = 1;
    for (std::size_t at = record.find(separator); at != std::string_view::npos && count <= limit;
         at = record.find(separator, at + separator.size())) {
        ++count;
    }
    return count;
}

// A separator the scan met: which one, and where it lies.
struct Found {
    enum Kind { kNone, kField, kRecord } kind;
    std::size_t at;
    std::size_t end;
};

// Tells which separator, if any, begins at a position the scan offers (one holding the first byte of either).
// The text is read as records ended by the record separator, found left to right without overlap, and each record
// split by the field separator the same way: so a field separator counts only when it ends inside its record.
// With one byte each, and two different bytes, every position offered is one separator or the other.
template <bool kSingleBytes>
class SeparatorRules {
public:
    SeparatorRules(std::string_view text, std::string_view field, std::string_view record)
        : text_(text), field_(field), record_(record) {}

    Found At(std::size_t at) const {
        if constexpr (kSingleBytes) {
            return {text_[at] == record_[0] ? Found::kRecord : Found::kField, at, at + 1};
        } else {
            if (MatchesAt(text_, at, record_)) return {Found::kRecord, at, at + record_.size()};
            if (field_.empty() || !MatchesAt(text_, at, field_)) return {Found::kNone, at, at + 1};
            for (std::size_t inside = at + 1; inside < at + field_.size(); ++inside) {
                if (MatchesAt(text_, inside, record_)) return {Found::kRecord, inside, inside + record_.size()};
            }
            return {Found::kField, at, at + field_.size()};
        }
    }

private:
    std::string_view text_;
    std::string_view field_;
    std::string_view record_;
};

// Fills the cells of a table just made with the values of `text` up to `end`, the end of its last record: one
// pass of the scan, and per value one byte (its length, in front of it in the store) and one pointer. A value too
// long for that byte gets an entry of the store's long texts, whose cells are pointed at once the list is complete.
template <bool kSingleBytes>
void FillCells(std::string_view text, std::size_t end, const TableSeparators& separators, int rows, int columns,
               TextStore& store, Cell* cells) {
    const SeparatorRules<kSingleBytes> rules(text, separators.field, separators.record);
    unsigned char* const bytes = store.bytes.get();
    std::vector<std::pair<Cell*, std::size_t>> long_cells;
    Cell* cell = cells;
    int row = 0;
    int column = 0;
    std::size_t value_start = 0;
    // The value's text lies at value_start + 1 in the store, behind the byte that becomes its length.
    const auto keep_value = [&](std::size_t value_end) {
        const std::size_t length = value_end - value_start;
        if (length < Cell::kBorrowedLong) {
            bytes[value_start] = static_cast<unsigned char>(length);
            CellAccess::Borrow(*cell, bytes + value_start);
        } else {
            long_cells.emplace_back(cell, store.long_texts.size());
            store.long_texts.push_back(
                {Cell::kBorrowedLong, length, reinterpret_cast<const char*>(bytes + value_start + 1)});
        }
        ++cell;
    };
    const char record_first = separators.record[0];
    const char field_first = separators.field.empty() ? record_first : separators.field[0];
    ForEachOfTwoBytes(text.data(), 0, end, field_first, record_first, [&](std::size_t at) -> std::size_t {
        const Found found = rules.At(at);
        if (found.kind == Found::kNone) return at + 1;
        if (found.kind == Found::kField) {
            if (column < columns) keep_value(found.at);
            ++column;
            value_start = found.end;
            return found.end;
        }
        // An empty record has no field at all; a record short of the header's fields fails the parse.
        if (column == 0 && found.at == value_start) throw ControlError(ControlError::kOutOfRange);
        if (column < columns) keep_value(found.at);
        if (++column < columns) throw ControlError(ControlError::kOutOfRange);
        column = 0;
        value_start = found.end;
        return ++row == rows ? kStop : found.end;
    });
    if (row != rows) throw ControlError(ControlError::kOutOfRange);
    for (const auto& [long_cell, index] : long_cells) {
        CellAccess::Borrow(*long_cell, reinterpret_cast<const unsigned char*>(&store.long_texts[index]));
    }
}

[[noreturn]] void FailNoRoundTrip() { throw ControlError(ControlError::kInvalidArgument); }

// A date that the locale writes with a separator in use is written in an ISO 8601 form instead.
std::string DateTextBetween(Date date, const TableSeparators& separators) {
    for (std::string text : {DateText(date), IsoDateText(date), IsoDateText(date, true)})
        if (ValueReadsBack(text, separators)) return text;
    return DateText(date);
}

// The most bytes a cell's text can take: exact for text, a bound for numbers and dates.
std::size_t TextSizeBound(const Cell& cell) {
    const unsigned char* value = CellAccess::Encoded(cell);
    if (value == nullptr) return 0;
    if (*value < Cell::kBorrowedLong) return *value;
    if (const auto text = cell.TextIfText()) return text->size();
    return cell.IsNumber() ? kNumberTextMaxSize : kDateTextMaxSize;
}

char* WriteCellText(const Cell& cell, char* out, const TableSeparators& separators) {
    const unsigned char* value = CellAccess::Encoded(cell);
    if (value == nullptr) return out;
    if (*value < Cell::kBorrowedLong) {
        std::memcpy(out, value + 1, *value);
        return out + *value;
    }
    if (const auto text = cell.TextIfText()) {
        if (!text->empty()) std::memcpy(out, text->data(), text->size());
        return out + text->size();
    }
    const auto date = cell.DateIfDate();
    const std::string text = date ? DateTextBetween(*date, separators) : cell.Text();
    return std::copy(text.begin(), text.end(), out);
}

// A row whose values lie one after another in the table's text, each behind its length byte, is that stretch of
// the text with every length byte turned into the field separator: one copy and a byte per value. Returns null,
// having written nothing, for any other row.
char* WriteRowFromText(std::span<const Cell> cells, char field, char* out) {
    const unsigned char* const first = CellAccess::Encoded(cells.front());
    if (first == nullptr) return nullptr;
    const unsigned char* expected = first;
    for (const Cell& cell : cells) {
        const unsigned char* value = CellAccess::Encoded(cell);
        if (value != expected || *value >= Cell::kBorrowedLong) return nullptr;
        expected = value + 1 + *value;
    }
    const auto span = static_cast<std::size_t>(expected - first);
    std::memcpy(out, first, span);
    for (const Cell& cell : cells) out[CellAccess::Encoded(cell) - first] = field;
    return out + span;
}

// With one-character separators every occurrence of a separator is one byte, so a written row (without its record
// separator) reads back the same exactly when its only field separators are the `columns` written before the
// values and it holds no record separator. Counting both in one branch-free loop is cheaper than a search per
// value.
bool OnlyItsOwnSeparators(const char* row, const char* end, char field, char record, int columns) {
    std::size_t fields = 0;
    std::size_t records = 0;
    for (; row != end; ++row) {
        fields += *row == field;
        records += *row == record;
    }
    return fields == static_cast<std::size_t>(columns) && records == 0;
}

}  // namespace

bool ValueReadsBack(std::string_view value, const TableSeparators& separators) {
    const std::string_view field = separators.field;
    const std::string_view record = separators.record;
    if (field.empty() || record.empty()) return true;
    if (value.find(field) != std::string_view::npos || value.find(record) != std::string_view::npos) return false;
    // Between two field separators: the next field separator is the one after the value, and no record separator
    // forms anywhere.
    std::string text;
    text.append(field).append(value).append(field);
    if (text.find(field, field.size()) != field.size() + value.size()) return false;
    if (text.find(record) != std::string::npos) return false;
    // Last in its row: the record separator is the one after the value.
    text.resize(field.size() + value.size());
    text.append(record);
    return text.find(record) == field.size() + value.size();
}

std::optional<RowMisread> FindRowMisread(std::span<const Cell> row, const TableSeparators& separators) {
    const std::string_view field = separators.field;
    const std::string_view record = separators.record;
    if (field.empty() || record.empty() || row.empty()) return std::nullopt;
    // The row as written, and where each value lies in it.
    std::string text;
    std::vector<std::pair<std::size_t, std::size_t>> values;
    values.reserve(row.size());
    for (const Cell& cell : row) {
        text.append(field);
        const std::size_t start = text.size();
        if (const auto date = cell.DateIfDate()) {
            text += DateTextBetween(*date, separators);
        } else {
            cell.AppendTextTo(text);
        }
        values.emplace_back(start, text.size());
    }
    text.append(record);
    // Read as ParseTable reads: the next separator from where the last ended, a record separator that begins
    // inside a field separator taking precedence; each must be the one written there.
    std::size_t at = 0;
    for (std::size_t next = 0; next <= values.size(); ++next) {
        const bool last = next == values.size();
        const std::size_t written = last ? text.size() - record.size() : values[next].first - field.size();
        const std::size_t record_at = text.find(record, at);
        std::size_t found = text.find(field, at);
        bool is_record = record_at <= found || record_at < found + field.size();
        if (is_record) found = record_at;
        const std::size_t found_end = found + (is_record ? record.size() : field.size());
        if (found == written && is_record == last) {
            if (last) return std::nullopt;
            at = found_end;
            continue;
        }
        RowMisread misread{values.size(), 0};
        for (std::size_t index = 0; index < values.size(); ++index) {
            const auto [start, end] = values[index];
            const bool touched = start == end ? found <= start && start < found_end : start < found_end && found < end;
            if (!touched) continue;
            misread.first = std::min(misread.first, index);
            misread.last = index;
        }
        if (misread.first == values.size()) {
            // Inside the separators alone: the value after it, or the last.
            std::size_t after = 0;
            while (after + 1 < values.size() && values[after].first < found_end) ++after;
            misread = {after, after};
        }
        return misread;
    }
    return std::nullopt;
}

DataArray ParseTable(std::string_view text, const TableSeparators& separators) {
    const std::string_view field = separators.field;
    const std::string_view record = separators.record;
    if (record.empty()) throw ControlError(ControlError::kOutOfRange);

    const RecordCount count = CountRecords(text, record, DataArray::kMaxRows);
    if (count.records == 0) throw ControlError(ControlError::kOutOfRange);
    if (count.records > DataArray::kMaxRows) throw ControlError(ControlError::kOverflow);

    const int columns = CountFields(text.substr(0, count.first), field, DataArray::kMaxColumns);
    if (columns == 0) throw ControlError(ControlError::kOutOfRange);
    if (columns > DataArray::kMaxColumns) throw ControlError(ControlError::kOverflow);

    // Every record needs as many fields as the header, so at least columns - 1 field separators besides its record
    // separator. A text too short for that must fail anyway; failing here keeps a short text (a wide header over
    // many empty records) from making a table of records x columns cells first.
    const std::size_t least_per_record = static_cast<std::size_t>(columns - 1) * field.size() + record.size();
    if (static_cast<std::size_t>(count.records) > text.size() / least_per_record) {
        throw ControlError(ControlError::kOutOfRange);
    }

    // The text up to the end of its last record, copied once behind a leading byte (text_store.h).
    auto store = std::make_shared<TextStore>();
    store->size = count.end + 1;
    store->bytes = std::make_unique_for_overwrite<unsigned char[]>(store->size);
    store->bytes[0] = 0;
    std::memcpy(store->bytes.get() + 1, text.data(), count.end);
    const bool single_bytes = field.size() == 1 && record.size() == 1 && field[0] != record[0];
    if (single_bytes) {
        store->single_byte_separators = true;
        store->field = field[0];
        store->record = record[0];
    }

    DataArray table(count.records, columns);
    DataArrayAccess::SetText(table, store);
    Cell* const cells = DataArrayAccess::MadeCells(table);
    if (single_bytes) {
        FillCells<true>(text, count.end, separators, count.records, columns, *store, cells);
    } else {
        FillCells<false>(text, count.end, separators, count.records, columns, *store, cells);
    }
    return table;
}

std::string FormatTable(const DataArray& table, const TableSeparators& separators) {
    if (!table.IsMade()) throw ControlError(ControlError::kOutOfRange);
    // With no field separator the values of a row run together and parse back as one.
    if (separators.field.empty() && table.ColumnCount() > 1) FailNoRoundTrip();
    const std::string_view field = separators.field;
    const std::string_view record = separators.record;
    const bool check = !field.empty() && !record.empty();
    const bool single_characters = field.size() == 1 && record.size() == 1;
    // Values of a text parsed with these very separators hold neither byte: a row of them alone needs no check.
    const TextStore* const text = DataArrayAccess::Text(table);
    const bool parsed_alike = single_characters && text != nullptr && text->single_byte_separators &&
                              text->field == field[0] && text->record == record[0];

    std::size_t size = static_cast<std::size_t>(table.RowCount()) *
                       (record.size() + static_cast<std::size_t>(table.ColumnCount()) * field.size());
    for (int row = 0; row < table.RowCount(); ++row) {
        for (const Cell& cell : table.Row(row)) size += TextSizeBound(cell);
    }
    std::string out(size, '\0');
    char* const begin = out.data();
    char* at = begin;
    const auto written = [&] { return std::string_view(begin, static_cast<std::size_t>(at - begin)); };

    for (int row = 0; row < table.RowCount(); ++row) {
        const std::span<const Cell> cells = table.Row(row);
        char* const row_start = at;
        if (parsed_alike) {
            if (char* row_end = WriteRowFromText(cells, field[0], at)) {
                at = row_end;
                *at++ = record[0];
                continue;
            }
        }
        bool all_parsed_alike = parsed_alike;
        std::size_t value_start = 0;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            const auto field_at = static_cast<std::size_t>(at - begin);
            std::memcpy(at, field.data(), field.size());
            at += field.size();
            // The value before this separator must end where the separator begins, with no separator inside it
            // and none formed across its end.
            if (check && !single_characters && column > 0 && written().find(field, value_start) != field_at) {
                FailNoRoundTrip();
            }
            value_start = static_cast<std::size_t>(at - begin);
            all_parsed_alike = all_parsed_alike && CellAccess::IsBorrowed(cells[column]);
            at = WriteCellText(cells[column], at, separators);
        }
        if (check && single_characters) {
            if (!all_parsed_alike && !OnlyItsOwnSeparators(row_start, at, field[0], record[0], table.ColumnCount())) {
                FailNoRoundTrip();
            }
            *at++ = record[0];
            continue;
        }
        // The last value is cut at the record separator on reading, so only a field separator wholly inside it
        // would split it.
        if (check && written().find(field, value_start) != std::string_view::npos) FailNoRoundTrip();
        const auto record_at = static_cast<std::size_t>(at - begin);
        std::memcpy(at, record.data(), record.size());
        at += record.size();
        if (check && written().find(record, static_cast<std::size_t>(row_start - begin)) != record_at) {
            FailNoRoundTrip();
        }
    }
    out.resize(static_cast<std::size_t>(at - begin));
    return out;
}

}  // namespace pelmora
