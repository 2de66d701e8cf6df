#pragma once
// Partners and senders in and out of CSV files: which column holds which field, the check of
// every row before anything is stored (field sizes, the name, the postal code against Irsz,
// repeats of stored records and of earlier rows), and the export that the import reads back.
// No widgets: the import window and the list windows drive it.

#include "reference/csv.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kartella::data {
class Table;
struct TableDef;
} // namespace kartella::data

namespace kartella::addresses {

// The fields of a partner or sender table that a file's column can hold (all but the label
// mark), in the table's order, and the heading each has in a file and in the import window.
QStringList fileFields(const data::TableDef& table);
QString fieldHeading(const QString& field);

// For each cell of a header row, the field its text names ("" for none): the field's name, its
// heading or a usual variant of it ("Ir. szám", "Irányító szám", "Település", "Cím" ...), with
// case, accents, blanks and punctuation ignored. A field named twice goes to the first column.
QStringList fieldsFromHeader(const QStringList& header, const data::TableDef& table);

// The settlements of each postal code, as Irsz holds them.
class PostalCodes {
public:
    void add(const QString& code, const QString& settlement);
    // The settlements of the code in table order; empty for a code the table does not hold.
    QStringList settlementsOf(const QString& code) const { return m_settlements.value(code); }
    static PostalCodes read(const data::Table& irsz);

private:
    QHash<QString, QStringList> m_settlements;
};

// What the clerk chose in the import window.
struct ImportSettings {
    bool headerRow = true;           // the first record names the columns and is not imported
    QStringList columns;             // the field each column goes to ("" leaves the column out)
    bool correctSettlements = false; // a settlement that differs from its postal code's one in
                                     // Irsz is replaced by that one (where the code has only one)
};

struct CheckedRow {
    enum class Status { Accepted, Faulty, Repeated };
    int line = 0;       // where the row starts in the file
    QStringList fields; // the row as read
    QStringList values; // the record to store: a value per table field, in the table's order
    Status status = Status::Accepted;
    QString note; // why it is rejected, or what the postal-code check found
};

struct ImportCheck {
    QStringList header;     // the header row as read (empty without one)
    QList<CheckedRow> rows; // the file's rows, the header row left out
    int accepted = 0;
    int faulty = 0;
    int repeated = 0;
    int noted = 0; // accepted rows whose postal code and settlement are not a pair of Irsz

    // "N rekord importálható, M hibás, K ismétlődő"
    QString summary() const;
    // The records to store, in the file's order.
    QList<QStringList> acceptedRecords() const;
    // The rejected rows as a CSV file (csv::write): line number, reason, then the row as read.
    QByteArray rejectedCsv() const;
};

// Checks every record of the file for the table. stored holds the table's records (a value per
// table field, in the table's order). Values are stored as the file holds them, blanks included,
// so that an exported file reads back unchanged. A row is faulty when a value is longer than its
// field, the name is empty (or blank) or a quote is left open; it is repeated when its name
// and address (country, postal code, settlement, street; case and inner blanks ignored) equal a
// stored record's or an earlier accepted row's. A postal code of a Hungarian address (no
// country, or Magyarország) that Irsz does not hold, or whose settlement there is another one,
// is noted on the row, which stays importable.
ImportCheck checkImport(const QList<csv::Record>& records, const ImportSettings& settings,
                        const data::TableDef& table, const PostalCodes& postalCodes,
                        const QList<QStringList>& stored);

// The table's visible records, a value per table field in the table's order; with markedOnly,
// only those marked for labels. Reads in one query and leaves the cursor where it is.
QList<QStringList> records(const data::Table& table, bool markedOnly = false);

// The records (as records() gives them) as a CSV file: a header row of headings, then the
// file fields of each record.
QByteArray exportCsv(const data::TableDef& table, const QList<QStringList>& records);

} // namespace kartella::addresses
