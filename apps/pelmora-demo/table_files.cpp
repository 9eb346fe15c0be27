#include "table_files.h"

#include <optional>
#include <string_view>

#include "vendor_text.h"

namespace pelmora::demo {
namespace {

// A record as read from the file, its values still bytes, with the line each value begins on.
struct RawRecord {
    QList<QByteArray> values;
    QList<int> lines;
};

struct FilePlace {
    int line;
    int column;  // 1-based
};

Failure FailAt(const FilePlace& place, const QString& reason) {
    return Fail(QStringLiteral("line %1, column %2: %3").arg(place.line).arg(place.column).arg(reason));
}

bool HoldsSeparator(const QString& value) {
    const Separators separators;
    return value.contains(separators.field) || value.contains(separators.record) || value.contains(separators.table);
}

// The records as a table: the first is the header; every value must be UTF-8 and free of the control characters
// the application hands tables over with, every record as long as the header, and no key empty.
Result<HostTable> TableOf(const QList<RawRecord>& records) {
    if (records.isEmpty()) return Fail(QStringLiteral("the file is empty; it needs at least a header row"));
    HostTable table;
    for (qsizetype r = 0; r < records.size(); ++r) {
        const RawRecord& record = records[r];
        const auto fail_at = [&](int column, const QString& reason) {
            const QString name = r == 0 ? QString() : QStringLiteral(" (%1)").arg(table.columns[column]);
            return Fail(
                QStringLiteral("line %1, column %2%3: %4").arg(record.lines[column]).arg(column + 1).arg(name, reason));
        };
        if (r > 0 && record.values.size() != table.columns.size()) {
            return Fail(QStringLiteral("line %1: %2 values where the header has %3")
                            .arg(record.lines.first())
                            .arg(record.values.size())
                            .arg(table.columns.size()));
        }
        QStringList values;
        values.reserve(record.values.size());
        for (int column = 0; column < record.values.size(); ++column) {
            const QByteArray& bytes = record.values[column];
            if (const auto invalid = FirstInvalidUtf8(std::string_view(bytes.constData(), bytes.size()))) {
                const auto bad = static_cast<qsizetype>(*invalid);
                return fail_at(column, QStringLiteral("bytes that are not UTF-8 (0x%1 at byte %2 of the value); save "
                                                      "the file as UTF-8")
                                           .arg(static_cast<unsigned char>(bytes[bad]), 2, 16, QLatin1Char('0'))
                                           .arg(bad + 1));
            }
            QString value = QString::fromUtf8(bytes);
            if (HoldsSeparator(value)) {
                return fail_at(column, QStringLiteral("a control character (U+001D, U+001E or U+001F) that the "
                                                      "application cannot show"));
            }
            values.append(std::move(value));
        }
        if (r == 0) {
            table.columns = std::move(values);
            continue;
        }
        if (values.first().isEmpty()) return fail_at(0, QStringLiteral("the key is empty"));
        table.rows.append(std::move(values));
    }
    return table;
}

QByteArray WithoutByteOrderMark(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

bool NeedsQuotes(const QByteArray& value) {
    for (const char c : value) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    }
    return false;
}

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

Result<HostTable> ParseCsv(const QByteArray& file_bytes) {
    const QByteArray bytes = WithoutByteOrderMark(file_bytes);
    const qsizetype size = bytes.size();
    QList<RawRecord> records;
    RawRecord record;
    int line = 1;
    qsizetype pos = 0;
    // Each turn reads one value and the comma or line break after it; after a comma another value follows, even
    // at the end of the file.
    bool after_comma = false;
    while (pos < size || after_comma) {
        const int column = static_cast<int>(record.values.size()) + 1;
        const int first_line = line;
        QByteArray value;
        if (pos < size && bytes[pos] == '"') {
            ++pos;
            for (;;) {
                if (pos >= size) return FailAt({first_line, column}, QStringLiteral("a quoted value is never closed"));
                const char c = bytes[pos];
                if (c == '"') {
                    if (pos + 1 < size && bytes[pos + 1] == '"') {
                        value += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                if (c == '\n') ++line;
                value += c;
                ++pos;
            }
            if (pos < size && bytes[pos] != ',' && bytes[pos] != '\n' && !bytes.mid(pos, 2).startsWith("\r\n")) {
                return FailAt({line, column}, QStringLiteral("text after the closing quote of a value"));
            }
        } else {
            while (pos < size && bytes[pos] != ',' && bytes[pos] != '\n' && bytes[pos] != '\r') {
                if (bytes[pos] == '"') {
                    return FailAt({line, column}, QStringLiteral("a double quote inside a value that does not begin "
                                                                 "with one; quote the whole value"));
                }
                value += bytes[pos++];
            }
            if (pos < size && bytes[pos] == '\r' && !bytes.mid(pos, 2).startsWith("\r\n")) {
                return FailAt({line, column}, QStringLiteral("a carriage return in a value that is not quoted"));
            }
        }
        record.values.append(value);
        record.lines.append(first_line);
        after_comma = pos < size && bytes[pos] == ',';
        if (after_comma) {
            ++pos;
            continue;
        }
        // A line break or the end of the file ends the record.
        if (pos < size) {
            pos += bytes[pos] == '\r' ? 2 : 1;
            ++line;
        }
        records.append(std::move(record));
        record = RawRecord{};
    }
    return TableOf(records);
}

Result<HostTable> ParseBarSeparated(const QByteArray& file_bytes) {
    const QByteArray bytes = WithoutByteOrderMark(file_bytes);
    QList<RawRecord> records;
    int line = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        if (end > start && bytes[end - 1] == '\r') --end;
        ++line;
        RawRecord record;
        for (const QByteArray& value : bytes.mid(start, end - start).split('|')) {
            record.values.append(value);
            record.lines.append(line);
        }
        records.append(std::move(record));
        start = next;
    }
    return TableOf(records);
}

}  // namespace pelmora::demo
