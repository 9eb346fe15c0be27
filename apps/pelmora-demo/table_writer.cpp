#include "table_writer.h"

#include <QSqlError>
#include <algorithm>
#include <limits>

#include "database.h"
#include "stored_tables.h"

namespace pelmora::demo {
namespace {

QString Placeholders(qsizetype count) {
    QStringList marks;
    for (qsizetype i = 0; i < count; ++i) marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

}  // namespace

bool IsStoredNumber(const QString& text) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // The schema's INTEGER is 32-bit on PostgreSQL.
    return ok && QString::number(value) == text && value >= std::numeric_limits<qint32>::min() &&
           value <= std::numeric_limits<qint32>::max();
}

TableWriter::TableWriter(Database& database, const StoredTable& table) : database_(database), table_(table) {
    for (const QString& column : table.columns) number_columns_.append(table.numbers.contains(column));
}

QSqlQuery& TableWriter::Prepared(QSqlQuery*& query, const QString& statement) {
    if (query == nullptr) query = &database_.Prepared(statement);
    return *query;
}

Result<> TableWriter::Bind(QSqlQuery& query, int column, const QString& value, int placeholder) const {
    if (!number_columns_[column]) {
        // A null text would be stored as NULL; text columns hold the empty text instead.
        query.bindValue(placeholder, value.isNull() ? QString(QLatin1String("")) : value);
        return {};
    }
    if (value.isEmpty()) {
        query.bindValue(placeholder, QVariant(QMetaType::fromType<qlonglong>()));
        return {};
    }
    if (!IsStoredNumber(value)) {
        return Fail(QStringLiteral("%1: %2 \"%3\" is not a whole number").arg(table_.property, table_.columns[column], value),
                    Failure::Kind::kRefused);
    }
    query.bindValue(placeholder, value.toLongLong());
    return {};
}

Result<> TableWriter::Run(QSqlQuery& query, const QString& what) {
    if (query.exec()) return {};
    return database_.Failed(what, query.lastError());
}

Result<> TableWriter::InsertAllAsIs(const QList<QStringList>& rows) {
    // Well below both engines' limits on the values of one statement (SQLite 32,766, PostgreSQL 65,535).
    constexpr qsizetype kRowsPerInsert = 200;
    const qsizetype width = table_.columns.size();
    const QString row_marks = QStringLiteral("(%1)").arg(Placeholders(width));
    const auto statement = [&](qsizetype count) {
        QStringList values;
        for (qsizetype i = 0; i < count; ++i) values.append(row_marks);
        return QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
            .arg(table_.name, table_.columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    };
    for (qsizetype first = 0; first < rows.size(); first += kRowsPerInsert) {
        const qsizetype count = std::min(kRowsPerInsert, rows.size() - first);
        if (count != kRowsPerInsert) insert_tail_ = nullptr;  // the one shorter statement, for the last rows
        QSqlQuery& query = count == kRowsPerInsert ? Prepared(insert_batch_, statement(count))
                                                   : Prepared(insert_tail_, statement(count));
        for (qsizetype r = 0; r < count; ++r) {
            for (int column = 0; column < width; ++column) {
                if (auto bound = Bind(query, column, rows[first + r][column], static_cast<int>(r * width + column)); !bound) {
                    return bound;
                }
            }
        }
        if (auto done = Run(query, QStringLiteral("%1: cannot add rows").arg(table_.property)); !done) return done;
    }
    return {};
}

Result<QStringList> TableWriter::TakeKeys(qsizetype count) {
    auto keys = database_.TakeKeys(table_.name, table_.columns.first(), count);
    if (keys && (keys->size() != count || (count > 0 && !IsStoredNumber(keys->last())))) {
        return Fail(QStringLiteral("%1: the database has no more keys to give").arg(table_.property));
    }
    return keys;
}

Result<> TableWriter::Update(const QStringList& row) {
    QStringList assignments;
    for (int column = 1; column < table_.columns.size(); ++column) assignments.append(table_.columns[column] + " = ?");
    QSqlQuery& query = Prepared(update_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                             .arg(table_.name, assignments.join(QStringLiteral(", ")), table_.columns[0]));
    for (int column = 1; column < table_.columns.size(); ++column) {
        if (auto bound = Bind(query, column, row[column], column - 1); !bound) return bound;
    }
    if (auto bound = Bind(query, 0, row[0], static_cast<int>(table_.columns.size()) - 1); !bound) return bound;
    if (auto done = Run(query, QStringLiteral("%1: cannot change the row of key %2").arg(table_.property, row[0])); !done) {
        return done;
    }
    if (query.numRowsAffected() != 1) {
        return Fail(QStringLiteral("%1: the row of key %2 is no longer stored").arg(table_.property, row[0]),
                    Failure::Kind::kRefused);
    }
    return {};
}

}  // namespace pelmora::demo
