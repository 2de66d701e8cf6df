// The domestic return receipt's entry window TForm23, driven through its controls, and its layout
// TForm24 as kartella-render lays it out.

#include "forms/return-receipt/tform23.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "form_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

const QList<Party> partners{
    {"Város Kft.", "1234", "Város", "Fő utca 1"},
    {"Kovács Béla", "7621", "Pécs", "Király utca 4."},
    {"Város Kft.", "9021", "Győr", "Baross út 3."},
};
const QList<Party> senders{
    {"Példa Iroda", "1234", "Város", "Fő utca 1"},
    {"Másik Iroda", "6720", "Szeged", ""},
};

const QStringList labels{"QRLabel10", "QRLabel3", "QRLabel1", "QRLabel2", "QRLabel5",
                         "QRLabel11", "QRLabel4", "QRLabel8", "QRLabel7"};
const QStringList entryBoxes{"CheckBox3", "CheckBox6", "CheckBox10", "CheckBox7", "CheckBox8", "CheckBox9"};
const QStringList edits{"Edit1", "Edit2", "Edit4", "Edit5", "Edit7", "Edit8"};

struct Form : FormUnderTest<TForm23> {
    Form() : FormUnderTest("TForm24", StartWith::emptyTables) {
        addParties(fixture.db.tbl_Partner, partners);
        addParties(fixture.db.tbl_Felado, senders);
    }
    QDateEdit& date() { return FormUnderTest::date("DatePicker1"); }
};

QString today() {
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

class ReturnReceiptTest : public QObject {
    Q_OBJECT
private slots:
    void pickerFillsItsAddressField_data();
    void pickerFillsItsAddressField();
    void printWritesEveryElementEveryTime();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void reopeningResetsTheWindow();
    void cardPictureLiesUnderTheControls();
};

void ReturnReceiptTest::pickerFillsItsAddressField_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listIndex");     // the list entry taken instead of typing; -1 to type
    QTest::addColumn<QString>("addressee"); // Edit2 afterwards; it held "régi címzett"
    QTest::addColumn<QString>("returnTo");  // Edit4 afterwards; it held "régi visszacím"

    QTest::newRow("addressee: comma before the street") << "ComboBox1"
                                                        << "Város Kft." << -1 << "1234 Város,Fő utca 1"
                                                        << "régi visszacím";
    QTest::newRow("addressee: second of two equal names") << "ComboBox1"
                                                          << "" << 2 << "1234 Város,Fő utca 1"
                                                          << "régi visszacím";
    QTest::newRow("return address: single blanks") << "ComboBox2"
                                                   << "Példa Iroda" << -1 << "régi címzett"
                                                   << "1234 Város Fő utca 1";
    QTest::newRow("return address without street") << "ComboBox2"
                                                   << "" << 1 << "régi címzett"
                                                   << "6720 Szeged ";
    QTest::newRow("unknown name") << "ComboBox1"
                                  << "Nincs Ilyen" << -1 << "régi címzett"
                                  << "régi visszacím";
    QTest::newRow("a partner is no sender") << "ComboBox2"
                                            << "Kovács Béla" << -1 << "régi címzett"
                                            << "régi visszacím";
}

void ReturnReceiptTest::pickerFillsItsAddressField() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    QFETCH(int, listIndex);
    QFETCH(QString, addressee);
    QFETCH(QString, returnTo);

    Form form;
    QVERIFY(open(form.window));
    form.edit("Edit2").setText("régi címzett");
    form.edit("Edit4").setText("régi visszacím");
    auto& box = form.at<QComboBox>(picker);
    leavePicker(box, text, listIndex);
    QCOMPARE(form.edit("Edit2").text(), addressee);
    QCOMPARE(form.edit("Edit4").text(), returnTo);
    QCOMPARE(form.print().value(picker == "ComboBox1" ? "QRLabel1" : "QRLabel8").text, box.currentText());
}

