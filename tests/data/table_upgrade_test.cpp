// Upgrading an address book file of an older shape (narrower fields) as the set-up's table tool
// does: every record kept with its place, the password still needed, all or nothing.

#include "data/table.h"
#include "data/table_upgrade.h"
#include "tests/support/test_support.h"

#include <QtTest>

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
};

void TableUpgradeTest::anOldFileKeepsEveryRecordAndTakesLongValues() {
    QTemporaryDir dir;
    const QString file = dir.filePath("Partner.db");
    createTableFile(file, oldPartnerShape(), partnerTable().password,
                    {{"Első Kft.", "", "", "1011", "Budapest", "Fő utca 1.", ""},
                     {"Második Bt.", "", "", "7621", "Pécs", "Király utca 4.", "X"},
                     {"Harmadik Zrt.", "", "", "9021", "Győr", "Baross út 3.", ""}});
    {
        Connection connection;
        connection.setLocation(dir.path());
        Table partner(connection, partnerTable());
        partner.setPassword(partnerTable().password);
        partner.open();
        QVERIFY(partner.locate("NEV", "Második Bt."));
        partner.remove(); // a gap in the record numbers, which the upgrade must keep
    }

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

QTEST_MAIN(TableUpgradeTest)
#include "table_upgrade_test.moc"
