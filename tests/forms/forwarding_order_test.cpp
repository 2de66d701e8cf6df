// The forwarding order TForm48, driven through its controls, and its layout TForm49, which draws
// the whole form on blank A4, as kartella-render lays it out.

#include "forms/forwarding-order/tform48.h"

#include "form_fixture.h"
#include "printing/layout.h"
#include "printing/windows/short_date.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

// Drives the forwarding order window through its controls, prints it, and checks what lands in the
// TForm49 print layout: texts, crosses, the lookups between postal codes and settlements, and the
// contents of the fixed and table-driven lists. The small Form wrapper extends the form fixture so
// that a scripted entry list can also contain a print step. Each form test builds a fresh Form,
// opens its window, enters values, clicks print and reads the result through the fixture's layout
// or printed(). The last two tests skip the window and check the JSON that the renderer produces
// for the whole page, including grid lines that opaque text boxes must not cover.
struct Form : FormUnderTest<TForm48> {
    // The tests that print read their results from the TForm49 layout, so the fixture is built
    // with that window name; StartWith::postalCodes is handed to the fixture unchanged.
    Form() : FormUnderTest("TForm49", StartWith::postalCodes) {}

    // "Control=value" as any form takes it; "print" clicks the print button.
    void enter(const QString& entry) {
        // The check for "print" comes before the base handler, so a data row can print partway
        // through its entries; the rows that untick a period after an earlier print rely on this.
        if (entry == "print")
            return clickPrint();
        FormUnderTest::enter(entry);
    }
};

// Builds expected dates with the same printing::shortDate call used for today's date, so no
// expectation spells out a date format by hand.
QString date(int year, int month, int day) {
    return printing::shortDate(QDate(year, month, day));
}

} // namespace

// QtTest pairs each _data slot with the slot of the same name and runs that slot once per data
// row; slots without a _data partner run once.
class ForwardingOrderTest : public QObject {
    Q_OBJECT
private slots:
    void printedTexts_data();
    void printedTexts();
    void householdTableFillsRowByRow();
    void longestTitlePrintsWhole();
    void everyBoxTicksOnlyItsOwnBox_data();
    void everyBoxTicksOnlyItsOwnBox();
    void lookupsCompleteTheirPair_data();
    void lookupsCompleteTheirPair();
    void printingStraightFromALookupFieldCompletesIt_data();
    void printingStraightFromALookupFieldCompletesIt();
    void leavingTheSettlementKeepsAPostalCodeOfItsOwn_data();
    void leavingTheSettlementKeepsAPostalCodeOfItsOwn();
    void theTitleListShowsItsTitlesWhole();
    void fixedLists();
    void tableLists();
    void boxesLieUnderTheirControls();
    void layoutDrawsTheWholeFormOnOnePage();
    void gridLinesShowBesideTheTexts();
};

