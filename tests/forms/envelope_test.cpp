/*
 * Tests the envelope window TForm2 by driving its controls against an open database, the seven
 * envelope layouts and scripted dialogs. The Envelope fixture creates every layout first and gives
 * the window a lookup callback that records each layout name it asks for. A test can therefore
 * tell which layout a print reached from lookedUp and from which layout has a prepared report.
 * Each test shows the window, fills its controls and clicks BitBtn1. It then checks the recorded
 * messages and shown windows, the prepared report through printed(), and the tables through
 * names() and record(). Answers are queued with answer() before the print, and the window's
 * questions use them in the order they are asked.
 */
#include "forms/envelope/tform2.h"

#include "app/windows.h"
#include "data/database.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/preview_window.h"
#include "tests/support/database_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_contexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>
#include <sqlite3.h>

using namespace kartella;

namespace {

using testing::Party;

// One layout per entry of the size list, in the list's order: C6 to TForm7, LA4 to TForm14 and so
// on, down to B5 to TForm20, as sizeSelectsLayoutAndPage_data pairs them. That test walks this
// list to check that only the chosen layout was prepared.
const QStringList envelopeLayouts{"TForm7", "TForm14", "TForm16", "TForm17", "TForm18", "TForm19", "TForm20"};

// A program directory with its tables open, the seven envelope layouts and the window.
class Envelope : public testing::OpenDatabase {
public:
    // The layouts must exist before the window, because its lookup callback reads them. layouts.at
    // throws std::out_of_range for a name outside envelopeLayouts, so a lookup of an unexpected
    // layout fails loudly instead of creating one.
    Envelope() {
        for (const QString& name : envelopeLayouts)
            layouts[name] = printing::LayoutWindow::create(name);
        window = std::make_unique<TForm2>(
            testing::windowContext(db, [this](const QString& name) -> printing::LayoutWindow& {
                // The name is recorded before the lookup, so lookedUp also lists a name whose
                // lookup then throws.
                lookedUp << name;
                return *layouts.at(name);
            }));
    }

    // Finds a child widget of the window by object name and type. qFatal aborts the whole test run
    // when it is absent, so callers never get a null reference; the wrong type counts as absent.
    template <typename W> W& control(const char* name) {
        W* w = window->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return *w;
    }
    QComboBox& combo(const char* name) { return control<QComboBox>(name); }
    QLineEdit& edit(const char* name) { return control<QLineEdit>(name); }

    // Shows the window as the main menu would (FormShow runs) and leaves it open.
    void show() { window->show(); }

    // The click runs the window's print handler synchronously. Any preview or question goes
    // through the scripted dialogs, so the call returns only once the whole print action, storing
    // included, is over.
    void print() { control<QPushButton>("BitBtn1").click(); }

    // Owned here rather than by the window. An ordered std::map keyed by layout name.
    std::map<QString, std::unique_ptr<printing::LayoutWindow>> layouts;
    // Layout names in the order the window requested them; empty means the print never reached a
    // layout.
    QStringList lookedUp;
    // Declared after layouts, so it is destroyed before them: members are destroyed in reverse
    // order of declaration, and the window's callback refers to layouts.
    std::unique_ptr<TForm2> window;
};

// The combo box's list entries, not its edit text, so a typed name shows up only once the window
// has added it to the list.
QStringList items(const QComboBox& box) {
    QStringList result;
    for (int i = 0; i < box.count(); ++i)
        result << box.itemText(i);
    return result;
}

// The text an element printed, its lines joined by "|"; a null string when it did not print.
QString printed(const printing::Report& report, const QString& element, int page = 0) {
    // Takes the first element with that name on the given page, in band order. pages.at throws if
    // the report has fewer pages than page + 1.
    for (const printing::PlacedBand& band : report.pages.at(page).bands)
        for (const printing::PlacedElement& e : band.elements)
            if (e.name == element) {
                QStringList lines;
                for (const printing::TextLine& line : e.lines)
                    lines << line.text;
                return lines.join('|');
            }
    // QString equality treats a null and an empty string alike. A comparison with QString()
    // therefore passes both for an element that printed no text and for one that did not print at
    // all.
    return QString();
}

// Moves the table's cursor from the first record to eof, so a caller must not rely on the current
// record afterwards; yields each NEV value in table order.
QStringList names(data::Table& table) {
    QStringList result;
    for (table.first(); !table.eof(); table.next())
        result << table.fieldAsText("NEV");
    return result;
}

// locate positions the cursor on a record whose NEV equals name exactly, and the fields are then
// read from that record. The "<missing>" sentinel matches the data rows that expect no record.
QStringList record(data::Table& table, const QString& name, const QStringList& fields) {
    QStringList result;
    if (!table.locate("NEV", name))
        return {"<missing>"};
    for (const QString& f : fields)
        result << table.fieldAsText(f);
    return result;
}

// Parties are given as name, postal code, settlement, street. storeQuestion's expected records
// read them back as TELEP, CIM, IRSZ; for example, "Fiók" gives Szeged, Tisza L. krt. 5., 6720.
const QList<Party> senders{{"Iroda Kft.", "1011", "Budapest", "Fő utca 1."},
                           {"Fiók", "6720", "Szeged", "Tisza L. krt. 5."}};
const QList<Party> partners{{"Kovács Béla", "9021", "Győr", "Baross út 3."},
                            {"Szabó Anna", "7621", "Pécs", "Király u. 4."}};

} // namespace

class EnvelopeTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row. A fresh ScriptedDialogs drops the
    // messages, shown windows and unused answers of the previous run.
    void init() {
        m_dialogs = ScriptedDialogs();
        setDialogs(&m_dialogs);
    }
    // Detaches the dialogs, so nothing reaches m_dialogs between or after the tests.
    void cleanup() { setDialogs(nullptr); }

    void sizeSelectsLayoutAndPage_data();
    void sizeSelectsLayoutAndPage();
    void missingSize_data();
    void missingSize();
    void fillsEveryLabelAsTyped();
    void showResetsTheWindow();
    void pickersAndLookupsFillTheAddresses();
    void storeQuestion_data();
    void storeQuestion();
    void storedNameJoinsItsPickerAtOnce();
    void failedStoreLeavesTheTableUsable();
    void longNamesAndAddressesAreStoredWhole();
    void programWiresTheWindowToItsLayouts();
    void envelopesForMarkedPartners();
    void noMarkedPartner();
    void marksStayUntilPrintedOrSaved_data();
    void marksStayUntilPrintedOrSaved();

private:
    ScriptedDialogs m_dialogs;
};

// width is the longer side because the envelopes print landscape: "C6 - 114*162" expects a page
// 162 wide and 114 long. The typed rows check that exact edit text counts the same as picking the
// entry.
void EnvelopeTest::sizeSelectsLayoutAndPage_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    QTest::newRow("C6") << "C6 - 114*162" << false << "TForm7" << 162.0 << 114.0;
    QTest::newRow("LA4") << "LA4 - 110*220" << false << "TForm14" << 220.0 << 110.0;
    QTest::newRow("C6/C5") << "C6/C5 - 114*229" << false << "TForm16" << 229.0 << 114.0;
    QTest::newRow("C5") << "C5 - 162*229" << false << "TForm17" << 229.0 << 162.0;
    QTest::newRow("C4") << "C4 - 229*324" << false << "TForm18" << 324.0 << 229.0;
    QTest::newRow("B6") << "B6 - 125*176" << false << "TForm19" << 176.0 << 125.0;
    QTest::newRow("B5") << "B5 - 176*250" << false << "TForm20" << 250.0 << 176.0;
    QTest::newRow("B5 typed") << "B5 - 176*250" << true << "TForm20" << 250.0 << 176.0;
    QTest::newRow("C6/C5 typed") << "C6/C5 - 114*229" << true << "TForm16" << 229.0 << 114.0;
}

// Each entry of the size list, picked or typed exactly, prints one landscape envelope page
// through its own layout, touches no other layout and asks no question about the size.
void EnvelopeTest::sizeSelectsLayoutAndPage() {
    QFETCH(QString, entry);
    QFETCH(bool, typed);
    QFETCH(QString, layout);
    QFETCH(double, width);
    QFETCH(double, length);
    Envelope e;
    e.show();
    QComboBox& size = e.combo("ComboBox1");
    // The list holds the seven sizes in the same order as envelopeLayouts, so an index picks a
    // layout: index 0 gives TForm7 and index 6 gives TForm20, as other tests rely on.
    QCOMPARE(items(size), (QStringList{"C6 - 114*162", "LA4 - 110*220", "C6/C5 - 114*229", "C5 - 162*229",
                                       "C4 - 229*324", "B6 - 125*176", "B5 - 176*250"}));
    if (typed)
        size.setEditText(entry);
    else
        size.setCurrentIndex(items(size).indexOf(entry));
    // Gives QRLabel5 a known text to check on the page; no answer is queued for the store question
    // this print raises.
    e.combo("ComboBox3").setEditText("Kovács Béla");

    e.print();

    QCOMPARE(e.lookedUp, QStringList{layout});
    QCOMPARE(m_dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(m_dialogs.messages.size(), 1); // only the store question
    QCOMPARE(m_dialogs.messages[0].text, QString("Tároljuk a megadott adatokat ?"));
    QCOMPARE(m_dialogs.messages[0].caption, QString("Figyelem:"));
    // A prepared report exists for the chosen layout only, so the size picked no other layout
    // along the way.
    for (const QString& other : envelopeLayouts)
        QCOMPARE(e.layouts[other]->prepared() != nullptr, other == layout);
    const printing::Report& report = *e.layouts[layout]->prepared();
    QCOMPARE(report.pages.size(), size_t(1));
    QCOMPARE(report.orientation, printing::Orientation::Landscape);
    QCOMPARE(report.pages[0].width.value(), width);
    QCOMPARE(report.pages[0].length.value(), length);
    QCOMPARE(printed(report, "QRLabel5"), QString("Kovács Béla"));
    // Every element prints on the envelope.
    for (const printing::PlacedBand& band : report.pages[0].bands)
        for (const printing::PlacedElement& element : band.elements) {
            // Every element must fit inside the page, for example 0 to 162 mm across and 0 to 114
            // mm down for C6.
            QVERIFY2(element.box.left.value() >= 0 && element.box.right().value() <= width,
                     qPrintable(element.name));
            QVERIFY2(element.box.top.value() >= 0 && element.box.bottom().value() <= length,
                     qPrintable(element.name));
        }
}

void EnvelopeTest::missingSize_data() {
    QTest::addColumn<QString>("text");
    // Only exact entries count: a lower-case letter, a trailing blank or an unlisted text is
    // rejected like an empty field.
    QTest::newRow("empty") << "";
    QTest::newRow("lower-case c") << "c6 - 114*162";
    QTest::newRow("trailing blank") << "B5 - 176*250 ";
    QTest::newRow("other text") << "A4";
}

void EnvelopeTest::missingSize() {
    QFETCH(QString, text);
    Envelope e;
    e.show();
    // A new sender name is typed so that storing would be possible; the size check must stop the
    // print before the store question.
    e.combo("ComboBox2").setEditText("Új Feladó");
    e.combo("ComboBox1").setEditText(text);

    e.print();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, QString("information"));
    QCOMPARE(m_dialogs.messages[0].text, QString("Nincs megadva vagy hibás a méret adat !!!"));
    QVERIFY(m_dialogs.shownWindows.isEmpty());
    QVERIFY(e.lookedUp.isEmpty());
    // The sender table stays empty and the typed name stays in the picker, so the clerk can
    // correct the size and print again.
    QCOMPARE(e.db.tbl_Felado.recordCount(), 0); // not offered for storing either
    QCOMPARE(e.combo("ComboBox2").currentText(), QString("Új Feladó"));
}

