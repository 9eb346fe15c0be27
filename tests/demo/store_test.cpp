// The store on a real SQLite file and a real PostgreSQL server: first start and seeding, migrations, a data folder's
// round trip, the control's temporary keys mapped, stored rows never deleted, a failure rolled back whole, and the
// revision that refuses a Store made from stale rows and is kept by a Store of nothing.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <functional>

#include "awkward_data.h"
#include "data_folder.h"
#include "schema.h"
#include "store_test_fixture.h"
#include "stored_tables.h"
#include "table_writer.h"
#include "vendor_merge.h"

namespace pelmora::demo::testing {
namespace {

using VendorTables = VendorStore::VendorTables;

// The rows of `table` whose column `column` holds `value`.
QList<QStringList> RowsWhere(const HostTable& table, const QString& column, const QString& value) {
    QList<QStringList> rows;
    for (const QStringList& row : table.rows) {
        if (row.value(table.ColumnIndex(column)) == value) rows.append(row);
    }
    return rows;
}

// A new facility as the control writes it: temporary keys, its address and a contact naming it by its key.
void AddFacility(VendorTables& tables, const QString& vendor, const QString& name, int first_key) {
    const QString facility = QStringLiteral("%1N").arg(first_key);
    tables.facilities.rows.append({facility, vendor, name, "2", "1", "added in a test", "2026-03-04"});
    tables.addresses.rows.append({QStringLiteral("%1N").arg(first_key + 1), facility, "21", "Ann Lee", "1 Main St", "",
                                  "Toronto", "124", "124001", "M5H", "555", "", "ann@example.com", "2026-03-04"});
    tables.contacts.rows.append({QStringLiteral("%1N").arg(first_key + 2), facility, "22", "Bo Chen", "2 King St", "",
                                 "Toronto", "124", "124001", "M5J", "556", "", "bo@example.com"});
}

// Keeps in each table only the rows of facility `key` (its row, its address, its contacts), or all but those.
void FilterFacility(VendorTables& tables, const QString& key, bool its_rows) {
    const auto filter = [&](HostTable& table, int column) {
        table.rows.removeIf([&](const QStringList& row) { return (row[column] == key) != its_rows; });
    };
    filter(tables.facilities, 0);
    filter(tables.addresses, 1);
    filter(tables.contacts, 1);
}

// Takes a facility out as the control deletes one: its row, its address row and its contact rows.
void RemoveFacility(VendorTables& tables, const QString& key) { FilterFacility(tables, key, false); }

// Only the rows of one facility, as the window reads the tables back when the user changed that facility alone.
VendorTables RowsOfFacility(VendorTables tables, const QString& key) {
    FilterFacility(tables, key, true);
    return tables;
}

int VersionOf(Database& database) {
    const auto version = SchemaVersion(database);
    return version ? *version : -1;
}

void ExpectSameTables(const DemoData& actual, const DemoData& expected) {
    for (const QString& name : TableNames()) {
        SCOPED_TRACE(name.toStdString());
        const HostTable& a = TableNamed(actual, name);
        const HostTable& e = TableNamed(expected, name);
        EXPECT_EQ(a.columns, e.columns);
        EXPECT_EQ(a.rows.size(), e.rows.size());
        EXPECT_TRUE(a.rows == e.rows);
    }
}

TEST_P(StoreTest, FirstStartCreatesTheSchemaAndSeedsTheSampleDataOnce) {
    bool created = false;
    auto database = Connect(QStringLiteral("first"), &created);
    ASSERT_TRUE(database);
    EXPECT_TRUE(created);
    EXPECT_EQ(VersionOf(*database), CurrentSchemaVersion());
    const DemoData seed = SeedData();
    const DemoData stored = Everything(*database);
    EXPECT_EQ(stored.countries.rows.size(), seed.countries.rows.size());
    EXPECT_EQ(stored.states.rows.size(), seed.states.rows.size());
    EXPECT_EQ(stored.vendors.All().facilities.rows, seed.vendors.All().facilities.rows);
    EXPECT_EQ(stored.vendors.All().contacts.rows.size(), seed.vendors.All().contacts.rows.size());
    const QList<VendorInfo> vendors = *FacilityStore(*database).Vendors();
    ASSERT_EQ(vendors.size(), 3);
    EXPECT_EQ(vendors[0].name, QStringLiteral("Halvorsen Industrial Supply"));

    // A second start finds the schema and the data and seeds nothing again.
    database.reset();
    database = Connect(QStringLiteral("second"), &created);
    ASSERT_TRUE(database);
    EXPECT_FALSE(created);
    ExpectSameTables(Everything(*database), stored);
}

TEST_P(StoreTest, AnOlderSchemaIsMigratedForwardAndANewerOneRefused) {
    {
        auto database = Connect();
        ASSERT_TRUE(database);
        // Back to version 1, as a database made by the first release looks.
        QSqlQuery query(database->connection());
        ASSERT_TRUE(query.exec(QStringLiteral("DROP INDEX facility_addresses_by_facility")));
        ASSERT_TRUE(query.exec(QStringLiteral("DROP INDEX facility_contacts_by_facility")));
        ASSERT_TRUE(query.exec(QStringLiteral("DROP TABLE history")));
        ASSERT_TRUE(query.exec(QStringLiteral("ALTER TABLE vendors DROP COLUMN LastStoredBy")));
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = 1")));
    }
    {
        bool created = true;
        auto database = Connect(QStringLiteral("migrating"), &created);
        ASSERT_TRUE(database);
        EXPECT_FALSE(created);
        EXPECT_EQ(VersionOf(*database), 3);
        QSqlQuery query(database->connection());
        EXPECT_FALSE(
            query.exec(QStringLiteral("CREATE INDEX facility_contacts_by_facility ON facility_contacts (ObjectID)")))
            << "the migration made the index again";
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*), MIN(LastStoredBy) FROM vendors")) && query.next());
        EXPECT_EQ(query.value(0).toInt(), 3) << "the vendors survived";
        EXPECT_EQ(query.value(1).toString(), QString()) << "nobody stored them since";
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT HistoryID, VendorFacilityID, OldValue FROM history")));
        query.exec(QStringLiteral("UPDATE schema_version SET version = 99"));
    }
    const auto refused = OpenApplicationDatabase(location_, QStringLiteral("newer"), SeedData);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("newer program"))) << refused.error().toStdString();
}

