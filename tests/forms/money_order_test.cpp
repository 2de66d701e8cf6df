// The postal money order's entry window TForm25, driven through its controls, and its layout
// TForm26 as kartella-render lays it out.

#include "forms/money-order/tform25.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "form_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

const QList<Party> senders{
    {"Példa Iroda Kft.", "1011", "Budapest", "Fő utca 1."},
    {"Cím Nélkül Bt.", "6720", "Szeged", ""},
};
const QList<Party> partners{
    {"Kovács Béla", "1234", "Város", "Fő utca 1"},
    {"Szabó Anna", "4025", "Debrecen", "Piac utca 20."},
    {"Kovács Béla", "8000", "Székesfehérvár", "Fő utca 9."},
};

// Every control that prints and its element.
const QList<std::pair<QString, QString>> copies{
    {"Edit8", "QRLabel11"},    {"Edit2", "QRLabel1"},      {"Edit5", "QRLabel2"},   {"Edit17", "QRLabel5"},
    {"ComboBox2", "QRLabel8"}, {"Edit4", "QRLabel7"},      {"Edit6", "QRLabel9"},   {"Edit11", "QRLabel4"},
    {"Edit1", "QRLabel6"},     {"ComboBox1", "QRLabel18"}, {"Edit3", "QRLabel19"},  {"Edit9", "QRLabel3"},
    {"Edit10", "QRLabel10"},   {"Edit12", "QRLabel16"},    {"Edit13", "QRLabel17"}, {"Edit14", "QRLabel12"},
    {"Edit15", "QRLabel13"},   {"Edit16", "QRLabel15"},
};
// The addressee's fields that the addressee picker writes.
const QStringList addresseeFields{"Edit11", "Edit6", "Edit4", "Edit14", "Edit15", "Edit16"};

struct Form : FormUnderTest<TForm25> {
    Form() : FormUnderTest("TForm26", StartWith::emptyTables) {
        addParties(fixture.db.tbl_Felado, senders);
        addParties(fixture.db.tbl_Partner, partners);
    }
};

} // namespace

class MoneyOrderTest : public QObject {
    Q_OBJECT
private slots:
    void pickersFillTheirFields_data();
    void pickersFillTheirFields();
    void printWritesEveryElementEveryTime();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void amountsInWords_data();
    void amountsInWords();
    void correctedAmountPrintsOnlyItsOwnWords_data();
    void correctedAmountPrintsOnlyItsOwnWords();
    void printingFromAnAmountFieldPrintsItsWords();
    void anInvalidAmountPrintsNothing_data();
    void anInvalidAmountPrintsNothing();
    void formPictureLiesUnderTheControls();
};

void MoneyOrderTest::pickersFillTheirFields_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listIndex");         // the list entry taken instead of typing; -1 to type
    QTest::addColumn<QString>("senderAddress"); // Edit3 afterwards; it held "régi"
    QTest::addColumn<QStringList>("addressee"); // addresseeFields afterwards; each held "régi"

    const QStringList old(addresseeFields.size(), "régi");
    const QStringList kovacs{"1234", "Fő utca 1", "Város", "Kovács Béla", "Város,Fő utca 1", "1234"};
    QTest::newRow("sender typed") << "ComboBox1"
                                  << "Példa Iroda Kft." << -1 << "1011 Budapest,Fő utca 1." << old;
    QTest::newRow("sender without street") << "ComboBox1"
                                           << "Cím Nélkül Bt." << -1 << "6720 Szeged," << old;
    QTest::newRow("sender from the list") << "ComboBox1"
                                          << "" << 1 << "6720 Szeged," << old;
    QTest::newRow("addressee typed") << "ComboBox2"
                                     << "Kovács Béla" << -1 << "régi" << kovacs;
    QTest::newRow("second of two equal names") << "ComboBox2"
                                               << "" << 2 << "régi" << kovacs;
    QTest::newRow("addressee from the list")
        << "ComboBox2"
        << "" << 1 << "régi"
        << QStringList{"4025", "Piac utca 20.", "Debrecen", "Szabó Anna", "Debrecen,Piac utca 20.", "4025"};
    QTest::newRow("a sender is no addressee") << "ComboBox2"
                                              << "Példa Iroda Kft." << -1 << "régi" << old;
}

