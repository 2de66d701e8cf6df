/*
 * Wraps the SQLite C API in owning objects and turns each failing call checked here into a
 * DatabaseError whose text names the table and the action. Handle owns one connection. Statement
 * owns one prepared statement on a raw connection. ReadTransaction and Transaction bracket work
 * with BEGIN and COMMIT or ROLLBACK. Failures go through raise, which reads the connection's last
 * code and message, maps the primary code to a user text and advice through meaning, and passes
 * them to storeErrorText.
 */
#include "data/sqlite.h"

namespace kartella::data::sql {

namespace {

// What a failure means to the user, by SQLite's primary result code, and what to do about it
// (empty where there is nothing the user can do but report it).
struct Meaning {
    QString happened;
    QString advice;
};

Meaning meaning(int code) {
    // Masking the low byte folds an extended code into its primary one. For example,
    // SQLITE_BUSY_SNAPSHOT (517) becomes 517 & 0xff = 5, which is SQLITE_BUSY, so primary and
    // extended codes reach the same case.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {QStringLiteral("az adatbázist egy másik felhasználó használja"),
                QStringLiteral("Próbálja újra néhány másodperc múlva")};
    case SQLITE_READONLY:
        return {QStringLiteral("az adatbázis csak olvasható"),
                QStringLiteral("Ellenőrizze, hogy a program könyvtára és táblái írhatók-e")};
    case SQLITE_CANTOPEN:
        return {QStringLiteral("az adatbázis állománya nem nyitható meg"),
                QStringLiteral("Ellenőrizze, hogy a program könyvtára elérhető-e")};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return {QStringLiteral("az adatbázis állománya sérült"),
                QStringLiteral("Állítsa vissza a táblát a legutóbbi biztonsági mentésből")};
    case SQLITE_FULL:
        return {QStringLiteral("betelt a lemez"), QStringLiteral("Szabadítson fel helyet a lemezen")};
    case SQLITE_IOERR:
        return {QStringLiteral("az adatbázis állománya nem olvasható vagy nem írható"),
                QStringLiteral("Ellenőrizze, hogy a program könyvtára elérhető-e")};
    case SQLITE_CONSTRAINT:
        return {QStringLiteral("az adatbázis elutasította az adatot"), {}};
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return {QStringLiteral("nincs jogosultság az adatbázishoz"),
                QStringLiteral("Ellenőrizze a program könyvtárának jogosultságait")};
    default:
        return {QStringLiteral("adatbázis-hiba"), {}};
    }
}

} // namespace

QString errorText(int code, const QString& sqliteText, const QString& table, const QString& what) {
    // SQLite's own English text follows in brackets for the technician, never standing alone.
    const Meaning m = meaning(code);
    return storeErrorText(m.happened, m.advice, table, what, sqliteText);
}

QString errorText(sqlite3* db, const QString& table, const QString& what) {
    // Without a connection there is no last error to read, so the generic default meaning is used
    // with no SQLite text.
    if (!db)
        return errorText(SQLITE_ERROR, QString(), table, what);
    // The extended code is passed as it is; meaning reduces it to the primary code.
    return errorText(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)), table, what);
}

void raise(sqlite3* db, const QString& table, const QString& what) {
    throw DatabaseError(errorText(db, table, what));
}

Handle::~Handle() {
    // sqlite3_close_v2 accepts a null pointer, so a moved-from or never-opened handle closes
    // nothing.
    sqlite3_close_v2(m_db);
}

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        // The current connection is released before taking over the other's, and the source is
        // left null so its destructor closes nothing.
        sqlite3_close_v2(m_db);
        m_db = std::exchange(other.m_db, nullptr);
    }
    return *this;
}