QMap<QString, QByteArray> FilesOf(const QString& folder) {
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        files.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return files;
}

// Export, import into a new database, export again: the same files, byte for byte, for the sample data and for a
// vendor made of every awkward character.
TEST_P(StoreTest, ExportImportExportGivesIdenticalFiles) {
    for (const bool awkward : {false, true}) {
        SCOPED_TRACE(awkward ? "awkward data" : "sample data");
        auto source = Connect();
        ASSERT_TRUE(source);
        if (awkward) {
            ASSERT_TRUE(ImportData(*source, AwkwardData()));
        }
        const DemoData before = Everything(*source);
        QTemporaryDir first;
        QTemporaryDir second;
        ASSERT_TRUE(SaveDataFolder(before, first.path()));
        auto loaded = LoadDataFolder(first.path());
        ASSERT_TRUE(loaded) << loaded.error().toStdString();

        const DatabaseLocation other = AnotherDatabase();
        auto opened = OpenApplicationDatabase(other, QStringLiteral("imported"), SeedData);
        ASSERT_TRUE(opened) << opened.error().toStdString();
        const auto imported = ImportData(*opened->database, *loaded);
        ASSERT_TRUE(imported) << imported.error().toStdString();
        ExpectSameTables(Everything(*opened->database), before);
        ASSERT_TRUE(SaveDataFolder(Everything(*opened->database), second.path()));
        const auto first_files = FilesOf(first.path());
        const auto second_files = FilesOf(second.path());
        EXPECT_EQ(first_files.keys(), second_files.keys());
        for (auto file = first_files.begin(); file != first_files.end(); ++file) {
            EXPECT_TRUE(file.value() == second_files.value(file.key())) << file.key().toStdString();
        }
    }
}

