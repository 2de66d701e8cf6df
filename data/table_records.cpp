// Record operations: insert, edit, post, cancel and delete, with the record locks between copies.
#include "data/table.h"

#include <algorithm>
#include <limits>

namespace kartella::data {

using sql::quoted;

void Table::insert() {
    requireOpen();
    post();
    m_state = State::Insert;
    m_buffer = QStringList();
    for (int i = 0; i < m_def.fields.size(); ++i)
        m_buffer << QString();
    emit currentChanged();
}

void Table::withLockRetry(const LockConflictHandler& handler, const std::function<void()>& attempt) {
    // Only a lock held by another copy is worth asking about and trying again; any other failure
    // (the record deleted meanwhile, a lock file that cannot be made) ends the action as it is.
    for (;;) {
        try {
            attempt();
            return;
        } catch (const RecordLockedError& error) {
            if (!handler)
                throw;
            if (!handler(error))
                throw SilentAbort();
        }
    }
}

void Table::edit() {
    requireOpen();
    if (m_state != State::Browse)
        return;
    if (m_view.empty())
        fail(QStringLiteral("üres táblában nincs módosítható rekord !"));
    withLockRetry(m_editConflict, [this] {
        const long long id = currentRowId();
        // Released on every way out but success: a refused edit leaves the record free for the
        // other copies.
        RecordLock lock = RecordLock::take(*m_store, id);
        if (!lock)
            failLocked();
        m_currentId = -2; // read the record afresh under the lock
        loadCurrent();
        if (m_current.isEmpty()) {
            lock.reset();
            forgetRecord(id);
            failGone();
        }
        m_editLock = std::move(lock);
        m_editRowId = id;
        m_buffer = m_current;
        m_state = State::Edit;
    });
    emit currentChanged();
}

QString Table::fieldAsText(const QString& field) const {
    const int i = fieldIndex(field);
    if (m_state != State::Browse)
        return m_buffer.value(i);
    loadCurrent();
    return m_current.value(i);
}

void Table::setFieldAsText(const QString& field, const QString& text) {
    const int i = fieldIndex(field);
    if (m_state == State::Browse)
        fail(QStringLiteral("a rekord nincs szerkesztés alatt !"));
    m_buffer[i] = text;
}

void Table::checkFieldSizes(const QStringList& values) const {
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef& f = m_def.fields[i];
        if (values[i].size() > f.size)
            throw DatabaseError(
                QStringLiteral("A(z) %1 mező legfeljebb %2 karakter hosszú lehet (%3 tábla) !")
                    .arg(f.name)
                    .arg(f.size)
                    .arg(m_def.name));
    }
}

void Table::post() {
    if (m_state == State::Browse)
        return;
    checkFieldSizes(m_buffer);
    QStringList names, places;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        names << quoted(m_def.fields[i].name);
        places << QStringLiteral("?%1").arg(i + 1);
    }
    long long id = m_editRowId;
    const bool readingsCurrent = m_readingStamp == currentStamp();
    bool othersChanged = false; // another copy committed since the view was read
    ++m_ownWrites;
    try {
        checkFile(); // nothing is written into a damaged file
        StoreWriting transaction(*m_store);
        // Under the write lock no other commit can land until this one is done.
        othersChanged = m_store->dataVersion() != m_viewVersion;
        if (m_state == State::Insert) {
            Statement insertRow(*m_store, m_def.insertStatement() +
                                              QStringLiteral(" RETURNING \"%1\"").arg(recordNumberColumn));
            for (int i = 0; i < m_buffer.size(); ++i)
                insertRow.bind(i + 1, m_buffer[i]);
            if (!insertRow.step())
                fail(QStringLiteral("a rekord száma nem olvasható vissza !"));
            id = insertRow.integer(0);
            insertRow.run();
            m_store->countWrite(false);
        } else {
            QStringList sets;
            for (int i = 0; i < names.size(); ++i)
                sets << names[i] + " = " + places[i];
            Statement update(*m_store, QStringLiteral("UPDATE %1 SET %2 WHERE \"RECNO\" = ?%3")
                                           .arg(quoted(m_def.name), sets.join(", "))
                                           .arg(names.size() + 1));
            for (int i = 0; i < m_buffer.size(); ++i)
                update.bind(i + 1, m_buffer[i]);
            update.bind(int(m_buffer.size()) + 1, id);
            update.run();
            if (update.changes() == 0)
                failGone();
            m_store->countWrite(true);
        }
        transaction.commit();
    } catch (...) {
        // A failed write ends the insert or edit, lock and all, so that no later move of the
        // cursor posts the abandoned record behind the user's back. (A record refused for its
        // contents above stays in edit, to be corrected or cancelled.)
        cancel();
        throw;
    }
    const bool inserted = m_state == State::Insert;
    const QStringList before = m_current;
    const QStringList stored = m_buffer;
    m_state = State::Browse;
    m_editLock.reset();
    m_editRowId = -1;

    // Keep the view in step without re-reading the table where the order cannot have changed and
    // nothing else was written meanwhile: the view's last record stands for everything read, so
    // another copy's records added before this one must be read first.
    const IndexDef* index = m_def.index(m_indexName);
    const bool visible = matchesFilter(stored);
    if (inserted && !index && visible && !othersChanged) {
        m_view.push_back(id);
        m_row = int(m_view.size()) - 1;
        // The readings gain the new record at their end as well, instead of being read again.
        if (readingsCurrent) {
            for (auto& [field, values] : m_readings)
                values.append(stored.value(fieldIndex(field)));
            m_readingStamp = currentStamp();
        }
        emit dataChanged();
    } else if (inserted || index || m_filter || othersChanged) {
        const bool orderKept =
            !inserted && visible && !othersChanged &&
            (!index || before.value(fieldIndex(index->field)) == stored.value(fieldIndex(index->field)));
        if (!orderKept) {
            const int row = m_row;
            m_view.clear();
            m_row = -1;
            rebuildView();
            const auto found = std::find(m_view.begin(), m_view.end(), id);
            m_row = found != m_view.end()
                        ? int(found - m_view.begin())
                        : (m_view.empty() ? -1 : std::clamp(row, 0, int(m_view.size()) - 1));
        }
    }
    m_eof = m_view.empty();
    m_bof = m_view.empty() || m_row == 0;
    m_currentId = -2;
    emit currentChanged();
}