// Each row gives the entries, applied in order, then the layout element to read, then the text
// that element must hold after the final print.
void ForwardingOrderTest::printedTexts_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("written");

    // With no date entered, the signing date on the bare form is expected to be the current day,
    // so the expectation is computed when the data is built.
    const QString today = printing::shortDate(QDate::currentDate());
    // The three period pickers are set without ticking any option; the rows below add CheckBox3
    // for the fixed period or CheckBox4 for the indefinite one. For example, dates plus
    // CheckBox3=1 puts the 2025-03-09 date in QRLabel45 and the 2025-06-30 date in QRLabel44,
    // while QRLabel48 stays empty.
    const QStringList dates{"DateTimePicker1=2025-03-09", "DateTimePicker2=2025-06-30",
                            "DateTimePicker3=2025-04-01"};
    QTest::newRow("bare form: no start") << QStringList{} << "QRLabel45"
                                         << "";
    QTest::newRow("bare form: no end") << QStringList{} << "QRLabel44"
                                       << "";
    QTest::newRow("bare form: no indefinite start") << QStringList{} << "QRLabel48"
                                                    << "";
    // The dash is printed even when neither period is chosen.
    QTest::newRow("bare form: the dash between the period dates") << QStringList{} << "QRLabel46"
                                                                  << "-";
    // No place is chosen, so the text starts with the comma and blank that separate the place from
    // the date.
    QTest::newRow("bare form: place and today") << QStringList{} << "QRLabel57"
                                                << ", " + today;
    QTest::newRow("fixed period unticked: dates changed, no start") << dates << "QRLabel45"
                                                                    << "";
    QTest::newRow("fixed period unticked: dates changed, no end") << dates << "QRLabel44"
                                                                  << "";
    QTest::newRow("indefinite period unticked: no start") << dates << "QRLabel48"
                                                          << "";
    QTest::newRow("fixed period: start")
        << dates + QStringList{"CheckBox3=1"} << "QRLabel45" << date(2025, 3, 9);
    QTest::newRow("fixed period: end")
        << dates + QStringList{"CheckBox3=1"} << "QRLabel44" << date(2025, 6, 30);
    QTest::newRow("fixed period: no indefinite start") << dates + QStringList{"CheckBox3=1"} << "QRLabel48"
                                                       << "";
    QTest::newRow("indefinite period: start")
        << dates + QStringList{"CheckBox4=1"} << "QRLabel48" << date(2025, 4, 1);
    QTest::newRow("indefinite period: no fixed start") << dates + QStringList{"CheckBox4=1"} << "QRLabel45"
                                                       << "";
    QTest::newRow("both periods: fixed end")
        << dates + QStringList{"CheckBox3=1", "CheckBox4=1"} << "QRLabel44" << date(2025, 6, 30);
    QTest::newRow("both periods: indefinite start")
        << dates + QStringList{"CheckBox3=1", "CheckBox4=1"} << "QRLabel48" << date(2025, 4, 1);
    // The test prints once more after these entries, so the tick given for the first print has to
    // be cleared by the untick, not left over from before.
    QTest::newRow("a period unticked after a print prints no start")
        << dates + QStringList{"CheckBox3=1", "print", "CheckBox3=0"} << "QRLabel45"
        << "";
    QTest::newRow("a period unticked after a print prints no indefinite start")
        << dates + QStringList{"CheckBox4=1", "print", "CheckBox4=0"} << "QRLabel48"
        << "";
    QTest::newRow("place and date of signing")
        << QStringList{"ComboBoxEx1=Győr", "DateTimePicker4=2025-03-09"} << "QRLabel57"
        << "Győr, " + date(2025, 3, 9);
    // A 36-dash separator, the same text as the fourth entry of the title list, is printed as it
    // is.
    QTest::newRow("separator of the titles")
        << QStringList{"ComboBox1=" + QString(36, '-')} << "QRLabel58" << QString(36, '-');
    QTest::newRow("prefix") << QStringList{"ComboBox2=Özv."} << "QRLabel59"
                            << "Özv.";
    // The blanks around the surname are kept, so the print does not trim edits.
    QTest::newRow("surname as typed") << QStringList{"Edit1= Kovács "} << "QRLabel60"
                                      << " Kovács ";
    QTest::newRow("name variant 1) top left") << QStringList{"Edit5=első"} << "QRLabel11"
                                              << "első";
    QTest::newRow("name variant 2) bottom left") << QStringList{"Edit6=második"} << "QRLabel12"
                                                 << "második";
    QTest::newRow("name variant 3) top right") << QStringList{"Edit7=harmadik"} << "QRLabel13"
                                               << "harmadik";
    QTest::newRow("name variant 4) bottom right") << QStringList{"Edit8=negyedik"} << "QRLabel14"
                                                  << "negyedik";
    QTest::newRow("notification address") << QStringList{"Edit11=Pf. 12"} << "QRLabel86"
                                          << "Pf. 12";
    QTest::newRow("previous public-space type") << QStringList{"ComboBox5=utca"} << "QRLabel25"
                                                << "utca";
    QTest::newRow("new post-office box") << QStringList{"Edit27=99"} << "QRLabel120"
                                         << "99";
    // The second household row uses Edit36 for its name variant; the table test below lists the
    // whole edit-to-row mapping.
    QTest::newRow("second household member's name variant in the second row")
        << QStringList{"Edit36=Kis Anna"} << "QRLabel70"
        << "Kis Anna";
    QTest::newRow("fifth household member's signature field") << QStringList{"Edit47=aláírás"} << "QRLabel84"
                                                              << "aláírás";
    QTest::newRow("fourth household member's name") << QStringList{"Edit33=Nagy Éva"} << "QRLabel72"
                                                    << "Nagy Éva";
}

