#pragma once
// A small RAII layer over the SQLite C API: prepared statements and transactions that
// raise DatabaseError with the table's name on any failure.

#include "data/database_error.h"
#include "data/store.h"

#include <QString>
#include <QUtf8StringView>
#include <sqlite3.h>
#include <utility>

namespace kartella::data::sql {

// The user's text for a failure with SQLite's result code (primary or extended) and SQLite's
// own message, for the table and what was being done: what happened, with the table, and what
// to do, each a Hungarian sentence ending " !", then SQLite's text in brackets.
QString errorText(int code, const QString& sqliteText, const QString& table, const QString& what);
// The same for the connection's last failure.
QString errorText(sqlite3* db, const QString& table, const QString& what);
[[noreturn]] void raise(sqlite3* db, const QString& table, const QString& what);

// An open database file, owned: closed when the handle goes, or by close(), which reports a
// connection that cannot be closed cleanly. Converts to the raw pointer for the C API.
class Handle {
public:
    Handle() = default;
    ~Handle();
    Handle(Handle&& other) noexcept : m_db(std::exchange(other.m_db, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Opens the file with sqlite3_open_v2's flags; false, and still closed, when it cannot.
    bool open(const QString& path, int flags);
    // Closes the connection; does nothing when closed. An unfinished statement makes SQLite
    // refuse: the connection is then closed as soon as the statement ends, and DatabaseError
    // says so.
    void close(const QString& table);
    operator sqlite3*() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

class Statement {
public:
    Statement(sqlite3* db, const QString& sql, const QString& table);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int position, const QString& value);
    Statement& bind(int position, long long value);
    bool step(); // true while a row is available; false when done
    void run();  // steps to completion
    void reset();
    QString text(int column) const;
    QUtf8StringView utf8(int column) const; // valid until the next step or reset
    long long integer(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_table;
};

void exec(sqlite3* db, const QString& sql, const QString& table);

// A read transaction (BEGIN ... COMMIT): every statement inside it sees the file as of its first
// read, and no other copy's commit lands in between. Inside a transaction already open on the
// connection it does nothing, so readings may nest.
class ReadTransaction {
public:
    ReadTransaction(sqlite3* db, const QString& table);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

private:
    sqlite3* m_db;
    bool m_open = false;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back unless committed. A rollback that fails leaves the
// connection inside the transaction; the next transaction on it notices and rolls that back
// first, or fails, rather than nesting its work inside the abandoned one.
class Transaction {
public:
    Transaction(sqlite3* db, const QString& table);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    sqlite3* m_db;
    QString m_table;
    bool m_done = false;
};

} // namespace kartella::data::sql