// An import moves every vendor's revision on, so rows read before it are stale; one that fails changes nothing.
TEST_P(StoreTest, AnImportMovesEveryRevisionOnAndAFailedOneChangesNothing) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const DemoData before = Everything(*database);
    const QList<VendorInfo> vendors_before = *FacilityStore(*database).Vendors();
    ASSERT_TRUE(ImportData(*database, before));
    const QList<VendorInfo> vendors_after = *FacilityStore(*database).Vendors();
    ASSERT_EQ(vendors_after.size(), vendors_before.size());
    for (qsizetype i = 0; i < vendors_after.size(); ++i) {
        EXPECT_EQ(vendors_after[i].revision, vendors_before[i].revision + 1);
    }

    const DemoData now = Everything(*database);
    const struct {
        const char* what;
        std::function<void(DemoData&)> fault;
    } faults[] = {
        // SQLite would hand an empty key of an INTEGER PRIMARY KEY a key of its own making.
        {"an empty key", [](DemoData& d) { d.facility_types.rows[1][0] = QString(); }},
        {"a contact naming no facility", [](DemoData& d) { d.vendors.All().contacts.rows.last()[1] = "424242"; }},
        {"a number column holding text", [](DemoData& d) { d.vendors.All().addresses.rows[0][7] = "12a"; }},
        {"a vendor listed twice", [](DemoData& d) { d.vendor_list.rows.append(d.vendor_list.rows.first()); }},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        DemoData faulty = now;
        f.fault(faulty);
        const auto refused = ImportData(*database, faulty);
        ASSERT_FALSE(refused);
        EXPECT_FALSE(refused.error().isEmpty());
        ExpectSameTables(Everything(*database), now);
    }
}

// A folder another program wrote: the facilities' columns in another order and letter case (matched by name), the
// countries' under other names (matched by position), a vendor the folder does not list (named as the database
// named it) and one nobody named ("Vendor N"). A value that cannot be stored is refused with its file and line, and
// nothing changes.
TEST_P(StoreTest, AFolderIsMatchedByColumnNameOrPositionAndARefusedRowIsNamedWithItsPlace) {
    auto database = Connect();
    ASSERT_TRUE(database);
    DemoData expected = Everything(*database);
    expected.vendors.All().facilities.rows.last()[1] = QStringLiteral("4242");
    expected.vendor_list.rows.append({QStringLiteral("4242"), QStringLiteral("Vendor 4242")});

    DemoData data = expected;
    data.vendor_list.rows.removeFirst();
    data.vendor_list.rows.removeLast();
    HostTable& facilities = data.vendors.All().facilities;
    std::ranges::reverse(facilities.columns);
    for (QString& column : facilities.columns) column = column.toLower();
    for (QStringList& row : facilities.rows) std::ranges::reverse(row);
    data.countries.columns = QStringList{"Code", "Country", "Words"};
    QTemporaryDir folder;
    ASSERT_TRUE(SaveDataFolder(data, folder.path()));
    const auto files = ReadDataFolder(folder.path());
    ASSERT_TRUE(files) << files.error().toStdString();
    const auto imported = ImportData(*database, *files);
    ASSERT_TRUE(imported) << imported.error().toStdString();
    EXPECT_EQ(imported->facilities, facilities.rows.size());
    EXPECT_EQ(imported->vendors, expected.vendor_list.rows.size());
    ExpectSameTables(Everything(*database), expected);

    const int vendor_column = static_cast<int>(facilities.columns.indexOf("vendorid"));
    const struct {
        const char* what;
        std::function<void(DemoData&)> fault;
        const char* message;
    } faults[] = {
        {"a number column holding text", [](DemoData& d) { d.vendors.All().addresses.rows[2][7] = "12a"; },
         "VendorFacilityAddressArray.csv: line 4: VendorFacilityAddressArray: CountryID \"12a\" is not a whole number"},
        {"a vendor that is not a number",
         [&](DemoData& d) { d.vendors.All().facilities.rows[1][vendor_column] = "x7"; },
         "VendorFacilityArray.csv: line 3: VendorID \"x7\" is not a whole number"},
        {"a vendor listed twice", [](DemoData& d) { d.vendor_list.rows.append(d.vendor_list.rows.first()); },
         "Vendors.csv: line 4: Vendors: vendor 1002 is listed twice"},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.what);
        DemoData faulty = data;
        f.fault(faulty);
        QTemporaryDir faulty_folder;
        ASSERT_TRUE(SaveDataFolder(faulty, faulty_folder.path()));
        const auto read = ReadDataFolder(faulty_folder.path());
        ASSERT_TRUE(read) << read.error().toStdString();
        const auto refused = ImportData(*database, *read);
        ASSERT_FALSE(refused);
        EXPECT_TRUE(refused.error().contains(QString::fromUtf8(f.message))) << refused.error().toStdString();
        ExpectSameTables(Everything(*database), expected);
    }
}

