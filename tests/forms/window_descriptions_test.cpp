// Every window description held against the window the program creates from it and against the
// layouts it prints through, so a misnamed control or element fails here rather than in the
// user's print; and the behaviour every entry window shares: scrolling that follows the focus,
// the error boundary of its handlers, centring on every showing, Esc closing nothing.

#include "app/tform1.h"
#include "app/windows.h"
#include "data_ui/pickers.h"
#include "forms/posting-receipt/tform21.h"
#include "printing/windows/entry_window.h"
#include "printing/windows/layout_window.h"
#include "tests/forms/form_fixture.h"
#include "tests/support/database_fixture.h"
#include "tests/support/program_test_main.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_contexts.h"
#include "ui/form_window.h"
#include "ui/widget_helpers.h"
#include "ui/window_builder.h"
#include "ui/window_description.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgWidget>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>

using namespace kartella;

namespace {

// The program started in a fresh program directory, with every window created.
struct Program {
    testing::ProgramDirectory dir;
    // Read while the members are initialised, before the constructor body switches to the fresh
    // directory, so the destructor can return to the directory the test started in.
    QString previousDirectory = QDir::currentPath();
    ScriptedDialogs dialogs;
    // Held by pointer so the destructor can destroy the main window first, while the fresh
    // directory and the scripted dialogs are still current.
    std::unique_ptr<TForm1> main;

    // The scripted dialogs are installed and the working directory is switched before TForm1 is
    // constructed, so the main window's construction already runs with both in place.
    Program() {
        setDialogs(&dialogs);
        QDir::setCurrent(dir.path());
        main = std::make_unique<TForm1>();
        main->show();
    }
    // Undoes the constructor in reverse order: the main window goes first, then the working
    // directory and the dialogs are restored.
    ~Program() {
        main.reset();
        QDir::setCurrent(previousDirectory);
        setDialogs(nullptr);
    }
};

// The room a line edit has for its text, and the width the text takes in it.
int roomFor(const QLineEdit& field) {
    // The contents rect width, less both text margins and a further 4 pixels; for example, a
    // contents width of 100 with margins of 2 and 2 leaves 100 - 2 - 2 - 4 = 92 pixels.
    return field.contentsRect().width() - field.textMargins().left() - field.textMargins().right() - 4;
}
int widthOf(const QWidget& shownIn, const QString& text) {
    // Pixel width of the text in the widget's own font, so it matches what the widget draws.
    return QFontMetrics(shownIn.font()).horizontalAdvance(text);
}

// What the wheel could change: a list's entry and text, a picker's date.
QString valueOf(const QWidget& control) {
    // A combo box is reported as its index and text joined by a blank, such as "2 Pécs", so a
    // change of either shows. Anything else is cast to a QDateEdit without a check, so callers
    // must pass only combo boxes and date edits.
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return QString::number(list->currentIndex()) + ' ' + list->currentText();
    return static_cast<const QDateEdit&>(control).date().toString(Qt::ISODate);
}

// One notch of the wheel, down, over the middle of the control.
void turnWheel(QWidget& control) {
    // The event is placed at the control's centre, in both local and global coordinates. An angle
    // delta of -120 on the y axis is one standard wheel notch, turned downwards.
    const QPointF at = QPointF(control.rect().center());
    QWheelEvent wheel(at, control.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers the wheel event at once, so the caller can read the result straight away;
    // an event the control ignores goes on to its parents, which is how an enclosing scroll area
    // can scroll.
    QApplication::sendEvent(&control, &wheel);
}

// The scroll areas of the window that hold the control, innermost first.
QList<QScrollArea*> areasAround(const QWidget& control) {
    // Walks the parent chain up to the top-level widget and collects every QScrollArea met on the
    // way, so nested areas all appear; the list is empty when the control lies in no scroll area.
    QList<QScrollArea*> areas;
    for (QWidget* w = control.parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w))
            areas << area;
    return areas;
}

// Maps a described kind to the Qt class its widget must have. A null widget fails every listed
// kind, because qobject_cast of null yields null. Any other kind, such as a label, bevel or panel,
// only needs the widget to exist.
bool hasKind(const QWidget* widget, ControlKind kind) {
    switch (kind) {
    case ControlKind::Button:
        return qobject_cast<const QPushButton*>(widget);
    case ControlKind::Edit:
        return qobject_cast<const QLineEdit*>(widget);
    case ControlKind::ComboBox:
        return qobject_cast<const QComboBox*>(widget);
    case ControlKind::CheckBox:
        return qobject_cast<const QCheckBox*>(widget);
    case ControlKind::DatePicker:
        return qobject_cast<const QDateEdit*>(widget);
    case ControlKind::Picture:
        return qobject_cast<const QSvgWidget*>(widget);
    case ControlKind::ScrollBox:
        return qobject_cast<const QScrollArea*>(widget);
    default:
        return widget != nullptr;
    }
}

// findChild searches the whole widget tree below the window by object name and yields null when
// there is no match, which hasKind then reports as a failure.
QWidget* childNamed(QWidget& window, const QString& name) {
    return window.findChild<QWidget*>(name);
}

// A 300 by 200 window whose scroll box is 160 high but holds content 1000 high. Ten edits stand 90
// pixels apart, from y 10 down to y 820, and a check box sits at y 950, so most of the controls
// start out of view. Label1 is a vertical caption placed inside Bevel1.
const char* const scrollingWindow = R"({
  "window": "TFormX", "caption": "Görgetés:", "client": [300, 200],
  "controls": [
    { "name": "BitBtn1", "kind": "button", "box": [8, 8, 100, 25], "caption": "Nyomtatás" },
    { "name": "ScrollBox1", "kind": "scrollbox", "box": [0, 40, 300, 160], "content": [280, 1000] },
    { "name": "Bevel1", "kind": "bevel", "parent": "ScrollBox1", "box": [4, 4, 270, 990] },
    { "name": "Label1", "kind": "label", "parent": "Bevel1", "box": [8, 4], "caption": "Adatok", "vertical": true },
    { "name": "Edit1", "kind": "edit", "parent": "ScrollBox1", "box": [40, 10, 200] },
    { "name": "Edit2", "kind": "edit", "parent": "ScrollBox1", "box": [40, 100, 200] },
    { "name": "Edit3", "kind": "edit", "parent": "ScrollBox1", "box": [40, 190, 200] },
    { "name": "Edit4", "kind": "edit", "parent": "ScrollBox1", "box": [40, 280, 200] },
    { "name": "Edit5", "kind": "edit", "parent": "ScrollBox1", "box": [40, 370, 200] },
    { "name": "Edit6", "kind": "edit", "parent": "ScrollBox1", "box": [40, 460, 200] },
    { "name": "Edit7", "kind": "edit", "parent": "ScrollBox1", "box": [40, 550, 200] },
    { "name": "Edit8", "kind": "edit", "parent": "ScrollBox1", "box": [40, 640, 200] },
    { "name": "Edit9", "kind": "edit", "parent": "ScrollBox1", "box": [40, 730, 200] },
    { "name": "Edit10", "kind": "edit", "parent": "ScrollBox1", "box": [40, 820, 200] },
    { "name": "CheckBox1", "kind": "check", "parent": "ScrollBox1", "box": [40, 950], "caption": "Utolsó" }
  ]
})";

} // namespace

