// The connection: the directory that holds the table files, and the tables opened from it.
#include "data/table.h"

#include <QDir>
#include <exception>

namespace kartella::data {

void Connection::setLocation(const QString& directory) {
    if (m_connected)
        throw DatabaseError(
            QStringLiteral("Az adatbázis helye nyitott kapcsolat mellett nem változtatható !"));
    m_location = directory;
}

void Connection::connect() {
    if (m_connected)
        return;
    if (m_beforeConnect)
        m_beforeConnect();
    m_connected = true;
}

void Connection::disconnect() {
    if (!m_connected)
        return;
    // Every table is closed even when one reports a failure; the first failure is passed on.
    std::exception_ptr failure;
    for (Table* table : m_tables) {
        try {
            table->close();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    m_connected = false;
    if (failure)
        std::rethrow_exception(failure);
}

QString Connection::filePath(const TableDef& table) const {
    // An empty location is the process's current directory.
    const QDir dir(m_location.isEmpty() ? QDir::currentPath() : m_location);
    return dir.absoluteFilePath(table.name + QStringLiteral(".db"));
}

} // namespace kartella::data
