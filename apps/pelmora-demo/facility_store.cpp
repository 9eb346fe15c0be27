/*
 * Reads lookups, vendors and one vendor's facility, address and contact tables from the Database,
 * and stores a vendor's edited tables back in a single write transaction. Load fills snapshots and
 * control texts through TableTextWriter; Store follows the plan from PlanStore. It claims the
 * revision, reads the rows about to change, writes facilities before addresses and contacts, then
 * writes history, the announcement and the commit. Temporary facility keys from the control are
 * collected in a FacilityKeys map during the facility step. They are substituted into every later
 * row, into the history and into the rewritten texts.
 */
#include "facility_store.h"

#include <QCollator>
#include <QDateTime>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <unordered_map>

#include "change_watcher.h"
#include "database.h"
#include "field_words.h"
#include "store_history.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

// The new keys of the facilities a Store adds, by the control's temporary key.
using FacilityKeys = std::unordered_map<std::string_view, qint32>;

// Views the bytes as UTF-8 and copies them into a QString; the length is passed, so embedded bytes
// past a NUL are kept.
QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Gives the select list of the table's exchanged columns, each prefixed (for example "t.Name,
// t.Code" with prefix "t."), in the table's column order.
QString ColumnsOf(const StoredTable& table, const QString& prefix) {
    QStringList columns;
    for (const QString& column : table.columns) columns.append(prefix + column);
    return columns.join(QStringLiteral(", "));
}

// QCollator makes the order follow the user's locale, ignoring case. The stable sort keeps rows
// whose names compare equal in the order they were read (by key, from ORDER BY 1).
void SortByName(HostTable& table) {
    const int name = table.ColumnIndex(QStringLiteral("Name"));
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const QStringList& a, const QStringList& b) {
        return collator.compare(a[name], b[name]) < 0;
    });
}

// ---- Where a value is, in the words of the screen ----

// The record of data row `row` of a table text (0 the first after the header).
std::string_view RecordAt(std::string_view text, qsizetype row) {
    // The loop reads row + 2 records: the header and data rows 0 through `row`. For row 0 it reads
    // the header, then the first data row. A text with too few rows yields an empty view.
    TableRecords records(text, TableRecords::Form::kHandedIn);
    std::string_view record;
    for (qsizetype skip = 0; skip <= row + 1; ++skip) {
        if (!records.Next(record)) return {};
    }
    return record;
}

// A linear scan of the facility records, matching column 0 (the key) and taking column 2 for the
// name. When no record matches, only the key is named, as "facility 13N".
QString FacilityNamed(std::string_view facilities, std::string_view key) {
    TableRecords records(facilities, TableRecords::Form::kHandedIn);
    std::string_view record;
    records.Next(record);  // the header
    while (records.Next(record)) {
        if (ValueAt(record, 0) == key)
            return QStringLiteral("facility \"%1\" (%2)").arg(Text(ValueAt(record, 2)), Text(key));
    }
    return QStringLiteral("facility %1").arg(Text(key));
}

// A value's place as the user knows it: its field and its facility, and for a contact its tab. The rows before the
// place's own hold no separator, so they split as they should; so do the place's own values before it.
QString PlaceWords(const VendorTexts& texts, const ValuePlace& place) {
    // `place.table` indexes both arrays alike: 0 facilities, 1 addresses, 2 contacts. A facility
    // record names itself in column 0; address and contact records name their facility in column
    // 1. A contact's column 2 is the text passed to ContactTab.
    const StoredTable* tables[] = {&FacilityTable(), &AddressTable(), &ContactTable()};
    const std::string* table_texts[] = {&texts.facilities, &texts.addresses, &texts.contacts};
    const QString field = tables[place.table]->columns.value(place.column);
    const std::string_view record = RecordAt(*table_texts[place.table], place.row);
    if (place.table == 0)
        return QStringLiteral("the %1 of %2").arg(field, FacilityNamed(texts.facilities, ValueAt(record, 0)));
    const QString facility = FacilityNamed(texts.facilities, ValueAt(record, 1));
    if (place.table == 1) return QStringLiteral("the address %1 of %2").arg(field, facility);
    return QStringLiteral("the %1 contact's %2 of %3").arg(ContactTab(Text(ValueAt(record, 2))), field, facility);
}

// ---- Writing a plan ----

