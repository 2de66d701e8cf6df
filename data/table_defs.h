#pragma once

#include <QList>
#include <QString>

class QCollator;

namespace kartella::data {

enum class Comparison {
    Exact,             // code unit by code unit: postal codes, configuration keys
    HungarianCaseless, // Hungarian alphabetical order, case ignored: settlement and country names
};

// The collator of Comparison::HungarianCaseless, for lists sorted outside a table as well.
const QCollator& hungarianCollator();

struct FieldDef {
    QString name;
    int size; // most characters the field holds
};

struct IndexDef {
    QString name;
    QString field;
    Comparison comparison;
};

// The column of a table file that holds the record number (its rowid); not one of the fields.
inline const QString recordNumberColumn = QStringLiteral("RECNO");

struct TableDef {
    QString name;     // also the file name without ".db"
    QString password; // the password the program opens the table with ("" for none)
    QList<FieldDef> fields;
    QList<IndexDef> indexes;
    // A reference table that the set-up builds anew (rather than the office's own data).
    bool rebuiltBySetup = false;

    const FieldDef* field(const QString& fieldName) const;
    const IndexDef* index(const QString& indexName) const;
    // The statement that creates the table (under another name if given): the record number,
    // then every field text, empty by default, and no longer than its size.
    QString createStatement(const QString& tableName = {}) const;
    // The statement that adds a record: every field, bound in field order as ?1, ?2, ...
    QString insertStatement() const;
};

// The most characters a party's name, postal code, settlement or street holds in Partner and
// Felado: what the envelope window lets the user type.
constexpr int partyTextSize = 255;

// The five tables of the program directory.
const TableDef& irszTable();
const TableDef& orszTable();
const TableDef& partnerTable();
const TableDef& feladoTable();
const TableDef& configTable();
const QList<const TableDef*>& allTables();

} // namespace kartella::data
