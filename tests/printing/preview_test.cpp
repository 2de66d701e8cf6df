// The preview window, driven through the scripted Dialogs seam: where and how it opens, paging,
// zoom, saving the pages, and the printer it prints on.

#include "layout_fixture.h"
#include "pdf_info.h"
#include "printing/render.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/preview_window.h"
#include "record_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/message_dialogs.h"

#include <QAction>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

using namespace kartella::printing;

// Qt Test suite for the preview window, run as its own executable by QTEST_MAIN. Each slot drives
// a LayoutWindow or a PreviewWindow and answers each window and dialog that opens through
// callbacks registered on a fresh ScriptedDialogs, keyed by object name.
class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before every other slot; it calls init before each test slot
    // and cleanup after it, and runs each slot ending in _data first to fill that test's rows.
    void initTestCase();
    void init();
    void cleanup();
    void modalPreviewOpensOnTheScreen();
    void placementLeavesTheEntryWindowsButtonsInReach_data();
    void placementLeavesTheEntryWindowsButtonsInReach();
    void opensLargeEnoughForTheWholePage_data();
    void opensLargeEnoughForTheWholePage();
    void savingStartsInTheLastFolderUsed();
    void waitingPreviewIsAnOrdinaryWindow();
    void waitingPreviewWorksUnderAModalEntryWindow();
    void opensInTheLayoutsZoom_data();
    void opensInTheLayoutsZoom();
    void zoomAndPaging();
    void savesThePages_data();
    void savesThePages();
    void cancelledSaveWritesNothing();
    void aFileThatCannotBeWrittenIsReported();
    void printerGetsTheLayoutsPage_data();
    void printerGetsTheLayoutsPage();
    void printsEveryPageOnce();
    void printsTheRangeAndCopiesChosen_data();
    void printsTheRangeAndCopiesChosen();
    void aPrinterThatCannotBeOpenedIsReported();

private:
    // Owned here and installed as the global dialogs seam for the length of one test, so callbacks
    // and recorded messages never carry over from one test to the next.
    std::unique_ptr<kartella::ScriptedDialogs> m_dialogs;
};

// Runs once, before any test can read or write the remembered save folder.
void PreviewTest::initTestCase() {
    // The remembered save folder goes to a test location, not the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
}

// Each test gets a new seam with no callbacks, no shown windows and no messages, installed before
// the test opens any window.
void PreviewTest::init() {
    m_dialogs = std::make_unique<kartella::ScriptedDialogs>();
    kartella::setDialogs(m_dialogs.get());
}

// The global seam is cleared before the object it points to is destroyed, so nothing reaches the
// seam between the two steps.
void PreviewTest::cleanup() {
    kartella::setDialogs(nullptr);
    m_dialogs.reset();
}

// The callback runs while LayoutWindow::preview is still inside its call, so every check sees the
// live modal window; ran proves it was reached at all.
void PreviewTest::modalPreviewOpensOnTheScreen() {
    auto window = LayoutWindow::create("TForm33");
    // Twenty records fill two pages of this layout, which the page count, the label and the report
    // all confirm.
    const auto records = kartella::testing::MemoryRecords::partners(20);
    window->setRecordSource(&records);
    bool ran = false;
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) {
        auto& preview = dynamic_cast<PreviewWindow&>(w);
        const QRect available = preview.screen()->availableGeometry();
        QVERIFY(available.contains(preview.frameGeometry()));
        QVERIFY(preview.width() > 500 || preview.height() > 500);
        QCOMPARE(preview.windowModality(), Qt::ApplicationModal);
        QCOMPARE(preview.pageCount(), 2);
        QCOMPARE(preview.currentPage(), 1);
        QCOMPARE(preview.findChild<QLabel*>("pageLabel")->text(), QStringLiteral("1 / 2"));
        QCOMPARE(preview.report().pages.size(), size_t(2));
        // Every one of these actions must exist and carry a tooltip; the name passed to QVERIFY2
        // says which one failed.
        for (const char* name : {"printAction", "printerSetupAction", "alignAction", "saveAction",
                                 "zoomFitAction", "zoom100Action", "zoomWidthAction", "firstPageAction",
                                 "previousPageAction", "nextPageAction", "lastPageAction", "closeAction"}) {
            QAction* action = preview.action(name);
            QVERIFY2(action && !action->toolTip().isEmpty(), name);
        }
        QCOMPARE(preview.action("printAction")->text(), QStringLiteral("Nyomtatás"));
        QCOMPARE(preview.action("closeAction")->text(), QStringLiteral("Bezárás"));
        // Closing through the action hides the modal window, which lets window->preview() return
        // to this test.
        preview.action("closeAction")->trigger();
        QVERIFY(!preview.isVisible());
        ran = true;
    });
    window->preview();
    QVERIFY(ran);
    // Only the preview opened, with no other window or dialog on the way.
    QCOMPARE(m_dialogs->shownWindows, QStringList{PreviewWindow::kObjectName});
    // The prepared report stays on the layout window after the preview has closed.
    QCOMPARE(window->prepared()->pages.size(), size_t(2));
}

