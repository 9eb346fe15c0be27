#pragma once
// ThrowawayPostgres: a PostgreSQL cluster of the test run's own, made with initdb in a temporary folder and
// started with pg_ctl, listening only on a Unix socket in that folder (no TCP port to collide with), and stopped
// and removed when the object goes. Run as root, the server runs as the unprivileged "postgres" user (initdb
// refuses root). Start() says why it cannot run when PostgreSQL's programs or Qt's QPSQL driver are missing.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace pelmora::demo::testing {

class ThrowawayPostgres {
public:
    ThrowawayPostgres() = default;
    ~ThrowawayPostgres();
    ThrowawayPostgres(const ThrowawayPostgres&) = delete;
    ThrowawayPostgres& operator=(const ThrowawayPostgres&) = delete;

    // Makes and starts the cluster. False with the reason in `why`; `missing` tells whether the reason is
    // software not installed (a skip) rather than a failure.
    bool Start(QString* why, bool* missing);
    void Stop();
    // Stops and starts the server alone, keeping its data: a restart in the middle of a session.
    void StopServer();
    bool StartServer(QString* why);

    // Creates an empty database and returns its --database URL.
    QString CreateDatabase(const QString& name, QString* error);
    // The --database URL of `database` for `user` (the cluster's owner when empty).
    QString AdminUrl(const QString& database, const QString& user = {}) const;
    // Runs one statement on `database` as the cluster's owner.
    bool RunAsAdmin(const QString& database, const QString& statement, QString* error);
    // Makes a role that logs in with `password` only (every other role keeps logging in without one).
    bool AddRoleWithPassword(const QString& role, const QString& password, QString* error);
    QString SocketFolder() const { return folder_ ? folder_->path() : QString(); }

private:
    bool Run(const QStringList& command, QString* output);

    std::unique_ptr<QTemporaryDir> folder_;
    QString bin_;
    bool running_ = false;
    bool as_postgres_user_ = false;
};

}  // namespace pelmora::demo::testing
