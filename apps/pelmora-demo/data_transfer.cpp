/*
 * Moves whole tables between file or built-in data and the database. WriteAllTables runs inside
 * one write transaction, opened by ImportData or by OpenApplicationDatabase when it seeds a new
 * database. It reads the vendors' stored names and revisions, empties every table in reverse of
 * StoredTables() order, then writes them in that order: the vendors through WriteVendors, every
 * other table through WriteRows and a TableWriter. StoredColumnsOf matches each table's columns to
 * the stored ones, and RefusedAt names a refused row's file and line. ExportData reads every table
 * back inside one read transaction.
 */
#include "data_transfer.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "database.h"
#include "facility_store.h"
#include "schema.h"
#include "stored_tables.h"
#include "table_writer.h"

namespace pelmora::demo {
namespace {

// Decodes file bytes as UTF-8, for vendor IDs and names, which the sets, maps and bound values
// take as QString.
QString Text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// A refused row, with its place in the file when it came from one.
Failure RefusedAt(const FileTable& table, qsizetype row, const QString& reason) {
    // Tables not read from a file (the built-in data) have no source and no line numbers, so only
    // the reason is given.
    if (table.source.isEmpty()) return Fail(reason, Failure::Kind::kRefused);
    return Fail(
        QStringLiteral("%1: line %2: %3").arg(table.source).arg(table.lines[static_cast<std::size_t>(row)]).arg(reason),
        Failure::Kind::kRefused);
}

// For each of the stored table's columns, the column of `table` that holds it: by name when it has them all (letter
// case aside), else by position.
Result<std::vector<int>> StoredColumnsOf(const FileTable& table, const StoredTable& stored) {
    std::vector<int> source;
    for (const QString& column : stored.columns) {
        int found = -1;
        // The first matching name wins; found stays -1 when none matches.
        for (int i = 0; i < table.columns.size() && found < 0; ++i) {
            if (table.columns[i].compare(column, Qt::CaseInsensitive) == 0) found = i;
        }
        source.push_back(found);
    }
    // One unmatched name switches every column to position: a file with A,B,C against stored
    // ID,Name,Code maps 0,1,2, and only when both counts are equal.
    if (std::ranges::find(source, -1) != source.end()) {
        if (table.columns.size() != stored.columns.size()) {
            return Fail(
                QStringLiteral("%1 has the columns %2; the database needs %3 (by name or by position)")
                    .arg(stored.property, table.columns.join(QLatin1Char(',')), stored.columns.join(QLatin1Char(','))));
        }
        // Identity mapping: the file's i-th column feeds the stored i-th column.
        for (int i = 0; i < static_cast<int>(source.size()); ++i) source[static_cast<std::size_t>(i)] = i;
    }
    return source;
}

Result<> WriteRows(Database& database, const StoredTable& stored, const FileTable& table) {
    const auto source = StoredColumnsOf(table, stored);
    if (!source) return source.failure();
    // An empty key would be stored as NULL, for which SQLite makes up a key of its own.
    for (qsizetype row = 0; row < table.RowCount(); ++row) {
        // The first stored column is the key; every row is checked before any is written, so a
        // refusal writes nothing.
        if (table.Value(row, source->front()).empty()) {
            return RefusedAt(table, row,
                             QStringLiteral("%1: record %2 has an empty key").arg(stored.property).arg(row + 1));
        }
    }
    TableWriter writer(database, stored);
    // The last row the callback filled, so a refusal from Insert is placed at that row's line.
    qsizetype current = 0;
    const auto written = writer.Insert(table.RowCount(), [&](qsizetype row, std::span<std::string_view> values) {
        current = row;
        for (std::size_t column = 0; column < values.size(); ++column) {
            // Each value is handed to the writer as a view into the file table's bytes.
            values[column] = table.Value(row, (*source)[column]);
        }
    });
    // A value the column cannot hold (text in a number column), named with its place.
    if (!written) {
        // Only refusals get a place; other failures (a lock, a lost connection) pass through
        // unchanged.
        return written.kind() == Failure::Kind::kRefused ? RefusedAt(table, current, written.error()) : written;
    }
    if (!stored.database_keys) return {};
    // Rows inserted with their keys: keys handed out for new rows must lie past them.
    return database.KeysFollowStoredRows(stored.name, stored.columns.first());
}

// The vendors' rows: those of the list, then any vendor a facility names that the list does not, named as the
// database named it, else "Vendor N"; each at the revision after the one the database held. Gives how many.
Result<qsizetype> WriteVendors(Database& database, const FolderTables& data, const QMap<QString, QStringList>& stored) {
    // Both tables' columns are resolved first, so a mismatched facility table fails before any
    // vendor is inserted.
    const FileTable& list = data.Of(VendorTable());
    const auto listed = StoredColumnsOf(list, VendorTable());
    if (!listed) return listed.failure();
    const FileTable& facilities = data.Of(FacilityTable());
    const auto facility_columns = StoredColumnsOf(facilities, FacilityTable());
    if (!facility_columns) return facility_columns.failure();
    struct Vendor {
        QString id;
        QString name;
        const FileTable* table;  // where it is first named
        qsizetype row;
    };
    std::vector<Vendor> vendors;
    QSet<QString> ids;
    // Listed vendors keep their file order; a repeated ID is refused at its second row.
    for (qsizetype row = 0; row < list.RowCount(); ++row) {
        const QString id = Text(list.Value(row, (*listed)[0]));
        if (ids.contains(id)) return RefusedAt(list, row, QStringLiteral("Vendors: vendor %1 is listed twice").arg(id));
        ids.insert(id);
        vendors.push_back({id, Text(list.Value(row, (*listed)[1])), &list, row});
    }
    // Where VendorID sits among the facility table's stored columns, mapped to its column in the
    // file.
    const int vendor_column =
        (*facility_columns)[static_cast<std::size_t>(FacilityTable().columns.indexOf("VendorID"))];
    std::unordered_set<std::string_view> named;
    for (qsizetype row = 0; row < facilities.RowCount(); ++row) {
        const std::string_view value = facilities.Value(row, vendor_column);
        // named skips repeated raw values before any decoding; ids then skips vendors already
        // listed. Facilities naming 7, 7 and 9, with 7 listed, add only vendor 9.
        if (!named.insert(value).second) continue;
        const QString id = Text(value);
        if (ids.contains(id)) continue;
        ids.insert(id);
        vendors.push_back(
            {id, stored.contains(id) ? stored.value(id)[0] : QStringLiteral("Vendor %1").arg(id), &facilities, row});
    }
    QSqlQuery& insert = database.Prepared(
        QStringLiteral("INSERT INTO vendors (VendorID, Name, Revision, LastStored) VALUES (?, ?, ?, '')"));
    for (const Vendor& vendor : vendors) {
        // IDs are checked only when inserted, so the refusal points at the row that first named
        // the vendor.
        if (!IsStoredNumber(vendor.id)) {
            return RefusedAt(*vendor.table, vendor.row,
                             QStringLiteral("VendorID \"%1\" is not a whole number").arg(vendor.id));
        }
        insert.bindValue(0, vendor.id.toLongLong());
        insert.bindValue(1, vendor.name);
        // The stored revision plus one, or 1 for a vendor the database did not hold: stored 4
        // gives 5.
        insert.bindValue(2, (stored.contains(vendor.id) ? stored.value(vendor.id)[1].toLongLong() : 0) + 1);
        if (!insert.exec()) {
            return database.Failed(QStringLiteral("cannot add vendor %1").arg(vendor.id), insert.lastError());
        }
    }
    return static_cast<qsizetype>(vendors.size());
}

Result<Imported> WriteAllTables(Database& database, const FolderTables& data) {
    QMap<QString, QStringList> stored_vendors;  // VendorID -> Name, Revision
    {
        // Read before the tables are emptied: after that, these old names and revisions exist
        // nowhere else.
        QSqlQuery query(database.connection());
        if (!query.exec(QStringLiteral("SELECT VendorID, Name, Revision FROM vendors"))) {
            return database.Failed(QStringLiteral("cannot read the vendors"), query.lastError());
        }
        while (query.next()) {
            stored_vendors.insert(query.value(0).toString(), {query.value(1).toString(), query.value(2).toString()});
        }
    }
    // Rows that name others go first, so no row is left naming one already gone.
    const QList<const StoredTable*>& tables = StoredTables();
    for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
        if (auto done = database.Exec(QStringLiteral("DELETE FROM ") + (*table)->name,
                                      QStringLiteral("cannot empty %1").arg((*table)->name));
            !done) {
            return done.failure();
        }
    }
    // facilities counts the facility table's rows as given; vendors is filled in once WriteVendors
    // returns.
    Imported imported{data.Of(FacilityTable()).RowCount(), 0};
    for (const StoredTable* table : tables) {
        // The vendors' rows are not copied from the file alone: WriteVendors adds the vendors the
        // facilities name and moves every revision on.
        if (table == &VendorTable()) {
            const auto vendors = WriteVendors(database, data, stored_vendors);
            if (!vendors) return vendors.failure();
            imported.vendors = *vendors;
        } else if (auto written = WriteRows(database, *table, data.Of(*table)); !written) {
            return written.failure();
        }
    }
    return imported;
}

FolderTables ToFolderTables(const DemoData& data) {
    FolderTables tables;
    // One file table per stored table, in StoredTables() order, the same order ReadDataFolder
    // builds.
    for (const StoredTable* table : StoredTables())
        tables.tables.push_back(ToFileTable(TableNamed(data, table->property)));
    return tables;
}

}  // namespace

