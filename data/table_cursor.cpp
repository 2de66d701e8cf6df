// The cursor's bookkeeping: the view of visible records in order, the current record, moving,
// searching, filtering, and the values of a field for every visible record.
#include "data/table.h"

#include <QAnyStringView>
#include <QCollator>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace kartella::data {

using sql::quoted;

// Hungarian alphabetical order with case ignored: "Ö" after "O", "cs" after "c", "bu" before "Budapest".
const QCollator& hungarianCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Hungarian, QLocale::Hungary));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// The texts of an earlier reading of a field by rowid, lent to a new reading: a value that has
// not changed shares the earlier string instead of being converted and allocated again, which
// is most of the cost of re-reading a large table after another copy added a record.
class Table::EarlierTexts {
public:
    EarlierTexts() = default;
    // ids are the rowids of texts, one each; only an ascending list (insertion order) is used.
    EarlierTexts(std::vector<long long> ids, QStringList texts) {
        if (ids.size() == size_t(texts.size()) &&
            std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end()) {
            m_ids = std::move(ids);
            m_texts = std::move(texts);
        }
    }
    // The text of the record, asked for in ascending rowid order.
    QString text(long long id, QUtf8StringView utf8) {
        while (m_next < m_ids.size() && m_ids[m_next] < id)
            ++m_next;
        if (m_next < m_ids.size() && m_ids[m_next] == id) {
            const QString& earlier = m_texts.at(qsizetype(m_next++)); // no detach: the list is shared
            if (QAnyStringView::equal(earlier, utf8))
                return earlier;
        }
        return utf8.toString();
    }

private:
    std::vector<long long> m_ids;
    QStringList m_texts;
    size_t m_next = 0;
};

bool Table::matchesFilter(const QStringList& values) const {
    return !m_filter || values.value(fieldIndex(m_filter->field)) == m_filter->value;
}

int Table::compareKeys(const QString& a, const QString& b) const {
    const IndexDef* index = m_def.index(m_indexName);
    if (index && index->comparison == Comparison::HungarianCaseless)
        return hungarianCollator().compare(a, b);
    return a.compare(b);
}

