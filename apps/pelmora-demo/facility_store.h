#pragma once
// FacilityStore: the application's records in its database: the lookup tables the control picks from, the vendors,
// and each vendor's facilities, addresses and contacts, read for the control and stored back from it.
//
// Load reads one vendor's rows and the revision they are at, in one consistent read, straight into the text the
// control reads (vendor_text.h). Store writes what the plan (store_plan.h) found changed since, in one transaction:
// rows with keys of the control's making (not plain numbers, such as "13N") are inserted and get the database's
// own keys, which replace the temporary key wherever an address or contact row names the facility; rows that
// differ are updated; no stored row is ever deleted. The same transaction checks and raises the vendor's revision,
// so a Store made from rows that someone else has stored over meanwhile is refused as a conflict and writes
// nothing; a Store with nothing changed writes nothing and keeps the revision. It also records who stored and when,
// writes the history of every field it changed or added (store_history.h: the rows it updates are read as they were
// inside the transaction), and announces itself to the other windows (change_watcher.h). Any failure rolls
// everything back, so the same Store can simply be made again.
//
// Each action first makes sure of the connection (Database::Reconnect): after a PostgreSQL restart the next Load
// or Store connects again by itself. One FacilityStore per connection, used in its thread.

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "host_table.h"
#include "result.h"
#include "store_history.h"
#include "store_plan.h"
#include "vendor_store.h"
#include "vendor_text.h"

namespace pelmora::demo {

class Database;
struct StoredTable;

struct VendorInfo {
    QString id;
    QString name;
    qint64 revision = 0;
    QString last_stored;  // when its rows were last stored (UTC, ISO 8601); empty when never
    QString last_stored_by;
};

// What the application keeps of the vendor it shows: its rows as loaded or last stored (their keys and
// fingerprints, in the control's order), and the revision they are at. A Store starts from it.
struct VendorSnapshot {
    QString vendor;
    qint64 revision = 0;
    QString last_stored;
    QString last_stored_by;
    StoredRows facilities;
    StoredRows addresses;
    StoredRows contacts;
};

// A vendor's three tables as text: as Load makes them for the control to read (vendor_text.h), or as the control
// hands them back.
struct VendorTexts {
    std::string facilities;
    std::string addresses;
    std::string contacts;
    HostTable::Form form = HostTable::Form::kHandedIn;

    // The rows of each table, parsed only where rows are needed (tests, messages, a merge); an empty table for one
    // that does not parse.
    VendorStore::VendorTables Tables() const;
};

// A vendor as Load reads it.
struct LoadedVendor {
    VendorSnapshot snapshot;
    VendorTexts texts;
    // Where the first value is that holds one of the separators, in the words of the screen ("the Comment of
    // facility "Depot" (202)"): such a vendor cannot be handed to the control. Empty when every value can be.
    QString value_holding_separator;
};

struct Lookups {
    HostTable countries;  // sorted by name, as the pick lists show them
    HostTable states;     // sorted by name
    HostTable facility_types;
    HostTable facility_statuses;
    QString home_country;  // the country of the first facility address, else the first country
};

// A Store done. Failures come as the Result's Failure: kConflict (someone else stored the vendor since it was
// loaded), kLocked, kConnectionLost, kReadOnly, kRefused (the tables are not the vendor's) or kOther; in every
// case nothing was written.
struct StoreDone {
    bool nothing_changed = false;  // nothing was written and the revision kept
    int inserted = 0;
    int updated = 0;
    qint64 revision = 0;                        // the vendor's revision now
    QString stored_at;                          // when (UTC, ISO 8601); the last Store's when nothing changed
    QString stored_by;                          // who, likewise
    QHash<QString, QString> new_facility_keys;  // the control's temporary key -> the database's
    VendorSnapshot snapshot;                    // the vendor as it is stored now: what the window keeps
    // When rows got the database's keys: the tables to hand the control again, the same rows under those keys.
    std::optional<VendorTexts> texts;
};

class FacilityStore {
public:
    // `database` is open and migrated, and outlives the store.
    explicit FacilityStore(Database& database);

    // Every vendor, by identifier.
    Result<QList<VendorInfo>> Vendors();
    Result<Lookups> ReadLookups();
    // Fails for a vendor the database does not hold.
    Result<LoadedVendor> Load(const QString& vendor);
    // `edited` are the three tables read back from the control, in the columns Load gave them. `progress`, when
    // given, hears how many of the rows to write are written.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    Result<StoreDone> Store(const VendorSnapshot& base, const EditedTables& edited, const Progress& progress = {});
    // Stores tables kept as rows, every facility taken as touched (EditedTables::Of).
    Result<StoreDone> Store(const VendorSnapshot& base, const VendorStore::VendorTables& edited);
    // Every stored change to the facility, its address and its contacts, the newest first.
    Result<QList<FieldChange>> History(const QString& facility);
    // Whether this connection may write what a Store writes (Database::MayWrite).
    Result<bool> MayStore();

private:
    Database& database_;
};

// Reads every row of `table` (in its exchanged columns) by the statement's WHERE and ORDER clauses, which may name
// the table as "t"; `vendor`, when not null, is bound to their one placeholder "?".
Result<HostTable> ReadRows(Database& database, const StoredTable& table, const QString& clauses, const QString& vendor);

}  // namespace pelmora::demo