void MoneyOrderTest::pickersFillTheirFields() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    QFETCH(int, listIndex);
    QFETCH(QString, senderAddress);
    QFETCH(QStringList, addressee);

    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit3").setText("régi");
    for (const QString& field : addresseeFields)
        form.edit(field).setText("régi");
    leavePicker(form.at<QComboBox>(picker), text, listIndex);
    QCOMPARE(form.edit("Edit3").text(), senderAddress);
    QStringList filled;
    for (const QString& field : addresseeFields)
        filled << form.edit(field).text();
    QCOMPARE(filled, addressee);
}

// Each print writes all twenty-three elements from their controls as typed; the design captions
// never print, and nothing of an earlier form reaches a later one.
void MoneyOrderTest::printWritesEveryElementEveryTime() {
    Form form;
    QVERIFY(open(form.window));

    QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    for (const auto& [control, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});

    for (const auto& [control, label] : copies) {
        // Nothing is trimmed; the amounts the print checks hold whole numbers.
        const QString typed = control == "Edit8" || control == "Edit9" ? QStringLiteral(" 1200")
                                                                       : QStringLiteral(" %1 ő").arg(control);
        if (control.startsWith("ComboBox"))
            form.at<QComboBox>(control).setEditText(typed);
        else
            form.edit(control).setText(typed);
    }
    for (int n = 1; n <= 5; ++n)
        form.box(n).setChecked(true);
    form.fixture.layout->clearWrites();
    printed = form.print();
    for (const auto& [control, label] : copies) {
        QCOMPARE(form.fixture.layout->layout().element(label).text, form.text(control));
        QCOMPARE(printed.value(label).text, form.text(control));
        QCOMPARE(form.fixture.layout->writes().value(label), 1);
    }
    QCOMPARE(int(crosses(printed).size()), 5);
    QCOMPARE(int(form.fixture.layout->writes().size()), 23);
    // Printing keeps the entries for the next form.
    QCOMPARE(form.edit("Edit16").text(), QStringLiteral(" Edit16 ő"));

    for (const auto& [control, label] : copies)
        if (control.startsWith("ComboBox"))
            form.at<QComboBox>(control).setEditText("");
        else
            form.edit(control).clear();
    for (int n = 1; n <= 5; ++n)
        form.box(n).setChecked(false);
    printed = form.print();
    for (const auto& [control, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});
    QCOMPARE(int(form.fixture.dialogs.shownWindows.size()), 3);
    QCOMPARE(form.fixture.dialogs.messages.size(), 0);
}

void MoneyOrderTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("cross");
    QTest::newRow("coupon TV") << 1 << "QRPCheckBox1";
    QTest::newRow("coupon SK") << 2 << "QRPCheckBox4";
    QTest::newRow("reasons for return") << 3 << "QRPCheckBox2";
    QTest::newRow("money order TV") << 4 << "QRPCheckBox3";
    QTest::newRow("money order SK") << 5 << "QRPCheckBox5";
}

