#pragma once
// ChangeWatcher: notices, within a second, that someone stored a vendor, on a thread and connection of its own.
//
// Every Store announces itself in its transaction (AnnounceStore): on PostgreSQL a NOTIFY on the application's
// channel carrying the vendor, the new revision, who stored and when, delivered to every listening connection when
// the Store commits. SQLite announces nothing; the watcher reads the database's data_version four times a second,
// which moves whenever another connection commits, and then reads the vendors' revisions. Either way the watcher
// tells `vendorStored` once per new revision it learns of (a Store of the watcher's own program included: the
// listener compares the revision with the one it shows), and `vendorGone` when a vendor is no longer stored.
//
// Every two seconds a PostgreSQL watcher also reads the vendors' revisions, which tells what announces nothing (a
// vendor deleted, rows another program changed) and opens a connection the server dropped again; what was stored
// meanwhile is told then. The watcher starts from the revisions its caller shows, when it is given them: what was
// stored or deleted between the caller's read and the watcher's start is told at once. Without them it starts from
// the revisions stored when it starts. `ready` tells when it listens.

#include <QHash>
#include <QObject>
#include <QThread>
#include <memory>

#include "database.h"
#include "result.h"
#include "store_history.h"

namespace pelmora::demo {

// The channel PostgreSQL's Stores are announced on.
QString StoreChannel();
// Announces `stamp` (inside the Store's transaction: it is told when the Store commits).
Result<> AnnounceStore(Database& database, const StoreStamp& stamp);

class ChangeWatcher : public QObject {
    Q_OBJECT

public:
    // `shown`: each vendor the caller shows, with the revision it read (empty: start from what is stored).
    explicit ChangeWatcher(DatabaseLocation location, const QHash<QString, qint64>& shown = {},
                           QObject* parent = nullptr);
    // Stops watching and closes the connection in its thread.
    ~ChangeWatcher() override;

    // How often SQLite's data_version is read, and a PostgreSQL connection is checked.
    static constexpr int kSqlitePollMs = 250;
    static constexpr int kPostgresCheckMs = 2000;

signals:
    void vendorStored(const QString& vendor, qint64 revision, const QString& stored_by, const QString& stored_at);
    void vendorGone(const QString& vendor);
    // The watcher listens (or, with the reason, cannot now; it tries again).
    void ready();
    void troubled(const QString& why);

private:
    QThread thread_;
    QObject* core_ = nullptr;  // lives in thread_
};

}  // namespace pelmora::demo