// Each entry prints as typed in its own element; the period dates print only under their chosen
// option, and never linger from an earlier print.
void ForwardingOrderTest::printedTexts() {
    // The entries, the element and the expected text come from the current data row.
    QFETCH(QStringList, entries);
    QFETCH(QString, element);
    QFETCH(QString, written);
    Form form;
    QVERIFY(open(form.window));
    for (const QString& entry : entries)
        form.enter(entry);
    // The yes answer is queued before printing, so a question about overlong text is answered and
    // the preview still opens.
    form.fixture.dialogs.answer(true); // a value too long for its box is printed anyway
    form.clickPrint();
    // Any other dialog, or any other message text, fails the row and prints that text.
    for (const ScriptedDialogs::Message& message : form.fixture.dialogs.messages)
        QVERIFY2(message.kind == "ask" && message.text.startsWith("A következő mezők szövege nem fér el"),
                 qPrintable(message.text));
    // The preview window being the last one shown confirms that the print actually went through.
    QCOMPARE(form.fixture.dialogs.shownWindows.last(), QStringLiteral("PreviewWindow"));
    // The element is looked up by name in the layout the fixture filled during the print.
    QCOMPARE(form.fixture.layout->layout().element(element).text, written);
}

// The household edits are not numbered in row order: each of the twenty, typed at once, prints in
// its own row and column of the table and nowhere else.
void ForwardingOrderTest::householdTableFillsRowByRow() {
    // Per row: name, name variant, e-mail address and signature field, as edit and element.
    const QList<QStringList> rows{
        {"Edit28", "QRLabel65", "Edit29", "QRLabel66", "Edit30", "QRLabel67", "Edit31", "QRLabel68"},
        {"Edit32", "QRLabel69", "Edit36", "QRLabel70", "Edit40", "QRLabel77", "Edit44", "QRLabel81"},
        {"Edit35", "QRLabel71", "Edit39", "QRLabel74", "Edit41", "QRLabel78", "Edit45", "QRLabel82"},
        {"Edit33", "QRLabel72", "Edit37", "QRLabel75", "Edit42", "QRLabel79", "Edit46", "QRLabel83"},
        {"Edit34", "QRLabel73", "Edit38", "QRLabel76", "Edit43", "QRLabel80", "Edit47", "QRLabel84"}};
    // Each edit receives its own name as its text, so a wrongly mapped edit shows up as a foreign
    // name in the element being checked.
    Form form;
    QVERIFY(open(form.window));
    // The step of 2 walks the edit/element pairs: even indexes hold edits and odd indexes hold
    // elements.
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); i += 2)
            form.enter(row[i] + "=" + row[i]);
    form.clickPrint();
    const printing::Layout& layout = form.fixture.layout->layout();
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); i += 2)
            QCOMPARE(layout.element(row[i + 1]).text, row[i]);
}

// "PROF. DR." picked from the list prints whole in the title's box.
void ForwardingOrderTest::longestTitlePrintsWhole() {
    Form form;
    QVERIFY(open(form.window));
    // Index 2 is the third entry of the title list, which fixedLists shows is "PROF. DR.".
    form.at<QComboBox>("ComboBox1").setCurrentIndex(2);
    form.clickPrint();
    // The check is for the full text; a clipped or shortened title would not compare equal.
    QCOMPARE(form.printed().value("QRLabel58").text, QStringLiteral("PROF. DR."));
}

// One row per box, CheckBoxN crossing QRPCheckBoxN, plus a row with no box ticked and two rows
// with pairs ticked together.
void ForwardingOrderTest::everyBoxTicksOnlyItsOwnBox_data() {
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("crosses");

    QTest::newRow("none") << QStringList{} << QStringList{};
    for (int n = 1; n <= 6; ++n)
        QTest::addRow("CheckBox%d", n) << QStringList{QStringLiteral("CheckBox%1").arg(n)}
                                       << QStringList{QStringLiteral("QRPCheckBox%1").arg(n)};
    QTest::newRow("domestic and international together")
        << QStringList{"CheckBox1", "CheckBox2"} << QStringList{"QRPCheckBox1", "QRPCheckBox2"};
    QTest::newRow("both periods") << QStringList{"CheckBox3", "CheckBox4"}
                                  << QStringList{"QRPCheckBox3", "QRPCheckBox4"};
}

