#pragma once
// The table files of a program directory as a store: one SQLite file per table.

#include "data/store.h"

#include <QList>
#include <QString>
#include <utility>

namespace kartella::data {

// Opens the table's file at path: checks that it is this table's and the password, and brings a
// file of an older release to the current shape. DatabaseError says what is wrong and what to do.
std::unique_ptr<Store> openFileStore(const QString& path, const TableDef& definition, const QString& password,
                                     int busyTimeout);

// A table's password as both stores keep it among the table's bookkeeping: a random salt and the
// salted hash, as keys and values; none for a table without a password.
QList<std::pair<QString, QString>> passwordEntries(const QString& password);
// Refuses a password that does not match the stored salt and hash (none stored: any password).
void checkPassword(const QString& table, const QString& salt, const QString& hash, const QString& password);

} // namespace kartella::data
