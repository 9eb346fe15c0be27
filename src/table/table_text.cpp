#include <pelmora/table/table_text.h>

#include <pelmora/table/control_error.h>

namespace pelmora {
namespace {

// Finds the next occurrence of a non-empty separator; a one-character separator uses the faster char search.
class SeparatorFinder {
public:
    explicit SeparatorFinder(std::string_view separator) : separator_(separator) {}

    std::size_t Next(std::string_view text, std::size_t from) const {
        return separator_.size() == 1 ? text.find(separator_[0], from) : text.find(separator_, from);
    }
    std::size_t size() const { return separator_.size(); }

private:
    std::string_view separator_;
};

// The number of records: occurrences of the record separator, counted no further than `limit` + 1.
int CountRecords(std::string_view text, const SeparatorFinder& record, int limit) {
    int count = 0;
    for (std::size_t at = record.Next(text, 0); at != std::string_view::npos && count <= limit;
         at = record.Next(text, at + record.size())) {
        ++count;
    }
    return count;
}

// Calls `field(index, value)` for each field of a record and returns the number of fields. An empty record has
// no fields; an empty separator makes the whole record one field. Stops calling `field` after `wanted` fields but
// keeps counting up to `count_limit`.
template <typename OnField>
int SplitFields(std::string_view record, std::string_view separator, int wanted, int count_limit, OnField field) {
    if (record.empty()) return 0;
    if (separator.empty()) {
        if (wanted > 0) field(0, record);
        return 1;
    }
    const SeparatorFinder finder(separator);
    int count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = finder.Next(record, start);
        if (count < wanted) field(count, record.substr(start, end == std::string_view::npos ? record.npos : end - start));
        ++count;
        if (end == std::string_view::npos || count > count_limit) return count;
        start = end + finder.size();
    }
}

[[noreturn]] void FailNoRoundTrip() { throw ControlError(ControlError::kInvalidArgument); }

// A date that the locale writes with a separator in use is written in an ISO 8601 form instead.
std::string DateTextBetween(Date date, const TableSeparators& separators) {
    for (std::string text : {DateText(date), IsoDateText(date), IsoDateText(date, true)})
        if (ValueReadsBack(text, separators)) return text;
    return DateText(date);
}

// A text cell, by far the most common, is appended without a call into Cell.
void AppendCellText(std::string& out, const Cell& cell, const TableSeparators& separators) {
    if (const std::string* text = cell.TextIfText()) {
        out += *text;
    } else if (const Date* date = cell.DateIfDate()) {
        out += DateTextBetween(*date, separators);
    } else {
        cell.AppendTextTo(out);
    }
}

// With one-character separators every occurrence of a separator is one byte, so a written row (without its record
// separator) reads back the same exactly when its only field separators are the `columns` written before the
// values and it holds no record separator. Counting both in one branch-free loop is cheaper than a search per
// value.
bool OnlyItsOwnSeparators(std::string_view row, char field, char record, int columns) {
    std::size_t fields = 0;
    std::size_t records = 0;
    for (const char c : row) {
        fields += c == field;
        records += c == record;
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

DataArray ParseTable(std::string_view text, const TableSeparators& separators) {
    if (separators.record.empty()) throw ControlError(ControlError::kOutOfRange);
    const SeparatorFinder record(separators.record);

    const int records = CountRecords(text, record, DataArray::kMaxRows);
    if (records == 0) throw ControlError(ControlError::kOutOfRange);
    if (records > DataArray::kMaxRows) throw ControlError(ControlError::kOverflow);

    const std::string_view header = text.substr(0, record.Next(text, 0));
    const int columns = SplitFields(header, separators.field, 0, DataArray::kMaxColumns, [](int, std::string_view) {});
    if (columns == 0) throw ControlError(ControlError::kOutOfRange);
    if (columns > DataArray::kMaxColumns) throw ControlError(ControlError::kOverflow);

    // Every record needs as many fields as the header, so at least columns - 1 field separators besides its record
    // separator. A text too short for that must fail anyway; failing here keeps a short text (a wide header over
    // many empty records) from making a table of records x columns cells first.
    const std::size_t least_per_record =
        static_cast<std::size_t>(columns - 1) * separators.field.size() + separators.record.size();
    if (static_cast<std::size_t>(records) > text.size() / least_per_record) throw ControlError(ControlError::kOutOfRange);

    DataArray table(records, columns);
    std::size_t start = 0;
    for (int row = 0; row < records; ++row) {
        const std::size_t end = record.Next(text, start);
        const std::string_view fields = text.substr(start, end - start);
        const int count = SplitFields(fields, separators.field, columns, columns,
                                      [&](int column, std::string_view value) { table.At(row, column) = Cell(value); });
        if (count < columns) throw ControlError(ControlError::kOutOfRange);
        start = end + record.size();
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

    std::size_t estimate = 0;
    for (int row = 0; row < table.RowCount(); ++row) {
        for (const Cell& cell : table.Row(row)) {
            const std::string* text = cell.TextIfText();
            estimate += field.size() + (text ? text->size() : 11);
        }
        estimate += record.size();
    }
    std::string out;
    out.reserve(estimate);

    for (int row = 0; row < table.RowCount(); ++row) {
        const std::size_t record_start = out.size();
        std::size_t value_start = 0;
        for (int column = 0; column < table.ColumnCount(); ++column) {
            const std::size_t field_at = out.size();
            out += field;
            // The value before this separator must end where the separator begins, with no separator inside it
            // and none formed across its end.
            if (check && !single_characters && column > 0 && out.find(field, value_start) != field_at) {
                FailNoRoundTrip();
            }
            value_start = out.size();
            AppendCellText(out, table.At(row, column), separators);
        }
        if (check && single_characters) {
            if (!OnlyItsOwnSeparators(std::string_view(out).substr(record_start), field[0], record[0],
                                      table.ColumnCount())) {
                FailNoRoundTrip();
            }
            out += record[0];
            continue;
        }
        if (check) {
            // The last value is cut at the record separator on reading, so only a field separator wholly inside
            // it would split it.
            if (out.find(field, value_start) != std::string::npos) FailNoRoundTrip();
        }
        const std::size_t record_at = out.size();
        out += record;
        if (check && out.find(record, record_start) != record_at) FailNoRoundTrip();
    }
    return out;
}

}  // namespace pelmora