// The eight labels take the entries exactly as they stand, and a later print overwrites all
// of them, so an emptied field does not reprint the earlier text.
void EnvelopeTest::fillsEveryLabelAsTyped() {
    Envelope e;
    e.show();
    // Index 0 selects C6, so the report is read from TForm7.
    e.combo("ComboBox1").setCurrentIndex(0);
    // Leading and trailing blanks and mixed case check that the labels get the entries untrimmed
    // and unchanged.
    const std::map<const char*, QString> entries{{"ComboBox2", " iroda kft "},
                                                 {"Edit2", "Budapest"},
                                                 {"Edit3", "Fő utca 1.  "},
                                                 {"Edit4", "1011"},
                                                 {"ComboBox3", "ÁRVÍZTŰRŐ tükörfúrógép"},
                                                 {"Edit6", "  Győr"},
                                                 {"Edit7", "Baross út 3."},
                                                 {"Edit8", "9021"}};
    // A name that is a combo box gets edit text; any other name must be a line edit, or edit()
    // aborts the run.
    for (const auto& [name, text] : entries) {
        if (auto* combo = e.window->findChild<QComboBox*>(name))
            combo->setEditText(text);
        else
            e.edit(name).setText(text);
    }
    e.print();
    const printing::Report* report = e.layouts["TForm7"]->prepared();
    const std::map<const char*, const char*> target{
        {"ComboBox2", "QRLabel1"}, {"Edit2", "QRLabel2"}, {"Edit3", "QRLabel3"}, {"Edit4", "QRLabel4"},
        {"ComboBox3", "QRLabel5"}, {"Edit6", "QRLabel6"}, {"Edit7", "QRLabel7"}, {"Edit8", "QRLabel8"}};
    for (const auto& [control, element] : target)
        QCOMPARE(printed(*report, element), entries.at(control));

    e.edit("Edit3").clear();
    e.combo("ComboBox3").setEditText("");
    e.print();
    // Fetched again so the checks read the second print's report.
    report = e.layouts["TForm7"]->prepared();
    // An emptied field leaves its label empty rather than keeping " iroda kft "-like text from the
    // earlier print, while the untouched sender still prints as before.
    QCOMPARE(printed(*report, "QRLabel3"), QString());
    QCOMPARE(printed(*report, "QRLabel5"), QString());
    QCOMPARE(printed(*report, "QRLabel1"), QString(" iroda kft "));
}

void EnvelopeTest::showResetsTheWindow() {
    Envelope e;
    testing::addParties(e.db.tbl_Partner, partners);
    testing::addParties(e.db.tbl_Felado, senders);
    e.show();
    QCOMPARE(items(e.combo("ComboBox2")), (QStringList{"Iroda Kft.", "Fiók"}));
    QCOMPARE(items(e.combo("ComboBox3")), (QStringList{"Kovács Béla", "Szabó Anna"}));

    e.combo("ComboBox1").setCurrentIndex(3);
    e.combo("ComboBox2").setCurrentIndex(1);
    e.combo("ComboBox3").setEditText("Valaki");
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit8"})
        e.edit(name).setText("x");
    // Added while the window is open: the picker gains it only when the window is shown again.
    testing::addParties(e.db.tbl_Partner, {{"Harmadik", "", "", ""}});
    e.window->hide();
    // Showing again clears every entry and picker selection and reloads the name lists from the
    // tables. The size list keeps exactly seven entries, so reloading does not append them twice.
    e.show();

    for (const char* name : {"ComboBox1", "ComboBox2", "ComboBox3"}) {
        QCOMPARE(e.combo(name).currentText(), QString());
        QCOMPARE(e.combo(name).currentIndex(), -1);
    }
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit6", "Edit7", "Edit8"})
        QCOMPARE(e.edit(name).text(), QString());
    QCOMPARE(e.combo("ComboBox1").count(), 7);
    QCOMPARE(items(e.combo("ComboBox3")), (QStringList{"Kovács Béla", "Szabó Anna", "Harmadik"}));
}

