#include "data/table_upgrade.h"

#include "data/sqlite.h"
#include "data/table.h"

#include <QDir>
#include <QFile>

namespace kartella::data {

bool upgradeTableFile(const QString& path, const TableDef& definition) {
    sql::Handle db;
    if (!QFile::exists(path) || !db.open(QDir::toNativeSeparators(path), SQLITE_OPEN_READWRITE))
        throw DatabaseError(
            QStringLiteral("A(z) %1 tábla nem nyitható meg: %2 !").arg(definition.name, path));
    sqlite3_busy_timeout(db, 5000);
    const bool upgraded = upgradeTable(db, definition);
    db.close(definition.name);
    return upgraded;
}

bool needsUpgrade(sqlite3* db, const TableDef& definition) {
    sql::Statement schema(db,
                          QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                          definition.name);
    schema.bind(1, definition.name);
    if (!schema.step())
        throw DatabaseError(QStringLiteral("A(z) %1 tábla állománya nem a(z) %1 tábla adatait tartalmazza !")
                                .arg(definition.name));
    return schema.text(0) != definition.createStatement();
}

bool upgradeTable(sqlite3* db, const TableDef& definition) {
    if (!needsUpgrade(db, definition))
        return false;

    QStringList fields;
    for (const FieldDef& f : definition.fields)
        fields << sql::quoted(f.name);
    const QString copy = QStringLiteral("kartella_upgrade");
    sql::Transaction transaction(db, definition.name);
    // Another copy may have upgraded the file while this one waited for the write lock.
    if (!needsUpgrade(db, definition))
        return false;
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

QStringList prepareUserTables(const QString& directory) {
    QStringList upgraded;
    for (const TableDef* user : {&partnerTable(), &feladoTable(), &configTable()}) {
        const QString file = QDir(directory).filePath(user->name + QStringLiteral(".db"));
        if (!QFile::exists(file))
            createTableFile(file, *user, user->password);
        else if (upgradeTableFile(file, *user))
            upgraded << file;
    }
    return upgraded;
}

} // namespace kartella::data