// Each row gives the size the preview asks for, its owner's frame and the rectangle expected from
// previewPlacement on a fixed 1366 x 768 area, so the rows do not depend on the test machine's
// screen.
void PreviewTest::placementLeavesTheEntryWindowsButtonsInReach_data() {
    QTest::addColumn<QSize>("preview"); // the size it asks for, frame included
    QTest::addColumn<QRect>("owner");   // the entry window's frame
    QTest::addColumn<QRect>("placed");
    // A 1366 x 768 screen; entry windows centred on it, their buttons' row 60 pixels below their
    // frame's top.
    const auto centred = [](int width, int height) {
        // For example, centred(737, 536) gives QRect(314, 116, 737, 536), so that window's row of
        // buttons covers y 116 to 175.
        return QRect((1366 - width) / 2, (768 - height) / 2, width, height);
    };
    // The 740-pixel height cannot fit under that row, so the expected rectangle starts at 180 and
    // is cut to 588 to end at the screen's bottom, 768.
    QTest::newRow("A4 whole beside the order form does not fit: below its buttons")
        << QSize(520, 740) << centred(737, 536) << QRect(422, 180, 520, 588);
    // The owner spans y 146 to 621, its buttons end at 205, and the preview is expected at 210 in
    // full, 830 x 470.
    QTest::newRow("a slip at 100 % below the money order's buttons")
        << QSize(830, 470) << centred(778, 476) << QRect(267, 210, 830, 470);
    // The owner spans x 469 to 896; the preview is expected at 901 and keeps the owner's top, 229.
    QTest::newRow("beside a small window, right of it")
        << QSize(420, 300) << centred(428, 309) << QRect(901, 229, 420, 300);
    // There is no room to the right of a window that reaches x 1366, so the expected rectangle
    // ends at 696, left of the owner's left edge at 700.
    QTest::newRow("left of a window at the screen's right edge")
        << QSize(600, 500) << QRect(700, 100, 666, 400) << QRect(96, 100, 600, 500);
    // An oversized request is expected to take the full width and everything below the owner's
    // buttons.
    QTest::newRow("larger than the screen: the whole area under the buttons")
        << QSize(2000, 2000) << centred(737, 536) << QRect(0, 180, 1366, 588);
    // A null owner gives a null button rectangle, and the expected rectangle lies near the centre
    // of the area.
    QTest::newRow("no entry window: centred") << QSize(600, 400) << QRect() << QRect(382, 183, 600, 400);
}

// A preview as large as its page asks, on the screen, never over the entry window's title bar and
// buttons.
void PreviewTest::placementLeavesTheEntryWindowsButtonsInReach() {
    QFETCH(QSize, preview);
    QFETCH(QRect, owner);
    QFETCH(QRect, placed);
    const QRect available(0, 0, 1366, 768);
    const QRect buttons = owner.isNull() ? QRect() : QRect(owner.left(), owner.top(), owner.width(), 60);
    const QRect result = previewPlacement(available, preview, owner, buttons);
    QCOMPARE(result, placed);
    // Besides matching the row, every result must lie on the area and clear the button rectangle,
    // which a null rectangle never intersects.
    QVERIFY(available.contains(result));
    QVERIFY(!result.intersects(buttons));
}