// Each print writes all fifteen elements: the design captions never print, the date is the
// short date of the regional settings, and nothing of an earlier card reaches a later one.
void ReturnReceiptTest::printWritesEveryElementEveryTime() {
    Form form;
    QVERIFY(open(form.window));

    QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    for (const QString& label : labels)
        QCOMPARE(printed.value(label).text, label == "QRLabel11" ? today() : QString());
    QCOMPARE(crosses(printed), QStringList{});

    const std::pair<const char*, const char*> copies[]{
        {"Edit1", "QRLabel10"}, {"Edit2", "QRLabel2"}, {"Edit5", "QRLabel4"},
        {"Edit8", "QRLabel3"},  {"Edit7", "QRLabel5"}, {"Edit4", "QRLabel7"},
    };
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ű ").arg(label)); // blanks kept, nothing trimmed
    form.at<QComboBox>("ComboBox1").setEditText("beírt címzett");
    form.at<QComboBox>("ComboBox2").setEditText("Beírt Visszacím");
    form.date().setDate(QDate(2025, 3, 9));
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(true);
    printed = form.print();
    for (const auto& [edit, label] : copies) {
        // Copied as typed; the printed line starts with the blank (a line's last blank is not drawn).
        const QString typed = QStringLiteral(" %1 ű ").arg(label);
        QCOMPARE(form.fixture.layout->layout().element(label).text, typed);
        QCOMPARE(printed.value(label).text, typed.chopped(1));
    }
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("beírt címzett"));
    QCOMPARE(printed.value("QRLabel8").text, QStringLiteral("Beírt Visszacím"));
    // The regional short date, not the picker's own yyyy/MM/dd.
    QCOMPARE(form.date().text(), QStringLiteral("2025/03/09"));
    QCOMPARE(printed.value("QRLabel11").text, QStringLiteral("2025. 03. 09."));
    QCOMPARE(int(crosses(printed).size()), 6);

    for (const auto& [edit, label] : copies)
        form.edit(edit).clear();
    form.at<QComboBox>("ComboBox1").setEditText("");
    form.at<QComboBox>("ComboBox2").setEditText("");
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(false);
    printed = form.print();
    for (const QString& label : labels)
        QCOMPARE(printed.value(label).text,
                 label == "QRLabel11" ? QStringLiteral("2025. 03. 09.") : QString());
    QCOMPARE(crosses(printed), QStringList{});
}

void ReturnReceiptTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cross");
    QTest::newRow("pri.") << "CheckBox3"
                          << "QRPCheckBox1";
    QTest::newRow("sk.") << "CheckBox6"
                         << "QRPCheckBox2";
    QTest::newRow("ck.") << "CheckBox10"
                         << "QRPCheckBox4";
    QTest::newRow("to the addressee") << "CheckBox7"
                                      << "QRPCheckBox7";
    QTest::newRow("to a substitute") << "CheckBox8"
                                     << "QRPCheckBox8";
    QTest::newRow("to a representative") << "CheckBox9"
                                         << "QRPCheckBox10";
}

// Ticking one box crosses its partner on the card and nothing else; the next card without the
// tick has no cross.
void ReturnReceiptTest::eachBoxCrossesOnlyItsPartner() {
    QFETCH(QString, box);
    QFETCH(QString, cross);
    Form form;
    QVERIFY(open(form.window));
    auto& entry = form.at<QCheckBox>(box);
    QTest::mouseClick(&entry, Qt::LeftButton, {}, QPoint(6, 8));
    QVERIFY(entry.isChecked());
    QCOMPARE(crosses(form.print()), QStringList{cross});
    QTest::mouseClick(&entry, Qt::LeftButton, {}, QPoint(6, 8));
    QCOMPARE(crosses(form.print()), QStringList{});
}

void ReturnReceiptTest::reopeningResetsTheWindow() {
    // What every entry window's reset does is checked once for all of them (window descriptions
    // test); here, that a print after reopening carries nothing of the print before it.
    Form form;
    QVERIFY(open(form.window));
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(true);
    form.date().setDate(QDate(2020, 1, 2));
    form.print();
    QVERIFY(reopen(form.window));
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(printed.value("QRLabel11").text, today());
    QCOMPARE(crosses(printed), QStringList{});
}

// The window and the layout window show the same drawn card, and every input control lies on it,
// exactly over its own box.
void ReturnReceiptTest::cardPictureLiesUnderTheControls() {
    Form form;
    QVERIFY(open(form.window));
    auto& picture = form.at<QSvgWidget>("Image1");
    QCOMPARE(picture.geometry(), QRect(1, 1, 641, 385));
    const QStringList faults =
        pictureFaults(picture, *form.fixture.layout, ":/pictures/return-receipt/card.svg");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    saveScreenshot(form.window);
}

QTEST_MAIN(ReturnReceiptTest)
#include "return_receipt_test.moc"
