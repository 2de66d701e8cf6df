/*
 * Picks the folder the program works in and makes the user's folder ready. prepareProgramDirectory
 * keeps the starting folder when holdsTables finds a table file or the server setting there.
 * Otherwise it creates the user folder, copies each reference table in from the folder
 * shippedTablesDirectory found, and prepares the user tables. Each failure to prepare is thrown as
 * DatabaseError through cannotPrepare, naming the folder.
 */
#include "app/program_directory.h"

#include "data/database_error.h"
#include "data/server.h"
#include "data/table_defs.h"
#include "data/table_upgrade.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kartella {

namespace {

// These two files mark a folder as a shipped one, and they are the only files copied into the user
// folder.
const QStringList& referenceTables() {
    static const QStringList files{QStringLiteral("Irsz.db"), QStringLiteral("Orsz.db")};
    return files;
}

[[noreturn]] void cannotPrepare(const QString& directory, const QString& reason) {
    throw data::DatabaseError(QStringLiteral("A program adatkönyvtára nem készíthető el: %1 (%2) !")
                                  .arg(QDir::toNativeSeparators(directory), reason));
}

// Copies a shipped reference table over the user's copy in one step (never half a file), giving
// the copy the shipped file's time, so that only a newer shipped table replaces it later.
void copyReferenceTable(const QString& from, const QString& to) {
    QFile source(from);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // copy leaves the earlier copy whole.
    QSaveFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        cannotPrepare(QFileInfo(to).absolutePath(), QFileInfo(to).fileName());
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        // An empty read before the end, or a short write, counts as a failure.
        if (chunk.isEmpty() || target.write(chunk) != chunk.size())
            cannotPrepare(QFileInfo(to).absolutePath(), QFileInfo(to).fileName());
    }
    if (!target.commit())
        cannotPrepare(QFileInfo(to).absolutePath(), QFileInfo(to).fileName());
    // If this open fails, the copy keeps the time it was written, which is later than the shipped
    // file's.
    QFile copied(to);
    if (copied.open(QIODevice::ReadWrite))
        copied.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
}

} // namespace

bool holdsTables(const QString& directory) {
    const QDir dir(directory);
    // A folder that names the office's server is a program directory as well.
    if (QFileInfo(dir.filePath(data::serverSettingFile)).isFile())
        return true;
    for (const data::TableDef* table : data::allTables())
        if (QFileInfo(dir.filePath(table->name + QStringLiteral(".db"))).isFile())
            return true;
    return false;
}

QString userDataDirectory() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kartella"));
}

QString shippedTablesDirectory(const QString& executableDirectory) {
    const QDir executable(executableDirectory);
    // The installed layout is tried first. For example, an executable in /usr/bin finds
    // /usr/share/kartella before its own folder.
    for (const QString& candidate :
         {executable.filePath(QStringLiteral("../share/kartella")), executable.path()}) {
        const QDir dir(candidate);
        if (std::all_of(referenceTables().begin(), referenceTables().end(),
                        [&](const QString& file) { return QFileInfo(dir.filePath(file)).isFile(); }))
            return QDir::cleanPath(dir.absolutePath());
    }
    return {};
}

QString prepareProgramDirectory(const QString& current, const QString& userDirectory,
                                const QString& shipped) {
    // With no shipped folder and no tables in the user folder, the start stays in `current`, so
    // opening the tables reports what is missing there.
    if (holdsTables(current) || (shipped.isEmpty() && !holdsTables(userDirectory)))
        return current;
    if (!QDir().mkpath(userDirectory))
        cannotPrepare(userDirectory, QStringLiteral("a mappa nem hozható létre"));
    const QDir user(userDirectory);
    if (!shipped.isEmpty())
        for (const QString& file : referenceTables()) {
            const QFileInfo from(QDir(shipped).filePath(file)), to(user.filePath(file));
            // Only the modification times are compared, not the contents.
            if (!to.exists() || from.lastModified() > to.lastModified())
                copyReferenceTable(from.filePath(), to.filePath());
        }
    data::prepareUserTables(user.path());
    // The cleaned absolute path is what the caller passes to QDir::setCurrent.
    return QDir::cleanPath(user.absolutePath());
}

} // namespace kartella