// Seven layouts, with the layout name doubling as the row name.
void PreviewTest::opensLargeEnoughForTheWholePage_data() {
    QTest::addColumn<QString>("layout");
    for (const char* layout : {"TForm22", "TForm26", "TForm28", "TForm7", "TForm39", "TForm49", "TForm50"})
        QTest::newRow(layout) << layout;
}

// The preview opens showing the whole page at its starting zoom wherever the screen has room for
// it; otherwise it takes the whole available area.
void PreviewTest::opensLargeEnoughForTheWholePage() {
    QFETCH(QString, layout);
    auto window = LayoutWindow::create(layout);
    // Built straight from the prepared report without the seam, then shown for real so the widget
    // settles on its final geometry.
    PreviewWindow preview(window->prepare());
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The QGraphicsView inside QPrintPreviewWidget holds the pages; with no room to scroll either
    // way, the whole page is in view.
    auto* pages = preview.view()->findChild<QGraphicsView*>();
    QVERIFY(pages);
    const QSize available = preview.screen()->availableGeometry().size();
    const bool wholePage =
        pages->horizontalScrollBar()->maximum() == 0 && pages->verticalScrollBar()->maximum() == 0;
    // The one-pixel slack accepts a frame that fills the available size up to rounding.
    QVERIFY2(
        wholePage || (preview.frameGeometry().width() >= available.width() - 1 ||
                      preview.frameGeometry().height() >= available.height() - 1),
        qPrintable(
            QStringLiteral("%1 x %2 shows part of the page").arg(preview.width()).arg(preview.height())));
    // A window that shows the whole page must still be smaller than the available area in at least
    // one direction.
    if (wholePage) // and not much larger than the page
        QVERIFY(preview.width() < available.width() || preview.height() < available.height());
}

// Saving and printing to a file start in the folder last saved into, remembered for the user, with
// the form's name and the date proposed.
void PreviewTest::savingStartsInTheLastFolderUsed() {
    // Clearing the user-scope settings first removes any folder remembered by an earlier run, so
    // the first dialog shows the default start.
    QSettings(QSettings::UserScope, "Kartella", "Kartella").clear();
    // The default save folder must differ from the working directory for the first dialog's start
    // to tell the two apart.
    QVERIFY2(!QDir::current().path().isEmpty() && saveFolder() != QDir::currentPath(),
             "not the program folder");
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("levelek"));
    const QString folder = QDir(dir.filePath("levelek")).absolutePath();
    // The proposed name is the form's title, today's ISO date and a .pdf suffix.
    const QString proposal = "Boríték C6 " + QDate::currentDate().toString(Qt::ISODate) + ".pdf";
    auto window = LayoutWindow::create("TForm7");
    QStringList startedIn;
    // This callback runs once per saveAction trigger. Each run records where the dialog started,
    // checks the proposed name, and saves into the folder as "1. lap.pdf", then "2. lap.pdf".
    m_dialogs->onShow(PreviewWindow::kSaveDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        startedIn << QDir(dialog.directory()).absolutePath();
        QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), proposal);
        dialog.selectFile(QDir(folder).filePath(QStringLiteral("%1. lap.pdf").arg(startedIn.size())));
        static_cast<QDialog&>(dialog).accept();
    });
    QString proposedForPrinting;
    // The print dialog is only inspected. Its "filename" line edit holds the proposed
    // print-to-file path, which is read in '/' form before the dialog is rejected.
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        if (auto* field = w.findChild<QLineEdit*>("filename"))
            proposedForPrinting = QDir::fromNativeSeparators(field->text());
        static_cast<QDialog&>(w).reject();
    });
    // Two saves and then a print, all in one preview, in that order. The second save and the print
    // can only see the folder if the first save remembered it.
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) {
        auto& preview = dynamic_cast<PreviewWindow&>(w);
        preview.action("saveAction")->trigger();
        preview.action("saveAction")->trigger();
        preview.action("printAction")->trigger();
    });
    window->preview();
    QCOMPARE(startedIn.size(), 2);
    QVERIFY(startedIn[0] != QDir::currentPath());
    // The second save starts where the first one saved.
    QCOMPARE(startedIn[1], folder);
    // The print-to-file proposal joins the remembered folder with the same proposed name.
    QCOMPARE(proposedForPrinting, QDir(folder).filePath(proposal));
    // Remembered for the user beyond this window: a later run starts there too.
    QCOMPARE(saveFolder(), folder);
    // Cleared again so the folder chosen here does not affect later tests or runs.
    QSettings(QSettings::UserScope, "Kartella", "Kartella").clear();
}

