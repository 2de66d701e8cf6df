#pragma once
// What a table object needs from the place its records are kept: statements, transactions, the
// change stamps that tell whether another connection changed the table, and the record locks.
// Two stores implement it: a table file of the program directory (SQLite) and a table on the
// office's database server (PostgreSQL). The table object above it is the same for both.

#include "data/database_error.h"
#include "data/table_defs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <exception>
#include <memory>
#include <utility>

namespace kartella::data {

namespace sql {
// The identifier in double quotes, for SQL text.
inline QString quoted(const QString& identifier) {
    return '"' + identifier + '"';
}
} // namespace sql

// One statement of a store. SQL text numbers its parameters ?1, ?2, ... and names the record
// number column RECNO; both stores understand it.
class StoreStatement {
public:
    virtual ~StoreStatement() = default;
    virtual void bind(int position, const QString& value) = 0;
    virtual void bind(int position, long long value) = 0;
    virtual bool step() = 0; // true while a row is available
    virtual void reset() = 0;
    virtual QString text(int column) const = 0;
    virtual QUtf8StringView utf8(int column) const = 0; // valid until the next step or reset
    virtual long long integer(int column) const = 0;
    virtual long long changes() const = 0; // records changed by the statement once run
};

// One table in its store, open.
class Store {
public:
    virtual ~Store() = default;

    virtual std::unique_ptr<StoreStatement> prepare(const QString& sql) = 0;

    virtual bool inTransaction() const = 0;
    // A reading sees the table as of its first read; no other commit lands in between.
    virtual void beginRead() = 0;
    // Writers of one table are taken one at a time, until commit or rollback.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;

    // A number that changes when another connection commits a change to the table (not for this
    // connection's own commits), and the count of updates and deletes (table_meta.h).
    virtual long long dataVersion() = 0;
    virtual long long rewriteCount() = 0;
    // Inside a write transaction: the table changed (rewrite: a record was changed or deleted).
    virtual void countWrite(bool rewrite) = 0;

    // Record locks between copies of the program, released when their holder ends or crashes.
    // tryLock throws DatabaseError when no lock can be taken at all; unlock never throws.
    virtual bool tryLock(long long recordNumber) = 0;
    virtual void unlock(long long recordNumber) noexcept = 0;
    virtual void unlockAll() noexcept = 0;

    // Checks every page of the table (DatabaseError naming it when it is damaged).
    virtual void checkPages() = 0;
    // Whether the store orders an index's records itself: the ORDER BY that does it (empty when
    // the records come in record-number order and the table object sorts them).
    virtual QString orderBy(const IndexDef& index) const = 0;
    // The failure that opening the table ended with, told in terms of the store where it means
    // more (a file found damaged while its records were read).
    virtual std::exception_ptr explainOpenFailure(std::exception_ptr failure) const { return failure; }
    // Closes the table; the records locks go with it. Reports a failure to close cleanly.
    virtual void close() = 0;
};

// A record lock, owned: released when it goes or is reset, on every path out of an action.
class RecordLock {
public:
    RecordLock() = default;
    // The record's lock, or an empty one (false) when another copy holds it; DatabaseError when
    // no lock can be taken at all.
    static RecordLock take(Store& store, long long recordNumber) {
        RecordLock lock;
        if (store.tryLock(recordNumber)) {
            lock.m_store = &store;
            lock.m_recordNumber = recordNumber;
        }
        return lock;
    }
    ~RecordLock() { reset(); }
    RecordLock(RecordLock&& other) noexcept
        : m_store(std::exchange(other.m_store, nullptr)), m_recordNumber(other.m_recordNumber) {}
    RecordLock& operator=(RecordLock&& other) noexcept {
        if (this != &other) {
            reset();
            m_store = std::exchange(other.m_store, nullptr);
            m_recordNumber = other.m_recordNumber;
        }
        return *this;
    }
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    explicit operator bool() const { return m_store != nullptr; }
    void reset() noexcept {
        if (m_store)
            std::exchange(m_store, nullptr)->unlock(m_recordNumber);
    }

private:
    Store* m_store = nullptr;
    long long m_recordNumber = -1;
};

// A statement of a store, owned.
class Statement {
public:
    Statement(Store& store, const QString& sql) : m_impl(store.prepare(sql)) {}
    Statement& bind(int position, const QString& value) {
        m_impl->bind(position, value);
        return *this;
    }
    Statement& bind(int position, long long value) {
        m_impl->bind(position, value);
        return *this;
    }
    bool step() { return m_impl->step(); }
    void run() {
        while (step()) {
        }
    }
    void reset() { m_impl->reset(); }
    QString text(int column) const { return m_impl->text(column); }
    QUtf8StringView utf8(int column) const { return m_impl->utf8(column); }
    long long integer(int column) const { return m_impl->integer(column); }
    long long changes() const { return m_impl->changes(); }

private:
    std::unique_ptr<StoreStatement> m_impl;
};

// Every record of the table in record-number order: its fields in field order, with the record
// number first when asked (copying a table between stores).
QList<QStringList> allRecords(Store& store, const TableDef& definition, bool withRecordNumbers);

// A read transaction; inside one already open it does nothing, so readings may nest.
class StoreReading {
public:
    explicit StoreReading(Store& store) : m_store(store) {
        if (!store.inTransaction()) {
            store.beginRead();
            m_open = true;
        }
    }
    ~StoreReading() {
        // A reading has nothing to lose: ending it cannot fail in a way worth reporting.
        if (m_open && m_store.inTransaction())
            m_store.rollback();
    }
    StoreReading(const StoreReading&) = delete;
    StoreReading& operator=(const StoreReading&) = delete;

private:
    Store& m_store;
    bool m_open = false;
};

// A write transaction: rolled back unless committed.
class StoreWriting {
public:
    explicit StoreWriting(Store& store) : m_store(store) { store.beginWrite(); }
    ~StoreWriting() {
        if (!m_done)
            m_store.rollback();
    }
    StoreWriting(const StoreWriting&) = delete;
    StoreWriting& operator=(const StoreWriting&) = delete;
    void commit() {
        m_store.commit();
        m_done = true;
    }

private:
    Store& m_store;
    bool m_done = false;
};

} // namespace kartella::data
