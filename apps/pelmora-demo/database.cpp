/*
 * Wraps one Qt SQL connection to a SQLite file or a PostgreSQL server. DatabaseLocation::Parse
 * turns the --database text into a file path or a server location; Database::Open checks the
 * driver and the file's folder, registers a named connection and opens it through OpenConnection,
 * which applies the session settings. Every failure passes through Failed, which maps each
 * engine's error code to a Failure kind (locked, read-only, connection lost) with advice the user
 * can act on. BeginWrite or BeginRead opens a transaction, Commit or Rollback ends it, and
 * statements from Prepared live until then. The other methods hide engine differences in keys,
 * rights, catalogues and change notices.
 */
#include "database.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <limits>

#include "stored_tables.h"
#include "vendor_text.h"

#include <pwd.h>
#include <unistd.h>

namespace pelmora::demo {
namespace {

// SQLite's result codes (sqlite3.h) as Qt reports them in nativeErrorCode().
const QString kSqliteBusy = QStringLiteral("5");
const QString kSqliteLocked = QStringLiteral("6");
const QString kSqliteReadOnly = QStringLiteral("8");

// PostgreSQL's SQLSTATEs: a lock not granted in time, a deadlock, no right to write, and the server going away.
bool IsPostgresLock(const QString& state) { return state == QLatin1String("55P03") || state == QLatin1String("40P01"); }
bool IsPostgresReadOnly(const QString& state) {
    return state == QLatin1String("25006") || state == QLatin1String("42501");
}
bool IsPostgresGone(const QString& state) {
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

// The name of the user this program runs as.
QString OperatingSystemUser() {
    // The passwd entry of the effective user comes first, then the environment, and the numeric
    // uid as the last resort.
    if (const passwd* entry = getpwuid(geteuid()); entry != nullptr && entry->pw_name != nullptr) {
        return QString::fromLocal8Bit(entry->pw_name);
    }
    for (const char* variable : {"USER", "LOGNAME"}) {
        if (const QString name = qEnvironmentVariable(variable); !name.isEmpty()) return name;
    }
    return QStringLiteral("uid %1").arg(geteuid());
}

QString EngineWords(const QSqlError& error) {
    // The engine's own text is preferred, then the driver's, then Qt's combined text.
    QString words = error.databaseText().trimmed();
    if (words.isEmpty()) words = error.driverText().trimmed();
    if (words.isEmpty()) words = error.text().trimmed();
    // libpq's messages run over several lines ("server closed the connection unexpectedly\n\tThis probably ...").
    return words.simplified();
}

}  // namespace

Result<DatabaseLocation> DatabaseLocation::Parse(const QString& text) {
    DatabaseLocation location;
    // Anything without a PostgreSQL scheme is a SQLite file path, taken as given, :memory:
    // included.
    if (!text.startsWith(QLatin1String("postgresql://")) && !text.startsWith(QLatin1String("postgres://"))) {
        location.file = text;
        return location;
    }
    // StrictMode leaves a malformed URL invalid instead of fixing it up; validity is judged below.
    const QUrl url(text, QUrl::StrictMode);
    const QUrlQuery query(url);
    location.engine = Engine::kPostgresql;
    location.user = url.userName();
    // A host query item (a socket folder, for example) takes precedence over the URL's host part.
    location.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (location.host.isEmpty()) location.host = url.host();
    // 5432, PostgreSQL's default port, is used when the URL gives none.
    location.port = url.port(5432);
    location.database = url.path().mid(1);
    location.service = query.queryItemValue(QStringLiteral("service"), QUrl::FullyDecoded);
    // Checked before the other parts, so this is the message shown whenever a password is given.
    if (url.isValid() && !url.password().isEmpty()) {
        return Fail(
            QStringLiteral("--database: a password in the URL shows in the process list to every user of "
                           "this machine. Leave it out: the application asks for it, or put it in "
                           "PGPASSWORD or in libpq's password file (~/.pgpass)"));
    }
    QString missing;
    if (!url.isValid())
        missing = QStringLiteral("a valid URL");
    else if (location.service.isEmpty() && location.user.isEmpty())
        missing = QStringLiteral("a user");
    else if (location.service.isEmpty() && location.host.isEmpty())
        missing = QStringLiteral("a host");
    else if ((location.service.isEmpty() && location.database.isEmpty()) ||
             location.database.contains(QLatin1Char('/'))) {
        missing = QStringLiteral("a database name");
    }
    if (!missing.isEmpty()) {
        return Fail(QStringLiteral("--database %1: needs %2, as in postgresql://USER@HOST:PORT/DB or "
                                   "postgresql://?service=NAME")
                        .arg(text, missing));
    }
    return location;
}

QString DatabaseLocation::Display() const {
    // A SQLite location shows as an absolute path; a PostgreSQL one is rebuilt as a URL without
    // its password.
    if (engine == Engine::kSqlite) return QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    // A host starting with '/' is a socket folder: the URL shows localhost and carries the folder
    // as a host item, the form Parse reads back.
    const bool socket = host.startsWith(QLatin1Char('/'));
    if (!host.isEmpty()) url.setHost(socket ? QStringLiteral("localhost") : host);
    // The port shows only when it differs from the default.
    if (!host.isEmpty() && port != 5432) url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery query;
    if (socket) query.addQueryItem(QStringLiteral("host"), host);
    if (!service.isEmpty()) query.addQueryItem(QStringLiteral("service"), service);
    url.setQuery(query);
    return url.toString(QUrl::PrettyDecoded);
}

Database::Database(DatabaseLocation location, QString connection_name)
    : location_(std::move(location)), connection_name_(std::move(connection_name)) {}

Database::~Database() {
    // Prepared statements hold the connection, so they are destroyed first.
    transaction_statements_.clear();
    if (db_.isOpen()) db_.close();
    db_ = QSqlDatabase();  // the last handle goes before the connection is removed
    QSqlDatabase::removeDatabase(connection_name_);
}

Result<std::unique_ptr<Database>> Database::Open(const DatabaseLocation& location, const QString& connection_name) {
    const bool sqlite = location.engine == Engine::kSqlite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    if (!QSqlDatabase::isDriverAvailable(driver)) {
        return Fail(QStringLiteral("Qt's %1 driver is not installed: install the Debian package %2")
                        .arg(driver, sqlite ? QStringLiteral("libqt6sql6-sqlite") : QStringLiteral("libqt6sql6-psql")));
    }
    // :memory: names no file, so no folder is made or checked for it.
    if (sqlite && location.file != QLatin1String(":memory:")) {
        const QFileInfo file(location.file);
        if (!QDir().mkpath(file.absolutePath())) {
            return Fail(QStringLiteral("Cannot create the folder %1 for the database: choose another place with "
                                       "--database FILE")
                            .arg(QDir::toNativeSeparators(file.absolutePath())));
        }
        if (file.isDir()) {
            return Fail(QStringLiteral("%1 is a folder, not a database file: name a file with --database FILE")
                            .arg(location.Display()));
        }
    }
    std::unique_ptr<Database> database(new Database(location, connection_name));
    // Registered under connection_name; the destructor removes it by that name.
    database->db_ = QSqlDatabase::addDatabase(driver, connection_name);
    // On failure the unique_ptr destroys the Database, whose destructor removes the connection
    // again.
    if (auto opened = database->OpenConnection(); !opened) return opened.failure();
    return database;
}

Result<> Database::OpenConnection() {
    if (location_.engine == Engine::kSqlite) {
        db_.setDatabaseName(location_.file);
    } else {
        db_.setHostName(location_.host);
        // With no host, neither host nor port is set and libpq's defaults apply.
        if (!location_.host.isEmpty()) db_.setPort(location_.port);
        db_.setUserName(location_.user);
        db_.setPassword(location_.password);
        db_.setDatabaseName(location_.database);
        // A connection attempt gives up after 10 s; a service name is passed through for libpq to
        // look up.
        QString options = QStringLiteral("connect_timeout=10;application_name=pelmora-demo");
        if (!location_.service.isEmpty()) options += QStringLiteral(";service=") + location_.service;
        db_.setConnectOptions(options);
    }
    const QString advice = location_.engine == Engine::kSqlite
                               ? QStringLiteral(
                                     "Check that it is a Pelmora database you may read, or name another "
                                     "file with --database FILE.")
                               : QStringLiteral(
                                     "Check that the server runs and can be reached, and that the user, "
                                     "the database and the password (PGPASSWORD or ~/.pgpass) are right.");
    if (!db_.open()) {
        Failure failure =
            Failed(QStringLiteral("Cannot open the database %1").arg(location_.Display()), db_.lastError());
        // Any PostgreSQL open failure whose code was not classified is reported as a lost
        // connection.
        if (location_.engine == Engine::kPostgresql && failure.kind == Failure::Kind::kOther) {
            failure.kind = Failure::Kind::kConnectionLost;
        }
        // libpq says so in words only: a connection refused before it began has no state of its own.
        if (location_.engine == Engine::kPostgresql && failure.message.contains(QLatin1String("password"))) {
            // Set after the line above, so a password message wins over the connection kind.
            failure.kind = Failure::Kind::kPassword;
        }
        failure.message += QStringLiteral(". ") + advice;
        return failure;
    }
    // SQLite reads the file only at the first statement: a file that is no database fails here.
    if (auto settings = ApplySessionSettings(); !settings) {
        Failure failure = settings.failure();
        failure.message =
            QStringLiteral("Cannot open the database %1: %2. %3").arg(location_.Display(), failure.message, advice);
        // Closed so the object does not stay open on a file or session whose settings failed.
        db_.close();
        return failure;
    }
    return {};
}

Result<> Database::ApplySessionSettings() {
    QSqlQuery query(db_);
    const auto run = [&](const QString& statement) -> Result<> {
        if (query.exec(statement)) return {};
        return Fail(EngineWords(query.lastError()));
    };
    if (location_.engine == Engine::kPostgresql) {
        // PostgreSQL needs only the lock wait: a statement waiting longer fails with a lock state,
        // which Failed reports as locked.
        return run(QStringLiteral("SET lock_timeout = %1").arg(location_.lock_wait_ms));
    }
    // SQLite checks foreign keys only when asked, on each connection. Write-ahead logging lets readers go on while
    // a Store writes (a memory database has no log; a file that may not be written keeps the mode it has).
    if (auto done = run(QStringLiteral("PRAGMA busy_timeout = %1").arg(location_.lock_wait_ms)); !done) return done;
    if (auto done = run(QStringLiteral("PRAGMA foreign_keys = ON")); !done) return done;
    // A read of the schema finds a file that is not a database before anything else is tried on it.
    if (auto done = run(QStringLiteral("SELECT count(*) FROM sqlite_master")); !done) return done;
    const QFileInfo file(location_.file);
    if (location_.file != QLatin1String(":memory:") && (!file.exists() || file.isWritable())) {
        return run(QStringLiteral("PRAGMA journal_mode = WAL"));
    }
    return {};
}

bool Database::Alive() {
    QSqlQuery query(db_);
    // isOpen is asked first, so a closed connection answers false without running a query.
    return db_.isOpen() && query.exec(QStringLiteral("SELECT 1")) && query.next();
}

Result<> Database::Reconnect() {
    // SQLite has no server to lose; a PostgreSQL connection that still answers is kept as it is.
    if (location_.engine == Engine::kSqlite || Alive()) return {};
    // Statements prepared on the old connection are dropped with it.
    transaction_statements_.clear();
    db_.close();
    if (auto opened = OpenConnection(); !opened) {
        return Fail(QStringLiteral("the connection to the server %1 is lost and cannot be opened again now (%2)")
                        .arg(location_.Display(), opened.error()),
                    Failure::Kind::kConnectionLost);
    }
    return {};
}

Failure Database::Failed(const QString& what, const QSqlError& error) {
    // nativeErrorCode is SQLite's numeric result code or PostgreSQL's SQLSTATE, as the driver
    // reports it.
    return Failed(what, error.nativeErrorCode(), EngineWords(error));
}

Failure Database::Failed(const QString& what, const QString& code, const QString& words) {
    const QString said = words.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, words);
    // lock_wait_ms 5000 is shown as 5 s.
    const double wait_s = location_.lock_wait_ms / 1000.0;
    if (location_.engine == Engine::kSqlite) {
        if (code == kSqliteBusy || code == kSqliteLocked) {
            return Fail(QStringLiteral("%1 (another user held the database %2 for more than %3 s)")
                            .arg(said, location_.Display())
                            .arg(wait_s),
                        Failure::Kind::kLocked);
        }
        if (code == kSqliteReadOnly) {
            return Fail(QStringLiteral("%1 (you may not write the database %2)").arg(said, location_.Display()),
                        Failure::Kind::kReadOnly);
        }
        // Other SQLite errors keep Fail's default kind.
        return Fail(said);
    }
    if (IsPostgresLock(code)) {
        return Fail(QStringLiteral("%1 (another user held the rows for more than %2 s)").arg(said).arg(wait_s),
                    Failure::Kind::kLocked);
    }
    if (IsPostgresReadOnly(code)) {
        return Fail(QStringLiteral("%1 (you may not write the database %2)").arg(said, location_.Display()),
                    Failure::Kind::kReadOnly);
    }
    // A statement on a connection the server dropped fails without a state of its own: ask the server. (Inside a
    // failed transaction every statement fails, with a state, so a state means the server answered.)
    if (IsPostgresGone(code) || (code.isEmpty() && !Alive())) {
        return Fail(QStringLiteral("%1 (the connection to the server %2 was lost)").arg(said, location_.Display()),
                    Failure::Kind::kConnectionLost);
    }
    return Fail(said);
}

Result<> Database::Exec(const QString& statement, const QString& what) {
    QSqlQuery query(db_);
    if (query.exec(statement)) return {};
    return Failed(what, query.lastError());
}

void Database::ReleaseCache() {
    // Nothing depends on it: a cache not released is only memory held until the connection closes.
    if (engine() == Engine::kSqlite) QSqlQuery(db_).exec(QStringLiteral("PRAGMA shrink_memory"));
}

Result<> Database::BeginWrite() {
    // BEGIN IMMEDIATE takes SQLite's write lock at once, so a held database fails here after
    // busy_timeout rather than at the first write.
    return Exec(engine() == Engine::kSqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"),
                QStringLiteral("cannot start writing"));
}

Result<> Database::BeginRead() {
    // SQLite's read transaction reads one snapshot; PostgreSQL's default gives each statement its own.
    return Exec(engine() == Engine::kSqlite ? QStringLiteral("BEGIN")
                                            : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"),
                QStringLiteral("cannot start reading"));
}

Result<> Database::Commit() {
    auto committed = Exec(QStringLiteral("COMMIT"), QStringLiteral("cannot commit"));
    // A failed COMMIT keeps the statements; the caller's Rollback clears them.
    if (committed) transaction_statements_.clear();
    return committed;
}

void Database::Rollback() {
    QSqlQuery query(db_);
    // ROLLBACK's own failure is not reported; the statements are cleared either way.
    query.exec(QStringLiteral("ROLLBACK"));
    transaction_statements_.clear();
}

// Each call prepares a new query kept in transaction_statements_, so the returned reference stays
// valid until Commit, Rollback, Reconnect or the destructor clears them; callers bind and execute
// it in place.
QSqlQuery& Database::Prepared(const QString& statement) {
    auto query = std::make_unique<QSqlQuery>(db_);
    query->setForwardOnly(true);
    query->prepare(statement);
    transaction_statements_.push_back(std::move(query));
    return *transaction_statements_.back();
}

Result<bool> Database::MayWrite(const QList<const StoredTable*>& written) {
    if (engine() == Engine::kSqlite) {
        // SQLite opens a file it may not write read-only, without a word; every write then fails.
        const QFileInfo file(location_.file);
        return location_.file == QLatin1String(":memory:") || file.isWritable();
    }
    // Every right becomes one condition of a single SELECT, so one boolean answers them all: one
    // table with database keys adds three checks to the read-only one.
    QStringList checks{QStringLiteral("current_setting('transaction_read_only') = 'off'")};
    for (const StoredTable* table : written) {
        checks.append(QStringLiteral("has_table_privilege('%1', 'UPDATE')").arg(table->name));
        if (!table->database_keys) continue;
        checks.append(QStringLiteral("has_table_privilege('%1', 'INSERT')").arg(table->name));
        // PostgreSQL folds unquoted names to lower case, so the key column is looked up in lower
        // case.
        checks.append(QStringLiteral("has_sequence_privilege(pg_get_serial_sequence('%1', '%2'), 'USAGE')")
                          .arg(table->name, table->columns.first().toLower()));
    }
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("SELECT ") + checks.join(QStringLiteral(" AND "))) || !query.next()) {
        return Failed(QStringLiteral("cannot read your rights on the database"), query.lastError());
    }
    return query.value(0).toBool();
}

