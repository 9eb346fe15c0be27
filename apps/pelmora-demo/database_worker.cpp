#include "database_worker.h"

#include <atomic>

namespace pelmora::demo {
namespace {

// Each worker's connection has a name of its own: Qt keeps connections by name, program-wide.
QString NextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("worker-%1").arg(++count);
}

}  // namespace

DatabaseWorker::DatabaseWorker(DatabaseLocation location, QObject* parent)
    : QObject(parent), location_(std::move(location)) {
    executor_ = new QObject;
    executor_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, executor_, &QObject::deleteLater);
    progress_ = [this](qint64 done, qint64 total) { emit progressed(done, total); };
    thread_.setObjectName(QStringLiteral("database"));
    thread_.start();
}

DatabaseWorker::~DatabaseWorker() {
    // Queued behind the job that runs, if any: the connection goes in the thread that opened it.
    QMetaObject::invokeMethod(
        executor_,
        [this] {
            store_.reset();
            database_.reset();
        },
        Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
}

bool DatabaseWorker::Post(std::function<void()> work) {
    if (busy_) return false;
    busy_ = true;
    QMetaObject::invokeMethod(executor_, std::move(work), Qt::QueuedConnection);
    return true;
}

void DatabaseWorker::Finish(std::function<void()> then) {
    QMetaObject::invokeMethod(
        this,
        [this, then = std::move(then)] {
            busy_ = false;
            then();
        },
        Qt::QueuedConnection);
}

Result<FacilityStore*> DatabaseWorker::Store() {
    if (!store_) {
        auto opened = Database::Open(location_, NextConnectionName());
        if (!opened) return opened.failure();
        database_ = std::move(*opened);
        store_ = std::make_unique<FacilityStore>(*database_);
    }
    return store_.get();
}

}  // namespace pelmora::demo
