#include "table_writer.h"

#include <QSqlError>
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

bool TableWriter::InsertNew(const QStringList& row, QString* key, QString* error) {
    const QStringList columns = table_.columns.mid(1);
    QSqlQuery& query =
        Prepared(insert_new_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                  .arg(table_.name, columns.join(QStringLiteral(", ")),
                                       Placeholders(columns.size()), table_.columns[0]));
    for (int column = 1; column < table_.columns.size(); ++column) {
        if (!Bind(query, column, row[column], column - 1, error)) return false;
    }
    if (!Run(query, QStringLiteral("%1: cannot add a row").arg(table_.property), error)) return false;
    if (!query.next()) return Fail(error, QStringLiteral("%1: the database gave the new row no key").arg(table_.property));
    *key = query.value(0).toString();
    query.finish();
    return true;
}

bool TableWriter::InsertAsIs(const QStringList& row, QString* error) {
    QSqlQuery& query = Prepared(insert_as_is_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                   .arg(table_.name, table_.columns.join(QStringLiteral(", ")),
                                                        Placeholders(table_.columns.size())));
    for (int column = 0; column < table_.columns.size(); ++column) {
        if (!Bind(query, column, row[column], column, error)) return false;
    }
    return Run(query, QStringLiteral("%1: cannot add the row of key %2").arg(table_.property, row.value(0)), error);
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