TEST_P(StoreTest, TemporaryKeysGetTheDatabasesKeysInEveryRowThatNamesThem) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1002"));
    VendorTables edited = base.tables;
    AddFacility(edited, QStringLiteral("1002"), QStringLiteral("Harbor Depot"), 13);
    edited.facilities.rows[0][5] = QStringLiteral("Comment changed");

    const auto result = store.Store(base, edited);
    ASSERT_TRUE(result) << result.error().toStdString();
    EXPECT_EQ(result->inserted, 3);
    EXPECT_EQ(result->updated, 1);
    EXPECT_EQ(result->revision, base.revision + 1);

    const LoadedRows after = LoadVendor(*database, QStringLiteral("1002"));
    EXPECT_EQ(after.revision, result->revision);
    EXPECT_EQ(after.last_stored, result->stored_at);
    EXPECT_EQ(
        result->new_facility_keys.value(QStringLiteral("13N")),
        RowsWhere(after.tables.facilities, QStringLiteral("Name"), QStringLiteral("Harbor Depot")).value(0).value(0));
    const auto added = RowsWhere(after.tables.facilities, QStringLiteral("Name"), QStringLiteral("Harbor Depot"));
    ASSERT_EQ(added.size(), 1);
    const QString key = added[0][0];
    EXPECT_TRUE(IsStoredNumber(key)) << key.toStdString();
    const auto address = RowsWhere(after.tables.addresses, QStringLiteral("VendorFacilityID"), key);
    const auto contact = RowsWhere(after.tables.contacts, QStringLiteral("ObjectID"), key);
    ASSERT_EQ(address.size(), 1);
    ASSERT_EQ(contact.size(), 1);
    EXPECT_TRUE(IsStoredNumber(address[0][0]));
    EXPECT_TRUE(IsStoredNumber(contact[0][0]));
    EXPECT_EQ(contact[0][3], QStringLiteral("Bo Chen"));
    EXPECT_EQ(after.tables.facilities.rows[0][5], QStringLiteral("Comment changed"));

    // The next facility gets a key of its own, not one already taken.
    VendorTables more = after.tables;
    AddFacility(more, QStringLiteral("1002"), QStringLiteral("Second Depot"), 1);
    ASSERT_TRUE(store.Store(after, more));
    const auto second = RowsWhere(LoadVendor(*database, QStringLiteral("1002")).tables.facilities,
                                  QStringLiteral("Name"), QStringLiteral("Second Depot"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second[0][0], key);
}

