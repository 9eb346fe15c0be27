// The Database's work on many rows through the engine's own interface (database.h): the connection Qt opened is
// used through its native handle, so these statements run inside the transaction Qt's statements began.
#include <QSqlDriver>
#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include <libpq-fe.h>
#include <sqlite3.h>

#include "database.h"

namespace pelmora::demo {
namespace {

// Rows between two reports of how many are added.
constexpr qsizetype kRowsPerReport = 4096;
// What a COPY gathers before it sends.
constexpr std::size_t kCopyChunk = 256 * 1024;

sqlite3* SqliteOf(QSqlDatabase& db) {
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // The driver's handle is a QVariant. Checking its type name before reading it keeps a handle
    // of the other engine, or of no driver, from being read as a sqlite3 pointer. A closed
    // connection, or a missing driver, gives nullptr, which callers turn into NoNativeHandle.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    // Copies the pointer out of the variant's storage; the connection stays Qt's, so nothing here
    // closes it.
    return *static_cast<sqlite3* const*>(handle.constData());
}

PGconn* PostgresqlOf(QSqlDatabase& db) {
    // Same check as SqliteOf, for PostgreSQL's handle.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // Qt names the type by the struct PGconn stands for, or by PGconn itself.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)) {
        return nullptr;
    }
    return *static_cast<PGconn* const*>(handle.constData());
}

Failure NoNativeHandle() {
    // Reported as kConnectionLost, the same kind as a server that has gone away.
    return Fail(QStringLiteral("the database connection is not open"), Failure::Kind::kConnectionLost);
}

// SQLite's primary result code (the low byte of an extended one), as Database::Failed tells them apart.
QString SqliteCode(int code) { return QString::number(code & 0xff); }

// sqlite3_errmsg describes the most recent failed call on this connection, so it is read right
// after the failing call.
QString SqliteWords(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// PostgreSQL's placeholders are numbered: "?" becomes $1, $2 ... (the statements hold no "?" of their own).
QByteArray NumberedPlaceholders(const QString& statement) {
    QByteArray text;
    int number = 0;
    for (const QChar c : statement) {
        if (c == QLatin1Char('?')) {
            // Each "?" takes the next number: "a = ? AND b = ?" becomes "a = $1 AND b = $2".
            text += '$' + QByteArray::number(++number);
        } else {
            text += QString(c).toUtf8();
        }
    }
    return text;
}

struct PgResultDeleter {
    // PQclear frees the result's memory, including the values whose views ReadTextPostgresql
    // handed out.
    void operator()(PGresult* result) const { PQclear(result); }
};
using PgResult = std::unique_ptr<PGresult, PgResultDeleter>;

struct SqliteStatementDeleter {
    // The statement is finalized on every return path, early failures included.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementDeleter>;

QString PgState(const PGresult* result) {
    // The five-character SQLSTATE; a null result or a missing field gives the empty code.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

QString PgWords(PGconn* connection, const PGresult* result) {
    const char* words = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // When the result carries no primary message (for example a null result), the connection's
    // last message is used instead; simplified() folds the line breaks libpq puts into its
    // messages.
    return QString::fromUtf8(words ? words : PQerrorMessage(connection)).simplified();
}

// Binds `values` to the statement's placeholders, in order; texts stay the caller's until the statement is stepped.
void BindSqlite(sqlite3_stmt* statement, std::span<const Database::Value> values) {
    using Kind = Database::Value::Kind;
    // SQLite's placeholders count from 1, so value i goes to placeholder i + 1.
    for (int column = 0; column < static_cast<int>(values.size()); ++column) {
        const Database::Value& value = values[static_cast<std::size_t>(column)];
        switch (value.kind) {
        case Kind::kText:
            // A null pointer would bind NULL: the empty text keeps a pointer of its own.
            sqlite3_bind_text(statement, column + 1, value.text.empty() ? "" : value.text.data(),
                              static_cast<int>(value.text.size()), SQLITE_STATIC);
            break;
        case Kind::kNumber: sqlite3_bind_int64(statement, column + 1, value.number); break;
        case Kind::kNull: sqlite3_bind_null(statement, column + 1); break;
        }
    }
}

// Appends `value` in COPY's text form: a backslash, and the tab, line feed and carriage return that would end the
// value or the row, escaped; everything else as it is.
void AppendCopyText(std::string& out, std::string_view value) {
    // `start` is the first byte not yet copied, so each run between escapes is appended at once:
    // "a<tab>b" becomes "a\tb" with a literal backslash and t.
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        const char* escaped = c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\r' ? "\\r" : nullptr;
        if (escaped == nullptr) continue;
        out.append(value.substr(start, i - start));
        out.append(escaped);
        start = i + 1;
    }
    out.append(value.substr(start));
}

}  // namespace

// The same call on either engine; only the statement's placeholder form and the way the count is
// read differ.
Result<qint64> Database::Change(const QString& what, const QString& statement, std::span<const Value> parameters) {
    return engine() == Engine::kSqlite ? ChangeSqlite(what, statement, parameters)
                                       : ChangePostgresql(what, statement, parameters);
}

Result<qint64> Database::ChangeSqlite(const QString& what, const QString& statement,
                                      std::span<const Value> parameters) {
    sqlite3* db = SqliteOf(db_);
    if (db == nullptr) return NoNativeHandle();
    const QByteArray text = statement.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &prepared, nullptr);
    // The statement is wrapped before the code is checked, so whatever prepare left is finalized
    // on each path; finalizing a null statement does nothing.
    const SqliteStatement held(prepared);
    if (code != SQLITE_OK) return Failed(what, SqliteCode(code), SqliteWords(db));
    BindSqlite(prepared, parameters);
    code = sqlite3_step(prepared);
    // Only SQLITE_DONE counts as success, so a statement that returns rows (SQLITE_ROW) fails here
    // too.
    if (code != SQLITE_DONE) return Failed(what, SqliteCode(code), SqliteWords(db));
    // The number of rows the last INSERT, UPDATE or DELETE on this connection changed.
    return static_cast<qint64>(sqlite3_changes(db));
}

Result<qint64> Database::ChangePostgresql(const QString& what, const QString& statement,
                                          std::span<const Value> parameters) {
    PGconn* connection = PostgresqlOf(db_);
    if (connection == nullptr) return NoNativeHandle();
    // Values in text form, each ended by a zero byte as libpq reads them; NULL as no value at all.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const Value& value = parameters[i];
        if (value.kind == Value::Kind::kNull) continue;
        texts[i] = value.kind == Value::Kind::kText ? std::string(value.text) : std::to_string(value.number);
        values[i] = texts[i].c_str();
    }
    const QByteArray text = NumberedPlaceholders(statement);
    const PgResult result(PQexecParams(connection, text.constData(), static_cast<int>(values.size()), nullptr,
                                       values.data(), nullptr, nullptr, 0));
    // libpq reports a null result (no memory, a lost connection) as PGRES_FATAL_ERROR, so that
    // case also lands in Failed.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        return Failed(what, PgState(result.get()), PgWords(connection, result.get()));
    }
    // PQcmdTuples gives the count as text, or the empty text for a command that reports none,
    // which reads as 0.
    return QByteArray(PQcmdTuples(result.get())).toLongLong();
}

