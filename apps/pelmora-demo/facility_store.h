#pragma once
// FacilityStore: the application's records in its database: the lookup tables the control picks from, the vendors,
// and each vendor's facilities, addresses and contacts, read for the control and stored back from it.
//
// Load reads one vendor's rows and the revision they are at, in one consistent read. Store takes the rows read
// back from the control after the user's edits and writes the difference from the loaded rows in one transaction:
// rows with keys of the control's making (not plain numbers, such as "13N") are inserted and get the database's
// own keys, which replace the temporary key wherever an address or contact row names the facility; rows that
// differ are updated; loaded rows that are gone are deleted. The same transaction checks and raises the vendor's
// revision, so a Store made from rows that someone else has stored over meanwhile is refused as a conflict and
// writes nothing. Any failure rolls everything back. One FacilityStore per connection, used in its thread.

#include <QString>
#include <QStringList>

#include "host_table.h"
#include "vendor_store.h"

namespace pelmora::demo {

class Database;
struct StoredTable;

struct VendorInfo {
    QString id;
    QString name;
    qint64 revision = 0;
    QString last_stored;  // when its rows were last stored (UTC, ISO 8601); empty when never
};

// What a Store starts from: the vendor's rows as loaded, and the revision they were loaded at.
struct VendorSnapshot {
    QString vendor;
    qint64 revision = 0;
    QString last_stored;
    VendorStore::VendorTables tables;
};

struct Lookups {
    HostTable countries;  // sorted by name, as the pick lists show them
    HostTable states;     // sorted by name
    HostTable facility_types;
    HostTable facility_statuses;
    QString home_country;  // the country of the first facility address, else the first country
};

struct StoreResult {
    enum class Outcome {
        kStored,
        kConflict,  // someone else stored the vendor since it was loaded: nothing written
        kFailed,    // nothing written; `message` says why
    };
    Outcome outcome = Outcome::kFailed;
    QString message;  // plain words for the user, when not stored
    int inserted = 0;
    int updated = 0;
    int deleted = 0;
    qint64 revision = 0;  // the vendor's revision now, when stored
    QString stored_at;

    bool stored() const { return outcome == Outcome::kStored; }
};

class FacilityStore {
public:
    // `database` is open and migrated, and outlives the store.
    explicit FacilityStore(Database& database);

    // Every vendor, by identifier; empty (with `error`) when the read fails.
    QList<VendorInfo> Vendors(QString* error = nullptr);
    std::optional<Lookups> ReadLookups(QString* error);
    // Fails for a vendor the database does not hold.
    std::optional<VendorSnapshot> Load(const QString& vendor, QString* error);
    // `edited` are the three tables read back from the control, in the columns Load gave them.
    StoreResult Store(const VendorSnapshot& base, const VendorStore::VendorTables& edited);

private:
    Database& database_;
};

// Reads every row of `table` (in the control's columns) by the statement's WHERE and ORDER clauses, which may
// name the table as "t"; `bind` is bound to ":vendor" when given.
std::optional<HostTable> ReadRows(Database& database, const StoredTable& table, const QString& clauses,
                                  const QString& vendor, QString* error);

}  // namespace pelmora::demo
