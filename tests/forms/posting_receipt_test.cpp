// The posting receipt's entry window TForm21, driven through its controls, and its layout TForm22
// as kartella-render lays it out.

#include "forms/posting-receipt/tform21.h"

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

// Two senders share the name "Példa Iroda Kft." with different addresses, and "Cím Nélkül Bt." has
// an empty street, so the sender fill is tested on a duplicate name and on a missing street.
const QList<Party> senders{
    {"Példa Iroda Kft.", "1011", "Budapest", "Fő utca 1."},
    {"Cím Nélkül Bt.", "6720", "Szeged", ""},
    {"Példa Iroda Kft.", "9021", "Győr", "Baross út 3."},
};
// Two partners share the name "Kovács Béla". The addressee rows show that the addressee line has
// no comma, for example "4025 Debrecen Piac utca 20.", while the sender line has one after the
// settlement.
const QList<Party> partners{
    {"Kovács Béla", "7621", "Pécs", "Király utca 4."},
    {"Szabó Anna", "4025", "Debrecen", "Piac utca 20."},
    {"Kovács Béla", "8000", "Székesfehérvár", "Fő utca 9."},
};

// The nine text labels of the card. With nothing entered each must print empty, so any design
// caption left on them fails the check.
const QStringList labels{"QRLabel1", "QRLabel2", "QRLabel3", "QRLabel4", "QRLabel5",
                         "QRLabel6", "QRLabel7", "QRLabel8", "QRLabel9"};

// Opens TForm21 with TForm22 as its layout, starting from empty tables, so the only parties are
// the six rows added here.
struct Form : FormUnderTest<TForm21> {
    Form() : FormUnderTest("TForm22", StartWith::emptyTables) {
        addParties(fixture.db.tbl_Felado, senders);
        addParties(fixture.db.tbl_Partner, partners);
    }
};

} // namespace

// Each test builds its own Form, so no entries or ticks carry over from one test to the next.
class PostingReceiptTest : public QObject {
    Q_OBJECT
private slots:
    void pickerFillsItsAddressField_data();
    void pickerFillsItsAddressField();
    void printWritesEveryElementEveryTime();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void tabOrder();
    void cardPictureLiesUnderTheControls();
};

void PostingReceiptTest::pickerFillsItsAddressField_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listIndex");     // the list entry taken instead of typing; -1 to type
    QTest::addColumn<QString>("sender");    // Edit2 afterwards; it held "régi feladó"
    QTest::addColumn<QString>("addressee"); // Edit4 afterwards; it held "régi címzett"

    QTest::newRow("sender typed") << "ComboBox1"
                                  << "Példa Iroda Kft." << -1 << "1011 Budapest,Fő utca 1."
                                  << "régi címzett";
    QTest::newRow("sender without street") << "ComboBox1"
                                           << "Cím Nélkül Bt." << -1 << "6720 Szeged,"
                                           << "régi címzett";
    // The row for the second of the two equal names picks list entry 2 and still expects the
    // Budapest address of the first record with that name.
    QTest::newRow("second of two equal names") << "ComboBox1"
                                               << "" << 2 << "1011 Budapest,Fő utca 1."
                                               << "régi címzett";
    QTest::newRow("addressee typed") << "ComboBox2"
                                     << "Szabó Anna" << -1 << "régi feladó"
                                     << "4025 Debrecen Piac utca 20.";
    QTest::newRow("addressee from the list") << "ComboBox2"
                                             << "" << 1 << "régi feladó"
                                             << "4025 Debrecen Piac utca 20.";
    // A name that exists only among senders leaves Edit4 untouched, because the addressee picker
    // looks only at its own table.
    QTest::newRow("a sender is no addressee") << "ComboBox2"
                                              << "Példa Iroda Kft." << -1 << "régi feladó"
                                              << "régi címzett";
}

void PostingReceiptTest::pickerFillsItsAddressField() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    QFETCH(int, listIndex);
    QFETCH(QString, sender);
    QFETCH(QString, addressee);

    // Both address fields are pre-filled so that each row can show which field the picker
    // overwrote and which one it left alone.
    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit2").setText("régi feladó");
    form.edit("Edit4").setText("régi címzett");
    auto& box = form.at<QComboBox>(qPrintable(picker));
    // leavePicker gets the typed text, or the list index when the index is not -1.
    leavePicker(box, text, listIndex);
    QCOMPARE(form.edit("Edit2").text(), sender);
    QCOMPARE(form.edit("Edit4").text(), addressee);
    // The name prints as it stands in the picker.
    QCOMPARE(form.print().value(picker == "ComboBox1" ? "QRLabel1" : "QRLabel3").text, box.currentText());
}

