// Adding many records at once, for the import of an address book.
#include "data/table.h"

#include "data/sqlite.h"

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
        sql::Transaction transaction(m_db, m_def.name);
        sql::Statement insertRow(m_db, m_def.insertStatement(), m_def.name);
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
        transaction.commit();
    }
    rebuildView();
    return true;
}

} // namespace kartella::data
