#include "data/table_defs.h"

namespace kartella::data {

const FieldDef* TableDef::field(const QString& fieldName) const {
    for (const FieldDef& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const IndexDef* TableDef::index(const QString& indexName) const {
    for (const IndexDef& i : indexes)
        if (i.name == indexName)
            return &i;
    return nullptr;
}

QString TableDef::createStatement(const QString& tableName) const {
    // The record number is the rowid, never given out twice (AUTOINCREMENT): a window that holds a
    // record's number can only ever act on that record, even after it was deleted and another
    // record was added.
    QStringList columns{QStringLiteral("\"%1\" INTEGER PRIMARY KEY AUTOINCREMENT").arg(recordNumberColumn)};
    for (const FieldDef& f : fields)
        columns << QStringLiteral("\"%1\" TEXT NOT NULL DEFAULT '' CHECK (length(\"%1\") <= %2)")
                       .arg(f.name)
                       .arg(f.size);
    return QStringLiteral("CREATE TABLE \"%1\" (%2)")
        .arg(tableName.isEmpty() ? name : tableName, columns.join(", "));
}

QString TableDef::insertStatement() const {
    QStringList names, places;
    for (int i = 0; i < fields.size(); ++i) {
        names << QStringLiteral("\"%1\"").arg(fields[i].name);
        places << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
        .arg(name, names.join(", "), places.join(", "));
}

// Field sizes hold at least what the windows let the user type; names of countries and
// settlements taken from the reference lists may be longer, so those fields are wider. A party's
// name, postal code, settlement and street hold whatever the envelope window lets the user type
// (up to partyTextSize characters), which is more than the address book's own windows take.
const TableDef& irszTable() {
    static const TableDef def{
        "Irsz",
        "QJTMVB",
        {{"IRSZ", 6}, {"TELEP", 40}, {"TELK", 10}},
        {{"IRSZ", "IRSZ", Comparison::Exact}, {"TELEP", "TELEP", Comparison::HungarianCaseless}},
        true};
    return def;
}

const TableDef& orszTable() {
    static const TableDef def{"Orsz",
                              "QJTMVB",
                              {{"JEL", 3}, {"MEGNEV", 60}, {"KOD", 3}},
                              {{"MEGNEV", "MEGNEV", Comparison::HungarianCaseless}},
                              true};
    return def;
}

const TableDef& partnerTable() {
    static const TableDef def{"Partner",
                              "qjtmvb",
                              {{"NEV", partyTextSize},
                               {"TIP", 15},
                               {"ORSZ", 60},
                               {"IRSZ", partyTextSize},
                               {"TELEP", partyTextSize},
                               {"CIM", partyTextSize},
                               {"TMP", 1}},
                              {}};
    return def;
}

const TableDef& feladoTable() {
    static const TableDef def{"Felado",
                              "",
                              {{"NEV", partyTextSize},
                               {"ORSZ", 60},
                               {"IRSZ", partyTextSize},
                               {"TELEP", partyTextSize},
                               {"CIM", partyTextSize},
                               {"TMP", 1}},
                              {}};
    return def;
}

const TableDef& configTable() {
    static const TableDef def{"Config", "", {{"A", 40}, {"B", 1024}}, {{"A", "A", Comparison::Exact}}};
    return def;
}

const QList<const TableDef*>& allTables() {
    static const QList<const TableDef*> all{&irszTable(), &orszTable(), &partnerTable(), &feladoTable(),
                                            &configTable()};
    return all;
}

} // namespace kartella::data