// The row as it is written: under `key` when given (a row added), its facility's new key in column 1 when the
// Store adds that facility.
void RowAsWritten(std::span<const std::string_view> values, std::span<std::string_view> into, const std::string* key,
                  bool names_facility, const FacilityKeys& facility_keys, std::string& facility_key) {
    // `into` must be at least as wide as `values`. Column 1 is replaced only when values[1] is one
    // of the temporary keys this Store gave a database key. `into[1]` then views the caller's
    // `facility_key` buffer, so the row must be used before the next call reuses it.
    std::copy(values.begin(), values.end(), into.begin());
    if (key != nullptr) into[0] = *key;
    if (!names_facility) return;
    if (const auto found = facility_keys.find(values[1]); found != facility_keys.end()) {
        facility_key = std::to_string(found->second);
        into[1] = facility_key;
    }
}

// Copies each value into a QString, keeping the order of the columns.
QStringList ListOf(std::span<const std::string_view> values) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const std::string_view value : values) list.append(Text(value));
    return list;
}

// A stored row whose values lie one after another in the text it was split from: the whole record.
std::string_view Joined(std::span<const std::string_view> values) {
    // Valid only when every value views the same buffer in order. The result runs from the first
    // value's start to the last value's end, separators included, so it is the record as split.
    const char* first = values.front().data();
    return std::string_view(first, static_cast<std::size_t>(values.back().data() + values.back().size() - first));
}

// Pairs a table with its planned changes and the edited text it came from; all three are
// references, so the plan and the edited tables must outlive the step.
struct TableStep {
    const StoredTable& table;
    const StorePlan::TableChanges& changes;
    const std::string& edited;
};

// The values the rows a step updates hold before the Store, by key.
using RowsByKey = QHash<QString, QStringList>;

// Collects column 0 (the key) of every updated row; with none, the database is not queried at all.
// The keys go straight into an IN list, for example "12,15,40". Each row read is filed under its
// own key text.
Result<RowsByKey> RowsBefore(Database& database, const TableStep& step) {
    RowsByKey rows;
    QStringList keys;
    for (qsizetype i = 0; i < step.changes.UpdatedCount(); ++i) keys.append(Text(step.changes.Updated(i)[0]));
    if (keys.isEmpty()) return rows;
    // The keys are whole numbers (the plan checked them).
    auto read = database.ReadText(
        QStringLiteral("cannot read %1").arg(step.table.name),
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
            .arg(ColumnsOf(step.table, QString()), step.table.name, step.table.columns.first(),
                 keys.join(QLatin1Char(','))),
        {}, [&rows](std::span<const std::string_view> values) { rows.insert(Text(values[0]), ListOf(values)); });
    if (!read) return read.failure();
    return rows;
}

// The history of every row a Store wrote: of a row updated, its values before and after; of a row added, its values.
StoreHistory HistoryOf(const StoreStamp& stamp, std::span<const TableStep> steps, std::span<const RowsByKey> before,
                       std::span<const std::vector<qint32>> new_keys, const FacilityKeys& facility_keys) {
    // The buffers are reused across rows; `was_views` views the strings in `was`, so `was` stays
    // untouched until Changed has taken the row. A key missing from `before` gives an empty list,
    // and so an empty "before" row. `new_keys[s][i]` belongs to Added(i), the order in which Store
    // took them.
    StoreHistory history(stamp);
    std::string facility_key;
    std::string key_text;
    std::vector<std::string_view> row;
    std::vector<std::string> was;
    std::vector<std::string_view> was_views;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const StorePlan::TableChanges& table_changes = steps[s].changes;
        const bool names_facility = &steps[s].table != &FacilityTable();
        row.resize(static_cast<std::size_t>(table_changes.width));
        for (qsizetype i = 0; i < table_changes.UpdatedCount(); ++i) {
            RowAsWritten(table_changes.Updated(i), row, nullptr, names_facility, facility_keys, facility_key);
            was.clear();
            for (const QString& value : before[s].value(Text(row[0]))) was.push_back(value.toStdString());
            was_views.assign(was.begin(), was.end());
            history.Changed(steps[s].table, was_views, row);
        }
        for (qsizetype i = 0; i < table_changes.AddedCount(); ++i) {
            key_text = std::to_string(new_keys[s][static_cast<std::size_t>(i)]);
            RowAsWritten(table_changes.Added(i), row, &key_text, names_facility, facility_keys, facility_key);
            history.Added(steps[s].table, row);
        }
    }
    return history;
}