void Table::readView(const QString& valuesField, QStringList* values, EarlierTexts* earlier) {
    requireOpen();
    // The version, the count of rewrites and the records come from one read transaction, so that
    // another copy's commit lands wholly before or wholly after the reading it is stamped with.
    StoreReading reading(*m_store);
    const long long version = m_store->dataVersion();
    const long long rewrites = m_store->rewriteCount();
    if (m_betweenReadingSteps)
        m_betweenReadingSteps();
    const long long keep = currentRowId();
    const IndexDef* index = m_def.index(m_indexName);
    // A store that orders an index itself (the server, with its Hungarian collation) gives the
    // records in the index's order; otherwise they come in record-number order and are sorted here.
    const QString storeOrder = index ? m_store->orderBy(*index) : QString();
    const bool sortHere = index && storeOrder.isEmpty();
    QStringList columns{QStringLiteral("\"RECNO\"")};
    if (sortHere)
        columns << quoted(index->field);
    if (values)
        columns << quoted(valuesField);
    QString sqlText = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(", "), quoted(m_def.name));
    if (m_filter)
        sqlText += QStringLiteral(" WHERE %1 = ?1").arg(quoted(m_filter->field));
    sqlText +=
        QStringLiteral(" ORDER BY %1").arg(storeOrder.isEmpty() ? QStringLiteral("\"RECNO\"") : storeOrder);
    Statement query(*m_store, sqlText);
    if (m_filter)
        query.bind(1, m_filter->value);
    std::vector<long long> view;
    QStringList read;
    if (!sortHere) {
        view.reserve(m_view.size() + 16); // usually the same records and a few more
        if (values)
            read.reserve(qsizetype(view.capacity()));
        // The earlier texts are lent in record-number order only.
        if (index)
            earlier = nullptr;
        while (query.step()) {
            view.push_back(query.integer(0));
            if (values)
                read.append(earlier ? earlier->text(view.back(), query.utf8(1)) : query.text(1));
        }
    } else {
        struct Keyed {
            long long rowId;
            QString key;
            QString value;
        };
        std::vector<Keyed> rows;
        while (query.step())
            rows.push_back({query.integer(0), query.text(1), values ? query.text(2) : QString()});
        std::vector<size_t> order;
        order.reserve(rows.size());
        if (index->comparison == Comparison::HungarianCaseless) {
            std::vector<std::pair<QCollatorSortKey, size_t>> keys;
            keys.reserve(rows.size());
            for (size_t i = 0; i < rows.size(); ++i)
                keys.emplace_back(hungarianCollator().sortKey(rows[i].key), i);
            std::stable_sort(keys.begin(), keys.end(),
                             [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
            for (const auto& k : keys)
                order.push_back(k.second);
        } else {
            for (size_t i = 0; i < rows.size(); ++i)
                order.push_back(i);
            std::stable_sort(order.begin(), order.end(),
                             [&rows](size_t a, size_t b) { return rows[a].key.compare(rows[b].key) < 0; });
        }
        view.reserve(rows.size());
        for (size_t i : order) {
            view.push_back(rows[i].rowId);
            if (values)
                read.append(std::move(rows[i].value));
        }
    }
    m_view = std::move(view);
    if (values)
        *values = std::move(read);
    m_viewVersion = version;
    m_viewRewrites = rewrites;
    m_currentId = -2;
    const auto found = std::find(m_view.begin(), m_view.end(), keep);
    if (found != m_view.end())
        m_row = int(found - m_view.begin());
    else
        m_row = m_view.empty() ? -1 : std::clamp(m_row, 0, int(m_view.size()) - 1);
    if (m_view.empty())
        m_eof = m_bof = true;
}

void Table::rebuildView() {
    readView();
    emit dataChanged();
    emit currentChanged();
}

long long Table::currentRowId() const {
    return (m_row >= 0 && m_row < int(m_view.size())) ? m_view[size_t(m_row)] : -1;
}

void Table::setRow(int row) {
    if (row != m_row) {
        m_row = row;
        m_currentId = -2;
        emit currentChanged();
    }
}

void Table::loadCurrent() const {
    const long long id = currentRowId();
    if (id == m_currentId)
        return;
    QStringList values;
    if (id >= 0 && m_store) {
        QStringList names;
        for (const FieldDef& f : m_def.fields)
            names << quoted(f.name);
        Statement query(*m_store, QStringLiteral("SELECT %1 FROM %2 WHERE \"RECNO\" = ?1")
                                      .arg(names.join(", "), quoted(m_def.name)));
        query.bind(1, id);
        if (query.step())
            for (int i = 0; i < m_def.fields.size(); ++i)
                values << query.text(i);
    }
    // Only a completed read is kept: after a failed one the record is read again next time.
    m_current = std::move(values);
    m_currentId = id;
}

bool Table::reloadCurrent() {
    requireOpen();
    const long long id = currentRowId();
    if (id < 0)
        return false;
    m_currentId = -2;
    loadCurrent();
    if (m_current.isEmpty()) {
        forgetRecord(id);
        return false;
    }
    emit currentChanged(); // its values may differ from those shown
    return true;
}

void Table::refresh() {
    requireOpen();
    rebuildView();
}

// Moving away from a record being inserted or edited stores it first, so nothing typed is lost.
void Table::first() {
    requireOpen();
    post();
    setRow(m_view.empty() ? -1 : 0);
    m_bof = true;
    m_eof = m_view.empty();
}

void Table::next() {
    requireOpen();
    post();
    if (m_row + 1 < int(m_view.size())) {
        setRow(m_row + 1);
        m_eof = false;
    } else {
        m_eof = true;
    }
    m_bof = m_view.empty();
}

void Table::prior() {
    requireOpen();
    post();
    if (m_row > 0) {
        setRow(m_row - 1);
        m_bof = false;
    } else {
        m_bof = true;
    }
    m_eof = m_view.empty();
}

void Table::last() {
    requireOpen();
    post();
    setRow(int(m_view.size()) - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void Table::moveToRow(int row) {
    requireOpen();
    if (row < 0 || row >= int(m_view.size()))
        return;
    post();
    setRow(row);
    m_bof = row == 0;
    m_eof = false;
}

int Table::recordCount() const {
    return m_store ? int(m_view.size()) : 0;
}

void Table::setIndex(const QString& indexName) {
    requireOpen();
    if (!indexName.isEmpty() && !m_def.index(indexName))
        fail(QStringLiteral("nincs %1 nevű index !").arg(indexName));
    if (indexName == m_indexName)
        return;
    post();
    m_indexName = indexName;
    rebuildView();
}

bool Table::findKey(const QString& value) {
    requireOpen();
    const IndexDef* index = m_def.index(m_indexName);
    if (!index)
        fail(QStringLiteral("kulcs szerinti kereséshez nincs index beállítva !"));
    post();
    findNearest(value);
    return !m_view.empty() && compareKeys(valueAt(m_row, index->field), value) == 0;
}

void Table::findNearest(const QString& value) {
    requireOpen();
    const IndexDef* index = m_def.index(m_indexName);
    if (!index)
        fail(QStringLiteral("kulcs szerinti kereséshez nincs index beállítva !"));
    post();
    if (m_view.empty())
        return;
    // Binary search over the ordered view, reading only the keys it visits.
    int lo = 0, hi = int(m_view.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (compareKeys(valueAt(mid, index->field), value) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    setRow(std::min(lo, int(m_view.size()) - 1));
    m_eof = false;
    m_bof = m_row == 0;
}

bool Table::locate(const QString& field, const QString& value) {
    requireOpen();
    fieldIndex(field);
    post();
    QString sqlText =
        QStringLiteral("SELECT \"RECNO\" FROM %1 WHERE %2 = ?1").arg(quoted(m_def.name), quoted(field));
    if (m_filter)
        sqlText += QStringLiteral(" AND %1 = ?2").arg(quoted(m_filter->field));
    Statement query(*m_store, sqlText);
    query.bind(1, value);
    if (m_filter)
        query.bind(2, m_filter->value);
    std::unordered_set<long long> matches;
    while (query.step())
        matches.insert(query.integer(0));
    if (matches.empty())
        return false;
    for (size_t i = 0; i < m_view.size(); ++i) {
        if (matches.count(m_view[i])) {
            setRow(int(i));
            m_eof = false;
            m_bof = i == 0;
            return true;
        }
    }
    return false; // added by another copy since the last refresh
}

void Table::setFilter(const QString& expression) {
    std::optional<Filter> parsed;
    if (!expression.trimmed().isEmpty()) {
        static const QRegularExpression form(QStringLiteral("^\\s*(\\w+)\\s*=\\s*'([^']*)'\\s*$"));
        const QRegularExpressionMatch match = form.match(expression);
        if (!match.hasMatch() || !m_def.field(match.captured(1)))
            fail(QStringLiteral("érvénytelen szűrőfeltétel: %1 !").arg(expression));
        parsed = Filter{match.captured(1), match.captured(2)};
    }
    m_filterText = expression;
    if (m_filtered) {
        post();
        m_filter = parsed;
        if (m_store) {
            rebuildView();
            first();
        }
    }
}

void Table::setFiltered(bool on) {
    if (on == m_filtered)
        return;
    post();
    m_filtered = on;
    m_filter.reset();
    if (on)
        setFilter(m_filterText);
    else if (m_store) {
        rebuildView();
        first();
    }
}

QStringList Table::fieldValues(const QString& field) {
    requireOpen();
    fieldIndex(field);
    post();
    bool changedElsewhere = false;
    std::map<QString, QStringList>::iterator reading;
    {
        // One read transaction from the version check to the last record read (see readView).
        StoreReading consistent(*m_store);
        // A change by another connection: when it only added records, just those are read;
        // otherwise the view and the values are read together, in one query, with the texts of
        // the reading they replace lent to the new one.
        const long long version = m_store->dataVersion();
        changedElsewhere = version != m_viewVersion;
        const bool readAgain = changedElsewhere && !readAddedRecords(version);
        QStringList fresh;
        if (readAgain) {
            EarlierTexts earlier;
            const auto held = m_readings.find(field);
            if (held != m_readings.end() && m_readingStamp == currentStamp())
                earlier = EarlierTexts(m_view, held->second);
            readView(field, &fresh, &earlier);
        }
        const ReadingStamp stamp = currentStamp();
        if (!(stamp == m_readingStamp)) {
            m_readings.clear();
            m_readingStamp = stamp;
        }
        reading = m_readings.find(field);
        if (readAgain)
            reading = m_readings.insert_or_assign(field, std::move(fresh)).first;
        else if (reading == m_readings.end())
            reading = m_readings.emplace(field, readFieldValues(field)).first;
    }

    // Where a walk from first() to eof() would stop, in one move.
    const int lastRow = m_view.empty() ? -1 : int(m_view.size()) - 1;
    if (changedElsewhere) {
        m_row = lastRow;
        m_currentId = -2;
        emit dataChanged();
        emit currentChanged();
    } else {
        setRow(lastRow);
    }
    m_eof = true;
    m_bof = m_view.empty();
    return reading->second;
}

bool Table::readAddedRecords(long long version) {
    // Only a view in insertion order whose readings are its own can be extended at its end.
    if (m_def.index(m_indexName) || m_view.empty() || !(m_readingStamp == currentStamp()))
        return false;
    if (m_store->rewriteCount() != m_viewRewrites)
        return false;
    QStringList columns{QStringLiteral("\"RECNO\"")};
    for (const auto& held : m_readings)
        columns << quoted(held.first);
    QString sqlText =
        QStringLiteral("SELECT %1 FROM %2 WHERE \"RECNO\" > ?1").arg(columns.join(", "), quoted(m_def.name));
    if (m_filter)
        sqlText += QStringLiteral(" AND %1 = ?2").arg(quoted(m_filter->field));
    sqlText += QStringLiteral(" ORDER BY \"RECNO\"");
    Statement query(*m_store, sqlText);
    query.bind(1, m_view.back());
    if (m_filter)
        query.bind(2, m_filter->value);
    while (query.step()) {
        m_view.push_back(query.integer(0));
        int column = 1;
        for (auto& held : m_readings)
            held.second.append(query.text(column++));
    }
    m_viewVersion = version;
    m_readingStamp = currentStamp();
    return true;
}

QStringList Table::readFieldValues(const QString& field) const {
    QString sqlText = QStringLiteral("SELECT \"RECNO\", %1 FROM %2").arg(quoted(field), quoted(m_def.name));
    if (m_filter)
        sqlText += QStringLiteral(" WHERE %1 = ?1").arg(quoted(m_filter->field));
    sqlText += QStringLiteral(" ORDER BY \"RECNO\"");
    Statement query(*m_store, sqlText);
    if (m_filter)
        query.bind(1, m_filter->value);
    QStringList values;
    values.reserve(qsizetype(m_view.size()));
    // A record deleted by another connection since the view was read is left out.
    if (std::is_sorted(m_view.begin(), m_view.end())) {
        // Insertion order: the rows come in the order of the view.
        size_t next = 0;
        while (next < m_view.size() && query.step()) {
            const long long id = query.integer(0);
            while (next < m_view.size() && m_view[next] < id)
                ++next;
            if (next < m_view.size() && m_view[next] == id) {
                values.append(query.text(1));
                ++next;
            }
        }
        return values;
    }
    std::vector<std::pair<long long, QString>> byRowId; // ascending rowid
    byRowId.reserve(m_view.size());
    while (query.step())
        byRowId.emplace_back(query.integer(0), query.text(1));
    for (long long id : m_view) {
        const auto found =
            std::lower_bound(byRowId.begin(), byRowId.end(), id,
                             [](const auto& entry, long long key) { return entry.first < key; });
        if (found != byRowId.end() && found->first == id)
            values.append(std::move(found->second));
    }
    return values;
}

} // namespace kartella::data
