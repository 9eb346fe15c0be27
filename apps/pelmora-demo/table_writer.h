#pragma once
// TableWriter: inserts and updates rows of one stored table, by the control's columns, inside the caller's
// transaction. Values of number columns must be whole numbers (the empty text stands for none); anything else
// fails with the column named, before the row is written, and the caller rolls the transaction back.
//
// Inserts go through the engine's own interface (Database::AddRows), so that thousands of rows cost what the
// engine costs; updates, a few rows a Store, one statement each (Database::Change).

#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "database.h"
#include "result.h"

namespace pelmora::demo {

struct StoredTable;

class TableWriter {
public:
    TableWriter(Database& database, const StoredTable& table);

    // Fills `values` (one per column, in UTF-8) with row `index` of the rows to insert; they stay valid until the
    // next call.
    using Rows = std::function<void(qsizetype index, std::span<std::string_view> values)>;
    // Inserts `count` rows with the keys they carry. `done`, when given, hears how many are in.
    Result<> Insert(qsizetype count, const Rows& rows, const Database::RowsDone& done = {});
    Result<> InsertAllAsIs(const QList<QStringList>& rows);
    // Takes `count` new keys of the table from the database, as an insert without a key would get them.
    Result<std::vector<qint32>> TakeKeys(qsizetype count);
    // Updates the row of `row`'s key (its first value); fails when no such row is stored.
    Result<> Update(std::span<const std::string_view> row);

private:
    // The value of `column` as it is stored: a text, a whole number, or NULL for a number column's empty text.
    Result<> ToStore(std::size_t column, std::string_view text, Database::Value& value) const;
    Failure NotANumber(int column, std::string_view value) const;

    Database& database_;
    const StoredTable& table_;
    std::vector<bool> number_columns_;  // by column: whole numbers, stored as such
    QString update_;                    // the UPDATE statement, made at the first update
};

// True for the decimal text of a whole number that fits a database integer.
bool IsStoredNumber(const QString& text);

}  // namespace pelmora::demo