// The table as the control is to hold it after the Store: its rows in the order the control holds them, the rows
// it made under the keys the database gave them (`keys`, in that order), naming new facilities by theirs.
void RewriteWithKeys(const StoredTable& table, std::string_view edited, const std::vector<qint32>& keys,
                     const FacilityKeys& facility_keys, std::string& text, StoredRows& rows) {
    // Walks the edited text as read back. A row whose key is a plain number keeps it; every other
    // row takes the next of `keys`, so `keys` must follow the order of those rows in the text.
    TableTextWriter writer(table.columns, 0);
    const bool names_facility = &table != &FacilityTable();
    TableRecords records(edited, TableRecords::Form::kReadBack);
    std::string_view record;
    records.Next(record);  // the header, which the plan checked
    std::size_t next_key = 0;
    std::string row;
    while (records.Next(record)) {
        // The key runs up to the first field separator, or to the record's end for a record of one
        // field.
        const std::size_t key_end = std::min(record.find(kFieldByte), record.size());
        const auto stored = StoredNumber(record.substr(0, key_end));
        const qint32 key = stored ? *stored : keys[next_key++];
        std::string_view after_key = record.substr(key_end);
        const std::string_view facility = names_facility ? ValueAt(record, 1) : std::string_view();
        // For a row naming a new facility, the row is rebuilt from the new key, then the separator
        // and the facility's database key, then the rest with the old facility value cut off.
        // Example: "13N␟7N␟Main" with keys {501} and 7N→480 gives "501␟480␟Main". This relies on
        // the facility being column 1, right after the key.
        const auto new_facility =
            names_facility && !StoredNumber(facility) ? facility_keys.find(facility) : facility_keys.end();
        // A stored row naming no new facility is written exactly as read back.
        if (stored && new_facility == facility_keys.end()) {
            writer.AddJoinedRow(key, record);
            continue;
        }
        row = std::to_string(key);
        if (new_facility != facility_keys.end()) {
            row += kFieldByte;
            row += std::to_string(new_facility->second);
            after_key.remove_prefix(1 + facility.size());
        }
        row += after_key;
        writer.AddJoinedRow(key, row);
    }
    text = std::move(writer.text());
    rows = std::move(writer.rows());
}

}  // namespace

// An unparsable text gives an empty table rather than a failure, so callers cannot tell it from a
// table with no rows.
VendorStore::VendorTables VendorTexts::Tables() const {
    const Separators separators;
    const auto parse = [this, &separators](const std::string& text) {
        auto table = HostTable::FromText(QString::fromStdString(text), separators, form);
        return table ? *table : HostTable{};
    };
    return {parse(facilities), parse(addresses), parse(contacts)};
}

// The table is aliased "t" so the clauses can join and filter on it. A null `vendor` binds no
// parameter; otherwise its number is bound to the single "?".
Result<HostTable> ReadRows(Database& database, const StoredTable& table, const QString& clauses,
                           const QString& vendor) {
    const QString select =
        QStringLiteral("SELECT %1 FROM %2 t %3").arg(ColumnsOf(table, QStringLiteral("t.")), table.name, clauses);
    HostTable rows{table.columns, {}};
    QList<qint64> parameters;
    if (!vendor.isNull()) parameters.append(vendor.toLongLong());
    auto read =
        database.ReadText(QStringLiteral("cannot read %1").arg(table.name), select, parameters,
                          [&rows](std::span<const std::string_view> values) { rows.rows.append(ListOf(values)); });
    if (!read) return read.failure();
    return rows;
}

FacilityStore::FacilityStore(Database& database) : database_(database) {}

// Reconnects first; the vendors come in VendorID order, and the five values fill VendorInfo's
// fields in order.
Result<QList<VendorInfo>> FacilityStore::Vendors() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    QSqlQuery query(database_.connection());
    if (!query.exec(QStringLiteral("SELECT VendorID, Name, Revision, LastStored, LastStoredBy FROM vendors "
                                   "ORDER BY VendorID"))) {
        return database_.Failed(QStringLiteral("cannot read the vendors"), query.lastError());
    }
    QList<VendorInfo> vendors;
    while (query.next()) {
        vendors.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toLongLong(),
                        query.value(3).toString(), query.value(4).toString()});
    }
    return vendors;
}

