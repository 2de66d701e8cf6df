// Upgrading an address book file of an older shape (narrower fields) as the set-up's table tool
// does: every record kept with its place, the password still needed, all or nothing.

#include "data/table.h"
#include "data/table_upgrade.h"
#include "tests/support/test_support.h"

#include <QtTest>
#include <sqlite3.h>

using namespace kartella;
using namespace kartella::data;

namespace {

// Partner as the first releases stored it: a 25-character name, 6-character postal code,
// 40-character settlement and street.
TableDef oldPartnerShape() {
    TableDef old = partnerTable();
    for (FieldDef& f : old.fields) {
        if (f.name == "NEV")
            f.size = 25;
        else if (f.name == "IRSZ")
            f.size = 6;
        else if (f.name == "TELEP" || f.name == "CIM")
            f.size = 40;
    }
    return old;
}

// Runs SQL on the file through a connection of its own, as an older release of the program or
// another tool would.
void runSql(const QString& file, const QString& sql) {
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString text = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(text));
}

// A file as the first releases made it: narrower fields and no record number column of its own,
// so SQLite gave a deleted last record's number to the next record added.
void makeOldReleaseFile(const QString& file, const QList<QStringList>& records) {
    const TableDef old = oldPartnerShape();
    createTableFile(file, old, partnerTable().password, records);
    QStringList columns, names;
    for (const FieldDef& f : old.fields) {
        columns << QString("\"%1\" TEXT NOT NULL DEFAULT '' CHECK (length(\"%1\") <= %2)")
                       .arg(f.name)
                       .arg(f.size);
        names << '"' + f.name + '"';
    }
    runSql(file,
           QString("BEGIN; CREATE TABLE regi (%1); INSERT INTO regi (rowid, %2) SELECT rowid, %2 FROM "
                   "\"Partner\"; DROP TABLE \"Partner\"; ALTER TABLE regi RENAME TO \"Partner\"; COMMIT;")
               .arg(columns.join(", "), names.join(", ")));
}

// The record numbers and names of the file, in record number order.
QStringList numberedNames(const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, NEV FROM Partner ORDER BY rowid", -1, &query, nullptr);
    QStringList rows;
    while (sqlite3_step(query) == SQLITE_ROW)
        rows << QString("%1 %2")
                    .arg(sqlite3_column_int64(query, 0))
                    .arg(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return rows;
}

QStringList names(Table& table) {
    QStringList values;
    for (table.first(); !table.eof(); table.next())
        values << table.fieldAsText("NEV") + "|" + table.fieldAsText("TELEP");
    return values;
}

} // namespace

class TableUpgradeTest : public QObject {
    Q_OBJECT
private slots:
    void anOldFileKeepsEveryRecordAndTakesLongValues();
    void aFileThatCannotTakeTheNewShapeIsLeftAsItWas();
    void openingAnOldFileUpgradesItAndNumbersAreNeverGivenTwice();
};

void TableUpgradeTest::anOldFileKeepsEveryRecordAndTakesLongValues() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Partner.db");
    makeOldReleaseFile(file, {{"Első Kft.", "", "", "1011", "Budapest", "Fő utca 1.", ""},
                              {"Második Bt.", "", "", "7621", "Pécs", "Király utca 4.", "X"},
                              {"Harmadik Zrt.", "", "", "9021", "Győr", "Baross út 3.", ""}});
    // A gap in the record numbers, which the upgrade must keep.
    runSql(file, "DELETE FROM Partner WHERE NEV = 'Második Bt.'");

    QVERIFY(upgradeTableFile(file, partnerTable()));
    QVERIFY(!upgradeTableFile(file, partnerTable())); // a second run finds nothing to do

    Connection connection;
    connection.setLocation(dir.path());
    Table partner(connection, partnerTable());
    partner.setPassword("rossz jelszó");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, partner.open()); // the password still guards it
    partner.setPassword(partnerTable().password);
    partner.open();
    QCOMPARE(names(partner), (QStringList{"Első Kft.|Budapest", "Harmadik Zrt.|Győr"}));

    const QString longName = "Kovácsné Szabó-Nagy Erzsébet Ilona"; // 34 characters
    QVERIFY(longName.size() > 25);
    partner.insert();
    partner.setFieldAsText("NEV", longName);
    partner.setFieldAsText("TELEP", "Hódmezővásárhely-Kútvölgy tanyák és külterületek");
    partner.post();
    partner.refresh();
    QCOMPARE(names(partner).last(), longName + "|Hódmezővásárhely-Kútvölgy tanyák és külterületek");
    QCOMPARE(partner.recordCount(), 3); // the new record after the kept ones, in insertion order
}

// A definition narrower than a stored value: the rebuild fails and rolls back whole.
void TableUpgradeTest::aFileThatCannotTakeTheNewShapeIsLeftAsItWas() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Partner.db");
    createTableFile(file, partnerTable(), partnerTable().password,
                    {{"Egy nagyon hosszú nevű partner Kft.", "", "", "1011", "Budapest", "Fő utca 1.", ""}});
    QVERIFY_THROWS_EXCEPTION(DatabaseError, upgradeTableFile(file, oldPartnerShape()));

    Connection connection;
    connection.setLocation(dir.path());
    Table partner(connection, partnerTable());
    partner.setPassword(partnerTable().password);
    partner.open();
    QCOMPARE(names(partner), QStringList{"Egy nagyon hosszú nevű partner Kft.|Budapest"});
    QVERIFY(!upgradeTableFile(file, partnerTable())); // still the current shape

    QVERIFY_THROWS_EXCEPTION(DatabaseError, upgradeTableFile(dir.filePath("Nincs.db"), partnerTable()));
    QVERIFY(!QFile::exists(dir.filePath("Nincs.db"))); // never created by an upgrade
}

// The program opens a file of an older release (the set-up was not run on it): the file is
// upgraded in one go, and from then on a deleted record's number is never given to another.
void TableUpgradeTest::openingAnOldFileUpgradesItAndNumbersAreNeverGivenTwice() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Partner.db");
    makeOldReleaseFile(file, {{"Első", "", "", "", "", "", ""}, {"Második", "", "", "", "", "", ""}});
    Connection connection;
    connection.setLocation(dir.path());
    Table partner(connection, partnerTable());
    partner.setPassword(partnerTable().password);
    partner.open();
    QVERIFY(!upgradeTableFile(file, partnerTable())); // already the current shape
    QCOMPARE(numberedNames(file), (QStringList{"1 Első", "2 Második"}));
    QVERIFY(partner.locate("NEV", "Második"));
    partner.remove();
    partner.insert();
    partner.setFieldAsText("NEV", "Harmadik");
    partner.post();
    QCOMPARE(numberedNames(file), (QStringList{"1 Első", "3 Harmadik"}));
}

QTEST_MAIN(TableUpgradeTest)
#include "table_upgrade_test.moc"
