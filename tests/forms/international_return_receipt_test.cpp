// The international return receipt's entry window Tform36, driven through its controls, and its
// layout TForm37 as kartella-render lays it out.

#include "forms/international-return-receipt/tform36.h"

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

const QStringList labels{"QRLabel1", "QRLabel2", "QRLabel6", "QRLabel9", "QRLabel4",
                         "QRLabel3", "QRLabel8", "QRLabel7", "QRLabel5"};
const QStringList entryBoxes{"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",
                             "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9"};
// Every edit and the element it prints into.
const std::pair<const char*, const char*> editCopies[]{
    {"Edit4", "QRLabel2"}, {"Edit5", "QRLabel6"}, {"Edit6", "QRLabel9"},
    {"Edit1", "QRLabel8"}, {"Edit2", "QRLabel7"}, {"Edit3", "QRLabel5"},
};
// The fields the pickers write into, and what each holds before a picker is left.
const QStringList addressFields{"Edit4", "Edit1", "Edit2", "Edit3"};
const QStringList earlier{"régi cím", "régi hely", "régi utca", "régi irsz"};

struct Form : FormUnderTest<Tform36> {
    Form() : FormUnderTest("TForm37", StartWith::emptyTables) {
        addParties(fixture.db.tbl_Partner, partners);
        addParties(fixture.db.tbl_Felado, senders);
    }
    QDateEdit& date() { return FormUnderTest::date("DateTimePicker1"); }
};

QString today() {
    return QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
}

} // namespace

class InternationalReturnReceiptTest : public QObject {
    Q_OBJECT
private slots:
    void pickerFillsItsFields_data();
    void pickerFillsItsFields();
    void destinationLeavesTheCountryOut();
    void printWritesEveryElementEveryTime();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void reopeningResetsTheWindow();
    void cardPictureLiesUnderTheControls();
};

void InternationalReturnReceiptTest::pickerFillsItsFields_data() {
    QTest::addColumn<QString>("picker");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("listIndex");      // the list entry taken instead of typing; -1 to type
    QTest::addColumn<QStringList>("fields"); // Edit4, Edit1, Edit2, Edit3 afterwards

    QTest::newRow("destination: comma before the street")
        << "ComboBox1"
        << "Város Kft." << -1 << QStringList{"1234 Város,Fő utca 1", "régi hely", "régi utca", "régi irsz"};
    QTest::newRow("destination: second of two equal names finds the first")
        << "ComboBox1"
        << "" << 2 << QStringList{"1234 Város,Fő utca 1", "régi hely", "régi utca", "régi irsz"};
    QTest::newRow("return address: place, street, postal code")
        << "ComboBox2"
        << "Példa Iroda" << -1 << QStringList{"régi cím", "Város", "Fő utca 1", "1234"};
    QTest::newRow("return address without street")
        << "ComboBox2"
        << "" << 1 << QStringList{"régi cím", "Szeged", "", "6720"};
    QTest::newRow("unknown name") << "ComboBox1"
                                  << "Nincs Ilyen" << -1 << earlier;
    QTest::newRow("a partner is no sender") << "ComboBox2"
                                            << "Kovács Béla" << -1 << earlier;
    QTest::newRow("a sender is no partner") << "ComboBox1"
                                            << "Példa Iroda" << -1 << earlier;
}

// Each picker writes only its own fields; a name that matches nothing leaves them, and the picker
// prints its text as typed.
void InternationalReturnReceiptTest::pickerFillsItsFields() {
    QFETCH(QString, picker);
    QFETCH(QString, text);
    QFETCH(int, listIndex);
    QFETCH(QStringList, fields);

    Form form;
    QVERIFY(open(form.window));
    for (qsizetype i = 0; i < addressFields.size(); ++i)
        form.edit(addressFields[i]).setText(earlier[i]);
    auto& box = form.at<QComboBox>(picker);
    leavePicker(box, text, listIndex);
    QStringList after;
    for (const QString& field : addressFields)
        after << form.edit(field).text();
    QCOMPARE(after, fields);
    QCOMPARE(form.print().value(picker == "ComboBox1" ? "QRLabel1" : "QRLabel3").text, box.currentText());
}

// The destination line has no country even where the partner has one; a sender chosen after a
// partner fills the return address from the sender alone.
void InternationalReturnReceiptTest::destinationLeavesTheCountryOut() {
    Form form;
    OpenDatabase::add(form.fixture.db.tbl_Partner, {"NEV", "Gruber GmbH", "ORSZ", "Ausztria", "IRSZ", "1010",
                                                    "TELEP", "Wien", "CIM", "Ring 1"});
    QVERIFY(open(form.window));
    leavePicker(form.at<QComboBox>("ComboBox1"), "Gruber GmbH");
    QCOMPARE(form.edit("Edit4").text(), QStringLiteral("1010 Wien,Ring 1"));
    leavePicker(form.at<QComboBox>("ComboBox2"), "Másik Iroda");
    QCOMPARE(form.edit("Edit1").text(), QStringLiteral("Szeged"));
    QCOMPARE(form.edit("Edit2").text(), QString());
    QCOMPARE(form.edit("Edit3").text(), QStringLiteral("6720"));
    QCOMPARE(form.edit("Edit4").text(), QStringLiteral("1010 Wien,Ring 1"));
}