Result<> Database::ReadText(const QString& what, const QString& select, const QList<qint64>& parameters,
                            const TextRow& row) {
    return engine() == Engine::kSqlite ? ReadTextSqlite(what, select, parameters, row)
                                       : ReadTextPostgresql(what, select, parameters, row);
}

Result<> Database::AddRows(const QString& what, const QString& table, const QStringList& columns, qsizetype count,
                           const RowFiller& fill, const RowsDone& done) {
    // With no rows, nothing is prepared or sent, and `done` is not called.
    if (count == 0) return {};
    return engine() == Engine::kSqlite ? AddRowsSqlite(what, table, columns, count, fill, done)
                                       : AddRowsPostgresql(what, table, columns, count, fill, done);
}

Result<> Database::ReadTextSqlite(const QString& what, const QString& select, const QList<qint64>& parameters,
                                  const TextRow& row) {
    sqlite3* db = SqliteOf(db_);
    if (db == nullptr) return NoNativeHandle();
    const QByteArray text = select.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &prepared, nullptr);
    const SqliteStatement statement(prepared);
    if (code != SQLITE_OK) return Failed(what, SqliteCode(code), SqliteWords(db));
    // The parameters are bound as 64-bit integers, in order, from placeholder 1.
    for (int i = 0; i < parameters.size(); ++i) sqlite3_bind_int64(prepared, i + 1, parameters[i]);
    const int width = sqlite3_column_count(prepared);
    // One vector is reused for every row; its views point into SQLite's buffers, which the next
    // step overwrites, so they are valid during `row` only.
    std::vector<std::string_view> values(static_cast<std::size_t>(width));
    while ((code = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0; column < width; ++column) {
            // sqlite3_column_text is called before sqlite3_column_bytes, so the length is that of
            // the UTF-8 form. A NULL gives a null pointer and so the empty view.
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(prepared, column));
            values[static_cast<std::size_t>(column)] =
                value ? std::string_view(value, static_cast<std::size_t>(sqlite3_column_bytes(prepared, column)))
                      : std::string_view();
        }
        row(values);
    }
    // The loop stops at the first code other than SQLITE_ROW; rows already handed to `row` stay
    // handed even when the read then fails.
    if (code != SQLITE_DONE) return Failed(what, SqliteCode(code), SqliteWords(db));
    return {};
}

