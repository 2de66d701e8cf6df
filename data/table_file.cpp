// Opening and closing a table in its store, and creating a table file with its schema and password.
#include "data/table.h"

#include "data/file_store.h"
#include "data/sqlite.h"
#include "data/table_meta.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace kartella::data {

void Table::open() {
    if (m_store)
        return;
    m_connection.connect();
    m_store = m_connection.openStore(m_def, m_password);
    m_state = State::Browse;
    try {
        rebuildView();
        first();
    } catch (const DatabaseError&) {
        const std::exception_ptr failure = m_store->explainOpenFailure(std::current_exception());
        try {
            close();
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
}

void Table::checkFile() {
    requireOpen();
    try {
        m_store->checkPages();
    } catch (...) {
        // A damaged file is neither read nor written any further.
        try {
            close();
        } catch (...) {
        }
        throw;
    }
}

void Table::close() {
    if (!m_store)
        return;
    m_state = State::Browse;
    m_editLock.reset();
    m_editRowId = -1;
    m_view.clear();
    m_viewVersion = -1;
    m_readings.clear();
    m_row = -1;
    m_eof = m_bof = true;
    m_currentId = -2;
    // Closed even when this reports a failure; the record locks go with it.
    const std::unique_ptr<Store> store = std::move(m_store);
    store->close();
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
        for (const auto& [key, value] : passwordEntries(password))
            put(key, value);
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
