// Shared use on real engines: the history a Store writes, complete and rolled back with its transaction; another
// connection's Store noticed by the change watcher (its delay printed), a vendor deleted noticed too, and on
// PostgreSQL a watcher that outlives a server restart.
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "change_watcher.h"
#include "store_history.h"
#include "store_test_fixture.h"
#include "stored_tables.h"

namespace pelmora::demo::testing {
namespace {

// Runs the event loop until `done` is true or `ms` have passed; true when it is done.
bool WaitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

QList<QStringList> RowsOfFacility(const HostTable& table, const QString& facility) {
    QList<QStringList> rows;
    for (const QStringList& row : table.rows) {
        if (row[1] == facility) rows.append(row);
    }
    return rows;
}

int HistoryRows(Database& database) {
    QSqlQuery query(database.connection());
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM history")) && query.next() ? query.value(0).toInt() : -1;
}

// What a Store does to the vendor's row, as another user's program would do it: the revision raised, who and when
// recorded, the Store announced; `announce` false for a program that announces nothing.
qint64 StoreAsAnotherUser(Database& database, const QString& vendor, const QString& who, bool announce = true) {
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    EXPECT_TRUE(database.BeginWrite());
    QSqlQuery query(database.connection());
    EXPECT_TRUE(query.exec(QStringLiteral("UPDATE vendors SET Revision = Revision + 1, LastStored = '%1', "
                                          "LastStoredBy = '%2' WHERE VendorID = %3")
                               .arg(now, who, vendor)));
    EXPECT_TRUE(query.exec(QStringLiteral("SELECT Revision FROM vendors WHERE VendorID = %1").arg(vendor)) &&
                query.next());
    const qint64 revision = query.value(0).toLongLong();
    query.finish();
    if (announce) {
        EXPECT_TRUE(AnnounceStore(database, {vendor, revision, who, now}));
    }
    EXPECT_TRUE(database.Commit());
    return revision;
}

struct Told {
    QString vendor;
    qint64 revision;
    QString by;
};

// A watcher that records what it was told.
struct Watching {
    explicit Watching(const DatabaseLocation& location, const QHash<QString, qint64>& shown = {})
        : watcher(location, shown) {
        QObject::connect(&watcher, &ChangeWatcher::ready, &watcher, [this] { ready = true; });
        QObject::connect(&watcher, &ChangeWatcher::vendorStored, &watcher,
                         [this](const QString& vendor, qint64 revision, const QString& by, const QString&) {
                             told.append({vendor, revision, by});
                         });
        QObject::connect(&watcher, &ChangeWatcher::vendorGone, &watcher,
                         [this](const QString& vendor) { gone.append(vendor); });
        QObject::connect(&watcher, &ChangeWatcher::troubled, &watcher,
                         [this](const QString& why) { troubles.append(why); });
    }
    ChangeWatcher watcher;
    bool ready = false;
    QList<Told> told;
    QStringList gone;
    QStringList troubles;
};

// A row's values in UTF-8, as the history takes them.
class Utf8Row {
public:
    explicit Utf8Row(const QStringList& row) {
        for (const QString& value : row) texts_.push_back(value.toStdString());
        views_.assign(texts_.begin(), texts_.end());
    }
    Utf8Row(const Utf8Row&) = delete;
    Utf8Row& operator=(const Utf8Row&) = delete;
    operator std::span<const std::string_view>() const { return views_; }

private:
    std::vector<std::string> texts_;
    std::vector<std::string_view> views_;
};

// A facility's history as lines "table type added|changed field:old>new", the newest first; each change checked
// to carry `stamp` and to name a column of its table.
QStringList HistoryLines(Database& database, const QString& facility, const StoreStamp& stamp) {
    const auto history = ReadFacilityHistory(database, facility);
    EXPECT_TRUE(history) << history.error().toStdString();
    QStringList lines;
    for (const FieldChange& change : history ? *history : QList<FieldChange>()) {
        EXPECT_EQ(change.stamp.stored_by, stamp.stored_by);
        EXPECT_EQ(change.stamp.stored_at, stamp.stored_at);
        EXPECT_EQ(change.stamp.revision, stamp.revision);
        EXPECT_NE(change.table, nullptr);
        if (change.table == nullptr) continue;
        EXPECT_EQ(change.table->columns.value(change.column), change.field);
        lines.append(QStringLiteral("%1 %2 %3 %4:%5>%6")
                         .arg(change.table->name, change.row_type, change.added ? "added" : "changed", change.field,
                              change.old_value, change.new_value));
    }
    return lines;
}

TEST_P(StoreTest, TheHistoryOfAStoreHoldsEveryChangedFieldAndIsRolledBackWithIt) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const LoadedRows loaded = LoadVendor(*database, QStringLiteral("1001"));
    ASSERT_GE(loaded.tables.facilities.rows.size(), 1);
    const QStringList facility = loaded.tables.facilities.rows.first();
    QStringList renamed = facility;
    renamed[2] = QStringLiteral("Renamed");
    renamed[5] = QStringLiteral("line one\nline two | ~");
    const QStringList address = RowsOfFacility(loaded.tables.addresses, facility[0]).value(0);
    ASSERT_FALSE(address.isEmpty());
    QStringList moved = address;
    moved[6] = QStringLiteral("Ottawa");
    const Utf8Row rows[] = {Utf8Row(facility), Utf8Row(renamed), Utf8Row(address), Utf8Row(moved),
                            Utf8Row({"999999", facility[0], "24", "Dee", "", "", "", "", "", "", "613", "", ""})};
    const StoreStamp stamp{QStringLiteral("1001"), loaded.revision + 1, QStringLiteral("Ann O'Neil"),
                           QStringLiteral("2026-03-04T14:02:00Z")};
    StoreHistory history(stamp);
    history.Changed(FacilityTable(), rows[0], rows[1]);
    history.Changed(AddressTable(), rows[2], rows[3]);
    history.Added(ContactTable(), rows[4]);