Result<> Database::ReadTextPostgresql(const QString& what, const QString& select, const QList<qint64>& parameters,
                                      const TextRow& row) {
    PGconn* connection = PostgresqlOf(db_);
    if (connection == nullptr) return NoNativeHandle();
    std::vector<QByteArray> texts;
    std::vector<const char*> values;
    // `texts` is filled in full before any pointer is taken, so growing it cannot move what
    // `values` points at.
    for (const qint64 parameter : parameters) texts.push_back(QByteArray::number(parameter));
    for (const QByteArray& text : texts) values.push_back(text.constData());
    const QByteArray statement = NumberedPlaceholders(select);
    // The whole result arrives at once: one round trip, where a row at a time costs one result per row.
    const PgResult result(PQexecParams(connection, statement.constData(), static_cast<int>(values.size()), nullptr,
                                       values.data(), nullptr, nullptr, 0));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        return Failed(what, PgState(result.get()), PgWords(connection, result.get()));
    }
    const int rows = PQntuples(result.get());
    const int width = PQnfields(result.get());
    std::vector<std::string_view> row_values(static_cast<std::size_t>(width));
    for (int r = 0; r < rows; ++r) {
        for (int column = 0; column < width; ++column) {
            // PQgetvalue gives the empty text for a NULL, so NULLs look the same as on SQLite; the
            // views point into `result`, which is freed on return.
            row_values[static_cast<std::size_t>(column)] = std::string_view(
                PQgetvalue(result.get(), r, column), static_cast<std::size_t>(PQgetlength(result.get(), r, column)));
        }
        row(row_values);
    }
    return {};
}

Result<> Database::AddRowsSqlite(const QString& what, const QString& table, const QStringList& columns, qsizetype count,
                                 const RowFiller& fill, const RowsDone& done) {
    sqlite3* db = SqliteOf(db_);
    if (db == nullptr) return NoNativeHandle();
    QStringList marks;
    // One "?" per column: columns {a, b} of table t give "INSERT INTO t (a, b) VALUES (?, ?)".
    for (qsizetype i = 0; i < columns.size(); ++i) marks.append(QStringLiteral("?"));
    const QByteArray text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                .toUtf8();
    sqlite3_stmt* prepared = nullptr;
    int code = sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &prepared, nullptr);
    const SqliteStatement statement(prepared);
    if (code != SQLITE_OK) return Failed(what, SqliteCode(code), SqliteWords(db));
    std::vector<Value> values(static_cast<std::size_t>(columns.size()));
    for (qsizetype index = 0; index < count; ++index) {
        // A fill failure ends the adding at once. Rows already inserted stay in the transaction,
        // which the caller rolls back.
        if (auto filled = fill(index, values); !filled) return filled;
        BindSqlite(prepared, values);
        code = sqlite3_step(prepared);
        // Reset before the check, so the statement can run again with the next row's bindings.
        sqlite3_reset(prepared);
        if (code != SQLITE_DONE) return Failed(what, SqliteCode(code), SqliteWords(db));
        // With 10000 rows, `done` hears 4096 and 8192, and then 10000 after the loop.
        if (done && (index + 1) % kRowsPerReport == 0) done(index + 1);
    }
    if (done) done(count);
    return {};
}

