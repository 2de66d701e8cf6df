// The connection: the directory that holds the table files, and the tables opened from it.
#include "data/table.h"

#include "data/file_store.h"
#include "data/server.h"

#include <QDir>
#include <exception>

namespace kartella::data {

Connection::Connection() = default;
Connection::~Connection() = default;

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
    // The directory's server setting, when it has one, puts the tables on the server.
    const QString setting = serverSettingIn(m_location);
    if (!setting.isEmpty()) {
        auto server = std::make_shared<Server>(setting);
        server->setLockTimeout(m_busyTimeout);
        server->connect();
        m_server = std::move(server);
    }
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
    m_server.reset();
    if (failure)
        std::rethrow_exception(failure);
}

std::unique_ptr<Store> Connection::openStore(const TableDef& definition, const QString& password) {
    if (m_server)
        return openServerStore(m_server, definition, password);
    return openFileStore(filePath(definition), definition, password, m_busyTimeout);
}

QString Connection::serverName() const {
    return m_server ? m_server->name() : QString();
}

QString databaseInUse(const Connection& connection) {
    if (connection.onServer())
        return QStringLiteral("Adatbázis-kiszolgáló: %1").arg(connection.serverName());
    const QString location = connection.location();
    return QStringLiteral("Adatkönyvtár: %1")
        .arg(QDir::toNativeSeparators(
            QDir(location.isEmpty() ? QDir::currentPath() : location).absolutePath()));
}

QString Connection::filePath(const TableDef& table) const {
    // An empty location is the process's current directory.
    const QDir dir(m_location.isEmpty() ? QDir::currentPath() : m_location);
    return dir.absoluteFilePath(table.name + QStringLiteral(".db"));
}

} // namespace kartella::data
