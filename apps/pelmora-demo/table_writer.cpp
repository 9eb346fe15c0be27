/*
 * Converts rows of UTF-8 text into typed database values for one stored table and writes them. The
 * constructor marks which columns hold numbers, and ToStore applies that mark to each value.
 * Insert (through the engine's row callback) and Update (through one cached statement) both go
 * through ToStore, so a bad number stops the write before its row is stored. InsertAllAsIs feeds
 * Insert from lists of QStrings by encoding each row into a buffer it reuses.
 */
#include "table_writer.h"

#include <QStringEncoder>
#include <string>

#include "stored_tables.h"
#include "vendor_text.h"

namespace pelmora::demo {
namespace {

// Used only to name values in messages; the stored values themselves stay bytes.
QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

}  // namespace

bool IsStoredNumber(const QString& text) { return StoredNumber(text.toStdString()).has_value(); }

TableWriter::TableWriter(Database& database, const StoredTable& table) : database_(database), table_(table) {
    // Looked up by name once here, so each value later costs an index into number_columns_ rather
    // than a search of table.numbers.
    for (const QString& column : table.columns) number_columns_.push_back(table.numbers.contains(column));
}

Failure TableWriter::NotANumber(int column, std::string_view value) const {
    return Fail(
        QStringLiteral("%1: %2 \"%3\" is not a whole number").arg(table_.property, table_.columns[column], Text(value)),
        Failure::Kind::kRefused);
}

Result<> TableWriter::ToStore(std::size_t column, std::string_view text, Database::Value& value) const {
    if (!number_columns_[column]) {
        value.kind = Database::Value::Kind::kText;
        // The view is kept as it is, so it points into the caller's row and lasts only as long as
        // that row's buffer does.
        value.text = text;
    } else if (text.empty()) {
        value.kind = Database::Value::Kind::kNull;
    } else if (const auto number = StoredNumber(text)) {
        value.kind = Database::Value::Kind::kNumber;
        value.number = *number;
    } else {
        return NotANumber(static_cast<int>(column), text);
    }
    return {};
}

Result<> TableWriter::Insert(qsizetype count, const Rows& rows, const Database::RowsDone& done) {
    std::vector<std::string_view> texts(number_columns_.size());
    // Called by AddRows with each row's index. The caller's callback fills texts, then each text
    // is converted in column order, and the first failing column ends the row with its failure.
    const auto fill = [&](qsizetype index, std::span<Database::Value> values) -> Result<> {
        rows(index, texts);
        for (std::size_t column = 0; column < texts.size(); ++column) {
            if (auto stored = ToStore(column, texts[column], values[column]); !stored) return stored;
        }
        return {};
    };
    return database_.AddRows(QStringLiteral("%1: cannot add rows").arg(table_.property), table_.name, table_.columns,
                             count, fill, done);
}

Result<> TableWriter::InsertAllAsIs(const QList<QStringList>& rows) {
    QStringEncoder utf8(QStringEncoder::Utf8);
    std::string buffer;
    std::vector<std::size_t> ends;
    return Insert(rows.size(), [&](qsizetype index, std::span<std::string_view> values) {
        const QStringList& row = rows[index];
        qsizetype most = 0;
        // requiredSpace gives an upper bound, so the buffer is sized once before writing; growing
        // it while appending would move the bytes that the pointers refer to.
        for (const QString& value : row) most += utf8.requiredSpace(value.size());
        buffer.resize(static_cast<std::size_t>(most));
        ends.clear();
        char* end = buffer.data();
        for (const QString& value : row) {
            end = utf8.appendToBuffer(end, value);
            ends.push_back(static_cast<std::size_t>(end - buffer.data()));
        }
        // Columns beyond the row's values get an empty view, which a number column stores as NULL;
        // values beyond the columns are dropped. For {"a","bc"}, ends is {1,3}, giving "a" and
        // "bc".
        for (std::size_t column = 0; column < values.size(); ++column) {
            const std::size_t start = column == 0 ? 0 : ends[column - 1];
            values[column] = column < ends.size() ? std::string_view(buffer.data() + start, ends[column] - start)
                                                  : std::string_view();
        }
    });
}

Result<std::vector<qint32>> TableWriter::TakeKeys(qsizetype count) {
    auto keys = database_.TakeKeys(table_.name, table_.columns.first(), count);
    // A shorter list than asked for is a failure, so callers can index the keys from 0 to count-1.
    if (keys && static_cast<qsizetype>(keys->size()) != count) {
        return Fail(QStringLiteral("%1: the database has no more keys to give").arg(table_.property));
    }
    return keys;
}

Result<> TableWriter::Update(std::span<const std::string_view> row) {
    // Built once per writer from the table's columns, then reused for each update.
    if (update_.isEmpty()) {
        QStringList assignments;
        for (int column = 1; column < table_.columns.size(); ++column)
            assignments.append(table_.columns[column] + " = ?");
        update_ = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                      .arg(table_.name, assignments.join(QStringLiteral(", ")), table_.columns[0]);
    }
    // The values after the key, then the key.
    std::vector<Database::Value> values(row.size());
    for (std::size_t column = 0; column < row.size(); ++column) {
        // The key goes last to fill the WHERE placeholder: for {k, a, b}, values becomes {a, b,
        // k}. ToStore still gets the original column, since number_columns_ is in column order.
        const std::size_t at = column == 0 ? row.size() - 1 : column - 1;
        if (auto stored = ToStore(column, row[column], values[at]); !stored) return stored;
    }
    const auto changed = database_.Change(
        QStringLiteral("%1: cannot change the row of key %2").arg(table_.property, Text(row[0])), update_, values);
    if (!changed) return changed.failure();
    // Any count but one, such as zero when the key is no longer stored, is refused
    // (Kind::kRefused) rather than reported as a database error.
    if (*changed != 1) {
        return Fail(QStringLiteral("%1: the row of key %2 is no longer stored").arg(table_.property, Text(row[0])),
                    Failure::Kind::kRefused);
    }
    return {};
}

}  // namespace pelmora::demo
