#include "database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>

namespace pelmora::demo {
namespace {

// A writer that finds the database locked by another waits this long before its Store fails.
constexpr int kSqliteBusyTimeoutMs = 15000;

bool Fail(QString* error, const QString& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

std::optional<DatabaseLocation> DatabaseLocation::Parse(const QString& text, QString* error) {
    DatabaseLocation location;
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        location.file = text;
        return location;
    }
    const QUrl url(text, QUrl::StrictMode);
    location.engine = Engine::kPostgresql;
    location.user = url.userName();
    location.password = url.password();
    location.host = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (location.host.isEmpty()) location.host = url.host();
    location.port = url.port(5432);
    location.database = url.path().mid(1);
    QString missing;
    if (!url.isValid()) missing = QStringLiteral("a valid URL");
    else if (location.user.isEmpty()) missing = QStringLiteral("a user");
    else if (location.host.isEmpty()) missing = QStringLiteral("a host");
    else if (location.database.isEmpty() || location.database.contains(QLatin1Char('/'))) missing = QStringLiteral("a database name");
    if (!missing.isEmpty()) {
        Fail(error, QStringLiteral("%1: needs %2, as in postgresql://USER@HOST:PORT/DB").arg(text, missing));
        return std::nullopt;
    }
    return location;
}

QString DatabaseLocation::Display() const {
    if (engine == Engine::kSqlite) return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    const QString host_part = host.startsWith(QLatin1Char('/')) ? QStringLiteral("localhost") : host;
    QString shown = QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, host_part).arg(port).arg(database);
    if (host.startsWith(QLatin1Char('/'))) shown += QStringLiteral("?host=") + host;
    return shown;
}

Database::Database(DatabaseLocation location, QString connection_name)
    : location_(std::move(location)), connection_name_(std::move(connection_name)) {}

Database::~Database() {
    if (db_.isOpen()) db_.close();
    db_ = QSqlDatabase();  // the last handle goes before the connection is removed
    QSqlDatabase::removeDatabase(connection_name_);
}

std::unique_ptr<Database> Database::Open(const DatabaseLocation& location, const QString& connection_name,
                                         QString* error) {
    const QString driver = location.engine == Engine::kSqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        Fail(error, QStringLiteral("Qt's %1 driver is not installed (Debian: %2)")
                        .arg(driver, location.engine == Engine::kSqlite ? QStringLiteral("libqt6sql6-sqlite")
                                                                        : QStringLiteral("libqt6sql6-psql")));
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(location, connection_name));
    database->db_ = QSqlDatabase::addDatabase(driver, connection_name);
    QSqlDatabase& db = database->db_;
    if (location.engine == Engine::kSqlite) {
        const QFileInfo file(location.file);
        if (location.file != QLatin1String(":memory:") && !QDir().mkpath(file.absolutePath())) {
            Fail(error, QStringLiteral("%1: cannot create the folder").arg(file.absolutePath()));
            return nullptr;
        }
        db.setDatabaseName(location.file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
    } else {
        db.setHostName(location.host);
        db.setPort(location.port);
        db.setUserName(location.user);
        db.setPassword(location.password);
        db.setDatabaseName(location.database);
        db.setConnectOptions(QStringLiteral("connect_timeout=10;application_name=pelmora-demo"));
    }
    if (!db.open()) {
        Fail(error, DescribeSqlError(QStringLiteral("%1: cannot open the database").arg(location.Display()),
                                     db.lastError()));
        return nullptr;
    }
    if (location.engine == Engine::kSqlite) {
        // SQLite checks foreign keys only when asked, on each connection. Write-ahead logging lets readers go on
        // while a Store writes (a memory database has no log).
        if (!database->Exec(QStringLiteral("PRAGMA foreign_keys = ON"), error)) return nullptr;
        if (location.file != QLatin1String(":memory:") &&
            !database->Exec(QStringLiteral("PRAGMA journal_mode = WAL"), error)) {
            return nullptr;
        }
    }
    return database;
}

bool Database::Exec(const QString& statement, QString* error) {
    QSqlQuery query(db_);
    if (query.exec(statement)) return true;
    return Fail(error, DescribeSqlError(statement, query.lastError()));
}

bool Database::BeginWrite(QString* error) {
    return Exec(engine() == Engine::kSqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"), error);
}

bool Database::BeginRead(QString* error) {
    // SQLite's read transaction reads one snapshot; PostgreSQL's default gives each statement its own.
    return Exec(engine() == Engine::kSqlite ? QStringLiteral("BEGIN")
                                            : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"),
                error);
}

bool Database::Commit(QString* error) {
    return Exec(QStringLiteral("COMMIT"), error);
}

void Database::Rollback() {
    QSqlQuery query(db_);
    query.exec(QStringLiteral("ROLLBACK"));
}

QString Database::KeyColumnType() const {
    return engine() == Engine::kSqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                       : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

QString DescribeSqlError(const QString& what, const QSqlError& error) {
    QString words = error.databaseText().trimmed();
    if (words.isEmpty()) words = error.driverText().trimmed();
    if (words.isEmpty()) words = error.text().trimmed();
    return words.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, words);
}

}  // namespace pelmora::demo
