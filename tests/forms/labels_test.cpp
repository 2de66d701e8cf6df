#include "forms/labels/label_sheets.h"
#include "forms/labels/selection_window.h"
#include "forms/labels/settings_window.h"

#include "app/windows.h"
#include "data/database.h"
#include "data_ui/data_grid.h"
#include "printing/fonts.h"
#include "printing/windows/layout_window.h"
#include "tests/support/database_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_contexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <memory>
#include <set>

using namespace kartella;

namespace {

// The seven settings in the order the window applies them: page, left, right, top and bottom
// margin, columns, row height.
using Settings = QStringList;
const char* const settingFields[] = {"ComboBox1", "Edit3", "Edit4", "Edit5", "Edit6", "Edit1", "Edit2"};
const Settings designSettings{"A4 - Álló", "0", "0", "0", "0", "2", "32"};
const Settings threeByEight{"A4 - Álló", "0", "0", "0", "0", "3", "37"};

// A program directory with its tables open and the two label chains, wired as the program
// wires them: each settings window prints its sheet, each selection window opens its settings.
class Sheets : public testing::OpenDatabase {
public:
    Sheets() {
        senderSheet = printing::LayoutWindow::create("TForm29");
        senderSheet->setRecordSource(&db.tbl_Felado);
        partnerSheet = printing::LayoutWindow::create("TForm33");
        partnerSheet->setRecordSource(&db.tbl_Partner);
        const auto sheets = [this](const QString& name) -> printing::LayoutWindow& {
            return name == "TForm29" ? *senderSheet : *partnerSheet;
        };
        tform15 = std::make_unique<TForm15>(testing::windowContext(db, sheets));
        tform32 = std::make_unique<TForm32>(testing::windowContext(db, sheets));
        tform30 = std::make_unique<TForm30>(db, [this]() -> QWidget& { return *tform15; });
        tform31 = std::make_unique<TForm31>(db, [this]() -> QWidget& { return *tform32; });
    }

    // Adds parties named prefix1, prefix2, ...; those whose number is in `marked` carry the mark.
    static void add(data::Table& table, const QString& prefix, int count, const std::set<int>& marked = {}) {
        for (int i = 1; i <= count; ++i) {
            table.insert();
            table.setFieldAsText("NEV", prefix + QString::number(i));
            table.setFieldAsText("IRSZ", QString::number(1000 + i));
            table.setFieldAsText("TELEP", "Település " + QString::number(i));
            table.setFieldAsText("CIM", "Utca " + QString::number(i));
            table.setFieldAsText("TMP", marked.count(i) ? "X" : "");
            table.post();
        }
    }

    static int markedCount(data::Table& table) {
        int n = 0;
        for (table.first(); !table.eof(); table.next())
            n += table.fieldAsText("TMP") == "X";
        return n;
    }

    static void type(QWidget& settings, const Settings& values) {
        for (int i = 0; i < values.size(); ++i) {
            QWidget* field = settings.findChild<QWidget*>(QLatin1String(settingFields[i]));
            if (auto* combo = qobject_cast<QComboBox*>(field))
                combo->setEditText(values[i]);
            else
                qobject_cast<QLineEdit*>(field)->setText(values[i]);
        }
    }

    static void press(QWidget& window, const char* button) {
        window.findChild<QPushButton*>(QLatin1String(button))->click();
    }

    // The first label's place, as typed: row, column.
    static void typePlace(QWidget& settings, const QString& row, const QString& column) {
        settings.findChild<QLineEdit*>("firstLabelRow")->setText(row);
        settings.findChild<QLineEdit*>("firstLabelColumn")->setText(column);
    }

    // Chooses a common label sheet from the list, as the user does.
    static void chooseSheet(QWidget& settings, const QString& name) {
        auto* list = settings.findChild<QComboBox*>("labelSheet");
        const int index = list->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    // The seven settings as the fields show them, in the order of settingFields.
    static Settings typed(QWidget& settings) {
        Settings values;
        for (const char* name : settingFields) {
            QWidget* field = settings.findChild<QWidget*>(QLatin1String(name));
            if (auto* combo = qobject_cast<QComboBox*>(field))
                values << combo->currentText();
            else
                values << qobject_cast<QLineEdit*>(field)->text();
        }
        return values;
    }

    // Marks `count` partners P1, P2, ... for printing.
    void markPartners(int count) {
        std::set<int> all;
        for (int i = 1; i <= count; ++i)
            all.insert(i);
        add(db.tbl_Partner, "P", count, all);
    }

    std::unique_ptr<printing::LayoutWindow> senderSheet, partnerSheet;
    std::unique_ptr<TForm15> tform15;
    std::unique_ptr<TForm32> tform32;
    std::unique_ptr<TForm30> tform30;
    std::unique_ptr<TForm31> tform31;
};

// The same table opened by another copy of the program sharing the directory.
struct OtherCopy {
    OtherCopy(const QString& directory, const data::TableDef& definition) : table(connection, definition) {
        connection.setLocation(directory);
        connection.connect();
        table.setPassword(definition.password);
        table.open();
    }
    data::Connection connection;
    data::Table table;
};

// Where each label of a page starts and how large it is, as "left,top width x height".
QStringList labelBoxes(const printing::Page& page) {
    QStringList boxes;
    for (const printing::PlacedBand& band : page.bands)
        boxes << QStringLiteral("%1,%2 %3x%4")
                     .arg(band.box.left.value())
                     .arg(band.box.top.value())
                     .arg(band.box.width.value())
                     .arg(band.box.height.value());
    return boxes;
}

// The name printed on each label of the report, page by page.
QStringList printedNames(const printing::Report& report) {
    QStringList names;
    for (const printing::Page& page : report.pages)
        for (const printing::PlacedBand& band : page.bands)
            for (const printing::PlacedElement& element : band.elements)
                if (element.name == "QRDBText1")
                    names << (element.lines.empty() ? QString() : element.lines.front().text);
    return names;
}

// The places of one page, row by row as the sheet shows them: the number of the partner printed
// there (P7 shows as "7"), "." where the place is empty. The places follow from the layout's
// margins, columns and row height.
QStringList placesOnPage(const printing::Report& report, int pageIndex, const printing::Layout& layout) {
    const printing::PageSetup& page = layout.page();
    const double width = (page.width - page.leftMargin - page.rightMargin).value() / page.columns;
    const double height = layout.bands().at(0).height.value();
    const int rows = int((page.length - page.topMargin - page.bottomMargin).value() / height + 1e-6);
    QList<QStringList> places(rows, QStringList(page.columns, QStringLiteral(".")));
    for (const printing::PlacedBand& band : report.pages.at(size_t(pageIndex)).bands) {
        const double column = (band.box.left - page.leftMargin).value() / width;
        const double row = (band.box.top - page.topMargin).value() / height;
        // A label off the grid of places would be a fault of its own.
        if (std::abs(column - std::round(column)) > 1e-6 || std::abs(row - std::round(row)) > 1e-6 ||
            row < -0.5 || row >= rows - 0.5 || column < -0.5 || column >= page.columns - 0.5)
            return {
                QStringLiteral("off the places: %1,%2").arg(band.box.left.value()).arg(band.box.top.value())};
        QString name;
        for (const printing::PlacedElement& element : band.elements)
            if (element.name == "QRDBText1" && !element.lines.empty())
                name = element.lines.front().text;
        places[int(std::round(row))][int(std::round(column))] = name.mid(1);
    }
    QStringList lines;
    for (const QStringList& row : places)
        lines << row.join(' ');
    return lines;
}

QStringList informationTexts(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const ScriptedDialogs::Message& m : dialogs.messages)
        if (m.kind == "information")
            texts << m.text;
    return texts;
}

} // namespace