// A Store compares and writes only the rows of the facilities the user touched, and finds there what a compare of
// every row finds. What it keeps of the rows afterwards lets the next Store of the same facility find only the
// newer change, and a Store with nothing touched writes nothing.
TEST_P(StoreTest, AStoreWritesOnlyTheTouchedFacilitysChangedRowsAsAFullCompareWould) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1001"));
    const QString key = base.tables.facilities.rows[1][0];
    VendorTables rows = base.tables;
    rows.facilities.rows[1][2] = QStringLiteral("Renamed alone");
    const auto contact = std::find_if(rows.contacts.rows.begin(), rows.contacts.rows.end(),
                                      [&](const QStringList& row) { return row[1] == key; });
    ASSERT_NE(contact, rows.contacts.rows.end());
    (*contact)[3] = QStringLiteral("Changed contact");
    const auto touching = [&rows](const QString& facility) {
        EditedTables edited = EditedTables::Of(rows);
        edited.touched.Clear();
        edited.touched.Add(facility.toStdString());
        return edited;
    };
    const EditedTables touched = touching(key);

    // As the window reads them back for a Store: only the touched facility's rows of each table.
    EditedTables partial = EditedTables::Of(RowsOfFacility(rows, key));
    partial.whole = false;
    partial.touched = touched.touched;

    const auto plan = PlanStore(base, touched);
    const auto partial_plan = PlanStore(base, partial);
    const EditedTables every = EditedTables::Of(rows);
    const auto full = PlanStore(base, every);
    ASSERT_TRUE(plan && partial_plan && full);
    EXPECT_EQ(plan->RowsToWrite(), 2);
    for (const StorePlan* compared : {&*plan, &*partial_plan}) {
        EXPECT_EQ(compared->facilities.updated, full->facilities.updated);
        EXPECT_EQ(compared->addresses.updated, full->addresses.updated);
        EXPECT_EQ(compared->contacts.updated, full->contacts.updated);
        EXPECT_EQ(compared->contacts.updated_rows, full->contacts.updated_rows);
        EXPECT_TRUE(compared->rows_in_place);
    }

    const auto stored = store.Store(base, partial);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored->updated, 2);
    EXPECT_EQ(stored->inserted, 0);
    EXPECT_FALSE(stored->texts) << "nothing got a new key: the control keeps its tables";
    const LoadedRows after = LoadVendor(*database, QStringLiteral("1001"));
    EXPECT_TRUE(after.tables.facilities.rows == rows.facilities.rows);
    EXPECT_TRUE(after.tables.addresses.rows == rows.addresses.rows);
    EXPECT_TRUE(after.tables.contacts.rows == rows.contacts.rows);

    // The next rename of the same facility writes that row alone: the contact is known stored now.
    rows.facilities.rows[1][2] = QStringLiteral("Renamed again");
    const auto again = store.Store(stored->snapshot, touching(key));
    ASSERT_TRUE(again) << again.error().toStdString();
    EXPECT_EQ(again->updated, 1);
    EXPECT_EQ(again->revision, stored->revision + 1);
    EditedTables untouched = touching(key);
    untouched.touched.Clear();
    const auto nothing = store.Store(again->snapshot, untouched);
    ASSERT_TRUE(nothing) << nothing.error().toStdString();
    EXPECT_TRUE(nothing->nothing_changed);
    EXPECT_EQ(LoadVendor(*database, QStringLiteral("1001")).revision, again->revision);
}

// A Store that gives rows the database's keys hands back the tables the control is to hold under them, and the
// rows it keeps of them: they are what the database holds, so a Store of them right after finds nothing changed.
TEST_P(StoreTest, TheTablesHandedBackAfterNewKeysAreWhatTheDatabaseHolds) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1002"));
    VendorTables rows = base.tables;
    AddFacility(rows, QStringLiteral("1002"), QStringLiteral("Harbor Depot"), 13);
    EditedTables edited = EditedTables::Of(rows);
    edited.touched.Clear();
    edited.touched.Add("13N");  // the facility the user added, selected as the control adds it

    // The added rows get keys, and the control its tables again: from the touched facility's rows alone that
    // cannot be, and nothing is stored.
    EditedTables partial = EditedTables::Of(RowsOfFacility(rows, QStringLiteral("13N")));
    partial.whole = false;
    partial.touched = edited.touched;
    EXPECT_TRUE(partial.AddsRows());
    const auto refused = store.Store(base, partial);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.kind(), Failure::Kind::kRefused);
    EXPECT_EQ(LoadVendor(*database, QStringLiteral("1002")).revision, base.revision);

    EXPECT_TRUE(edited.AddsRows());
    const auto stored = store.Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored->inserted, 3);
    ASSERT_TRUE(stored->texts);
    const VendorTables handed = stored->texts->Tables();
    const LoadedRows after = LoadVendor(*database, QStringLiteral("1002"));
    EXPECT_TRUE(handed.facilities.rows == after.tables.facilities.rows);
    EXPECT_TRUE(handed.addresses.rows == after.tables.addresses.rows);
    EXPECT_TRUE(handed.contacts.rows == after.tables.contacts.rows);
    EXPECT_EQ(handed.facilities.rows.last()[0], stored->new_facility_keys.value(QStringLiteral("13N")));

    const auto nothing = store.Store(stored->snapshot, EditedTables::Of(handed));
    ASSERT_TRUE(nothing) << nothing.error().toStdString();
    EXPECT_TRUE(nothing->nothing_changed);
}