    ASSERT_TRUE(database->BeginWrite());
    const auto written = history.Write(*database);
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(*written, 2 + 1 + 1) << "two facility fields, a city, and the added contact in one";
    database->Rollback();
    EXPECT_EQ(HistoryRows(*database), 0) << "the history went with the rolled-back transaction";

    ASSERT_TRUE(database->BeginWrite());
    ASSERT_TRUE(history.Write(*database));
    ASSERT_TRUE(database->Commit());
    const QStringList expected{
        QStringLiteral("facility_contacts 24 added Phone:>613"),
        QStringLiteral("facility_contacts 24 added Name:>Dee"),
        QStringLiteral("facility_addresses 21 changed City:%1>Ottawa").arg(address[6]),
        QStringLiteral("facilities  changed Comment:%1>line one\nline two | ~").arg(facility[5]),
        QStringLiteral("facilities  changed Name:%1>Renamed").arg(facility[2]),
    };
    EXPECT_EQ(HistoryLines(*database, facility[0], stamp), expected) << "the newest first, each field once, whole";
}

// A row added is one history row holding its given fields, and reads back as the fields it would have been stored
// as one a row, as databases hold the rows added before; so does the rare row whose value holds a separator.
TEST_P(StoreTest, AnAddedRowIsOneHistoryRowAndReadsBackAsItsFields) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const QString facility = LoadVendor(*database, QStringLiteral("1001")).tables.facilities.rows.value(0).value(0);
    ASSERT_FALSE(facility.isEmpty());
    const QString awkward = QString::fromUtf8("\"Zo\xc3\xab\" O'Brien, \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8f\xad");
    const QString lines = QStringLiteral("line one\nline two\r\nline three\ta\\b");
    const QString separated = QStringLiteral("one\x1etwo\x1fthree");
    const QStringList contact{"999998", facility, "22", awkward, lines, "", "", "", "", "", "", "", "="};
    const QStringList address{"999999", facility, "21", "Dee", separated, "", "Ottawa", "", "", "", "", "", "", ""};
    const StoreStamp stamp{QStringLiteral("1001"), 7, QStringLiteral("bea"), QStringLiteral("2026-03-04T14:02:00Z")};
    StoreHistory history(stamp);
    history.Added(ContactTable(), Utf8Row(contact));
    history.Added(AddressTable(), Utf8Row(address));
    history.Added(AddressTable(), Utf8Row({"1000000", facility, "23", "", "", "", "", "", "", "", "", "", "", ""}));
    ASSERT_TRUE(database->BeginWrite());
    const auto written = history.Write(*database);
    ASSERT_TRUE(written) << written.error().toStdString();
    ASSERT_TRUE(database->Commit());
    EXPECT_EQ(*written, 1 + 3) << "the contact in one row; the address holding a separator a row per field; the "
                                  "address given nothing none";