// QtTest runs each slot that has a _data partner once for every row that partner adds, matching
// the two by name.
class WindowDescriptionsTest : public QObject {
    Q_OBJECT
private slots:
    void everyDescriptionMatchesItsWindowAndLayouts_data();
    void everyDescriptionMatchesItsWindowAndLayouts();
    void menuOpensTheWindowThatPrints_data();
    void menuOpensTheWindowThatPrints();
    void reopeningResetsTheWindow_data();
    void reopeningResetsTheWindow();
    void aDescriptionIsReadStrictly_data();
    void aDescriptionIsReadStrictly();
    void enterThroughAScrollBoxKeepsTheFocusInView();
    void aWindowThatScrollsAsAWholeShowsWhatHasTheFocus();
    void aHandlersDatabaseErrorIsReportedAndTheWindowGoesOn();
    void aWindowIsCentredOnEveryShowingAndEscClosesNothing();
    void listsReadAheadAtStartLeaveTheCursorsAlone();
    void theWheelScrollsThePanelUntilAControlIsClickedInto_data();
    void theWheelScrollsThePanelUntilAControlIsClickedInto();
    void datesAndListEntriesShowWhole_data();
    void datesAndListEntriesShowWhole();
};

// One row per window description name. Without the guard, an empty list would add no rows and the
// test would pass without checking anything.
void WindowDescriptionsTest::everyDescriptionMatchesItsWindowAndLayouts_data() {
    QTest::addColumn<QString>("window");
    QVERIFY(!windowDescriptionNames().isEmpty());
    for (const QString& name : windowDescriptionNames())
        QTest::newRow(qPrintable(name)) << name;
}

// For one description, checks the created window's title, size and controls, checks that every
// element it prints into exists in every layout with the right kind, checks the field captions,
// and finally checks that one print writes each filled element exactly once.
void WindowDescriptionsTest::everyDescriptionMatchesItsWindowAndLayouts() {
    QFETCH(QString, window);
    Program program;
    // The description is loaded by the same name the program's window registry uses, so both must
    // agree.
    const WindowDescription description = loadWindowDescription(window);
    // Yields null when the program creates no window under this name, which the next check turns
    // into a failure.
    QWidget* built = program.main->windows().window(window);
    QVERIFY2(built, "the program does not create the window it describes");
    QCOMPARE(built->windowTitle(), description.caption);
    QCOMPARE(built->size(), description.client);

    // Each described control must exist under its name and be of the Qt class its kind requires.
    for (const ControlDescription& c : description.controls)
        QVERIFY2(hasKind(childNamed(*built, c.name), c.kind), qPrintable(c.name));

    // Every element written into exists in every layout the window prints through, as the kind
    // its control writes.
    QSet<QString> filled(description.composed.begin(), description.composed.end());
    // filled starts with the composed elements and gathers every element any control prints into,
    // across all layouts; it is compared below both with the field captions and with what a real
    // print writes.
    for (const QString& layoutName : description.layouts) {
        const printing::Layout& layout = program.main->windows().requireLayout(layoutName).layout();
        for (const ControlDescription& c : description.controls) {
            // A control with no "prints" entry writes nothing directly, so there is nothing to
            // look up for it.
            if (c.prints.isEmpty())
                continue;
            // The failure message names the layout and the element, so a misspelled element points
            // straight at its layout.
            QVERIFY2(layout.hasElement(c.prints), qPrintable(layoutName + ": " + c.prints));
            // An element must be a check box exactly when the control writing it is a check box; a
            // text field writing into a check box element fails, and so does the reverse.
            const bool box = layout.element(c.prints).kind == printing::ElementKind::CheckBox;
            QVERIFY2(box == (c.kind == ControlKind::CheckBox), qPrintable(c.name + " -> " + c.prints));
            // A set, so an element written in several layouts is counted only once.
            filled.insert(c.prints);
        }
        // Composed elements are written without a control of their own, yet they must exist in
        // every layout all the same.
        for (const QString& element : description.composed)
            QVERIFY2(layout.hasElement(element), qPrintable(layoutName + ": " + element));
    }
    // Only windows with a BitBtn1 print button go on to the caption and print checks below.
    if (!description.control("BitBtn1"))
        return; // a settings window prints no entries

    // The warning before printing names every field it may name as a clerk knows it, not by its
    // element; the window's own captions name elements it fills.
    const auto* entry = qobject_cast<printing::EntryWindow*>(built);
    // The caption and print checks need the EntryWindow interface, so a printing window that is
    // not an EntryWindow fails here.
    QVERIFY(entry);
    // A caption for an element that no control or composition fills could never be shown, so it
    // counts as a fault.
    for (const QString& element : description.fieldCaptions.keys())
        QVERIFY2(filled.contains(element), qPrintable(element + " has a caption but is never filled"));
    // For every filled text element in every layout, fieldCaption must give something other than
    // the bare element name; an answer equal to the name counts as a missing caption.
    for (const QString& layoutName : description.layouts) {
        const printing::Layout& layout = program.main->windows().requireLayout(layoutName).layout();
        for (const QString& element : filled)
            if (layout.element(element).isText())
                QVERIFY2(entry->fieldCaption(element, layout) != element,
                         qPrintable(layoutName + ": no caption for " + element));
    }

    // One print writes every element the window fills, each exactly once.
    built->show();
    // Without a chosen size this window does not print, so the first entry of ComboBox1 is picked
    // before the click.
    if (window == "TForm2") // the envelope window prints only with a size chosen
        testing::control<QComboBox>(*built, "ComboBox1").setCurrentIndex(0);
    // Write counters are cleared on every layout before the click, so only the writes of this one
    // print are counted.
    for (const QString& layoutName : description.layouts)
        program.main->windows().requireLayout(layoutName).clearWrites();
    testing::control<QPushButton>(*built, "BitBtn1").click();
    // Counts are summed per element across all layouts; an element written once in each of two
    // layouts adds up to 2 and fails the exactly-once check below.
    QHash<QString, int> writes;
    for (const QString& layoutName : description.layouts)
        for (auto [element, count] :
             program.main->windows().requireLayout(layoutName).writes().asKeyValueRange())
            writes[element] += count;
    // The written elements must equal filled exactly: a missing element and an extra one both
    // fail.
    QCOMPARE(QSet<QString>(writes.keyBegin(), writes.keyEnd()), filled);
    for (auto [element, count] : writes.asKeyValueRange())
        QVERIFY2(count == 1, qPrintable(element + " written more than once"));
    // Hidden before the Program goes out of scope and tears the main window down.
    built->hide();
}

