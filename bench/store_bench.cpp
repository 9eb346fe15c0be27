// The application's data work at the control's largest vendor: 32,766 facilities, each with its address and one
// contact (the three tables at their limit of 32,767 rows), on a SQLite file and on a PostgreSQL cluster the
// program starts for itself (skipped, saying why, when PostgreSQL is not installed). Each piece of work runs beside
// its floor, the same rows through the engine's own C interface with nothing else around it, in the same run:
//
//   Load            the vendor's rows read for the control             LoadFloor: the same SELECTs, each value
//                                                                       read into a std::string (sqlite3_step,
//                                                                       libpq)
//   StoreAllNew     the vendor's first Store: every row the control's   InsertHistoryFloor: the same rows with
//                   making, inserted under keys the database hands out, their keys, and the history rows a Store
//                   and its history (one row for each row added)        writes of them, prepared INSERTs in one
//                                                                       transaction (SQLite) or a COPY a table
//                                                                       (PostgreSQL); InsertFloor: the rows alone
//                                                                       (for information)
//   Import          --import-data of a data folder holding the vendor   ImportFloor: the same rows of every table,
//                   (the CSV files read, every row replaced)            read from memory, as InsertFloor writes
//   StoreOneChange  one facility renamed on the control's screen, then  (against Load: a Store costs what changed)
//                   Store as the window makes it: that facility's rows
//                   read back from the control, the change found and
//                   written
//   Held            the vendor open as the application keeps it: the control holding the tables, and the rows'
//                   keys and fingerprints (a merge's base is kept only for facilities the user begins to change);
//                   heap bytes held against the vendor's table text (goal <= 3x), as the control's own figure is
//                   taken; HeldOnScreen the same with the Qt widget, its list shown with its search model
//   StartWindow     pelmora-demo started on a SQLite file whose first vendor is the largest, until its window is
//                   painted (drawn into a file with --screenshot, the PNG written); its peak resident memory
//                   beside the same program on the sample data's first vendor
//
// After the runs the program prints each ratio against its goal, from wall-clock times (the server's work is in
// another process), the medians when repeated.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QCoreApplication>
#ifdef PELMORA_BENCH_WIDGETS
#include <QApplication>

#include <pelmora/qt/pelmora_widget.h>

#include "control_handover.h"
#endif
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <pelmora/control/pelmora.h>

#include "control_driver.h"
#include "control_read_back.h"
#include "data_folder.h"
#include "data_transfer.h"
#include "database.h"
#include "facility_store.h"
#include "ratio_reporter.h"
#include "steady_heap.h"
#include "stored_tables.h"
#include "throwaway_postgres.h"

namespace {

using namespace pelmora::demo;
using pelmora::Pelmora;
using pelmora::TableProperty;

constexpr int kFacilities = 32766;
// A vendor of its own, beside the sample data's: every row of it is the benchmark's.
const QString kVendor = QStringLiteral("1009");
// Keys the floors give their rows: past every key of the sample data.
constexpr int kFirstFloorKey = 1000000;

const char* EngineName(Engine engine) { return engine == Engine::kSqlite ? "Sqlite" : "Postgresql"; }

// ---- Databases ----

struct Engines {
    QTemporaryDir folder;
    std::unique_ptr<testing::ThrowawayPostgres> cluster;
    QString postgres_why;
    int databases = 0;
    std::optional<DatabaseLocation> largest[2];  // by engine: a database holding the largest vendor
    QString data_folder;                         // that database exported, for the imports

