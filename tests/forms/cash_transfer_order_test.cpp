// The cash transfer order's entry window TForm27, driven through its controls, and its layout
// TForm28 as kartella-render lays it out.

#include "forms/cash-transfer-order/tform27.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "form_fixture.h"

#include <QAbstractItemView>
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
    {"Szabó Anna", "4025", "Debrecen", "Piac utca 20."},
    {"Példa Iroda Kft.", "9021", "Győr", "Baross út 3."},
};

// Every control that prints and its element.
const QList<std::pair<QString, QString>> copies{
    {"Edit8", "QRLabel11"},    {"Edit2", "QRLabel1"},   {"Edit5", "QRLabel2"},   {"Edit17", "QRLabel5"},
    {"ComboBox2", "QRLabel8"}, {"Edit4", "QRLabel7"},   {"Edit6", "QRLabel9"},   {"Edit11", "QRLabel4"},
    {"Edit1", "QRLabel6"},     {"Edit3", "QRLabel18"},  {"Edit7", "QRLabel19"},  {"Edit9", "QRLabel3"},
    {"Edit12", "QRLabel16"},   {"Edit13", "QRLabel17"}, {"Edit16", "QRLabel10"}, {"ComboBox1", "QRLabel12"},
    {"Edit14", "QRLabel13"},   {"Edit15", "QRLabel14"}, {"Edit10", "QRLabel15"},
};
// The payer's fields each picker writes: settlement, street, postal code.
const QStringList receiptPayer{"Edit4", "Edit6", "Edit11"};
const QStringList orderPayer{"Edit14", "Edit15", "Edit10"};

struct Form : FormUnderTest<TForm27> {
    Form() : FormUnderTest("TForm28", StartWith::emptyTables) { addParties(fixture.db.tbl_Felado, senders); }
    QStringList texts(const QStringList& fields) {
        QStringList all;
        for (const QString& field : fields)
            all << text(field);
        return all;
    }
    void setTexts(const QStringList& fields, const QString& text) {
        for (const QString& field : fields)
            edit(field).setText(text);
    }
};

const QStringList old{"régi", "régi", "régi"};

} // namespace

class CashTransferOrderTest : public QObject {
    Q_OBJECT
private slots:
    void orderPickerFillsWhenLeft_data();
    void orderPickerFillsWhenLeft();
    void receiptPickerFillsOnlyWhenANameIsChosen_data();
    void receiptPickerFillsOnlyWhenANameIsChosen();
    void printWritesEveryElementEveryTime();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void amountsInWords_data();
    void amountsInWords();
    void correctedAmountPrintsOnlyItsOwnWords_data();
    void correctedAmountPrintsOnlyItsOwnWords();
    void printingFromAnAmountFieldPrintsItsWords();
    void anInvalidAmountPrintsNothing();
    void formPictureLiesUnderTheControls();
    void aCutPaymentTitleIsNamedBeforePrinting();
};

void CashTransferOrderTest::orderPickerFillsWhenLeft_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listIndex"); // the list entry taken instead of typing; -1 to type
    QTest::addColumn<QStringList>("payer");

    QTest::newRow("typed") << "Szabó Anna" << -1 << QStringList{"Debrecen", "Piac utca 20.", "4025"};
    QTest::newRow("second of two equal names") << "" << 2 << QStringList{"Budapest", "Fő utca 1.", "1011"};
}

void CashTransferOrderTest::orderPickerFillsWhenLeft() {
    QFETCH(QString, text);
    QFETCH(int, listIndex);
    QFETCH(QStringList, payer);
    Form form;
    QVERIFY(open(form.window));
    form.setTexts(receiptPayer + orderPayer, "régi");
    leavePicker(form.at<QComboBox>("ComboBox1"), text, listIndex);
    QCOMPARE(form.texts(orderPayer), payer);
    QCOMPARE(form.texts(receiptPayer), old);
}

