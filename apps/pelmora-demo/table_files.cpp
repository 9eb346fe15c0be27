/*
 * Reads tables from CSV and bar-separated files into a FileTable and writes a HostTable out as
 * CSV. A FileTable keeps all values in one byte string, with each value's end offset and each
 * row's starting line. Both readers first drop a UTF-8 byte order mark, then feed a TableBuilder:
 * Append for a value's bytes, EndValue after each value, EndRecord at each record's end and Finish
 * last. The first record becomes the header. ToHostTable and ToFileTable convert between the byte
 * form and the QString form.
 */
#include "table_files.h"

#include <algorithm>
#include <cstring>

#include "stored_tables.h"
#include "vendor_text.h"

namespace pelmora::demo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The three separators the application hands tables to the control with; a value holding one would
// split wrongly there, so files with them are refused.
constexpr std::string_view kControlSeparators = "\x1d\x1e\x1f";

struct FilePlace {
    int line;
    int column;  // 1-based
};

Failure FailAt(const FilePlace& place, const QString& reason) {
    return Fail(QStringLiteral("line %1, column %2: %3").arg(place.line).arg(place.column).arg(reason));
}

QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Only one leading mark is removed; the rest of the bytes are left as they are.
std::string_view WithoutByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    return bytes;
}

// Takes a file's values one after another and checks each record as it ends: the first is the header; every
// value must be UTF-8 and free of the control characters the application hands tables over with, every record as
// long as the header, and no key empty.
class TableBuilder {
public:
    // `file` is the whole file: when all of it is UTF-8 without those control characters, so is every value.
    explicit TableBuilder(std::string_view file)
        : check_values_(!IsUtf8(file) || file.find_first_of(kControlSeparators) != std::string_view::npos) {
        // Values are the file's bytes minus quotes and separators, so they never outgrow the file
        // and the buffer is not reallocated.
        table_.values.reserve(file.size());
    }

    // Adds bytes to the value being read.
    void Append(const char* begin, const char* end) { table_.values.append(begin, end); }
    void Append(char c) { table_.values.push_back(c); }
    // Records where this value ends in the shared buffer and the line it began on, which is what
    // error messages cite.
    void EndValue(int first_line) {
        table_.ends.push_back(table_.values.size());
        record_lines_.push_back(first_line);
    }
    int ValuesInRecord() const { return static_cast<int>(record_lines_.size()); }

    Result<> EndRecord() {
        const bool header = !have_header_;
        const auto width = static_cast<std::size_t>(table_.columns.size());
        // The index in ends of this record's first value. For the header "Key,Name" followed by
        // "7,Ann", values is "7Ann" and ends is {1,4}, so first is 0 and value(1) is "Ann".
        const std::size_t first = table_.ends.size() - record_lines_.size();
        // The header is exempt, since columns is still empty while it is being read.
        if (!header && record_lines_.size() != width) {
            return Fail(QStringLiteral("line %1: %2 values where the header has %3")
                            .arg(record_lines_.front())
                            .arg(record_lines_.size())
                            .arg(width));
        }
        const auto value = [&](std::size_t column) {
            const std::size_t at = first + column;
            const std::size_t start = at == 0 ? 0 : table_.ends[at - 1];
            return std::string_view(table_.values).substr(start, table_.ends[at] - start);
        };
        const auto fail_at = [&](std::size_t column, const QString& reason) {
            // Only row errors name the column, because the header has no names until it is read.
            const QString name = header ? QString() : QStringLiteral(" (%1)").arg(table_.columns[column]);
            return Fail(QStringLiteral("line %1, column %2%3: %4")
                            .arg(record_lines_[column])
                            .arg(column + 1)
                            .arg(name, reason));
        };
        for (std::size_t column = 0; check_values_ && column < record_lines_.size(); ++column) {
            const std::string_view bytes = value(column);
            if (const auto bad = FirstInvalidUtf8(bytes)) {
                return fail_at(column, QStringLiteral("bytes that are not UTF-8 (0x%1 at byte %2 of the value); save "
                                                      "the file as UTF-8")
                                           .arg(static_cast<unsigned char>(bytes[*bad]), 2, 16, QLatin1Char('0'))
                                           .arg(*bad + 1));
            }
            if (bytes.find_first_of(kControlSeparators) != std::string_view::npos) {
                return fail_at(column, QStringLiteral("a control character (U+001D, U+001E or U+001F) that the "
                                                      "application cannot show"));
            }
        }
        if (header) {
            for (std::size_t column = 0; column < record_lines_.size(); ++column) {
                table_.columns.append(Text(value(column)));
            }
            // Clearing after the header makes the first row's values start at offset 0 and its
            // ends at index 0.
            table_.values.clear();
            table_.ends.clear();
            have_header_ = true;
        } else {
            // A row with an empty first value is refused; other values may be empty.
            if (value(0).empty()) return fail_at(0, QStringLiteral("the key is empty"));
            table_.lines.push_back(record_lines_.front());
        }
        record_lines_.clear();
        return {};
    }

