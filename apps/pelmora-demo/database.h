#pragma once
// Database: one open connection of the application to its database, SQLite in a file or a PostgreSQL server, and
// every way in which the two engines differ: the statements that start a transaction, the key column's type and
// how new keys are taken, the catalogue, how long a statement waits for another connection's lock, how a lost
// server connection is noticed and opened again, and whether the user may write.
//
// A location is what --database names: a file path (SQLite, the default), or a URL
// postgresql://USER@HOST[:PORT]/DB (PostgreSQL; "?host=/run/folder" reaches the server through the Unix socket in
// that folder instead of HOST; "?service=NAME" takes the settings from libpq's service file). A password never
// comes from the command line: libpq reads PGPASSWORD or the password file, or the program asks for it and sets
// `password`. A connection belongs to the thread that opened it: each thread (and each test connection) opens its
// own under its own name. The connection is closed and removed when the Database goes.
//
// Statements go through Qt SQL, except the work on many rows at once, which goes through the engine's own
// interface on the same connection (inside the same transaction): reading rows as UTF-8 text (ReadText), and
// adding rows (AddRows: prepared statements on SQLite, COPY on PostgreSQL). A row then costs what the engine costs,
// not a QVariant and a QString per value.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "result.h"

namespace pelmora::demo {

struct StoredTable;

enum class Engine { kSqlite, kPostgresql };

struct DatabaseLocation {
    Engine engine = Engine::kSqlite;
    QString file;  // SQLite: the database file
    QString host;  // PostgreSQL: a host name, or the folder of the server's Unix socket
    int port = 5432;
    QString user;
    QString password;  // set by the program (a password dialog), never parsed from the URL
    QString database;
    QString service;  // a service of libpq's service file, which may supply all of the above
    // How long a statement waits for a lock another connection holds before it fails as kLocked.
    int lock_wait_ms = 10000;

