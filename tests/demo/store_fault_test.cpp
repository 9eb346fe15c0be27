// The store in a hostile environment, on both engines: a lock another user holds, a server stopped and started
// again in the middle of a session, a database the user may not write, and a Store killed with SIGKILL half-way.
// In each, nothing is lost: the wait ends with a message, the failed Store can simply be made again, and the
// database is whole afterwards.
#include <unistd.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <optional>

#include "as_nobody.h"
#include "store_test_fixture.h"

namespace pelmora::demo::testing {
namespace {

using VendorTables = VendorStore::VendorTables;

constexpr int kChildFacilities = 8000;

VendorTables Renamed(const LoadedRows& base, const QString& name) {
    VendorTables edited = base.tables;
    edited.facilities.rows[0][2] = name;
    return edited;
}

qint64 Count(Database& database, const QString& statement) {
    QSqlQuery query(database.connection());
    return query.exec(statement) && query.next() ? query.value(0).toLongLong() : -1;
}

TEST_P(StoreTest, ALockAnotherUserHoldsEndsTheWaitWithAMessageAndTheStoreCanBeRepeated) {
    auto holder = Connect(QStringLiteral("holder"));
    DatabaseLocation impatient = location_;
    impatient.lock_wait_ms = 300;
    auto waiter = OpenApplicationDatabase(impatient, QStringLiteral("waiter"), SeedData);
    ASSERT_TRUE(holder && waiter);
    FacilityStore store(*waiter->database);
    const LoadedRows base = LoadVendor(*waiter->database, QStringLiteral("1001"));
    const VendorTables edited = Renamed(base, QStringLiteral("Kept through the wait"));

    // The other user is in the middle of a Store of the same vendor.
    ASSERT_TRUE(holder->BeginWrite());
    ASSERT_TRUE(holder->Exec(QStringLiteral("UPDATE vendors SET Name = Name WHERE VendorID = 1001"), "hold"));
    QElapsedTimer waited;
    waited.start();
    const auto locked = store.Store(base, edited);
    std::printf("[ figures  ] the Store gave up after %lld ms (lock wait 300 ms)\n",
                static_cast<long long>(waited.elapsed()));
    ASSERT_FALSE(locked);
    EXPECT_EQ(locked.kind(), Failure::Kind::kLocked) << locked.error().toStdString();
    EXPECT_TRUE(locked.error().contains(QStringLiteral("another user"))) << locked.error().toStdString();
    // Reading is not held up meanwhile.
    EXPECT_TRUE(FacilityStore(*waiter->database).Load(QStringLiteral("1002")));
    holder->Rollback();

    const auto stored = store.Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    EXPECT_EQ(LoadVendor(*holder, QStringLiteral("1001")).tables.facilities.rows[0][2],
              QStringLiteral("Kept through the wait"));
}

TEST_P(StoreTest, AServerRestartedMidSessionIsConnectedAgainAndTheFailedStoreRepeated) {
    if (GetParam() == Engine::kSqlite) GTEST_SKIP() << "a SQLite file has no server to restart";
    auto database = Connect();
    ASSERT_TRUE(database);
    FacilityStore store(*database);
    const LoadedRows base = LoadVendor(*database, QStringLiteral("1001"));
    const VendorTables edited = Renamed(base, QStringLiteral("Stored after the restart"));

    cluster_->StopServer();
    const auto lost = store.Store(base, edited);
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.kind(), Failure::Kind::kConnectionLost) << lost.error().toStdString();
    EXPECT_TRUE(lost.error().contains(location_.Display())) << "the message names the server";
    const auto not_loaded = store.Load(QStringLiteral("1002"));
    ASSERT_FALSE(not_loaded);
    EXPECT_EQ(not_loaded.kind(), Failure::Kind::kConnectionLost);
    QString why;
    ASSERT_TRUE(cluster_->StartServer(&why)) << why.toStdString();