QString Database::DatabaseKeyType() const {
    return engine() == Engine::kSqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                       : QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
}

Result<bool> Database::HasTable(const QString& table) {
    // Both engines list their tables in a catalogue, under different names.
    QSqlQuery query(db_);
    query.prepare(engine() == Engine::kSqlite
                      ? QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?")
                      : QStringLiteral("SELECT 1 FROM information_schema.tables WHERE "
                                       "table_schema = current_schema() AND table_name = ?"));
    query.bindValue(0, table);
    if (!query.exec()) return Failed(QStringLiteral("cannot read the list of tables"), query.lastError());
    // A row found means the table exists; its value is not read.
    return query.next();
}

Result<std::vector<qint32>> Database::TakeKeys(const QString& table, const QString& key_column, qsizetype count) {
    std::vector<qint32> keys;
    // Zero keys asks nothing of the database.
    if (count == 0) return keys;
    keys.reserve(static_cast<std::size_t>(count));
    if (engine() == Engine::kPostgresql) {
        bool all_numbers = true;
        auto taken =
            ReadText(QStringLiteral("%1: cannot take new keys").arg(table),
                     QStringLiteral("SELECT nextval(pg_get_serial_sequence('%1', '%2')) FROM generate_series(1, ?)")
                         .arg(table, key_column.toLower()),
                     {count}, [&](std::span<const std::string_view> values) {
                         const auto key = StoredNumber(values[0]);
                         all_numbers = all_numbers && key.has_value();
                         // A value that does not fit is recorded as 0 and clears all_numbers,
                         // which empties the whole result.
                         keys.push_back(key.value_or(0));
                     });
        if (!taken) return taken.failure();
        if (!all_numbers) return std::vector<qint32>{};  // past the largest key a column holds
        return keys;
    }
    // AUTOINCREMENT hands out one past the largest key it ever gave or finds; inserting a key past it moves it
    // on, so the keys taken here are never handed out again.
    QSqlQuery query(db_);
    // The larger of the sequence's last value and the table's largest key; a missing sequence row
    // or an empty table contributes NULL.
    if (!query.exec(QStringLiteral("SELECT MAX(k) FROM (SELECT seq AS k FROM sqlite_sequence WHERE name = '%1' "
                                   "UNION ALL SELECT MAX(%2) FROM %1)")
                        .arg(table, key_column)) ||
        !query.next()) {
        return Failed(QStringLiteral("%1: cannot take new keys").arg(table), query.lastError());
    }
    const qlonglong last = query.value(0).isNull() ? 0 : query.value(0).toLongLong();
    if (last + count > std::numeric_limits<qint32>::max()) return keys;  // past the largest key a column holds
    // last 41 and count 3 give the keys 42, 43 and 44.
    for (qsizetype i = 1; i <= count; ++i) keys.push_back(static_cast<qint32>(last + i));
    return keys;
}