class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_dialogs = ScriptedDialogs();
        setDialogs(&m_dialogs);
    }
    void cleanup() { setDialogs(nullptr); }

    void doubleClickTogglesAndStoresTheMark();
    void markingRangesThenPrinting();
    void markAllAndNone();
    void noMarkedRecord_data();
    void noMarkedRecord();
    void threeMarkedSendersAtDesignSettings();
    void settings_data();
    void settings();
    void notAWholeNumberStopsAtItsField_data();
    void notAWholeNumberStopsAtItsField();
    void closingWithoutPrintingClearsEveryMark();
    void clearingIsAllOrNothing();
    void partnerSheetPrintsPartnersOnly();
    void programWiresTheChains();
    void firstLabelPlace_data();
    void firstLabelPlace();
    void firstLabelOffTheSheet_data();
    void firstLabelOffTheSheet();
    void leadingPlacesBeyondThePageAreIgnored();
    void commonSheets_data();
    void commonSheets();
    void changedFieldAfterChoosingASheet_data();
    void changedFieldAfterChoosingASheet();
    void labelSheetListIsReadStrictly_data();
    void labelSheetListIsReadStrictly();
    void everyLineInsideItsLabel_data();
    void everyLineInsideItsLabel();

private:
    ScriptedDialogs m_dialogs;
};

// A double-click on a row toggles that record's mark, and the mark is in the table file at
// once: another copy of the program reading the file sees it.
void LabelsTest::doubleClickTogglesAndStoresTheMark() {
    Sheets s;
    Sheets::add(s.db.tbl_Partner, "Partner ", 3, {3});
    TForm31& window = *s.tform31;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grid = window.findChild<DBGrid*>("DBGrid1");
    QVERIFY(grid);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QString("X"));
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);

    OtherCopy other(s.dir.path(), data::partnerTable());
    data::Table& otherPartner = other.table;
    const auto marksOnDisk = [&] {
        otherPartner.refresh();
        QStringList marks;
        for (otherPartner.first(); !otherPartner.eof(); otherPartner.next())
            marks << otherPartner.fieldAsText("TMP");
        return marks;
    };
    const auto doubleClickRow = [&](int row) {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    };

    doubleClickRow(1);
    QCOMPARE(marksOnDisk(), (QStringList{"", "X", "X"}));
    doubleClickRow(2); // a marked row loses its mark
    QCOMPARE(marksOnDisk(), (QStringList{"", "X", ""}));
    doubleClickRow(2); // and gets it back
    QCOMPARE(marksOnDisk(), (QStringList{"", "X", "X"}));
    QCOMPARE(grid->model()->index(2, 0).data().toString(), QString("X"));
    QCOMPARE(s.db.tbl_Partner.state(), data::Table::State::Browse);

    // An empty table: nothing to toggle, nothing fails.
    s.tform30->DBGrid1DblClick();
    QCOMPARE(s.db.tbl_Felado.recordCount(), 0);
}

// A clerk's marking as a sequence: a double-click, a Shift-click range, one unmarked inside it, a
// range unmarked from there upwards, Space and Shift+Space from the keyboard, a Shift+double-click range;
// the count follows every step. The print takes exactly the marked partners, and afterwards
// nothing is marked and a Shift-click, with no earlier toggle to start from, marks one row.
void LabelsTest::markingRangesThenPrinting() {
    Sheets s;
    Sheets::add(s.db.tbl_Partner, "P", 20);
    TForm31& window = *s.tform31;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* grid = window.findChild<DBGrid*>("DBGrid1");
    auto* count = window.findChild<QLabel*>("markedCount");
    QVERIFY(grid && count);
    QVERIFY(window.findChild<QLabel*>("markingHint")->text().contains("Shift+kattintás"));
    QCOMPARE(count->text(), QString("Kijelölve: 0"));
    const auto at = [&](int row) { return grid->visualRect(grid->model()->index(row, 1)).center(); };
    const auto doubleClick = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers, at(row));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, modifiers, at(row));
    };
    const auto shiftClick = [&](int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(row));
    };
    // The numbers of the marked partners, as the table file holds them; the cursor stays.
    const auto marked = [&] {
        QStringList numbers;
        s.db.tbl_Partner.forEachRecord({"NEV", "TMP"}, [&](const QStringList& values) {
            if (values[1] == "X")
                numbers << values[0].mid(1);
        });
        return numbers.join(' ');
    };
    struct Step {
        std::function<void()> act;
        QString marks;
    };
    const std::vector<Step> steps{
        {[&] { doubleClick(1); }, "2"},
        {[&] { shiftClick(5); }, "2 3 4 5 6"},
        {[&] { doubleClick(3); }, "2 3 5 6"},
        {[&] { shiftClick(2); }, "2 5 6"}, // upwards, with the state of the row toggled last
        {[&] {
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(9));
             QTest::keyClick(grid, Qt::Key_Space);
         },
         "2 5 6 10"},
        {[&] {
             QTest::keyClick(grid, Qt::Key_Down);
             QTest::keyClick(grid, Qt::Key_Down);
             QTest::keyClick(grid, Qt::Key_Space, Qt::ShiftModifier);
         },
         "2 5 6 10 11 12"},
        {[&] { doubleClick(14, Qt::ShiftModifier); }, "2 5 6 10 11 12 13 14 15"},
    };
    for (const Step& step : steps) {
        step.act();
        const QString marks = marked();
        QCOMPARE(marks, step.marks);
        QCOMPARE(count->text(), QStringLiteral("Kijelölve: %1").arg(marks.split(' ').size()));
        QCOMPARE(s.db.tbl_Partner.state(), data::Table::State::Browse);
    }

    QStringList printed;
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        Sheets::type(settings, designSettings);
        Sheets::press(settings, "Button1");
        printed = printedNames(*s.partnerSheet->prepared());
    });
    Sheets::press(window, "BitBtn1");
    QCOMPARE(printed.join(' '), QString("P2 P5 P6 P10 P11 P12 P13 P14 P15"));
    QCOMPARE(marked(), QString());
    QCOMPARE(count->text(), QString("Kijelölve: 0"));
    QCOMPARE(grid->model()->rowCount(), 20);

    shiftClick(7);
    QCOMPARE(marked(), QString("8"));
    QCOMPARE(count->text(), QString("Kijelölve: 1"));
}

