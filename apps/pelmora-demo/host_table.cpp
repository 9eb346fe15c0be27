/*
 * Converts a HostTable, a header row of column names plus rows of values, to and from one string
 * using caller-given separators. ValueHoldingSeparator checks whether ToText's output can be split
 * back: a value that contains any separator would shift the fields on reading.
 */
#include "host_table.h"

namespace pelmora::demo {

// Returns -1 when no column has that name.
int HostTable::ColumnIndex(const QString& name) const { return static_cast<int>(columns.indexOf(name)); }

QString HostTable::ToText(const Separators& separators) const {
    // The header comes first, and each record ends in the record separator. Columns A,B and row
    // 1,2, with "|" and a newline, give "A|B", newline, "1|2", newline.
    QString text = columns.join(separators.field) + separators.record;
    for (const QStringList& row : rows) text += row.join(separators.field) + separators.record;
    return text;
}

std::optional<HostTable::Place> HostTable::ValueHoldingSeparator(const Separators& separators) const {
    const auto holds_separator = [&separators](const QString& value) {
        return value.contains(separators.field) || value.contains(separators.record) ||
               value.contains(separators.table);
    };
    for (int column = 0; column < columns.size(); ++column) {
        // A row of -1 marks a header name. Only the first hit is reported, header names before
        // rows.
        if (holds_separator(columns[column])) return Place{-1, column};
    }
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            if (holds_separator(rows[row][column])) return Place{row, column};
        }
    }
    return std::nullopt;
}

Result<HostTable> HostTable::FromText(const QString& text, const Separators& separators, Form form) {
    QStringList records = text.split(separators.record);
    records.removeLast();  // whatever follows the last record separator
    // Text that does not end in a record separator loses its last record here. Empty text leaves
    // no record, so it fails.
    if (records.isEmpty()) return Fail(QStringLiteral("no header record"));

    HostTable table;
    for (qsizetype r = 0; r < records.size(); ++r) {
        QString record = records[r];
        if (form == Form::kReadBack) {
            // In read-back form, every record begins with a field separator, which is dropped;
            // "|A|B" reads as A and B.
            if (!record.startsWith(separators.field)) {
                return Fail(QStringLiteral("record %1 does not begin with the field separator").arg(r + 1));
            }
            record.remove(0, separators.field.size());
        }
        QStringList fields = record.split(separators.field);
        if (r == 0) {
            table.columns = fields;
        } else if (fields.size() != table.columns.size()) {
            return Fail(QStringLiteral("record %1 has %2 values, the header %3")
                            .arg(r + 1)
                            .arg(fields.size())
                            .arg(table.columns.size()));
        } else {
            table.rows.append(fields);
        }
    }
    return table;
}

}  // namespace pelmora::demo