// A ticked box crosses its own box of the layout and no other; a box ticked for an earlier print
// and unticked since prints no cross.
void ForwardingOrderTest::everyBoxTicksOnlyItsOwnBox() {
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, crosses);
    Form form;
    QVERIFY(open(form.window));
    // All boxes are ticked and printed first, and the check below confirms all six crosses appear,
    // so the second print shows whether crosses from the first one are cleared.
    for (QCheckBox* box : form.window.findChildren<QCheckBox*>())
        box->setChecked(true);
    form.clickPrint();
    QCOMPARE(testing::crosses(form.printed()).size(), 6);
    for (QCheckBox* box : form.window.findChildren<QCheckBox*>())
        box->setChecked(ticked.contains(box->objectName()));
    form.clickPrint();
    // Only the listed boxes may be crossed on the second print; a lingering or misrouted cross
    // changes the list.
    QCOMPARE(testing::crosses(form.printed()), crosses);
}

// Each row names the field typed into, the text typed, the other member of its pair, and the text
// that member should show afterwards.
void ForwardingOrderTest::lookupsCompleteTheirPair_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pair");
    QTest::addColumn<QString>("completed"); // the pair's text afterwards; it held "x" before

    QTest::newRow("previous postal code") << "ComboBox3"
                                          << "6720"
                                          << "ComboBox4"
                                          << "Szeged";
    QTest::newRow("previous settlement") << "ComboBox4"
                                         << "Győr"
                                         << "ComboBox3"
                                         << "9021";
    QTest::newRow("new postal code") << "ComboBox6"
                                     << "2040"
                                     << "ComboBox7"
                                     << "Budaörs";
    QTest::newRow("new settlement") << "ComboBox7"
                                    << "Szentendre"
                                    << "ComboBox6"
                                    << "2000";
    // Pécs is listed twice in the table, first with 7600 and fifth with 7621, so the lookup takes
    // the first match.
    QTest::newRow("settlement of two postal codes gives the first") << "ComboBox7"
                                                                    << "Pécs"
                                                                    << "ComboBox6"
                                                                    << "7600";
    QTest::newRow("unknown postal code changes nothing") << "ComboBox6"
                                                         << "0000"
                                                         << "ComboBox7"
                                                         << "x";
    // The settlement lookup is case-sensitive: "szeged" does not match "Szeged", and the code
    // keeps its "x".
    QTest::newRow("settlement in lower case changes nothing") << "ComboBox4"
                                                              << "szeged"
                                                              << "ComboBox3"
                                                              << "x";
    // An empty postal code triggers no lookup, so the settlement stays "x".
    QTest::newRow("empty postal code changes nothing") << "ComboBox3"
                                                       << ""
                                                       << "ComboBox4"
                                                       << "x";
}

// Leaving a postal code or a settlement completes the other member of its own pair only; the
// other address stays as it was.
void ForwardingOrderTest::lookupsCompleteTheirPair() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, pair);
    QFETCH(QString, completed);
    Form form;
    QVERIFY(open(form.window));
    // Setting all four boxes to "x" first makes any unwanted change to another box visible.
    for (const char* name : {"ComboBox3", "ComboBox4", "ComboBox6", "ComboBox7"})
        form.at<QComboBox>(name).setEditText("x");
    // leavePicker is the fixture step for typing into a field and leaving it, which is when the
    // completion under test happens.
    leavePicker(form.at<QComboBox>(field), typed);
    for (const char* name : {"ComboBox3", "ComboBox4", "ComboBox6", "ComboBox7"}) {
        // The pair must show the completion, the typed field must keep what was typed, and every
        // other box must still show "x". For example, in the "previous postal code" row ComboBox3
        // shows 6720, ComboBox4 shows Szeged, and ComboBox6 and ComboBox7 stay "x".
        const QString expected = name == pair ? completed : name == field ? typed : QStringLiteral("x");
        QCOMPARE(form.at<QComboBox>(name).currentText(), expected);
    }
}

// Each row names the field typed into, the text typed, the element of the pair where the
// completion must print, and that completion, such as 6720 in ComboBox3 printing Szeged in
// QRLabel22.
void ForwardingOrderTest::printingStraightFromALookupFieldCompletesIt_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("element"); // where the completion prints
    QTest::addColumn<QString>("printed");

    QTest::newRow("previous postal code") << "ComboBox3"
                                          << "6720"
                                          << "QRLabel22"
                                          << "Szeged";
    QTest::newRow("previous settlement") << "ComboBox4"
                                         << "Debrecen"
                                         << "QRLabel29"
                                         << "4024";
    QTest::newRow("new postal code") << "ComboBox6"
                                     << "9021"
                                     << "QRLabel100"
                                     << "Győr";
    QTest::newRow("new settlement") << "ComboBox7"
                                    << "Budapest"
                                    << "QRLabel111"
                                    << "1011";
}