// Marking all and none: every record at once, the grid staying on its row; a record another copy
// holds in edit stops the marking as a whole, so the marks shown are the marks stored.
void LabelsTest::markAllAndNone() {
    Sheets s;
    Sheets::add(s.db.tbl_Felado, "F", 300, {7});
    TForm30& window = *s.tform30;
    window.show();
    auto* count = window.findChild<QLabel*>("markedCount");
    QCOMPARE(count->text(), QString("Kijelölve: 1"));
    s.db.tbl_Felado.moveToRow(150);

    Sheets::press(window, "markAll");
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 300);
    QCOMPARE(count->text(), QString("Kijelölve: 300"));
    s.db.tbl_Felado.moveToRow(150);
    Sheets::press(window, "markNone");
    QCOMPARE(s.db.tbl_Felado.currentRow(), 150);
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 0);
    QCOMPARE(count->text(), QString("Kijelölve: 0"));
    QVERIFY(m_dialogs.messages.isEmpty());

    OtherCopy other(s.dir.path(), data::feladoTable());
    data::Table& otherSender = other.table;
    QVERIFY(otherSender.locate("NEV", "F200"));
    otherSender.edit();
    Sheets::press(window, "markAll");
    QCOMPARE(m_dialogs.messages.last().kind, QString("error"));
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 0);
    QCOMPARE(count->text(), QString("Kijelölve: 0"));
    QVERIFY(!QApplication::overrideCursor());
}

void LabelsTest::noMarkedRecord_data() {
    QTest::addColumn<bool>("partners");
    QTest::addColumn<QString>("message");
    QTest::newRow("senders") << false << "Nincs nyomtatásra kijelölt feladü !";
    QTest::newRow("partners") << true << "Nincs nyomtatásra kijelölt partner !";
}

// Without a marked record the settings window does not open and the table is whole again;
// marks in the other table do not count.
void LabelsTest::noMarkedRecord() {
    QFETCH(bool, partners);
    QFETCH(QString, message);
    Sheets s;
    Sheets::add(s.db.tbl_Felado, "Feladó ", 4, partners ? std::set<int>{2} : std::set<int>{});
    Sheets::add(s.db.tbl_Partner, "Partner ", 5, partners ? std::set<int>{} : std::set<int>{1, 5});
    LabelSelectionWindow& window = partners ? static_cast<LabelSelectionWindow&>(*s.tform31) : *s.tform30;
    data::Table& table = partners ? s.db.tbl_Partner : s.db.tbl_Felado;

    Sheets::press(window, "BitBtn1");

    QCOMPARE(informationTexts(m_dialogs), QStringList{message});
    QVERIFY(m_dialogs.shownWindows.isEmpty());
    QVERIFY(!table.filtered());
    QCOMPARE(table.filter(), QString());
    QCOMPARE(table.recordCount(), partners ? 5 : 4);
    QCOMPARE(Sheets::markedCount(partners ? s.db.tbl_Felado : s.db.tbl_Partner), partners ? 1 : 2);
}

// Three marked senders among five at the design settings: three labels down the left column,
// the marked ones in table order; the table is filtered while the settings window is open; a
// second press prints the same sheet; closing clears the marks and shows the whole table.
void LabelsTest::threeMarkedSendersAtDesignSettings() {
    Sheets s;
    Sheets::add(s.db.tbl_Felado, "Feladó ", 5, {1, 3, 4});
    int visibleWhileOpen = -1;
    QStringList firstSheet, secondSheet;
    m_dialogs.onShow("TForm15", [&](QWidget& settings) {
        visibleWhileOpen = s.db.tbl_Felado.recordCount();
        Sheets::type(settings, designSettings);
        Sheets::press(settings, "Button1");
        firstSheet =
            labelBoxes(s.senderSheet->prepared()->pages.at(0)) + printedNames(*s.senderSheet->prepared());
        Sheets::press(settings, "Button1");
        secondSheet =
            labelBoxes(s.senderSheet->prepared()->pages.at(0)) + printedNames(*s.senderSheet->prepared());
    });

    Sheets::press(*s.tform30, "BitBtn1");

    QCOMPARE(m_dialogs.shownWindows, (QStringList{"TForm15", "PreviewWindow", "PreviewWindow"}));
    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(visibleWhileOpen, 3);
    QCOMPARE(s.senderSheet->prepared()->pages.size(), size_t(1));
    QCOMPARE(firstSheet,
             (QStringList{"0,0 105x32", "0,32 105x32", "0,64 105x32", "Feladó 1", "Feladó 3", "Feladó 4"}));
    QCOMPARE(secondSheet, firstSheet);
    QVERIFY(!s.db.tbl_Felado.filtered());
    QCOMPARE(s.db.tbl_Felado.recordCount(), 5);
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 0);
    QVERIFY(!s.partnerSheet->prepared());
}

