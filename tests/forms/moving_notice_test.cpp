// The moving notice's entry window TForm40, driven through its controls, and its layout TForm41 as
// kartella-render lays it out on blank A4.

#include "forms/moving-notice/tform40.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "cells_fixture.h"
#include "form_fixture.h"
#include "printing/windows/short_date.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

// Each edit and the label it prints into unchanged.
const std::pair<const char*, const char*> copies[]{
    {"Edit1", "QRLabel4"},   {"Edit2", "QRLabel6"},   {"Edit3", "QRLabel10"},  {"Edit7", "QRLabel18"},
    {"Edit8", "QRLabel20"},  {"Edit9", "QRLabel23"},  {"Edit10", "QRLabel21"}, {"Edit11", "QRLabel24"},
    {"Edit12", "QRLabel22"}, {"Edit13", "QRLabel25"},
};
// Lists all thirteen edits, including Edit4 to Edit6. Those three are left out of copies because
// they are joined into QRLabel15. reopeningResetsTheWindow uses this list to check that each edit
// is emptied.
const char* const edits[]{"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6", "Edit7",
                          "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};

// Opens TForm40 with TForm41 as its layout and the fixture seeded with postal codes. Among those
// Irsz records, two have TELEP Pécs, and settlementListsFollowTheTableOrder relies on that.
struct Form : FormUnderTest<TForm40> {
    Form() : FormUnderTest("TForm41", StartWith::postalCodes) {}
};

} // namespace

// Each slot builds its own Form, so entries typed in one slot do not reach the next. The Irsz
// index set in settlementListsFollowTheTableOrder is cleared by hand at that slot's end.
class MovingNoticeTest : public QObject {
    Q_OBJECT
private slots:
    void printStraightAfterOpening();
    void composedTexts_data();
    void composedTexts();
    void everyEntryPrintsAsTyped();
    void settlementListsFollowTheTableOrder();
    void reopeningResetsTheWindow();
    void everyCaptionShowsWhole();
    void layoutDrawsTheWholeFormOnOnePage();
    void longValuesStayOnThePage_data();
    void longValuesStayOnThePage();
};

// The bare form: every caption, ", " and today's date as place and date of birth and of signing,
// three empty lines of how the place is reached.
void MovingNoticeTest::printStraightAfterOpening() {
    Form form;
    QVERIFY(open(form.window));
    const QMap<QString, Printed> printed = form.print();
    // Printing opens the preview and no other window.
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    // With nothing typed, the place part is empty, so the composed text starts with the separator
    // followed by today's short date.
    const QString today = ", " + printing::shortDate(QDate::currentDate());
    QCOMPARE(printed.value("QRLabel8").text, today);
    QCOMPARE(printed.value("QRLabel28").text, today);
    // form.element reads the layout's text. Three empty access lines joined by \r leave just the
    // two carriage returns.
    QCOMPARE(form.element("QRLabel15"), QStringLiteral("\r\r"));
    for (const auto& [edit, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), label);
    QCOMPARE(printed.value("QRLabel12").text, QString());
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("BEJELENTŐ LAP"));
}

void MovingNoticeTest::composedTexts_data() {
    QTest::addColumn<QString>("birthPlace"); // typed into ComboBox1
    QTest::addColumn<QDate>("birthDate");
    QTest::addColumn<QStringList>("access"); // Edit4, Edit5, Edit6
    QTest::addColumn<QString>("signingPlace");
    QTest::addColumn<QString>("accessPrinted"); // QRLabel15 as the layout holds it

    QTest::newRow("all filled") << "Pécs" << QDate(1961, 3, 9)
                                << QStringList{"Az 57-es útról", "a 3. km-nél", "balra a dűlőúton"}
                                << "Szeged"
                                << "Az 57-es útról\ra 3. km-nél\rbalra a dűlőúton";
    // Empty first and third lines still keep their separators, so the second line sits between two
    // \r.
    QTest::newRow("only the second line")
        << "" << QDate(2000, 1, 1) << QStringList{"", "a tanyán át", ""} << ""
        << "\ra tanyán át\r";
    // Blanks around a line are kept, and an empty middle line gives two \r in a row. A place that
    // is not in the Irsz list is taken as typed.
    QTest::newRow("typed as it stands")
        << " kis falu " << QDate(1999, 12, 31) << QStringList{" a ", "", "b "} << "Nem Létező Hely"
        << " a \r\rb ";
}