// Each print writes all eighteen elements: the design captions never print, the date is the short
// date of the regional settings, and nothing of an earlier card reaches a later one.
void InternationalReturnReceiptTest::printWritesEveryElementEveryTime() {
    Form form;
    QVERIFY(open(form.window));

    QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(int(printed.size()), 18);
    for (const QString& label : labels)
        QCOMPARE(printed.value(label).text, label == "QRLabel4" ? today() : QString());
    QCOMPARE(crosses(printed), QStringList{});

    for (const auto& [edit, label] : editCopies)
        form.edit(edit).setText(QStringLiteral(" %1 ű ").arg(label)); // blanks kept, nothing trimmed
    form.at<QComboBox>("ComboBox1").setEditText("beírt címzett");
    form.at<QComboBox>("ComboBox2").setEditText("Beírt Visszacím");
    form.date().setDate(QDate(2025, 3, 9));
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(true);
    printed = form.print();
    for (const auto& [edit, label] : editCopies) {
        // Copied as typed; the printed line starts with the blank (a line's last blank is not drawn).
        const QString typed = QStringLiteral(" %1 ű ").arg(label);
        QCOMPARE(form.fixture.layout->layout().element(label).text, typed);
        QCOMPARE(printed.value(label).text, typed.chopped(1));
    }
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("beírt címzett"));
    QCOMPARE(printed.value("QRLabel3").text, QStringLiteral("Beírt Visszacím"));
    QCOMPARE(printed.value("QRLabel4").text, QStringLiteral("2025. 03. 09."));
    QCOMPARE(int(crosses(printed).size()), 9);

    for (const auto& [edit, label] : editCopies)
        form.edit(edit).clear();
    form.at<QComboBox>("ComboBox1").setEditText("");
    form.at<QComboBox>("ComboBox2").setEditText("");
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(false);
    printed = form.print();
    for (const QString& label : labels)
        QCOMPARE(printed.value(label).text,
                 label == "QRLabel4" ? QStringLiteral("2025. 03. 09.") : QString());
    QCOMPARE(crosses(printed), QStringList{});
}

void InternationalReturnReceiptTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cross");
    QTest::newRow("letter") << "CheckBox1"
                            << "QRPCheckBox7";
    QTest::newRow("priority") << "CheckBox5"
                              << "QRPCheckBox8";
    QTest::newRow("parcel") << "CheckBox7"
                            << "QRPCheckBox10";
    QTest::newRow("registered") << "CheckBox2"
                                << "QRPCheckBox1";
    QTest::newRow("declared value") << "CheckBox6"
                                    << "QRPCheckBox2";
    QTest::newRow("in person") << "CheckBox3"
                               << "QRPCheckBox4";
    QTest::newRow("money order") << "CheckBox4"
                                 << "QRPCheckBox3";
    QTest::newRow("delivered") << "CheckBox8"
                               << "QRPCheckBox5";
    QTest::newRow("paid") << "CheckBox9"
                          << "QRPCheckBox6";
}

// Ticking one box crosses its partner on the card and nothing else; the next card without the
// tick has no cross.
void InternationalReturnReceiptTest::eachBoxCrossesOnlyItsPartner() {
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

void InternationalReturnReceiptTest::reopeningResetsTheWindow() {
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
    QCOMPARE(printed.value("QRLabel4").text, today());
    QCOMPARE(crosses(printed), QStringList{});
}

// The window and the layout window show the same drawn card, and every input control lies on it,
// exactly over its own box: those on the panel and Edit1, which belongs to the window.
void InternationalReturnReceiptTest::cardPictureLiesUnderTheControls() {
    Form form;
    QVERIFY(open(form.window));
    auto& picture = form.at<QSvgWidget>("Image1");
    const QRect card = picture.geometry();
    QCOMPARE(card, QRect(0, 8, 641, 385));
    auto& placeField = form.edit("Edit1");
    QCOMPARE(placeField.parentWidget(), &form.window);
    QCOMPARE(placeField.geometry(), QRect(360, 273, 233, 23));
    const QStringList faults = pictureFaults(
        picture, *form.fixture.layout, ":/pictures/international-return-receipt/card.svg", {&placeField});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
    // Edit1 lies on the panel's card, in front of it.
    QVERIFY(card.contains(shownFrameIn(placeField, *picture.parentWidget())));
    QCOMPARE(form.window.childAt(placeField.geometry().center()), &placeField);
    QCOMPARE(form.at<QComboBox>("ComboBox2").font().pointSize(), 8);
    saveScreenshot(form.window);
}

QTEST_MAIN(InternationalReturnReceiptTest)
#include "international_return_receipt_test.moc"