// Ticking one box crosses its own box on the form and nothing else; the next form without the
// tick has no cross.
void MoneyOrderTest::eachBoxCrossesOnlyItsPartner() {
    QFETCH(int, box);
    QFETCH(QString, cross);
    Form form;
    QVERIFY(open(form.window));
    QTest::mouseClick(&form.box(box), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(form.box(box).isChecked());
    QCOMPARE(crosses(form.print()), QStringList{cross});
    QTest::mouseClick(&form.box(box), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(crosses(form.print()), QStringList{});
}

void MoneyOrderTest::amountsInWords_data() {
    QTest::addColumn<QString>("amount"); // Edit8 (words in Edit2 and Edit5) or Edit9 (Edit12, Edit13)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");       // the first words line afterwards; it held "régi"
    QTest::addColumn<QString>("moreWords");   // the second words line afterwards; it held "kézzel"
    QTest::addColumn<QString>("printedMore"); // what the second words line prints
    QTest::addColumn<QString>("error");       // the one message shown, if any

    QTest::newRow("12000") << "Edit8"
                           << "12000"
                           << "Tizenkettőezer"
                           << ""
                           << ""
                           << "";
    QTest::newRow("capital Ö") << "Edit9"
                               << "5000"
                               << "Ötezer"
                               << ""
                               << ""
                               << "";
    QTest::newRow("blanks around") << "Edit8"
                                   << " 42 "
                                   << "Negyvenkettő"
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("empty keeps the words") << "Edit8"
                                           << ""
                                           << "régi"
                                           << "kézzel"
                                           << "kézzel"
                                           << "";
    QTest::newRow("blanks only keep the words") << "Edit9"
                                                << "   "
                                                << "régi"
                                                << "kézzel"
                                                << "kézzel"
                                                << "";
    QTest::newRow("thousands separated by a blank") << "Edit8"
                                                    << "12 000"
                                                    << "Tizenkettőezer"
                                                    << ""
                                                    << ""
                                                    << "";
    QTest::newRow("thousands separated by a full stop") << "Edit9"
                                                        << "12.000"
                                                        << "Tizenkettőezer"
                                                        << ""
                                                        << ""
                                                        << "";
    QTest::newRow("thousands separated by a pasted no-break blank")
        << "Edit9" << QStringLiteral("12\u00a0000") << "Tizenkettőezer"
        << ""
        << ""
        << "";
    QTest::newRow("decimal part") << "Edit8"
                                  << "12,5"
                                  << "régi"
                                  << "kézzel"
                                  << ""
                                  << "Feladóvevény összege: '12,5' nem egész szám !";
    QTest::newRow("beyond the words") << "Edit9"
                                      << "1000000000000"
                                      << "régi"
                                      << "kézzel"
                                      << ""
                                      << "Postautalvány összege: '1000000000000' nem -999 999 999 999 és "
                                         "999 999 999 999 közötti szám !";
    // The receipt's first line is 53.2 mm wide: these words are 53.1 mm, the next 53.8 mm.
    QTest::newRow("just fits the receipt") << "Edit8"
                                           << "777770"
                                           << "Hétszázhetvenhétezer-hétszázhetven"
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("just too wide for the receipt") << "Edit8"
                                                   << "777170"
                                                   << "Hétszázhetvenhétezer-"
                                                   << "egyszázhetven"
                                                   << "egyszázhetven"
                                                   << "";
    QTest::newRow("123456 on the receipt") << "Edit8"
                                           << "123456"
                                           << "Egyszázhuszonháromezer-"
                                           << "négyszázötvenhat"
                                           << "négyszázötvenhat"
                                           << "";
    // Two lines cannot hold the largest amount's words at the layout's font: the second line's font
    // shrinks until they fit its box, over two lines where one cannot hold them.
    QTest::newRow("largest on the receipt")
        << "Edit8"
        << "2147483647"
        << "Kettőmilliárd-"
        << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvenhét"
        << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-\nhatszáznegyvenhét"
        << "";
    QTest::newRow("largest on the money order") << "Edit9"
                                                << "2147483647"
                                                << "Kettőmilliárd-egyszáznegyvenhétmillió-"
                                                << "négyszáznyolcvanháromezer-hatszáznegyvenhét"
                                                << "négyszáznyolcvanháromezer-hatszáznegyvenhét"
                                                << "";
    QTest::newRow("negative") << "Edit9"
                              << "-2147483648"
                              << "Mínusz Kettőmilliárd-"
                              << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvennyolc"
                              << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-\nhatszáznegyvennyolc"
                              << "";
}

// Leaving an amount field writes its words over both words lines: words wider than the first
// line's printed box go on over the second line, and words that fit empty it; an amount that
// cannot be read is told, naming its field, and leaves both lines as they were.
void MoneyOrderTest::amountsInWords() {
    QFETCH(QString, amount);
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, moreWords);
    QFETCH(QString, printedMore);
    QFETCH(QString, error);

    Form form;
    QVERIFY(open(form.window));
    const bool receipt = amount == "Edit8";
    QLineEdit& first = form.edit(receipt ? "Edit2" : "Edit12");
    QLineEdit& second = form.edit(receipt ? "Edit5" : "Edit13");
    first.setText("régi");
    second.setText("kézzel");
    typeAndLeave(form.edit(amount), typed);
    QCOMPARE(first.text(), words);
    QCOMPARE(second.text(), moreWords);
    QCOMPARE(reported(form.fixture.dialogs),
             error.isEmpty() ? QStringList{} : QStringList{"notice: " + error});
    if (!error.isEmpty())
        return;

    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(printed.value(receipt ? "QRLabel1" : "QRLabel16").text, words);
    QCOMPARE(printed.value(receipt ? "QRLabel2" : "QRLabel17").text, printedMore);
}

void MoneyOrderTest::correctedAmountPrintsOnlyItsOwnWords_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<QStringList>("words"); // both words lines after the correction

    QTest::newRow("receipt, 123456 corrected to 777") << "Edit8"
                                                      << "123456"
                                                      << "777" << QStringList{"Hétszázhetvenhét", ""};
    QTest::newRow("receipt, 999999999 corrected to 1000000000")
        << "Edit8"
        << "999999999"
        << "1000000000" << QStringList{"Egymilliárd", ""};
    QTest::newRow("money order, 123456 corrected to 777") << "Edit9"
                                                          << "123456"
                                                          << "777" << QStringList{"Hétszázhetvenhét", ""};
    QTest::newRow("money order, 999999999 corrected to 1000000000")
        << "Edit9"
        << "999999999"
        << "1000000000" << QStringList{"Egymilliárd", ""};
    QTest::newRow("receipt, 777 corrected to 123456")
        << "Edit8"
        << "777"
        << "123456" << QStringList{"Egyszázhuszonháromezer-", "négyszázötvenhat"};
}

