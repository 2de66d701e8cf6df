// A table's file: opening and closing it, and creating one with its schema and password.
#include "data/table.h"

#include "data/record_locks.h"
#include "data/sqlite.h"
#include "data/table_meta.h"
#include "data/table_upgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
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

} // namespace

void Table::open() {
    if (m_db)
        return;
    m_connection.connect();
    const QString path = m_connection.filePath(m_def);
    if (!QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("Hiányzik a(z) %1 tábla (%2) a program könyvtárából: %3 !")
                                .arg(m_def.name, QFileInfo(path).fileName(),
                                     QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    sql::Handle db;
    // Every table is used from the user-interface thread only: no locking inside SQLite.
    if (!db.open(QDir::toNativeSeparators(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX))
        throw DatabaseError(QStringLiteral("A(z) %1 tábla nem nyitható meg: %2 !")
                                .arg(m_def.name, QDir::toNativeSeparators(path)));
    sqlite3_busy_timeout(db, m_connection.busyTimeout());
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
    if (!hash.isEmpty() && passwordHash(salt, m_password) != hash)
        throw DatabaseError(
            QStringLiteral("A(z) %1 tábla nem nyitható meg: hibás vagy hiányzó jelszó !").arg(m_def.name));
    // A file of an older release takes the current columns (its records and their numbers kept),
    // once it is known to be whole.
    m_fileChecked = false;
    if (needsUpgrade(db, m_def)) {
        checkPages(db, m_def, path);
        m_fileChecked = true;
        upgradeTable(db, m_def);
    }
    m_db = std::move(db);
    m_locks = std::make_unique<RecordLocks>(QFileInfo(path).absolutePath() + '/' + m_def.name +
                                            QStringLiteral(".lck"));
    m_state = State::Browse;
    try {
        rebuildView();
        first();
    } catch (const DatabaseError&) {
        // The records themselves cannot be read: the same message as for a file found damaged.
        const int code = sqlite3_errcode(m_db) & 0xff;
        const QString detail = QString::fromUtf8(sqlite3_errmsg(m_db));
        try {
            close();
        } catch (...) {
        }
        if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
            unusableFile(m_def, path, QStringLiteral("sérült"), detail);
        throw;
    }
}

void Table::checkFile() {
    requireOpen();
    if (m_fileChecked)
        return;
    try {
        checkPages(m_db, m_def, m_connection.filePath(m_def));
    } catch (...) {
        // A damaged file is neither read nor written any further.
        try {
            close();
        } catch (...) {
        }
        throw;
    }
    m_fileChecked = true;
}

void Table::close() {
    if (!m_db)
        return;
    m_locks.reset(); // releases every record lock
    m_state = State::Browse;
    m_editRowId = -1;
    m_view.clear();
    m_viewVersion = -1;
    m_readings.clear();
    m_row = -1;
    m_eof = m_bof = true;
    m_currentId = -2;
    m_db.close(m_def.name); // closed even when this reports a failure
}

void createTableFile(const QString& path, const TableDef& definition, const QString& password,
                     const QList<QStringList>& records) {
    // A journal left beside an earlier file of that name must not be played into the new one.
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    sql::Handle db;
    if (!db.open(QDir::toNativeSeparators(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
        throw DatabaseError(
            QStringLiteral("A(z) %1 tábla nem hozható létre: %2 !").arg(definition.name, path));
    {
        sql::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"), definition.name);
        sql::Transaction transaction(db, definition.name);
        sql::exec(db, definition.createStatement(), definition.name);
        sql::exec(
            db, QStringLiteral("CREATE TABLE %1 (key TEXT PRIMARY KEY, value TEXT NOT NULL)").arg(metaTable),
            definition.name);
        sql::Statement meta(db, QStringLiteral("INSERT INTO %1 VALUES (?1, ?2)").arg(metaTable),
                            definition.name);
        auto put = [&meta](const QString& key, const QString& value) {
            meta.bind(1, key).bind(2, value);
            meta.run();
            meta.reset();
        };
        put(QStringLiteral("table"), definition.name);
        if (!password.isEmpty()) {
            const QString salt = QString::number(QRandomGenerator::system()->generate64(), 16);
            put(QStringLiteral("password_salt"), salt);
            put(QStringLiteral("password_hash"), passwordHash(salt, password));
        }
        sql::Statement insertRow(db, definition.insertStatement(), definition.name);
        for (const QStringList& record : records) {
            for (int i = 0; i < definition.fields.size(); ++i)
                insertRow.bind(i + 1, record.value(i));
            insertRow.run();
            insertRow.reset();
        }
        transaction.commit();
    }
    db.close(definition.name);
}

} // namespace kartella::data
