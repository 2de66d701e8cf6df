#include "data/table_upgrade.h"

#include "data/sqlite.h"

#include <QDir>
#include <QFile>

namespace kartella::data {

namespace {

// Closes the connection whatever happens.
class File {
public:
    File(const QString& path, const QString& table) {
        if (!QFile::exists(path) || sqlite3_open_v2(QDir::toNativeSeparators(path).toUtf8().constData(),
                                                    &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            throw DatabaseError(QStringLiteral("A(z) %1 tábla nem nyitható meg: %2 !").arg(table, path));
        }
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~File() { sqlite3_close(m_db); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

} // namespace

bool upgradeTableFile(const QString& path, const TableDef& definition) {
    const File file(path, definition.name);
    sqlite3* db = file.db();
    QString current;
    {
        sql::Statement schema(
            db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
            definition.name);
        schema.bind(1, definition.name);
        if (!schema.step())
            throw DatabaseError(QStringLiteral("A(z) %1 állomány nem a(z) %2 táblát tartalmazza !")
                                    .arg(path, definition.name));
        current = schema.text(0);
    }
    if (current == definition.createStatement())
        return false;

    QStringList fields;
    for (const FieldDef& f : definition.fields)
        fields << '"' + f.name + '"';
    const QString copy = QStringLiteral("kartella_upgrade");
    sql::Transaction transaction(db, definition.name);
    sql::exec(db, definition.createStatement(copy), definition.name);
    sql::exec(db,
              QStringLiteral("INSERT INTO \"%1\" (rowid, %2) SELECT rowid, %2 FROM \"%3\" ORDER BY rowid")
                  .arg(copy, fields.join(", "), definition.name),
              definition.name);
    sql::exec(db, QStringLiteral("DROP TABLE \"%1\"").arg(definition.name), definition.name);
    sql::exec(db, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(copy, definition.name),
              definition.name);
    transaction.commit();
    return true;
}

} // namespace kartella::data