void CashTransferOrderTest::receiptPickerFillsOnlyWhenANameIsChosen_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("payer");
    const QStringList szabo{"Debrecen", "Piac utca 20.", "4025"};
    QTest::newRow("arrow key on the closed list") << "arrow" << szabo;
    QTest::newRow("chosen in the open list") << "list" << szabo;
    QTest::newRow("stored name typed and left") << "typed" << old;
    QTest::newRow("stored name typed and Enter") << "enter" << old;
    QTest::newRow("entry set and left") << "set" << old;
}

// The receipt's payer picker answers the user choosing a name from its list, by mouse or by
// keyboard; typing a name and leaving the field fills nothing.
void CashTransferOrderTest::receiptPickerFillsOnlyWhenANameIsChosen() {
    QFETCH(QString, how);
    QFETCH(QStringList, payer);
    Form form;
    QVERIFY(open(form.window));
    form.setTexts(receiptPayer + orderPayer, "régi");
    auto& picker = form.at<QComboBox>("ComboBox2");
    if (how == "arrow") {
        picker.setCurrentIndex(0);
        picker.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&picker, Qt::Key_Down);
    } else if (how == "list") {
        picker.showPopup();
        QAbstractItemView* list = picker.view();
        QVERIFY(QTest::qWaitForWindowExposed(list->window()));
        const QRect entry = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    } else if (how == "enter") {
        picker.setFocus(Qt::OtherFocusReason);
        picker.setEditText("Szabó Anna");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else {
        leavePicker(picker, "Szabó Anna", how == "set" ? 1 : -1);
    }
    QCOMPARE(picker.currentText(), QStringLiteral("Szabó Anna"));
    QCOMPARE(form.texts(receiptPayer), payer);
    QCOMPARE(form.texts(orderPayer), old);
}

// Each print writes all twenty-one elements from their controls as typed; the design captions
// never print, and nothing of an earlier form reaches a later one.
void CashTransferOrderTest::printWritesEveryElementEveryTime() {
    Form form;
    QVERIFY(open(form.window));

    QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    for (const auto& [control, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});

    for (const auto& [control, label] : copies) {
        // Nothing is trimmed; the amounts the print checks hold whole numbers.
        const QString typed = control == "Edit8" || control == "Edit1" ? QStringLiteral(" 1200")
                                                                       : QStringLiteral(" %1 ő").arg(control);
        if (control.startsWith("ComboBox"))
            form.at<QComboBox>(control).setEditText(typed);
        else
            form.edit(control).setText(typed);
    }
    form.box(2).setChecked(true);
    form.box(3).setChecked(true);
    form.fixture.layout->clearWrites();
    printed = form.print();
    for (const auto& [control, label] : copies) {
        QCOMPARE(form.fixture.layout->layout().element(label).text, form.text(control));
        QCOMPARE(printed.value(label).text, form.text(control));
        QCOMPARE(form.fixture.layout->writes().value(label), 1);
    }
    QCOMPARE(crosses(printed), (QStringList{"QRPCheckBox1", "QRPCheckBox4"}));
    QCOMPARE(int(form.fixture.layout->writes().size()), 21);
    QCOMPARE(form.edit("Edit12").text(), QStringLiteral(" Edit12 ő")); // kept for the next form

    for (const auto& [control, label] : copies)
        if (control.startsWith("ComboBox"))
            form.at<QComboBox>(control).setEditText("");
        else
            form.edit(control).clear();
    form.box(2).setChecked(false);
    form.box(3).setChecked(false);
    printed = form.print();
    for (const auto& [control, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});
    QCOMPARE(int(form.fixture.dialogs.shownWindows.size()), 3);
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
}

void CashTransferOrderTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("cross");
    QTest::newRow("first postal-note box") << 2 << "QRPCheckBox1";
    QTest::newRow("second postal-note box") << 3 << "QRPCheckBox4";
}

