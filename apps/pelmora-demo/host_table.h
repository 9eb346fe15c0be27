#pragma once
// HostTable: a table as the demo host keeps it between hand-overs to the control, a header and rows of text.
//
// The host hands a table over in the form the control reads (values separated by the field separator, every
// record ended by the record separator) and takes it back in the form the control writes, where a field separator
// also precedes the first value of each record. Reading that form strips the leading separator, so a table read
// back and handed over again keeps its columns where they were.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::demo {

// The separators the demo uses: neither occurs in any country, subdivision or sample value (names carry commas,
// apostrophes, slashes, brackets and dashes, never a bar or a line break).
struct Separators {
    QString field = QStringLiteral("|");
    QString record = QStringLiteral("\n");
    QString table = QStringLiteral("~");
};

struct HostTable {
    enum class Form {
        kHandedIn,  // the form the control reads: "a|b\n"
        kReadBack,  // the form the control writes: "|a|b\n"
    };

    QStringList columns;
    QList<QStringList> rows;  // each as long as `columns`

    // The position of the column of that exact name, or -1.
    int ColumnIndex(const QString& name) const;
    // The header and every row, in the form the control reads.
    QString ToText(const Separators& separators) const;
    // The first value (header included) that holds either separator, or nothing when every value is safe.
    std::optional<QString> ValueHoldingSeparator(const Separators& separators) const;

    // Parses `text`: records end with the record separator (a trailing unterminated record is ignored, as the
    // control ignores it); the first is the header. Fails, with the reason in `error`, on a text without a header,
    // a read-back record that does not begin with the field separator, or a record whose field count differs from
    // the header's.
    static std::optional<HostTable> FromText(const QString& text, const Separators& separators, Form form,
                                             QString* error = nullptr);
};

}  // namespace pelmora::demo