// Each print writes all nineteen elements: the design captions never print, and nothing of an
// earlier card reaches a later one.
void PostingReceiptTest::printWritesEveryElementEveryTime() {
    Form form;
    QVERIFY(open(form.window));

    QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    for (const QString& label : labels)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});

    // Each edit is paired with the label that prints its text. The typed text " QRLabel2 ő "
    // carries blanks at both ends and a non-ASCII letter, so that any trimming or encoding change
    // would show.
    const std::pair<const char*, const char*> copies[]{
        {"Edit2", "QRLabel2"}, {"Edit4", "QRLabel4"}, {"Edit8", "QRLabel5"}, {"Edit5", "QRLabel6"},
        {"Edit9", "QRLabel7"}, {"Edit6", "QRLabel8"}, {"Edit7", "QRLabel9"},
    };
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ő ").arg(label)); // blanks kept, nothing trimmed
    form.at<QComboBox>("ComboBox1").setEditText("Beírt Feladó");
    form.at<QComboBox>("ComboBox2").setEditText("beírt címzett");
    for (int n = 1; n <= 10; ++n)
        form.box(n).setChecked(true);
    printed = form.print();
    for (const auto& [edit, label] : copies) {
        // Copied as typed; the printed line starts with the blank (a line's last blank is not drawn).
        const QString typed = QStringLiteral(" %1 ő ").arg(label);
        // The layout element keeps the typed text whole, for example " QRLabel7 ő ". The printed
        // line is " QRLabel7 ő", because the trailing blank of a line is not drawn, which is why
        // the expected text is chopped by one.
        QCOMPARE(form.fixture.layout->layout().element(label).text, typed);
        QCOMPARE(printed.value(label).text, typed.chopped(1));
    }
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("Beírt Feladó"));
    QCOMPARE(printed.value("QRLabel3").text, QStringLiteral("beírt címzett"));
    // All ten boxes are ticked, so exactly ten crosses are expected.
    QCOMPARE(int(crosses(printed).size()), 10);
    // Printing keeps the entries for the next card.
    QCOMPARE(form.edit("Edit9").text(), QStringLiteral(" QRLabel7 ő "));
    QVERIFY(form.box(4).isChecked());

    // Clearing everything and printing again must give a card as empty as the first one, which
    // shows that nothing from the filled card reached it.
    for (const auto& [edit, label] : copies)
        form.edit(edit).clear();
    form.at<QComboBox>("ComboBox1").setEditText("");
    form.at<QComboBox>("ComboBox2").setEditText("");
    for (int n = 1; n <= 10; ++n)
        form.box(n).setChecked(false);
    printed = form.print();
    for (const QString& label : labels)
        QVERIFY2(printed.value(label).text.isEmpty(), qPrintable(label + ": " + printed.value(label).text));
    QCOMPARE(crosses(printed), QStringList{});
    // Three prints, three previews: the first empty card, the filled one and the cleared one.
    QCOMPARE(int(form.fixture.dialogs.shownWindows.size()), 3);
}

void PostingReceiptTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<int>("box");
    // The rows are named CheckBox1 to CheckBox10, and row n ticks box n.
    for (int n = 1; n <= 10; ++n)
        QTest::addRow("CheckBox%d", n) << n;
}

// Ticking one box crosses its namesake on the card and nothing else; the next card without the
// tick has no cross.
void PostingReceiptTest::eachBoxCrossesOnlyItsPartner() {
    QFETCH(int, box);
    Form form;
    QVERIFY(open(form.window));
    // The box is toggled by a real mouse click inside it, so the control's own click handling is
    // exercised rather than setChecked.
    QTest::mouseClick(&form.box(box), Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(form.box(box).isChecked());
    // The only cross is QRPCheckBox with the same number as the ticked box, so a box wired to the
    // wrong partner fails here.
    QCOMPARE(crosses(form.print()), QStringList{QStringLiteral("QRPCheckBox%1").arg(box)});
    QTest::mouseClick(&form.box(box), Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(crosses(form.print()), QStringList{});
}

void PostingReceiptTest::tabOrder() {
    Form form;
    QVERIFY(open(form.window));
    form.at<QPushButton>("BitBtn4").setFocus(Qt::OtherFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Starting from BitBtn4, 21 Tab presses cover all 21 other controls and wrap back to BitBtn4,
    // which is why the expected list has 22 names and ends where it began.
    for (int i = 0; i < 21; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             (QStringList{"BitBtn4",   "BitBtn1",   "Edit2",     "CheckBox1", "CheckBox2", "CheckBox3",
                          "CheckBox4", "CheckBox5", "CheckBox6", "Edit4",     "Edit5",     "Edit6",
                          "Edit7",     "Edit8",     "CheckBox7", "CheckBox8", "CheckBox9", "CheckBox10",
                          "Edit9",     "ComboBox1", "ComboBox2", "BitBtn4"}));
}

// The window and the layout window show the same drawn card, and every input control lies on it,
// exactly over its own box.
void PostingReceiptTest::cardPictureLiesUnderTheControls() {
    Form form;
    QVERIFY(open(form.window));
    auto& picture = form.at<QSvgWidget>("Image1");
    // The card picture's position and size are fixed, since the controls are expected to sit over
    // the boxes drawn at these coordinates.
    QCOMPARE(picture.geometry(), QRect(8, 8, 633, 377));
    // pictureFaults compares the picture, the layout and the card resource and returns one message
    // per mismatch; joining them makes a failure name every fault at once.
    const QStringList faults =
        pictureFaults(picture, *form.fixture.layout, ":/pictures/posting-receipt/card.svg");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    saveScreenshot(form.window);
}

// The test class is declared with Q_OBJECT inside this .cpp file, so the generated moc file has to
// be included at the end.
QTEST_MAIN(PostingReceiptTest)
#include "posting_receipt_test.moc"
