// Adding many records at once, for the import of an address book.
#include "data/table.h"

namespace kartella::data {

bool Table::insertRecords(const QList<QStringList>& records,
                          const std::function<bool(int written)>& progress) {
    requireOpen();
    post();
    // Every value is checked before anything is written, as post checks one record.
    for (const QStringList& record : records) {
        if (record.size() != m_def.fields.size())
            fail(QStringLiteral("a rekord mezőinek száma hibás !"));
        checkFieldSizes(record);
    }
    checkFile(); // nothing is written into a damaged file
    constexpr int progressEvery = 500;
    ++m_ownWrites;
    {
        // Only added records: the rewrite count stays, so other copies read just the additions.
        StoreWriting transaction(*m_store);
        Statement insertRow(*m_store, m_def.insertStatement());
        for (int r = 0; r < records.size(); ++r) {
            if (progress && r % progressEvery == 0 && !progress(r))
                return false; // the transaction rolls back
            const QStringList& record = records[r];
            for (int i = 0; i < record.size(); ++i)
                insertRow.bind(i + 1, record[i]);
            insertRow.run();
            insertRow.reset();
        }
        if (progress && !progress(int(records.size())))
            return false;
        m_store->countWrite(false);
        transaction.commit();
    }
    rebuildView();
    return true;
}

QList<QStringList> allRecords(Store& store, const TableDef& definition, bool withRecordNumbers) {
    QStringList names;
    if (withRecordNumbers)
        names << sql::quoted(recordNumberColumn);
    for (const FieldDef& f : definition.fields)
        names << sql::quoted(f.name);
    Statement query(
        store, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                   .arg(names.join(", "), sql::quoted(definition.name), sql::quoted(recordNumberColumn)));
    QList<QStringList> records;
    while (query.step()) {
        QStringList record;
        record.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            record << query.text(i);
        records.append(std::move(record));
    }
    return records;
}

} // namespace kartella::data
