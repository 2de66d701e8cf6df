// The table object itself: its fields and errors, and rows read for grids and layouts.
#include "data/table.h"

#include <algorithm>
#include <unordered_map>

namespace kartella::data {

using sql::quoted;

// Registers itself in the connection's table list so the connection can reach every table; the
// destructor removes it again.
Table::Table(Connection& connection, const TableDef& definition, QObject* parent)
    : QObject(parent), m_connection(connection), m_def(definition) {
    m_connection.m_tables.push_back(this);
}

Table::~Table() {
    // close may throw DatabaseError, but a destructor must not, so the failure is dropped and the
    // table is unregistered even then.
    try {
        close();
    } catch (...) {
    }
    auto& tables = m_connection.m_tables;
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
}

void Table::fail(const QString& what) const {
    throw DatabaseError(QStringLiteral("%1: %2").arg(m_def.name, what));
}

void Table::failLocked() const {
    throw RecordLockedError(
        QStringLiteral("Az adatrekordot egy másik felhasználó zárolta (%1 tábla) !").arg(m_def.name));
}

void Table::failGone() const {
    throw DatabaseError(QStringLiteral("Az adatrekordot időközben egy másik felhasználó törölte (%1 tábla) !")
                            .arg(m_def.name));
}

void Table::requireOpen() const {
    if (!m_store)
        fail(QStringLiteral("a tábla nincs megnyitva !"));
}

// A linear search over the definition's fields. An unknown name throws, so callers use it to check
// a name before quoting it into SQL text.
int Table::fieldIndex(const QString& field) const {
    for (int i = 0; i < m_def.fields.size(); ++i)
        if (m_def.fields[i].name == field)
            return i;
    fail(QStringLiteral("nincs %1 nevű mező !").arg(field));
}

QString Table::valueAt(int row, const QString& field) const {
    requireOpen();
    const int i = fieldIndex(field);
    // A row outside the view yields an empty string instead of an error.
    if (row < 0 || row >= int(m_view.size()))
        return {};
    // The current row is served from the cached current record; any other row costs a query by its
    // record number.
    if (row == m_row) {
        loadCurrent();
        return m_current.value(i);
    }
    Statement query(
        *m_store,
        QStringLiteral("SELECT %1 FROM %2 WHERE \"RECNO\" = ?1").arg(quoted(field), quoted(m_def.name)));
    query.bind(1, m_view[size_t(row)]);
    // A record deleted by another copy meanwhile yields no row and reads as an empty string.
    return query.step() ? query.text(0) : QString();
}

QList<QStringList> Table::rows(int first, int count, const QStringList& fields) const {
    requireOpen();
    // For example, first -3 and count 10 over 5 visible rows clamp to first 0 and end min(0 + 10,
    // 5) = 5.
    first = std::max(first, 0);
    const int end = std::min(first + count, int(m_view.size()));
    QList<QStringList> result;
    if (first >= end)
        return result;
    QStringList columns{QStringLiteral("\"RECNO\"")}, ids;
    for (const QString& f : fields) {
        fieldIndex(f);
        columns << quoted(f);
    }
    // The record numbers are written into the SQL as digits, so the whole span takes one query.
    for (int i = first; i < end; ++i)
        ids << QString::number(m_view[size_t(i)]);
    Statement query(*m_store, QStringLiteral("SELECT %1 FROM %2 WHERE \"RECNO\" IN (%3)")
                                  .arg(columns.join(", "), quoted(m_def.name), ids.join(',')));
    // The IN query returns rows in no set order, so they are keyed by record number and then put
    // back in view order.
    std::unordered_map<long long, QStringList> found;
    while (query.step()) {
        QStringList values;
        for (int i = 0; i < fields.size(); ++i)
            values << query.text(i + 1);
        found.emplace(query.integer(0), std::move(values));
    }
    for (int i = first; i < end; ++i) {
        const auto it = found.find(m_view[size_t(i)]);
        // A record missing from the result, such as one deleted by another copy, becomes a row of
        // empty values of the requested width.
        result.append(it != found.end() ? it->second : QStringList(QList<QString>(fields.size())));
    }
    return result;
}

void Table::forEachRecord(const QStringList& fields,
                          const std::function<void(const QStringList& values)>& visit) const {
    forEachRecordWhere({}, {}, fields, visit);
}

void Table::forEachRecordWhere(const QString& field, const QString& value, const QStringList& fields,
                               const std::function<void(const QStringList& values)>& visit) const {
    requireOpen();
    QStringList columns{QStringLiteral("\"RECNO\"")};
    for (const QString& f : fields)
        columns << (m_def.field(f) ? quoted(f) : QStringLiteral("''"));
    QString sqlText = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), quoted(m_def.name));
    if (!field.isEmpty()) {
        // The filter field, unlike the fields read, must exist; fieldIndex throws otherwise.
        fieldIndex(field);
        sqlText += QStringLiteral(" WHERE %1 = ?1").arg(quoted(field));
    }
    Statement query(*m_store, sqlText);
    if (!field.isEmpty())
        query.bind(1, value);
    std::unordered_map<long long, QStringList> records;
    if (field.isEmpty())
        records.reserve(m_view.size());
    while (query.step()) {
        QStringList values;
        for (int i = 0; i < fields.size(); ++i)
            values << query.text(i + 1);
        records.emplace(query.integer(0), std::move(values));
    }
    // Walking the view rather than the query result keeps the current order and skips records that
    // match but are not visible.
    for (long long id : m_view) {
        const auto found = records.find(id);
        if (found != records.end())
            visit(found->second);
    }
}

} // namespace kartella::data
