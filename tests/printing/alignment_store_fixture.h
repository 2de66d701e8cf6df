#pragma once
// An alignment store in memory that counts its writes.

#include "printing/alignment.h"

#include <QHash>
#include <QString>

namespace kartella::testing {

struct MemoryStore : printing::AlignmentStore {
    QHash<QString, printing::Shift> shifts;
    int writes = 0;
    printing::Shift shift(const QString& window, const QString& printer) override {
        return shifts.value(window + '|' + printer);
    }
    void setShift(const QString& window, const QString& printer, const printing::Shift& s) override {
        shifts.insert(window + '|' + printer, s);
        ++writes;
    }
};

} // namespace kartella::testing
