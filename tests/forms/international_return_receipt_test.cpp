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
    void layoutPrintsAtItsMillimetres();
    void menuOpensTheWindow();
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
    QTest::newRow("lower case finds nothing") << "ComboBox2"
                                              << "példa iroda" << -1 << earlier;
    QTest::newRow("empty text") << "ComboBox2"
                                << "" << -1 << earlier;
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
    Form form;
    QVERIFY(open(form.window));
    auto& addresseePicker = form.at<QComboBox>("ComboBox1");
    auto& senderPicker = form.at<QComboBox>("ComboBox2");
    const QStringList partnerNames{"Város Kft.", "Kovács Béla", "Város Kft."};
    QCOMPARE(items(addresseePicker), partnerNames);
    QCOMPARE(items(senderPicker), (QStringList{"Példa Iroda", "Másik Iroda"}));

    addresseePicker.setCurrentIndex(1);
    senderPicker.setCurrentIndex(0);
    for (const auto& [edit, label] : editCopies)
        form.edit(edit).setText("valami");
    for (const QString& box : entryBoxes)
        form.at<QCheckBox>(box).setChecked(true);
    form.date().setDate(QDate(2020, 1, 2));
    form.print();
    addParties(form.fixture.db.tbl_Felado, {{"Új Feladó", "1111", "Budapest", "Új utca 1."}});

    QVERIFY(reopen(form.window));
    QCOMPARE(items(addresseePicker), partnerNames);
    QCOMPARE(items(senderPicker), (QStringList{"Példa Iroda", "Másik Iroda", "Új Feladó"}));
    for (QComboBox* picker : {&addresseePicker, &senderPicker}) {
        QCOMPARE(picker->currentIndex(), -1);
        QCOMPARE(picker->currentText(), QString());
    }
    for (const auto& [edit, label] : editCopies)
        QCOMPARE(form.edit(edit).text(), QString());
    for (const QString& box : entryBoxes)
        QVERIFY(!form.at<QCheckBox>(box).isChecked());
    QCOMPARE(form.date().date(), QDate::currentDate());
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

// The layout as kartella-render lays out a filled card: each element at its millimetres and in
// its font, a landscape page of 141.1 x 93.5 mm, and nothing of the positioning picture.
void InternationalReturnReceiptTest::layoutPrintsAtItsMillimetres() {
    struct Box {
        const char* name;
        double left, top, width, height;
        bool label = false; // Arial 9; check boxes otherwise
        bool boldUnderlined = false;
        int lines = 1; // lines of a long text that fit the box
    };
    const Box boxes[]{
        {"QRLabel1", 17.2, 24.1, 55.0, 4.5, true},       {"QRLabel2", 17.2, 30.2, 55.0, 9.3, true, false, 2},
        {"QRLabel6", 47.6, 54.8, 24.6, 4.5, true},       {"QRLabel9", 47.6, 60.9, 24.6, 4.5, true},
        {"QRLabel4", 17.2, 79.6, 55.0, 6.1, true},       {"QRLabel3", 78.3, 51.6, 46.8, 4.5, true},
        {"QRLabel8", 78.3, 60.9, 46.8, 6.1, true, true}, {"QRLabel7", 78.3, 66.1, 46.8, 4.2, true},
        {"QRLabel5", 78.3, 72.0, 46.8, 6.1, true},       {"QRPCheckBox7", 17.2, 42.6, 4.5, 4.5},
        {"QRPCheckBox8", 40.2, 42.6, 4.5, 4.5},          {"QRPCheckBox10", 57.9, 42.6, 4.5, 4.5},
        {"QRPCheckBox1", 17.2, 48.7, 4.5, 4.5},          {"QRPCheckBox2", 40.2, 48.7, 4.5, 4.5},
        {"QRPCheckBox4", 17.2, 54.8, 4.5, 4.5},          {"QRPCheckBox3", 17.2, 60.9, 4.5, 4.5},
        {"QRPCheckBox5", 17.2, 69.8, 4.5, 4.5},          {"QRPCheckBox6", 49.5, 69.8, 4.5, 4.5},
    };
    // Long enough to wrap in every box.
    const QString text = "Hosszú szöveg, amely egyik mezőbe sem fér bele egy sorban, ezért a szóközöknél "
                         "több sorra törik, és ami nem fér el, az nem nyomtatódik ki";
    QStringList arguments;
    for (const Box& box : boxes)
        arguments << (box.label
                          ? QStringList{"--text", QStringLiteral("%1=%2").arg(QLatin1String(box.name), text)}
                          : QStringList{"--tick", QLatin1String(box.name)});
    const QJsonObject doc = renderJson("TForm37", arguments);
    QCOMPARE(doc["orientation"].toString(), QStringLiteral("landscape"));
    const QJsonArray pages = doc["pages"].toArray();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0]["width"].toDouble(), 141.1);
    QCOMPARE(pages[0]["length"].toDouble(), 93.5);
    const QJsonArray elements = pages[0]["elements"].toArray();
    QCOMPARE(int(elements.size()), int(std::size(boxes)));
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const Box& expected = boxes[i]; // the drawing order as well
        const QJsonObject e = elements[i].toObject();
        QCOMPARE(e["name"].toString(), QLatin1String(expected.name));
        const QJsonObject box = e["box"].toObject();
        QCOMPARE(box["left"].toDouble(), expected.left);
        QCOMPARE(box["top"].toDouble(), expected.top);
        QCOMPARE(box["width"].toDouble(), expected.width);
        QCOMPARE(box["height"].toDouble(), expected.height);
        QVERIFY(box["top"].toDouble() + box["height"].toDouble() <= 86.0);
        if (!expected.label) {
            QCOMPARE(e["kind"].toString(), QStringLiteral("check-box"));
            QVERIFY(e["ticked"].toBool());
            continue;
        }
        QCOMPARE(e["kind"].toString(), QStringLiteral("label"));
        QCOMPARE(e["font"]["family"].toString(), QStringLiteral("Arial"));
        QCOMPARE(e["font"]["size"].toDouble(), 9.0);
        QCOMPARE(e["font"]["bold"].toBool(), expected.boldUnderlined);
        QCOMPARE(e["font"]["underline"].toBool(), expected.boldUnderlined);
        QCOMPARE(e["align"].toString(), QStringLiteral("left"));
        QVERIFY(e["opaque"].toBool());
        // Fixed size: the text wraps at blanks within the box, and lines below it do not print.
        const QJsonArray lines = e["lines"].toArray();
        QCOMPARE(int(lines.size()), expected.lines);
        for (const QJsonValue& line : lines)
            QVERIFY(line["width"].toDouble() <= expected.width);
        QVERIFY(text.startsWith(lines[0]["text"].toString()));
    }
}

// The menu item opens the window that the program created, and its print reaches TForm37.
void InternationalReturnReceiptTest::menuOpensTheWindow() {
    const MenuPrint opened = printFromMenu("Nemzetkzitrtivevny1", "Tform36", "TForm37");
    QVERIFY(opened.enabled);
    QCOMPARE(opened.caption, QStringLiteral("Nemzetközi tértivevény"));
    QCOMPARE(opened.shown, (QStringList{"Tform36", "PreviewWindow"}));
    QCOMPARE(opened.windowClass, QStringLiteral("kartella::Tform36"));
    QVERIFY(opened.prepared);
}

QTEST_MAIN(InternationalReturnReceiptTest)
#include "international_return_receipt_test.moc"
