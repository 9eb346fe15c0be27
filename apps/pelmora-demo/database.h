#pragma once
// Database: one open connection of the application to its database, SQLite in a file or a PostgreSQL server,
// with the few statements in which the two engines differ.
//
// A location is what --database names: a file path (SQLite, the default), or a URL
// postgresql://USER[:PASSWORD]@HOST[:PORT]/DB (PostgreSQL; "?host=/run/folder" reaches the server through the
// Unix socket in that folder instead of HOST). A connection belongs to the thread that opened it: each thread (and
// each test connection) opens its own under its own name. The connection is closed and removed when the Database
// goes.

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>
#include <optional>

namespace pelmora::demo {

enum class Engine { kSqlite, kPostgresql };

struct DatabaseLocation {
    Engine engine = Engine::kSqlite;
    QString file;  // SQLite: the database file
    QString host;  // PostgreSQL: a host name, or the folder of the server's Unix socket
    int port = 5432;
    QString user;
    QString password;
    QString database;

    // Parses --database's value; fails, with the reason in `error`, on a URL without a user, host or database.
    static std::optional<DatabaseLocation> Parse(const QString& text, QString* error);
    // The file, or the URL without the password: what the status bar and messages show.
    QString Display() const;
};

class Database {
public:
    // Opens the connection (a SQLite file is created, with its folder, when missing). Fails with the engine's
    // words in `error`, or when Qt's driver for the engine is not installed.
    static std::unique_ptr<Database> Open(const DatabaseLocation& location, const QString& connection_name,
                                          QString* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase& connection() { return db_; }
    Engine engine() const { return location_.engine; }
    const DatabaseLocation& location() const { return location_; }

    // Starts a transaction that writes: on SQLite it takes the write lock at once (BEGIN IMMEDIATE), so two
    // writers queue at the start instead of one failing half-way on a lock it cannot upgrade.
    bool BeginWrite(QString* error);
    // Starts a transaction whose reads all see one state of the database, whatever commits meanwhile.
    bool BeginRead(QString* error);
    bool Commit(QString* error);
    void Rollback();
    // The key column's type: the database hands out the keys of new rows.
    QString KeyColumnType() const;

private:
    Database(DatabaseLocation location, QString connection_name);
    bool Exec(const QString& statement, QString* error);

    DatabaseLocation location_;
    QString connection_name_;
    QSqlDatabase db_;
};

// "what: the engine's words", for messages.
QString DescribeSqlError(const QString& what, const QSqlError& error);

}  // namespace pelmora::demo
