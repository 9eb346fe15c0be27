/*
 * Builds and runs a private PostgreSQL cluster for the tests. Start locates initdb and pg_ctl,
 * checks for the QPSQL driver, makes a short temporary folder, runs initdb into it and appends
 * settings that restrict the server to a Unix socket there; StartServer then launches it with
 * pg_ctl. Every external program goes through Run, which wraps it in runuser when the process is
 * root. Once the server is running, RunAsAdmin opens a connection as the cluster owner, and
 * CreateDatabase and AddRoleWithPassword build on it. Stop, which the destructor also calls, stops
 * the server before deleting the folder.
 */
#include "throwaway_postgres.h"

#include <pwd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVersionNumber>

#include "database.h"

namespace pelmora::demo::testing {
namespace {

// The superuser that initdb creates and that AdminUrl connects as by default. Trust authentication
// means it needs no password.
constexpr const char* kUser = "pelmora";

// The folder of initdb and pg_ctl: Debian keeps them out of PATH, under /usr/lib/postgresql/VERSION/bin.
QString FindServerPrograms() {
    // Picks the highest-versioned folder that holds both programs; for example, with complete
    // folders 14 and 16, folder 16 wins. A folder name that is not a version parses to a null
    // version, which never beats the starting null, so it is skipped.
    QString best;
    QVersionNumber best_version;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& entry : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString bin = versions.filePath(entry + QStringLiteral("/bin"));
        const QVersionNumber version = QVersionNumber::fromString(entry);
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")) &&
            version > best_version) {
            best = bin;
            best_version = version;
        }
    }
    if (!best.isEmpty()) return best;
    // Falls back to PATH and returns initdb's folder; pg_ctl is not checked here but is looked for
    // in the same folder, because Run prefixes bin_ to every program. An empty result makes Start
    // report the software as missing.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath();
}

}  // namespace

ThrowawayPostgres::~ThrowawayPostgres() { Stop(); }

