// The store on a real SQLite file and a real PostgreSQL server: first start and seeding, migrations, a round trip
// of every table, the control's temporary keys mapped, deletes cascading, a failure rolled back whole, and the
// revision that refuses a Store made from stale rows.
#include <QSqlQuery>

#include "schema.h"
#include "store_test_fixture.h"
#include "table_writer.h"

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

// Takes a facility out as the control deletes one: its row, its address row and its contact rows.
void RemoveFacility(VendorTables& tables, const QString& key) {
    const auto drop = [&key](HostTable& table, int column) {
        table.rows.removeIf([&](const QStringList& row) { return row[column] == key; });
    };
    drop(tables.facilities, 0);
    drop(tables.addresses, 1);
    drop(tables.contacts, 1);
}

int SchemaVersion(Database& database) {
    QSqlQuery query(database.connection());
    return query.exec(QStringLiteral("SELECT version FROM schema_version")) && query.next() ? query.value(0).toInt() : -1;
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
    EXPECT_EQ(actual.vendor_names, expected.vendor_names);
}

TEST_P(StoreTest, FirstStartCreatesTheSchemaAndSeedsTheSampleDataOnce) {
    bool created = false;
    auto database = Connect(QStringLiteral("first"), &created);
    ASSERT_TRUE(database);
    EXPECT_TRUE(created);
    EXPECT_EQ(SchemaVersion(*database), CurrentSchemaVersion());
    const DemoData seed = SeedData();
    const DemoData stored = Everything(*database);
    EXPECT_EQ(stored.countries.rows.size(), seed.countries.rows.size());
    EXPECT_EQ(stored.states.rows.size(), seed.states.rows.size());
    EXPECT_EQ(stored.vendors.All().facilities.rows, seed.vendors.All().facilities.rows);
    EXPECT_EQ(stored.vendors.All().contacts.rows.size(), seed.vendors.All().contacts.rows.size());
    const QList<VendorInfo> vendors = FacilityStore(*database).Vendors();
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
        ASSERT_TRUE(query.exec(QStringLiteral("UPDATE schema_version SET version = 1")));
    }
    {
        bool created = true;
        auto database = Connect(QStringLiteral("migrating"), &created);
        ASSERT_TRUE(database);
        EXPECT_FALSE(created);
        EXPECT_EQ(SchemaVersion(*database), 2);
        QSqlQuery query(database->connection());
        EXPECT_FALSE(query.exec(QStringLiteral("CREATE INDEX facility_contacts_by_facility ON facility_contacts (ObjectID)")))
            << "the migration made the index again";
        query.exec(QStringLiteral("UPDATE schema_version SET version = 99"));
    }
    QString error;
    EXPECT_EQ(OpenApplicationDatabase(location_, QStringLiteral("newer"), SeedData, nullptr, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("newer program"))) << error.toStdString();
}

TEST_P(StoreTest, EveryTableMakesTheRoundTripThroughADataFolder) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const DemoData before = Everything(*database);
    const QList<VendorInfo> vendors_before = FacilityStore(*database).Vendors();
    QTemporaryDir folder;
    QString error;
    ASSERT_TRUE(SaveDataFolder(before, folder.path(), Separators{}, &error)) << error.toStdString();
    auto loaded = LoadDataFolder(folder.path(), Separators{}, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    loaded->vendor_names = before.vendor_names;  // the folder holds the seven tables, not the vendors' names
    ASSERT_TRUE(ImportData(*database, *loaded, &error)) << error.toStdString();
    ExpectSameTables(Everything(*database), before);
    // The import moved every vendor's revision on: rows read before it are stale.
    const QList<VendorInfo> vendors_after = FacilityStore(*database).Vendors();
    ASSERT_EQ(vendors_after.size(), vendors_before.size());
    for (qsizetype i = 0; i < vendors_after.size(); ++i) {
        EXPECT_EQ(vendors_after[i].revision, vendors_before[i].revision + 1);
    }
}

TEST_P(StoreTest, TemporaryKeysGetTheDatabasesKeysInEveryRowThatNamesThem) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const VendorSnapshot base = LoadVendor(*database, QStringLiteral("1002"));
    VendorTables edited = base.tables;
    AddFacility(edited, QStringLiteral("1002"), QStringLiteral("Harbor Depot"), 13);
    edited.facilities.rows[0][5] = QStringLiteral("Comment changed");

    const StoreResult result = store.Store(base, edited);
    ASSERT_TRUE(result.stored()) << result.message.toStdString();
    EXPECT_EQ(result.inserted, 3);
    EXPECT_EQ(result.updated, 1);
    EXPECT_EQ(result.revision, base.revision + 1);

    const VendorSnapshot after = LoadVendor(*database, QStringLiteral("1002"));
    EXPECT_EQ(after.revision, result.revision);
    EXPECT_EQ(after.last_stored, result.stored_at);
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
    ASSERT_TRUE(store.Store(after, more).stored());
    const auto second = RowsWhere(LoadVendor(*database, QStringLiteral("1002")).tables.facilities,
                                  QStringLiteral("Name"), QStringLiteral("Second Depot"));
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(second[0][0], key);
}