void LabelsTest::settings_data() {
    QTest::addColumn<QList<Settings>>("presses"); // the fields typed for each press of "Nyomtat"
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<double>("pageWidth");
    QTest::addColumn<double>("pageLength");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("firstPageBoxes"); // the first and last label of page 1, and their count

    QTest::newRow("3 columns of 37 mm rows")
        << QList<Settings>{{"A4 - Álló", "0", "0", "0", "0", "3", "37"}} << 30 << QStringList{} << 210.0
        << 297.0 << 2 << QStringList{"0,0 70x37", "140,259 70x37", "24"};
    QTest::newRow("columns 0 keeps the previous columns")
        << QList<Settings>{{"A4 - Álló", "0", "0", "0", "0", "3", "37"},
                           {"A4 - Álló", "0", "0", "0", "0", "0", "37"}}
        << 30 << QStringList{} << 210.0 << 297.0 << 2 << QStringList{"0,0 70x37", "140,259 70x37", "24"};
    QTest::newRow("empty row height keeps the previous height")
        << QList<Settings>{{"A4 - Álló", "0", "0", "0", "0", "3", "37"},
                           {"A4 - Álló", "0", "0", "0", "0", "2", ""}}
        << 30 << QStringList{"Hibás a sorok magassága adat !"} << 210.0 << 297.0 << 2
        << QStringList{"0,0 105x37", "105,259 105x37", "16"};
    QTest::newRow("every field empty: design values, five messages")
        << QList<Settings>{{"", "", "", "", "", "", ""}} << 20
        << QStringList{"Hibás a lapméret adat !", "Hibás a bal margo adat", "Hibás a jobb margo adat !",
                       "Hibás az oszlopok száma adat !", "Hibás a sorok magassága adat !"}
        << 210.0 << 297.0 << 2 << QStringList{"0,0 105x32", "105,256 105x32", "18"};
    QTest::newRow("landscape with margins")
        << QList<Settings>{{"A4 - Fekvő", "10", "7", "5", "5", "2", "32"}} << 20 << QStringList{} << 297.0
        << 210.0 << 2 << QStringList{"10,5 140x32", "150,165 140x32", "12"};
    QTest::newRow("blanks and control characters around values")
        << QList<Settings>{{" A4 - Álló\t", " 0 ", "\t0", "0\r\n", " 0", " 3 ", "  37 "}} << 30
        << QStringList{} << 210.0 << 297.0 << 2 << QStringList{"0,0 70x37", "140,259 70x37", "24"};
    QTest::newRow("other page text keeps the page")
        << QList<Settings>{{"A4 - Fekvő", "0", "0", "0", "0", "2", "32"},
                           {"a4 - álló", "0", "0", "0", "0", "2", "32"}}
        << 20 << QStringList{"Hibás a lapméret adat !"} << 297.0 << 210.0 << 2
        << QStringList{"0,0 148.5x32", "148.5,160 148.5x32", "12"};
    // Not refused, and nothing hangs: a zero row height takes what the labels need, margins
    // that leave no room put one label on a page.
    QTest::newRow("no room for a label")
        << QList<Settings>{{"A4 - Álló", "120", "120", "200", "200", "2", "0"}} << 3 << QStringList{} << 210.0
        << 297.0 << 3 << QStringList{};
}

void LabelsTest::settings() {
    QFETCH(QList<Settings>, presses);
    QFETCH(int, records);
    QFETCH(QStringList, messages);
    QFETCH(double, pageWidth);
    QFETCH(double, pageLength);
    QFETCH(int, pages);
    QFETCH(QStringList, firstPageBoxes);
    Sheets s;
    std::set<int> all;
    for (int i = 1; i <= records; ++i)
        all.insert(i);
    Sheets::add(s.db.tbl_Partner, "P", records, all);
    QStringList messagesOfLastPress;
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        for (const Settings& fields : presses) {
            m_dialogs.messages.clear();
            Sheets::type(settings, fields);
            Sheets::press(settings, "Button1");
        }
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QCOMPARE(informationTexts(m_dialogs), messages);
    QCOMPARE(m_dialogs.shownWindows.count("PreviewWindow"), presses.size());
    const printing::Report& report = *s.partnerSheet->prepared();
    QCOMPARE(int(report.pages.size()), pages);
    QCOMPARE(report.pages[0].width.value(), pageWidth);
    QCOMPARE(report.pages[0].length.value(), pageLength);
    QCOMPARE(printedNames(report).size(), records);
    if (!firstPageBoxes.isEmpty()) {
        const QStringList boxes = labelBoxes(report.pages[0]);
        QCOMPARE((QStringList{boxes.first(), boxes.last(), QString::number(boxes.size())}), firstPageBoxes);
    }
}

void LabelsTest::notAWholeNumberStopsAtItsField_data() {
    QTest::addColumn<Settings>("fields");
    QTest::addColumn<QString>("error");     // empty: every field is read and the preview opens
    QTest::addColumn<QString>("refused");   // the field that gets the focus
    QTest::addColumn<double>("leftMargin"); // after the press
    QTest::addColumn<int>("columns");
    QTest::addColumn<double>("rowHeight");
    QTest::newRow("decimal columns") << Settings{"A4 - Álló", "7", "0", "0", "0", "2.5", "40"}
                                     << "Oszlopok száma: '2.5' nem egész szám !"
                                     << "Edit1" << 7.0 << 2 << 32.0;
    QTest::newRow("letters in the left margin")
        << Settings{"A4 - Álló", "tíz", "0", "0", "0", "3", "40"} << "Bal margo: 'tíz' nem szám !"
        << "Edit3" << 0.0 << 2 << 32.0;
    QTest::newRow("unit in the row height") << Settings{"A4 - Álló", "4", "0", "0", "0", "3", "37,5 mm"}
                                            << "Sorok magassága: '37,5 mm' nem szám !"
                                            << "Edit2" << 4.0 << 3 << 32.0;
    QTest::newRow("decimal commas in millimetres")
        << Settings{"A4 - Álló", "2,5", "2,5", "0,5", "0", "3", "37,5"} << ""
        << "" << 2.5 << 3 << 37.5;
    QTest::newRow("decimal point in millimetres")
        << Settings{"A4 - Álló", "1.5", "1.5", "0", "0", "2", "33.9"} << ""
        << "" << 1.5 << 2 << 33.9;
}

// A value that cannot be read is told, naming its field, and ends the press there: the field
// gets the focus, what came before is applied, what comes after is not, and no preview opens.
// Millimetres may carry a decimal comma or point.
void LabelsTest::notAWholeNumberStopsAtItsField() {
    QFETCH(Settings, fields);
    QFETCH(QString, error);
    QFETCH(QString, refused);
    QFETCH(double, leftMargin);
    QFETCH(int, columns);
    QFETCH(double, rowHeight);
    Sheets s;
    TForm15& settings = *s.tform15;
    settings.show();
    Sheets::type(settings, fields);

    settings.Button1Click();

    const printing::Layout& layout = s.senderSheet->layout();
    QCOMPARE(layout.page().leftMargin.value(), leftMargin);
    QCOMPARE(layout.page().columns, columns);
    QCOMPARE(layout.bands().at(0).height.value(), rowHeight);
    if (error.isEmpty()) {
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(m_dialogs.shownWindows, QStringList{"PreviewWindow"});
        return;
    }
    QCOMPARE(m_dialogs.messages.size(), 1);
    QCOMPARE(m_dialogs.messages[0].kind, QStringLiteral("notice"));
    QCOMPARE(m_dialogs.messages[0].text, error);
    QCOMPARE(settings.focusWidget(), settings.findChild<QWidget*>(refused));
    QVERIFY(m_dialogs.shownWindows.isEmpty());
    QVERIFY(!s.senderSheet->prepared());

    // The window empties its fields when it is shown again.
    settings.hide();
    settings.show();
    for (const char* name : settingFields) {
        QWidget* field = settings.findChild<QWidget*>(QLatin1String(name));
        if (auto* combo = qobject_cast<QComboBox*>(field))
            QCOMPARE(combo->currentText(), QString());
        else
            QCOMPARE(qobject_cast<QLineEdit*>(field)->text(), QString());
    }
}