Result<OpenedDatabase> OpenApplicationDatabase(const DatabaseLocation& location, const QString& connection_name,
                                               const std::function<DemoData()>& seed) {
    auto opened = Database::Open(location, connection_name);
    if (!opened) return opened.failure();
    OpenedDatabase result{std::move(*opened)};
    Database& database = *result.database;
    // Prefixes each failure with the database's shown location and keeps its kind, so callers can
    // still tell a lock or a lost connection.
    const auto in_trouble = [&](const Failure& failure) {
        return Fail(QStringLiteral("The database %1 cannot be used: %2").arg(location.Display(), failure.message),
                    failure.kind);
    };
    const auto version = SchemaVersion(database);
    if (!version) return in_trouble(version.failure());
    // Only a database behind the current version takes the write transaction; one already current
    // goes straight to the rights check.
    if (*version != CurrentSchemaVersion()) {
        if (auto begun = database.BeginWrite(); !begun) return in_trouble(begun.failure());
        // A result of 0 is treated as a new database: it is seeded here and reported as created.
        const auto found = MigrateSchema(database);
        // done holds the first failure of migrating, seeding or committing, so one Rollback covers
        // them all.
        Result<> done = found ? Result<>() : Result<>(found.failure());
        if (done && *found == 0) {
            if (auto seeded = WriteAllTables(database, ToFolderTables(seed())); !seeded) done = seeded.failure();
        }
        if (done) done = database.Commit();
        if (!done) {
            database.Rollback();
            Failure failure = done.failure();
            // A read-only failure here means a migration is needed that cannot be written, so the
            // message says which version and who may open it.
            if (failure.kind == Failure::Kind::kReadOnly) {
                failure.message = QStringLiteral(
                                      "it needs to be brought to schema version %1, and you may not write "
                                      "it; open it once as a user who may (%2)")
                                      .arg(CurrentSchemaVersion())
                                      .arg(failure.message);
            }
            return in_trouble(failure);
        }
        result.created = *found == 0;
    }
    // A false answer opens the database with may_write false instead of failing; only an error in
    // asking fails.
    const auto may_write = FacilityStore(database).MayStore();
    if (!may_write) return in_trouble(may_write.failure());
    result.may_write = *may_write;
    return result;
}

