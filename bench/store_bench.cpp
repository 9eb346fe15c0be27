// The application's Store at the control's largest vendor: 32,766 facilities, each with its address and one
// contact (the three tables at their limit of 32,767 rows), on a SQLite file and on a PostgreSQL cluster the
// program starts for itself (skipped, saying why, when PostgreSQL is not installed).
//
//   Store_AllNew     the vendor's first Store: every row carries a temporary key and is inserted
//   Store_OneChange  one facility renamed among 32,766 loaded ones: the difference found, one row updated
//   Load             the vendor's rows read for the control
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "data_transfer.h"
#include "database.h"
#include "facility_store.h"
#include "throwaway_postgres.h"

namespace {

using namespace pelmora::demo;

constexpr int kFacilities = 32766;
const QString kVendor = QStringLiteral("1001");

struct Engines {
    QTemporaryDir folder;
    std::unique_ptr<testing::ThrowawayPostgres> cluster;
    QString postgres_why;
    int databases = 0;

    // A new, seeded database on the engine: its location, or nothing when the engine cannot be had.
    std::optional<DatabaseLocation> NewDatabase(Engine engine) {
        ++databases;
        if (engine == Engine::kSqlite) {
            DatabaseLocation location;
            location.file = folder.filePath(QStringLiteral("bench-%1.db").arg(databases));
            return location;
        }
        if (!cluster && postgres_why.isEmpty()) {
            cluster = std::make_unique<testing::ThrowawayPostgres>();
            bool missing = false;
            if (!cluster->Start(&postgres_why, &missing)) cluster.reset();
        }
        if (!cluster) return std::nullopt;
        QString error;
        const QString url = cluster->CreateDatabase(QStringLiteral("bench_%1").arg(databases), &error);
        if (url.isEmpty()) return std::nullopt;
        auto parsed = DatabaseLocation::Parse(url);
        return parsed ? std::optional<DatabaseLocation>(*parsed) : std::nullopt;
    }
};

Engines* engines = nullptr;

// The vendor's tables as the control hands them back after the user added every facility.
VendorStore::VendorTables NewFacilities(const VendorSnapshot& base) {
    VendorStore::VendorTables tables = base.tables;
    for (int i = 0; i < kFacilities - static_cast<int>(base.tables.facilities.rows.size()); ++i) {
        const QString facility = QStringLiteral("%1N").arg(3 * i + 1);
        tables.facilities.rows.append({facility, kVendor, QStringLiteral("Facility %1").arg(i), "1", "1", "", "2026-03-04"});
        tables.addresses.rows.append({QStringLiteral("%1N").arg(3 * i + 2), facility, "21", "Ann Lee", "1 Main St", "",
                                      "Toronto", "124", "124001", "M5H", "555", "", "ann@example.com", "2026-03-04"});
        tables.contacts.rows.append({QStringLiteral("%1N").arg(3 * i + 3), facility, "22", "Bo Chen", "2 King St", "",
                                     "Toronto", "124", "124001", "M5J", "556", "", "bo@example.com"});
    }
    return tables;
}

std::unique_ptr<Database> Open(benchmark::State& state, Engine engine, const QString& name) {
    const auto location = engines->NewDatabase(engine);
    if (!location) {
        state.SkipWithError(("PostgreSQL: " + engines->postgres_why.toStdString()).c_str());
        return nullptr;
    }
    auto opened = OpenApplicationDatabase(*location, name, [] { return BuiltInData(FallbackCountries()); });
    if (!opened) {
        state.SkipWithError(opened.error().toStdString().c_str());
        return nullptr;
    }
    return std::move(opened->database);
}

void Store_AllNew(benchmark::State& state, Engine engine) {
    for (auto _ : state) {
        state.PauseTiming();
        auto database = Open(state, engine, QStringLiteral("all-new"));
        if (!database) return;
        FacilityStore store(*database);
        const auto base = store.Load(kVendor);
        const auto edited = NewFacilities(*base);
        state.ResumeTiming();
        const auto result = store.Store(*base, edited);
        if (!result) state.SkipWithError(result.error().toStdString().c_str());
    }
}

void Store_OneChange(benchmark::State& state, Engine engine) {
    auto database = Open(state, engine, QStringLiteral("one-change"));
    if (!database) return;
    FacilityStore store(*database);
    auto first = store.Load(kVendor);
    if (!store.Store(*first, NewFacilities(*first))) return state.SkipWithError("the vendor was not stored");
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto base = store.Load(kVendor);
        auto edited = base->tables;
        edited.facilities.rows[kFacilities / 2][2] = QStringLiteral("Renamed %1").arg(++round);
        state.ResumeTiming();
        const auto result = store.Store(*base, edited);
        if (!result || result->updated != 1) state.SkipWithError("the change was not stored alone");
    }
}

void Load(benchmark::State& state, Engine engine) {
    auto database = Open(state, engine, QStringLiteral("load"));
    if (!database) return;
    FacilityStore store(*database);
    auto first = store.Load(kVendor);
    if (!store.Store(*first, NewFacilities(*first))) return state.SkipWithError("the vendor was not stored");
    for (auto _ : state) {
        auto loaded = store.Load(kVendor);
        if (!loaded || loaded->tables.facilities.rows.size() != kFacilities) state.SkipWithError("not loaded whole");
    }
}

}  // namespace

BENCHMARK_CAPTURE(Store_AllNew, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Store_AllNew, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Store_OneChange, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Store_OneChange, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(Load, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Engines all;
    engines = &all;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
