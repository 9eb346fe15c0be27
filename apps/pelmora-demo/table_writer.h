#pragma once
// TableWriter: inserts and updates rows of one stored table, by the control's columns, inside the caller's
// transaction, with statements prepared once and bound for each row. Values of number columns must be whole numbers (the empty text stands
// for none); anything else fails with the column named, before the row is written.

#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include "result.h"

namespace pelmora::demo {

class Database;
struct StoredTable;

class TableWriter {
public:
    TableWriter(Database& database, const StoredTable& table);

    // Inserts `rows` with the keys they carry, many rows to a statement: a Store of thousands of new rows costs
    // tens of round trips to the server, not thousands.
    Result<> InsertAllAsIs(const QList<QStringList>& rows);
    // Takes `count` new keys of the table from the database, as an insert without a key would get them.
    Result<QStringList> TakeKeys(qsizetype count);
    // Updates the row of `row`'s key; fails when no such row is stored.
    Result<> Update(const QStringList& row);

private:
    Result<> Bind(QSqlQuery& query, int column, const QString& value, int placeholder) const;
    Result<> Run(QSqlQuery& query, const QString& what);
    QSqlQuery& Prepared(QSqlQuery*& query, const QString& statement);

    Database& database_;
    const StoredTable& table_;
    QList<bool> number_columns_;  // by column: whole numbers, bound as such
    // Prepared for the transaction, which keeps them (Database::Prepared).
    QSqlQuery* insert_batch_ = nullptr;  // kRowsPerInsert rows
    QSqlQuery* insert_tail_ = nullptr;
    QSqlQuery* update_ = nullptr;
};

// True for the decimal text of a whole number that fits a database integer.
bool IsStoredNumber(const QString& text);

}  // namespace pelmora::demo
