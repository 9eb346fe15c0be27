// Fuzzes the table text codec against a plain restatement of its rules.
//
// Input layout: one flags byte, four length bytes (each taken modulo 4) for the field and record separators used
// to parse and the two used to format, those four separators, then the text. Checks:
//   - ParseTable never crashes and yields either a whole table equal to the one the rules give, or ControlError 9
//     or 6 exactly when the rules fail with that error;
//   - FormatTable of that table (some cells turned into numbers or dates when the flags ask) with both separators
//     set either throws 5, exactly when its plain text would not parse back to the same cell texts with one empty
//     column in front, or returns that plain text; with a separator empty it returns the plain text, except that
//     with no field separator a table of several columns throws 5. A date is written as ISO 8601 (the C locale's
//     short date), or as YYYYMMDD when that would not read back between the separators.
// Any violation aborts.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <pelmora/table/control_error.h>
#include <pelmora/table/table_text.h>

namespace pelmora {
namespace {

using Rows = std::vector<std::vector<std::string>>;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "table codec fuzzer: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what) {
    if (!condition) Fail(what);
}

// The string cut at every occurrence of the separator, left to right without overlap; the empty string gives no
// pieces and the empty separator the whole string.
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) return {text};
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + separator.size()) {
        pieces.push_back(text.substr(start, at - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// The table the rules make of `text`, or the error number they fail with.
std::variant<Rows, int> ParseByTheRules(std::string_view text, const TableSeparators& separators) {
    if (separators.record.empty()) return 9;
    std::vector<std::string_view> records = Split(text, separators.record);
    if (!records.empty()) records.pop_back();
    if (records.empty()) return 9;
    if (records.size() > 32767) return 6;
    const std::size_t columns = Split(records[0], separators.field).size();
    if (columns == 0) return 9;
    if (columns > 32767) return 6;
    Rows rows;
    for (std::string_view record : records) {
        const std::vector<std::string_view> fields = Split(record, separators.field);
        if (fields.size() < columns) return 9;
        rows.emplace_back(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(columns));
    }
    return rows;
}

Rows TextsOf(const DataArray& table) {
    Rows rows;
    for (int row = 0; row < table.RowCount(); ++row) {
        auto& texts = rows.emplace_back();
        for (const Cell& cell : table.Row(row)) texts.push_back(cell.Text());
    }
    return rows;
}

// Whether a value written after a field separator and before the next separator reads back as itself.
bool ReadsBackBetween(const std::string& value, const TableSeparators& separators) {
    const std::string& field = separators.field;
    const std::string& record = separators.record;
    if (field.empty() || record.empty()) return true;
    if (value.find(field) != std::string::npos || value.find(record) != std::string::npos) return false;
    const std::string middle = field + value + field;
    if (middle.find(field, field.size()) != field.size() + value.size()) return false;
    if (middle.find(record) != std::string::npos) return false;
    return (field + value + record).find(record) == field.size() + value.size();
}

// The cell texts as FormatTable writes them: a date in the form that reads back, where one does.
Rows WrittenTexts(const DataArray& table, const TableSeparators& separators) {
    Rows rows = TextsOf(table);
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            const std::optional<Date> date = table.At(row, column).DateIfDate();
            if (!date) continue;
            std::string& text = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
            if (ReadsBackBetween(text, separators)) continue;
            if (ReadsBackBetween(IsoDateText(*date, true), separators)) text = IsoDateText(*date, true);
        }
    }
    return rows;
}

std::string PlainText(const Rows& rows, const TableSeparators& separators) {
    std::string text;
    for (const auto& row : rows) {
        for (const auto& value : row) text += separators.field + value;
        text += separators.record;
    }
    return text;
}

// Turns every third cell into a number, and every seventh into a date, so their texts meet the separators too.
void MixInNumbersAndDates(DataArray& table, std::uint8_t flags) {
    for (int row = 0; row < table.RowCount(); ++row) {
        for (int column = 0; column < table.ColumnCount(); ++column) {
            Cell& cell = table.At(row, column);
            const auto length = static_cast<std::int32_t>(cell.Text().size());
            if ((flags & 2) && (row + column) % 3 == 0) cell = Cell(length * ((flags & 8) ? -37 : 11));
            if ((flags & 4) && (row + column) % 7 == 1) {
                using namespace std::chrono;
                cell = Cell(Date{year{1990 + length}, month{static_cast<unsigned>(1 + length % 12)}, day{28}});
            }
        }
    }
}

void CheckFormat(const DataArray& table, const TableSeparators& separators) {
    const Rows texts = WrittenTexts(table, separators);
    const std::string plain = PlainText(texts, separators);
    std::string text;
    int error = 0;
    try {
        text = FormatTable(table, separators);
    } catch (const ControlError& e) {
        error = e.number();
    }
    if (separators.field.empty() && table.ColumnCount() > 1) {
        Check(error == 5, "FormatTable without a field separator must refuse a table of several columns");
        return;
    }
    if (separators.field.empty() || separators.record.empty()) {
        Check(error == 0 && text == plain, "FormatTable without a separator must write the plain text");
        return;
    }
    // A table of the most columns there can be comes back one column too wide: the parse fails with 6 then.
    if (table.ColumnCount() == DataArray::kMaxColumns) return;

    Rows expected = texts;
    for (auto& row : expected) row.insert(row.begin(), "");
    const auto by_the_rules = ParseByTheRules(plain, separators);
    const bool round_trips = std::holds_alternative<Rows>(by_the_rules) && std::get<Rows>(by_the_rules) == expected;
    if (error == 5) {
        Check(!round_trips, "FormatTable refused a table whose text would come back the same");
        return;
    }
    Check(error == 0, "FormatTable failed with an error other than 5");
    Check(text == plain, "FormatTable wrote other than the plain text");
    Check(round_trips, "FormatTable wrote a text that comes back different");
    Check(TextsOf(ParseTable(text, separators)) == expected, "ParseTable read FormatTable's text back differently");
}

}  // namespace
}  // namespace pelmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pelmora;
    if (size < 5) return 0;
    const std::uint8_t flags = data[0];
    std::size_t lengths[4];
    std::size_t needed = 5;
    for (int i = 0; i < 4; ++i) needed += lengths[i] = data[1 + i] % 4;
    if (size < needed) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 5, size - 5);
    std::string separators[4];
    for (int i = 0; i < 4; ++i) {
        separators[i] = std::string(rest.substr(0, lengths[i]));
        rest.remove_prefix(lengths[i]);
    }
    const TableSeparators parse_with{separators[0], separators[1], ""};
    const TableSeparators format_with = (flags & 1) ? TableSeparators{separators[2], separators[3], ""} : parse_with;

    const auto by_the_rules = ParseByTheRules(rest, parse_with);
    DataArray table;
    try {
        table = ParseTable(rest, parse_with);
    } catch (const ControlError& e) {
        Check(e.number() == 9 || e.number() == 6, "ParseTable failed with an error other than 9 or 6");
        Check(std::holds_alternative<int>(by_the_rules) && std::get<int>(by_the_rules) == e.number(),
              "ParseTable failed where the rules give another outcome");
        return 0;
    }
    Check(std::holds_alternative<Rows>(by_the_rules), "ParseTable made a table where the rules fail");
    Check(TextsOf(table) == std::get<Rows>(by_the_rules), "ParseTable made other cells than the rules");
    for (int row = 0; row < table.RowCount(); ++row) {
        for (const Cell& cell : table.Row(row)) Check(cell.IsText(), "a parsed cell does not hold text");
    }

    MixInNumbersAndDates(table, flags);
    CheckFormat(table, format_with);
    return 0;
}