void CashTransferOrderTest::eachBoxCrossesOnlyItsPartner() {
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

void CashTransferOrderTest::amountsInWords_data() {
    QTest::addColumn<QString>("amount"); // Edit8 (words in Edit2 and Edit5) or Edit1 (Edit3, Edit7)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("words");       // the first words line afterwards; it held "régi"
    QTest::addColumn<QString>("moreWords");   // the second words line afterwards; it held "kézzel"
    QTest::addColumn<QString>("printedMore"); // what the second words line prints
    QTest::addColumn<QString>("error");       // the one message shown, if any

    QTest::newRow("1234") << "Edit1"
                          << "1234"
                          << "Egyezer-kettőszázharmincnégy"
                          << ""
                          << ""
                          << "";
    QTest::newRow("700") << "Edit8"
                         << "700"
                         << "Hétszáz"
                         << ""
                         << ""
                         << "";
    QTest::newRow("capital Ö") << "Edit8"
                               << "50000"
                               << "Ötvenezer"
                               << ""
                               << ""
                               << "";
    QTest::newRow("blanks only keep the words") << "Edit1"
                                                << "  "
                                                << "régi"
                                                << "kézzel"
                                                << "kézzel"
                                                << "";
    QTest::newRow("letters") << "Edit1"
                             << "12e3"
                             << "régi"
                             << "kézzel"
                             << ""
                             << "Megbízás összege: '12e3' nem egész szám !";
    // The receipt's first line is 52.9 mm wide, the order's 75.4 mm; these words are 64.1 mm.
    QTest::newRow("123456 on the receipt") << "Edit8"
                                           << "123456"
                                           << "Egyszázhuszonháromezer-"
                                           << "négyszázötvenhat"
                                           << "négyszázötvenhat"
                                           << "";
    QTest::newRow("123456 on the order") << "Edit1"
                                         << "123456"
                                         << "Egyszázhuszonháromezer-négyszázötvenhat"
                                         << ""
                                         << ""
                                         << "";
    QTest::newRow("thousands separated by blanks") << "Edit8"
                                                   << "12 000"
                                                   << "Tizenkettőezer"
                                                   << ""
                                                   << ""
                                                   << "";
    QTest::newRow("thousands separated by full stops") << "Edit1"
                                                       << "1.000.000"
                                                       << "Egymillió"
                                                       << ""
                                                       << ""
                                                       << "";
    QTest::newRow("beyond the words") << "Edit8"
                                      << "1 000 000 000 000"
                                      << "régi"
                                      << "kézzel"
                                      << ""
                                      << "Feladóvevény összege: '1 000 000 000 000' nem -999 999 999 999 és "
                                         "999 999 999 999 közötti szám !";
    // The receipt's second line shrinks its font until the words fit its box.
    QTest::newRow("largest on the receipt")
        << "Edit8"
        << "2147483647"
        << "Kettőmilliárd-"
        << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvenhét"
        << "egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-\nhatszáznegyvenhét"
        << "";
    QTest::newRow("largest on the order") << "Edit1"
                                          << "2147483647"
                                          << "Kettőmilliárd-egyszáznegyvenhétmillió-"
                                          << "négyszáznyolcvanháromezer-hatszáznegyvenhét"
                                          << "négyszáznyolcvanháromezer-hatszáznegyvenhét"
                                          << "";
}

// Leaving an amount field writes its words over both words lines: words wider than the first
// line's printed box go on over the second line, and words that fit empty it; an amount that
// cannot be read is told, naming its field, and leaves both lines as they were.
void CashTransferOrderTest::amountsInWords() {
    QFETCH(QString, amount);
    QFETCH(QString, typed);
    QFETCH(QString, words);
    QFETCH(QString, moreWords);
    QFETCH(QString, printedMore);
    QFETCH(QString, error);

    Form form;
    QVERIFY(open(form.window));
    const bool receipt = amount == "Edit8";
    QLineEdit& first = form.edit(receipt ? "Edit2" : "Edit3");
    QLineEdit& second = form.edit(receipt ? "Edit5" : "Edit7");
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
    QCOMPARE(printed.value(receipt ? "QRLabel1" : "QRLabel18").text, words);
    QCOMPARE(printed.value(receipt ? "QRLabel2" : "QRLabel19").text, printedMore);
}

void CashTransferOrderTest::correctedAmountPrintsOnlyItsOwnWords_data() {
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
    QTest::newRow("order, 123456 corrected to 777") << "Edit1"
                                                    << "123456"
                                                    << "777" << QStringList{"Hétszázhetvenhét", ""};
    QTest::newRow("order, 999999999 corrected to 1000000000")
        << "Edit1"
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
void CashTransferOrderTest::correctedAmountPrintsOnlyItsOwnWords() {
    QFETCH(QString, amount);
    QFETCH(QString, first);
    QFETCH(QString, corrected);
    QFETCH(QStringList, words);
    const QHash<QString, SlipAmount> slips{
        {"Edit8", {"Edit8", {"Edit2", "Edit5"}, {"QRLabel1", "QRLabel2"}}},
        {"Edit1", {"Edit1", {"Edit3", "Edit7"}, {"QRLabel18", "QRLabel19"}}}};
    Form form;
    QVERIFY(open(form.window));
    QCOMPARE(wordsAfterCorrecting(form, slips.value(amount), first, corrected), words + words);
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
}

// "Nyomtatás" clicked while the amount field still has the focus: leaving the field for the
// button writes the words, split over both lines, before the print copies them.
void CashTransferOrderTest::printingFromAnAmountFieldPrintsItsWords() {
    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit5").setText("kézzel");
    QLineEdit& amount = form.edit("Edit8");
    amount.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&amount, "123456");
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(printed.value("QRLabel11").text, QStringLiteral("123456"));
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("Egyszázhuszonháromezer-"));
    QCOMPARE(printed.value("QRLabel2").text, QStringLiteral("négyszázötvenhat"));
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
}