Result<> Database::AddRowsPostgresql(const QString& what, const QString& table, const QStringList& columns,
                                     qsizetype count, const RowFiller& fill, const RowsDone& done) {
    PGconn* connection = PostgresqlOf(db_);
    if (connection == nullptr) return NoNativeHandle();
    // COPY's text form: a tab between values, a line feed after each row, \N for NULL.
    const QByteArray copy =
        QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
    {
        const PgResult started(PQexec(connection, copy.constData()));
        // PGRES_COPY_IN means the server waits for rows. Any other status (an unknown table or
        // column, say) fails before the first row is filled.
        if (PQresultStatus(started.get()) != PGRES_COPY_IN) {
            return Failed(what, PgState(started.get()), PgWords(connection, started.get()));
        }
    }
    // Ends the COPY (with `refusal`, it is abandoned) and gives the server's answer.
    const auto finish = [&](const char* refusal) -> Result<> {
        Result<> outcome;
        // A failed end is recorded, but the results are still read to empty the queue.
        if (PQputCopyEnd(connection, refusal) != 1) outcome = Failed(what, QString(), PgWords(connection, nullptr));
        while (PGresult* answer = PQgetResult(connection)) {
            const PgResult held(answer);
            // Only the first failure is kept; later results are still read and freed.
            if (outcome && PQresultStatus(answer) != PGRES_COMMAND_OK) {
                outcome = Failed(what, PgState(answer), PgWords(connection, answer));
            }
        }
        return outcome;
    };
    const auto send = [&](std::string& chunk) {
        // The chunk is cleared whether or not the send worked, and keeps its reserved capacity for
        // the next rows.
        const bool sent = PQputCopyData(connection, chunk.data(), static_cast<int>(chunk.size())) == 1;
        chunk.clear();
        return sent;
    };
    std::string chunk;
    // The extra room lets the row that crosses kCopyChunk usually fit without growing the buffer.
    chunk.reserve(kCopyChunk + 64 * 1024);
    std::vector<Value> values(static_cast<std::size_t>(columns.size()));
    // Room enough for any qint64 in decimal: at most 19 digits and a sign.
    char digits[24];
    for (qsizetype index = 0; index < count; ++index) {
        if (auto filled = fill(index, values); !filled) {
            (void)finish("the rows were refused");
            return filled;
        }
        for (std::size_t column = 0; column < values.size(); ++column) {
            if (column > 0) chunk += '\t';
            const Value& value = values[column];
            switch (value.kind) {
            case Value::Kind::kText: AppendCopyText(chunk, value.text); break;
            case Value::Kind::kNumber: {
                const auto written = std::to_chars(digits, digits + sizeof digits, value.number);
                chunk.append(digits, written.ptr);
                break;
            }
            // COPY's NULL marker; an empty text gives an empty field, which is not NULL.
            case Value::Kind::kNull: chunk += "\\N"; break;
            }
        }
        chunk += '\n';
        // Rows are sent in chunks of about 256 KiB. A failed send ends the COPY with a refusal and
        // returns what finish reports.
        if (chunk.size() >= kCopyChunk && !send(chunk)) return finish("the connection failed");
        if (done && (index + 1) % kRowsPerReport == 0) done(index + 1);
    }
    // Sends the rows still gathered after the last full chunk.
    if (!chunk.empty() && !send(chunk)) return finish("the connection failed");
    // Ends the COPY normally. Failures the server found in the rows arrive in the results finish
    // reads, not from the sends.
    auto finished = finish(nullptr);
    // The final count is reported only once the server has accepted the COPY.
    if (finished && done) done(count);
    return finished;
}

}  // namespace pelmora::demo