    Result<FileTable> Finish() {
        // A file with no bytes, or only a byte order mark, never ends a record. A header with no
        // rows is accepted.
        if (!have_header_) return Fail(QStringLiteral("the file is empty; it needs at least a header row"));
        return std::move(table_);
    }

private:
    FileTable table_;
    bool have_header_ = false;
    bool check_values_;
    std::vector<int> record_lines_;  // the line each value of the record being read begins on
};

bool NeedsQuotes(const QByteArray& value) {
    for (const char c : value) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

// Values containing a comma, quote, CR or LF are quoted with inner quotes doubled, so He said "hi"
// becomes "He said ""hi""". Records end with CRLF.
void AppendCsvRecord(QByteArray& text, const QStringList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) text += ',';
        const QByteArray value = values[i].toUtf8();
        if (!NeedsQuotes(value)) {
            text += value;
            continue;
        }
        text += '"';
        for (const char c : value) {
            if (c == '"') text += '"';
            text += c;
        }
        text += '"';
    }
    text += "\r\n";
}

}  // namespace

QByteArray CsvText(const HostTable& table) {
    QByteArray text;
    AppendCsvRecord(text, table.columns);
    for (const QStringList& row : table.rows) AppendCsvRecord(text, row);
    return text;
}

Result<FileTable> ReadCsv(std::string_view file_bytes) {
    const std::string_view bytes = WithoutByteOrderMark(file_bytes);
    TableBuilder table(bytes);
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    // Only LF or CRLF breaks a line; a lone CR does not.
    const auto line_break_at = [&](const char* at) {
        return at < end && (*at == '\n' || (*at == '\r' && at + 1 < end && at[1] == '\n'));
    };
    int line = 1;
    // Each turn reads one value and the comma or line break after it; after a comma another value follows, even
    // at the end of the file.
    bool after_comma = false;
    // A file ending in "1,2," reads a third, empty value before the record ends.
    while (pos < end || after_comma) {
        const int column = table.ValuesInRecord() + 1;
        const int first_line = line;
        if (pos < end && *pos == '"') {
            ++pos;
            for (;;) {
                // Inside quotes, commas and line breaks are value text, so only the next quote
                // matters; the newlines passed over are counted to keep line numbers right.
                const auto* quote =
                    static_cast<const char*>(std::memchr(pos, '"', static_cast<std::size_t>(end - pos)));
                if (quote == nullptr)
                    return FailAt({first_line, column}, QStringLiteral("a quoted value is never closed"));
                line += static_cast<int>(std::count(pos, quote, '\n'));
                table.Append(pos, quote);
                pos = quote + 1;
                // A quote followed by another quote is a literal quote; anything else closes the
                // value.
                if (pos == end || *pos != '"') break;
                table.Append('"');  // a doubled quote
                ++pos;
            }
            // After the closing quote, only a comma, a line break or the end of the file may
            // follow.
            if (pos < end && *pos != ',' && !line_break_at(pos)) {
                return FailAt({line, column}, QStringLiteral("text after the closing quote of a value"));
            }
        } else {
            const char* const start = pos;
            while (pos < end && *pos != ',' && *pos != '\n' && *pos != '\r' && *pos != '"') ++pos;
            if (pos < end && *pos == '"') {
                return FailAt({line, column}, QStringLiteral("a double quote inside a value that does not begin "
                                                             "with one; quote the whole value"));
            }
            // Reaching a CR here with no LF after it is refused, so the record-end step may assume
            // that a CR starts a CRLF.
            if (pos < end && *pos == '\r' && !line_break_at(pos)) {
                return FailAt({line, column}, QStringLiteral("a carriage return in a value that is not quoted"));
            }
            table.Append(start, pos);
        }
        table.EndValue(first_line);
        after_comma = pos < end && *pos == ',';
        if (after_comma) {
            ++pos;
            continue;
        }
        // A line break or the end of the file ends the record.
        if (pos < end) {
            // Two bytes past a CRLF, one past an LF; no other byte can be here.
            pos += *pos == '\r' ? 2 : 1;
            ++line;
        }
        // A blank line in the middle gives a record with one empty value, which fails the width
        // check unless the header has one column.
        if (auto ended = table.EndRecord(); !ended) return ended.failure();
    }
    return table.Finish();
}

