#pragma once
// The marks with which the user picks senders or partners for a batch print: a record is marked
// when its TMP field holds "X". The marks live in the table, so every window and every copy of the
// program sees them; a batch print works on the marked records and clears every mark afterwards.

#include "data/table.h"

#include <QString>

namespace kartella::data {

inline const QString markField = QStringLiteral("TMP");
inline const QString markedText = QStringLiteral("X");

// Restricts the table to its marked records for as long as it lives; the filter goes whatever
// happens meanwhile, since every other window expects the whole table.
class MarkedRecordsOnly {
public:
    explicit MarkedRecordsOnly(Table& table) : m_table(table) {
        m_table.setFilter(markField + QStringLiteral(" = '") + markedText + '\'');
        m_table.setFiltered(true);
    }
    ~MarkedRecordsOnly() {
        try {
            end();
        } catch (...) {
            // Only a record left unposted could fail here, and there is none: the windows post or
            // cancel every change they start.
        }
    }
    // Clears the mark of every marked record in one transaction (all of them or, on an error, none,
    // so that the marks the user sees are the marks the table holds), then shows the whole table.
    void clearMarks() {
        m_table.setFieldOnVisibleRecords(markField, QString());
        end();
    }
    void end() {
        if (!m_table.filtered())
            return;
        m_table.setFilter(QString());
        m_table.setFiltered(false);
    }
    MarkedRecordsOnly(const MarkedRecordsOnly&) = delete;
    MarkedRecordsOnly& operator=(const MarkedRecordsOnly&) = delete;

private:
    Table& m_table;
};

} // namespace kartella::data