void Table::cancel() {
    if (m_state == State::Browse)
        return;
    m_editLock.reset();
    m_editRowId = -1;
    m_state = State::Browse;
    m_currentId = -2;
    emit currentChanged();
}

void Table::remove() {
    requireOpen();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        fail(QStringLiteral("üres táblából nem törölhető rekord !"));
    checkFile(); // nothing is written into a damaged file
    // A record in edit state is locked already (and stays so when the delete fails); any other is
    // locked for the delete alone.
    const bool editing = m_state == State::Edit;
    const long long id = editing ? m_editRowId : currentRowId();
    RecordLock lock;
    if (!editing)
        withLockRetry(m_deleteConflict, [this, id, &lock] {
            lock = RecordLock::take(*m_store, id);
            if (!lock)
                failLocked();
        });
    ++m_ownWrites;
    bool gone = false;
    {
        StoreWriting transaction(*m_store);
        Statement deleteRow(*m_store,
                            QStringLiteral("DELETE FROM %1 WHERE \"RECNO\" = ?1").arg(quoted(m_def.name)));
        deleteRow.bind(1, id);
        deleteRow.run();
        // Record numbers are never given out again: no row under this number means the record is
        // gone, and nothing else may be reported as deleted.
        gone = deleteRow.changes() == 0;
        if (!gone) {
            m_store->countWrite(true);
            transaction.commit();
        }
    }
    lock.reset();
    m_editLock.reset();
    m_editRowId = -1;
    m_state = State::Browse;
    forgetRecord(id);
    if (gone)
        failGone();
}

void Table::forgetRecord(long long rowId) {
    const auto found = std::find(m_view.begin(), m_view.end(), rowId);
    if (found != m_view.end())
        m_view.erase(found);
    m_row = m_view.empty() ? -1 : std::clamp(m_row, 0, int(m_view.size()) - 1);
    m_eof = m_view.empty();
    m_bof = m_view.empty() || m_row == 0;
    m_currentId = -2;
    // The held readings no longer match the view.
    ++m_ownWrites;
    emit dataChanged();
    emit currentChanged();
}

void Table::setFieldOnVisibleRecords(const QString& field, const QString& value) {
    setFieldOnRows(0, std::numeric_limits<int>::max(), field, value);
    first();
}

void Table::setFieldOnRows(int firstRow, int lastRow, const QString& field, const QString& value) {
    requireOpen();
    fieldIndex(field);
    post();
    if (value.size() > m_def.field(field)->size)
        fail(QStringLiteral("túl hosszú érték a(z) %1 mezőben !").arg(field));
    checkFile(); // nothing is written into a damaged file
    const int from = std::max(0, std::min(firstRow, lastRow));
    const int to = std::min(std::max(firstRow, lastRow), int(m_view.size()) - 1);
    const std::vector<long long> ids =
        from <= to ? std::vector<long long>(m_view.begin() + from, m_view.begin() + to + 1)
                   : std::vector<long long>();
    // Every record must be free of other copies' edits before anything is written; the locks go
    // when the action ends, however it ends.
    std::vector<RecordLock> locks;
    withLockRetry(m_editConflict, [this, &ids, &locks] {
        locks.clear();
        locks.reserve(ids.size());
        for (long long id : ids) {
            locks.push_back(RecordLock::take(*m_store, id));
            if (!locks.back()) {
                locks.clear();
                failLocked();
            }
        }
    });
    ++m_ownWrites;
    {
        StoreWriting transaction(*m_store);
        Statement update(*m_store, QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE \"RECNO\" = ?2")
                                       .arg(quoted(m_def.name), quoted(field)));
        for (long long id : ids) {
            update.bind(1, value).bind(2, id);
            update.run();
            update.reset();
        }
        m_store->countWrite(true);
        transaction.commit();
    }
    locks.clear();
    rebuildView(); // the current record stays current
}

} // namespace kartella::data