    // A new database on the engine: its location, or nothing (with the reason) when the engine cannot be had.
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

// The sample data, with the small country list: the same in every database of the run.
DemoData Seed() { return BuiltInData(FallbackCountries()); }

// A new database prepared as the application prepares one (schema, sample data); null, the benchmark skipped with
// the reason, when it cannot be had.
std::unique_ptr<Database> NewApplicationDatabase(benchmark::State& state, Engine engine,
                                                 DatabaseLocation* where = nullptr) {
    const auto location = engines->NewDatabase(engine);
    if (!location) {
        state.SkipWithError(("PostgreSQL: " + engines->postgres_why.toStdString()).c_str());
        return nullptr;
    }
    auto opened = OpenApplicationDatabase(*location, QStringLiteral("bench-%1").arg(engines->databases), Seed);
    const auto vendor = opened ? opened->database->Exec(QStringLiteral("INSERT INTO vendors (VendorID, Name, Revision, "
                                                                       "LastStored) VALUES (%1, 'Largest', 0, '')")
                                                            .arg(kVendor),
                                                        QStringLiteral("cannot add the vendor"))
                               : Result<>(opened.failure());
    if (!vendor) {
        state.SkipWithError(vendor.error().toStdString().c_str());
        return nullptr;
    }
    if (where) *where = *location;
    return std::move(opened->database);
}

// The vendor's tables as the control hands them back after the user added every facility to `before`.
VendorStore::VendorTables NewFacilities(const VendorStore::VendorTables& before) {
    VendorStore::VendorTables tables = before;
    for (int i = 0; i < kFacilities; ++i) {
        const QString facility = QStringLiteral("%1N").arg(3 * i + 1);
        tables.facilities.rows.append({facility, kVendor, QStringLiteral("Facility %1").arg(i), "1", "1",
                                       QStringLiteral("Dock %1, ask for the yard manager").arg(i % 40), "2026-03-04"});
        tables.addresses.rows.append({QStringLiteral("%1N").arg(3 * i + 2), facility, "21", "Ann Lee",
                                      QStringLiteral("%1 Main St").arg(i), "", "Toronto", "124", "124001", "M5H 2N2",
                                      "+1 416 555 0100", "", "ann@example.com", "2026-03-04"});
        tables.contacts.rows.append({QStringLiteral("%1N").arg(3 * i + 3), facility, "22", "Bo Chen", "2 King St", "",
                                     "Toronto", "124", "124001", "M5J 1A1", "+1 416 555 0101", "", "bo@example.com"});
    }
    return tables;
}

// A database holding the largest vendor, made once per engine by the application's own Store.
std::optional<DatabaseLocation> LargestVendor(benchmark::State& state, Engine engine) {
    std::optional<DatabaseLocation>& made = engines->largest[engine == Engine::kSqlite ? 0 : 1];
    if (made) return made;
    DatabaseLocation location;
    auto database = NewApplicationDatabase(state, engine, &location);
    if (!database) return std::nullopt;
    FacilityStore store(*database);
    const auto empty = store.Load(kVendor);
    const auto stored =
        empty ? store.Store(empty->snapshot, NewFacilities(empty->texts.Tables())) : Result<StoreDone>(empty.failure());
    if (!stored) {
        state.SkipWithError(("the largest vendor was not stored: " + stored.error().toStdString()).c_str());
        return std::nullopt;
    }
    made = location;
    return made;
}

// The data folder of the largest vendor's database, exported once.
QString LargestDataFolder(benchmark::State& state) {
    if (!engines->data_folder.isEmpty()) return engines->data_folder;
    const auto location = LargestVendor(state, Engine::kSqlite);
    if (!location) return {};
    auto database = Database::Open(*location, QStringLiteral("export"));
    auto data = database ? ExportData(**database) : Result<DemoData>(database.failure());
    const QString folder = engines->folder.filePath(QStringLiteral("largest-vendor"));
    if (!data || !SaveDataFolder(*data, folder)) {
        state.SkipWithError("the largest vendor could not be exported");
        return {};
    }
    engines->data_folder = folder;
    return folder;
}

// ---- The floors: the engines' C interfaces alone ----

// One row's values, numbers and texts as text.
using TextRows = std::vector<std::vector<std::string>>;

class SqliteFloor {
public:
    explicit SqliteFloor(const DatabaseLocation& location) {
        if (sqlite3_open_v2(location.file.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return;
        }
        // As every connection of the application: foreign keys checked, the same wait for locks.
        Exec("PRAGMA foreign_keys = ON");
        Exec("PRAGMA busy_timeout = 10000");
    }
    ~SqliteFloor() { sqlite3_close(db_); }

    bool Exec(const char* statement) {
        char* message = nullptr;
        if (sqlite3_exec(db_, statement, nullptr, nullptr, &message) == SQLITE_OK) return true;
        error_ = message ? message : "failed";
        sqlite3_free(message);
        return false;
    }

    // Every value of every row, each into a string of its own.
    bool Read(const std::string& select, long long parameter, std::vector<std::string>& values) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, select.c_str(), -1, &statement, nullptr) != SQLITE_OK) return Failed(statement);
        sqlite3_bind_int64(statement, 1, parameter);
        const int width = sqlite3_column_count(statement);
        int code;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int column = 0; column < width; ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                values.emplace_back(text ? text : "",
                                    static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            }
        }
        if (code != SQLITE_DONE) return Failed(statement);
        sqlite3_finalize(statement);
        return true;
    }

    // Inserts `rows` into `table`: one prepared INSERT, bound and stepped row by row; `numbers` are the columns
    // bound as whole numbers (the empty text as NULL).
    bool Insert(const StoredTable& table, const TextRows& rows) {
        std::string sql = "INSERT INTO " + table.name.toStdString() + " (" +
                          table.columns.join(QStringLiteral(", ")).toStdString() + ") VALUES (";
        for (qsizetype i = 0; i < table.columns.size(); ++i) sql += i == 0 ? "?" : ", ?";
        sql += ")";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return Failed(statement);
        std::vector<bool> numbers;
        for (const QString& column : table.columns) numbers.push_back(table.numbers.contains(column));
        for (const std::vector<std::string>& row : rows) {
            for (std::size_t column = 0; column < row.size(); ++column) {
                const int at = static_cast<int>(column) + 1;
                if (!numbers[column]) {
                    sqlite3_bind_text(statement, at, row[column].c_str(), static_cast<int>(row[column].size()),
                                      SQLITE_STATIC);
                } else if (row[column].empty()) {
                    sqlite3_bind_null(statement, at);
                } else {
                    sqlite3_bind_int64(statement, at, std::stoll(row[column]));
                }
            }
            if (sqlite3_step(statement) != SQLITE_DONE) return Failed(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        return true;
    }

    const std::string& error() const { return error_; }

private:
    bool Failed(sqlite3_stmt* statement) {
        error_ = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return false;
    }

    sqlite3* db_ = nullptr;
    std::string error_;
};

class PostgresqlFloor {
public:
    explicit PostgresqlFloor(const DatabaseLocation& location) {
        const std::string host = location.host.toStdString();
        const std::string port = std::to_string(location.port);
        const std::string user = location.user.toStdString();
        const std::string database = location.database.toStdString();
        const char* keys[] = {"host", "port", "user", "dbname", "client_encoding", nullptr};
        const char* values[] = {host.c_str(), port.c_str(), user.c_str(), database.c_str(), "UTF8", nullptr};
        connection_ = PQconnectdbParams(keys, values, 0);
        if (PQstatus(connection_) != CONNECTION_OK) error_ = PQerrorMessage(connection_);
    }
    ~PostgresqlFloor() { PQfinish(connection_); }

    bool Exec(const char* statement) {
        PGresult* result = PQexec(connection_, statement);
        const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
        if (!ok) error_ = PQerrorMessage(connection_);
        PQclear(result);
        return ok;
    }

    bool Read(const std::string& select, long long parameter, std::vector<std::string>& values) {
        const std::string text = std::to_string(parameter);
        const char* parameters[] = {text.c_str()};
        PGresult* result = PQexecParams(connection_, select.c_str(), 1, nullptr, parameters, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            error_ = PQerrorMessage(connection_);
            PQclear(result);
            return false;
        }
        const int rows = PQntuples(result);
        const int width = PQnfields(result);
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < width; ++column) {
                values.emplace_back(PQgetvalue(result, row, column),
                                    static_cast<std::size_t>(PQgetlength(result, row, column)));
            }
        }
        PQclear(result);
        return true;
    }

    // Sends `rows` into `table` in one COPY, in its text form (the rows hold no tab, line break or backslash;
    // the empty text of a number column as NULL).
    bool Insert(const StoredTable& table, const TextRows& rows) {
        const std::string copy = "COPY " + table.name.toStdString() + " (" +
                                 table.columns.join(QStringLiteral(", ")).toStdString() + ") FROM STDIN";
        PGresult* started = PQexec(connection_, copy.c_str());
        const bool copying = PQresultStatus(started) == PGRES_COPY_IN;
        PQclear(started);
        if (!copying) {
            error_ = PQerrorMessage(connection_);
            return false;
        }
        std::vector<bool> numbers;
        for (const QString& column : table.columns) numbers.push_back(table.numbers.contains(column));
        std::string chunk;
        for (const std::vector<std::string>& row : rows) {
            for (std::size_t column = 0; column < row.size(); ++column) {
                if (column > 0) chunk += '\t';
                chunk += numbers[column] && row[column].empty() ? "\\N" : row[column];
            }
            chunk += '\n';
            if (chunk.size() > 256 * 1024) {
                PQputCopyData(connection_, chunk.data(), static_cast<int>(chunk.size()));
                chunk.clear();
            }
        }
        PQputCopyData(connection_, chunk.data(), static_cast<int>(chunk.size()));
        PQputCopyEnd(connection_, nullptr);
        bool ok = true;
        while (PGresult* result = PQgetResult(connection_)) {
            if (PQresultStatus(result) != PGRES_COMMAND_OK) {
                error_ = PQerrorMessage(connection_);
                ok = false;
            }
            PQclear(result);
        }
        return ok;
    }

    const std::string& error() const { return error_; }