// previewAndWait shows the same preview through the seam but without application modality, unlike
// preview().
void PreviewTest::waitingPreviewIsAnOrdinaryWindow() {
    auto window = LayoutWindow::create("TForm7");
    Qt::WindowModality modality = Qt::ApplicationModal;
    // The value starts as ApplicationModal so that the NonModal check can only pass if the
    // callback ran.
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) { modality = w.windowModality(); });
    window->previewAndWait();
    QCOMPARE(modality, Qt::NonModal);
    QCOMPARE(m_dialogs->shownWindows, QStringList{PreviewWindow::kObjectName});
}

namespace {

// The first line of an element on the first page, as prepared.
QString printedText(const Report& report, const QString& element) {
    // Only the first band of the first page is searched; at() throws std::out_of_range when the
    // report has no page or the page has no band.
    for (const PlacedElement& e : report.pages.at(0).bands.at(0).elements)
        if (e.name == element)
            return e.lines.empty() ? QString() : e.lines.front().text;
    return {};
}

// A left click delivered through the window system to the widget's window, as a user's click
// arrives: a window that a modal window blocks ignores it.
void clickThroughWindowSystem(QWidget* widget) {
    // The click goes to the top-level QWindow rather than to the widget, so Qt applies window
    // blocking as it would for a real click; the position is the widget's centre, mapped into that
    // window's coordinates.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      widget->mapTo(window, widget->rect().center()));
}

// Gives the tool button that shows the named action, taken from the first toolbar that holds it,
// or nullptr if no toolbar does.
QWidget* buttonOf(PreviewWindow& preview, const QString& action) {
    for (QToolBar* bar : preview.findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(preview.action(action)))
            return button;
    return nullptr;
}

} // namespace