// A clerk types an amount, prints, corrects the amount and prints again: both words lines hold,
// and the second print shows, the words of the corrected amount only, with no word of the first
// left on the second line.
void MoneyOrderTest::correctedAmountPrintsOnlyItsOwnWords() {
    QFETCH(QString, amount);
    QFETCH(QString, first);
    QFETCH(QString, corrected);
    QFETCH(QStringList, words);
    const QHash<QString, SlipAmount> slips{
        {"Edit8", {"Edit8", {"Edit2", "Edit5"}, {"QRLabel1", "QRLabel2"}}},
        {"Edit9", {"Edit9", {"Edit12", "Edit13"}, {"QRLabel16", "QRLabel17"}}}};
    Form form;
    QVERIFY(open(form.window));
    QCOMPARE(wordsAfterCorrecting(form, slips.value(amount), first, corrected), words + words);
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
}

// "Nyomtatás" clicked while the amount field still has the focus: leaving the field for the
// button writes the words before the print copies them.
void MoneyOrderTest::printingFromAnAmountFieldPrintsItsWords() {
    Form form;
    QVERIFY(open(form.window));
    QLineEdit& amount = form.edit("Edit9");
    amount.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&amount, "700");
    QCOMPARE(QApplication::focusWidget(), &amount);
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.edit("Edit12").text(), QStringLiteral("Hétszáz"));
    QCOMPARE(printed.value("QRLabel16").text, QStringLiteral("Hétszáz"));
    QCOMPARE(printed.value("QRLabel3").text, QStringLiteral("700"));
    QCOMPARE(form.fixture.dialogs.messages.size(), 0);
}

void MoneyOrderTest::anInvalidAmountPrintsNothing_data() {
    QTest::addColumn<bool>("fromTheAmountField"); // the focus is in the amount field at the click
    QTest::newRow("clicked from the amount field") << true;
    QTest::newRow("clicked from another field") << false;
}

// An amount that is not a whole number: its message shows once, the amount field gets the focus,
// no preview opens and the layout keeps what it held.
void MoneyOrderTest::anInvalidAmountPrintsNothing() {
    QFETCH(bool, fromTheAmountField);
    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit12").setText("régi");
    QLineEdit& amount = form.edit("Edit9");
    amount.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&amount, "12,5");
    if (!fromTheAmountField) {
        form.edit("Edit14").setFocus(Qt::TabFocusReason); // leaving shows the error here already
        form.fixture.dialogs.messages.clear();
    }
    form.fixture.layout->clearWrites();
    form.clickPrint();
    QCOMPARE(reported(form.fixture.dialogs),
             QStringList{"notice: Postautalvány összege: '12,5' nem egész szám !"});
    QCOMPARE(QApplication::focusWidget(), &amount);
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{});
    QVERIFY(form.fixture.layout->writes().isEmpty());
    QVERIFY(!form.fixture.layout->prepared());
    QCOMPARE(form.edit("Edit12").text(), QStringLiteral("régi"));
}

// The window and the layout window show the same drawn form, and every input control lies on it,
// exactly over its own box.
void MoneyOrderTest::formPictureLiesUnderTheControls() {
    Form form;
    QVERIFY(open(form.window));
    auto& picture = form.at<QSvgWidget>("Image1");
    QCOMPARE(picture.geometry(), QRect(2, -9, 753, 399));
    const QStringList faults =
        pictureFaults(picture, *form.fixture.layout, ":/pictures/money-order/form.svg");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    saveScreenshot(form.window);
}

QTEST_MAIN(MoneyOrderTest)
#include "money_order_test.moc"
