#pragma once
// The table files of a program directory as a store: one SQLite file per table.

#include "data/store.h"

namespace kartella::data {

// Opens the table's file at path: checks that it is this table's and the password, and brings a
// file of an older release to the current shape. DatabaseError says what is wrong and what to do.
std::unique_ptr<Store> openFileStore(const QString& path, const TableDef& definition, const QString& password,
                                     int busyTimeout);

// The salted hash of a table's password as the stores keep it.
QString passwordHash(const QString& salt, const QString& password);
QString newPasswordSalt();

} // namespace kartella::data
