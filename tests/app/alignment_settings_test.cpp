// The print alignment shifts in the configuration store: keys within the key field, the stored
// value's form, and two copies of the program sharing one program directory.

#include "app/alignment_settings.h"
#include "app/tform1.h"
#include "data/config_store.h"
#include "tests/support/database_fixture.h"
#include "tests/support/program_test_main.h"
#include "tests/support/scripted_dialogs.h"

#include <QDir>
#include <QtTest>

using namespace kartella;
using printing::Mm;
using printing::Shift;

namespace {

// Another copy of the program: its own connection to the same program directory's Config.
struct SecondCopy {
    data::Database db;
    data::ConfigStore config{db.tbl_Config};
    StoredAlignments alignments{db.tbl_Config, config};

    explicit SecondCopy(const QString& directory) {
        db.TdbDatabase1.setLocation(directory);
        db.TdbDatabase1.connect();
        db.tbl_Config.open();
    }
};

int recordsWithKey(data::Table& config, const QString& key) {
    int found = 0;
    config.refresh();
    config.setIndex({});
    for (config.first(); !config.eof(); config.next())
        found += config.fieldAsText("A") == key;
    return found;
}

} // namespace

class AlignmentSettingsTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;

private slots:
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
    }

    void keysFitTheKeyField_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("key"); // empty: cut with a hash
        QTest::newRow("short name") << "HP LaserJet"
                                    << "IGAZITAS|TForm22|HP LaserJet";
        QTest::newRow("exactly the field") << "Irodai nyomtató 1234567"
                                           << "IGAZITAS|TForm22|Irodai nyomtató 1234567";
        QTest::newRow("one over") << "Irodai nyomtató 12345678"
                                  << "";
        QTest::newRow("long network name") << "\\\\SZERVER\\Kyocera ECOSYS M2040dn KX (emelet)"
                                           << "";
        QTest::newRow("no printer") << ""
                                    << "IGAZITAS|TForm22|";
    }

    void keysFitTheKeyField() {
        QFETCH(QString, printer);
        QFETCH(QString, key);
        const int room = data::configTable().field("A")->size;
        const QString made = StoredAlignments::key("TForm22", printer);
        if (!key.isEmpty()) {
            QCOMPARE(made, key);
            return;
        }
        QCOMPARE(made.size(), room);
        QVERIFY(made.startsWith("IGAZITAS|TForm22|"));
        // A name differing only past the cut gets a key of its own.
        QVERIFY(StoredAlignments::key("TForm22", printer + "x") != made);
        QCOMPARE(StoredAlignments::key("TForm22", printer), made);
    }

    void storedValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        QTest::newRow("both ways") << "1.5;-0.8" << true << 1.5 << -0.8;
        QTest::newRow("limits") << "-20.0;20.0" << true << -20.0 << 20.0;
        QTest::newRow("out of range") << "20.5;0.0" << false << 0.0 << 0.0;
        QTest::newRow("one number") << "1.5" << false << 0.0 << 0.0;
        QTest::newRow("garbage") << "abc;def" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    }

    void storedValues() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QFETCH(double, dx);
        QFETCH(double, dy);
        const std::optional<Shift> parsed = StoredAlignments::parseValue(value);
        QCOMPARE(parsed.has_value(), valid);
        if (!valid)
            return;
        QCOMPARE(*parsed, (Shift{Mm(dx), Mm(dy)}));
        QCOMPARE(StoredAlignments::valueText(*parsed), value);
    }

    void aBadStoredValueShiftsNothing() {
        testing::OpenDatabase first;
        data::ConfigStore config(first.db.tbl_Config);
        config.write(StoredAlignments::key("TForm24", "HP"), "sok");
        StoredAlignments alignments(first.db.tbl_Config, config);
        QCOMPARE(alignments.shift("TForm24", "HP"), Shift{});
    }

    void aSecondCopySeesTheShift() {
        testing::OpenDatabase first;
        data::ConfigStore config(first.db.tbl_Config);
        StoredAlignments mine(first.db.tbl_Config, config);
        SecondCopy other(first.dir.path());
        const QString printer = "\\\\SZERVER\\Kyocera ECOSYS M2040dn KX (emelet)";

        // Nothing set: no shift, and the first copy has read the table before the other writes.
        QCOMPARE(mine.shift("TForm24", printer), Shift{});
        other.alignments.setShift("TForm24", printer, {Mm(1.5), Mm(-0.8)});
        QCOMPARE(mine.shift("TForm24", printer), (Shift{Mm(1.5), Mm(-0.8)}));
        QCOMPARE(config.read(StoredAlignments::key("TForm24", printer)), QString("1.5;-0.8"));
        // Other layouts and printers are not moved by it.
        QCOMPARE(mine.shift("TForm22", printer), Shift{});
        QCOMPARE(mine.shift("TForm24", "HP"), Shift{});

        // A change by either copy overwrites the one record the key has.
        mine.setShift("TForm24", printer, {Mm(-20), Mm(0.1)});
        QCOMPARE(other.alignments.shift("TForm24", printer), (Shift{Mm(-20), Mm(0.1)}));
        other.alignments.setShift("TForm24", printer, {Mm(0.3), Mm(0)});
        QCOMPARE(mine.shift("TForm24", printer), (Shift{Mm(0.3), Mm(0)}));
        QCOMPARE(recordsWithKey(first.db.tbl_Config, StoredAlignments::key("TForm24", printer)), 1);
        QVERIFY(scripted.messages.isEmpty());
    }

    void theProgramInstallsItsStore() {
        testing::ProgramDirectory dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        {
            TForm1 window;
            window.show();
            printing::AlignmentStore* store = printing::alignmentStore();
            QVERIFY(store);
            store->setShift("TForm7", "HP", {Mm(2), Mm(1)});
            SecondCopy other(dir.path());
            QCOMPARE(other.alignments.shift("TForm7", "HP"), (Shift{Mm(2), Mm(1)}));
        }
        QVERIFY(!printing::alignmentStore());
        QDir::setCurrent(previous);
    }
};

KARTELLA_PROGRAM_TEST_MAIN(AlignmentSettingsTest)
#include "alignment_settings_test.moc"