private:
    PGconn* connection_ = nullptr;
    std::string error_;
};

// The statements Load runs, as the floor runs them: each engine's placeholder, the vendor bound.
std::vector<std::string> LoadStatements(Engine engine) {
    const QString placeholder = engine == Engine::kSqlite ? QStringLiteral("?") : QStringLiteral("$1");
    const QString of_vendor_facilities =
        QStringLiteral("JOIN facilities f ON f.VendorFacilityID = t.%1 WHERE f.VendorID = %2 ORDER BY t.AddressID");
    const QString clauses[] = {QStringLiteral("WHERE t.VendorID = %1 ORDER BY 1").arg(placeholder),
                               of_vendor_facilities.arg(QStringLiteral("VendorFacilityID"), placeholder),
                               of_vendor_facilities.arg(QStringLiteral("ObjectID"), placeholder)};
    std::vector<std::string> statements;
    const QList<const StoredTable*> tables = FacilityTables();
    for (qsizetype i = 0; i < tables.size(); ++i) {
        QStringList columns;
        for (const QString& column : tables[i]->columns) columns.append(QStringLiteral("t.") + column);
        statements.push_back(QStringLiteral("SELECT %1 FROM %2 t %3")
                                 .arg(columns.join(QStringLiteral(", ")), tables[i]->name, clauses[i])
                                 .toStdString());
    }
    return statements;
}