// An amount that is not a whole number, clicked from its field: the message shows once, the field
// keeps the focus, no preview opens and the layout keeps what it held.
void CashTransferOrderTest::anInvalidAmountPrintsNothing() {
    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit3").setText("régi");
    QLineEdit& amount = form.edit("Edit1");
    amount.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&amount, "1.5");
    form.clickPrint();
    QCOMPARE(reported(form.fixture.dialogs), QStringList{"notice: Megbízás összege: '1.5' nem egész szám !"});
    QCOMPARE(QApplication::focusWidget(), &amount);
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{});
    QVERIFY(form.fixture.layout->writes().isEmpty());
    QVERIFY(!form.fixture.layout->prepared());
    QCOMPARE(form.edit("Edit3").text(), QStringLiteral("régi"));
}

void CashTransferOrderTest::formPictureLiesUnderTheControls() {
    Form form;
    QVERIFY(open(form.window));
    auto& picture = form.at<QSvgWidget>("Image1");
    QCOMPARE(picture.geometry(), QRect(0, -3, 753, 399));
    const QStringList faults =
        pictureFaults(picture, *form.fixture.layout, ":/pictures/cash-transfer-order/form.svg");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    saveScreenshot(form.window);
}

// The payment title's box holds one short line: a longer title is not cut silently. The question
// names the field; No prints nothing, and the title shortened prints without a question.
void CashTransferOrderTest::aCutPaymentTitleIsNamedBeforePrinting() {
    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit17").setText("Lakbér és rezsi, 2026. december");
    form.fixture.dialogs.shownWindows.clear();
    form.clickPrint();
    QCOMPARE(reported(form.fixture.dialogs),
             QStringList{"ask: A következő mezők szövege nem fér el a nyomtatványon: "
                         "A megbízás (befizetés) jogcíme.\nKinyomtatja így is ?"});
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{});

    form.fixture.dialogs.messages.clear();
    form.edit("Edit17").setText("Lakbér");
    QCOMPARE(form.print().value("QRLabel5").text, QStringLiteral("Lakbér"));
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
}

QTEST_MAIN(CashTransferOrderTest)
#include "cash_transfer_order_test.moc"
