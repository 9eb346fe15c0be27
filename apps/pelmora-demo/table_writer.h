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

    // Inserts `rows` with the keys they carry, many rows to a statement: a Store of thousands of new rows costs
    // tens of round trips to the server, not thousands.
    bool InsertAllAsIs(const QList<QStringList>& rows, QString* error);
    // Takes `count` new keys of the table from the database, as an insert without a key would get them. Inside a
    // write transaction; on SQLite that transaction holds the database's write lock, so the keys stay free.
    bool TakeKeys(qsizetype count, QStringList* keys, QString* error);
    // Updates the row of `row`'s key; fails when no such row is stored.
    bool Update(const QStringList& row, QString* error);
    bool Delete(const QString& key, QString* error);

private:
    bool Bind(QSqlQuery& query, int column, const QString& value, int placeholder, QString* error) const;
    bool Run(QSqlQuery& query, const QString& what, QString* error);
    QSqlQuery& Prepared(std::unique_ptr<QSqlQuery>& query, const QString& statement);

    Database& database_;
    const StoredTable& table_;
    std::unique_ptr<QSqlQuery> insert_batch_;  // kRowsPerInsert rows
    std::unique_ptr<QSqlQuery> insert_tail_;
    std::unique_ptr<QSqlQuery> update_;
    std::unique_ptr<QSqlQuery> delete_;
};

// True for the decimal text of a whole number that fits a database integer.
bool IsStoredNumber(const QString& text);

}  // namespace pelmora::demo