// Clicking "Nyomtatás" with the mouse while the cursor is still in a postal-code or settlement
// field leaves the field first, so the print carries the completion.
void ForwardingOrderTest::printingStraightFromALookupFieldCompletesIt() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, element);
    QFETCH(QString, printed);
    Form form;
    QVERIFY(open(form.window));
    auto& box = form.at<QComboBox>(field);
    // The text goes in by key clicks while the box keeps focus, so the field is never left before
    // the print.
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&box, typed);
    // Confirms that focus is still in the field just before the click, so the completion can only
    // come from the print path.
    QCOMPARE(QApplication::focusWidget(), &box);
    form.clickPrint();
    QCOMPARE(form.printed().value(element).text, printed);
}

// Each row types a postal code into ComboBox6, then sets a settlement in ComboBox7, and says
// whether that field is left by Tab or by printing.
void ForwardingOrderTest::leavingTheSettlementKeepsAPostalCodeOfItsOwn_data() {
    QTest::addColumn<QString>("code");       // typed into the new address's postal code first
    QTest::addColumn<QString>("settlement"); // then typed into its settlement
    QTest::addColumn<bool>("byPrinting");    // the settlement left by clicking "Nyomtatás"
    QTest::addColumn<QString>("expected");   // the postal code shown and printed afterwards

    // Pécs has 7600 and, second in the table, 7621.
    for (const bool printing : {false, true}) {
        const char* how = printing ? "printing straight from the settlement" : "leaving it by Tab";
        // The three Pécs rows run twice, once for each way of leaving, so both paths keep or
        // replace the code in the same way.
        QTest::addRow("its second code stays, %s", how) << "7621"
                                                        << "Pécs" << printing << "7621";
        QTest::addRow("an empty code is filled, %s", how) << ""
                                                          << "Pécs" << printing << "7600";
        // 6720 first completes the settlement to Szeged; once the settlement is changed to Pécs,
        // 6720 is not one of Pécs's codes, so it gives way to Pécs's first code, 7600.
        QTest::addRow("another settlement's code is replaced, %s", how) << "6720"
                                                                        << "Pécs" << printing << "7600";
    }
    QTest::newRow("its first code stays") << "7600"
                                          << "Pécs" << false << "7600";
    // 7699 is not in the table at all, so it counts as foreign to Pécs and is replaced by 7600.
    QTest::newRow("a code the table does not know is replaced") << "7699"
                                                                << "Pécs" << false << "7600";
    // "Pecs" without the accent matches no settlement, so the typed code stays as it is.
    QTest::newRow("an unknown settlement changes nothing") << "6720"
                                                           << "Pecs" << false << "6720";
}

// The clerk types the postal code (the settlement completes itself), then goes through the
// settlement field, correcting it or not; a correct code stays as typed.
void ForwardingOrderTest::leavingTheSettlementKeepsAPostalCodeOfItsOwn() {
    QFETCH(QString, code);
    QFETCH(QString, settlement);
    QFETCH(bool, byPrinting);
    QFETCH(QString, expected);
    Form form;
    QVERIFY(open(form.window));
    auto& codeBox = form.at<QComboBox>("ComboBox6");
    auto& settlementBox = form.at<QComboBox>("ComboBox7");
    // Typing the code and leaving the field completes the settlement first, which the next step
    // overwrites.
    leavePicker(codeBox, code);
    settlementBox.setFocus(Qt::OtherFocusReason);
    // setEditText replaces the completed settlement with the row's settlement while focus stays in
    // the field.
    settlementBox.setEditText(settlement);
    // With Tab the field is left before the print; without it, the print click itself has to leave
    // the field.
    if (!byPrinting)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    form.clickPrint();
    // The code is checked both in the box and on the print, because both paths must agree.
    QCOMPARE(codeBox.currentText(), expected);
    // QRLabel111 holds the new postal code and QRLabel100 the new settlement, the same elements
    // the printing-straight test reads.
    QCOMPARE(form.printed().value("QRLabel111").text, expected);
    QCOMPARE(form.printed().value("QRLabel100").text, settlement);
}