// The place-and-date lines and the three lines of how the place is reached, as typed.
void MovingNoticeTest::composedTexts() {
    QFETCH(QString, birthPlace);
    QFETCH(QDate, birthDate);
    QFETCH(QStringList, access);
    QFETCH(QString, signingPlace);
    QFETCH(QString, accessPrinted);

    Form form;
    QVERIFY(open(form.window));
    // setEditText lets the place be any text, not just an item of the list.
    form.combo("ComboBox1").setEditText(birthPlace);
    form.date("DateTimePicker1").setDate(birthDate);
    form.edit("Edit4").setText(access[0]);
    form.edit("Edit5").setText(access[1]);
    form.edit("Edit6").setText(access[2]);
    form.combo("ComboBox3").setEditText(signingPlace);
    const QMap<QString, Printed> printed = form.print();
    // An empty place still keeps the ", " separator, as in printStraightAfterOpening.
    QCOMPARE(form.element("QRLabel8"), birthPlace + ", " + printing::shortDate(birthDate));
    // The signing date is never set in this slot, so it stays at today's date from opening.
    QCOMPARE(form.element("QRLabel28"), signingPlace + ", " + printing::shortDate(QDate::currentDate()));
    QCOMPARE(form.element("QRLabel15"), accessPrinted);
    // Three lines inside the box, empty ones included.
    QCOMPARE(int(printed.value("QRLabel15").text.split('\n').size()), 3);
}

// Every edit and the nature of the place print as typed; the entries stay for another print.
void MovingNoticeTest::everyEntryPrintsAsTyped() {
    Form form;
    QVERIFY(open(form.window));
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ő ").arg(label));
    auto& nature = form.combo("ComboBox2");
    // The nature combo holds these four fixed items. The text typed below is none of them.
    QCOMPARE(items(nature), (QStringList{"Állandó lakóhely", "Ideiglenes lakóhely", "Vállalkozás székhelye",
                                         "Vállalkozás telephelye"}));
    nature.setEditText("Tanya a szőlőhegyen");
    form.print();
    for (const auto& [edit, label] : copies)
        QCOMPARE(form.element(label), QStringLiteral(" %1 ő ").arg(label));
    QCOMPARE(form.element("QRLabel12"), QStringLiteral("Tanya a szőlőhegyen"));
    // Printing leaves the entries in their edits.
    QCOMPARE(form.edit("Edit13").text(), QStringLiteral(" QRLabel25 ő "));

    // Index 2 picks the third fixed item. Clearing every edit then shows that the second print
    // takes the new values, not the first print's.
    nature.setCurrentIndex(2);
    for (const auto& [edit, label] : copies)
        form.edit(edit).clear();
    form.print();
    QCOMPARE(form.element("QRLabel12"), QStringLiteral("Vállalkozás székhelye"));
    for (const auto& [edit, label] : copies)
        QVERIFY2(form.element(label).isEmpty(), label);
}

// Both lists hold the TELEP of every Irsz record, repeated ones included, in the table's current
// order when the window is shown.
void MovingNoticeTest::settlementListsFollowTheTableOrder() {
    Form form;
    data::Table& irsz = form.fixture.db.tbl_Irsz;
    // Values are read in the table's current order before any index is set. Two records share one
    // name, so both lists must keep the duplicate.
    const QStringList inserted = irsz.fieldValues("TELEP");
    QCOMPARE(inserted.count("Pécs"), 2);
    QVERIFY(open(form.window));
    QCOMPARE(items(form.combo("ComboBox1")), inserted);
    QCOMPARE(items(form.combo("ComboBox3")), inserted);

    // The TELEP index changes the read order. The next check makes sure it really differs from
    // insertion order, so the reopen assertions can tell the two orders apart.
    irsz.setIndex("TELEP");
    const QStringList sorted = irsz.fieldValues("TELEP");
    QCOMPARE_NE(sorted, inserted);
    // The lists are rebuilt when the window is shown again, following the index in force at that
    // moment.
    QVERIFY(reopen(form.window));
    QCOMPARE(items(form.combo("ComboBox1")), sorted);
    QCOMPARE(items(form.combo("ComboBox3")), sorted);
    // Clears the index so the table reads in insertion order again.
    irsz.setIndex("");
}