void EnvelopeTest::pickersAndLookupsFillTheAddresses() {
    Envelope e;
    testing::addParties(e.db.tbl_Partner, partners);
    testing::addParties(e.db.tbl_Felado, senders);
    // Fills the postal code table Irsz with two code and settlement pairs used by the lookups
    // below.
    for (const auto& [code, settlement] :
         QList<std::pair<QString, QString>>{{"1011", "Budapest"}, {"6720", "Szeged"}}) {
        e.db.tbl_Irsz.insert();
        e.db.tbl_Irsz.setFieldAsText("IRSZ", code);
        e.db.tbl_Irsz.setFieldAsText("TELEP", settlement);
        e.db.tbl_Irsz.post();
    }
    e.show();
    // Focus changes send focus-out events only while the window is active, and the lookups below
    // run on leaving a field.
    QVERIFY(QTest::qWaitForWindowActive(e.window.get()));
    // Focuses the control and then moves focus to the print button, so the control's leave
    // handling runs.
    const auto leave = [&](QWidget& from) {
        from.setFocus();
        e.control<QPushButton>("BitBtn1").setFocus(Qt::TabFocusReason);
    };
    const auto fields = [&](const char* a, const char* b, const char* c) {
        return QStringList{e.edit(a).text(), e.edit(b).text(), e.edit(c).text()};
    };

    // Index 1 is "Fiók", the second sender; leaving the picker copies its settlement, street and
    // postal code into the sender fields.
    e.combo("ComboBox2").setCurrentIndex(1);
    leave(e.combo("ComboBox2"));
    QCOMPARE(fields("Edit2", "Edit3", "Edit4"), (QStringList{"Szeged", "Tisza L. krt. 5.", "6720"}));
    e.combo("ComboBox3").setEditText("Szabó Anna");
    leave(e.combo("ComboBox3"));
    QCOMPARE(fields("Edit6", "Edit7", "Edit8"), (QStringList{"Pécs", "Király u. 4.", "7621"}));

    // A postal code found in Irsz sets the settlement. The unknown 9999 leaves the earlier
    // "Budapest" in place.
    e.edit("Edit4").setText("1011");
    leave(e.edit("Edit4"));
    QCOMPARE(e.edit("Edit2").text(), QString("Budapest"));
    e.edit("Edit4").setText("9999"); // not in Irsz: the settlement stays
    leave(e.edit("Edit4"));
    QCOMPARE(e.edit("Edit2").text(), QString("Budapest"));
    // The lookup also runs the other way, from settlement to postal code, and the addressee fields
    // behave like the sender fields.
    e.edit("Edit6").setText("Szeged");
    leave(e.edit("Edit6"));
    QCOMPARE(e.edit("Edit8").text(), QString("6720"));
    e.edit("Edit8").setText("1011");
    leave(e.edit("Edit8"));
    QCOMPARE(e.edit("Edit6").text(), QString("Budapest"));
    e.edit("Edit2").setText("Szeged");
    leave(e.edit("Edit2"));
    QCOMPARE(e.edit("Edit4").text(), QString("6720"));
}