bool Handle::open(const QString& path, int flags) {
    // Any earlier connection is closed first, so a failed open leaves the handle closed rather
    // than still on the old file.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection object even when it fails; it is closed here
        // so it does not leak.
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

void Handle::close(const QString& table) {
    if (!m_db)
        return;
    sqlite3* db = m_db;
    // The member is cleared before closing, so the handle counts as closed even when the close
    // below fails and the exception is thrown.
    m_db = nullptr;
    if (sqlite3_close(db) == SQLITE_OK)
        return;
    // SQLite answers "busy" here for a statement of this copy still running, not for another
    // user: the text must not blame one.
    const QString text =
        errorText(SQLITE_ERROR, QString::fromUtf8(sqlite3_errmsg(db)), table, QStringLiteral("lezárás"));
    sqlite3_close_v2(db); // closes once the unfinished statements end
    throw DatabaseError(text);
}

Statement::Statement(sqlite3* db, const QString& sql, const QString& table) : m_db(db), m_table(table) {
    // The -1 length makes SQLite read the SQL up to its terminating zero. A prepare failure throws
    // from the constructor, so no Statement is ever left holding a half-prepared statement.
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        raise(db, table, QStringLiteral("lekérdezés"));
}

Statement::~Statement() {
    sqlite3_finalize(m_stmt);
}

Statement& Statement::bind(int position, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed when
    // bind returns. Positions are 1-based, matching ?1, ?2 in the SQL.
    if (sqlite3_bind_text(m_stmt, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        raise(m_db, m_table, QStringLiteral("paraméter"));
    return *this;
}

Statement& Statement::bind(int position, long long value) {
    if (sqlite3_bind_int64(m_stmt, position, value) != SQLITE_OK)
        raise(m_db, m_table, QStringLiteral("paraméter"));
    return *this;
}

bool Statement::step() {
    // Any result other than a row or the end, such as busy or a constraint failure, is thrown with
    // the table's name.
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    raise(m_db, m_table, QStringLiteral("olvasás vagy írás"));
}

void Statement::run() {
    while (step()) {
    }
}

void Statement::reset() {
    // Resetting rewinds the statement for another run. Clearing the bindings then sets every
    // parameter back to NULL, so a value bound for the previous run cannot carry into the next.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

QString Statement::text(int column) const {
    // The text is fetched before its byte count, so the count is the length of the UTF-8 form. A
    // SQL NULL gives a null pointer and so a null QString.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QUtf8StringView Statement::utf8(int column) const {
    // The view points into SQLite's own buffer without copying it, which is why it lasts only
    // until the next step or reset.
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return data ? QUtf8StringView(data, sqlite3_column_bytes(m_stmt, column)) : QUtf8StringView();
}

long long Statement::integer(int column) const {
    // A NULL column reads as 0.
    return sqlite3_column_int64(m_stmt, column);
}

void exec(sqlite3* db, const QString& sql, const QString& table) {
    // Results are discarded, so this suits commands such as BEGIN or COMMIT rather than queries.
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        raise(db, table, QStringLiteral("parancs"));
}

ReadTransaction::ReadTransaction(sqlite3* db, const QString& table) : m_db(db) {
    // sqlite3_get_autocommit is nonzero only when no transaction is open. An outer transaction is
    // therefore joined rather than nested, and m_open records that this object must end what it
    // began.
    if (sqlite3_get_autocommit(db)) {
        exec(db, QStringLiteral("BEGIN"), table);
        m_open = true;
    }
}

// The autocommit check skips the COMMIT when the transaction has already ended some other way, so
// no error arises from committing nothing.
ReadTransaction::~ReadTransaction() {
    // A read-only transaction has nothing to lose: ending it cannot fail in a way worth reporting.
    if (m_open && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

Transaction::Transaction(sqlite3* db, const QString& table) : m_db(db), m_table(table) {
    if (!sqlite3_get_autocommit(db)) // an earlier rollback failed: finish it first
        exec(db, QStringLiteral("ROLLBACK"), table);
    // IMMEDIATE takes the write lock at once, so another writer's lock shows up here, before any
    // work is done, rather than in a later statement midway.
    exec(db, QStringLiteral("BEGIN IMMEDIATE"), table);
}

Transaction::~Transaction() {
    // A destructor cannot report; a failed rollback is found by the next transaction.
    if (!m_done && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    exec(m_db, QStringLiteral("COMMIT"), m_table);
    // m_done is set only once COMMIT succeeds; if COMMIT throws, the destructor still rolls back.
    m_done = true;
}

} // namespace kartella::data::sql
