#pragma once
// The history of a vendor's rows: who stored, when, and for each row a Store changed or added, its fields before
// and after. A row changed gets one history row per field that differs; a row added gets one history row holding
// every field it was given (Field kAddedRowField, the fields in NewValue), so a Store of thousands of new rows
// writes one history row for each of them, not one for each of their values. The Store writes the history in its
// own transaction, so a Store and its history are both there or both not; the history view reads one facility's,
// a row added spread out again into its fields.
//
//   StoreHistory history(stamp);                // StoreStamp{vendor, revision, database.UserName(), now}
//   history.Changed(FacilityTable(), before, after);
//   history.Added(AddressTable(), added);
//   if (auto written = history.Write(database); !written) return abort(written.failure());

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "result.h"

namespace pelmora::demo {

class Database;
struct StoredTable;

// One Store: the vendor, the revision it made, who made it and when (UTC, ISO 8601).
struct StoreStamp {
    QString vendor;
    qint64 revision = 0;
    QString stored_by;
    QString stored_at;
};

// The Field of a history row that records a whole row added. Its NewValue holds the fields the row was given, in
// the table's column order, each as the column's name, U+001F and the value, joined by U+001E. No value a Store
// writes holds either separator (the control's tables are split by them); a row added with a value that does hold
// one is recorded one history row per field, as every row added was before.
inline constexpr QLatin1StringView kAddedRowField("*");

// The fields and values of an added row's NewValue, in its order.
QList<std::pair<QString, QString>> AddedRowFields(const QString& new_value);

// The history rows of one Store, gathered as the Store writes its rows and written in one go. Values are UTF-8, in
// the table's columns; the key (and, for an address or contact, the facility column) carry the database's keys, as
// stored. The key and the columns naming the vendor or the facility, and an address's or contact's Type, are the
// row's identity, and not fields of it.
class StoreHistory {
public:
    explicit StoreHistory(StoreStamp stamp);

    // A row updated: one history row per field whose value differs from `before` (its values before the Store).
    void Changed(const StoredTable& table, std::span<const std::string_view> before,
                 std::span<const std::string_view> after);
    // A row added: one history row with the fields it was given a value in (one per field when a value holds a
    // separator); none when it was given none.
    void Added(const StoredTable& table, std::span<const std::string_view> after);

    qsizetype Count() const { return static_cast<qsizetype>(rows_.size()); }
    // Writes the history rows inside the caller's transaction; gives how many were written.
    Result<int> Write(Database& database) const;

private:
    // A stretch of `text_`.
    struct Piece {
        std::size_t start = 0;
        std::size_t size = 0;
    };
    // A table's name and its columns' names, in UTF-8.
    struct Names {
        const StoredTable* table = nullptr;
        std::string name;
        std::vector<std::string> columns;
    };
    struct Row {
        std::size_t table = 0;  // in `names_`
        bool added = false;
        Piece key, type, facility, field, old_value, new_value;
    };
    Piece Append(std::string_view text);
    std::string_view View(Piece piece) const { return std::string_view(text_).substr(piece.start, piece.size); }
    std::size_t NamesOf(const StoredTable& table);
    // A history row of the row `values` (its identity) of the table at `table` in `names_`, for `field`.
    Row& AddRow(std::size_t table, std::span<const std::string_view> values, bool added, std::string_view field);

    StoreStamp stamp_;
    std::string text_;  // every value of the history rows, one after another
    std::vector<Row> rows_;
    std::vector<Names> names_;
};

// One field's change, as the history view shows it.
struct FieldChange {
    StoreStamp stamp;
    const StoredTable* table = nullptr;
    QString row_key;
    QString row_type;    // an address's or contact's Type
    int column = -1;     // in `table`'s columns; -1 when the field is one the program no longer knows
    QString field;       // the column's name
    bool added = false;  // the row was added by this Store; `old_value` is then empty
    QString old_value;
    QString new_value;
};

// Every change to `facility`, its address and its contacts, the newest first; a row added is given as its fields,
// the last column first, whichever form it was stored in.
Result<QList<FieldChange>> ReadFacilityHistory(Database& database, const QString& facility);

}  // namespace pelmora::demo
