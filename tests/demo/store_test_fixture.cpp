/*
 * Supports the store tests on both engines. For SQLite, SetUp gives each test a database file in a
 * fresh temporary folder. For PostgreSQL, it gives each test a new database on one shared cluster,
 * which RunCluster starts on first need and a gtest global environment destroys at the end of the
 * run. A Qt message handler installed in main collects every message above debug and info level
 * into a shared list under a mutex. SetUp clears that list and TearDown fails the test if any
 * message that is not allowed remains. main also lets the same program act as a child process when
 * started with a single --store-child= argument, without gtest.
 */
#include "store_test_fixture.h"

#include <QCoreApplication>
#include <algorithm>
#include <mutex>

namespace pelmora::demo::testing {
namespace {

// Starts the cluster once and stops it when the run ends, whatever the tests' outcome.
class ClusterEnvironment : public ::testing::Environment {
public:
    // Resetting the pointer destroys the cluster, whose destructor stops the server and removes
    // its folder. gtest calls this once after all tests, so it runs whether they passed or failed.
    void TearDown() override { cluster.reset(); }

    std::unique_ptr<ThrowawayPostgres> cluster;
    // tried makes RunCluster attempt Start at most once per run. A failed attempt is remembered
    // through missing and why, so every later PostgreSQL test reports the same outcome without
    // retrying.
    bool tried = false;
    bool missing = false;
    QString why;
};

// Registered during static initialisation. gtest takes ownership of the environment, so the
// pointer stays valid for the whole run and is never deleted here.
ClusterEnvironment* const environment =
    static_cast<ClusterEnvironment*>(::testing::AddGlobalTestEnvironment(new ClusterEnvironment));

// Never reset, so every extra database made in the run gets its own number, across tests and both
// engines.
std::atomic<int> database_count{0};

// What Qt printed during a test: the driver's warnings (a statement it could not free, say) are faults too.
QStringList qt_messages;
std::mutex qt_messages_mutex;  // the load test's connections run in threads of their own

void RecordQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const std::lock_guard lock(qt_messages_mutex);
    // Debug and info messages are dropped. Warnings, critical and fatal messages are kept for
    // TearDown to judge.
    if (type != QtDebugMsg && type != QtInfoMsg) qt_messages.append(message);
}

}  // namespace

ThrowawayPostgres* RunCluster(QString* why, bool* missing) {
    if (!environment->tried) {
        environment->tried = true;
        environment->cluster = std::make_unique<ThrowawayPostgres>();
        // On failure the half-made cluster is destroyed at once, removing its folder, and later
        // callers receive a null pointer together with the stored reason.
        if (!environment->cluster->Start(&environment->why, &environment->missing)) environment->cluster.reset();
    }
    *why = environment->why;
    *missing = environment->missing;
    return environment->cluster.get();
}

DemoData SeedData() { return BuiltInData(FallbackCountries()); }

std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::kSqlite ? "Sqlite" : "Postgresql";
}

void StoreTest::TearDown() {
    const std::lock_guard lock(qt_messages_mutex);
    // Removes each message that begins with any allowed prefix; whatever remains fails the test
    // and is printed one message per line.
    qt_messages.removeIf([this](const QString& message) {
        return std::any_of(allowed_messages_.begin(), allowed_messages_.end(),
                           [&message](const QString& start) { return message.startsWith(start); });
    });
    EXPECT_TRUE(qt_messages.isEmpty()) << "Qt printed: " << qt_messages.join(QStringLiteral("\n")).toStdString();
}

void StoreTest::SetUp() {
    {
        const std::lock_guard lock(qt_messages_mutex);
        // Clears messages left from a previous test, so each test is judged only on what it
        // printed itself; this also happens before a possible skip.
        qt_messages.clear();
    }
    // SQLite needs no server. The file does not exist yet, and it disappears with folder_ when the
    // fixture is destroyed.
    if (GetParam() == Engine::kSqlite) {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        location_.file = folder_->filePath(QStringLiteral("pelmora.db"));
        return;
    }
    QString why;
    bool missing = false;
    cluster_ = RunCluster(&why, &missing);
    // Missing software turns into a skip. Any other start failure reaches the assertion below and
    // fails the test with the reason.
    if (cluster_ == nullptr && missing) GTEST_SKIP() << "PostgreSQL tests skipped: " << why.toStdString();
    ASSERT_NE(cluster_, nullptr) << why.toStdString();
    // Each PostgreSQL test gets a fresh database of its own on the shared cluster, so no test sees
    // another's rows.
    location_ = AnotherDatabase();
}

DatabaseLocation StoreTest::AnotherDatabase() {
    DatabaseLocation location;
    if (GetParam() == Engine::kSqlite) {
        // For example, when the counter reaches 3 this names another-3.db in this test's folder.
        location.file = folder_->filePath(QStringLiteral("another-%1.db").arg(++database_count));
        return location;
    }
    QString error;
    // For example, a counter value of 7 creates database test_7. On failure the URL is empty and
    // the expectation records the error.
    const QString url = cluster_->CreateDatabase(QStringLiteral("test_%1").arg(++database_count), &error);
    EXPECT_FALSE(url.isEmpty()) << error.toStdString();
    auto parsed = DatabaseLocation::Parse(url);
    EXPECT_TRUE(parsed) << parsed.error().toStdString();
    // On a parse failure an empty location is returned. The test already carries a non-fatal
    // failure, because EXPECT is used here rather than ASSERT in a function that returns a value.
    return parsed ? *parsed : location;
}

std::unique_ptr<Database> StoreTest::Connect(const QString& name, bool* created) {
    // A newly created database is seeded through SeedData, the same way the application seeds one.
    auto opened = OpenApplicationDatabase(location_, name, SeedData);
    EXPECT_TRUE(opened) << opened.error().toStdString();
    if (!opened) return nullptr;
    if (created) *created = opened->created;
    return std::move(opened->database);
}

LoadedRows StoreTest::LoadVendor(Database& database, const QString& vendor) {
    FacilityStore store(database);
    auto loaded = LoadRows(store, vendor);
    EXPECT_TRUE(loaded) << loaded.error().toStdString();
    return loaded ? *loaded : LoadedRows{};
}

DemoData StoreTest::Everything(Database& database) {
    auto data = ExportData(database);
    EXPECT_TRUE(data) << data.error().toStdString();
    return data ? *data : DemoData{};
}

QString StoreTest::Value(const HostTable& table, const QStringList& row, const QString& column) {
    // QStringList::value returns an empty string for an index outside the row, so a short row
    // gives an empty value instead of a crash.
    return row.value(table.ColumnIndex(column));
}

}  // namespace pelmora::demo::testing

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QByteArray child_option("--store-child=");
    // Child mode is chosen only when there is exactly one argument with this prefix. For example,
    // "--store-child=/tmp/x.db" passes "/tmp/x.db" to StoreChild, which runs before the message
    // handler and gtest are set up.
    if (argc == 2 && QByteArray(argv[1]).startsWith(child_option)) {
        return pelmora::demo::testing::StoreChild(QString::fromUtf8(QByteArray(argv[1]).mid(child_option.size())));
    }
    // Installed before any test runs, so warnings from every thread, including the load test's
    // connection threads, reach the shared list.
    qInstallMessageHandler(pelmora::demo::testing::RecordQtMessage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
