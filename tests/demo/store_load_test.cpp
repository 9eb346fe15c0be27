// Eight connections storing at once for a bounded time: four each on a vendor of its own, four on one shared
// vendor. Each Store adds a facility (with its address and a contact) and now and then changes one it added
// before. Afterwards every vendor must hold exactly the facilities of the Stores reported done, once each, with
// their rows, its revision raised once per Store, every Store not done reported as a conflict, and every change of
// the Stores done in the history exactly once.
#include <QSet>
#include <QSqlQuery>
#include <chrono>
#include <cstdio>
#include <thread>

#include "store_history.h"
#include "store_test_fixture.h"

namespace pelmora::demo::testing {
namespace {

using VendorTables = VendorStore::VendorTables;
using Clock = std::chrono::steady_clock;

constexpr int kWorkers = 8;
constexpr int kOwnVendors = 4;
constexpr int kMaxStoresPerWorker = 400;
const QString kSharedVendor = QStringLiteral("1003");

struct WorkerLog {
    QString vendor;
    int attempts = 0;
    int stored = 0;
    int conflicts = 0;
    QStringList failures;  // messages of Stores that failed otherwise
    QStringList added;     // names of facilities added by Stores that went through
    int revisions_seen_wrong = 0;
    // What the history must hold of the Stores that went through, once each: "revision table field change value".
    QStringList history;
    int history_rows = 0;  // every history row those Stores must have written
};

// History rows a Store of the new facility below writes: one for each row added (its row, its address, its
// contact), holding the values given beyond their keys and what they belong to.
constexpr int kHistoryRowsOfANewFacility = 3;

std::chrono::milliseconds LoadDuration() {
    const int seconds = qEnvironmentVariableIntValue("PELMORA_LOAD_SECONDS");
    return std::chrono::milliseconds(seconds > 0 ? seconds * 1000 : 5000);
}

void Work(const DatabaseLocation& location, int worker, Clock::time_point until, WorkerLog& log) {
    auto database = Database::Open(location, QStringLiteral("load-%1").arg(worker));
    if (!database) {
        log.failures.append(database.error());
        return;
    }
    FacilityStore store(**database);
    const QString prefix = QStringLiteral("w%1-").arg(worker);
    for (int n = 0; n < kMaxStoresPerWorker && Clock::now() < until; ++n) {
        auto base = LoadRows(store, log.vendor);
        if (!base) {
            log.failures.append(base.error());
            continue;
        }
        VendorTables edited = base->tables;
        const QString name = prefix + QString::number(n);
        edited.facilities.rows.append({"1N", log.vendor, name, "1", "1", "load", "2026-03-04"});
        edited.addresses.rows.append(
            {"2N", "1N", "21", name, "1 Main St", "", "Toronto", "124", "124001", "", "", "", "", "2026-03-04"});
        edited.contacts.rows.append(
            {"3N", "1N", "22", name, "1 Main St", "", "Toronto", "124", "124001", "", "", "", ""});
        QString redated;  // the new date of a facility changed by this Store
        if (n % 3 == 2) {
            // The oldest facility this worker stored gets a new date, as the user changes one.
            for (QStringList& row : edited.facilities.rows) {
                if (!row[2].startsWith(prefix) || row[0] == QStringLiteral("1N")) continue;
                const QString date = QStringLiteral("2026-03-%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
                if (row[6] != date) redated = date;
                row[6] = date;
                break;
            }
        }
        ++log.attempts;
        const auto result = store.Store(*base, edited);
        if (result) {
            ++log.stored;
            log.added.append(name);
            if (result->revision != base->revision + 1) ++log.revisions_seen_wrong;
            const QString revision = QString::number(result->revision);
            log.history.append(QStringLiteral("%1 facilities Name added %2").arg(revision, name));
            log.history_rows += kHistoryRowsOfANewFacility;
            if (!redated.isEmpty()) {
                log.history.append(QStringLiteral("%1 facilities DateAdded changed %2").arg(revision, redated));
                ++log.history_rows;
            }
        } else if (result.kind() == Failure::Kind::kConflict) {
            if (result.error() == QStringLiteral("changed by someone else since you opened it"))
                ++log.conflicts;
            else
                log.failures.append(QStringLiteral("a conflict without its message: ") + result.error());
        } else {
            log.failures.append(result.error());
        }
    }
}

TEST_P(StoreTest, EightWritersAtOnceLoseNothingAndDuplicateNothing) {
    auto database = Connect();
    ASSERT_TRUE(database);
    {
        QSqlQuery query(database->connection());
        for (int i = 0; i < kOwnVendors; ++i) {
            ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO vendors (VendorID, Name, Revision, LastStored) "
                                                  "VALUES (%1, 'Load vendor', 0, '')")
                                       .arg(2001 + i)));
        }
    }
    const qint64 shared_revision = FacilityStore(*database).Load(kSharedVendor)->snapshot.revision;
    const int shared_seed_facilities =
        static_cast<int>(LoadVendor(*database, kSharedVendor).tables.facilities.rows.size());