// Closing the settings window without printing still clears every mark, under the hourglass.
void LabelsTest::closingWithoutPrintingClearsEveryMark() {
    Sheets s;
    Sheets::add(s.db.tbl_Partner, "Partner ", 6, {2, 3, 6});
    Sheets::add(s.db.tbl_Felado, "Feladó ", 2, {1});
    std::optional<Qt::CursorShape> cursorWhileClearing;
    connect(&s.db.tbl_Partner, &data::Table::dataChanged, this, [&] {
        if (s.db.tbl_Partner.filtered() && s.db.tbl_Partner.recordCount() == 0 && !cursorWhileClearing)
            cursorWhileClearing =
                QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QCOMPARE(m_dialogs.shownWindows, QStringList{"TForm32"});
    QCOMPARE(cursorWhileClearing, std::optional(Qt::WaitCursor));
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(Sheets::markedCount(s.db.tbl_Partner), 0);
    QCOMPARE(s.db.tbl_Partner.recordCount(), 6);
    QVERIFY(!s.db.tbl_Partner.filtered());
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 1); // the other table keeps its marks
}

// A marked record held in edit by another copy: clearing fails as a whole, so every mark is
// still there to see and to print again, and the table is not left filtered.
void LabelsTest::clearingIsAllOrNothing() {
    Sheets s;
    Sheets::add(s.db.tbl_Partner, "Partner ", 5, {1, 2, 4, 5});
    OtherCopy other(s.dir.path(), data::partnerTable());
    data::Table& otherPartner = other.table;
    QVERIFY(otherPartner.locate("NEV", "Partner 4"));
    otherPartner.edit();

    Sheets::press(*s.tform31, "BitBtn1"); // the refusal ends the action and reaches the error report
    QCOMPARE(m_dialogs.messages.last().kind, QString("error"));

    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(!s.db.tbl_Partner.filtered());
    QCOMPARE(s.db.tbl_Partner.recordCount(), 5);
    QCOMPARE(Sheets::markedCount(s.db.tbl_Partner), 4);

    otherPartner.cancel();
    Sheets::press(*s.tform31, "BitBtn1");
    QCOMPARE(Sheets::markedCount(s.db.tbl_Partner), 0);
}

// The partner chain prints partners only, even with senders marked, and leaves the senders'
// marks alone.
void LabelsTest::partnerSheetPrintsPartnersOnly() {
    Sheets s;
    Sheets::add(s.db.tbl_Felado, "Feladó ", 3, {1, 2, 3});
    Sheets::add(s.db.tbl_Partner, "Partner ", 3, {2});
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        Sheets::type(settings, designSettings);
        Sheets::press(settings, "Button1");
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QCOMPARE(m_dialogs.shownWindows, (QStringList{"TForm32", "PreviewWindow"}));
    QCOMPARE(printedNames(*s.partnerSheet->prepared()), QStringList{"Partner 2"});
    const printing::PlacedBand& label = s.partnerSheet->prepared()->pages.at(0).bands.at(0);
    QStringList lines;
    for (const printing::PlacedElement& element : label.elements)
        lines << element.lines.at(0).text;
    QCOMPARE(lines, (QStringList{"Partner 2", "Település 2", "Utca 2", "1002"}));
    QVERIFY(!s.senderSheet->prepared());
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado), 3);
    QCOMPARE(Sheets::markedCount(s.db.tbl_Partner), 0);
}

// In the program's registry each selection window reaches its settings window, created after
// it, and each settings window the sheet bound to its table.
void LabelsTest::programWiresTheChains() {
    Sheets s;
    Sheets::add(s.db.tbl_Felado, "Feladó ", 2, {2});
    Sheets::add(s.db.tbl_Partner, "Partner ", 2, {1});
    Windows windows(s.db);
    for (const char* settings : {"TForm15", "TForm32"})
        m_dialogs.onShow(settings, [](QWidget& window) {
            Sheets::type(window, designSettings);
            Sheets::press(window, "Button1");
        });

    Sheets::press(*windows.window("TForm30"), "BitBtn1");
    Sheets::press(*windows.window("TForm31"), "BitBtn1");

    QCOMPARE(m_dialogs.shownWindows, (QStringList{"TForm15", "PreviewWindow", "TForm32", "PreviewWindow"}));
    QCOMPARE(printedNames(*windows.layout("TForm29")->prepared()), QStringList{"Feladó 2"});
    QCOMPARE(printedNames(*windows.layout("TForm33")->prepared()), QStringList{"Partner 1"});
    QCOMPARE(Sheets::markedCount(s.db.tbl_Felado) + Sheets::markedCount(s.db.tbl_Partner), 0);
}