Result<Imported> ImportData(Database& database, const FolderTables& data) {
    if (auto begun = database.BeginWrite(); !begun) return begun.failure();
    // Any failure after BEGIN, the commit's own included, ends in Rollback, so the tables
    // WriteAllTables emptied come back.
    auto imported = WriteAllTables(database, data);
    if (imported) {
        if (auto committed = database.Commit(); !committed) imported = committed.failure();
    }
    if (!imported) database.Rollback();
    return imported;
}

Result<> ImportData(Database& database, const DemoData& data) {
    // Drops the counts; the text form's callers need only success or failure.
    if (auto imported = ImportData(database, ToFolderTables(data)); !imported) return imported.failure();
    return {};
}

Result<DemoData> ExportData(Database& database) {
    if (auto begun = database.BeginRead(); !begun) return begun.failure();
    DemoData data;
    for (const StoredTable* stored : StoredTables()) {
        // ORDER BY 1 sorts each table by its first column, the key, so an export comes out in a
        // stable order.
        auto table = ReadRows(database, *stored, QStringLiteral("ORDER BY 1"), {});
        if (!table) {
            // The read transaction is ended before returning, so the connection is not left inside
            // it.
            database.Rollback();
            return table.failure();
        }
        TableNamed(data, stored->property) = std::move(*table);
    }
    database.Rollback();  // ends the read
    return data;
}

}  // namespace pelmora::demo