    // The same Store, made again, goes through on a new connection.
    const auto stored = store.Store(base, edited);
    ASSERT_TRUE(stored) << stored.error().toStdString();
    // A restart between two actions is not even noticed.
    cluster_->StopServer();
    ASSERT_TRUE(cluster_->StartServer(&why)) << why.toStdString();
    const auto loaded = LoadRows(store, QStringLiteral("1001"));
    ASSERT_TRUE(loaded) << loaded.error().toStdString();
    EXPECT_EQ(loaded->tables.facilities.rows[0][2], QStringLiteral("Stored after the restart"));
}

TEST_P(StoreTest, ADatabaseTheUserMayNotWriteOpensReadOnlyAndAStoreWritesNothing) {
    DemoData before;
    {
        auto database = Connect();
        ASSERT_TRUE(database);
        before = Everything(*database);
    }
    DatabaseLocation reader = location_;
    std::optional<AsNobody> as_nobody;
    if (GetParam() == Engine::kSqlite) {
        QFile::setPermissions(location_.file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        const QString folder = QFileInfo(location_.file).absolutePath();
        QFile::setPermissions(folder, QFile::Permissions(0x7777));
        as_nobody.emplace();
    } else {
        QString error;
        const QString database = location_.database;
        for (const QString& statement :
             {QStringLiteral("DO $$ BEGIN CREATE ROLE reader LOGIN; EXCEPTION WHEN duplicate_object THEN NULL; END $$"),
              QStringLiteral("GRANT SELECT ON ALL TABLES IN SCHEMA public TO reader")}) {
            ASSERT_TRUE(cluster_->RunAsAdmin(database, statement, &error)) << error.toStdString();
        }
        reader.user = QStringLiteral("reader");
    }
    {
        auto opened = OpenApplicationDatabase(reader, QStringLiteral("reader"), SeedData);
        ASSERT_TRUE(opened) << opened.error().toStdString();
        EXPECT_FALSE(opened->may_write);
        FacilityStore store(*opened->database);
        const auto base = LoadRows(store, QStringLiteral("1001"));
        ASSERT_TRUE(base) << base.error().toStdString();
        const auto refused = store.Store(*base, Renamed(*base, QStringLiteral("Never stored")));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.kind(), Failure::Kind::kReadOnly) << refused.error().toStdString();
    }
    as_nobody.reset();
    if (GetParam() == Engine::kSqlite) QFile::setPermissions(location_.file, QFile::ReadOwner | QFile::WriteOwner);
    auto database = Connect(QStringLiteral("owner again"));
    ASSERT_TRUE(database);
    const DemoData after = Everything(*database);
    EXPECT_TRUE(after.vendors.All().facilities.rows == before.vendors.All().facilities.rows);
}

// A password never comes from the command line; the server gets it from PGPASSWORD (or libpq's password file),
// or from the application, which asks the user, and a connection without one says that a password is wanted.
TEST_P(StoreTest, APasswordComesFromTheEnvironmentOrTheUserNeverFromTheCommandLine) {
    const auto refused = DatabaseLocation::Parse(QStringLiteral("postgresql://me:secret@localhost/pelmora"));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().contains(QStringLiteral("PGPASSWORD"))) << refused.error().toStdString();
    if (GetParam() == Engine::kSqlite) return;