    QSqlQuery query(database->connection());
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT RowKey, Field, Change, OldValue, NewValue FROM history "
                                  "ORDER BY HistoryID")));
    QStringList stored;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < 5; ++column) values.append(query.value(column).toString());
        stored.append(values.join(QLatin1Char('|')));
    }
    const QString unit(QChar(0x1f));
    const QString record(QChar(0x1e));
    const QString joined = "Name" + unit + awkward + record + "Street1" + unit + lines + record + "EMail" + unit + "=";
    EXPECT_EQ(stored, QStringList({QStringLiteral("999998|*|added||") + joined, "999999|Name|added||Dee",
                                   "999999|Street1|added||" + separated, "999999|City|added||Ottawa"}));

    const QStringList expected{
        QStringLiteral("facility_addresses 21 added City:>Ottawa"),
        QStringLiteral("facility_addresses 21 added Street1:>") + separated,
        QStringLiteral("facility_addresses 21 added Name:>Dee"),
        QStringLiteral("facility_contacts 22 added EMail:>="),
        QStringLiteral("facility_contacts 22 added Street1:>") + lines,
        QStringLiteral("facility_contacts 22 added Name:>") + awkward,
    };
    EXPECT_EQ(HistoryLines(*database, facility, stamp), expected);
}

TEST_P(StoreTest, AnotherConnectionsStoreIsToldToTheWatcherWithItsRevisionAndWho) {
    auto database = Connect();
    ASSERT_TRUE(database);
    Watching watching(location_);
    ASSERT_TRUE(WaitFor([&] { return watching.ready; }, 10000)) << watching.troubles.join('\n').toStdString();

    // The delay from the commit of the Store to the watcher's word, a few times.
    QList<qint64> delays;
    for (int round = 0; round < 3; ++round) {
        const qsizetype before = watching.told.size();
        const qint64 revision = StoreAsAnotherUser(*database, QStringLiteral("1002"), QStringLiteral("bea"));
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(WaitFor([&] { return watching.told.size() > before; }, 5000)) << "never told";
        delays.append(clock.elapsed());
        EXPECT_EQ(watching.told.last().vendor, QStringLiteral("1002"));
        EXPECT_EQ(watching.told.last().revision, revision);
        EXPECT_EQ(watching.told.last().by, QStringLiteral("bea"));
    }
    std::printf("[ figures  ] %s: a Store told to another connection after %lld, %lld and %lld ms\n",
                EngineName(::testing::TestParamInfo<Engine>(GetParam(), 0)).c_str(), delays[0], delays[1], delays[2]);
    RecordProperty("notification_ms", static_cast<int>(*std::max_element(delays.begin(), delays.end())));

    // A program that announces nothing, and a vendor deleted: read at the next look at the revisions.
    const qint64 silent = StoreAsAnotherUser(*database, QStringLiteral("1001"), QStringLiteral("cy"), false);
    ASSERT_TRUE(WaitFor([&] { return !watching.told.isEmpty() && watching.told.last().revision == silent; }, 5000));
    QSqlQuery query(database->connection());
    ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM facilities WHERE VendorID = 1003")));
    ASSERT_TRUE(query.exec(QStringLiteral("DELETE FROM vendors WHERE VendorID = 1003")));
    ASSERT_TRUE(WaitFor([&] { return watching.gone.contains(QStringLiteral("1003")); }, 5000));
    // Each revision was told once, whether it came announced or read.
    QSet<QString> once;
    for (const Told& told : watching.told) {
        EXPECT_FALSE(once.contains(told.vendor + QString::number(told.revision))) << told.revision;
        once.insert(told.vendor + QString::number(told.revision));
    }
    EXPECT_TRUE(watching.troubles.isEmpty()) << watching.troubles.join('\n').toStdString();
}