// One row per printed form: the menu item's object name, its caption, the window class (also used
// as the row name), the window's title and the layout it prints through.
void WindowDescriptionsTest::menuOpensTheWindowThatPrints_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("caption"); // the menu item's
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("layout");
    // Caption and title are converted with fromUtf8 because they carry accented letters; the other
    // columns convert from const char* into the QString columns as they are.
    const auto row = [](const char* menuItem, const char* caption, const char* window, const char* title,
                        const char* layout) {
        QTest::newRow(window) << menuItem << QString::fromUtf8(caption) << window << QString::fromUtf8(title)
                              << layout;
    };
    // Every window prints through the layout numbered one above it, except the last row, which
    // pairs TForm51 with TForm50.
    row("Ajnlszevny1", "Feladóvémy (Ajánlószelvény)", "TForm21", "Feladóény nyomtatás:", "TForm22");
    row("rtivevny1", "Tértivevény", "TForm23", "Tértivevény nyomtatás:", "TForm24");
    row("Kszpnzfite1", "Rózsaszín csekk", "TForm25", "Belföldi postautalvány nyomtatás:", "TForm26");
    row("Srgacsekk1", "Sárga csekk", "TForm27", "Készpénzátutalási megbízás nyomtatás:", "TForm28");
    row("Nemzetkzitrtivevny1", "Nemzetközi tértivevény", "Tform36",
        "Nemzetközi Tértivevény nyomtatása:", "TForm37");
    row("udakozvny1", "Tudakozvány", "TForm38", "Tudakozvány (küldemény-kerestetés) nyomtatása:", "TForm39");
    row("Bejeltlapbelterletenkvlilakotthelyrevalnkltzsrl1",
        "Bejeltő lap belterületen kívüli lakott helyre valónköltözésről", "TForm40",
        "Bejelentő lap belterületen kívüli lakott helyre való költözésről:", "TForm41");
    row("BejelentlapBeltereletenkvlrekltzsrl1", "Kézbesítéssel kapcsolatos bejelentés", "TForm42",
        "Kézbesítéssel kapcsolatos bejelentés:", "TForm43");
    row("Gazdasgitrsasgoksegybszervezetekvezetjnekbejelentse1",
        "Gazdasági társaságok és egyéb szervezetek vezetőjének bejelentése", "TForm44",
        "Gazdasági társaságok és egyéb szervezetek vezetőjének bejelentése:", "TForm45");
    row("Meghatalmazs1", "Meghatalmazás", "TForm46", "Meghatalmazás:", "TForm47");
    row("Meghatalmazs2", "Utánküldés megrendelés", "TForm48", "Utánküldés megrendelése:", "TForm49");
    row("Megrendellapkszpnztutalsimegbzsrendelshez1", "Megrendelőlap készpénzátutalási megbízás rendeléséhez",
        "TForm51", "Megrendelőlap:", "TForm50");
}

