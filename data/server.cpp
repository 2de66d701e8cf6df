// The office's database server: the shared connection, its failures told in Hungarian, and the
// table store on it (records, change counter, advisory record locks).
#include "data/server.h"

#include "data/file_store.h"
#include "data/table_meta.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <set>

namespace kartella::data {

namespace {

// The shared bookkeeping on the server: per table its name, password salt and hash (as a table
// file keeps them), and its change counter: every write transaction adds one to `changes`, an
// update or delete one to `rewrites` too, so a reading is reused while the table is unchanged.
const QByteArray metaServerTable = "kartella_meta";
const QByteArray changesTable = "kartella_changes";
// Hungarian alphabetical order with case ignored, as the program's own collator has it. Not
// deterministic, so equal keys keep record-number order as on the table files.
const QByteArray collationName = "kartella_hu";

QByteArray quotedName(const QString& identifier) {
    return '"' + identifier.toUtf8() + '"';
}

// "?1" becomes "$1": the table object writes SQLite's numbered parameters.
QByteArray serverSql(const QString& sql) {
    static const QRegularExpression numbered(QStringLiteral("\\?(\\d+)"));
    QString text = sql;
    text.replace(numbered, QStringLiteral("$\\1"));
    return text.toUtf8();
}

struct Meaning {
    QString happened;
    QString advice;
};

Meaning meaning(const QByteArray& state) {
    const QByteArray group = state.left(2);
    if (state == "55P03" || state == "40P01" || state == "40001")
        return {QStringLiteral("az adatbázist egy másik felhasználó használja"),
                QStringLiteral("Próbálja újra néhány másodperc múlva")};
    if (state == "42501")
        return {QStringLiteral("nincs jogosultság az adatbázishoz"),
                QStringLiteral("Kérje meg a rendszergazdát, hogy adja meg a program szerepkörének a "
                               "szükséges jogokat")};
    if (state == "42P01")
        return {QStringLiteral("a tábla hiányzik az adatbázis-kiszolgálóról"),
                QStringLiteral("Töltse be a táblákat a táblakészítő eszközzel")};
    if (group == "23")
        return {QStringLiteral("az adatbázis elutasította az adatot"), {}};
    if (group == "53")
        return {QStringLiteral("az adatbázis-kiszolgálón elfogyott a hely vagy a memória"),
                QStringLiteral("Értesítse a rendszergazdát")};
    return {QStringLiteral("adatbázis-hiba"), {}};
}

QString lostText(const QString& server, const QString& table, const QString& detail) {
    return storeErrorText(
        QStringLiteral("megszakadt a kapcsolat az adatbázis-kiszolgálóval: %1").arg(server),
        QStringLiteral("A művelet nem fejeződött be, semmi sem íródott félig. Ellenőrizze a hálózatot, "
                       "majd ismételje meg a műveletet"),
        table, QStringLiteral("kapcsolat"), detail);
}

QString unreachableText(const QString& server, const QString& detail) {
    QString text = QStringLiteral("Az adatbázis-kiszolgáló nem érhető el: %1 ! Ellenőrizze, hogy a "
                                  "kiszolgáló fut-e és a gép eléri-e a hálózaton, vagy értesítse a "
                                  "rendszergazdát !")
                       .arg(server);
    if (!detail.isEmpty())
        text += QStringLiteral(" [%1]").arg(detail);
    return text;
}

QString errorDetail(PGconn* conn, PGresult* result) {
    const char* message = result ? pq::lib().PQresultErrorMessage(result) : pq::lib().PQerrorMessage(conn);
    return QString::fromUtf8(message ? message : "").simplified();
}

QString serverText(const QString& host, const QString& port, const QString& database) {
    QString text = host.isEmpty() ? QStringLiteral("helyi kiszolgáló") : host;
    if (!port.isEmpty() && port != QStringLiteral("5432"))
        text += ':' + port;
    if (!database.isEmpty())
        text += QStringLiteral(", adatbázis: %1").arg(database);
    return text;
}

// The server and database named by a setting, as the clerk reads it.
QString describeSetting(const QString& setting) {
    char* error = nullptr;
    PQconninfoOption* options = pq::lib().PQconninfoParse(setting.toUtf8().constData(), &error);
    pq::lib().PQfreemem(error);
    if (!options)
        return setting;
    QString host, port, database, service;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        const QString value = o->val ? QString::fromUtf8(o->val) : QString();
        const QByteArray key = o->keyword;
        if (key == "host" || (key == "hostaddr" && host.isEmpty()))
            host = value;
        else if (key == "port")
            port = value;
        else if (key == "dbname")
            database = value;
        else if (key == "service")
            service = value;
    }
    pq::lib().PQconninfoFree(options);
    // A service names the server and database in the service file: the service is what is known.
    if (!service.isEmpty() && host.isEmpty() && database.isEmpty())
        return QStringLiteral("szolgáltatás: %1").arg(service);
    return serverText(host, port, database);
}

} // namespace

