#include "table_writer.h"

#include <QSqlError>
#include <algorithm>
#include <limits>

#include "database.h"
#include "schema.h"

namespace pelmora::demo {
namespace {

bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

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

TableWriter::TableWriter(Database& database, const StoredTable& table) : database_(database), table_(table) {}

QSqlQuery& TableWriter::Prepared(std::unique_ptr<QSqlQuery>& query, const QString& statement) {
    if (!query) {
        query = std::make_unique<QSqlQuery>(database_.connection());
        query->setForwardOnly(true);
        query->prepare(statement);
    }
    return *query;
}

bool TableWriter::Bind(QSqlQuery& query, int column, const QString& value, int placeholder, QString* error) const {
    const QString& name = table_.columns[column];
    if (!table_.numbers.contains(name)) {
        query.bindValue(placeholder, value);
        return true;
    }
    if (value.isEmpty()) {
        query.bindValue(placeholder, QVariant(QMetaType::fromType<qlonglong>()));
        return true;
    }
    if (!IsStoredNumber(value)) {
        return Fail(error, QStringLiteral("%1: %2 \"%3\" is not a whole number").arg(table_.property, name, value));
    }
    query.bindValue(placeholder, value.toLongLong());
    return true;
}

bool TableWriter::Run(QSqlQuery& query, const QString& what, QString* error) {
    if (query.exec()) return true;
    return Fail(error, DescribeSqlError(what, query.lastError()));
}

bool TableWriter::InsertAllAsIs(const QList<QStringList>& rows, QString* error) {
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
        if (count != kRowsPerInsert) insert_tail_.reset();  // the one shorter statement, for the last rows
        QSqlQuery& query = count == kRowsPerInsert ? Prepared(insert_batch_, statement(count))
                                                   : Prepared(insert_tail_, statement(count));
        for (qsizetype r = 0; r < count; ++r) {
            for (int column = 0; column < width; ++column) {
                if (!Bind(query, column, rows[first + r][column], static_cast<int>(r * width + column), error)) return false;
            }
        }
        if (!Run(query, QStringLiteral("%1: cannot add rows").arg(table_.property), error)) return false;
    }
    return true;
}

bool TableWriter::TakeKeys(qsizetype count, QStringList* keys, QString* error) {
    keys->clear();
    if (count == 0) return true;
    QSqlQuery query(database_.connection());
    const QString& key = table_.columns.first();
    if (database_.engine() == Engine::kPostgresql) {
        if (!query.exec(QStringLiteral("SELECT nextval(pg_get_serial_sequence('%1', '%2')) FROM generate_series(1, %3)")
                            .arg(table_.name, key.toLower())
                            .arg(count))) {
            return Fail(error, DescribeSqlError(QStringLiteral("%1: cannot take new keys").arg(table_.property), query.lastError()));
        }
        while (query.next()) keys->append(query.value(0).toString());
    } else {
        // AUTOINCREMENT hands out one past the largest key it ever gave or finds; inserting a key past it moves
        // it on, so the keys taken here are never handed out again.
        if (!query.exec(QStringLiteral("SELECT MAX(k) FROM (SELECT seq AS k FROM sqlite_sequence WHERE name = '%1' "
                                       "UNION ALL SELECT MAX(%2) FROM %1)")
                            .arg(table_.name, key)) ||
            !query.next()) {
            return Fail(error, DescribeSqlError(QStringLiteral("%1: cannot take new keys").arg(table_.property), query.lastError()));
        }
        const qlonglong last = query.value(0).isNull() ? 0 : query.value(0).toLongLong();
        for (qsizetype i = 1; i <= count; ++i) keys->append(QString::number(last + i));
    }
    if (keys->size() != count || !IsStoredNumber(keys->last())) {
        return Fail(error, QStringLiteral("%1: the database has no more keys to give").arg(table_.property));
    }
    return true;
}

bool TableWriter::Update(const QStringList& row, QString* error) {
    QStringList assignments;
    for (int column = 1; column < table_.columns.size(); ++column) assignments.append(table_.columns[column] + " = ?");
    QSqlQuery& query = Prepared(update_, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                             .arg(table_.name, assignments.join(QStringLiteral(", ")), table_.columns[0]));
    for (int column = 1; column < table_.columns.size(); ++column) {
        if (!Bind(query, column, row[column], column - 1, error)) return false;
    }
    if (!Bind(query, 0, row[0], static_cast<int>(table_.columns.size()) - 1, error)) return false;
    if (!Run(query, QStringLiteral("%1: cannot change the row of key %2").arg(table_.property, row[0]), error)) return false;
    if (query.numRowsAffected() != 1) {
        return Fail(error, QStringLiteral("%1: the row of key %2 is no longer stored").arg(table_.property, row[0]));
    }
    return true;
}

bool TableWriter::Delete(const QString& key, QString* error) {
    QSqlQuery& query =
        Prepared(delete_, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table_.name, table_.columns[0]));
    if (!Bind(query, 0, key, 0, error)) return false;
    return Run(query, QStringLiteral("%1: cannot delete the row of key %2").arg(table_.property, key), error);
}

}  // namespace pelmora::demo