bool ThrowawayPostgres::Run(const QStringList& command, QString* output) {
    QStringList arguments = command;
    // The first element names the program, resolved inside bin_. The remaining elements are its
    // arguments.
    QString program = bin_ + QLatin1Char('/') + arguments.takeFirst();
    if (as_postgres_user_) {
        // Prepending in reverse order yields runuser -u postgres -- PROGRAM ARGS..., so the tool
        // runs as the postgres user.
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("--"));
        arguments.prepend(QStringLiteral("postgres"));
        arguments.prepend(QStringLiteral("-u"));
        program = QStringLiteral("runuser");
    }
    QProcess process;
    // Merging stdout and stderr lets callers report an error message from either stream.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(folder_->path());
    process.start(program, arguments);
    // Waits up to two minutes. A timeout, a failure to start, a crash or a non-zero exit all count
    // as failure, and any output is still returned.
    const bool finished = process.waitForFinished(120000);
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// *missing starts true, so each early return before the prerequisites are confirmed reports a
// skip. After it is set to false, every later failure fails the test instead.
bool ThrowawayPostgres::Start(QString* why, bool* missing) {
    *missing = true;
    bin_ = FindServerPrograms();
    if (bin_.isEmpty()) {
        *why = QStringLiteral("PostgreSQL's initdb and pg_ctl are not installed (Debian: postgresql)");
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        *why = QStringLiteral("Qt's QPSQL driver is not installed (Debian: libqt6sql6-psql)");
        return false;
    }
    // An effective user id of 0 means root. In that case every tool goes through runuser, and the
    // folder must be handed to the postgres user below.
    as_postgres_user_ = ::geteuid() == 0;
    const passwd* postgres = as_postgres_user_ ? ::getpwnam("postgres") : nullptr;
    if (as_postgres_user_ && postgres == nullptr) {
        *why = QStringLiteral("running as root and there is no \"postgres\" user to run the server as");
        return false;
    }
    *missing = false;
    // A short path: the socket's path must fit in about 100 bytes.
    folder_ = std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/pelmora-pg-XXXXXX"));
    // QTemporaryDir replaces the XXXXXX with a random suffix, keeping the socket path short.
    if (!folder_->isValid()) {
        *why = QStringLiteral("cannot make a temporary folder");
        return false;
    }
    // The process that owns the cluster, for the clean-up that stops the cluster of a run that crashed.
    QFile owner(folder_->filePath(QStringLiteral("owner.pid")));
    // A failed open or write is not treated as an error, and Start continues without the pid file.
    if (owner.open(QIODevice::WriteOnly)) owner.write(QByteArray::number(QCoreApplication::applicationPid()));
    owner.close();
    // This only happens when running as root: the postgres user must own the folder so that initdb
    // can write data into it and the server can create its socket and log there.
    if (postgres != nullptr &&
        ::chown(QFile::encodeName(folder_->path()).constData(), postgres->pw_uid, postgres->pw_gid) != 0) {
        *why = QStringLiteral("cannot give the temporary folder to the postgres user");
        return false;
    }
    const QString data = folder_->filePath(QStringLiteral("data"));
    QString output;
    // Trust authentication lets local users connect without a password. The C locale with UTF8
    // gives byte-order sorting on every machine, and --no-sync skips flushing files that are
    // thrown away anyway.
    if (!Run({QStringLiteral("initdb"), QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(kUser),
              QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
              QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             &output)) {
        *why = QStringLiteral("initdb failed: ") + output;
        return false;
    }
    QFile config(data + QStringLiteral("/postgresql.conf"));
    // Appending keeps initdb's settings, and later lines in postgresql.conf override earlier lines
    // for the same setting.
    if (!config.open(QIODevice::Append)) {
        *why = QStringLiteral("cannot write postgresql.conf");
        return false;
    }
    // Only the socket in the folder; no durability needed for a cluster thrown away after the run.
    config.write(QStringLiteral("\nlisten_addresses = ''\nunix_socket_directories = '%1'\nfsync = off\n"
                                "synchronous_commit = off\nfull_page_writes = off\nmax_connections = 40\n")
                     .arg(folder_->path())
                     .toUtf8());
    // Closing flushes the appended settings before pg_ctl starts the server, which reads them at
    // start.
    config.close();
    return StartServer(why);
}

bool ThrowawayPostgres::StartServer(QString* why) {
    QString output;
    // -w waits up to the 60 seconds given by -t until the server accepts connections, so callers
    // can connect as soon as this returns true.
    if (!Run({QStringLiteral("pg_ctl"), QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")),
              QStringLiteral("-l"), folder_->filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
              QStringLiteral("-t"), QStringLiteral("60"), QStringLiteral("start")},
             &output)) {
        // The server's own log is added to pg_ctl's output in the reason. If the log cannot be
        // opened, readAll adds nothing.
        QFile log(folder_->filePath(QStringLiteral("server.log")));
        log.open(QIODevice::ReadOnly);
        if (why)
            *why = QStringLiteral("pg_ctl start failed: %1\n%2").arg(output, QString::fromLocal8Bit(log.readAll()));
        return false;
    }
    // running_ gates StopServer, so a server that never started is not stopped.
    running_ = true;
    return true;
}

void ThrowawayPostgres::StopServer() {
    // Calling this twice, or before any start, does nothing. For example, a test that called
    // StopServer is followed by the destructor's Stop without a second pg_ctl run.
    if (!running_) return;
    // Fast mode ends open sessions, and -w waits until shutdown completes, so the data folder is
    // no longer in use when Stop deletes it.
    Run({QStringLiteral("pg_ctl"), QStringLiteral("-D"), folder_->filePath(QStringLiteral("data")),
         QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
        nullptr);
    // running_ is cleared even if pg_ctl failed, so a later StartServer can try again.
    running_ = false;
}

void ThrowawayPostgres::Stop() {
    StopServer();
    // The order matters: the server must stop before its folder, which holds its data and socket,
    // is removed.
    folder_.reset();
}

QString ThrowawayPostgres::AdminUrl(const QString& database, const QString& user) const {
    return QStringLiteral("postgresql://%1@localhost/%2?host=%3")
        .arg(user.isEmpty() ? QString::fromLatin1(kUser) : user, database, folder_->path());
}

bool ThrowawayPostgres::RunAsAdmin(const QString& database, const QString& statement, QString* error) {
    // A URL that fails to parse, a connection that fails to open and a statement that fails each
    // return false, with the reason in error when error is given.
    auto location = DatabaseLocation::Parse(AdminUrl(database));
    if (!location) {
        if (error) *error = location.error();
        return false;
    }
    auto admin = Database::Open(*location, QStringLiteral("throwaway-admin"));
    if (!admin) {
        if (error) *error = admin.error();
        return false;
    }
    const auto done = (*admin)->Exec(statement, statement);
    if (!done && error) *error = done.error();
    return done.ok();
}

bool ThrowawayPostgres::AddRoleWithPassword(const QString& role, const QString& password, QString* error) {
    QFile rules(folder_->filePath(QStringLiteral("data/pg_hba.conf")));
    if (!rules.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read pg_hba.conf");
        return false;
    }
    // The whole file is read first, because the new rule must go at its front and the file is then
    // rewritten from the start.
    const QByteArray before = rules.readAll();
    rules.close();
    // The first line that matches decides: this role's comes before the cluster's "trust everyone".
    if (!rules.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        rules.write(QStringLiteral("local all %1 scram-sha-256\n").arg(role).toUtf8() + before) < 0) {
        if (error) *error = QStringLiteral("cannot write pg_hba.conf");
        return false;
    }
    rules.close();
    // The server reads pg_hba.conf only on a reload, so pg_reload_conf runs after the role exists.
    // && stops at the first failure, leaving that failure's error.
    return RunAsAdmin(QStringLiteral("postgres"),
                      QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(role, password), error) &&
           RunAsAdmin(QStringLiteral("postgres"), QStringLiteral("SELECT pg_reload_conf()"), error);
}

QString ThrowawayPostgres::CreateDatabase(const QString& name, QString* error) {
    // An empty URL signals failure, with the reason in error. The name is put into the statement
    // as given; for example, test_7 gives CREATE DATABASE test_7.
    if (!RunAsAdmin(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE %1").arg(name), error)) return {};
    return AdminUrl(name);
}

}  // namespace pelmora::demo::testing
