#pragma once
// The store's tests run on both engines: a SQLite file in a temporary folder, and a database of its own on the
// test run's throwaway PostgreSQL cluster (started at the first test that needs it, stopped at the end of the run).

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <atomic>
#include <memory>

#include "data_transfer.h"
#include "database.h"
#include "facility_store.h"
#include "loaded_rows.h"
#include "throwaway_postgres.h"

namespace pelmora::demo::testing {

// The run's cluster, or null with the reason to skip (software missing) or fail.
ThrowawayPostgres* RunCluster(QString* why, bool* missing);

class StoreTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override;
    // Fails the test when Qt printed a warning during it, other than those allowed.
    void TearDown() override;
    // Allows Qt's warnings that begin with `start` for the rest of the test.
    void AllowQtMessage(const QString& start) { allowed_messages_.append(start); }

    // A new connection to the test's database, prepared (schema, seed) as the application prepares it.
    std::unique_ptr<Database> Connect(const QString& name = QStringLiteral("test"), bool* created = nullptr);
    // Another, empty database on the same engine, for imports.
    DatabaseLocation AnotherDatabase();
    // One vendor's rows as the store loads them; fails the test when it cannot.
    LoadedRows LoadVendor(Database& database, const QString& vendor);
    // The database's whole content, for comparisons.
    DemoData Everything(Database& database);
    // A value of the first row of `rows` of `column` (by name).
    static QString Value(const HostTable& table, const QStringList& row, const QString& column);

    DatabaseLocation location_;
    ThrowawayPostgres* cluster_ = nullptr;  // the run's cluster, on PostgreSQL

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QStringList allowed_messages_;
};

// The sample data a new database is seeded with in these tests (the small country list, no iso-codes needed).
DemoData SeedData();

std::string EngineName(const ::testing::TestParamInfo<Engine>& info);

// The test program run as `--store-child=LOCATION`: makes one large Store of vendor 1001, saying "storing" before
// it begins and "stored" when done, for a test to kill it in between.
int StoreChild(const QString& where);

}  // namespace pelmora::demo::testing