// The i-th of LookupTables() is read into into[i], in key order. Countries and states are then
// re-sorted by name for the pick lists.
Result<Lookups> FacilityStore::ReadLookups() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    Lookups lookups;
    HostTable* into[] = {&lookups.countries, &lookups.states, &lookups.facility_types, &lookups.facility_statuses};
    const QList<const StoredTable*> tables = LookupTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        auto rows = ReadRows(database_, *tables[i], QStringLiteral("ORDER BY 1"), {});
        if (!rows) return rows.failure();
        *into[i] = std::move(*rows);
    }
    SortByName(lookups.countries);
    SortByName(lookups.states);

    QSqlQuery query(database_.connection());
    // The home country is the country of the lowest AddressID that has one. A failed query or no
    // such address falls back to the first country's key; with no countries it stays empty.
    if (query.exec(QStringLiteral("SELECT CountryID FROM facility_addresses WHERE CountryID IS NOT NULL "
                                  "ORDER BY AddressID LIMIT 1")) &&
        query.next()) {
        lookups.home_country = query.value(0).toString();
    } else if (!lookups.countries.rows.isEmpty()) {
        lookups.home_country = lookups.countries.rows.first().first();
    }
    return lookups;
}

Result<LoadedVendor> FacilityStore::Load(const QString& vendor) {
    // A vendor that is not a plain number is refused before the database is touched.
    if (!IsStoredNumber(vendor)) return Fail(QStringLiteral("no vendor %1").arg(vendor));
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    if (auto begun = database_.BeginRead(); !begun) return begun.failure();
    LoadedVendor loaded;
    VendorSnapshot& snapshot = loaded.snapshot;
    snapshot.vendor = vendor;
    QSqlQuery query(database_.connection());
    query.prepare(QStringLiteral("SELECT Revision, LastStored, LastStoredBy FROM vendors WHERE VendorID = :vendor"));
    query.bindValue(QStringLiteral(":vendor"), vendor.toLongLong());
    // A failed statement reports the database error; a statement that ran but found no row reports
    // the vendor as gone (kGone). Either way the read is rolled back first.
    if (!query.exec() || !query.next()) {
        const Failure failure =
            query.lastError().isValid()
                ? database_.Failed(QStringLiteral("cannot read vendor %1").arg(vendor), query.lastError())
                : Fail(QStringLiteral("the database holds no vendor %1").arg(vendor), Failure::Kind::kGone);
        database_.Rollback();
        return failure;
    }
    snapshot.revision = query.value(0).toLongLong();
    snapshot.last_stored = query.value(1).toString();
    snapshot.last_stored_by = query.value(2).toString();
    // Frees the vendor query's result before the table reads on the same connection.
    query.finish();

    // Addresses and contacts have no vendor column of their own, so they are reached through the
    // facility they name. Addresses name it by VendorFacilityID, contacts by ObjectID, and each
    // keeps one "?" for the vendor.
    const QString of_vendor_facilities =
        QStringLiteral("JOIN facilities f ON f.VendorFacilityID = t.%1 WHERE f.VendorID = ? ORDER BY t.AddressID");
    const QString clauses[] = {QStringLiteral("WHERE t.VendorID = ? ORDER BY 1"),
                               of_vendor_facilities.arg(QStringLiteral("VendorFacilityID")),
                               of_vendor_facilities.arg(QStringLiteral("ObjectID"))};
    std::string* texts[] = {&loaded.texts.facilities, &loaded.texts.addresses, &loaded.texts.contacts};
    StoredRows* rows[] = {&snapshot.facilities, &snapshot.addresses, &snapshot.contacts};
    std::optional<ValuePlace> separator_found;
    const QList<const StoredTable*> tables = FacilityTables();
    // The i-th of FacilityTables() fills the i-th text and rows, and `i` is passed to its writer.
    // All three reads lie inside one read transaction, so they match the revision read above.
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const StoredTable& table = *tables[i];
        TableTextWriter writer(table.columns, static_cast<int>(i));
        auto read = database_.ReadText(QStringLiteral("cannot read %1").arg(table.name),
                                       QStringLiteral("SELECT %1 FROM %2 t %3")
                                           .arg(ColumnsOf(table, QStringLiteral("t.")), table.name, clauses[i]),
                                       {vendor.toLongLong()},
                                       [&writer](std::span<const std::string_view> values) { writer.AddRow(values); });
        if (!read) {
            database_.Rollback();
            return read.failure();
        }
        // Only the first table that holds a separator is reported.
        if (!separator_found) separator_found = writer.separator_found();
        *texts[i] = std::move(writer.text());
        *rows[i] = std::move(writer.rows());
    }
    database_.Rollback();  // ends the read
    database_.ReleaseCache();
    // The texts are still returned when a separator was found; the message says where, for the
    // caller to refuse the hand-over.
    if (separator_found) loaded.value_holding_separator = PlaceWords(loaded.texts, *separator_found);
    return loaded;
}