TEST_P(StoreTest, ADeletedFacilityTakesItsAddressAndContactsWithIt) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const VendorSnapshot base = LoadVendor(*database, QStringLiteral("1001"));
    const QString key = base.tables.facilities.rows[0][0];
    ASSERT_FALSE(RowsWhere(base.tables.contacts, QStringLiteral("ObjectID"), key).isEmpty());
    VendorTables edited = base.tables;
    RemoveFacility(edited, key);
    const StoreResult result = FacilityStore(*database).Store(base, edited);
    ASSERT_TRUE(result.stored()) << result.message.toStdString();
    EXPECT_EQ(result.deleted, 1 + 1 + 5);  // the facility, its address, its five contacts

    const DemoData after = Everything(*database);
    EXPECT_TRUE(RowsWhere(after.vendors.All().facilities, QStringLiteral("VendorFacilityID"), key).isEmpty());
    EXPECT_TRUE(RowsWhere(after.vendors.All().addresses, QStringLiteral("VendorFacilityID"), key).isEmpty());
    EXPECT_TRUE(RowsWhere(after.vendors.All().contacts, QStringLiteral("ObjectID"), key).isEmpty());

    // The schema cascades as well, for a facility deleted by other means.
    const QString other = base.tables.facilities.rows[1][0];
    QSqlQuery query(database->connection());
    ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM facilities WHERE VendorFacilityID = %1").arg(other)));
    const DemoData cascaded = Everything(*database);
    EXPECT_TRUE(RowsWhere(cascaded.vendors.All().addresses, QStringLiteral("VendorFacilityID"), other).isEmpty());
    EXPECT_TRUE(RowsWhere(cascaded.vendors.All().contacts, QStringLiteral("ObjectID"), other).isEmpty());
}

// A Store that fails after some rows were written leaves the database exactly as it was, and the same edits
// stored again once the fault is gone go through: nothing is lost.
TEST_P(StoreTest, AFailureHalfWayRollsEverythingBack) {
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const DemoData before = Everything(*database);
    const VendorSnapshot base = LoadVendor(*database, QStringLiteral("1001"));
    VendorTables edited = base.tables;
    AddFacility(edited, QStringLiteral("1001"), QStringLiteral("Rollback Depot"), 40);
    edited.facilities.rows[0][2] = QStringLiteral("Renamed");
    RemoveFacility(edited, base.tables.facilities.rows[1][0]);
    // The last contact names a country the database does not hold: its insert fails, after the facility's.
    edited.contacts.rows.last()[7] = QStringLiteral("999");

    const StoreResult failed = store.Store(base, edited);
    EXPECT_EQ(failed.outcome, StoreResult::Outcome::kFailed);
    EXPECT_FALSE(failed.message.isEmpty());
    ExpectSameTables(Everything(*database), before);
    EXPECT_EQ(store.Vendors()[0].revision, base.revision);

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
        const StoreResult refused = store.Store(base, faulty);
        EXPECT_EQ(refused.outcome, StoreResult::Outcome::kFailed);
        EXPECT_FALSE(refused.message.isEmpty());
    }
    ExpectSameTables(Everything(*database), before);

    edited.contacts.rows.last()[7] = QStringLiteral("124");
    const StoreResult stored = store.Store(base, edited);
    ASSERT_TRUE(stored.stored()) << stored.message.toStdString();
    const VendorSnapshot after = LoadVendor(*database, QStringLiteral("1001"));
    EXPECT_EQ(after.tables.facilities.rows.size(), base.tables.facilities.rows.size());
    EXPECT_EQ(after.tables.facilities.rows[0][2], QStringLiteral("Renamed"));
}

TEST_P(StoreTest, AStoreFromStaleRowsIsRefusedAndNothingOfEitherUserIsLost) {
    auto first = Connect(QStringLiteral("first user"));
    auto second = Connect(QStringLiteral("second user"));
    ASSERT_TRUE(first && second);
    const VendorSnapshot first_base = LoadVendor(*first, QStringLiteral("1003"));
    const VendorSnapshot second_base = LoadVendor(*second, QStringLiteral("1003"));
    VendorTables first_edits = first_base.tables;
    VendorTables second_edits = second_base.tables;
    first_edits.facilities.rows[0][2] = QStringLiteral("First user's name");
    second_edits.facilities.rows[0][2] = QStringLiteral("Second user's name");
    AddFacility(second_edits, QStringLiteral("1003"), QStringLiteral("Second user's depot"), 1);

    ASSERT_TRUE(FacilityStore(*first).Store(first_base, first_edits).stored());
    const StoreResult refused = FacilityStore(*second).Store(second_base, second_edits);
    EXPECT_EQ(refused.outcome, StoreResult::Outcome::kConflict);
    EXPECT_EQ(refused.message, QStringLiteral("changed by someone else since you opened it"));
    const VendorSnapshot now = LoadVendor(*second, QStringLiteral("1003"));
    EXPECT_EQ(now.tables.facilities.rows[0][2], QStringLiteral("First user's name"));
    EXPECT_EQ(now.tables.facilities.rows.size(), first_base.tables.facilities.rows.size());

    // Another vendor is not held up by it.
    const VendorSnapshot other = LoadVendor(*second, QStringLiteral("1002"));
    EXPECT_TRUE(FacilityStore(*second).Store(other, other.tables).stored());

    // The second user reloads and makes the edits again on the current rows.
    VendorTables again = now.tables;
    AddFacility(again, QStringLiteral("1003"), QStringLiteral("Second user's depot"), 1);
    EXPECT_TRUE(FacilityStore(*second).Store(now, again).stored());
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreTest, ::testing::Values(Engine::kSqlite, Engine::kPostgresql), EngineName);

}  // namespace
}  // namespace pelmora::demo::testing