void LabelsTest::firstLabelPlace_data() {
    QTest::addColumn<Settings>("sheet");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("firstPage"); // each row of places: the partner's number or "."
    QTest::newRow("3x8 from 3, 1: rows 1 and 2 stay empty")
        << threeByEight << 30 << "3"
        << "1"
        << QStringList{". . .", ". . .", "1 7 13", "2 8 14", "3 9 15", "4 10 16", "5 11 17", "6 12 18"};
    QTest::newRow("3x8 from 3, 2: never left of the start in its row")
        << threeByEight << 30 << "3"
        << "2" << QStringList{". . .", ". . .", ". 6 12", "1 7 13", "2 8 14", "3 9 15", "4 10 16", "5 11 17"};
    QTest::newRow("3x8 from 3, 2 with fewer labels than places")
        << threeByEight << 4 << "3"
        << "2" << QStringList{". . .", ". . .", ". . .", "1 . .", "2 . .", "3 . .", "4 . .", ". . ."};
    QTest::newRow("3x8 from 1, 3") << threeByEight << 30 << "1"
                                   << "3" << QStringList{". . 15",  "1 8 16",  "2 9 17",  "3 10 18",
                                                         "4 11 19", "5 12 20", "6 13 21", "7 14 22"};
    QTest::newRow("3x8 from 8, 2: only the bottom row is left")
        << threeByEight << 30 << " 8 "
        << "2" << QStringList{". . .", ". . .", ". . .", ". . .", ". . .", ". . .", ". . .", ". 1 2"};
    QTest::newRow("3x8 from the last place")
        << threeByEight << 30 << "8"
        << "3" << QStringList{". . .", ". . .", ". . .", ". . .", ". . .", ". . .", ". . .", ". . 1"};
    QTest::newRow("row only: column 1")
        << threeByEight << 30 << "7"
        << "" << QStringList{". . .", ". . .", ". . .", ". . .", ". . .", ". . .", "1 3 5", "2 4 6"};
    QTest::newRow("column only: row 1")
        << threeByEight << 30 << ""
        << "2"
        << QStringList{". 8 16", "1 9 17", "2 10 18", "3 11 19", "4 12 20", "5 13 21", "6 14 22", "7 15 23"};
    QTest::newRow("design sheet from 9, 2")
        << designSettings << 30 << "9"
        << "2" << QStringList{". .", ". .", ". .", ". .", ". .", ". .", ". .", ". .", ". 1"};
    QTest::newRow("4x11 from 3, 2") << Settings{"A4 - Álló", "8", "8", "9", "9", "4", "25"} << 50 << "3"
                                    << "2"
                                    << QStringList{". . . .",    ". . . .",    ". 9 18 27",  "1 10 19 28",
                                                   "2 11 20 29", "3 12 21 30", "4 13 22 31", "5 14 23 32",
                                                   "6 15 24 33", "7 16 25 34", "8 17 26 35"};
}

// The first label's place counts in reading order: every place above its row and left of it in
// its row stays empty on the first page, and the labels fill every other place in the sheet's
// order, down each column. The next page starts at its top and fills whole; a later press with
// the place emptied starts at the first place again.
void LabelsTest::firstLabelPlace() {
    QFETCH(Settings, sheet);
    QFETCH(int, records);
    QFETCH(QString, row);
    QFETCH(QString, column);
    QFETCH(QStringList, firstPage);
    Sheets s;
    s.markPartners(records);
    QStringList pictured, secondPage, afterEmptying;
    int pages = 0, printed = 0;
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        Sheets::type(settings, sheet);
        Sheets::typePlace(settings, row, column);
        Sheets::press(settings, "Button1");
        const printing::Report& report = *s.partnerSheet->prepared();
        pages = int(report.pages.size());
        printed = int(printedNames(report).size());
        pictured = placesOnPage(report, 0, s.partnerSheet->layout());
        if (pages > 1)
            secondPage = placesOnPage(report, 1, s.partnerSheet->layout());
        Sheets::typePlace(settings, "", "");
        Sheets::press(settings, "Button1");
        afterEmptying = placesOnPage(*s.partnerSheet->prepared(), 0, s.partnerSheet->layout());
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QVERIFY(m_dialogs.messages.isEmpty());
    QCOMPARE(m_dialogs.shownWindows, (QStringList{"TForm32", "PreviewWindow", "PreviewWindow"}));
    QCOMPARE(pictured, firstPage);
    const int onFirstPage = int(firstPage.join(' ').split(' ').size() - firstPage.join(' ').count('.'));
    QCOMPARE(printed, records);
    QCOMPARE(pages > 1, onFirstPage < records);
    if (records - onFirstPage >= 2) {
        // The second page starts at the top left with the next partner, column by column.
        QCOMPARE(secondPage.first().split(' ').first(), QString::number(onFirstPage + 1));
        QCOMPARE(secondPage.at(1).split(' ').first(), QString::number(onFirstPage + 2));
    }
    QCOMPARE(afterEmptying.first().split(' ').first(), QString("1"));
    QCOMPARE(afterEmptying.at(1).split(' ').first(), QString::number(std::min(records, 2)));
}

void LabelsTest::firstLabelOffTheSheet_data() {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("column");
    QTest::newRow("row 9 of 8") << threeByEight << "9"
                                << "1";
    QTest::newRow("column 4 of 3") << threeByEight << "1"
                                   << "4";
    QTest::newRow("row 0") << threeByEight << "0"
                           << "1";
    QTest::newRow("negative column") << threeByEight << "1"
                                     << "-1";
    QTest::newRow("letters") << threeByEight << "harmadik"
                             << "1";
    QTest::newRow("a fraction") << threeByEight << "2"
                                << "1,5";
    // Counted on the sheet as this press sets it up: 2 columns of 32 mm rows hold 9 rows.
    QTest::newRow("row 10 of the design sheet") << designSettings << "10"
                                                << "2";
}

// A place off the sheet gets its message and no preview; the other settings are applied.
void LabelsTest::firstLabelOffTheSheet() {
    QFETCH(Settings, settings);
    QFETCH(QString, row);
    QFETCH(QString, column);
    Sheets s;
    TForm15& window = *s.tform15;
    window.show();
    Sheets::type(window, settings);
    Sheets::typePlace(window, row, column);

    window.Button1Click();

    QCOMPARE(informationTexts(m_dialogs), QStringList{"Az első címke helye nincs a lapon !"});
    QVERIFY(m_dialogs.shownWindows.isEmpty());
    QVERIFY(!s.senderSheet->prepared());
    QCOMPARE(s.senderSheet->layout().page().columns, settings[5].toInt());
}

// The page generation itself never makes an empty page of skipped places: a number the first
// page cannot hold with a label after it is ignored.
void LabelsTest::leadingPlacesBeyondThePageAreIgnored() {
    Sheets s;
    s.markPartners(2);
    printing::LayoutWindow& sheet = *s.partnerSheet;
    sheet.setColumns(3);
    sheet.setBandHeight("QRBand1", 37);
    const auto firstPage = [&](int skipped) {
        sheet.setLeadingEmptyPlaces(skipped);
        const printing::Report& report = sheet.prepare();
        return QStringList{QString::number(report.pages.size())} + labelBoxes(report.pages.at(0));
    };
    QCOMPARE(firstPage(23), (QStringList{"2", "140,259 70x37"}));
    QCOMPARE(firstPage(24), (QStringList{"1", "0,0 70x37", "0,37 70x37"}));
    QCOMPARE(firstPage(-5), (QStringList{"1", "0,0 70x37", "0,37 70x37"}));
}