// Every printed form's menu item, in the program started in a fresh program directory, opens the
// program's own window of its class, whose print button prepares the form's layout as one page and
// shows it in the preview.
void WindowDescriptionsTest::menuOpensTheWindowThatPrints() {
    QFETCH(QString, menuItem);
    QFETCH(QString, caption);
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, layout);
    // printFromMenu drives the whole path in one call: it triggers the menu item, prints from the
    // window that opens and records what happened along the way.
    const testing::MenuPrint opened = testing::printFromMenu(menuItem, window, layout);
    QVERIFY(opened.enabled);
    QCOMPARE(opened.caption, caption);
    QCOMPARE(opened.title, title);
    // The class is compared with its namespace, such as "kartella::TForm23".
    QCOMPARE(opened.windowClass, "kartella::" + window);
    // The order matters: the entry window must be shown first, then the preview.
    QCOMPARE(opened.shown, (QStringList{window, "PreviewWindow"}));
    QVERIFY(opened.prepared);
    QCOMPARE(opened.pages, 1);
}

// Thirteen entry windows; the names must match the program's own spelling, Tform36 included.
void WindowDescriptionsTest::reopeningResetsTheWindow_data() {
    QTest::addColumn<QString>("window");
    for (const char* name : {"TForm2", "TForm21", "TForm23", "TForm25", "TForm27", "Tform36", "TForm38",
                             "TForm40", "TForm42", "TForm44", "TForm46", "TForm48", "TForm51"})
        QTest::newRow(name) << name;
}

// Every entry window, filled in, printed from, closed and shown again after the address book and
// the postal codes grew, shows as on its first showing: fields empty, boxes unticked, lists without a choice,
// a fixed list with its entries, a list from a table with the table's values in its order (the new ones too),
// dates today, captions as on the first showing, every scrolled panel at its top.
void WindowDescriptionsTest::reopeningResetsTheWindow() {
    QFETCH(QString, window);
    Program program;
    // One partner and one sender exist before the first showing, so table-backed lists are not
    // empty in round 0.
    data::Database& db = program.main->database();
    testing::addParties(db.tbl_Partner, {{"Kovács Béla", "7600", "Pécs", "Fő utca 1."}});
    testing::addParties(db.tbl_Felado, {{"Példa Iroda Kft.", "1011", "Budapest", "Fő utca 2."}});
    const WindowDescription description = loadWindowDescription(window);
    QWidget& shown = *program.main->windows().window(window);
    // Looks the widget up afresh by its described name in each round.
    const auto control = [&](const ControlDescription& c) { return shown.findChild<QWidget*>(c.name); };
    QHash<QString, QString> captions; // as on the first showing
    // On the first call for a name, the comma expression records the caption and yields true;
    // later calls compare with the recorded caption. For example, round 0 stores a check box's
    // text and round 1 must find the same text again.
    const auto sameCaption = [&](const QString& name, const QString& caption) {
        return captions.contains(name) ? captions.value(name) == caption
                                       : (captions.insert(name, caption), true);
    };
    // Round 0 checks the first showing and then changes every control; round 1 checks that
    // reopening undid each change and that lists picked up the records added between the rounds.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(testing::open(shown));
        for (const ControlDescription& c : description.controls) {
            QWidget* widget = control(c);
            QVERIFY2(widget, qPrintable(c.name));
            const QString where = window + ' ' + c.name;
            // An edit must start empty; "12" is typed so that round 1 can tell it was cleared.
            if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
                QVERIFY2(edit->text().isEmpty(), qPrintable(where));
                edit->setText("12");
            } else if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                QVERIFY2(!box->isChecked(), qPrintable(where));
                QVERIFY2(sameCaption(c.name, box->text()), qPrintable(where));
                box->setChecked(true);
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                // A list must have neither a chosen entry nor typed text.
                QVERIFY2(combo->currentIndex() == -1 && combo->currentText().isEmpty(), qPrintable(where));
                // A list filled from a table must match that field's values, read from first to
                // eof in table order, so records added after round 0 must appear in round 1.
                if (c.list) {
                    QStringList values;
                    data::Table& table = printing::tableNamed(db, c.list->table);
                    for (table.first(); !table.eof(); table.next())
                        values << table.fieldAsText(c.list->field);
                    QCOMPARE(testing::items(*combo), values);
                } else if (!c.items.isEmpty()) {
                    QCOMPARE(testing::items(*combo), c.items);
                }
                // Choosing the last entry, or typing into an empty list, leaves a change for the
                // reset to undo.
                if (combo->count() > 0)
                    combo->setCurrentIndex(combo->count() - 1);
                else
                    combo->setEditText("12");
            } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
                // Every date must show today; 2001-01-01 is set so that round 1 can tell it was
                // reset.
                QCOMPARE(date->date(), QDate::currentDate());
                date->setDate(QDate(2001, 1, 1));
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && c.kind == ControlKind::Label) {
                QVERIFY2(sameCaption(c.name, label->text()), qPrintable(where));
            } else if (auto* area = qobject_cast<QScrollArea*>(widget)) {
                // Every scroll area starts at its top and is then moved to the bottom, so round 1
                // checks that the reopening scrolled it back.
                QCOMPARE(area->verticalScrollBar()->value(), 0);
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            }
        }
        // Printing before closing makes the reset follow a print, as it does in use.
        testing::control<QPushButton>(shown, "BitBtn1").click();
        // The round number makes each new name unique, such as "Új Címzett 0" and then "Új Címzett
        // 1"; the postal codes become 5000 and 5001.
        testing::addParties(db.tbl_Partner,
                            {{QStringLiteral("Új Címzett %1").arg(round), "1111", "Budapest", "Új utca 1."}});
        testing::addParties(db.tbl_Felado,
                            {{QStringLiteral("Új Feladó %1").arg(round), "1111", "Budapest", "Új utca 2."}});
        testing::OpenDatabase::add(db.tbl_Irsz, {"IRSZ", QStringLiteral("500%1").arg(round), "TELEP",
                                                 QStringLiteral("Szolnok %1").arg(round)});
        // Hidden, so the next open in round 1 is a reopening rather than the first showing.
        shown.hide();
    }
}