QString pg::Result::text(int row, int column) const {
    return QString::fromUtf8(pq::lib().PQgetvalue(m_result, row, column),
                             pq::lib().PQgetlength(m_result, row, column));
}

QString serverSettingIn(const QString& directory) {
    QFile file(QDir(directory.isEmpty() ? QDir::currentPath() : directory).filePath(serverSettingFile));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("Az adatbázis-kiszolgáló beállítása nem olvasható: %1 !")
                                .arg(QDir::toNativeSeparators(file.fileName())));
    // Lines starting with "#" are comments; the rest, joined, is the setting.
    QStringList parts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            parts << trimmed;
    }
    const QString setting = parts.join(' ');
    if (setting.isEmpty())
        throw DatabaseError(QStringLiteral("Az adatbázis-kiszolgáló beállítása üres: %1 !")
                                .arg(QDir::toNativeSeparators(file.fileName())));
    // A bare word is a service name of pg_service.conf.
    return setting.contains('=') || setting.contains(QStringLiteral("://"))
               ? setting
               : QStringLiteral("service=") + setting;
}

Server::Server(QString setting) : m_setting(std::move(setting)), m_name(describeSetting(m_setting)) {}

Server::~Server() {
    close();
}

void Server::close() {
    pq::lib().PQfinish(m_conn);
    m_conn = nullptr;
}

void Server::connect() {
    if (m_conn && pq::lib().PQstatus(m_conn) == CONNECTION_OK)
        return;
    close();
    // An unreachable server is given up after a while rather than waited for without end, and the
    // server's log names the program; the setting (a connection string, a URI or a service),
    // given last, overrides both.
    const QByteArray setting = m_setting.toUtf8();
    const char* keywords[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"10", "kartella", setting.constData(), nullptr};
    m_conn = pq::lib().PQconnectdbParams(keywords, values, 1);
    if (pq::lib().PQstatus(m_conn) != CONNECTION_OK) {
        m_connectFailure = errorDetail(m_conn, nullptr);
        close();
        throw DatabaseError(unreachableText(m_name, m_connectFailure));
    }
    ++m_generation;
    // Once connected, the server and database it reached (a service names them only in its file).
    m_name =
        serverText(QString::fromUtf8(pq::lib().PQhost(m_conn)), QString::fromUtf8(pq::lib().PQport(m_conn)),
                   QString::fromUtf8(pq::lib().PQdb(m_conn)));
    // The server's notices ("already exists, skipping") are for a console, not for the clerk.
    pq::lib().PQsetNoticeProcessor(
        m_conn, [](void*, const char*) {}, nullptr);
    // A write waits for another copy's transaction on the same table as long as on a table file.
    execQuietly(QByteArray("SET lock_timeout = '" + QByteArray::number(m_lockTimeout) + "ms'").constData());
    pq::lib().PQsetClientEncoding(m_conn, "UTF8");
}

bool Server::inTransaction() const {
    return m_conn && pq::lib().PQstatus(m_conn) == CONNECTION_OK &&
           pq::lib().PQtransactionStatus(m_conn) != PQTRANS_IDLE;
}

PGconn* Server::connection(const QString& table) {
    if (m_conn && pq::lib().PQstatus(m_conn) == CONNECTION_OK)
        return m_conn;
    // Lost since the last action: connect again. A failure here is the lost connection.
    try {
        connect();
    } catch (const DatabaseError&) {
        throw DatabaseError(lostText(m_name, table, m_connectFailure));
    }
    return m_conn;
}