void LabelsTest::commonSheets_data() {
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<Settings>("fields");       // as the choice fills them
    QTest::addColumn<QStringList>("firstPage"); // first and last label of page 1, labels per page
    QTest::newRow("design") << "Alap: 2x9 – 105x32 mm" << Settings{"A4 - Álló", "0", "0", "0", "0", "2", "32"}
                            << QStringList{"0,0 105x32", "105,256 105x32", "18"};
    QTest::newRow("3x8") << "3x8 – 70x37 mm" << Settings{"A4 - Álló", "0", "0", "0,5", "0,5", "3", "37"}
                         << QStringList{"0,0.5 70x37", "140,259.5 70x37", "24"};
    QTest::newRow("2x8") << "2x8 – 105x37 mm" << Settings{"A4 - Álló", "0", "0", "0,5", "0,5", "2", "37"}
                         << QStringList{"0,0.5 105x37", "105,259.5 105x37", "16"};
    QTest::newRow("3x7") << "3x7 – 70x42,3 mm" << Settings{"A4 - Álló", "0", "0", "0,45", "0,45", "3", "42,3"}
                         << QStringList{"0,0.45 70x42.3", "140,254.25 70x42.3", "21"};
    QTest::newRow("2x7") << "2x7 – 105x42,3 mm"
                         << Settings{"A4 - Álló", "0", "0", "0,45", "0,45", "2", "42,3"}
                         << QStringList{"0,0.45 105x42.3", "105,254.25 105x42.3", "14"};
    QTest::newRow("3x11") << "3x11 – 70x25,4 mm" << Settings{"A4 - Álló", "0", "0", "8,8", "8,8", "3", "25,4"}
                          << QStringList{"0,8.8 70x25.4", "140,262.8 70x25.4", "33"};
    QTest::newRow("4x11") << "4x11 – 48,5x25,4 mm"
                          << Settings{"A4 - Álló", "8", "8", "8,8", "8,8", "4", "25,4"}
                          << QStringList{"8,8.8 48.5x25.4", "153.5,262.8 48.5x25.4", "44"};
}

// Choosing a common sheet fills the seven fields (a landscape page typed before included), and
// "Nyomtat" prints each label on its label of the sheet, to the hundredth of a millimetre.
void LabelsTest::commonSheets() {
    QFETCH(QString, sheet);
    QFETCH(Settings, fields);
    QFETCH(QStringList, firstPage);
    QCOMPARE(int(commonLabelSheets().size()), 7);
    Sheets s;
    s.markPartners(50);
    Settings filled;
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        Sheets::type(settings, {"A4 - Fekvő", "1", "2", "3", "4", "5", "6"});
        Sheets::chooseSheet(settings, sheet);
        filled = Sheets::typed(settings);
        Sheets::press(settings, "Button1");
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QCOMPARE(filled, fields);
    QVERIFY(m_dialogs.messages.isEmpty());
    const printing::Report& report = *s.partnerSheet->prepared();
    QCOMPARE(report.pages.at(0).width.value(), 210.0);
    const QStringList boxes = labelBoxes(report.pages.at(0));
    QCOMPARE((QStringList{boxes.first(), boxes.last(), QString::number(boxes.size())}), firstPage);
    QCOMPARE(labelBoxes(report.pages.at(1)).first(), boxes.first());
    QCOMPARE(printedNames(report).size(), 50);
}

void LabelsTest::changedFieldAfterChoosingASheet_data() {
    QTest::addColumn<QString>("field"); // changed after choosing 3 x 7 of 70 x 42.3 mm
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shownAgain"); // the window shown again before the press
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("topMargin"); // after the press
    QTest::addColumn<double>("rowHeight");
    QTest::newRow("unchanged: the exact values") << "Edit2"
                                                 << "42,3" << false << "" << 0.45 << 42.3;
    QTest::newRow("whole row height") << "Edit2"
                                      << "40" << false << "" << 0.45 << 40.0;
    QTest::newRow("whole top margin") << "Edit5"
                                      << "1" << false << "" << 1.0 << 42.3;
    QTest::newRow("another fraction") << "Edit2"
                                      << "42,5" << false << "" << 0.45 << 42.5;
    QTest::newRow("the sheet's text with a blank") << "Edit5"
                                                   << "0,45 " << false << "" << 0.45 << 42.3;
    QTest::newRow("the sheet's texts typed after showing again") << "Edit2"
                                                                 << "42,3" << true << "" << 0.45 << 42.3;
    QTest::newRow("a text that cannot be read")
        << "Edit2"
        << "42,3,1" << false << "Sorok magassága: '42,3,1' nem szám !" << 0.45 << 32.0;
}

// The text a chosen sheet put into a field carries the sheet's exact value; a field the user
// changed, or typed again after the window was shown again, is read as typed, fraction included.
void LabelsTest::changedFieldAfterChoosingASheet() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, shownAgain);
    QFETCH(QString, error);
    QFETCH(double, topMargin);
    QFETCH(double, rowHeight);
    Sheets s;
    TForm15& window = *s.tform15;
    window.show();
    Sheets::chooseSheet(window, "3x7 – 70x42,3 mm");
    if (shownAgain) {
        const Settings chosen = Sheets::typed(window);
        window.hide();
        window.show();
        Sheets::type(window, chosen);
    }
    window.findChild<QLineEdit*>(field)->setText(text);

    window.Button1Click();

    QCOMPARE(m_dialogs.messages.isEmpty() ? QString() : m_dialogs.messages[0].text, error);
    QCOMPARE(m_dialogs.shownWindows.size(), error.isEmpty() ? 1 : 0);
    const printing::Layout& layout = s.senderSheet->layout();
    QCOMPARE(layout.page().topMargin, printing::Mm(topMargin));
    QCOMPARE(layout.bands().at(0).height, printing::Mm(rowHeight));
}

void LabelsTest::labelSheetListIsReadStrictly_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("complaint"); // part of the error's text
    const auto list = [](const char* sheet) { return QByteArray(R"({"sheets": [)") + sheet + "]}"; };
    QTest::newRow("longer than A4") << list(R"({"name": "4x12", "source": "s", "columns": 4, "rows": 12,
        "width": 48.5, "height": 25.4})")
                                    << "nem férnek el";
    QTest::newRow("narrower than A4") << list(R"({"name": "a", "source": "s", "columns": 2, "rows": 8,
        "width": 100, "height": 37, "margins": {"top": 0, "bottom": 0, "left": 0, "right": 0}})")
                                      << "szélességét";
    QTest::newRow("unknown key") << list(R"({"name": "a", "source": "s", "columns": 2, "rows": 8,
        "width": 105, "height": 37, "gap": 0})")
                                 << "\"gap\"";
    QTest::newRow("no source") << list(
                                      R"({"name": "a", "columns": 2, "rows": 8, "width": 105, "height": 37})")
                               << "\"source\"";
    QTest::newRow("fractional columns") << list(R"({"name": "a", "source": "s", "columns": 2.5, "rows": 8,
        "width": 84, "height": 37})") << "\"columns\"";
    QTest::newRow("a margin missing") << list(R"({"name": "a", "source": "s", "columns": 2, "rows": 8,
        "width": 105, "height": 37, "margins": {"top": 0, "bottom": 0, "left": 0}})")
                                      << "\"right\"";
    QTest::newRow("a name twice") << list(R"({"name": "a", "source": "s", "columns": 2, "rows": 8,
        "width": 105, "height": 37}, {"name": "a", "source": "t", "columns": 3, "rows": 8, "width": 70,
        "height": 37})") << "kétszer";
    QTest::newRow("empty list") << list("") << "\"sheets\"";
    QTest::newRow("the place of the fault")
        << QByteArray("{\"sheets\": [\n  {\"name\": \"a\", \"source\": \"s\", "
                      "\"columns\": 0, \"rows\": 8, \"width\": 105, \"height\": 37}]}")
        << "Hibás címkelap-lista: test:2:43: \"columns\" értéke 1 és 1000 között";
}