// The closed title list shows the titles a clerk picks whole ("PROF. DR.", not ". DR.").
void ForwardingOrderTest::theTitleListShowsItsTitlesWhole() {
    Form form;
    QVERIFY(open(form.window));
    // The title list's line edit is measured for each title in turn.
    auto& titles = form.at<QComboBox>("ComboBox1");
    for (const QString title : {"DR", "PROF", "PROF. DR."}) {
        titles.setCurrentIndex(titles.findText(title));
        const QLineEdit& field = *titles.lineEdit();
        // The room is the line edit's content width minus its left and right text margins and 4 px
        // more.
        const int room =
            field.contentsRect().width() - field.textMargins().left() - field.textMargins().right() - 4;
        // The width the current text needs in the field's own font is compared with that room.
        const int needed = field.fontMetrics().horizontalAdvance(field.text());
        // On failure, the message gives the title, the width needed and the room available.
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("%1: %2 px in %3 px").arg(title).arg(needed).arg(room)));
    }
}

// The fixed lists hold their entries in order, repeated entries and the separator included.
void ForwardingOrderTest::fixedLists() {
    Form form;
    QVERIFY(open(form.window));
    // items() gives the combo box's entries in list order, so the checks below see order and
    // duplicates.
    const QStringList titles = items(form.at<QComboBox>("ComboBox1"));
    // The title list holds 222 entries, duplicates included.
    QCOMPARE(titles.size(), 222);
    QCOMPARE(titles.mid(0, 5), (QStringList{"DR", "PROF", "PROF. DR.", QString(36, '-'), "AA"}));
    QCOMPARE(titles.last(), QStringLiteral("DMin"));
    // The twelve entries starting at the first "MB" show repeats kept in place; "MB" appears four
    // times in all, as the count below confirms.
    QCOMPARE(titles.mid(titles.indexOf("MB"), 12),
             (QStringList{"MB", "ChB", "MB", "BS", "BM", "BS", "BMed", "MB", "BChir", "MB", "BCh", "BAO"}));
    QCOMPARE(titles.count("MB"), 4);
    QCOMPARE(titles.count("JD"), 2);
    QCOMPARE(titles.count("CE"), 2);
    // These entries contain slashes, spaces, "or" and brackets, and each must be present as one
    // whole entry.
    QVERIFY(titles.contains("MTheol/ThM/MTh"));
    QVERIFY(titles.contains("MMedSc or MMedSci"));
    QVERIFY(titles.contains("BCL (Oxon)"));
    // The prefix list is exactly these five entries, in this order.
    QCOMPARE(items(form.at<QComboBox>("ComboBox2")), (QStringList{"Ifj.", "id.", "Özv.", "Báró", "Gróf"}));
    const QStringList types = items(form.at<QComboBox>("ComboBox5"));
    QCOMPARE(types.size(), 47);
    QCOMPARE(types.mid(0, 3), (QStringList{"alsórakpart", "árok", "átjáró"}));
    // Position 14 holds an all-capitals entry followed by a lower-case one, showing the list keeps
    // its own order and casing.
    QCOMPARE(types.mid(14, 2), (QStringList{"GÁT", "határsor"}));
    QCOMPARE(types.last(), QStringLiteral("üdülőpart"));
    // ComboBox8 must hold exactly the same public-space types as ComboBox5.
    QCOMPARE(items(form.at<QComboBox>("ComboBox8")), types);
}

// The five lists read from Irsz hold every postal code or settlement in the table's order, a
// settlement of two postal codes twice.
void ForwardingOrderTest::tableLists() {
    Form form;
    QVERIFY(open(form.window));
    // Codes and settlements line up by position: 7600 goes with Pécs, 9021 with Győr and 4024 with
    // Debrecen, which is what the lookup tests depend on.
    const QStringList codes{"7600", "1011", "3525", "2000", "7621", "6720",
                            "8600", "2943", "9021", "2120", "2040", "4024"};
    const QStringList settlements{"Pécs",   "Budapest", "Miskolc", "Szentendre", "Pécs",    "Szeged",
                                  "Siófok", "Bábolna",  "Győr",    "Dunakeszi",  "Budaörs", "Debrecen"};
    // Both postal-code boxes and all three settlement boxes must follow the table's order exactly,
    // Pécs included twice.
    QCOMPARE(items(form.at<QComboBox>("ComboBox3")), codes);
    QCOMPARE(items(form.at<QComboBox>("ComboBox6")), codes);
    QCOMPARE(items(form.at<QComboBox>("ComboBox4")), settlements);
    QCOMPARE(items(form.at<QComboBox>("ComboBox7")), settlements);
    QCOMPARE(items(form.at<QComboBox>("ComboBoxEx1")), settlements);
}

