#include "store_test_fixture.h"

#include <QCoreApplication>

#include "throwaway_postgres.h"

namespace pelmora::demo::testing {
namespace {

// Starts the cluster once and stops it when the run ends, whatever the tests' outcome.
class ClusterEnvironment : public ::testing::Environment {
public:
    void TearDown() override { cluster.reset(); }

    std::unique_ptr<ThrowawayPostgres> cluster;
    bool tried = false;
    bool missing = false;
    QString why;
};

ClusterEnvironment* const environment =
    static_cast<ClusterEnvironment*>(::testing::AddGlobalTestEnvironment(new ClusterEnvironment));

std::atomic<int> database_count{0};

}  // namespace

ThrowawayPostgres* RunCluster(QString* why, bool* missing) {
    if (!environment->tried) {
        environment->tried = true;
        environment->cluster = std::make_unique<ThrowawayPostgres>();
        if (!environment->cluster->Start(&environment->why, &environment->missing)) environment->cluster.reset();
    }
    *why = environment->why;
    *missing = environment->missing;
    return environment->cluster.get();
}

DemoData SeedData() {
    return BuiltInData(FallbackCountries());
}

std::string EngineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::kSqlite ? "Sqlite" : "Postgresql";
}

void StoreTest::SetUp() {
    if (GetParam() == Engine::kSqlite) {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        location_.file = folder_->filePath(QStringLiteral("pelmora.db"));
        return;
    }
    QString why;
    bool missing = false;
    ThrowawayPostgres* cluster = RunCluster(&why, &missing);
    if (cluster == nullptr && missing) GTEST_SKIP() << "PostgreSQL tests skipped: " << why.toStdString();
    ASSERT_NE(cluster, nullptr) << why.toStdString();
    QString error;
    const QString url = cluster->CreateDatabase(QStringLiteral("test_%1").arg(++database_count), &error);
    ASSERT_FALSE(url.isEmpty()) << error.toStdString();
    auto parsed = DatabaseLocation::Parse(url, &error);
    ASSERT_TRUE(parsed) << error.toStdString();
    location_ = *parsed;
}

std::unique_ptr<Database> StoreTest::Connect(const QString& name, bool* created) {
    QString error;
    auto database = OpenApplicationDatabase(location_, name, SeedData, created, &error);
    EXPECT_TRUE(database) << error.toStdString();
    return database;
}

VendorSnapshot StoreTest::LoadVendor(Database& database, const QString& vendor) {
    QString error;
    auto snapshot = FacilityStore(database).Load(vendor, &error);
    EXPECT_TRUE(snapshot) << error.toStdString();
    return snapshot ? *snapshot : VendorSnapshot{};
}

DemoData StoreTest::Everything(Database& database) {
    QString error;
    auto data = ExportData(database, &error);
    EXPECT_TRUE(data) << error.toStdString();
    return data ? *data : DemoData{};
}

QString StoreTest::Value(const HostTable& table, const QStringList& row, const QString& column) {
    return row.value(table.ColumnIndex(column));
}

}  // namespace pelmora::demo::testing

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