void WindowDescriptionsTest::aDescriptionIsReadStrictly_data() {
    QTest::addColumn<QString>("json");
    // The expected refusal text only has to contain this fragment, not match it as a whole.
    QTest::addColumn<QString>("reason"); // a part of the refusal's text
    // %1 takes the controls and %2 any extra top-level keys, so each row varies only the part
    // under test.
    const QString frame =
        R"({"window": "TFormX", "caption": "X:", "client": [100, 100], "controls": [%1]%2})";
    // The two-argument arg fills %1 and %2 in a single pass, so a % inside the controls is not
    // substituted again; for example, doc(x, ", \"tabOrder\": [\"Edit2\"]") adds the key after the
    // controls array.
    const auto doc = [&](const QString& controls, const QString& more = {}) {
        return frame.arg(controls, more);
    };
    QTest::newRow("unknown key") << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1], "maxlen": 3})")
                                 << "ismeretlen kulcs";
    // "caption" is valid for some kinds but not for an edit, and it is refused as an unknown key
    // all the same.
    QTest::newRow("key of another kind")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1], "caption": "x"})") << "ismeretlen kulcs";
    QTest::newRow("string position") << doc(R"({"name": "Edit1", "kind": "edit", "box": ["1", 1]})")
                                     << "\"box\" értéke nem szám";
    QTest::newRow("fractional limit")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1], "limit": 2.5})") << "egész szám";
    // A box needs at least two numbers, its position.
    QTest::newRow("box of one number") << doc(R"({"name": "Edit1", "kind": "edit", "box": [1]})") << "box";
    QTest::newRow("unknown kind") << doc(R"({"name": "Memo1", "kind": "memo", "box": [1, 1]})") << "\"kind\"";
    QTest::newRow("name twice") << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1]},
                                          {"name": "Edit1", "kind": "edit", "box": [1, 30]})")
                                << "kétszer";
    // An element may have only one source, whether that is two controls or, in the next row, a
    // control and a composition.
    QTest::newRow("element printed twice")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1], "prints": "QRLabel1"},
                                                     {"name": "Edit2", "kind": "edit", "box": [1, 30], "prints": "QRLabel1"})")
        << "két vezérlő";
    QTest::newRow("composed and printed")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1], "prints": "QRLabel1"})",
               R"(, "composed": ["QRLabel1"])")
        << "két vezérlő";
    // A parent must be declared before the controls placed in it.
    QTest::newRow("parent declared later")
        << doc(R"({"name": "Edit1", "kind": "edit", "parent": "Panel1", "box": [1, 1]},
                                                     {"name": "Panel1", "kind": "panel", "box": [0, 0, 50, 50]})")
        << "szülő";
    // An edit cannot hold other controls, so naming it as a parent is refused.
    QTest::newRow("parent that holds nothing") << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1]},
                                                         {"name": "Edit2", "kind": "edit", "parent": "Edit1", "box": [1, 1]})")
                                               << "szülő";
    QTest::newRow("unknown tab stop")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1]})", R"(, "tabOrder": ["Edit2"])")
        << "tabulátorsorrend";
    QTest::newRow("string flag")
        << doc(R"({"name": "Label1", "kind": "label", "box": [1, 1], "wrap": "true"})") << "logikai";
    QTest::newRow("bad colour")
        << doc(R"({"name": "Label1", "kind": "label", "box": [1, 1], "color": "pinkish"})") << "szín";
    QTest::newRow("field caption not a text")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1]})", R"(, "fieldCaptions": {"QRLabel1": 5})")
        << "\"QRLabel1\" értéke nem szöveg";
    // Built without doc, because the frame always supplies a caption.
    QTest::newRow("no caption") << QString(R"({"window": "TFormX", "client": [100, 100], "controls": []})")
                                << "caption";
    QTest::newRow("negative width") << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1, -5]})")
                                    << "negatív szélesség";
    // A client width of 0 is outside the range allowed for the client area.
    QTest::newRow("no client area") << QString(R"({"window": "TFormX", "caption": "X:", "client": [0, 100],
                                                   "controls": []})")
                                    << "\"client\" értéke 1 és";
    // When a tab order is given, it must list every control that can take the focus.
    QTest::newRow("tab order leaves a control out")
        << doc(R"({"name": "Edit1", "kind": "edit", "box": [1, 1]}, {"name": "Edit2", "kind": "edit", "box": [1, 30]})",
               R"(, "tabOrder": ["Edit2"])")
        << "a tabulátorsorrendből hiányzik: \"Edit1\"";
    QTest::newRow("label in the tab order")
        << doc(R"({"name": "Label1", "kind": "label", "box": [1, 1]})", R"(, "tabOrder": ["Label1"])")
        << "nem fókuszálható";
    QTest::newRow("picture not found")
        << doc(R"({"name": "Image1", "kind": "picture", "box": [0, 0, 9, 9], "picture": ":/pictures/nincs.svg"})")
        << "a kép nem található";
    // Every refusal names the file, and the line and column of the fault.
    QTest::newRow("the place of the fault")
        << QString("{\"window\": \"TFormX\", \"caption\": \"X:\", \"client\": [100, 100],\n \"controls\": [\n"
                   "  {\"name\": \"Edit1\", \"kind\": \"edit\", \"box\": [1, 1], \"maxlen\": 3}]}")
        << "Hibás ablakleírás: test:3:52: ismeretlen kulcs: \"maxlen\"";
}