void MovingNoticeTest::reopeningResetsTheWindow() {
    Form form;
    QVERIFY(open(form.window));
    for (const char* edit : edits)
        form.edit(edit).setText("valami");
    // Picking by index fills each combo's current text, so reopening must clear the selection and
    // not just typed text.
    form.combo("ComboBox1").setCurrentIndex(1);
    form.combo("ComboBox2").setCurrentIndex(3);
    form.combo("ComboBox3").setEditText("Kelt hely");
    form.date("DateTimePicker1").setDate(QDate(1970, 5, 6));
    form.date("DateTimePicker2").setDate(QDate(2001, 2, 3));
    auto& scroll = form.at<QScrollArea>("ScrollBox1");
    QVERIFY(scroll.verticalScrollBar()->maximum() > 0); // the content is taller than the box
    // Scrolling to the bottom makes the reset to 0 after reopening observable.
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    form.print();
    // A record added after the first showing must appear in both lists after reopening. With no
    // index set, it comes last.
    OpenDatabase::add(form.fixture.db.tbl_Irsz, {"IRSZ", "5000", "TELEP", "Szolnok"});

    QVERIFY(reopen(form.window));
    QCOMPARE(scroll.verticalScrollBar()->value(), 0);
    for (const char* edit : edits)
        QVERIFY2(form.edit(edit).text().isEmpty(), edit);
    for (const char* combo : {"ComboBox1", "ComboBox2", "ComboBox3"})
        QVERIFY2(form.combo(combo).currentText().isEmpty(), combo);
    // The fixed nature list keeps its four items: reopening clears the choice, not the list.
    QCOMPARE(form.combo("ComboBox2").count(), 4);
    const QStringList settlements = form.fixture.db.tbl_Irsz.fieldValues("TELEP");
    QCOMPARE(settlements.last(), QStringLiteral("Szolnok"));
    QCOMPARE(items(form.combo("ComboBox1")), settlements);
    QCOMPARE(items(form.combo("ComboBox3")), settlements);
    // Both date pickers go back to today, whatever was set before.
    QCOMPARE(form.date("DateTimePicker1").date(), QDate::currentDate());
    QCOMPARE(form.date("DateTimePicker2").date(), QDate::currentDate());
    saveScreenshot(form.window);
}