void LabelsTest::labelSheetListIsReadStrictly() {
    QFETCH(QByteArray, json);
    QFETCH(QString, complaint);
    QString thrown;
    try {
        parseLabelSheets(json, "test");
    } catch (const LabelSheetsError& e) {
        thrown = QString::fromUtf8(e.what());
    }
    QVERIFY2(thrown.contains(complaint), qPrintable(thrown));
}

void LabelsTest::everyLineInsideItsLabel_data() {
    QTest::addColumn<QString>("sheet");    // a common sheet, chosen from the list
    QTest::addColumn<Settings>("typed");   // or settings typed by hand
    QTest::addColumn<double>("pointSize"); // of every line after fitting
    for (const LabelSheet& sheet : commonLabelSheets())
        QTest::newRow(qPrintable(sheet.name)) << sheet.name << Settings{} << 10.0;
    // Lower than any common sheet: the lines no longer keep apart at 10 pt, so the font shrinks.
    QTest::newRow("typed: 3 x 20 mm")
        << QString() << Settings{"A4 - Álló", "0", "0", "0", "0", "3", "20"} << 8.4;
}

// On every sheet each printed line lies inside its own label, and the lines of a label keep
// apart (on the 25.4 mm sheets the postal code used to lie under the next label; a long name ran
// into the next label of a narrow sheet). Printing the
// design sheet afterwards from the same window brings the design's lines back.
void LabelsTest::everyLineInsideItsLabel() {
    QFETCH(QString, sheet);
    QFETCH(Settings, typed);
    QFETCH(double, pointSize);
    Sheets s;
    // Wider than a label of 70 mm or less at 10 pt.
    const QString longName = "Dél-alföldi Regionális Vízügyi Igazgatóság";
    const QStringList shortValues{"Gyöngyös Ág Bt.", "3200", "Gyöngyös", "Fő tér 1."};
    const QList<QStringList> partners{
        {"Kovácsné Szabó Erzsébet", "1181", "Budapest", "Üllői út 123/B. 4. em. 12."},
        {"Hódmezővásárhelyi Kft.", "6800", "Hódmezővásárhely", "Andrássy út 45."},
        {"Gyöngyös Ág Bt.", "3200", "Gyöngyös", "Fő tér 1."},
        {"Jászberényi Jégpálya", "5100", "Jászberény", "Lehel vezér tér 18."},
        {longName, "6720", "Szeged", "Stefánia 4."}};
    for (int copy = 0; copy < 10; ++copy)
        for (const QStringList& p : partners)
            testing::OpenDatabase::add(s.db.tbl_Partner,
                                       {"NEV", p[0], "IRSZ", p[1], "TELEP", p[2], "CIM", p[3], "TMP", "X"});
    std::optional<printing::Report> onSheet, onDesignAfterwards;
    m_dialogs.onShow("TForm32", [&](QWidget& settings) {
        if (sheet.isEmpty())
            Sheets::type(settings, typed);
        else
            Sheets::chooseSheet(settings, sheet);
        Sheets::press(settings, "Button1");
        onSheet = *s.partnerSheet->prepared();
        Sheets::type(settings, designSettings);
        Sheets::press(settings, "Button1");
        onDesignAfterwards = *s.partnerSheet->prepared();
    });

    Sheets::press(*s.tform31, "BitBtn1");

    QVERIFY(onSheet && onDesignAfterwards);
    QCOMPARE(printedNames(*onSheet).size(), 50);
    constexpr double slack = 1e-9;
    for (const printing::Page& page : onSheet->pages) {
        for (const printing::PlacedBand& label : page.bands) {
            const QString where =
                QStringLiteral("label at %1,%2").arg(label.box.left.value()).arg(label.box.top.value());
            std::vector<std::pair<double, double>> spans; // each line's top and bottom
            for (const printing::PlacedElement& element : label.elements) {
                // A value shrinks only on a label too narrow for it; a short one never does.
                QVERIFY(element.font.pointSize <= pointSize);
                if (!element.lines.empty() && shortValues.contains(element.lines.front().text))
                    QCOMPARE(element.font.pointSize, pointSize);
                const printing::FontMetricsMm& metrics = printing::fontMetrics(element.font);
                for (const printing::TextLine& line : element.lines) {
                    const double top = (line.baseline - metrics.ascent).value();
                    const double bottom = (line.baseline + metrics.descent).value();
                    const QString what = where + ": " + line.text;
                    QVERIFY2(line.left.value() >= label.box.left.value() - slack, qPrintable(what));
                    QVERIFY2((line.left + line.width).value() <= label.box.right().value() + slack,
                             qPrintable(what));
                    QVERIFY2(top >= label.box.top.value() - slack, qPrintable(what));
                    QVERIFY2(bottom <= label.box.bottom().value() + slack, qPrintable(what));
                    spans.emplace_back(top, bottom);
                }
            }
            QCOMPARE(spans.size(), size_t(4));
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i)
                QVERIFY2(spans[i].first >= spans[i - 1].second - slack, qPrintable(where));
        }
    }
    // The design's lines are back: their tops in the label and their font.
    const printing::PlacedBand& label = onDesignAfterwards->pages.at(0).bands.at(0);
    QStringList tops;
    for (const printing::PlacedElement& element : label.elements)
        tops << QStringLiteral("%1 %2pt")
                    .arg((element.box.top - label.box.top).value())
                    .arg(element.font.pointSize);
    QCOMPARE(tops, (QStringList{"4.2 10pt", "12.4 10pt", "18.5 10pt", "24.6 10pt"}));
}

QTEST_MAIN(LabelsTest)
#include "labels_test.moc"
