/*
 * Takes per-record byte locks in a lock file opened on first use, and remembers the rowids it
 * holds, so locking a held record again succeeds at once and releasing touches only held ones.
 */
#include "data/record_locks.h"

#include "data/database_error.h"

#include <QDir>

namespace kartella::data {

bool RecordLocks::tryLock(long long rowId) {
    if (m_held.count(rowId))
        return true;
    if (!m_file.isOpen() && !m_file.open(m_path))
        throw DatabaseError(QStringLiteral("A rekordzárolás állománya nem hozható létre: %1 ! "
                                           "Ellenőrizze, hogy a program könyvtára írható-e !")
                                .arg(QDir::toNativeSeparators(m_path)));
    if (!m_file.tryLock(rowId))
        return false;
    m_held.insert(rowId);
    return true;
}

void RecordLocks::release(long long rowId) noexcept {
    // Unlocks in the file only when erase removed the rowid, so releasing an unheld record does
    // nothing.
    if (m_held.erase(rowId))
        m_file.unlock(rowId);
}

void RecordLocks::releaseAll() noexcept {
    for (long long rowId : m_held)
        m_file.unlock(rowId);
    m_held.clear();
}

} // namespace kartella::data