pg::Result Server::run(const QByteArray& sql, const QList<QByteArray>& parameters, const QString& table,
                       const QString& what) {
    PGconn* conn = connection(table);
    std::vector<const char*> values;
    values.reserve(size_t(parameters.size()));
    for (const QByteArray& p : parameters)
        values.push_back(p.constData());
    pg::Result result(pq::lib().PQexecParams(conn, sql.constData(), int(values.size()), nullptr,
                                             values.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? pq::lib().PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return result;
    const QString detail = errorDetail(conn, result);
    const char* state = result ? pq::lib().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QByteArray code = state ? QByteArray(state) : QByteArray();
    // A failure without the server's own code came from the connection, not from the server.
    if (pq::lib().PQstatus(conn) != CONNECTION_OK || code.isEmpty() || code.startsWith("08") ||
        code.startsWith("57P")) {
        close(); // the next action connects again
        throw DatabaseError(lostText(m_name, table, detail));
    }
    const Meaning m = meaning(code);
    throw DatabaseError(storeErrorText(m.happened, m.advice, table, what, detail));
}

void Server::copyIn(const QByteArray& sql, const QList<QStringList>& records, int columns,
                    const QString& table) {
    PGconn* conn = connection(table);
    run(sql, {}, table, QStringLiteral("betöltés"));
    // Text format: tab between values, a line per record, with backslash escapes.
    auto escaped = [](const QString& value) {
        QByteArray out;
        for (char c : value.toUtf8()) {
            switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
            }
        }
        return out;
    };
    QByteArray chunk;
    bool sent = true;
    for (const QStringList& record : records) {
        for (int i = 0; i < columns; ++i) {
            if (i)
                chunk += '\t';
            chunk += escaped(record.value(i));
        }
        chunk += '\n';
        if (chunk.size() > (1 << 16)) {
            sent = sent && pq::lib().PQputCopyData(conn, chunk.constData(), int(chunk.size())) == 1;
            chunk.clear();
        }
    }
    if (!chunk.isEmpty())
        sent = sent && pq::lib().PQputCopyData(conn, chunk.constData(), int(chunk.size())) == 1;
    pq::lib().PQputCopyEnd(conn, sent ? nullptr : "kartella: sending failed");
    pg::Result result(pq::lib().PQgetResult(conn));
    const bool ok = result && pq::lib().PQresultStatus(result) == PGRES_COMMAND_OK;
    const QString detail = errorDetail(conn, result);
    while (PGresult* rest = pq::lib().PQgetResult(conn))
        pq::lib().PQclear(rest);
    if (!ok) {
        const char* state = result ? pq::lib().PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (pq::lib().PQstatus(conn) != CONNECTION_OK || !state) {
            close();
            throw DatabaseError(lostText(m_name, table, detail));
        }
        const Meaning m = meaning(state ? QByteArray(state) : QByteArray());
        throw DatabaseError(storeErrorText(m.happened, m.advice, table, QStringLiteral("betöltés"), detail));
    }
}

void Server::execQuietly(const char* sql, const QList<QByteArray>& parameters) noexcept {
    if (!m_conn || pq::lib().PQstatus(m_conn) != CONNECTION_OK)
        return;
    std::vector<const char*> values;
    for (const QByteArray& p : parameters)
        values.push_back(p.constData());
    pq::lib().PQclear(
        pq::lib().PQexecParams(m_conn, sql, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
}

namespace {

class ServerStatement : public StoreStatement {
public:
    ServerStatement(Server& server, const QString& sql, const QString& table)
        : m_server(server), m_sql(serverSql(sql)), m_table(table) {}
    void bind(int position, const QString& value) override { place(position) = value.toUtf8(); }
    void bind(int position, long long value) override { place(position) = QByteArray::number(value); }
    bool step() override {
        if (!m_ran) {
            m_result = m_server.run(m_sql, m_parameters, m_table, QStringLiteral("olvasás vagy írás"));
            m_ran = true;
            m_row = -1;
        }
        return ++m_row < m_result.rows();
    }
    void reset() override {
        m_ran = false;
        m_result = pg::Result();
        m_parameters.clear();
    }
    QString text(int column) const override { return m_result.text(m_row, column); }
    QUtf8StringView utf8(int column) const override {
        return QUtf8StringView(m_result.value(m_row, column), pq::lib().PQgetlength(m_result, m_row, column));
    }
    long long integer(int column) const override {
        return std::strtoll(m_result.value(m_row, column), nullptr, 10);
    }
    long long changes() const override { return m_result ? std::atoll(pq::lib().PQcmdTuples(m_result)) : 0; }

private:
    QByteArray& place(int position) {
        if (m_parameters.size() < position)
            m_parameters.resize(position);
        return m_parameters[position - 1];
    }
    Server& m_server;
    QByteArray m_sql;
    QString m_table;
    QList<QByteArray> m_parameters;
    pg::Result m_result;
    bool m_ran = false;
    int m_row = -1;
};

class ServerStore : public Store {
public:
    ServerStore(std::shared_ptr<Server> server, const TableDef& definition, QByteArray lockSpace)
        : m_server(std::move(server)), m_def(definition), m_name(definition.name.toUtf8()),
          m_lockSpace(std::move(lockSpace)), m_generation(m_server->generation()) {}

    std::unique_ptr<StoreStatement> prepare(const QString& sql) override {
        return std::make_unique<ServerStatement>(*m_server, sql, m_def.name);
    }
    bool inTransaction() const override { return m_server->inTransaction(); }
    void beginRead() override {
        m_cachedRewrites = -1;
        m_server->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", m_def.name);
    }
    void beginWrite() override {
        m_cachedRewrites = -1;
        m_wrote = false;
        if (inTransaction()) // an earlier rollback failed: finish it first
            m_server->exec("ROLLBACK", m_def.name);
        m_server->exec("BEGIN", m_def.name);
        // The table's counter row, locked until commit: writers of a table take turns, as on a
        // table file, so record numbers are given in commit order and a reader of the records
        // added since its last reading misses none.
        m_server->run("SELECT changes FROM " + changesTable + " WHERE tbl = $1 FOR UPDATE", {m_name},
                      m_def.name, QStringLiteral("írás"));
    }
    void commit() override {
        m_cachedRewrites = -1;
        m_server->exec("COMMIT", m_def.name);
        if (m_wrote)
            ++m_ownChanges;
        m_wrote = false;
    }
    void rollback() noexcept override {
        m_cachedRewrites = -1;
        m_wrote = false;
        m_server->execQuietly("ROLLBACK");
    }

    long long dataVersion() override {
        pg::Result r = m_server->run("SELECT changes, rewrites FROM " + changesTable + " WHERE tbl = $1",
                                     {m_name}, m_def.name, QStringLiteral("olvasás"));
        if (r.rows() == 0)
            return -1;
        // The other connections' changes: this connection's own commits are left out, as a table
        // file's data version leaves them out.
        if (inTransaction())
            m_cachedRewrites = std::atoll(r.value(0, 1));
        return std::atoll(r.value(0, 0)) - m_ownChanges;
    }
    long long rewriteCount() override {
        if (m_cachedRewrites >= 0 && inTransaction())
            return m_cachedRewrites;
        pg::Result r = m_server->run("SELECT rewrites FROM " + changesTable + " WHERE tbl = $1", {m_name},
                                     m_def.name, QStringLiteral("olvasás"));
        return r.rows() ? std::atoll(r.value(0, 0)) : 0;
    }
    void countWrite(bool rewrite) override {
        m_server->run("UPDATE " + changesTable +
                          " SET changes = changes + 1, rewrites = rewrites + $2 WHERE tbl = $1",
                      {m_name, rewrite ? "1" : "0"}, m_def.name, QStringLiteral("írás"));
        m_wrote = true;
    }

    bool tryLock(long long recordNumber) override {
        forgetLostLocks();
        if (m_held.count(recordNumber))
            return true;
        // Session-level advisory locks: the server drops them with the connection, also when the
        // copy that held them crashed. The table's key space keeps tables apart.
        pg::Result r = m_server->run("SELECT pg_try_advisory_lock($1::integer, $2::integer)",
                                     {m_lockSpace, QByteArray::number(recordNumber)}, m_def.name,
                                     QStringLiteral("rekordzárolás"));
        forgetLostLocks();
        if (r.rows() == 0 || r.value(0, 0)[0] != 't')
            return false;
        m_held.insert(recordNumber);
        return true;
    }
    void unlock(long long recordNumber) noexcept override {
        forgetLostLocks();
        if (m_held.erase(recordNumber))
            m_server->execQuietly("SELECT pg_advisory_unlock($1::integer, $2::integer)",
                                  {m_lockSpace, QByteArray::number(recordNumber)});
    }
    void unlockAll() noexcept override {
        for (long long id : std::set<long long>(m_held))
            unlock(id);
    }

    void checkPages() override {} // the server keeps its own pages whole
    QString orderBy(const IndexDef& index) const override {
        const QString collation = index.comparison == Comparison::HungarianCaseless
                                      ? QString::fromUtf8(collationName)
                                      : QStringLiteral("\"C\"");
        return QStringLiteral("\"%1\" COLLATE %2, \"%3\"").arg(index.field, collation, recordNumberColumn);
    }
    void close() override { unlockAll(); }

private:
    // Locks taken on a connection since lost went with it.
    void forgetLostLocks() noexcept {
        if (m_generation != m_server->generation()) {
            m_held.clear();
            m_generation = m_server->generation();
        }
    }
    std::shared_ptr<Server> m_server;
    const TableDef& m_def;
    QByteArray m_name;
    QByteArray m_lockSpace;
    unsigned long long m_generation;
    std::set<long long> m_held;
    long long m_ownChanges = 0;
    long long m_cachedRewrites = -1;
    bool m_wrote = false;
};

} // namespace

std::unique_ptr<Store> openServerStore(const std::shared_ptr<Server>& server, const TableDef& definition,
                                       const QString& password) {
    const QString& table = definition.name;
    const QString what = QStringLiteral("megnyitás");
    // The record locks' key space: the schema and table name, hashed by the server, the same for
    // every copy and kept when the table tool makes the table anew.
    pg::Result found =
        server->run("SELECT hashtext(current_schema() || '.' || $1), to_regclass($1) IS NOT NULL "
                    "AND to_regclass($2) IS NOT NULL AND to_regclass($3) IS NOT NULL",
                    {quotedName(table), metaServerTable, changesTable}, table, what);
    if (found.rows() == 0 || found.value(0, 1)[0] != 't')
        throw DatabaseError(QStringLiteral("Hiányzik a(z) %1 tábla az adatbázis-kiszolgálón: %2 ! Töltse be "
                                           "a táblákat a táblakészítő eszközzel (kartella-tables) !")
                                .arg(table, server->name()));
    const QByteArray lockSpace = found.value(0, 0);
    QString salt, hash, storedName;
    pg::Result meta = server->run("SELECT key, value FROM " + metaServerTable + " WHERE tbl = $1",
                                  {table.toUtf8()}, table, what);
    for (int r = 0; r < meta.rows(); ++r) {
        const QString key = meta.text(r, 0);
        if (key == "table")
            storedName = meta.text(r, 1);
        else if (key == "password_salt")
            salt = meta.text(r, 1);
        else if (key == "password_hash")
            hash = meta.text(r, 1);
    }
    if (storedName != table)
        throw DatabaseError(
            QStringLiteral("A(z) %1 tábla az adatbázis-kiszolgálón (%2) hiányos, a program nem "
                           "használhatja ! Töltse be újra a táblakészítő eszközzel !")
                .arg(table, server->name()));
    checkPassword(table, salt, hash, password);
    return std::make_unique<ServerStore>(server, definition, lockSpace);
}

void writeServerTable(Server& server, const TableDef& definition, const QString& password,
                      const QList<QStringList>& records, bool withRecordNumbers) {
    const QString& table = definition.name;
    const QByteArray name = quotedName(table);
    // The shared bookkeeping and the collation, where missing (another table made them).
    server.exec("CREATE TABLE IF NOT EXISTS " + metaServerTable +
                    " (tbl text NOT NULL, key text NOT NULL, value text NOT NULL, PRIMARY KEY (tbl, key))",
                table);
    server.exec("CREATE TABLE IF NOT EXISTS " + changesTable +
                    " (tbl text PRIMARY KEY, changes bigint NOT NULL DEFAULT 0, "
                    "rewrites bigint NOT NULL DEFAULT 0)",
                table);
    pg::Result collation = server.run("SELECT 1 FROM pg_collation WHERE collname = $1 AND collnamespace = "
                                      "current_schema()::regnamespace",
                                      {collationName}, table, QStringLiteral("parancs"));
    if (collation.rows() == 0)
        server.exec("CREATE COLLATION " + collationName +
                        " (provider = icu, locale = 'hu-u-ks-level2', deterministic = false)",
                    table);
    // Readers that hold the table's lists read them again: the counter changes and counts a
    // rewrite. Its row is locked first, so the replacement waits for writers under way.
    server.run("INSERT INTO " + changesTable +
                   " (tbl) VALUES ($1) ON CONFLICT (tbl) DO UPDATE SET changes = " + changesTable +
                   ".changes + 1, rewrites = " + changesTable + ".rewrites + 1",
               {table.toUtf8()}, table, QStringLiteral("parancs"));
    server.exec("DROP TABLE IF EXISTS " + name, table);
    // The record number is never given out twice (a sequence never goes back); the fields are
    // texts no longer than their sizes, as in a table file.
    QStringList columns{
        QStringLiteral("\"%1\" bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY").arg(recordNumberColumn)};
    for (const FieldDef& f : definition.fields)
        columns << QStringLiteral("\"%1\" text NOT NULL DEFAULT '' CHECK (char_length(\"%1\") <= %2)")
                       .arg(f.name)
                       .arg(f.size);
    server.exec("CREATE TABLE " + name + " (" + columns.join(", ").toUtf8() + ")", table);
    for (const IndexDef& index : definition.indexes)
        server.exec(
            "CREATE INDEX ON " + name + " (\"" + index.field.toUtf8() + "\" COLLATE " +
                (index.comparison == Comparison::HungarianCaseless ? collationName : QByteArray("\"C\"")) +
                ")",
            table);
    server.run("DELETE FROM " + metaServerTable + " WHERE tbl = $1", {table.toUtf8()}, table,
               QStringLiteral("parancs"));
    auto put = [&](const QString& key, const QString& value) {
        server.run("INSERT INTO " + metaServerTable + " VALUES ($1, $2, $3)",
                   {table.toUtf8(), key.toUtf8(), value.toUtf8()}, table, QStringLiteral("parancs"));
    };
    put(QStringLiteral("table"), table);
    for (const auto& [key, value] : passwordEntries(password))
        put(key, value);
    if (records.isEmpty())
        return;
    // The records in one COPY: a large table loads in a moment.
    QStringList names;
    if (withRecordNumbers)
        names << QStringLiteral("\"%1\"").arg(recordNumberColumn);
    for (const FieldDef& f : definition.fields)
        names << QStringLiteral("\"%1\"").arg(f.name);
    server.copyIn("COPY " + name + " (" + names.join(", ").toUtf8() + ") FROM STDIN", records,
                  withRecordNumbers ? int(definition.fields.size()) + 1 : int(definition.fields.size()),
                  table);
    if (withRecordNumbers) // numbers given from now on follow the copied ones
        server.run("SELECT setval(pg_get_serial_sequence($1, $2), coalesce(max(\"" +
                       recordNumberColumn.toUtf8() + "\"), 0) + 1, false) FROM " + name,
                   {name, recordNumberColumn.toUtf8()}, table, QStringLiteral("parancs"));
}

void createServerTable(Server& server, const TableDef& definition, const QString& password,
                       const QList<QStringList>& records, bool withRecordNumbers) {
    server.connect();
    server.exec("BEGIN", definition.name);
    try {
        writeServerTable(server, definition, password, records, withRecordNumbers);
        server.exec("COMMIT", definition.name);
    } catch (...) {
        server.execQuietly("ROLLBACK");
        throw;
    }
}

} // namespace kartella::data