// The control deletes only facilities added since the load; a stored row missing from the tables read back means
// they are not the vendor's (the control kept another vendor's table, which it does when it refuses one that is too
// large): the Store is refused and nothing is deleted.
TEST_P(StoreTest, AStoredRowMissingFromTheTablesReadBackIsRefusedNeverDeleted) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const DemoData before = Everything(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1001"));
    const LoadedRows other = LoadVendor(*database, QStringLiteral("1002"));
    const QString key = base.tables.facilities.rows[0][0];
    const struct {
        const char* what;
        std::function<void(VendorTables&)> fault;
    } cases[] = {
        {"a stored facility, its address and contacts", [&](VendorTables& t) { RemoveFacility(t, key); }},
        {"the address of a facility kept", [](VendorTables& t) { t.addresses.rows.removeFirst(); }},
        {"one contact of a facility kept", [](VendorTables& t) { t.contacts.rows.removeAt(1); }},
        {"another vendor's contact table", [&](VendorTables& t) { t.contacts = other.tables.contacts; }},
        {"an empty contact table", [](VendorTables& t) { t.contacts.rows.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VendorTables edited = base.tables;
        c.fault(edited);
        AddFacility(edited, QStringLiteral("1001"), QStringLiteral("New Depot"), 50);
        const auto refused = store.Store(base, edited);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.kind(), Failure::Kind::kRefused);
        EXPECT_TRUE(refused.error().contains(QStringLiteral("not vendor 1001's")) ||
                    refused.error().contains(QStringLiteral("not one of vendor 1001's")))
            << refused.error().toStdString();
        ExpectSameTables(Everything(*database), before);
    }
    // A facility added and deleted again before the Store never reaches the database.
    VendorTables edited = base.tables;
    AddFacility(edited, QStringLiteral("1001"), QStringLiteral("Gone Again"), 60);
    RemoveFacility(edited, QStringLiteral("60N"));
    edited.facilities.rows[0][5] = QStringLiteral("changed");
    const auto stored = store.Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored->inserted, 0);
    EXPECT_EQ(stored->updated, 1);

    // The schema takes a facility's address and contacts with it when a facility is deleted by other means.
    QSqlQuery query(database->connection());
    ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM facilities WHERE VendorFacilityID = %1").arg(key)));
    const DemoData cascaded = Everything(*database);
    EXPECT_TRUE(RowsWhere(cascaded.vendors.All().addresses, QStringLiteral("VendorFacilityID"), key).isEmpty());
    EXPECT_TRUE(RowsWhere(cascaded.vendors.All().contacts, QStringLiteral("ObjectID"), key).isEmpty());
}

TEST_P(StoreTest, AStoreOfNothingChangedWritesNothingAndKeepsTheRevision) {
    auto first = Connect(QStringLiteral("first user"));
    auto second = Connect(QStringLiteral("second user"));
    ASSERT_TRUE(first && second);
    const LoadedRows base = LoadVendor(*first, QStringLiteral("1003"));
    const auto nothing = FacilityStore(*first).Store(base, base.tables);
    ASSERT_TRUE(nothing) << nothing.error().toStdString();
    EXPECT_TRUE(nothing->nothing_changed);
    EXPECT_EQ(nothing->revision, base.revision);
    EXPECT_EQ(LoadVendor(*first, QStringLiteral("1003")).revision, base.revision);
    // So a colleague who loaded the vendor at the same time still stores.
    const LoadedRows theirs = LoadVendor(*second, QStringLiteral("1003"));
    VendorTables edited = theirs.tables;
    edited.facilities.rows[0][2] = QStringLiteral("Renamed by a colleague");
    const auto stored = FacilityStore(*second).Store(theirs, edited);
    EXPECT_TRUE(stored) << stored.error().toStdString();
}