// Every entry lies exactly over its box of the form's picture.
void ForwardingOrderTest::boxesLieUnderTheirControls() {
    Form form;
    QVERIFY(open(form.window));
    // The window size is fixed, so the control positions checked below are stable.
    QCOMPARE(form.window.size(), QSize(763, 561));
    QCOMPARE(form.at<QScrollArea>("ScrollBox1").size(),
             QSize(751, 505)); // the picture and a vertical scroll bar
    const auto& picture = form.at<QSvgWidget>("Image1");
    // The widget's size equals its SVG view box, so one view-box unit is one pixel on screen even
    // though the drawing's default size differs.
    QCOMPARE(picture.size(), QSize(730, 970));
    QCOMPARE(picture.renderer()->viewBox(), QRect(0, 0, 730, 970));
    QCOMPARE(picture.renderer()->defaultSize(), QSize(531, 754));
    // boxesBesideTheirControls returns a text for each control that does not sit on its box, and
    // all of them are reported on failure.
    const QStringList misplaced = boxesBesideTheirControls(picture);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join("\n")));
    // A failed check returns before this point, so the screenshot is saved only when every check
    // has passed.
    saveScreenshot(form.window);
}

// The layout as kartella-render lays it out: one A4 page, shapes, then labels, then check boxes,
// then the logo; everything within the band's top 262.5 mm; captions whole and exact.
void ForwardingOrderTest::layoutDrawsTheWholeFormOnOnePage() {
    // The renderer is run on TForm49 with two filled labels and one ticked box, and its JSON
    // output is checked here.
    const QJsonObject doc =
        renderJson("TForm49", {"--text", "QRLabel58=PROF. DR.", "--text", "QRLabel57=Győr, 2025. 03. 09.",
                               "--tick", "QRPCheckBox4"});
    // Within the band's top 262.5 mm and between the side margins.
    const testing::OneA4Sheet sheet = testing::oneA4Sheet(doc, QRectF(10, 0, 190, 10 + 262.5));
    // oneA4Sheet records every departure from one A4 page or from that area as a fault, and all
    // faults are reported together.
    QVERIFY2(sheet.faults.isEmpty(), qPrintable(sheet.faults.join("; ")));
    const QJsonArray& elements = sheet.elements;
    // The element counts by kind are 65 shapes, 118 labels, 6 check boxes and 1 picture, 190
    // elements in all.
    QCOMPARE(sheet.kinds,
             (QMap<QString, int>{{"shape", 65}, {"label", 118}, {"check-box", 6}, {"picture", 1}}));

    // Captions exactly as the paper form has them, each printed whole on its lines.
    const QStringList captions{
        "AZ ÜGYFÉL TÖLTI KI !",
        "Utánküldés megrendelése",
        "Irányitószám::",
        "Póstafiók:",
        "Az utánküldést a Megrendelővel együtt igénybevevő Hozzátartozók neve, szükség "
        "esetén névváltpzata , e-mail címe és aláírása ",
        "Kérem a részemre éekező hírlapok utánküldését az új címemre.",
        "Megrendelő aláírása"};
    QStringList texts;
    // The captions are read from the loaded layout rather than from the JSON, so each one can be
    // checked against how it was rendered.
    const printing::Layout layout = printing::Layout::loadWindow("TForm49");
    for (const printing::Element& e : layout.bands().front().elements) {
        // Labels without text are the fields filled in at print time, so only captions are
        // collected.
        if (e.kind != printing::ElementKind::Label || e.text.isEmpty())
            continue;
        texts << e.text;
        // Whole: wrapped lines lose only the blanks they broke at.
        QCOMPARE(linesOf(elementNamed(elements, e.name)).join(' ').simplified(), e.text.simplified());
    }
    // The band holds 59 captions, repeats included.
    QCOMPARE(texts.size(), 59);
    for (const QString& caption : captions)
        QVERIFY2(texts.contains(caption), qPrintable(caption));
    // "Lépcsőház:" appears three times, which contains() alone could not show.
    QCOMPARE(texts.count("Lépcsőház:"), 3);

    // Representative boxes (page millimetres: the band starts at the 10 mm margins).
    const auto boxOf = [&](const char* name) {
        // Returns the element's box as left, top, width and height in page millimetres, compared
        // exactly below.
        const QJsonObject box = elementNamed(elements, name)["box"].toObject();
        return QList<double>{box["left"].toDouble(), box["top"].toDouble(), box["width"].toDouble(),
                             box["height"].toDouble()};
    };
    QCOMPARE(boxOf("QRLabel58"), (QList<double>{60.5, 27.7, 19.1, 4.5}));
    QCOMPARE(boxOf("QRPCheckBox6"), (QList<double>{51.3, 185.4, 4.5, 4.5}));
    QCOMPARE(boxOf("QRImage1"), (QList<double>{159.5, 10.5, 39.2, 11.4}));
    QCOMPARE(elementNamed(elements, "QRImage1")["kind"].toString(), QStringLiteral("picture"));
    // The longest title must render as a single line in its box.
    QCOMPARE(linesOf(elementNamed(elements, "QRLabel58")), QStringList{"PROF. DR."});
    QCOMPARE(linesOf(elementNamed(elements, "QRLabel57")), QStringList{"Győr, 2025. 03. 09."});
    // The ticked box passed with --tick must come out ticked.
    QVERIFY(elementNamed(elements, "QRPCheckBox4")["ticked"].toBool());
    const QJsonObject title = elementNamed(elements, "QRLabel1");
    QCOMPARE(title["font"]["size"].toDouble(), 14.0);
    QVERIFY(title["font"]["bold"].toBool());
    QCOMPARE(title["align"].toString(), QStringLiteral("centre"));
}