// Nothing here is scripted. The entry dialog runs its own exec loop, and each press of its button
// opens a preview through previewAndWait, which returns only when that preview closes.
void PreviewTest::waitingPreviewWorksUnderAModalEntryWindow() {
    // The real seam: nested event loops and a modal dialog, as on a display.
    kartella::MessageDialogs real;
    // This test swaps the seam itself, so it puts m_dialogs back before returning.
    kartella::setDialogs(&real);
    auto layout = LayoutWindow::create("TForm7");
    QDialog entry;
    entry.resize(300, 120);
    auto* printButton = new QPushButton(QStringLiteral("Nyomtatás"), &entry);
    printButton->setGeometry(10, 10, 120, 30);
    int presses = 0;
    // Each press writes a fresh label text, "Nyomat 1" and then "Nyomat 2", so the page shows
    // which press produced it.
    connect(printButton, &QPushButton::clicked, &entry, [&] {
        layout->setText("QRLabel1", QStringLiteral("Nyomat %1").arg(++presses));
        layout->previewAndWait(&entry);
    });

    QStringList failures;
    // The checks run inside nested event loops, so failures are gathered here and reported once
    // exec has returned, not where they happen.
    auto check = [&](bool ok, const QString& what) {
        if (!ok)
            failures << what;
    };
    // A QPointer becomes null when the preview is deleted, which the final check relies on.
    QPointer<PreviewWindow> first;
    // Each step runs from the event loop; a press of the print button returns only when its
    // preview has closed, so the steps after it are queued before it.
    auto whilePreviewIsOpen = [&] {
        // This runs inside the nested loop of the first press, while its preview is open.
        first = layout->openPreview();
        check(first && first->isWindow() && first->parentWidget() == &entry,
              "the preview is the entry's child window");
        // Without a preview the later steps have nothing to act on, so the entry is closed, which
        // ends exec.
        if (!first)
            return entry.reject();
        check(QTest::qWaitForWindowExposed(first), "the preview shows");
        check(printedText(first->report(), "QRLabel1") == "Nyomat 1", "the first print's page");
        // A click on the preview's own button takes effect although the entry window is modal.
        clickThroughWindowSystem(buttonOf(*first, "zoomWidthAction"));
        check(first->view()->zoomMode() == QPrintPreviewWidget::FitToWidth, "the preview takes clicks");
        // The entry window stays usable: a second press refills the open preview.
        clickThroughWindowSystem(printButton);
        check(presses == 2, "the second press reached the entry window");
        // The second previewAndWait must reuse the open preview rather than open a second one.
        check(entry.findChildren<PreviewWindow*>().size() == 1 && layout->openPreview() == first,
              "one preview at a time");
        check(printedText(first->report(), "QRLabel1") == "Nyomat 2", "the open preview shows the new page");
        // Closing the entry window closes its preview and ends the wait.
        entry.reject();
        check(first && !first->isVisible(), "the preview closes with its entry window");
    };
    // Queued so that it runs once exec has started. The step is queued before the click because
    // the click blocks in previewAndWait, and the queued step then runs inside that nested loop.
    QTimer::singleShot(0, &entry, [&] {
        check(QTest::qWaitForWindowExposed(&entry), "the entry window shows");
        QTimer::singleShot(0, &entry, whilePreviewIsOpen);
        clickThroughWindowSystem(printButton);
    });
    // If any step hangs, after 30 seconds the watchdog records the failure and closes the preview
    // and the entry, so exec returns and the test fails instead of blocking.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, &entry, [&] {
        failures << "timed out";
        if (layout->openPreview())
            layout->openPreview()->close();
        entry.reject();
    });
    watchdog.start(30000);
    entry.exec();
    watchdog.stop();
    kartella::setDialogs(m_dialogs.get());
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join("; ")));
    QCOMPARE(presses, 2);
    QVERIFY(!first); // gone when the wait ended
    QVERIFY(!layout->openPreview());
}

// Each row maps the layout's "zoom" string to the QPrintPreviewWidget zoom mode the preview should
// open in.
void PreviewTest::opensInTheLayoutsZoom_data() {
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("mode");
    QTest::newRow("100 %") << "100" << int(QPrintPreviewWidget::CustomZoom);
    QTest::newRow("fit") << "fit" << int(QPrintPreviewWidget::FitInView);
    QTest::newRow("page width") << "width" << int(QPrintPreviewWidget::FitToWidth);
}

void PreviewTest::opensInTheLayoutsZoom() {
    QFETCH(QString, zoom);
    QFETCH(int, mode);
    // A minimal layout with one band, built from JSON and never shown; the zoom comes from the
    // layout alone.
    const QString json = QStringLiteral(R"({"window": "TFormZoom", "zoom": "%1",
        "bands": [{"name": "DetailBand1", "height": 290}]})")
                             .arg(zoom);
    PreviewWindow preview(prepare(Layout::fromJson(json.toUtf8())));
    QCOMPARE(int(preview.view()->zoomMode()), mode);
    // Only the 100 % mode also fixes the factor, at exactly 1.0.
    if (mode == QPrintPreviewWidget::CustomZoom)
        QCOMPARE(preview.view()->zoomFactor(), 1.0);
}