void EnvelopeTest::storeQuestion_data() {
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("addressee");
    QTest::addColumn<bool>("yes");
    // With this flag set, each table first gets a record with an empty name and "régi" address, so
    // an empty picker finds an existing record.
    QTest::addColumn<bool>("emptyNamesStored"); // the tables already hold an empty-named record each
    QTest::addColumn<QStringList>("senderNames");
    QTest::addColumn<QStringList>("addresseeNames");
    // TELEP, CIM, IRSZ of the first record of the sender's and of the addressee's name afterwards.
    QTest::addColumn<QStringList>("senderRecord");
    QTest::addColumn<QStringList>("addresseeRecord");
    const QStringList knownSenders{"Iroda Kft.", "Fiók"};
    const QStringList knownPartners{"Kovács Béla", "Szabó Anna"};
    const QStringList typedSender{"Eger", "Dobó tér 1.", "3300"};
    const QStringList typedAddressee{"Sopron", "Várkerület 2.", "9400"};
    const QStringList missing{"<missing>"};
    // The known sender keeps its stored Szeged address although the window shows Eger; only the
    // new addressee is stored, with the typed address.
    QTest::newRow("known sender, new addressee")
        << "Fiók"
        << "Új Címzett" << true << false << knownSenders << (knownPartners + QStringList{"Új Címzett"})
        << QStringList{"Szeged", "Tisza L. krt. 5.", "6720"} << typedAddressee;
    QTest::newRow("both known") << "Iroda Kft."
                                << "Szabó Anna" << true << false << knownSenders << knownPartners
                                << QStringList{"Budapest", "Fő utca 1.", "1011"}
                                << QStringList{"Pécs", "Király u. 4.", "7621"};
    // Answering No stores neither party, so record() finds neither name.
    QTest::newRow("both new, No") << "Új Feladó"
                                  << "Új Címzett" << false << false << knownSenders << knownPartners
                                  << missing << missing;
    QTest::newRow("new sender, known addressee")
        << "Új Feladó"
        << "Kovács Béla" << true << false << (knownSenders + QStringList{"Új Feladó"}) << knownPartners
        << typedSender << QStringList{"Győr", "Baross út 3.", "9021"};
    // Names are compared exactly: lower-case forms of known names are stored as new records with
    // the typed addresses.
    QTest::newRow("case differs: new")
        << "iroda kft."
        << "kovács béla" << true << false << (knownSenders + QStringList{"iroda kft."})
        << (knownPartners + QStringList{"kovács béla"}) << typedSender << typedAddressee;
    // Empty pickers are names too: with no empty-named record yet, one is stored in each table.
    QTest::newRow("empty pickers") << ""
                                   << "" << true << false << (knownSenders + QStringList{""})
                                   << (knownPartners + QStringList{""}) << typedSender << typedAddressee;
    // The existing empty-named records are found, so nothing is added and their "régi" addresses
    // stay unchanged.
    QTest::newRow("empty pickers, empty names stored")
        << ""
        << "" << true << true << (knownSenders + QStringList{""}) << (knownPartners + QStringList{""})
        << QStringList{"régi", "régi", "1"} << QStringList{"régi", "régi", "2"};
}