Result<> Database::KeysFollowStoredRows(const QString& table, const QString& key_column) {
    // SQLite's AUTOINCREMENT moves past inserted keys by itself; PostgreSQL's identity sequence does not.
    if (engine() == Engine::kSqlite) return {};
    const QString key = key_column.toLower();
    // setval with false makes the next nextval return exactly the value set: the largest key plus
    // one, or 1 for an empty table.
    return Exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                               "COALESCE((SELECT MAX(%2) FROM %1), 0) + 1, false)")
                    .arg(table, key),
                QStringLiteral("%1: cannot move the key sequence past the stored rows").arg(table));
}

QString Database::UserName() {
    // Cached once found, so later calls ask nothing.
    if (!user_name_.isEmpty()) return user_name_;
    if (engine() == Engine::kSqlite) {
        user_name_ = OperatingSystemUser();
        return user_name_;
    }
    QSqlQuery query(db_);
    // session_user is the role that logged in, not one switched to with SET ROLE.
    if (query.exec(QStringLiteral("SELECT session_user")) && query.next()) user_name_ = query.value(0).toString();
    // Not kept when the server cannot say: the next Store asks again.
    return user_name_.isEmpty() ? location_.user : user_name_;
}

Result<> Database::Notify(const QString& channel, const QString& payload) {
    // SQLite has nobody listening, so announcing succeeds without doing anything.
    if (engine() == Engine::kSqlite) return {};
    // Prepared ties the query to the current transaction; PostgreSQL delivers pg_notify only when
    // that transaction commits.
    QSqlQuery& query = Prepared(QStringLiteral("SELECT pg_notify(?, ?)"));
    query.bindValue(0, channel);
    query.bindValue(1, payload);
    if (query.exec()) return {};
    return Failed(QStringLiteral("cannot announce the Store"), query.lastError());
}

Result<> Database::Listen(const QString& channel) {
    if (engine() == Engine::kSqlite) return Fail(QStringLiteral("a SQLite database announces nothing"));
    // Qt's PostgreSQL driver issues the LISTEN and reports later notices through the driver.
    if (db_.driver()->subscribeToNotification(channel)) return {};
    return Failed(QStringLiteral("cannot listen for Stores"), db_.driver()->lastError());
}

Result<qint64> Database::DataVersion() {
    // PostgreSQL has Listen and Notify for this instead.
    if (engine() == Engine::kPostgresql) return Fail(QStringLiteral("PostgreSQL has no data_version"));
    QSqlQuery query(db_);
    if (!query.exec(QStringLiteral("PRAGMA data_version")) || !query.next()) {
        return Failed(QStringLiteral("cannot read whether the database changed"), query.lastError());
    }
    // data_version changes when another connection commits to the file, so two readings that
    // differ mean the database changed.
    return query.value(0).toLongLong();
}

}  // namespace pelmora::demo