// An accepted description reaches QFAIL; an exception of any other type escapes the catch and
// fails the test too.
void WindowDescriptionsTest::aDescriptionIsReadStrictly() {
    QFETCH(QString, json);
    QFETCH(QString, reason);
    try {
        // "test" becomes the file part of each refusal. In the last row, the key "maxlen" opens at
        // column 52 (counted from 1) of the third line, which gives test:3:52.
        parseWindowDescription(json.toUtf8(), "test");
        QFAIL("the description was accepted");
    } catch (const WindowDescriptionError& e) {
        // On failure, the full refusal text is shown, so a changed wording is easy to see.
        QVERIFY2(QString::fromUtf8(e.what()).contains(reason), e.what());
    }
}

void WindowDescriptionsTest::enterThroughAScrollBoxKeepsTheFocusInView() {
    FormWindow window("TFormX", "Görgetés:", {300, 200});
    // Built from the same description that resetControls later applies again.
    const Controls controls = buildControls(window, parseWindowDescription(scrollingWindow, "test"));
    auto& area = controlNamed<QScrollArea>(controls, "ScrollBox1");
    // Only edits and the check box get enterAdvances, so that Return moves the focus on, as the
    // walk below needs.
    for (auto it = controls.begin(); it != controls.end(); ++it)
        if (qobject_cast<QLineEdit*>(it.value()) || qobject_cast<QCheckBox*>(it.value()))
            kartella::enterAdvances(*it.value());
    window.show();
    // The window must be active before keyboard focus and key clicks take effect.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    controlNamed<QLineEdit>(controls, "Edit1").setFocus();

    QStringList visited;
    // 22 presses is more than the eleven controls inside the scroll box plus the button, so the
    // walk has to pass the bottom of the area and wrap round.
    for (int i = 0; i < 22; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused);
        visited << focused->objectName();
        if (area.isAncestorOf(focused)) {
            // The focused control's place in window coordinates, minus the viewport's place, gives
            // its place within the viewport. For example, an edit at window y 90 under a viewport
            // at y 41 stands at y 49, and with its size the whole rect must lie inside the
            // viewport.
            const QRect shown(focused->mapTo(&window, QPoint(0, 0)) -
                                  area.viewport()->mapTo(&window, QPoint(0, 0)),
                              focused->size());
            QVERIFY2(area.viewport()->rect().contains(shown),
                     qPrintable(focused->objectName() + " is out of view"));
        }
        QTest::keyClick(focused, Qt::Key_Return);
    }
    QVERIFY(visited.contains("CheckBox1")); // the walk reached the bottom of the scrolled area
    QVERIFY(visited.contains("BitBtn1"));   // and wrapped round to the window's own controls

    // A click on a control half out of view, and the program's own focus moves, scroll too.
    area.verticalScrollBar()->setValue(0);
    // Edit9 sits at y 730, far below a viewport at most 160 high, so focus moved by code must also
    // scroll the area.
    controlNamed<QLineEdit>(controls, "Edit9").setFocus(Qt::OtherFocusReason);
    QVERIFY(area.verticalScrollBar()->value() > 0);
    // A showing starts at the top again.
    resetControls(controls, parseWindowDescription(scrollingWindow, "test"));
    QCOMPARE(area.verticalScrollBar()->value(), 0);
    // The vertical caption stands one letter a line.
    QCOMPARE(controlNamed<QLabel>(controls, "Label1").text(), QString("A\nd\na\nt\no\nk"));
}

void WindowDescriptionsTest::aWindowThatScrollsAsAWholeShowsWhatHasTheFocus() {
    const WindowDescription description = parseWindowDescription(R"({
      "window": "TFormX", "caption": "Egész ablak:", "client": [300, 200], "scrolls": true,
      "controls": [
        { "name": "BitBtn1", "kind": "button", "box": [8, 8, 100, 25], "caption": "Nyomtatás" },
        { "name": "Panel1", "kind": "panel", "box": [0, 47, 280, 894] },
        { "name": "Edit1", "kind": "edit", "parent": "Panel1", "box": [10, 10, 200] },
        { "name": "Edit2", "kind": "edit", "parent": "Panel1", "box": [10, 850, 200] }
      ]
    })",
                                                                 "test");
    FormWindow window("TFormX", "Egész ablak:", {300, 200});
    const Controls controls = buildControls(window, description);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The description has no scroll box of its own; with "scrolls": true, the window must supply
    // the QScrollArea itself.
    auto* area = window.findChild<QScrollArea*>();
    QVERIFY(area);
    // The panel's top plus its height, 47 + 894 = 941, so its bottom edge lies inside the scrolled
    // content.
    QCOMPARE(area->widget()->height(), 47 + 894); // the panel taller than the window is all reachable
    auto& bottom = controlNamed<QLineEdit>(controls, "Edit2");
    // Clicking Edit1 first puts the focus at the top, so the move to Edit2 at panel y 850 has to
    // scroll.
    QTest::mouseClick(&controlNamed<QLineEdit>(controls, "Edit1"), Qt::LeftButton);
    bottom.setFocus(Qt::TabFocusReason);
    const QPoint at = bottom.mapTo(&window, QPoint(0, 0));
    // The field's top and bottom in window coordinates must both lie within the window's height.
    QVERIFY2(at.y() >= 0 && at.y() + bottom.height() <= window.height(), "the focused field is out of view");
    resetControls(controls, description);
    QCOMPARE(area->verticalScrollBar()->value(), 0); // every showing starts at the top
}

