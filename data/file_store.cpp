// The table files of a program directory as a store: opening, checking and reading a table's
// SQLite file, with the record locks on a sidecar file beside it.
#include "data/file_store.h"

#include "data/record_locks.h"
#include "data/sqlite.h"
#include "data/table_meta.h"
#include "data/table_upgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>

#include <sqlite3.h>

namespace kartella::data {

namespace {

QString passwordHash(const QString& salt, const QString& password) {
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QList<std::pair<QString, QString>> passwordEntries(const QString& password) {
    if (password.isEmpty())
        return {};
    const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
    return {{QStringLiteral("password_salt"), salt},
            {QStringLiteral("password_hash"), passwordHash(salt, password)}};
}

void checkPassword(const QString& table, const QString& salt, const QString& hash, const QString& password) {
    if (!hash.isEmpty() && passwordHash(salt, password) != hash)
        throw DatabaseError(
            QStringLiteral("A(z) %1 tábla nem nyitható meg: hibás vagy hiányzó jelszó !").arg(table));
}

namespace {

// The file is not one the program can use: the table's name and file, what is wrong, and what
// the clerk can do (the reference tables are made anew by the set-up; the address book and the
// settings come back from a backup), then the technical detail in brackets where there is one.
[[noreturn]] void unusableFile(const TableDef& def, const QString& path, const QString& what,
                               const QString& detail = {}) {
    QString text = QStringLiteral("A(z) %1 tábla állománya (%2) %3, a program nem használhatja ! ")
                       .arg(def.name, QDir::toNativeSeparators(path), what);
    text += def.rebuiltBySetup
                ? QStringLiteral("Futtassa újra a program telepítését, amely újra létrehozza !")
                : QStringLiteral("Állítsa vissza a legutóbbi biztonsági mentésből !");
    if (!detail.isEmpty())
        text += QStringLiteral(" [%1]").arg(detail);
    throw DatabaseError(text);
}

// Runs a check of the file: `check` returns what is wrong with it ("" for nothing) and may give a
// technical detail. A file SQLite cannot read at all (not a database, a damaged header) gets the
// same advice; any other failure (busy, unreadable) is reported as it is.
void checkFileWith(sqlite3* db, const TableDef& def, const QString& path,
                   const std::function<QString(QString& detail)>& check) {
    QString problem, detail;
    try {
        problem = check(detail);
    } catch (const DatabaseError&) {
        const int code = sqlite3_errcode(db) & 0xff;
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
            throw;
        problem = QStringLiteral("sérült");
        detail = QString::fromUtf8(sqlite3_errmsg(db));
    }
    if (!problem.isEmpty())
        unusableFile(def, path, problem, detail);
}

// The file holds this table and its bookkeeping table (reads only the file's first page).
void checkStructure(sqlite3* db, const TableDef& def, const QString& path) {
    checkFileWith(db, def, path, [&](QString&) {
        // Room for a large address book in SQLite's page cache (the default holds about 2 MB),
        // so that the check of every page and the first reading find their pages at hand.
        sql::exec(db, QStringLiteral("PRAGMA cache_size=-16384"), def.name);
        sql::Statement tables(
            db,
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN (?1, ?2)"),
            def.name);
        tables.bind(1, def.name).bind(2, metaTable);
        return tables.step() && tables.integer(0) == 2
                   ? QString()
                   : QStringLiteral("üres, vagy nem ennek a táblának az állománya");
    });
}

// SQLite's quick check of every page of the file.
void checkPages(sqlite3* db, const TableDef& def, const QString& path) {
    checkFileWith(db, def, path, [&](QString& detail) {
        sql::Statement check(db, QStringLiteral("PRAGMA quick_check(1)"), def.name);
        if (check.step() && check.text(0) == QStringLiteral("ok"))
            return QString();
        detail = check.text(0);
        return QStringLiteral("sérült");
    });
}

// SQLite's result code and text of the last failed step, kept for the explanation of a failure
// (later calls on the connection, such as a rollback, overwrite SQLite's own).
struct LastFailure {
    int code = SQLITE_OK;
    QString text;
};

class FileStatement : public StoreStatement {
public:
    FileStatement(sqlite3* db, const QString& sql, const QString& table, LastFailure& failure)
        : m_db(db), m_statement(db, sql, table), m_failure(failure) {}
    void bind(int position, const QString& value) override { m_statement.bind(position, value); }
    void bind(int position, long long value) override { m_statement.bind(position, value); }
    bool step() override {
        try {
            return m_statement.step();
        } catch (const DatabaseError&) {
            m_failure = {sqlite3_errcode(m_db), QString::fromUtf8(sqlite3_errmsg(m_db))};
            throw;
        }
    }
    void reset() override { m_statement.reset(); }
    QString text(int column) const override { return m_statement.text(column); }
    QUtf8StringView utf8(int column) const override { return m_statement.utf8(column); }
    long long integer(int column) const override { return m_statement.integer(column); }
    long long changes() const override { return sqlite3_changes(m_db); }

private:
    sqlite3* m_db;
    sql::Statement m_statement;
    LastFailure& m_failure;
};

class FileStore : public Store {
public:
    FileStore(sql::Handle db, const TableDef& definition, QString path, bool checked)
        : m_db(std::move(db)), m_def(definition), m_path(std::move(path)),
          m_locks(QFileInfo(m_path).absolutePath() + '/' + m_def.name + QStringLiteral(".lck")),
          m_checked(checked) {}

    std::unique_ptr<StoreStatement> prepare(const QString& sql) override {
        return std::make_unique<FileStatement>(m_db, sql, m_def.name, m_failure);
    }
    bool inTransaction() const override { return !sqlite3_get_autocommit(m_db); }
    void beginRead() override { sql::exec(m_db, QStringLiteral("BEGIN"), m_def.name); }
    void beginWrite() override {
        if (inTransaction()) // an earlier rollback failed: finish it first
            sql::exec(m_db, QStringLiteral("ROLLBACK"), m_def.name);
        // The file's write lock, taken at once: no other copy's commit lands until this one ends.
        sql::exec(m_db, QStringLiteral("BEGIN IMMEDIATE"), m_def.name);
    }
    void commit() override { sql::exec(m_db, QStringLiteral("COMMIT"), m_def.name); }
    void rollback() noexcept override {
        // A failed rollback is found by the next write transaction.
        if (inTransaction())
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }

    long long dataVersion() override {
        sql::Statement query(m_db, QStringLiteral("PRAGMA data_version"), m_def.name);
        return query.step() ? query.integer(0) : -1;
    }
    long long rewriteCount() override {
        sql::Statement query(m_db, QStringLiteral("SELECT value FROM %1 WHERE key = ?1").arg(metaTable),
                             m_def.name);
        query.bind(1, rewritesKey);
        return query.step() ? query.integer(0) : 0;
    }
    void countWrite(bool rewrite) override {
        // PRAGMA data_version tells other connections of every commit; only rewrites are counted.
        if (!rewrite)
            return;
        sql::Statement count(m_db,
                             QStringLiteral("INSERT INTO %1 (key, value) VALUES (?1, '1') ON CONFLICT (key) "
                                            "DO UPDATE SET value = CAST(value AS INTEGER) + 1")
                                 .arg(metaTable),
                             m_def.name);
        count.bind(1, rewritesKey);
        count.run();
    }

    bool tryLock(long long recordNumber) override { return m_locks.tryLock(recordNumber); }
    void unlock(long long recordNumber) noexcept override { m_locks.release(recordNumber); }
    void unlockAll() noexcept override { m_locks.releaseAll(); }

    void checkPages() override {
        if (m_checked)
            return;
        data::checkPages(m_db, m_def, m_path);
        m_checked = true;
    }
    QString orderBy(const IndexDef&) const override { return {}; }
    std::exception_ptr explainOpenFailure(std::exception_ptr failure) const override {
        // The records themselves cannot be read: the same message as for a file found damaged.
        const int code = m_failure.code & 0xff;
        if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB)
            return failure;
        try {
            unusableFile(m_def, m_path, QStringLiteral("sérült"), m_failure.text);
        } catch (...) {
            return std::current_exception();
        }
    }
    void close() override {
        m_locks.releaseAll();
        m_db.close(m_def.name); // closed even when this reports a failure
    }

private:
    sql::Handle m_db;
    const TableDef& m_def;
    QString m_path;
    RecordLocks m_locks;
    bool m_checked;
    LastFailure m_failure;
};

} // namespace

std::unique_ptr<Store> openFileStore(const QString& path, const TableDef& definition, const QString& password,
                                     int busyTimeout) {
    const TableDef& m_def = definition;
    if (!QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("Hiányzik a(z) %1 tábla (%2) a program könyvtárából: %3 !")
                                .arg(m_def.name, QFileInfo(path).fileName(),
                                     QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    sql::Handle db;
    // Every table is used from the user-interface thread only: no locking inside SQLite.
    if (!db.open(QDir::toNativeSeparators(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX))
        throw DatabaseError(QStringLiteral("A(z) %1 tábla nem nyitható meg: %2 !")
                                .arg(m_def.name, QDir::toNativeSeparators(path)));
    sqlite3_busy_timeout(db, busyTimeout);
    // Nothing reads or writes a file that is not this table's.
    checkStructure(db, m_def, path);
    // Rollback journal (not WAL: it fails on network shares) and a full sync on every commit.
    sql::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"), m_def.name);
    sql::exec(db, QStringLiteral("PRAGMA synchronous=FULL"), m_def.name);
    QString salt, hash, storedName;
    checkFileWith(db, m_def, path, [&](QString&) {
        sql::Statement meta(db, QStringLiteral("SELECT key, value FROM %1").arg(metaTable), m_def.name);
        while (meta.step()) {
            const QString key = meta.text(0);
            if (key == "table")
                storedName = meta.text(1);
            else if (key == "password_salt")
                salt = meta.text(1);
            else if (key == "password_hash")
                hash = meta.text(1);
        }
        return QString();
    });
    if (storedName != m_def.name)
        unusableFile(m_def, path, QStringLiteral("nem ennek a táblának az adatait tartalmazza"));
    checkPassword(m_def.name, salt, hash, password);
    // A file of an older release takes the current columns (its records and their numbers kept),
    // once it is known to be whole.
    bool checked = false;
    if (needsUpgrade(db, m_def)) {
        checkPages(db, m_def, path);
        checked = true;
        upgradeTable(db, m_def);
    }
    return std::make_unique<FileStore>(std::move(db), definition, path, checked);
}

} // namespace kartella::data