    std::vector<WorkerLog> logs(kWorkers);
    std::vector<std::thread> workers;
    const auto started = Clock::now();
    const auto until = started + LoadDuration();
    for (int w = 0; w < kWorkers; ++w) {
        logs[w].vendor = w < kOwnVendors ? QString::number(2001 + w) : kSharedVendor;
        workers.emplace_back(Work, location_, w, until, std::ref(logs[w]));
    }
    for (std::thread& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    // Every vendor now holds what the Stores reported done: no facility lost, none twice, each with its rows.
    int stores = 0;
    int conflicts = 0;
    int rows_checked = 0;
    int history_checked = 0;
    QMap<QString, QStringList> expected;  // vendor -> facility names
    QMap<QString, int> stored_per_vendor;
    for (const WorkerLog& log : logs) {
        EXPECT_TRUE(log.failures.isEmpty()) << log.failures.join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(log.revisions_seen_wrong, 0);
        EXPECT_EQ(log.stored + log.conflicts + log.failures.size(), log.attempts) << "a Store went unreported";
        if (log.vendor != kSharedVendor) {
            EXPECT_EQ(log.conflicts, 0) << "a vendor of one writer met a conflict";
        }
        stores += log.stored;
        conflicts += log.conflicts;
        stored_per_vendor[log.vendor] += log.stored;
        expected[log.vendor] += log.added;
    }
    EXPECT_GT(stored_per_vendor[kSharedVendor], 0);
    FacilityStore store(*database);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const LoadedRows now = LoadVendor(*database, it.key());
        const qint64 base_revision = it.key() == kSharedVendor ? shared_revision : 0;
        EXPECT_EQ(now.revision, base_revision + stored_per_vendor[it.key()]) << "a Store was lost or counted twice";
        QStringList names;
        for (const QStringList& row : now.tables.facilities.rows) {
            if (row[5] == QStringLiteral("load")) names.append(row[2]);
        }
        QStringList want = it.value();
        names.sort();
        want.sort();
        EXPECT_EQ(names, want);
        const int facilities = static_cast<int>(now.tables.facilities.rows.size());
        const int seeded = it.key() == kSharedVendor ? shared_seed_facilities : 0;
        EXPECT_EQ(facilities, seeded + want.size());
        QSet<QString> keys;
        for (const QStringList& row : now.tables.facilities.rows) keys.insert(row[0]);
        EXPECT_EQ(keys.size(), facilities) << "a key twice";
        // Each added facility has exactly its one address and one contact.
        for (const QStringList& row : now.tables.facilities.rows) {
            if (row[5] != QStringLiteral("load")) continue;
            const auto count = [&row](const HostTable& table) {
                return std::count_if(table.rows.begin(), table.rows.end(),
                                     [&](const QStringList& r) { return r[1] == row[0]; });
            };
            EXPECT_EQ(count(now.tables.addresses), 1) << row[2].toStdString();
            EXPECT_EQ(count(now.tables.contacts), 1) << row[2].toStdString();
        }
        rows_checked +=
            facilities + static_cast<int>(now.tables.addresses.rows.size() + now.tables.contacts.rows.size());

        // Every change those Stores made is in the history exactly once, under the revision its Store made, and
        // nothing of a Store refused is.
        QStringList want_history;
        int want_history_rows = 0;
        for (const WorkerLog& log : logs) {
            if (log.vendor != it.key()) continue;
            want_history += log.history;
            want_history_rows += log.history_rows;
        }
        QSqlQuery query(database->connection());
        query.prepare(
            QStringLiteral("SELECT Revision, TableName, Field, Change, NewValue FROM history WHERE VendorID = ?"));
        query.bindValue(0, it.key().toLongLong());
        ASSERT_TRUE(query.exec());
        QStringList history;
        int history_rows = 0;
        while (query.next()) {
            ++history_rows;
            const QString table = query.value(1).toString();
            const QString change = query.value(3).toString();
            // A row added holds its fields together; a field changed is a row of its own.
            QList<std::pair<QString, QString>> fields{{query.value(2).toString(), query.value(4).toString()}};
            if (fields[0].first == kAddedRowField) fields = AddedRowFields(fields[0].second);
            for (const auto& [field, value] : fields) {
                const bool named = field == QStringLiteral("Name") && table == QStringLiteral("facilities");
                const bool redated = field == QStringLiteral("DateAdded") && change == QStringLiteral("changed");
                if (!named && !redated) continue;
                history.append(
                    QStringLiteral("%1 %2 %3 %4 %5").arg(query.value(0).toString(), table, field, change, value));
            }
        }
        // Reported as what is missing and what is there too many times.
        QStringList missing = want_history;
        QStringList extra;
        for (const QString& line : history) {
            if (!missing.removeOne(line)) extra.append(line);
        }
        EXPECT_TRUE(missing.isEmpty()) << "not in the history: " << missing.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(extra.isEmpty()) << "in the history, not stored: "
                                     << extra.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(history_rows, want_history_rows);
        history_checked += history_rows;
    }
    std::printf(
        "[ figures  ] %s: %d workers for %.1f s: %d stores done, %d conflicts reported, %d rows and %d "
        "history rows checked\n",
        EngineName(::testing::TestParamInfo<Engine>(GetParam(), 0)).c_str(), kWorkers, seconds, stores, conflicts,
        rows_checked, history_checked);
    RecordProperty("stores", stores);
    RecordProperty("conflicts", conflicts);
    RecordProperty("rows_checked", rows_checked);
}

}  // namespace
}  // namespace pelmora::demo::testing