// A handler's database error ends its action with the standard error report; the window stays
// open and usable.
void WindowDescriptionsTest::aHandlersDatabaseErrorIsReportedAndTheWindowGoesOn() {
    testing::OpenDatabase tables;
    ScriptedDialogs dialogs;
    setDialogs(&dialogs);
    // The layout is made directly, and the context's lookup returns it for every name, so the test
    // can read what the print wrote.
    auto layout = printing::LayoutWindow::create("TForm22");
    TForm21 window(testing::windowContext(
        tables.db, [&](const QString&) -> printing::LayoutWindow& { return *layout; }));
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // With the sender table closed, the picker's search on leaving it fails.
    tables.db.tbl_Felado.close(); // the sender picker's search now fails
    auto& picker = testing::control<QComboBox>(window, "ComboBox1");
    picker.setFocus();
    picker.setEditText("Példa Iroda Kft.");
    // Tab leaves the picker and runs its handler; exactly one message, of kind "error", must
    // follow, and the window must stay visible.
    QTest::keyClick(&picker, Qt::Key_Tab);
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(dialogs.messages.first().kind, QString("error"));
    QVERIFY(window.isVisible());

    // The rest of the window goes on working: a print still fills and previews the card.
    testing::control<QLineEdit>(window, "Edit5").setText("RL123456789HU");
    testing::control<QPushButton>(window, "BitBtn1").click();
    // Only the preview is shown through the dialogs, so the error left no other window behind.
    QCOMPARE(dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(layout->layout().element("QRLabel6").text, QString("RL123456789HU"));
    setDialogs(nullptr);
}

void WindowDescriptionsTest::aWindowIsCentredOnEveryShowingAndEscClosesNothing() {
    testing::OpenDatabase tables;
    ScriptedDialogs dialogs;
    setDialogs(&dialogs);
    auto layout = printing::LayoutWindow::create("TForm22");
    TForm21 window(testing::windowContext(
        tables.db, [&](const QString&) -> printing::LayoutWindow& { return *layout; }));
    // Centring is measured against the primary screen's available area, which leaves out parts
    // such as task bars.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (int showing = 0; showing < 2; ++showing) {
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The frame's centre may be off by at most 2 pixels in x and y together; an offset of (1,
        // 1) passes, while (2, 1) fails.
        QVERIFY2((window.frameGeometry().center() - centre).manhattanLength() <= 2,
                 qPrintable(QString("showing %1 is off centre: %2,%3 %4x%5 centre %6,%7")
                                .arg(showing + 1)
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())
                                .arg(centre.x())
                                .arg(centre.y())));
        auto& edit = testing::control<QLineEdit>(window, "Edit5");
        edit.setFocus();
        edit.setText("RL123456789HU");
        // Escape goes both to the edit and to the window; neither press may close the window or
        // clear the text.
        QTest::keyClick(&edit, Qt::Key_Escape);
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QCOMPARE(edit.text(), QString("RL123456789HU"));
        // Moving the window before closing means the second showing has to centre it again instead
        // of keeping where it was left.
        window.move(window.pos() + QPoint(40, 30)); // the user drags it away before closing
        // BitBtn4 closes the window, and the next round shows it again.
        testing::control<QPushButton>(window, "BitBtn4").click();
        QVERIFY(!window.isVisible());
    }
    // Two showings leave the window's title unchanged.
    QCOMPARE(window.windowTitle(), QString("Feladóény nyomtatás:"));
    setDialogs(nullptr);
}

// Right after start the program reads the entry windows' lists in idle time; the tables' current
// records stay where they were, and a window's first showing lists what the table holds.
void WindowDescriptionsTest::listsReadAheadAtStartLeaveTheCursorsAlone() {
    ScriptedDialogs dialogs;
    setDialogs(&dialogs);
    testing::ProgramDirectory dir;
    {
        // The rows are written through a connection of their own, in a scope that closes it before
        // the program opens the same directory.
        data::Connection connection;
        connection.setLocation(dir.path());
        data::Table partner(connection, data::partnerTable());
        partner.setPassword(data::partnerTable().password);
        partner.open();
        // Three rows, so the list must show three entries and a read that moved the cursor would
        // show.
        for (const QString name : {"Első Kft.", "Második Bt.", "Harmadik Zrt."}) {
            partner.insert();
            partner.setFieldAsText("NEV", name);
            partner.post();
        }
    }
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        TForm1 main;
        main.show();
        // Runs the pending events once, giving the program's idle-time read-ahead its chance to
        // run.
        QCoreApplication::processEvents();
        data::Table& partners = main.database().tbl_Partner;
        // The partner table's cursor is still on its first row, "Első Kft.", after the read-ahead.
        QCOMPARE(partners.currentRow(), 0);
        QCOMPARE(partners.fieldAsText("NEV"), QString("Első Kft."));
        QWidget* window = main.windows().window("TForm21");
        window->show();
        // The first showing lists all three partners.
        QCOMPARE(testing::control<QComboBox>(*window, "ComboBox2").count(), 3);
        // After the showing, the cursor stands at eof, just as a walk to the end leaves it.
        QVERIFY(partners.eof()); // the showing leaves the cursor where a walk to the end does
        window->hide();
    }
    QDir::setCurrent(previous);
    setDialogs(nullptr);
}

// Only windows that scroll as a whole, or that hold a scroll box, get a row.
void WindowDescriptionsTest::theWheelScrollsThePanelUntilAControlIsClickedInto_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : windowDescriptionNames()) {
        const WindowDescription description = loadWindowDescription(name);
        const bool scrolls =
            description.scrolls ||
            std::any_of(description.controls.begin(), description.controls.end(),
                        [](const ControlDescription& c) { return c.kind == ControlKind::ScrollBox; });
        if (scrolls)
            QTest::newRow(qPrintable(name)) << name;
    }
}

