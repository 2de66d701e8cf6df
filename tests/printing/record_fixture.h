/*
 * Serves rows of strings from memory through the RecordSource interface. The header names the
 * columns, and add appends rows in the order they are given. forEachRecord walks those rows in
 * order and hands each one to the visitor, with its values rearranged to match the requested
 * fields. partners builds n numbered records with the four columns the label layouts read.
 */
#pragma once
// Records held in memory, standing in for a table in the page-generation tests.

#include "printing/record_source.h"

#include <QStringList>
#include <vector>

namespace kartella::testing {

class MemoryRecords : public printing::RecordSource {
public:
    explicit MemoryRecords(QStringList header) : m_header(std::move(header)) {}
    void add(QStringList row) { m_rows.push_back(std::move(row)); }

    // n partner-like records "Név 1", "Név 2", ...
    static MemoryRecords partners(int n) {
        MemoryRecords records({"NEV", "IRSZ", "TELEP", "CIM"});
        for (int i = 1; i <= n; ++i)
            records.add({QStringLiteral("Név %1").arg(i), QString::number(1000 + i), QStringLiteral("Győr"),
                         QStringLiteral("Fő utca %1.").arg(i)});
        return records;
    }

    void forEachRecord(const QStringList& fields,
                       const std::function<void(const QStringList& values)>& visit) const override {
        for (const QStringList& row : m_rows) {
            QStringList values;
            for (const QString& f : fields) {
                // A field that is not in the header gives an empty string. So does a row shorter
                // than the header, because QStringList::value returns an empty string past the
                // end.
                const qsizetype c = m_header.indexOf(f);
                values.append(c >= 0 ? row.value(c) : QString());
            }
            visit(values);
        }
    }

private:
    QStringList m_header;
    std::vector<QStringList> m_rows;
};

} // namespace kartella::testing