    // Parses --database's value; fails on a URL without a user, host or database (unless it names a service),
    // and on a URL that carries a password, which every user of the machine would see in the process list.
    static Result<DatabaseLocation> Parse(const QString& text);
    // The file, or the URL (never with a password): what the status bar and messages show.
    QString Display() const;
};

class Database {
public:
    // Opens the connection (a SQLite file is created, with its folder, when missing). Fails naming the file or
    // server and what to do, also when Qt's driver for the engine is not installed.
    static Result<std::unique_ptr<Database>> Open(const DatabaseLocation& location, const QString& connection_name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase& connection() { return db_; }
    Engine engine() const { return location_.engine; }
    const DatabaseLocation& location() const { return location_; }

    // Called before each action a user starts (load, Store, reload): on PostgreSQL a connection the server has
    // dropped (a restart, a network cut) is opened again; fails, as kConnectionLost, while the server is away.
    Result<> Reconnect();

    // Starts a transaction that writes: on SQLite it takes the write lock at once (BEGIN IMMEDIATE), so two
    // writers queue at the start instead of one failing half-way on a lock it cannot upgrade.
    Result<> BeginWrite();
    // Starts a transaction whose reads all see one state of the database, whatever commits meanwhile.
    Result<> BeginRead();
    Result<> Commit();
    void Rollback();
    // Runs one statement; a failure is described as Failed(what, ...) does.
    Result<> Exec(const QString& statement, const QString& what);
    // Lets go of the pages the connection keeps in memory (SQLite's page cache; PostgreSQL keeps them in the
    // server): after a large read, whose pages stay in the system's file cache anyway.
    void ReleaseCache();
    // A statement prepared for the current transaction; it lives until the transaction ends. (PostgreSQL cannot
    // free a prepared statement inside a failed transaction: a statement freed before the rollback would fail, and
    // Qt would print that failure on standard error.)
    QSqlQuery& Prepared(const QString& statement);

    // The Failure of a statement that failed: its kind (a lock held too long, the server gone, no right to write)
    // and plain words that say what failed, the engine's reason, and what the user can do.
    Failure Failed(const QString& what, const QSqlError& error);

    // ---- Many rows, through the engine's own interface ----

    // Runs a SELECT whose placeholders are written "?" and bound, in order, to `parameters`, and hands each row
    // to `row` as its values in UTF-8 (a NULL as the empty text). The values are valid during the call only. A
    // failure is described as Failed(what, ...) does.
    using TextRow = std::function<void(std::span<const std::string_view> values)>;
    Result<> ReadText(const QString& what, const QString& select, const QList<qint64>& parameters, const TextRow& row);

    // A value to store, as AddRows takes it: text, a whole number, or NULL.
    struct Value {
        enum class Kind { kText, kNumber, kNull };
        Kind kind = Kind::kNull;
        std::string_view text;  // kText
        qint64 number = 0;      // kNumber
    };
    // Runs one statement that changes rows, its placeholders written "?" and bound in order to `parameters` (one
    // round trip to a server); gives how many rows it changed.
    Result<qint64> Change(const QString& what, const QString& statement, std::span<const Value> parameters);

    // Fills `values` (one per column) with row `index` of the rows to add; a failure (a value that cannot be
    // stored) ends the adding with it.
    using RowFiller = std::function<Result<>(qsizetype index, std::span<Value> values)>;
    // Tells how many rows are added so far.
    using RowsDone = std::function<void(qsizetype done)>;
    // Inserts `count` rows into `table`'s `columns`, inside the caller's transaction: prepared and bound row by row
    // on SQLite, sent in one COPY on PostgreSQL. `done`, when given, hears every few thousand rows. A failure is
    // described as Failed(what, ...) does; the caller rolls the transaction back.
    Result<> AddRows(const QString& what, const QString& table, const QStringList& columns, qsizetype count,
                     const RowFiller& fill, const RowsDone& done = {});

    // Whether this connection may write `written` as a Store does (update their rows; insert rows where the
    // database hands out the keys): false for a SQLite file the user may not write (SQLite then opens it read-only
    // without a word) and for a PostgreSQL role without those rights or a server that only reads.
    Result<bool> MayWrite(const QList<const StoredTable*>& written);

    // ---- Statements in which the engines differ ----

    // Who this connection's Stores are recorded as: the database user on PostgreSQL, the operating-system user on
    // SQLite, which has no users of its own.
    QString UserName();
    // Announces `payload` on `channel` to every connection listening there, when the current transaction commits
    // (PostgreSQL's NOTIFY); nothing on SQLite, whose connections notice a commit by DataVersion.
    Result<> Notify(const QString& channel, const QString& payload);
    // PostgreSQL: listens on `channel`; the driver's `notification` signal then fires, in this connection's thread,
    // for each announcement. Fails on SQLite.
    Result<> Listen(const QString& channel);
    // SQLite: a number that changes whenever another connection has committed a change to the database
    // (PRAGMA data_version). Fails on PostgreSQL.
    Result<qint64> DataVersion();

    // The type of a key column whose keys the database hands out.
    QString DatabaseKeyType() const;
    // True when the database holds a table of that name.
    Result<bool> HasTable(const QString& table);
    // Takes `count` new keys of the table, as an insert without a key would get them. Inside a write transaction;
    // on SQLite that transaction holds the database's write lock, so the keys stay free.
    Result<std::vector<qint32>> TakeKeys(const QString& table, const QString& key_column, qsizetype count);
    // After rows were inserted with their own keys: keys handed out later lie past them.
    Result<> KeysFollowStoredRows(const QString& table, const QString& key_column);

private:
    Database(DatabaseLocation location, QString connection_name);
    Result<> OpenConnection();
    // The lock wait and, on SQLite, foreign keys and the write-ahead log: each connection's own settings.
    Result<> ApplySessionSettings();
    bool Alive();
    // The Failure of a statement, from the engine's code (SQLite's result code, PostgreSQL's SQLSTATE) and words.
    Failure Failed(const QString& what, const QString& code, const QString& words);
    Result<> ReadTextSqlite(const QString& what, const QString& select, const QList<qint64>& parameters,
                            const TextRow& row);
    Result<> ReadTextPostgresql(const QString& what, const QString& select, const QList<qint64>& parameters,
                                const TextRow& row);
    Result<> AddRowsSqlite(const QString& what, const QString& table, const QStringList& columns, qsizetype count,
                           const RowFiller& fill, const RowsDone& done);
    Result<> AddRowsPostgresql(const QString& what, const QString& table, const QStringList& columns, qsizetype count,
                               const RowFiller& fill, const RowsDone& done);
    Result<qint64> ChangeSqlite(const QString& what, const QString& statement, std::span<const Value> parameters);
    Result<qint64> ChangePostgresql(const QString& what, const QString& statement, std::span<const Value> parameters);

    DatabaseLocation location_;
    QString connection_name_;
    QSqlDatabase db_;
    std::vector<std::unique_ptr<QSqlQuery>> transaction_statements_;
    QString user_name_;
};

}  // namespace pelmora::demo