// The rows of a host table as the floors take them, with `key_base` added to keys of the control's making ("7N"
// becomes key_base + 7) in the columns that hold them.
TextRows FloorRows(const HostTable& table, const std::vector<int>& key_columns, long long key_base) {
    TextRows rows;
    rows.reserve(static_cast<std::size_t>(table.rows.size()));
    for (const QStringList& row : table.rows) {
        std::vector<std::string> values;
        values.reserve(static_cast<std::size_t>(row.size()));
        for (const QString& value : row) values.push_back(value.toStdString());
        for (const int column : key_columns) {
            std::string& key = values[static_cast<std::size_t>(column)];
            if (!key.empty() && key.back() == 'N')
                key = std::to_string(key_base + std::stoll(key.substr(0, key.size() - 1)));
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

// Runs `work` with the engine's floor connection to `location`; false (the benchmark skipped) when it fails.
template <typename Work>
bool WithFloor(benchmark::State& state, Engine engine, const DatabaseLocation& location, Work work) {
    std::string error;
    bool ok = false;
    if (engine == Engine::kSqlite) {
        SqliteFloor floor(location);
        ok = floor.error().empty() && work(floor);
        error = floor.error();
    } else {
        PostgresqlFloor floor(location);
        ok = floor.error().empty() && work(floor);
        error = floor.error();
    }
    if (!ok) state.SkipWithError(("floor: " + error).c_str());
    return ok;
}

// ---- The work and its floors ----

void Load(benchmark::State& state, Engine engine) {
    const auto location = LargestVendor(state, engine);
    if (!location) return;
    auto database = Database::Open(*location, QStringLiteral("load"));
    if (!database) return state.SkipWithError(database.error().toStdString().c_str());
    FacilityStore store(**database);
    for (auto _ : state) {
        auto loaded = store.Load(kVendor);
        if (!loaded || loaded->snapshot.facilities.Count() != kFacilities) state.SkipWithError("not loaded whole");
    }
}

void LoadFloor(benchmark::State& state, Engine engine) {
    const auto location = LargestVendor(state, engine);
    if (!location) return;
    const std::vector<std::string> statements = LoadStatements(engine);
    WithFloor(state, engine, *location, [&](auto& floor) {
        for (auto _ : state) {
            std::vector<std::string> values;
            if (!floor.Exec("BEGIN")) return false;
            for (const std::string& select : statements) {
                if (!floor.Read(select, kVendor.toLongLong(), values)) return false;
            }
            if (!floor.Exec("COMMIT")) return false;
            benchmark::DoNotOptimize(values.data());
        }
        return true;
    });
}

void StoreAllNew(benchmark::State& state, Engine engine) {
    for (auto _ : state) {
        state.PauseTiming();
        auto database = NewApplicationDatabase(state, engine);
        if (!database) return;
        FacilityStore store(*database);
        const auto base = store.Load(kVendor);
        const EditedTables edited = EditedTables::Of(NewFacilities(base->texts.Tables()));
        state.ResumeTiming();
        const auto result = store.Store(base->snapshot, edited);
        if (!result || result->inserted != 3 * kFacilities) return state.SkipWithError("not stored");
    }
}

// The history rows a Store writes of `rows` added to `table`, appended to `history`: one a row, its fields with a
// value joined into NewValue (each its column's name, U+001F and the value; U+001E between them).
void AddedRowsHistory(const StoredTable& table, const TextRows& rows, TextRows& history) {
    const bool facility = &table == &FacilityTable();
    const std::size_t first_field = facility ? 2 : 3;
    const std::string name = table.name.toStdString();
    std::vector<std::string> columns;
    for (const QString& column : table.columns) columns.push_back(column.toStdString());
    for (const std::vector<std::string>& row : rows) {
        std::string fields;
        for (std::size_t column = first_field; column < row.size(); ++column) {
            if (row[column].empty()) continue;
            if (!fields.empty()) fields += '\x1e';
            fields += columns[column] + '\x1f' + row[column];
        }
        // HistoryID, VendorID, Revision, StoredAt, StoredBy, TableName, RowKey, RowType, VendorFacilityID, Field,
        // Change, OldValue, NewValue
        history.push_back({std::to_string(history.size() + 1), kVendor.toStdString(), "1", "2026-03-04T14:02:00Z",
                           "bench", name, row[0], facility ? "" : row[2], row[facility ? 0 : 1], "*", "added", "",
                           std::move(fields)});
    }
}

// The added rows inserted under keys of the floor's own, in one transaction; with `history`, the history rows a
// Store writes of them too.
void InsertRows(benchmark::State& state, Engine engine, bool history) {
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseLocation location;
        auto database = NewApplicationDatabase(state, engine, &location);
        if (!database) return;
        const VendorStore::VendorTables added = NewFacilities(FacilityStore(*database).Load(kVendor)->texts.Tables());
        database.reset();
        std::vector<const StoredTable*> tables = {&FacilityTable(), &AddressTable(), &ContactTable()};
        std::vector<TextRows> rows = {FloorRows(added.facilities, {0}, kFirstFloorKey),
                                      FloorRows(added.addresses, {0, 1}, kFirstFloorKey),
                                      FloorRows(added.contacts, {0, 1}, kFirstFloorKey)};
        if (history) {
            TextRows history_rows;
            for (std::size_t i = 0; i < 3; ++i) AddedRowsHistory(*tables[i], rows[i], history_rows);
            tables.push_back(&HistoryTable());
            rows.push_back(std::move(history_rows));
        }
        state.ResumeTiming();
        const bool ok = WithFloor(state, engine, location, [&](auto& floor) {
            if (!floor.Exec(engine == Engine::kSqlite ? "BEGIN IMMEDIATE" : "BEGIN")) return false;
            for (std::size_t i = 0; i < tables.size(); ++i) {
                if (!floor.Insert(*tables[i], rows[i])) return false;
            }
            return floor.Exec("COMMIT");
        });
        if (!ok) return;
    }
}

void InsertFloor(benchmark::State& state, Engine engine) { InsertRows(state, engine, false); }
void InsertHistoryFloor(benchmark::State& state, Engine engine) { InsertRows(state, engine, true); }

void Import(benchmark::State& state, Engine engine) {
    const QString folder = LargestDataFolder(state);
    if (folder.isEmpty()) return;
    for (auto _ : state) {
        state.PauseTiming();
        auto database = NewApplicationDatabase(state, engine);
        if (!database) return;
        state.ResumeTiming();
        // What --import-data does once the database is open.
        const auto data = ReadDataFolder(folder);
        const auto imported = data ? ImportData(*database, *data) : Result<Imported>(data.failure());
        if (!imported) return state.SkipWithError(imported.error().toStdString().c_str());
    }
}

void ImportFloor(benchmark::State& state, Engine engine) {
    const QString folder = LargestDataFolder(state);
    if (folder.isEmpty()) return;
    const auto data = LoadDataFolder(folder);
    if (!data) return state.SkipWithError(data.error().toStdString().c_str());
    std::vector<TextRows> rows;
    for (const StoredTable* table : StoredTables()) {
        HostTable with_own = TableNamed(*data, table->property);
        if (table == &VendorTable()) {
            // The vendors' revision and the time of their last Store, as the import writes them.
            with_own.rows.clear();
            for (const QStringList& row : TableNamed(*data, table->property).rows)
                with_own.rows.append(row + QStringList{"1", ""});
        }
        rows.push_back(FloorRows(with_own, {}, 0));
    }
    for (auto _ : state) {
        state.PauseTiming();
        DatabaseLocation location;
        if (!NewApplicationDatabase(state, engine, &location)) return;
        state.ResumeTiming();
        const bool ok = WithFloor(state, engine, location, [&](auto& floor) {
            if (!floor.Exec(engine == Engine::kSqlite ? "BEGIN IMMEDIATE" : "BEGIN")) return false;
            const QList<const StoredTable*>& tables = StoredTables();
            for (auto table = tables.rbegin(); table != tables.rend(); ++table) {
                if (!floor.Exec(("DELETE FROM " + (*table)->name.toStdString()).c_str())) return false;
            }
            for (qsizetype i = 0; i < tables.size(); ++i) {
                StoredTable with_own = *tables[i];
                if (tables[i] == &VendorTable())
                    with_own.columns << QStringLiteral("Revision") << QStringLiteral("LastStored");
                if (!floor.Insert(with_own, rows[static_cast<std::size_t>(i)])) return false;
            }
            return floor.Exec("COMMIT");
        });
        if (!ok) return;
    }
}

// The control holding the vendor, headless, in the application's separators; a user renames a facility on its
// screen, then the window's Store runs: the tables read back (three host calls), the change found and written.
void StoreOneChange(benchmark::State& state, Engine engine) {
    const auto location = LargestVendor(state, engine);
    if (!location) return;
    auto database = Database::Open(*location, QStringLiteral("one-change"));
    if (!database) return state.SkipWithError(database.error().toStdString().c_str());
    FacilityStore store(**database);
    auto loaded = store.Load(kVendor);
    auto lookups = store.ReadLookups();
    if (!loaded || !lookups) return state.SkipWithError("not loaded");

    pelmora::bench::AnsweringMessageBoxes boxes;
    Pelmora control(boxes);
    const Separators separators;
    bool ok =
        control
            .Separators(separators.field.toStdString(), separators.record.toStdString(), separators.table.toStdString())
            .ok();
    const std::pair<TableProperty, std::string> tables[] = {
        {TableProperty::kCountryArray, lookups->countries.ToText(separators).toStdString()},
        {TableProperty::kStateArray, lookups->states.ToText(separators).toStdString()},
        {TableProperty::kFacilityTypeArray, lookups->facility_types.ToText(separators).toStdString()},
        {TableProperty::kFacilityStatusArray, lookups->facility_statuses.ToText(separators).toStdString()},
        {TableProperty::kVendorFacilityArray, loaded->texts.facilities},
        {TableProperty::kVendorFacilityAddressArray, loaded->texts.addresses},
        {TableProperty::kVendorFacilityContactArray, loaded->texts.contacts}};
    std::string refused;
    for (const auto& [property, text] : tables) {
        const auto status = control.SetTable(property, text);
        if (!status.ok()) refused += status.description + "; ";
    }
    for (const auto& status :
         {control.SetVendorID(kVendor.toInt()), control.SetMode(1), control.ShowVendorFacilities()}) {
        if (!status.ok()) refused += status.description + "; ";
    }
    if (!ok || !refused.empty()) return state.SkipWithError(("the control refused the vendor: " + refused).c_str());
    VendorSnapshot base = std::move(loaded->snapshot);
    loaded->texts = {};

    pelmora::ui::Screen& screen = control.screen();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int shown_before = boxes.shown;
        screen.form.UserMoveFocus(screen.lstVendorFacility);
        screen.lstVendorFacility.UserClickItem(kFacilities / 2);
        screen.form.UserMoveFocus(screen.cmdEdit);
        screen.cmdEdit.UserClick();
        screen.form.UserMoveFocus(screen.txtFacilityName);
        screen.txtFacilityName.UserErase();
        for (const char c : "Renamed " + std::to_string(++round))
            screen.txtFacilityName.UserPressKey(static_cast<unsigned char>(c));
        screen.form.UserMoveFocus(screen.cmdAdd);
        screen.cmdAdd.UserClick();  // Update
        if (boxes.shown != shown_before)
            return state.SkipWithError(("the rename was refused: " + boxes.last_text).c_str());
        state.ResumeTiming();

        // As DemoWindow::StoreTables: the touched facility's rows read back, then stored.
        TouchedFacilities touched;
        touched.Add(control.SelectedFacilityID());
        const auto edited = ReadBackForStore(control, touched);
        if (!edited || edited->whole) return state.SkipWithError("the touched rows were not read back alone");
        auto done = store.Store(base, *edited);
        if (!done || done->updated != 1 || done->texts) return state.SkipWithError("the change was not stored alone");
        base = std::move(done->snapshot);
    }
}

// ---- The application: what it holds, and its start ----

// Bytes the C library's allocator has handed out and not had back (Qt's and the standard library's alike).
std::size_t MallocInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct HeldFigure {
    double text_bytes = 0;  // the vendor's three tables as text
    double held_bytes = 0;  // the control holding them, and what the application keeps of their rows
};
HeldFigure held_figure;
HeldFigure held_on_screen_figure;

// Loads the vendor and hands it over as the window does; what stays allocated is what the application holds for
// the vendor. `on_screen`: to the Qt widget, the list shown with its search model (the lookup tables every vendor
// shares handed over before); else to the headless control, its tables alone, as the control's own figure is
// taken.
void HeldBy(benchmark::State& state, Engine engine, bool on_screen, HeldFigure& figure) {
    const auto location = LargestVendor(state, engine);
    if (!location) return;
    auto database = Database::Open(*location, QStringLiteral("held"));
    if (!database) return state.SkipWithError(database.error().toStdString().c_str());
    FacilityStore store(**database);
    const auto lookups = store.ReadLookups();
    if (!lookups) return state.SkipWithError(lookups.error().toStdString().c_str());
    const Separators separators;
    for (auto _ : state) {
#ifdef PELMORA_BENCH_WIDGETS
        std::unique_ptr<pelmora::qt::PelmoraWidget> widget;
        if (on_screen) {
            widget = std::make_unique<pelmora::qt::PelmoraWidget>();
            if (widget->Separators(separators.field, separators.record, separators.table) != 0 ||
                !HandOverLookups(*widget, *lookups, separators))
                return state.SkipWithError("the control refused the lookup tables");
            QCoreApplication::processEvents();
        }
#endif
        const std::size_t before = MallocInUse();
        auto loaded = store.Load(kVendor);
        if (!loaded) return state.SkipWithError(loaded.error().toStdString().c_str());
        const double text = static_cast<double>(loaded->texts.facilities.size() + loaded->texts.addresses.size() +
                                                loaded->texts.contacts.size());
        const VendorSnapshot kept = std::move(loaded->snapshot);
        std::unique_ptr<Pelmora> control;
        pelmora::bench::AnsweringMessageBoxes boxes;
        if (on_screen) {
#ifdef PELMORA_BENCH_WIDGETS
            if (!HandOverVendor(*widget, VendorToHand{kept, std::move(loaded->texts), QString()}, kVendor, true))
                return state.SkipWithError("the control refused the vendor");
            QCoreApplication::processEvents();
#endif
        } else {
            control = std::make_unique<Pelmora>(boxes);
            (void)control->Separators(separators.field.toStdString(), separators.record.toStdString(),
                                      separators.table.toStdString());
            const std::pair<TableProperty, std::string*> tables[] = {
                {TableProperty::kVendorFacilityArray, &loaded->texts.facilities},
                {TableProperty::kVendorFacilityAddressArray, &loaded->texts.addresses},
                {TableProperty::kVendorFacilityContactArray, &loaded->texts.contacts}};
            for (const auto& [property, text_of] : tables) {
                if (!control->SetTable(property, *text_of).ok())
                    return state.SkipWithError("the control refused the vendor");
                std::string().swap(*text_of);
            }
        }
        figure = {text, static_cast<double>(MallocInUse() - before)};
        state.counters["held_MiB"] = figure.held_bytes / (1 << 20);
        state.counters["text_MiB"] = text / (1 << 20);
        benchmark::DoNotOptimize(kept.facilities.keys.data());
    }
}

void Held(benchmark::State& state, Engine engine) { HeldBy(state, engine, false, held_figure); }

#ifdef PELMORA_BENCH_WIDGETS
void HeldOnScreen(benchmark::State& state, Engine engine) { HeldBy(state, engine, true, held_on_screen_figure); }
#endif

#ifdef PELMORA_DEMO_PROGRAM
struct ProgramRun {
    double peak_mib[2] = {0, 0};  // the sample data's first vendor, the largest vendor
};
ProgramRun program_run;

// The high-water mark of the resident memory of process `pid` (KiB), or -1 once it cannot be read.
long ResidentPeak(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Runs pelmora-demo drawing its window into a file; its exit status and peak resident memory (KiB), or nothing when
// it cannot be started. The peak is read from /proc every millisecond while the program runs: the figure the
// kernel keeps for a child counts the memory of the process it was started from (this one, with its databases'
// rows), and a new program's own high-water mark is only readable while it runs.
std::optional<std::pair<int, long>> DrawWindow(const QString& database, const QString& picture) {
    const std::string program = PELMORA_DEMO_PROGRAM;
    const std::string file = database.toStdString();
    const std::string png = picture.toStdString();
    const char* arguments[] = {program.c_str(), "--database", file.c_str(), "--screenshot", png.c_str(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) {
        return std::nullopt;
    }
    long peak = 0;
    int status = 0;
    for (;;) {
        peak = std::max(peak, ResidentPeak(child));
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0) return std::nullopt;
        usleep(1000);
    }
    return std::pair<int, long>(WIFEXITED(status) ? WEXITSTATUS(status) : -1, peak);
}

// A SQLite file that holds the largest vendor alone, so the window opens on it; made once.
QString LargestFirst(benchmark::State& state) {
    static QString made;
    if (!made.isEmpty()) return made;
    const QString folder = LargestDataFolder(state);
    if (folder.isEmpty()) return {};
    auto data = LoadDataFolder(folder);
    if (!data) return state.SkipWithError(data.error().toStdString().c_str()), QString();
    data->vendors = VendorStore(data->vendors.TablesOf(kVendor));
    data->vendor_list.rows.removeIf([](const QStringList& row) { return row.value(0) != kVendor; });
    DatabaseLocation location;
    auto database = NewApplicationDatabase(state, Engine::kSqlite, &location);
    if (!database) return {};
    if (auto imported = ImportData(*database, *data); !imported) {
        return state.SkipWithError(imported.error().toStdString().c_str()), QString();
    }
    made = location.file;
    return made;
}

void StartWindow(benchmark::State& state) {
    const QString largest = LargestFirst(state);
    if (largest.isEmpty()) return;
    DatabaseLocation sample;
    if (!NewApplicationDatabase(state, Engine::kSqlite, &sample)) return;
    const QString picture = engines->folder.filePath(QStringLiteral("window.png"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString databases[] = {sample.file, largest};
    for (int i = 0; i < 2; ++i) {
        // Once beforehand: the sample's run, and the program's files read from disk once.
        const auto run = DrawWindow(databases[i], picture);
        if (!run || run->first != 0) return state.SkipWithError("pelmora-demo did not draw its window");
        program_run.peak_mib[i] = static_cast<double>(run->second) / 1024;
    }
    for (auto _ : state) {
        const auto run = DrawWindow(largest, picture);
        if (!run || run->first != 0) return state.SkipWithError("pelmora-demo did not draw its window");
    }
    state.counters["peak_MiB"] = program_run.peak_mib[1];
}
#endif

// ---- Ratios ----

class StoreReporter : public pelmora::bench::RatioReporter {
public:
    StoreReporter() : RatioReporter(Clock::kReal) {}

    void PrintRatios() const {
        std::printf("\nRatios (goal in brackets; wall-clock time, the medians when repeated):\n");
        for (const Engine engine : {Engine::kSqlite, Engine::kPostgresql}) {
            const char* name = EngineName(engine);
            const auto ratio = [&](const char* work, const char* floor, const char* goal) {
                const double a = Time(work, name);
                const double b = Time(floor, name);
                if (a <= 0 || b <= 0) {
                    std::printf("  %-10s %-15s / %-18s   not run\n", name, work, floor);
                    return;
                }
                std::printf("  %-10s %-15s / %-18s %6.3fx %-8s (%9.3f ms against %9.3f ms)\n", name, work, floor, a / b,
                            goal, a * 1e3, b * 1e3);
            };
            ratio("Load", "LoadFloor", "[<= 1.5]");
            ratio("StoreAllNew", "InsertHistoryFloor", "[<= 1.5]");
            ratio("StoreAllNew", "InsertFloor", "(info)");
            ratio("Import", "ImportFloor", "[<= 1.5]");
            ratio("StoreOneChange", "Load", "[<= 0.1]");
        }
        if (held_figure.text_bytes > 0) {
            std::printf(
                "  Held: the vendor open holds %.2f MiB against %.2f MiB of table text: %.2fx [<= 3] (the "
                "control's tables and the application's rows, as the control's 1.93x is taken)\n",
                held_figure.held_bytes / (1 << 20), held_figure.text_bytes / (1 << 20),
                held_figure.held_bytes / held_figure.text_bytes);
        }
        if (held_on_screen_figure.text_bytes > 0) {
            std::printf("  HeldOnScreen: with the Qt widget's list and search model, %.2f MiB: %.2fx the table text\n",
                        held_on_screen_figure.held_bytes / (1 << 20),
                        held_on_screen_figure.held_bytes / held_on_screen_figure.text_bytes);
        }
#ifdef PELMORA_DEMO_PROGRAM
        if (const double start = Seconds("StartWindow"); start > 0) {
            std::printf(
                "  StartWindow: %.0f ms from start to the painted window [< 1500 ms]; peak resident %.1f MiB, "
                "%.1f MiB on the sample's first vendor",
                start * 1e3, program_run.peak_mib[1], program_run.peak_mib[0]);
            if (held_figure.text_bytes > 0) {
                std::printf("; the difference %.2fx the table text",
                            (program_run.peak_mib[1] - program_run.peak_mib[0]) * (1 << 20) / held_figure.text_bytes);
            }
            std::printf("\n");
        }
#endif
    }

private:
    double Time(const char* work, const char* engine) const { return Seconds(std::string(work) + "/" + engine); }
};

}  // namespace

BENCHMARK_CAPTURE(Load, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(LoadFloor, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(StoreOneChange, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StoreAllNew, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InsertFloor, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InsertHistoryFloor, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Import, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ImportFloor, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Held, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
#ifdef PELMORA_BENCH_WIDGETS
BENCHMARK_CAPTURE(HeldOnScreen, Sqlite, Engine::kSqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
#endif
#ifdef PELMORA_DEMO_PROGRAM
BENCHMARK(StartWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
#endif
BENCHMARK_CAPTURE(Load, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(LoadFloor, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(StoreOneChange, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(StoreAllNew, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InsertFloor, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(InsertHistoryFloor, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(Import, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ImportFloor, Postgresql, Engine::kPostgresql)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    pelmora::bench::KeepFreedMemoryInTheProcess();
#ifdef PELMORA_BENCH_WIDGETS
    // The widget's memory is measured without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    Engines all;
    engines = &all;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    StoreReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