// No quoting: each line is a record and each bar splits a value, so a value can never hold a bar
// or a line break. A final line break adds no record, since the loop stops at the end of the
// bytes.
Result<FileTable> ReadBarSeparated(std::string_view file_bytes) {
    const std::string_view bytes = WithoutByteOrderMark(file_bytes);
    TableBuilder table(bytes);
    int line = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos) end = bytes.size();
        // A CR before the LF is dropped, so CRLF files read the same as LF files.
        if (end > start && bytes[end - 1] == '\r') --end;
        ++line;
        const std::string_view record = bytes.substr(start, end - start);
        for (std::size_t value = 0;;) {
            // npos is clamped to the record's length, so the last value runs to the end of the
            // line.
            const std::size_t bar = std::min(record.find('|', value), record.size());
            table.Append(record.data() + value, record.data() + bar);
            table.EndValue(line);
            if (bar == record.size()) break;
            value = bar + 1;
        }
        if (auto ended = table.EndRecord(); !ended) return ended.failure();
        start = next;
    }
    return table.Finish();
}

HostTable ToHostTable(const FileTable& table) {
    HostTable text{table.columns, {}};
    text.rows.reserve(table.RowCount());
    for (qsizetype row = 0; row < table.RowCount(); ++row) {
        QStringList values;
        values.reserve(table.columns.size());
        for (int column = 0; column < table.columns.size(); ++column) values.append(Text(table.Value(row, column)));
        text.rows.append(std::move(values));
    }
    return text;
}

// Short rows are padded with empty values and extra ones are dropped, so every row has exactly one
// value per column. Lines are the 1-based row numbers, not lines of any file.
FileTable ToFileTable(const HostTable& table) {
    FileTable bytes;
    bytes.columns = table.columns;
    for (qsizetype row = 0; row < table.rows.size(); ++row) {
        for (int column = 0; column < table.columns.size(); ++column) {
            bytes.values += table.rows[row].value(column).toStdString();
            bytes.ends.push_back(bytes.values.size());
        }
        bytes.lines.push_back(static_cast<int>(row) + 1);
    }
    return bytes;
}

// tables is kept in StoredTables order; the description is found by its address there, so it must
// be one of the statics that list points to.
const FileTable& FolderTables::Of(const StoredTable& table) const {
    return tables[static_cast<std::size_t>(StoredTables().indexOf(&table))];
}

}  // namespace pelmora::demo