// Over every drop-down list and date picker of a scrolling window, a wheel notch scrolls the panel
// and changes nothing; once the clerk has clicked into the control it takes the wheel, until the
// focus moves on.
void WindowDescriptionsTest::theWheelScrollsThePanelUntilAControlIsClickedInto() {
    QFETCH(QString, window);
    Program program;
    // Three settlements under the same postal code are added to tbl_Irsz before the window is
    // shown.
    for (const char* settlement : {"Szeged", "Szentes", "Pécs"})
        testing::OpenDatabase::add(program.main->database().tbl_Irsz, {"IRSZ", "6720", "TELEP", settlement});
    QWidget& built = program.main->windows().requireWindow(window);
    built.show();
    QVERIFY(QTest::qWaitForWindowActive(&built));

    QList<QWidget*> controls;
    // Only combo boxes and date edits that lie inside at least one scroll area are tested.
    for (QWidget* w : built.findChildren<QWidget*>())
        if ((qobject_cast<QComboBox*>(w) || qobject_cast<QDateEdit*>(w)) && !areasAround(*w).isEmpty())
            controls << w;
    QVERIFY(!controls.isEmpty());
    int changedAfterClick = 0;
    for (QWidget* control : controls) {
        const QString name = control->objectName();
        const QList<QScrollArea*> areas = areasAround(*control);
        // Sums the scroll values of every area around the control, so scrolling at any level
        // counts.
        const auto scrolledSoFar = [&] {
            int sum = 0;
            for (QScrollArea* area : areas)
                sum += area->verticalScrollBar()->value();
            return sum;
        };
        // Every area starts at its top, so that a downward notch has room to scroll.
        for (QScrollArea* area : areas)
            area->verticalScrollBar()->setValue(0);
        const QString before = valueOf(*control);
        turnWheel(*control);
        // Before any click, the notch must leave the value alone and scroll one of the areas
        // instead.
        QVERIFY2(valueOf(*control) == before, qPrintable(name + " changed without a click"));
        QVERIFY2(scrolledSoFar() > 0, qPrintable(name + ": the panel did not scroll"));

        // Clicked into, it takes the wheel (a list only when it has another entry to go to).
        QTest::mouseClick(control, Qt::LeftButton);
        QVERIFY2(control->hasFocus(), qPrintable(name));
        const int scrolled = scrolledSoFar();
        turnWheel(*control);
        const auto* list = qobject_cast<QComboBox*>(control);
        // A list with at most one entry has nowhere to go, so its value is not checked and it is
        // not counted.
        if (!list || list->count() > 1) {
            QVERIFY2(valueOf(*control) != before, qPrintable(name + " did not take the wheel after a click"));
            ++changedAfterClick;
        }
        // While the control takes the wheel, no area scrolls.
        QCOMPARE(scrolledSoFar(), scrolled);

        // Once the focus has moved on, the wheel scrolls again.
        testing::control<QPushButton>(built, "BitBtn1").setFocus(Qt::TabFocusReason);
        QVERIFY(!control->hasFocus());
        const QString after = valueOf(*control);
        turnWheel(*control);
        QVERIFY2(valueOf(*control) == after, qPrintable(name + " took the wheel after the focus moved on"));
    }
    // At least one control in the window must have taken the wheel, so the test cannot pass on
    // one-entry lists alone.
    QVERIFY(changedAfterClick > 0);
    built.hide();
}

// A Program is started only to find out which of the names the program actually creates a window
// for; each row later starts a Program of its own.
void WindowDescriptionsTest::datesAndListEntriesShowWhole_data() {
    QTest::addColumn<QString>("window");
    Program program;
    for (const QString& name : Windows::windowNames())
        if (program.main->windows().window(name))
            QTest::newRow(qPrintable(name)) << name;
}

// In the fonts the program uses, every date picker shows a whole date and every drop-down
// list's open list its entries whole.
void WindowDescriptionsTest::datesAndListEntriesShowWhole() {
    QFETCH(QString, window);
    Program program;
    QWidget& built = program.main->windows().requireWindow(window);
    built.show();
    QStringList cut;
    for (QDateEdit* picker : built.findChildren<QDateEdit*>()) {
        // Every picker is set to 2026-12-28, and the text it then shows is measured against the
        // room its inner line edit has.
        picker->setDate(QDate(2026, 12, 28));
        // The line edit inside the date edit is the one whose margins and font decide what is
        // shown.
        const QLineEdit& field = *picker->findChild<QLineEdit*>();
        // A cut date is recorded with its text and both widths, such as 80 px needed in 76 px.
        if (widthOf(field, picker->text()) > roomFor(field))
            cut << QStringLiteral("%1 \"%2\" %3 px in %4 px")
                       .arg(picker->objectName(), picker->text())
                       .arg(widthOf(field, picker->text()))
                       .arg(roomFor(field));
    }
    for (QComboBox* list : built.findChildren<QComboBox*>()) {
        // Lists owned by another top-level window, and lists with no entries, are passed over.
        if (list->window() != &built || list->count() == 0)
            continue;
        // The popup is opened so that the view's viewport has its real width.
        list->showPopup();
        const QWidget& shown = *list->view()->viewport();
        // Each entry's width plus 8 pixels must fit in the viewport; an entry 120 pixels wide in a
        // 125 pixel viewport needs 128 and is reported.
        for (int i = 0; i < list->count(); ++i)
            if (widthOf(*list->view(), list->itemText(i)) + 8 > shown.width())
                cut << QStringLiteral("%1 list: \"%2\"").arg(list->objectName(), list->itemText(i));
        list->hidePopup();
    }
    // A scroll area whose content is no wider than the area itself needs no horizontal scroll bar.
    for (QScrollArea* area : built.findChildren<QScrollArea*>())
        if (area->widget() && area->widget()->width() <= area->width() &&
            area->horizontalScrollBar()->maximum() > 0)
            cut << area->objectName() + ": a horizontal scroll bar for a content as wide as the area";
    built.hide();
    // Every fault is gathered first, then reported together after the window is hidden.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
}

KARTELLA_PROGRAM_TEST_MAIN(WindowDescriptionsTest)
#include "window_descriptions_test.moc"
