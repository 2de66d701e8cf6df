#pragma once
// The office's database server (PostgreSQL through libpq): one connection shared by the tables of
// a program, and the table store on it.

#include "data/store.h"

#include "data/libpq.h"
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <memory>
#include <utility>

namespace kartella::data {

// The file in the program directory that names the server: a libpq connection string
// ("host=... dbname=...") or a service name of pg_service.conf. Never a password: libpq reads
// those from ~/.pgpass or PGPASSFILE.
inline const QString serverSettingFile = QStringLiteral("kartella-server.conf");

// The setting in the program directory's setting file, or "" when it has none (the tables are the
// directory's files then). DatabaseError when the file is there but cannot be read or is empty.
QString serverSettingIn(const QString& directory);

namespace pg {

// A result of libpq, owned.
class Result {
public:
    Result() = default;
    explicit Result(PGresult* result) : m_result(result) {}
    ~Result() {
        if (m_result)
            pq::lib().PQclear(m_result);
    }
    Result(Result&& other) noexcept : m_result(std::exchange(other.m_result, nullptr)) {}
    Result& operator=(Result&& other) noexcept {
        std::swap(m_result, other.m_result);
        return *this;
    }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    operator PGresult*() const { return m_result; }
    int rows() const { return m_result ? pq::lib().PQntuples(m_result) : 0; }
    const char* value(int row, int column) const { return pq::lib().PQgetvalue(m_result, row, column); }
    QString text(int row, int column) const;

private:
    PGresult* m_result = nullptr;
};

} // namespace pg

// One connection to the server, shared by the tables of a program. A lost connection fails the
// action that needed it; the next action connects again.
class Server {
public:
    explicit Server(QString setting);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Connects; DatabaseError naming the server when it cannot be reached or refuses the login.
    void connect();
    void close();
    // How long a write waits for another copy's transaction on the same table (from the next
    // connection on).
    void setLockTimeout(int milliseconds) { m_lockTimeout = milliseconds; }
    // The server and database as the clerk reads it: "host, adatbázis: name".
    QString name() const { return m_name; }
    // Counts the connections made: a store's record locks belong to the connection they were
    // taken on, and went with it when it was lost.
    unsigned long long generation() const { return m_generation; }
    bool inTransaction() const;

    // Runs a statement with text parameters ($1, $2, ...); DatabaseError for the table and what was
    // being done. Connects again first when the connection was lost and no transaction was open.
    pg::Result run(const QByteArray& sql, const QList<QByteArray>& parameters, const QString& table,
                   const QString& what);
    // The same, with no parameters and any result ignored except a failure.
    void exec(const QByteArray& sql, const QString& table) { run(sql, {}, table, QStringLiteral("parancs")); }
    // COPY ... FROM STDIN of the records (columns values each, in order), inside the caller's
    // transaction.
    void copyIn(const QByteArray& sql, const QList<QStringList>& records, int columns, const QString& table);
    // A statement whose failure need not be reported (a rollback, an unlock).
    void execQuietly(const char* sql, const QList<QByteArray>& parameters = {}) noexcept;

private:
    PGconn* connection(const QString& table);
    QString m_setting;
    QString m_name;
    PGconn* m_conn = nullptr;
    QString m_connectFailure; // libpq's text for the last failed connect
    int m_lockTimeout = 5000;
    unsigned long long m_generation = 0;
};

// Opens the table on the server: it must be there, with its bookkeeping, and the password right.
std::unique_ptr<Store> openServerStore(const std::shared_ptr<Server>& server, const TableDef& definition,
                                       const QString& password);

// Creates the table on the server with its schema, its password and the records (a value per
// field in field order; with a record number first when withRecordNumbers), replacing a table of
// that name, in one transaction that also makes the shared bookkeeping where it is missing.
void createServerTable(Server& server, const TableDef& definition, const QString& password,
                       const QList<QStringList>& records = {}, bool withRecordNumbers = false);

// The same inside the caller's transaction (several tables replaced all together or not at all).
void writeServerTable(Server& server, const TableDef& definition, const QString& password,
                      const QList<QStringList>& records = {}, bool withRecordNumbers = false);

} // namespace kartella::data