void PreviewTest::zoomAndPaging() {
    Layout layout = LayoutWindow::create("TForm29")->layout();
    const auto records = kartella::testing::MemoryRecords::partners(40); // three pages
    // Forty records give three pages with this layout, so moves toward both ends can be checked.
    PreviewWindow preview(prepare(layout, &records));
    preview.show();
    QCOMPARE(preview.pageCount(), 3);
    preview.action("nextPageAction")->trigger();
    QCOMPARE(preview.currentPage(), 2);
    preview.action("lastPageAction")->trigger();
    QCOMPARE(preview.currentPage(), 3);
    // Paging past either end is clamped: next on the last page stays on 3, and previous on the
    // first page stays on 1.
    preview.action("nextPageAction")->trigger(); // stays on the last page
    QCOMPARE(preview.currentPage(), 3);
    QCOMPARE(preview.findChild<QLabel*>("pageLabel")->text(), QStringLiteral("3 / 3"));
    preview.action("firstPageAction")->trigger();
    preview.action("previousPageAction")->trigger();
    QCOMPARE(preview.currentPage(), 1);

    preview.action("zoomFitAction")->trigger();
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::FitInView);
    preview.action("zoomWidthAction")->trigger();
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    // The 100 % action switches to a custom zoom of factor 1.0.
    preview.action("zoom100Action")->trigger();
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::CustomZoom);
    QCOMPARE(preview.view()->zoomFactor(), 1.0);
}

void PreviewTest::savesThePages_data() {
    QTest::addColumn<bool>("png");
    QTest::newRow("PDF") << false;
    QTest::newRow("PNG") << true;
}

// The same save path runs for both formats, and the file's first bytes show which format was
// written.
void PreviewTest::savesThePages() {
    QFETCH(bool, png);
    QTemporaryDir dir;
    const QString path = dir.filePath(png ? "lap.png" : "lap.pdf");
    auto window = LayoutWindow::create("TForm7");
    window->setText("QRLabel1", "Ünnepi Kft.");
    m_dialogs->onShow(PreviewWindow::kObjectName,
                      [&](QWidget& w) { dynamic_cast<PreviewWindow&>(w).action("saveAction")->trigger(); });
    m_dialogs->onShow(PreviewWindow::kSaveDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The PDF filter is listed first and is also the selected filter when the dialog opens.
        QVERIFY(dialog.nameFilters().at(0).contains("*.pdf")); // PDF offered first
        QCOMPARE(dialog.selectedNameFilter(), dialog.nameFilters().at(0));
        // The form's title and today's date are offered as the name.
        const QString proposal = "Boríték C6 " + QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), proposal + ".pdf");
        if (png) {
            // The signal is also emitted after selecting the PNG filter, so the preview reacts to
            // the change of filter; the proposed name must then end in .png.
            dialog.selectNameFilter(dialog.nameFilters().at(1));
            emit dialog.filterSelected(dialog.nameFilters().at(1));
            QCOMPARE(QFileInfo(dialog.selectedFiles().value(0)).fileName(), proposal + ".png");
        }
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    });
    window->preview();
    QCOMPARE(m_dialogs->shownWindows,
             (QStringList{PreviewWindow::kObjectName, PreviewWindow::kSaveDialogName}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first bytes must be the PNG or PDF file signature.
    QVERIFY(file.read(8).startsWith(png ? "\x89PNG" : "%PDF"));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void PreviewTest::cancelledSaveWritesNothing() {
    QTemporaryDir dir;
    auto window = LayoutWindow::create("TForm7");
    m_dialogs->onShow(PreviewWindow::kObjectName,
                      [&](QWidget& w) { dynamic_cast<PreviewWindow&>(w).action("saveAction")->trigger(); });
    m_dialogs->onShow(PreviewWindow::kSaveDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        // A file is chosen but the dialog is rejected, so the path must stay absent.
        dialog.selectFile(dir.filePath("x.pdf"));
        static_cast<QDialog&>(dialog).reject();
    });
    window->preview();
    QVERIFY(!QFile::exists(dir.filePath("x.pdf")));
}

void PreviewTest::aFileThatCannotBeWrittenIsReported() {
    QTemporaryDir dir;
    // The "nincs" folder does not exist under the temporary folder, so the file cannot be created
    // there.
    const QString path = dir.filePath("nincs/lap.pdf");
    auto window = LayoutWindow::create("TForm7");
    m_dialogs->onShow(PreviewWindow::kObjectName,
                      [&](QWidget& w) { dynamic_cast<PreviewWindow&>(w).action("saveAction")->trigger(); });
    // The reported path must be the one the dialog returns, which can differ from the path given
    // to it.
    QString chosen; // as the dialog gives it back: where a missing folder leads depends on its start
    m_dialogs->onShow(PreviewWindow::kSaveDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        dialog.selectFile(path);
        chosen = dialog.selectedFiles().value(0);
        static_cast<QDialog&>(dialog).accept();
    });
    window->preview();
    QVERIFY2(chosen.endsWith("/nincs/lap.pdf"), qPrintable(chosen));
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, QString("notice"));
    // The notice quotes the path with the platform's native separators.
    QCOMPARE(m_dialogs->messages[0].text, "A fájl nem írható: " + QDir::toNativeSeparators(chosen) + " !");
    QCOMPARE(m_dialogs->messages[0].caption, QString("Figyelem:"));
}

