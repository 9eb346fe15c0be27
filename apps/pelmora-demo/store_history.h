#pragma once
// The history of a vendor's rows: who stored, when, and for each row a Store changed or added, its fields before
// and after, one history row per field. The Store writes it in its own transaction, so a Store and its history are
// both there or both not; the history view reads one facility's.
//
//   StoreStamp stamp{vendor, revision, database.UserName(), now};
//   if (auto written = WriteHistory(database, stamp, changes); !written) return abort(written.failure());

#include <QList>
#include <QString>
#include <QStringList>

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

// A row a Store wrote, in the control's columns: `before` empty for a row added. Its key (and, for an address or
// contact, the facility column) carry the database's keys, as stored.
struct RowChange {
    const StoredTable* table = nullptr;  // FacilityTable(), AddressTable() or ContactTable()
    QStringList before;
    QStringList after;
};

// Writes the history of `changes` inside the caller's transaction: for a row changed, each field whose value
// differs; for a row added, each field it was given a value in (the key and the columns naming the vendor or the
// facility are the row's identity, and not fields of it). Gives the number of history rows written.
Result<int> WriteHistory(Database& database, const StoreStamp& stamp, const QList<RowChange>& changes);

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

// Every change to `facility`, its address and its contacts, the newest first.
Result<QList<FieldChange>> ReadFacilityHistory(Database& database, const QString& facility);

}  // namespace pelmora::demo