    QString error;
    static int roles = 0;
    const QString role = QStringLiteral("keeper%1").arg(++roles);
    ASSERT_TRUE(cluster_->AddRoleWithPassword(role, QStringLiteral("s3cret"), &error)) << error.toStdString();
    ASSERT_TRUE(Connect());  // the owner prepares the database
    ASSERT_TRUE(cluster_->RunAsAdmin(
        location_.database, QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO %1").arg(role), &error))
        << error.toStdString();
    DatabaseLocation keeper = location_;
    keeper.user = role;
    const auto without = Database::Open(keeper, QStringLiteral("without"));
    ASSERT_FALSE(without);
    EXPECT_EQ(without.kind(), Failure::Kind::kPassword) << without.error().toStdString();

    qputenv("PGPASSWORD", "s3cret");
    const auto from_environment = Database::Open(keeper, QStringLiteral("from environment"));
    qunsetenv("PGPASSWORD");
    EXPECT_TRUE(from_environment) << from_environment.error().toStdString();

    keeper.password = QStringLiteral("s3cret");  // as the password dialog sets it
    const auto asked = Database::Open(keeper, QStringLiteral("asked"));
    ASSERT_TRUE(asked) << asked.error().toStdString();
    EXPECT_FALSE((*asked)->location().Display().contains(QStringLiteral("s3cret")));
}

// kill -9 in the middle of a large Store, at several moments: afterwards the database passes its integrity and
// foreign-key checks, and the vendor holds either all the new facilities, each with its address and contact, at
// the next revision, or none of them at the old one.
TEST_P(StoreTest, AStoreKilledHalfWayLeavesTheVendorWholeOrUntouched) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const QString where = GetParam() == Engine::kSqlite ? location_.file : cluster_->AdminUrl(location_.database);
    const QString facilities = QStringLiteral("SELECT COUNT(*) FROM facilities WHERE VendorID = 1001");
    const QString revision = QStringLiteral("SELECT Revision FROM vendors WHERE VendorID = 1001");
    QStringList outcomes;
    for (const int delay_ms : {0, 150, 400, 900, 2500}) {
        SCOPED_TRACE(delay_ms);
        const qint64 facilities_before = Count(*database, facilities);
        const qint64 revision_before = Count(*database, revision);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--store-child=") + where});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray said;
        while (!said.contains("storing") && child.waitForReadyRead(60000)) said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("storing")) << said.toStdString() << child.readAllStandardError().toStdString();
        QThread::msleep(delay_ms);
        ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
        child.waitForFinished();
        said += child.readAllStandardOutput();

        const qint64 facilities_after = Count(*database, facilities);
        const qint64 revision_after = Count(*database, revision);
        const bool whole =
            facilities_after == facilities_before + kChildFacilities && revision_after == revision_before + 1;
        const bool untouched = facilities_after == facilities_before && revision_after == revision_before;
        EXPECT_TRUE(whole || untouched) << facilities_before << " -> " << facilities_after << " facilities, revision "
                                        << revision_before << " -> " << revision_after;
        if (said.contains("\nstored\n")) {
            EXPECT_TRUE(whole) << "the child said it stored";
        }
        outcomes.append(QStringLiteral("%1 ms: %2").arg(delay_ms).arg(whole ? "stored whole" : "untouched"));
        EXPECT_EQ(
            Count(*database, QStringLiteral("SELECT COUNT(*) FROM facilities f WHERE NOT EXISTS (SELECT 1 FROM "
                                            "facility_addresses a WHERE a.VendorFacilityID = f.VendorFacilityID)")),
            0)
            << "a facility without its address";
        EXPECT_EQ(Count(*database, QStringLiteral("SELECT COUNT(*) FROM facility_contacts c WHERE NOT EXISTS (SELECT 1 "
                                                  "FROM facilities f WHERE f.VendorFacilityID = c.ObjectID)")),
                  0)
            << "a contact of no facility";
        if (GetParam() == Engine::kSqlite) {
            QSqlQuery check(database->connection());
            ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            EXPECT_EQ(check.value(0).toString(), QStringLiteral("ok"));
            ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA foreign_key_check")));
            EXPECT_FALSE(check.next()) << "a row names one that is not there";
        }
    }
    std::printf("[ figures  ] %s: %s\n", EngineName(::testing::TestParamInfo<Engine>(GetParam(), 0)).c_str(),
                qPrintable(outcomes.join(QStringLiteral("; "))));
}

}  // namespace

int StoreChild(const QString& where) {
    const auto location = DatabaseLocation::Parse(where);
    auto database = location ? Database::Open(*location, QStringLiteral("child")) : location.failure();
    if (!database) {
        std::fprintf(stderr, "%s\n", qPrintable(database.error()));
        return 2;
    }
    FacilityStore store(**database);
    const auto base = LoadRows(store, QStringLiteral("1001"));
    if (!base) return 2;
    VendorTables edited = base->tables;
    for (int i = 0; i < kChildFacilities; ++i) {
        const QString facility = QStringLiteral("%1N").arg(3 * i + 1);
        edited.facilities.rows.append(
            {facility, "1001", QStringLiteral("Killed %1").arg(i), "1", "1", "", "2026-03-04"});
        edited.addresses.rows.append({QStringLiteral("%1N").arg(3 * i + 2), facility, "21", "Ann Lee", "1 Main St", "",
                                      "Toronto", "124", "124001", "M5H", "555", "", "", "2026-03-04"});
        edited.contacts.rows.append({QStringLiteral("%1N").arg(3 * i + 3), facility, "22", "Bo Chen", "2 King St", "",
                                     "Toronto", "124", "124001", "M5J", "556", "", ""});
    }
    std::printf("storing\n");
    std::fflush(stdout);
    const auto stored = store.Store(*base, edited);
    std::printf("%s\n", stored ? "stored" : qPrintable(stored.error()));
    std::fflush(stdout);
    return stored ? 0 : 1;
}

}  // namespace pelmora::demo::testing
