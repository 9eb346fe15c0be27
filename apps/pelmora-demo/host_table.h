#pragma once
// HostTable: a table as the application keeps it between hand-overs to the control, a header and rows of text.
//
// The host hands a table over in the form the control reads (values separated by the field separator, every
// record ended by the record separator) and takes it back in the form the control writes, where a field separator
// also precedes the first value of each record. Reading that form strips the leading separator, so a table read
// back and handed over again keeps its columns where they were.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "result.h"

namespace pelmora::demo {

// The separators the application hands tables to the control with: the ASCII unit, record and group separators,
// control characters no one types and no text the application stores needs, so that "|", "~", tabs and line
// breaks in a value pass through unchanged. A value that holds one of them is refused before it is handed over.
struct Separators {
    QString field = QStringLiteral("\x1f");
    QString record = QStringLiteral("\x1e");
    QString table = QStringLiteral("\x1d");
};

struct HostTable {
    enum class Form {
        kHandedIn,  // the form the control reads: "a|b\n"
        kReadBack,  // the form the control writes: "|a|b\n"
    };
    // A value's place: row -1 is the header.
    struct Place {
        int row;
        int column;
    };

    QStringList columns;
    QList<QStringList> rows;  // each as long as `columns`

    // The position of the column of that exact name, or -1.
    int ColumnIndex(const QString& name) const;
    // The header and every row, in the form the control reads.
    QString ToText(const Separators& separators) const;
    // The place of the first value (header included) that holds any of the three separators; nothing when every
    // value is safe to hand over.
    std::optional<Place> ValueHoldingSeparator(const Separators& separators) const;

    // Parses `text`: records end with the record separator (a trailing unterminated record is ignored, as the
    // control ignores it); the first is the header. Fails on a text without a header, a read-back record that does
    // not begin with the field separator, or a record whose field count differs from the header's.
    static Result<HostTable> FromText(const QString& text, const Separators& separators, Form form);
};

}  // namespace pelmora::demo
