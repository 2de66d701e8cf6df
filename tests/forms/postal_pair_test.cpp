// A postal code and a settlement typed side by side that Irsz does not hold as a pair: the check,
// and how each window that composes an address from them shows it without stopping the print.
#include "app/windows.h"
#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/preview_window.h"
#include "tests/support/database_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kartella;
using kartella::fieldText;
using kartella::setFieldText;

namespace {

const QColor warningColour(255, 236, 179);

struct Tables : testing::OpenDatabase {
    Tables() {
        addPostalCodes();
        add(db.tbl_Irsz, {"IRSZ", "2943", "TELEP", "Tárkány"}); // a code of two settlements
    }
};

} // namespace

class PostalPairTest : public QObject {
    Q_OBJECT
    ScriptedDialogs m_dialogs;

private slots:
    void init() {
        m_dialogs = ScriptedDialogs();
        setDialogs(&m_dialogs);
    }

    void pairsMissingFromTheTableAreTold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("settlement");
        QTest::addColumn<QString>("warning");
        QTest::newRow("a pair of the table") << "7600"
                                             << "Pécs"
                                             << "";
        QTest::newRow("case and blanks aside") << " 7600 "
                                               << "  pécs "
                                               << "";
        QTest::newRow("either of a code's settlements") << "2943"
                                                        << "Tárkány"
                                                        << "";
        QTest::newRow("nothing to compare: no settlement") << "7600"
                                                           << ""
                                                           << "";
        QTest::newRow("nothing to compare: no code") << ""
                                                     << "Pécs"
                                                     << "";
        QTest::newRow("another settlement") << "7600"
                                            << "Szeged"
                                            << "A(z) 7600 irányítószámhoz tartozó település: Pécs";
        QTest::newRow("a code of two settlements")
            << "2943"
            << "Győr"
            << "A(z) 2943 irányítószámhoz tartozó település: Bábolna, Tárkány";
        QTest::newRow("a mistyped code") << "7060"
                                         << "Pécs"
                                         << "A(z) 7060 irányítószám nem szerepel az irányítószám-táblában !";
    }
    void pairsMissingFromTheTableAreTold() {
        QFETCH(QString, code);
        QFETCH(QString, settlement);
        QFETCH(QString, warning);
        Tables t;
        t.db.tbl_Irsz.first();
        t.db.tbl_Irsz.next();
        QCOMPARE(kartella::postalPairWarning(code, settlement, t.db.tbl_Irsz), warning);
        QCOMPARE(t.db.tbl_Irsz.fieldAsText("IRSZ"), QString("1011")); // the cursor stays
    }

    // Every window that composes an address from a typed postal code and settlement: the pair
    // is marked while it is wrong, back to normal once right, and printing goes ahead meanwhile.
    void windowsMarkTheirPairsAndStillPrint_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("codeField");
        QTest::addColumn<QString>("settlementField");
        QTest::newRow("envelope, sender") << "TForm2"
                                          << "Edit4"
                                          << "Edit2";
        QTest::newRow("envelope, addressee") << "TForm2"
                                             << "Edit8"
                                             << "Edit6";
        QTest::newRow("international return receipt") << "Tform36"
                                                      << "Edit3"
                                                      << "Edit1";
        QTest::newRow("order form") << "TForm51"
                                    << "ComboBox1"
                                    << "ComboBox2";
        QTest::newRow("forwarding order, previous address") << "TForm48"
                                                            << "ComboBox3"
                                                            << "ComboBox4";
        QTest::newRow("forwarding order, new address") << "TForm48"
                                                       << "ComboBox6"
                                                       << "ComboBox7";
    }
    void windowsMarkTheirPairsAndStillPrint() {
        QFETCH(QString, window);
        QFETCH(QString, codeField);
        QFETCH(QString, settlementField);
        Tables t;
        Windows windows(t.db);
        QWidget& w = windows.requireWindow(window);
        w.show();
        QWidget& code = *w.findChild<QWidget*>(codeField);
        QWidget& settlement = *w.findChild<QWidget*>(settlementField);
        const QPalette ownLook = code.palette();
        const auto marked = [&](QWidget& field) {
            return field.palette().color(QPalette::Base) == warningColour;
        };

        // Typed: a code, then a settlement that is not its own.
        code.setFocus();
        QTest::keyClicks(&code, "7600");
        QVERIFY(!marked(code) && !marked(settlement)); // no settlement yet
        setFieldText(settlement, QString());
        settlement.setFocus();
        QTest::keyClicks(&settlement, "Szeged");
        QCOMPARE(fieldText(settlement), QString("Szeged"));
        QVERIFY(marked(code) && marked(settlement));
        QCOMPARE(code.toolTip(), QString("A(z) 7600 irányítószámhoz tartozó település: Pécs"));
        QCOMPARE(settlement.toolTip(), code.toolTip());

        // Printing is not stopped and asks nothing about it (the envelope asks, after its print,
        // whether to keep the addresses, as always).
        if (window == "TForm2")
            w.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(0);
        w.findChild<QPushButton*>("BitBtn1")->click();
        QCOMPARE(m_dialogs.shownWindows, QStringList{printing::PreviewWindow::kObjectName});
        for (const ScriptedDialogs::Message& m : m_dialogs.messages)
            QCOMPARE(m.text, QString("Tároljuk a megadott adatokat ?"));

        // Corrected: the fields look as they did, without a tooltip.
        setFieldText(settlement, "Pécs");
        QVERIFY(!marked(code) && !marked(settlement));
        QCOMPARE(code.palette(), ownLook);
        QVERIFY(code.toolTip().isEmpty() && settlement.toolTip().isEmpty());

        // A mistyped code is marked again; the next showing empties the fields and the mark goes.
        setFieldText(code, "7060");
        QVERIFY(marked(code) && marked(settlement));
        QCOMPARE(settlement.toolTip(),
                 QString("A(z) 7060 irányítószám nem szerepel az irányítószám-táblában !"));
        w.hide();
        w.show();
        QVERIFY(!marked(code) && !marked(settlement));
    }
};

QTEST_MAIN(PostalPairTest)
#include "postal_pair_test.moc"