// A window reads the vendors, then starts its watcher: what was stored or deleted in between is told at once.
TEST_P(StoreTest, AWatcherToldWhatTheWindowShowsTellsWhatChangedBeforeItStarted) {
    auto database = Connect();
    ASSERT_TRUE(database);
    const qint64 shown = LoadVendor(*database, QStringLiteral("1001")).revision;
    const qint64 unchanged = LoadVendor(*database, QStringLiteral("1002")).revision;
    const qint64 stored = StoreAsAnotherUser(*database, QStringLiteral("1001"), QStringLiteral("eve"));
    Watching watching(
        location_, {{QStringLiteral("1001"), shown}, {QStringLiteral("1002"), unchanged}, {QStringLiteral("9999"), 4}});
    ASSERT_TRUE(WaitFor([&] { return watching.ready; }, 10000)) << watching.troubles.join('\n').toStdString();
    ASSERT_EQ(watching.gone, QStringList{QStringLiteral("9999")});
    QStringList told;
    for (const Told& one : watching.told)
        told.append(QStringLiteral("%1 %2 %3").arg(one.vendor).arg(one.revision).arg(one.by));
    EXPECT_TRUE(told.contains(QStringLiteral("1001 %1 eve").arg(stored))) << told.join(", ").toStdString();
    EXPECT_FALSE(told.join(' ').contains(QStringLiteral("1002 "))) << "a vendor as shown is not told";
}

TEST_P(StoreTest, AWatcherOutlivesAServerRestartAndTellsWhatWasStoredMeanwhile) {
    if (GetParam() == Engine::kSqlite) GTEST_SKIP() << "a SQLite file has no server to restart";
    auto database = Connect();
    ASSERT_TRUE(database);
    Watching watching(location_);
    ASSERT_TRUE(WaitFor([&] { return watching.ready; }, 10000));
    // Qt's driver watches a listening connection's socket, and says so when the server's end closes it.
    AllowQtMessage(QStringLiteral("QSocketNotifier: Invalid socket"));
    cluster_->StopServer();
    QString why;
    ASSERT_TRUE(cluster_->StartServer(&why)) << why.toStdString();
    ASSERT_TRUE(database->Reconnect());
    // Stored before the watcher is back: read when it is.
    const qint64 revision = StoreAsAnotherUser(*database, QStringLiteral("1001"), QStringLiteral("dan"));
    ASSERT_TRUE(WaitFor([&] { return !watching.told.isEmpty() && watching.told.last().revision == revision; },
                        3 * ChangeWatcher::kPostgresCheckMs + 2000));
    // And it listens again.
    const qint64 next = StoreAsAnotherUser(*database, QStringLiteral("1001"), QStringLiteral("dan"));
    ASSERT_TRUE(WaitFor([&] { return watching.told.last().revision == next; }, 5000));
}

}  // namespace
}  // namespace pelmora::demo::testing
