#pragma once
// Bringing an existing table file to the shape its definition has now: the set-up's table tool
// does it for the files it keeps, and opening a table does it for a file an older release made.

#include "data/table_defs.h"

#include <QString>
#include <QStringList>

struct sqlite3;

namespace kartella::data {

// Rebuilds the table of the file with the definition's columns (record number, field sizes) when
// they differ, in one transaction: every record is kept with its record number (so insertion
// order and record locks stay as they were, and no number is given out again), or nothing
// changes at all. Returns whether the file was upgraded. Throws
// DatabaseError when the file cannot be opened, a record does not fit the new sizes, or the
// fields are not the definition's.
bool upgradeTableFile(const QString& path, const TableDef& definition);

// The same on a file already open (no transaction of the caller's may be running on it).
bool upgradeTable(sqlite3* db, const TableDef& definition);
// Whether the file's table differs from the definition (what upgradeTable would rebuild).
bool needsUpgrade(sqlite3* db, const TableDef& definition);

// Makes the tables that hold the user's data (Partner, Felado, Config) ready in a program
// directory: each is created empty, with its password, where it is missing, and otherwise upgraded
// as above. Returns the files that were upgraded. Throws DatabaseError as the two steps do.
QStringList prepareUserTables(const QString& directory);

} // namespace kartella::data