// Values another program wrote, holding "|", "~", tabs and line breaks, go to the control and come back through a
// Store byte for byte, on both engines.
TEST_P(StoreTest, ValuesHoldingEverySeparatorLikeCharacterPassThroughAStoreUnchanged) {
    auto database = Connect();
    ASSERT_TRUE(database);
    ASSERT_TRUE(ImportData(*database, AwkwardData()));
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1004"));
    ASSERT_EQ(base.tables.facilities.rows.size(), AwkwardValues().size());
    // As the window hands the tables to the control and reads them back, with the application's separators.
    const Separators separators;
    VendorTables edited;
    HostTable* into[] = {&edited.facilities, &edited.addresses, &edited.contacts};
    const HostTable* from[] = {&base.tables.facilities, &base.tables.addresses, &base.tables.contacts};
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(from[i]->ValueHoldingSeparator(separators));
        auto back = HostTable::FromText(from[i]->ToText(separators), separators, HostTable::Form::kHandedIn);
        ASSERT_TRUE(back) << back.error().toStdString();
        *into[i] = std::move(*back);
    }
    edited.facilities.rows[0][2] += QStringLiteral(" | typed");
    const auto stored = FacilityStore(*database).Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(stored->updated, 1) << "only the row the user changed";
    const LoadedRows after = LoadVendor(*database, QStringLiteral("1004"));
    EXPECT_EQ(after.tables.facilities.rows[0][2], AwkwardValues()[0] + QStringLiteral(" | typed"));
    EXPECT_TRUE(after.tables.facilities.rows.mid(1) == base.tables.facilities.rows.mid(1));
    EXPECT_TRUE(after.tables.contacts.rows == base.tables.contacts.rows);
}

// A Store that fails after some rows were written leaves the database exactly as it was, and the same edits
// stored again once the fault is gone go through: nothing is lost.
TEST_P(StoreTest, AFailureHalfWayRollsEverythingBack) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const DemoData before = Everything(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1001"));
    VendorTables edited = base.tables;
    AddFacility(edited, QStringLiteral("1001"), QStringLiteral("Rollback Depot"), 40);
    edited.facilities.rows[0][2] = QStringLiteral("Renamed");
    edited.addresses.rows[1][4] = QStringLiteral("2 New Street");
    // The last contact names a country the database does not hold: its insert fails, after the facility's.
    edited.contacts.rows.last()[7] = QStringLiteral("999");

    const auto failed = store.Store(base, edited);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.kind(), Failure::Kind::kOther);
    EXPECT_FALSE(failed.error().isEmpty());
    ExpectSameTables(Everything(*database), before);
    EXPECT_EQ((*store.Vendors())[0].revision, base.revision);
    EXPECT_TRUE(store.History(base.tables.facilities.rows[0][0])->isEmpty()) << "history of a Store rolled back";

    const struct {
        const char* what;
        std::function<void(VendorTables&)> fault;
    } refused_before_writing[] = {
        {"a number column holding text", [](VendorTables& t) { t.contacts.rows.last()[7] = QStringLiteral("12a"); }},
        {"a facility of another vendor", [](VendorTables& t) { t.facilities.rows[0][1] = QStringLiteral("1002"); }},
        {"a plain key never loaded", [](VendorTables& t) { t.facilities.rows[0][0] = QStringLiteral("999999"); }},
        {"a row of a facility not kept", [](VendorTables& t) { t.addresses.rows[0][1] = QStringLiteral("424242"); }},
        {"other columns", [](VendorTables& t) { t.addresses.columns[3] = QStringLiteral("Other"); }},
    };
    for (const auto& c : refused_before_writing) {
        SCOPED_TRACE(c.what);
        VendorTables faulty = edited;
        faulty.contacts.rows.last()[7] = QStringLiteral("124");
        c.fault(faulty);
        const auto refused = store.Store(base, faulty);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.kind(), Failure::Kind::kRefused);
        EXPECT_FALSE(refused.error().isEmpty());
    }
    ExpectSameTables(Everything(*database), before);

    edited.contacts.rows.last()[7] = QStringLiteral("124");
    const auto stored = store.Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    const LoadedRows after = LoadVendor(*database, QStringLiteral("1001"));
    EXPECT_EQ(after.tables.facilities.rows.size(), base.tables.facilities.rows.size() + 1);
    EXPECT_EQ(after.tables.facilities.rows[0][2], QStringLiteral("Renamed"));

    // The Store that went through wrote its whole history, under its revision, with who and when.
    EXPECT_EQ(after.last_stored_by, database->UserName());
    EXPECT_FALSE(after.last_stored_by.isEmpty());
    const auto history_of = [&](const QString& facility) {
        QStringList lines;
        const auto history = store.History(facility);
        EXPECT_TRUE(history) << history.error().toStdString();
        for (const FieldChange& change : history ? *history : QList<FieldChange>()) {
            EXPECT_EQ(change.stamp.revision, after.revision);
            EXPECT_EQ(change.stamp.stored_by, after.last_stored_by);
            EXPECT_EQ(change.stamp.stored_at, after.last_stored);
            lines.append(QStringLiteral("%1 %2:%3>%4")
                             .arg(change.table->name, change.field, change.old_value, change.new_value));
        }
        return lines;
    };
    EXPECT_EQ(history_of(base.tables.facilities.rows[0][0]),
              QStringList({QStringLiteral("facilities Name:%1>Renamed").arg(base.tables.facilities.rows[0][2])}));
    const QString second = base.tables.addresses.rows[1][1];
    EXPECT_EQ(
        history_of(second),
        QStringList(
            {QStringLiteral("facility_addresses Street1:%1>2 New Street").arg(base.tables.addresses.rows[1][4])}));
    const QString added = after.tables.facilities.rows.last()[0];
    const QStringList added_history = history_of(added);
    EXPECT_EQ(added_history.size(), 5 + 9 + 8) << added_history.join('\n').toStdString();
    EXPECT_TRUE(added_history.contains(QStringLiteral("facilities Name:>Rollback Depot")));
    EXPECT_TRUE(added_history.contains(QStringLiteral("facility_contacts Name:>Bo Chen")));
}

