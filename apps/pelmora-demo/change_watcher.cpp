#include "change_watcher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTimer>
#include <atomic>

namespace pelmora::demo {
namespace {

QString NextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("watcher-%1").arg(++count);
}

struct Stored {
    qint64 revision = 0;
    QString by;
    QString at;
};

// Lives in the watcher's thread: its connection, what it knows, and the timer that checks.
class WatcherCore : public QObject {
public:
    WatcherCore(DatabaseLocation location, const QHash<QString, qint64>& shown, ChangeWatcher& watcher)
        : location_(std::move(location)), watcher_(watcher), learn_only_(shown.isEmpty()) {
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) known_.insert(it.key(), {it.value(), {}, {}});
    }

    void Start() {
        timer_ = new QTimer(this);
        timer_->setInterval(location_.engine == Engine::kSqlite ? ChangeWatcher::kSqlitePollMs
                                                                : ChangeWatcher::kPostgresCheckMs);
        connect(timer_, &QTimer::timeout, this, [this] { Check(); });
        timer_->start();
        Check();
    }

    void Stop() {
        if (timer_) timer_->stop();
        database_.reset();
    }

private:
    void Check() {
        if (!database_ && !Open()) return;
        if (location_.engine == Engine::kSqlite) {
            const auto version = database_->DataVersion();
            if (!version) return Trouble(version.error());
            if (*version != data_version_) {
                data_version_ = *version;
                CatchUp();
            }
            return;
        }
        // The revisions are read at each check: a vendor deleted, or rows another program changed, announce
        // nothing. A connection the server dropped is given up whole and a new one opened, which listens again and
        // tells what was stored meanwhile. (Qt's driver keeps the old connection's listening state when the same
        // connection is opened again, and would then hear of new Stores only at the next check.)
        if (database_->connection().isOpen() && ReadVendors(true)) return;
        database_.reset();
        Open();
    }

    // Opens the connection and starts from the revisions stored now (telling what moved on since the last
    // connection's); on PostgreSQL it listens first, so that a Store between the two is read or told, never missed.
    bool Open() {
        auto opened = Database::Open(location_, NextConnectionName());
        if (!opened) {
            Trouble(opened.error());
            return false;
        }
        database_ = std::move(*opened);
        Result<> started;
        if (location_.engine == Engine::kSqlite) {
            const auto version = database_->DataVersion();
            if (version)
                data_version_ = *version;
            else
                started = version.failure();
        } else {
            connect(database_->connection().driver(), &QSqlDriver::notification, this,
                    [this](const QString& name, QSqlDriver::NotificationSource, const QVariant& payload) {
                        if (name == StoreChannel()) Announced(payload.toString());
                    });
            started = database_->Listen(StoreChannel());
        }
        if (!started) Trouble(started.error());
        if (!started || !ReadVendors(!learn_only_)) {
            database_.reset();
            return false;
        }
        learn_only_ = false;
        last_trouble_.clear();
        emit watcher_.ready();
        return true;
    }

    void Announced(const QString& payload) {
        const QJsonObject stamp = QJsonDocument::fromJson(payload.toUtf8()).object();
        const QString vendor = stamp.value(QStringLiteral("vendor")).toString();
        const qint64 revision = stamp.value(QStringLiteral("revision")).toInteger(-1);
        if (vendor.isEmpty() || revision < 0) {
            CatchUp();  // not one of ours as we know them: read what is stored
            return;
        }
        Tell(vendor,
             {revision, stamp.value(QStringLiteral("by")).toString(), stamp.value(QStringLiteral("at")).toString()});
    }

    void CatchUp() { ReadVendors(true); }

    // Reads every vendor's revision; `tell`: tells what moved on and what went since the last read.
    bool ReadVendors(bool tell) {
        QSqlQuery query(database_->connection());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT VendorID, Revision, LastStoredBy, LastStored FROM vendors"))) {
            Trouble(database_->Failed(QStringLiteral("cannot read the vendors' revisions"), query.lastError()).message);
            return false;
        }
        QHash<QString, Stored> now;
        while (query.next()) {
            now.insert(query.value(0).toString(),
                       {query.value(1).toLongLong(), query.value(2).toString(), query.value(3).toString()});
        }
        if (!tell) {
            known_ = now;
            return true;
        }
        for (auto it = now.cbegin(); it != now.cend(); ++it) Tell(it.key(), it.value());
        for (auto it = known_.cbegin(); it != known_.cend();) {
            if (now.contains(it.key())) {
                ++it;
                continue;
            }
            const QString gone = it.key();
            it = known_.erase(it);
            emit watcher_.vendorGone(gone);
        }
        return true;
    }

    void Tell(const QString& vendor, const Stored& stored) {
        const auto known = known_.constFind(vendor);
        if (known != known_.cend() && known->revision >= stored.revision) return;
        known_.insert(vendor, stored);
        emit watcher_.vendorStored(vendor, stored.revision, stored.by, stored.at);
    }

    void Trouble(const QString& why) {
        if (why == last_trouble_) return;  // said once, not at every check
        last_trouble_ = why;
        emit watcher_.troubled(why);
    }

    const DatabaseLocation location_;
    ChangeWatcher& watcher_;
    std::unique_ptr<Database> database_;
    QTimer* timer_ = nullptr;
    QHash<QString, Stored> known_;
    qint64 data_version_ = -1;
    bool learn_only_;  // the next read learns what is stored and tells nothing: the first, when nothing shown was given
    QString last_trouble_;
};

}  // namespace

QString StoreChannel() { return QStringLiteral("pelmora_stores"); }

Result<> AnnounceStore(Database& database, const StoreStamp& stamp) {
    const QJsonObject payload{{QStringLiteral("vendor"), stamp.vendor},
                              {QStringLiteral("revision"), stamp.revision},
                              {QStringLiteral("by"), stamp.stored_by},
                              {QStringLiteral("at"), stamp.stored_at}};
    return database.Notify(StoreChannel(), QString::fromUtf8(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

ChangeWatcher::ChangeWatcher(DatabaseLocation location, const QHash<QString, qint64>& shown, QObject* parent)
    : QObject(parent) {
    auto* core = new WatcherCore(std::move(location), shown, *this);
    core_ = core;
    core->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, core, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("change watcher"));
    thread_.start();
    // Started once the creating thread is back in its event loop, so that whoever made the watcher has connected
    // to its signals by then: what changed before it started (told at its first read) reaches them.
    QTimer::singleShot(0, this, [core] { QMetaObject::invokeMethod(core, [core] { core->Start(); }); });
}

ChangeWatcher::~ChangeWatcher() {
    auto* core = static_cast<WatcherCore*>(core_);
    QMetaObject::invokeMethod(
        core, [core] { core->Stop(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

}  // namespace pelmora::demo