// The captions beside the fields show whole, the declaration included, in the window's font.
void MovingNoticeTest::everyCaptionShowsWhole() {
    Form form;
    QVERIFY(open(form.window));
    // Each caption whose text does not fit is listed, and the names become the failure message.
    const QStringList clipped = clippedCaptions(form.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

// The layout as kartella-render lays it out: one A4 page, 32 labels and the logo, the captions
// whole and at their millimetres, the logo drawn last.
void MovingNoticeTest::layoutDrawsTheWholeFormOnOnePage() {
    // Fills QRLabel15 with three lines split by \r and QRLabel8 with a place and date, so that
    // their printed lines can be checked below.
    const QJsonObject doc = renderJson("TForm41", {"--text", "QRLabel15=első sor\rmásodik sor\rharmadik sor",
                                                   "--text", "QRLabel8=Pécs, 1961. 03. 09."});
    QCOMPARE(doc["orientation"].toString(), QStringLiteral("portrait"));
    const QJsonArray pages = doc["pages"].toArray();
    QCOMPARE(pages.size(), 1);
    // A4 portrait in millimetres: 210 wide, 297 long.
    QCOMPARE(pages[0]["width"].toDouble(), 210.0);
    QCOMPARE(pages[0]["length"].toDouble(), 297.0);
    const QJsonArray elements = pages[0]["elements"].toArray();
    QMap<QString, int> kinds;
    for (const QJsonValue& e : elements)
        ++kinds[e["kind"].toString()];
    // Counts elements by kind. Any extra kind, or a different number of labels or pictures, makes
    // the maps differ.
    QCOMPARE(kinds, (QMap<QString, int>{{"label", 32}, {"picture", 1}}));
    // The logo must be the last element, so it is drawn after every label.
    QCOMPARE(elements.last()["name"].toString(), QStringLiteral("QRImage1"));
    QCOMPARE(elements.last()["image"].toString(), QStringLiteral(":/pictures/postal_logo_wide.svg"));

    struct Expected {
        const char* name;
        double left, top; // on the sheet: the band's millimetres plus the 10 mm margins
        const char* font;
        const char* align;
        QStringList lines;
    };
    // Following the margin rule above, QRLabel1's left of 14.2 is 4.2 mm into the band plus the 10
    // mm margin. QRLabel15 expects one line per \r-separated part of the text passed above.
    const Expected expected[]{
        {"QRLabel1", 14.2, 24.8, "Arial 16 b", "centre", {"BEJELENTŐ LAP"}},
        {"QRLabel2",
         14.2,
         33.0,
         "Arial 13 b",
         "centre",
         {"belterületen kívüli lakott helyre való költözésről"}},
        {"QRLabel7", 14.2, 58.4, "Arial 10 b", "left", {"Születési helye, idelye:"}},
        {"QRLabel8", 55.2, 58.4, "Arial 10", "left", {"Pécs, 1961. 03. 09."}},
        {"QRLabel14",
         67.7,
         83.6,
         "Arial 10",
         "left",
         {"(belterületi címhelytől vagy országos közúttól kiindulva):"}},
        {"QRLabel15", 17.1, 89.6, "Arial 10", "left", {"első sor", "második sor", "harmadik sor"}},
        {"QRLabel19",
         14.2,
         117.7,
         "Arial 10 b",
         "left",
         {"A címhelyre a bejelentővelegyütt költöző és a postai szolgáltatást saját jogon igénybe vevők "
          "neve:"}},
        {"QRLabel31", 44.9, 187.8, "Arial 10", "left", {QString(60, '.')}},
        {"QRLabel30", 150.5, 192.0, "Arial 10", "left", {"Postai alkalmazott"}},
    };
    for (const Expected& x : expected) {
        const QJsonObject e = elementNamed(elements, x.name);
        // A missing element fails the test with its name rather than comparing empty values.
        QVERIFY2(!e.isEmpty(), x.name);
        QCOMPARE(e["box"]["left"].toDouble(), x.left);
        QCOMPARE(e["box"]["top"].toDouble(), x.top);
        // Builds for example "Arial 16 b": the family, the size as a number (16.0 prints as 16),
        // then " b" only when the font is bold.
        QString font =
            QStringLiteral("%1 %2").arg(e["font"]["family"].toString()).arg(e["font"]["size"].toDouble());
        if (e["font"]["bold"].toBool())
            font += " b";
        QCOMPARE(font, QLatin1String(x.font));
        QCOMPARE(e["align"].toString(), QLatin1String(x.align));
        // Every label checked here must be opaque.
        QVERIFY(e["opaque"].toBool());
        QStringList lines;
        for (const QJsonValue& line : e["lines"].toArray())
            lines << line["text"].toString();
        QCOMPARE(lines, x.lines);
    }
    // The declaration wraps inside its box and prints whole.
    const auto design = printing::LayoutWindow::create("TForm41");
    // QRLabel26 and QRLabel27 must each wrap to more than one line, with no line wider than the
    // box. Their lines joined by single blanks must give back the design text, so no word is lost.
    for (const char* name : {"QRLabel26", "QRLabel27"}) {
        const QJsonObject e = elementNamed(elements, name);
        QStringList lines;
        for (const QJsonValue& line : e["lines"].toArray()) {
            QVERIFY(line["width"].toDouble() <= e["box"]["width"].toDouble());
            lines << line["text"].toString();
        }
        QVERIFY2(lines.size() > 1, name);
        QCOMPARE(lines.join(' '), design->layout().element(name).text);
    }
}

void MovingNoticeTest::longValuesStayOnThePage_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    // The rows mix edits and combos, and form.enter reaches either kind by name.
    const QString contact = "telefon: +36 30 123 4567, +36 62 555 0101; e-mail: "
                            "kovacsne.szabo.erzsebet@pelda-tanya.hu, fax: +36 62 555 0102";
    QTest::newRow("contact line") << "Edit7"
                                  << "QRLabel18" << contact;
    QTest::newRow("name")
        << "Edit1"
        << "QRLabel4"
        << "Kovácsné Dr. Szabó Erzsébet Katalin Mária Terézia Ilona, született Nagy-Kiss Erzsébet Margit "
           "Veronika";
    QTest::newRow("mother's name")
        << "Edit2"
        << "QRLabel6"
        << "Dr. Nagy-Kiss Erzsébet Margit Ilona Veronika Terézia, született Kovács-Szabó Mária Magdolna "
           "Katalin";
    QTest::newRow("kind of place")
        << "ComboBox2"
        << "QRLabel12"
        << "tanya, major, szőlőhegy, üdülőterület, zártkert, külterületi lakott hely, majorság";
    QTest::newRow("place of birth")
        << "ComboBox1"
        << "QRLabel8"
        << "Hódmezővásárhely-Kútvölgy, Szentesi út 21., Csongrád-Csanád vármegye, Magyarország";
}

// A value that grows with its text stops at the page's margin: it shrinks and prints whole, and the
// print asks nothing.
void MovingNoticeTest::longValuesStayOnThePage() {
    QFETCH(QString, field);
    QFETCH(QString, element);
    QFETCH(QString, value);
    Form form;
    QVERIFY(open(form.window));
    // enter takes "name=value" and puts the value into the control of that name.
    form.enter(field + "=" + value);
    const QMap<QString, Printed> printed = form.print();
    // The print must report no dialog at all.
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
    const printing::Report& report = *form.fixture.layout->prepared();
    // Any fault crossings finds for this element in the prepared report fails the row, with the
    // faults joined as the message.
    const QStringList faults = crossings(form.fixture.layout->layout(), report, {element});
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    // The printed text must equal the layout's and contain the whole value, so shrinking it to fit
    // did not cut anything off.
    QCOMPARE(printed.value(element).text, form.element(element));
    QVERIFY2(printed.value(element).text.contains(value), qPrintable(printed.value(element).text));
}

// QTEST_MAIN builds the application and runs each private slot. A slot with a _data twin runs once
// for each row that twin adds.
QTEST_MAIN(MovingNoticeTest)
#include "moving_notice_test.moc"
