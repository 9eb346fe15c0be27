#pragma once
// TableWriter: inserts, updates and deletes rows of one stored table, by the control's columns, with statements
// prepared once and bound for each row. Values of number columns must be whole numbers (the empty text stands
// for none); anything else fails with the column named, before the row is written.

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <memory>

namespace pelmora::demo {

class Database;
struct StoredTable;

class TableWriter {
public:
    TableWriter(Database& database, const StoredTable& table);

    // Inserts `row` without its key and puts the key the database gave it into `key`.
    bool InsertNew(const QStringList& row, QString* key, QString* error);
    // Inserts `row` with the key it carries.
    bool InsertAsIs(const QStringList& row, QString* error);
    // Updates the row of `row`'s key; fails when no such row is stored.
    bool Update(const QStringList& row, QString* error);
    bool Delete(const QString& key, QString* error);

private:
    bool Bind(QSqlQuery& query, int column, const QString& value, int placeholder, QString* error) const;
    bool Run(QSqlQuery& query, const QString& what, QString* error);
    QSqlQuery& Prepared(std::unique_ptr<QSqlQuery>& query, const QString& statement);

    Database& database_;
    const StoredTable& table_;
    std::unique_ptr<QSqlQuery> insert_new_;
    std::unique_ptr<QSqlQuery> insert_as_is_;
    std::unique_ptr<QSqlQuery> update_;
    std::unique_ptr<QSqlQuery> delete_;
};

// True for the decimal text of a whole number that fits a database integer.
bool IsStoredNumber(const QString& text);

}  // namespace pelmora::demo