TEST_P(StoreTest, AStoreFromStaleRowsIsRefusedAndNothingOfEitherUserIsLost) {
    auto first = Connect(QStringLiteral("first user"));
    auto second = Connect(QStringLiteral("second user"));
    ASSERT_TRUE(first && second);
    const LoadedRows first_base = LoadVendor(*first, QStringLiteral("1003"));
    const LoadedRows second_base = LoadVendor(*second, QStringLiteral("1003"));
    VendorTables first_edits = first_base.tables;
    VendorTables second_edits = second_base.tables;
    first_edits.facilities.rows[0][2] = QStringLiteral("First user's name");
    second_edits.facilities.rows[0][2] = QStringLiteral("Second user's name");
    AddFacility(second_edits, QStringLiteral("1003"), QStringLiteral("Second user's depot"), 1);

    ASSERT_TRUE(FacilityStore(*first).Store(first_base, first_edits));
    const auto refused = FacilityStore(*second).Store(second_base, second_edits);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.kind(), Failure::Kind::kConflict);
    EXPECT_EQ(refused.error(), QStringLiteral("changed by someone else since you opened it"));
    const LoadedRows now = LoadVendor(*second, QStringLiteral("1003"));
    EXPECT_EQ(now.tables.facilities.rows[0][2], QStringLiteral("First user's name"));
    EXPECT_EQ(now.tables.facilities.rows.size(), first_base.tables.facilities.rows.size());

    // Another vendor is not held up by it.
    const LoadedRows other = LoadVendor(*second, QStringLiteral("1002"));
    VendorTables other_edits = other.tables;
    other_edits.facilities.rows[0][5] = QStringLiteral("stored beside");
    EXPECT_TRUE(FacilityStore(*second).Store(other, other_edits));

    // The second user's edits are merged with the first's rather than made again: the name both changed is the
    // second user's choice, the facility added stays.
    auto merge = MergeVendor(second_base.tables, now.tables, second_edits);
    ASSERT_TRUE(merge);
    ASSERT_EQ(merge->conflicts.size(), 1);
    merge->conflicts[0].choice = MergeConflict::Choice::kMine;
    ASSERT_TRUE(FacilityStore(*second).Store(now, merge->Combined()));
    const LoadedRows merged = LoadVendor(*second, QStringLiteral("1003"));
    EXPECT_EQ(merged.tables.facilities.rows[0][2], QStringLiteral("Second user's name"));
    EXPECT_EQ(merged.tables.facilities.rows.size(), first_base.tables.facilities.rows.size() + 1);
    // Both Stores are in the facility's history, the newest first.
    const auto history = FacilityStore(*second).History(merged.tables.facilities.rows[0][0]);
    ASSERT_TRUE(history);
    ASSERT_EQ(history->size(), 2);
    EXPECT_EQ((*history)[0].old_value, QStringLiteral("First user's name"));
    EXPECT_EQ((*history)[1].new_value, QStringLiteral("First user's name"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::kSqlite, Engine::kPostgresql), EngineName);

}  // namespace
}  // namespace pelmora::demo::testing