// After the preview, Yes stores each party whose exact name the table does not hold; an
// existing record is never changed, whatever address the window shows.
void EnvelopeTest::storeQuestion() {
    QFETCH(QString, sender);
    QFETCH(QString, addressee);
    QFETCH(bool, yes);
    QFETCH(bool, emptyNamesStored);
    QFETCH(QStringList, senderNames);
    QFETCH(QStringList, addresseeNames);
    QFETCH(QStringList, senderRecord);
    QFETCH(QStringList, addresseeRecord);
    Envelope e;
    testing::addParties(e.db.tbl_Felado, senders);
    testing::addParties(e.db.tbl_Partner, partners);
    if (emptyNamesStored) {
        testing::addParties(e.db.tbl_Felado, {{"", "1", "régi", "régi"}});
        testing::addParties(e.db.tbl_Partner, {{"", "2", "régi", "régi"}});
    }
    e.show();
    // Index 6 selects B5, a valid size, so the print goes on to the preview and the store
    // question.
    e.combo("ComboBox1").setCurrentIndex(6);
    e.combo("ComboBox2").setEditText(sender);
    e.edit("Edit2").setText("Eger");
    e.edit("Edit3").setText("Dobó tér 1.");
    e.edit("Edit4").setText("3300");
    e.combo("ComboBox3").setEditText(addressee);
    e.edit("Edit6").setText("Sopron");
    e.edit("Edit7").setText("Várkerület 2.");
    e.edit("Edit8").setText("9400");
    // The single queued answer decides the store question asked after the preview.
    m_dialogs.answer(yes);

    e.print();

    QCOMPARE(m_dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(names(e.db.tbl_Felado), senderNames);
    QCOMPARE(names(e.db.tbl_Partner), addresseeNames);
    QCOMPARE(items(e.combo("ComboBox2")), senderNames);
    QCOMPARE(items(e.combo("ComboBox3")), addresseeNames);
    QCOMPARE(record(e.db.tbl_Felado, sender, {"TELEP", "CIM", "IRSZ"}), senderRecord);
    QCOMPARE(record(e.db.tbl_Partner, addressee, {"TELEP", "CIM", "IRSZ"}), addresseeRecord);
    // A new record holds nothing else: no country, no type, no label mark.
    if (senderRecord == QStringList{"Eger", "Dobó tér 1.", "3300"})
        QCOMPARE(record(e.db.tbl_Felado, sender, {"ORSZ", "TMP"}), (QStringList{"", ""}));
    if (addresseeRecord == QStringList{"Sopron", "Várkerület 2.", "9400"})
        QCOMPARE(record(e.db.tbl_Partner, addressee, {"ORSZ", "TIP", "TMP"}), (QStringList{"", "", ""}));
    // The entries stay for another print.
    QCOMPARE(e.combo("ComboBox2").currentText(), sender);
    QCOMPARE(e.edit("Edit8").text(), QString("9400"));
}

// A name stored once is found the next time, so a second Yes does not store it again.
void EnvelopeTest::storedNameJoinsItsPickerAtOnce() {
    Envelope e;
    e.show();
    e.combo("ComboBox1").setCurrentIndex(0);
    e.combo("ComboBox2").setEditText("Új Feladó");
    // One answer for each print. With an empty addressee picker, the first Yes also stores an
    // empty-named partner, which is why the partner table ends with one empty name.
    m_dialogs.answer(true);
    m_dialogs.answer(true);
    e.print();
    e.print();
    QCOMPARE(items(e.combo("ComboBox2")), QStringList{"Új Feladó"});
    QCOMPARE(names(e.db.tbl_Felado), QStringList{"Új Feladó"});
    QCOMPARE(names(e.db.tbl_Partner), QStringList{""});
    QCOMPARE(e.combo("ComboBox2").currentText(), QString("Új Feladó"));
}

// A sender the database refuses fails the post with a database error; the insert is dropped,
// so the table is browsing again and the next print stores normally.
void EnvelopeTest::failedStoreLeavesTheTableUsable() {
    Envelope e;
    e.show();
    e.combo("ComboBox1").setCurrentIndex(0);
    e.combo("ComboBox2").setEditText("Elutasított");
    e.combo("ComboBox3").setEditText("Címzett");
    {
        // Another program refuses that one name in the file.
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(qPrintable(e.dir.filePath("Felado.db")), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db,
                              "CREATE TRIGGER refuse BEFORE INSERT ON Felado WHEN NEW.NEV = 'Elutasított' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(db);
    }
    m_dialogs.answer(true);
    // The sender's store fails first and ends the action, so the addressee "Címzett" is not stored
    // either, as the partner count of 0 shows.
    e.print(); // the refusal ends the action and reaches the standard error report
    QCOMPARE(m_dialogs.messages.last().kind, QString("error"));
    // The failed insert is dropped and the table is back in Browse state; a table left in insert
    // state would make the next store fail as well.
    QCOMPARE(e.db.tbl_Felado.state(), data::Table::State::Browse);
    QCOMPARE(e.db.tbl_Felado.recordCount(), 0);
    QCOMPARE(e.db.tbl_Partner.recordCount(), 0);
    QCOMPARE(e.combo("ComboBox2").count(), 0);

    // A different name is accepted by the trigger. With one answer queued, the second print stores
    // both the sender and the still-typed addressee.
    e.combo("ComboBox2").setEditText("Rövid");
    m_dialogs.answer(true);
    e.print();
    QCOMPARE(names(e.db.tbl_Felado), QStringList{"Rövid"});
    QCOMPARE(names(e.db.tbl_Partner), QStringList{"Címzett"});
}

// Whatever the window lets the user type is stored whole: a 40-character addressee, a long
// settlement and street, and the longest text the fields take.
void EnvelopeTest::longNamesAndAddressesAreStoredWhole() {
    Envelope e;
    e.show();
    e.combo("ComboBox1").setCurrentIndex(0);
    // 39 characters, so with "X" the addressee name is exactly 40 characters long.
    const QString addressee = "Kovácsné Szabó-Nagy Erzsébet Ilona dr. ";
    QCOMPARE(addressee.size(), 39);
    // 300 characters are more than the field takes. The window keeps only data::partyTextSize of
    // them, and that truncated name is the one printed and stored.
    e.combo("ComboBox2").setEditText(QString(300, QChar('F')));
    e.combo("ComboBox3").setEditText(addressee + "X");
    e.edit("Edit6").setText("Hódmezővásárhely-Kútvölgy tanyák és külterületek");
    e.edit("Edit7").setText("Szent-Györgyi Albert utca 123. B épület 4. emelet 12. ajtó");
    m_dialogs.answer(true); // the sender's name cannot print whole: printed anyway
    m_dialogs.answer(true); // and stored
    e.print();
    QCOMPARE(e.db.tbl_Partner.recordCount(), 1);
    QVERIFY(e.db.tbl_Partner.locate("NEV", addressee + "X"));
    QCOMPARE(e.db.tbl_Partner.fieldAsText("TELEP"),
             QString("Hódmezővásárhely-Kútvölgy tanyák és külterületek"));
    QCOMPARE(e.db.tbl_Partner.fieldAsText("CIM"),
             QString("Szent-Györgyi Albert utca 123. B épület 4. emelet 12. ajtó"));
    // The window takes no more than the table holds, so what it shows is what is stored.
    QCOMPARE(e.combo("ComboBox2").currentText(), QString(data::partyTextSize, QChar('F')));
    QVERIFY(e.db.tbl_Felado.locate("NEV", QString(data::partyTextSize, QChar('F'))));
}

// The program's registry creates the window before its layouts; a print still reaches the
// layout of the chosen size.
void EnvelopeTest::programWiresTheWindowToItsLayouts() {
    Envelope e;
    // The program's own registry, built on the fixture's database; the fixture's window and
    // layouts go unused in this test.
    Windows windows(e.db);
    auto* window = qobject_cast<TForm2*>(windows.window("TForm2"));
    QVERIFY(window);
    window->show();
    // Index 6 is B5, so TForm20 must be prepared and TForm17, the layout for C5, must not.
    window->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(6);
    window->findChild<QComboBox*>("ComboBox2")->setEditText("Iroda Kft.");
    window->findChild<QPushButton*>("BitBtn1")->click();
    QCOMPARE(m_dialogs.shownWindows, QStringList{"PreviewWindow"});
    QVERIFY(windows.layout("TForm20")->prepared());
    QCOMPARE(printed(*windows.layout("TForm20")->prepared(), "QRLabel1"), QString("Iroda Kft."));
    QVERIFY(!windows.layout("TForm17")->prepared());
}

// One envelope per marked partner, in the table's order, all in one preview; the addressee fields
// are out of use meanwhile, nothing is offered for storing, and the marks go once the envelopes
// were saved.
void EnvelopeTest::envelopesForMarkedPartners() {
    Envelope e;
    testing::addParties(e.db.tbl_Partner, {{"Tóth Ede", "1011", "Budapest", "Fő u. 2."},
                                           {"Kovács Béla", "9021", "Győr", "Baross út 3."},
                                           {"Szabó Anna", "7621", "Pécs", "Király u. 4."},
                                           {"Ács Ida", "6720", "Szeged", "Kárász u. 9."}});
    // Marks three of the four partners by setting TMP to "X", in an order different from the
    // table's record order.
    for (const char* name : {"Tóth Ede", "Ács Ida", "Szabó Anna"}) {
        QVERIFY(e.db.tbl_Partner.locate("NEV", name));
        e.db.tbl_Partner.edit();
        e.db.tbl_Partner.setFieldAsText("TMP", "X");
        e.db.tbl_Partner.post();
    }
    e.show();
    // Ticking the box disables the addressee picker and fields, because the addressees come from
    // the marked partners.
    QCheckBox& batch = e.control<QCheckBox>("MarkedPartners");
    batch.setChecked(true);
    for (const char* name : {"ComboBox3", "Edit6", "Edit7", "Edit8"})
        QVERIFY2(!e.control<QWidget>(name).isEnabled(), name);
    e.combo("ComboBox1").setCurrentIndex(6);
    e.combo("ComboBox2").setEditText("Iroda Kft.");
    e.edit("Edit2").setText("Eger");
    e.edit("Edit3").setText("Dobó tér 1.");
    e.edit("Edit4").setText("3300");
    // -1 shows whether the preview callback ran at all; it is set to the number of marks seen
    // while the preview is open.
    int marksWhileShown = -1;
    m_dialogs.onShow("PreviewWindow", [&](QWidget& preview) {
        marksWhileShown = 0;
        for (e.db.tbl_Partner.first(); !e.db.tbl_Partner.eof(); e.db.tbl_Partner.next())
            marksWhileShown += e.db.tbl_Partner.fieldAsText("TMP") == "X";
        // Saving the envelopes from the preview is what lets the marks be cleared; while the
        // preview is open, all 3 marks are still set.
        QVERIFY(dynamic_cast<printing::PreviewWindow&>(preview).savePdf(e.dir.filePath("envelopes.pdf")));
    });
    // Unused if no question is asked, which the empty message list below confirms.
    m_dialogs.answer(true); // a store question would take it

    e.print();

    QCOMPARE(m_dialogs.shownWindows, QStringList{"PreviewWindow"});
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(marksWhileShown, 3);
    const printing::Report& report = *e.layouts.at("TForm20")->prepared();
    // One page per marked partner; the sender entries repeat on every page.
    QCOMPARE(int(report.pages.size()), 3);
    // The partner table's order (its records' order), not the order of marking.
    const QList<QStringList> expected{{"Tóth Ede", "Budapest", "Fő u. 2.", "1011"},
                                      {"Szabó Anna", "Pécs", "Király u. 4.", "7621"},
                                      {"Ács Ida", "Szeged", "Kárász u. 9.", "6720"}};
    for (int page = 0; page < 3; ++page) {
        QStringList addressee, sender;
        for (const char* element : {"QRLabel5", "QRLabel6", "QRLabel7", "QRLabel8"})
            addressee << printed(report, element, page);
        for (const char* element : {"QRLabel1", "QRLabel2", "QRLabel3", "QRLabel4"})
            sender << printed(report, element, page);
        QCOMPARE(addressee, expected[page]);
        QCOMPARE(sender, (QStringList{"Iroda Kft.", "Eger", "Dobó tér 1.", "3300"}));
    }
    // Nothing stored, every mark gone, the whole table shown again.
    QCOMPARE(e.db.tbl_Felado.recordCount(), 0);
    QCOMPARE(e.db.tbl_Partner.recordCount(), 4);
    for (e.db.tbl_Partner.first(); !e.db.tbl_Partner.eof(); e.db.tbl_Partner.next())
        QCOMPARE(e.db.tbl_Partner.fieldAsText("TMP"), QString());

    // Showing the window again unticks the choice and gives the addressee fields back.
    e.window->hide();
    e.show();
    QVERIFY(!batch.isChecked());
    for (const char* name : {"ComboBox3", "Edit6", "Edit7", "Edit8"})
        QVERIFY2(e.control<QWidget>(name).isEnabled(), name);
}

// The box is ticked but no partner carries a mark, so the print stops with an information message
// before any preview.
void EnvelopeTest::noMarkedPartner() {
    Envelope e;
    testing::addParties(e.db.tbl_Partner, partners);
    e.show();
    e.control<QCheckBox>("MarkedPartners").setChecked(true);
    e.combo("ComboBox1").setCurrentIndex(0);

    e.print();

    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, QString("information"));
    QCOMPARE(m_dialogs.messages[0].text, QString("Nincs nyomtatásra kijelölt partner !"));
    QVERIFY(m_dialogs.shownWindows.isEmpty());
    // The partner table is left unfiltered with both records visible, just as before the print.
    QVERIFY(!e.db.tbl_Partner.filtered());
    QCOMPARE(e.db.tbl_Partner.recordCount(), 2);
}

void EnvelopeTest::marksStayUntilPrintedOrSaved_data() {
    // Comma-separated steps that the preview callback runs in order; an empty text only closes the
    // preview.
    QTest::addColumn<QString>("inPreview"); // what the clerk does in the preview before closing it
    QTest::addColumn<int>("marksAfter");
    QTest::newRow("closed") << "" << 2;
    QTest::newRow("print dialog cancelled") << "print, cancel" << 2;
    // The printer writes to a path under folders that do not exist, so printing fails.
    QTest::newRow("printer unreachable") << "print to nowhere" << 2;
    QTest::newRow("save failed") << "save to nowhere" << 2;
    QTest::newRow("printed") << "print" << 0;
    QTest::newRow("saved") << "save" << 0;
    // A successful print after a failed save still clears the marks.
    QTest::newRow("save failed, then printed") << "save to nowhere, print" << 0;
}

// Envelopes for the marked partners: the marks go only once the envelopes were printed or saved,
// so a preview closed for a second look, a cancelled print or a failed one keeps them for the
// next try; a second try then prints the same envelopes.
void EnvelopeTest::marksStayUntilPrintedOrSaved() {
    QFETCH(QString, inPreview);
    QFETCH(int, marksAfter);
    Envelope e;
    testing::addParties(e.db.tbl_Partner, partners);
    // Marks both partners, so a print of marked partners yields two pages.
    e.db.tbl_Partner.setFieldOnVisibleRecords("TMP", "X");
    // The folders in this path do not exist, so a save or print to it fails.
    const QString nowhere = e.dir.filePath("nincs/ilyen/mappa/boritek.pdf");
    QString printTo;
    m_dialogs.onShow("PreviewWindow", [&](QWidget& w) {
        auto& preview = dynamic_cast<printing::PreviewWindow&>(w);
        // SkipEmptyParts makes the empty row produce no step at all, rather than one empty step.
        for (const QString& step : inPreview.split(", ", Qt::SkipEmptyParts)) {
            if (step.startsWith("save"))
                preview.savePdf(step == "save" ? e.dir.filePath("boritek.pdf") : nowhere);
            if (step.startsWith("print")) {
                // PDF output makes printing write a file instead of reaching a real printer.
                preview.printer().setOutputFormat(QPrinter::PdfFormat);
                // Set before the print action is triggered, because the print dialog callback
                // reads it when the dialog is shown.
                printTo = step == "print to nowhere" ? nowhere : e.dir.filePath("nyomtatva.pdf");
                // Triggering the action shows the print dialog, which the next callback accepts or
                // rejects.
                preview.action("printAction")->trigger();
            }
        }
    });
    m_dialogs.onShow(printing::PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        dynamic_cast<QPrintDialog&>(w).printer()->setOutputFileName(printTo);
        // Rejected only in the row whose steps mention "cancel"; every other print is accepted and
        // goes to printTo.
        dynamic_cast<QDialog&>(w).done(inPreview.contains("cancel") ? QDialog::Rejected : QDialog::Accepted);
    });
    e.show();
    e.control<QCheckBox>("MarkedPartners").setChecked(true);
    e.combo("ComboBox1").setCurrentIndex(0);

    e.print();

    // Two pages in every row, one per marked partner, whatever happened in the preview.
    QCOMPARE(int(e.layouts.at("TForm7")->prepared()->pages.size()), 2);
    int marks = 0;
    for (e.db.tbl_Partner.first(); !e.db.tbl_Partner.eof(); e.db.tbl_Partner.next())
        marks += e.db.tbl_Partner.fieldAsText("TMP") == "X";
    QCOMPARE(marks, marksAfter);
    QVERIFY(!e.db.tbl_Partner.filtered());
    QCOMPARE(e.db.tbl_Partner.recordCount(), 2);

    // The marks kept: the next print addresses the same envelopes.
    if (marksAfter > 0) {
        // Replaces the earlier preview callback with a plain successful save, which clears the
        // marks this time.
        m_dialogs.onShow("PreviewWindow", [&](QWidget& w) {
            QVERIFY(dynamic_cast<printing::PreviewWindow&>(w).savePdf(e.dir.filePath("masodszor.pdf")));
        });
        e.print();
        // Page 1 is the second partner, so the kept marks select the same two envelopes again.
        QCOMPARE(printed(*e.layouts.at("TForm7")->prepared(), "QRLabel5", 1), QString("Szabó Anna"));
        // Both marks are gone after the successful save.
        QCOMPARE(e.db.tbl_Partner.fieldValues("TMP"), (QStringList{"", ""}));
    }
}

QTEST_MAIN(EnvelopeTest)
#include "envelope_test.moc"