// Each row names a layout and the full paper size in millimetres, width and then length, as the
// printer holds it in landscape.
void PreviewTest::printerGetsTheLayoutsPage_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    QTest::newRow("C4 envelope") << "TForm18" << 324.0 << 229.0;
    QTest::newRow("C6/C5 envelope") << "TForm16" << 229.0 << 114.0;
}

void PreviewTest::printerGetsTheLayoutsPage() {
    QFETCH(QString, window);
    QFETCH(double, width);
    QFETCH(double, length);
    // The printer is configured when the preview is built from the report, with no dialog and no
    // showing.
    const Report report = LayoutWindow::create(window)->prepare();
    PreviewWindow preview(report);
    QPrinter& printer = preview.printer();
    // Full page with zero margins in millimetres, so the printable area is the whole sheet.
    QVERIFY(printer.fullPage());
    QCOMPARE(printer.copyCount(), 1);
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    QCOMPARE(printer.paperSource(), QPrinter::Upper);
    const QPageLayout layout = printer.pageLayout();
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(0, 0, 0, 0));
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    // A 0.01 mm tolerance absorbs rounding when the size is converted to millimetres.
    QVERIFY(std::abs(paper.width() - width) < 0.01);
    QVERIFY(std::abs(paper.height() - length) < 0.01);
}

void PreviewTest::printsEveryPageOnce() {
    // Printing from the preview: the printer dialog is scripted to print into a PDF file.
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    auto window = LayoutWindow::create("TForm33");
    // Thirty records give two pages, so the dialog's page range must run from 1 to 2.
    const auto records = kartella::testing::MemoryRecords::partners(30);
    window->setRecordSource(&records);
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) {
        auto& preview = dynamic_cast<PreviewWindow&>(w);
        // The preview's printer is set to PDF before printing. The dialog's printer is given the
        // same file again before it is accepted.
        preview.printer().setOutputFormat(QPrinter::PdfFormat);
        preview.printer().setOutputFileName(path);
        preview.action("printAction")->trigger();
    });
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QPrintDialog&>(w);
        // It opens on all pages, one copy; a range can only name pages there are.
        QCOMPARE(dialog.printer()->printRange(), QPrinter::AllPages);
        QCOMPARE(dialog.printer()->copyCount(), 1);
        // The range option is enabled, and its bounds are the report's first and last page.
        QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(dialog.minPage(), 1);
        QCOMPARE(dialog.maxPage(), 2);
        dialog.printer()->setOutputFileName(path);
        dialog.done(QDialog::Accepted);
    });
    window->preview();
    QCOMPARE(m_dialogs->shownWindows,
             (QStringList{PreviewWindow::kObjectName, PreviewWindow::kPrintDialogName}));
    QVERIFY(QFile::exists(path));
    // The file's existence is checked first; the page count and size need the pdfinfo tool, and
    // the rest of the test is skipped without it.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    const kartella::testing::PdfInfo info = kartella::testing::pdfInfo(path);
    QCOMPARE(info.pages, 2);
    // The printer's sheet is the layout's A4 exactly.
    QVERIFY2(std::abs(info.sizeMm.width() - 210.0) < 0.01 && std::abs(info.sizeMm.height() - 297.0) < 0.01,
             qPrintable(info.output));
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Each row gives a range and a copy count with the page total expected in the PDF, where from 0
// leaves the dialog on all pages. For example, pages 2 to 3 at two copies give 2 × 2 = 4, and all
// four pages at three copies give 12.
void PreviewTest::printsTheRangeAndCopiesChosen_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("pages");
    QTest::newRow("page 2 of 4") << 2 << 2 << 1 << 1;
    QTest::newRow("pages 2 to 3, two copies") << 2 << 3 << 2 << 4;
    QTest::newRow("all pages, three copies") << 0 << 0 << 3 << 12;
}

