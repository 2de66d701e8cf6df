#pragma once
// Where the program keeps its tables. Started in a folder that holds them (an office's shared
// folder, or the build's program folder) it works there; started anywhere else, as from the
// desktop's menu, it works in the user's own data folder, made on the first start from the
// reference tables that come with the program and an empty address book.

#include <QString>

namespace kartella {

// Whether the folder holds any of the program's table files, or the setting that names its server.
bool holdsTables(const QString& directory);

// The user's own data folder: kartella in the desktop's folder for application data
// (~/.local/share/kartella on Linux).
QString userDataDirectory();

// The folder of the reference tables that come with the program, looked for beside the
// executable: <prefix>/share/kartella for an installed program, the executable's own folder in
// a build. Empty when neither holds Irsz.db and Orsz.db.
QString shippedTablesDirectory(const QString& executableDirectory);

// The program directory for a start in `current`: `current` itself when it holds tables (or when
// there is neither a shipped folder nor a user folder to use, so that the start reports what is
// missing there); otherwise `userDirectory`, made ready first: the reference tables copied from
// `shipped` where missing or older than the shipped ones, the user's tables created where missing
// and otherwise upgraded. Throws DatabaseError, in Hungarian, when the folder cannot be made.
QString prepareProgramDirectory(const QString& current, const QString& userDirectory, const QString& shipped);

} // namespace kartella