Result<QList<FieldChange>> FacilityStore::History(const QString& facility) {
    return ReadFacilityHistory(database_, facility);
}

// The vendors table is included because every Store raises the vendor's revision.
Result<bool> FacilityStore::MayStore() {
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    return database_.MayWrite({&VendorTable(), &FacilityTable(), &AddressTable(), &ContactTable()});
}

Result<StoreDone> FacilityStore::Store(const VendorSnapshot& base, const VendorStore::VendorTables& edited) {
    // Without a progress callback; the tables are converted with EditedTables::Of.
    const EditedTables tables = EditedTables::Of(edited);
    return Store(base, tables);
}

Result<StoreDone> FacilityStore::Store(const VendorSnapshot& base, const EditedTables& edited,
                                       const Progress& progress) {
    // What can be refused without the database is refused before the transaction.
    auto plan = PlanStore(base, edited);
    if (!plan) return plan.failure();
    StoreDone done;
    // An empty plan returns the base unchanged without connecting, so the revision and the last
    // store's time and user are kept.
    if (plan->Empty()) {
        done.nothing_changed = true;
        done.revision = base.revision;
        done.stored_at = base.last_stored;
        done.snapshot = base;
        done.stored_by = base.last_stored_by;
        return done;
    }
    if (auto connected = database_.Reconnect(); !connected) return connected.failure();
    if (auto begun = database_.BeginWrite(); !begun) return begun.failure();
    // Every failure after BeginWrite goes through here, so the transaction is rolled back before
    // the failure is returned.
    const auto abort = [&](const Failure& failure) {
        database_.Rollback();
        return failure;
    };

    // The revision is checked and raised first: a concurrent Store of the same vendor waits here for the other
    // to finish (as long as the lock wait allows), then finds the revision moved on.
    const StoreStamp stamp{base.vendor, base.revision + 1, database_.UserName(),
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate)};
    {
        const std::string when = stamp.stored_at.toStdString();
        const std::string who = stamp.stored_by.toStdString();
        using Value = Database::Value;
        // The text values view `when` and `who`, which live until the end of this block, past the
        // Change call.
        const Value values[] = {{Value::Kind::kText, when, 0},
                                {Value::Kind::kText, who, 0},
                                {Value::Kind::kNumber, {}, base.vendor.toLongLong()},
                                {Value::Kind::kNumber, {}, base.revision}};
        const auto claimed =
            database_.Change(QStringLiteral("cannot claim the vendor"),
                             QStringLiteral("UPDATE vendors SET Revision = Revision + 1, LastStored = ?, "
                                            "LastStoredBy = ? WHERE VendorID = ? AND Revision = ?"),
                             values);
        if (!claimed) return abort(claimed.failure());
        // The UPDATE matches only at the loaded revision. Zero rows means another Store raised it
        // first (or the vendor is gone), which is reported as a conflict.
        if (*claimed != 1) {
            return abort(Fail(QStringLiteral("changed by someone else since you opened it"), Failure::Kind::kConflict));
        }
    }
    // Facilities first: their new keys are what the new addresses and contacts name.
    const TableStep steps[] = {{FacilityTable(), plan->facilities, edited.facilities},
                               {AddressTable(), plan->addresses, edited.addresses},
                               {ContactTable(), plan->contacts, edited.contacts}};
    // The history holds each row's values before the Store: read now, once the revision says they are the rows as
    // loaded, before they are written.
    std::array<RowsByKey, 3> before;
    // Read after the claim, so the rows read are the ones at the loaded revision.
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        auto rows = RowsBefore(database_, steps[s]);
        if (!rows) return abort(rows.failure());
        before[s] = std::move(*rows);
    }
    const qint64 total = plan->RowsToWrite();
    qint64 written = 0;
    // Reports rows written so far plus `rows` of the current batch, against the plan's total.
    const auto tell = [&](qint64 rows) {
        if (progress) progress(written + rows, total);
    };
    FacilityKeys facility_keys;
    std::array<std::vector<qint32>, 3> new_keys;
    std::string facility_key;
    std::vector<std::string_view> row;
    for (std::size_t s = 0; s < std::size(steps); ++s) {
        const TableStep& step = steps[s];
        const StorePlan::TableChanges& table_changes = step.changes;
        const bool names_facility = &step.table != &FacilityTable();
        // `row` is resized to the table's width, since RowAsWritten copies into it.
        row.resize(static_cast<std::size_t>(table_changes.width));
        TableWriter writer(database_, step.table);
        for (qsizetype i = 0; i < table_changes.UpdatedCount(); ++i) {
            RowAsWritten(table_changes.Updated(i), row, nullptr, names_facility, facility_keys, facility_key);
            if (auto updated = writer.Update(row); !updated) return abort(updated.failure());
        }
        written += table_changes.UpdatedCount();
        tell(0);
        const qsizetype added = table_changes.AddedCount();
        // Keys are taken before the insert, so each added row can be written under its own key and
        // facilities' keys can be mapped.
        auto keys = writer.TakeKeys(added);
        if (!keys) return abort(keys.failure());
        std::vector<std::string> key_texts;
        key_texts.reserve(keys->size());
        for (const qint32 key : *keys) key_texts.push_back(std::to_string(key));
        // Only the facility step fills the map, from each added row's temporary key in column 0.
        // The views point into the plan's rows, which outlive this function. Because facilities
        // come first, the map is complete before addresses and contacts are written.
        if (!names_facility) {
            for (qsizetype i = 0; i < added; ++i) facility_keys.emplace(table_changes.Added(i)[0], (*keys)[i]);
        }
        auto inserted = writer.Insert(
            added,
            [&](qsizetype i, std::span<std::string_view> values) {
                RowAsWritten(table_changes.Added(i), values, &key_texts[static_cast<std::size_t>(i)], names_facility,
                             facility_keys, facility_key);
            },
            tell);
        if (!inserted) return abort(inserted.failure());
        written += added;
        done.updated += static_cast<int>(table_changes.UpdatedCount());
        done.inserted += static_cast<int>(added);
        new_keys[s] = std::move(*keys);
    }
    // Who changed what, and the word to every listening window, commit with the rows or not at all.
    const StoreHistory history = HistoryOf(stamp, steps, before, new_keys, facility_keys);
    if (auto recorded = history.Write(database_); !recorded) return abort(recorded.failure());
    if (auto announced = AnnounceStore(database_, stamp); !announced) return abort(announced.failure());
    // A failed commit is rolled back too, so nothing of this Store remains.
    if (auto committed = database_.Commit(); !committed) return abort(committed.failure());
    done.revision = stamp.revision;
    done.stored_at = stamp.stored_at;
    done.stored_by = stamp.stored_by;
    for (const auto& [temporary, key] : facility_keys)
        done.new_facility_keys.insert(Text(temporary), QString::number(key));

    // What the window keeps now, and the tables for the control when rows got the database's keys.
    const bool added_rows = done.inserted > 0;
    // With no rows added and rows still in place, keys and order are as in `base`, so only the
    // fingerprints of updated rows change. Each is set at its index from updated_rows, taken over
    // the whole record as edited.
    if (plan->rows_in_place && !added_rows) {
        done.snapshot = base;
        StoredRows* rows[] = {&done.snapshot.facilities, &done.snapshot.addresses, &done.snapshot.contacts};
        for (std::size_t s = 0; s < std::size(steps); ++s) {
            const StorePlan::TableChanges& table_changes = steps[s].changes;
            for (qsizetype i = 0; i < table_changes.UpdatedCount(); ++i) {
                rows[s]
                    ->fingerprints[static_cast<std::size_t>(table_changes.updated_rows[static_cast<std::size_t>(i)])] =
                    Fingerprint(Joined(table_changes.Updated(i)));
            }
        }
    } else {
        // Otherwise every table is rewritten from its edited text, with the new keys, and the
        // texts are handed back for the control to read again.
        done.snapshot.vendor = base.vendor;
        VendorTexts texts;
        std::string* into_texts[] = {&texts.facilities, &texts.addresses, &texts.contacts};
        StoredRows* into_rows[] = {&done.snapshot.facilities, &done.snapshot.addresses, &done.snapshot.contacts};
        for (std::size_t s = 0; s < std::size(steps); ++s) {
            RewriteWithKeys(steps[s].table, steps[s].edited, new_keys[s], facility_keys, *into_texts[s], *into_rows[s]);
        }
        done.texts = std::move(texts);
    }
    // Both branches end with the snapshot at the new revision and stamped with this Store's time
    // and user.
    done.snapshot.revision = done.revision;
    done.snapshot.last_stored = stamp.stored_at;
    done.snapshot.last_stored_by = stamp.stored_by;
    return done;
}

}  // namespace pelmora::demo
