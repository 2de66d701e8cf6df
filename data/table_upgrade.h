#pragma once
// Bringing an existing table file to the shape its definition has now, for the set-up's table
// tool (the program itself never restructures a table).

#include "data/table_defs.h"

#include <QString>
#include <QStringList>

namespace kartella::data {

// Rebuilds the table of the file with the definition's field sizes when they differ, in one
// transaction: every record is kept with its record number (so insertion order and record locks
// stay as they were), or nothing changes at all. Returns whether the file was upgraded. Throws
// DatabaseError when the file cannot be opened, a record does not fit the new sizes, or the
// fields are not the definition's.
bool upgradeTableFile(const QString& path, const TableDef& definition);

// Makes the tables that hold the user's data (Partner, Felado, Config) ready in a program
// directory: each is created empty, with its password, where it is missing, and otherwise upgraded
// as above. Returns the files that were upgraded. Throws DatabaseError as the two steps do.
QStringList prepareUserTables(const QString& directory);

} // namespace kartella::data
