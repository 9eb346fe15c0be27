#pragma once
// DatabaseWorker: the window's database work, on a thread of its own with a connection of its own, so that the
// window repaints and answers while a vendor loads or a Store runs (a Store may wait for another user's lock).
//
// A job is a function of the worker's FacilityStore. It runs in the worker's thread, may report its progress as it
// goes (the signal `progressed`, delivered in the window's thread), and its Result comes back to the caller's
// thread. One job runs at a time. The connection is opened at the first job and closed with the worker; every job
// reaches a connection the server dropped meanwhile again first (FacilityStore does, at each action).
//
//   worker.Run<VendorSnapshot>([vendor](FacilityStore& store, const DatabaseWorker::Progress&) {
//       return store.Load(vendor);
//   }, [this](Result<VendorSnapshot> loaded) { ... });

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

#include "database.h"
#include "facility_store.h"

namespace pelmora::demo {

class DatabaseWorker : public QObject {
    Q_OBJECT

public:
    // Tells the window how far a job is: `done` of `total` steps (`total` 0 while it is not known).
    using Progress = std::function<void(qint64 done, qint64 total)>;
    template <typename T>
    using Job = std::function<Result<T>(FacilityStore& store, const Progress& progress)>;

    explicit DatabaseWorker(DatabaseLocation location, QObject* parent = nullptr);
    // Waits for the job that runs, then closes the connection in its thread and ends the thread.
    ~DatabaseWorker() override;

    // Runs `job` in the worker's thread; `done` gets its result in this object's thread. False, running nothing,
    // while another job runs.
    template <typename T>
    bool Run(Job<T> job, std::function<void(Result<T>)> done) {
        return Post([this, job = std::move(job), done = std::move(done)]() {
            auto store = Store();
            Result<T> result = store ? job(**store, progress_) : Result<T>(store.failure());
            Finish([done, result]() { done(result); });
        });
    }
    bool Busy() const { return busy_; }

signals:
    void progressed(qint64 done, qint64 total);

private:
    // Hands `work` to the worker's thread, unless a job runs.
    bool Post(std::function<void()> work);
    // From the worker's thread: ends the job and calls `then` in this object's thread.
    void Finish(std::function<void()> then);
    // In the worker's thread: its store, on a connection opened at the first call.
    Result<FacilityStore*> Store();

    const DatabaseLocation location_;
    QThread thread_;
    QObject* executor_ = nullptr;  // lives in thread_: what is posted to it runs there
    bool busy_ = false;
    Progress progress_;
    // Used in the worker's thread only.
    std::unique_ptr<Database> database_;
    std::unique_ptr<FacilityStore> store_;
};

}  // namespace pelmora::demo