// Every piece of a grid line that no later cell covers stays clear of the opaque text boxes, which
// would otherwise wipe it out: with every label filled, no box touches it.
void ForwardingOrderTest::gridLinesShowBesideTheTexts() {
    QStringList arguments;
    // Every label left empty in the layout gets the same sample text, so all the opaque text boxes
    // are filled and drawn.
    const printing::Layout layout = printing::Layout::loadWindow("TForm49");
    for (const printing::Element& e : layout.bands().front().elements)
        if (e.kind == printing::ElementKind::Label && e.text.isEmpty())
            arguments << "--text" << e.name + "=Őrző 12";
    // Only the first page's elements are examined.
    const QJsonArray elements = renderJson("TForm49", arguments)["pages"][0]["elements"].toArray();
    const auto rectOf = [](const QJsonValue& e) {
        const QJsonObject box = e["box"].toObject();
        return QRectF(box["left"].toDouble(), box["top"].toDouble(), box["width"].toDouble(),
                      box["height"].toDouble());
    };
    QList<QRectF> shapes, texts;
    for (const QJsonValue& e : elements) {
        if (e["kind"] == "shape")
            shapes << rectOf(e);
        else if (e["kind"] == "label" && e["opaque"].toBool())
            texts << rectOf(e).adjusted(-0.05, -0.05, 0.05, 0.05);
    }
    // All 65 shapes must be present, or the coverage check below would run on a partial grid.
    QCOMPARE(shapes.size(), 65);
    QStringList wiped;
    // Shapes are taken in drawing order; a later cell is drawn over the edges of earlier ones, so
    // a point inside a later cell needs no check.
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        const QRectF cell = shapes[i];
        const QList<QLineF> edges{{cell.topLeft(), cell.topRight()},
                                  {cell.bottomLeft(), cell.bottomRight()},
                                  {cell.topLeft(), cell.bottomLeft()},
                                  {cell.topRight(), cell.bottomRight()}};
        for (const QLineF& edge : edges)
            for (double at = 0.3; at < edge.length() - 0.3; at += 0.25) {
                const QPointF point = edge.pointAt(at / edge.length());
                const bool covered =
                    std::any_of(shapes.begin() + i + 1, shapes.end(), [&](const QRectF& later) {
                        return later.adjusted(0.05, 0.05, -0.05, -0.05).contains(point);
                    });
                // A point is wiped when no later cell covers it and it falls inside any opaque
                // text box.
                if (!covered && std::any_of(texts.begin(), texts.end(),
                                            [&](const QRectF& text) { return text.contains(point); }))
                    wiped << QStringLiteral("shape %1 at %2,%3").arg(i + 1).arg(point.x()).arg(point.y());
            }
    }
    // Only the first 20 wiped points are listed, to keep the failure message short.
    QVERIFY2(wiped.isEmpty(), qPrintable(wiped.mid(0, 20).join("\n")));
}

// QTEST_MAIN supplies main(), which runs every slot of the test class; the .moc include that
// follows is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ForwardingOrderTest)
#include "forwarding_order_test.moc"