void PreviewTest::printsTheRangeAndCopiesChosen() {
    // Skipped before any window opens, since every row needs pdfinfo.
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(int, pages);
    QTemporaryDir dir;
    const QString path = dir.filePath("printed.pdf");
    auto window = LayoutWindow::create("TForm33");
    // Sixty records give four pages, which the preview callback confirms first.
    const auto records = kartella::testing::MemoryRecords::partners(60); // four pages
    window->setRecordSource(&records);
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) {
        auto& preview = dynamic_cast<PreviewWindow&>(w);
        QCOMPARE(preview.pageCount(), 4);
        preview.printer().setOutputFormat(QPrinter::PdfFormat);
        preview.printer().setOutputFileName(path); // the dialog offers it as the file to print to
        preview.action("printAction")->trigger();
    });
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        // The user's choices, made in the dialog's own controls.
        auto& dialog = dynamic_cast<QPrintDialog&>(w);
        // The range and copies are set through the dialog's own named controls, as a user would
        // set them, instead of on the printer.
        if (from > 0) {
            dialog.findChild<QRadioButton*>("printRange")->setChecked(true);
            dialog.findChild<QSpinBox*>("from")->setValue(from);
            dialog.findChild<QSpinBox*>("to")->setValue(to);
        }
        dialog.findChild<QSpinBox*>("copies")->setValue(copies);
        dialog.accept();
    });
    window->preview();
    // Copies are written as repeated pages, so the page count in the PDF shows both the range and
    // the copies.
    QCOMPARE(kartella::testing::pdfInfo(path).pages, pages);
    QVERIFY(m_dialogs->messages.isEmpty());
}

void PreviewTest::aPrinterThatCannotBeOpenedIsReported() {
    QTemporaryDir dir;
    // Two levels of missing folders under the temporary folder, so the output file cannot be
    // created.
    const QString path = dir.filePath("nincs/ilyen/printed.pdf");
    auto window = LayoutWindow::create("TForm7");
    bool stillOpen = false;
    m_dialogs->onShow(PreviewWindow::kObjectName, [&](QWidget& w) {
        auto& preview = dynamic_cast<PreviewWindow&>(w);
        preview.printer().setOutputFormat(QPrinter::PdfFormat);
        preview.action("printAction")->trigger();
        // Read after printing returns: a failed print reports the failure and leaves the preview
        // open.
        stillOpen = preview.isVisible();
    });
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        dynamic_cast<QPrintDialog&>(w).printer()->setOutputFileName(path);
        dynamic_cast<QDialog&>(w).done(QDialog::Accepted);
    });
    window->preview();
    QVERIFY(stillOpen);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, QStringLiteral("notice"));
    QCOMPARE(m_dialogs->messages[0].text,
             QStringLiteral("A nyomtató nem érhető el, a nyomtatás nem sikerült !"));
    QCOMPARE(m_dialogs->messages[0].caption, QStringLiteral("Figyelem:"));
    // Exactly one notice is shown, and no file is left behind.
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
