// Printing through a real print system: a private CUPS server, started for this run by
// print_system/run-with-print-system.sh, with a printer that takes PDF and writes every job it
// would put on paper to a folder. The tests print through the preview's print action with that
// printer chosen, as a clerk does, and read the jobs back.

#include "alignment_store_fixture.h"
#include "pdf_info.h"
#include "printing/render.h"
#include "printing/windows/alignment_window.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printer_setup.h"
#include "record_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella::printing;
using kartella::testing::PdfWord;

namespace {

QString queue() {
    return qEnvironmentVariable("KARTELLA_PRINT_QUEUE");
}

// Runs one of CUPS's command-line tools on the private server; true when it succeeded.
bool cups(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The print server's jobs, one line each: lpstat's -o with the given choice of which.
QStringList jobLines(const QStringList& which = {}) {
    QProcess process;
    process.start(QStringLiteral("lpstat"), which + QStringList{QStringLiteral("-o")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The jobs still waiting in the print server (not yet written by the printer).
QString waitingJobs() {
    return jobLines().join('\n').trimmed();
}

// How many jobs the print server was ever given (it keeps every job's history): a job handed
// over shows here at once, before the printer has written anything.
int jobsGiven() {
    return int(jobLines({QStringLiteral("-W"), QStringLiteral("all")}).size());
}

// The files the printer writes, job-<id>.pdf, taken in the order the jobs were given.
class PrintedJobs {
public:
    // Waits until `count` new jobs have been written; their paths, in job order (fewer on timeout).
    QStringList take(int count, int timeoutMs = 20000) {
        QElapsedTimer clock;
        clock.start();
        QStringList jobs;
        do {
            jobs = pending();
            if (jobs.size() >= count)
                break;
            QTest::qWait(20);
        } while (clock.elapsed() < timeoutMs);
        for (const QString& job : jobs)
            m_taken.insert(job);
        return jobs;
    }
    QStringList pending() const {
        const QDir folder(qEnvironmentVariable("KARTELLA_PRINT_OUTPUT"));
        QList<std::pair<int, QString>> numbered;
        for (const QString& name : folder.entryList({QStringLiteral("job-*.pdf")}, QDir::Files)) {
            const QString path = folder.filePath(name);
            if (!m_taken.contains(path))
                numbered.append({name.mid(4, name.size() - 8).toInt(), path});
        }
        std::sort(numbered.begin(), numbered.end());
        QStringList paths;
        for (const auto& [id, path] : numbered)
            paths.append(path);
        return paths;
    }

private:
    QSet<QString> m_taken;
};

// A job's words placed back on the layout's page. A printer takes its paper in portrait, so the
// print system may turn a landscape page a quarter turn to put it on the sheet: the words are
// turned back, whichever way it was turned (the one that matches `expected` best).
QList<PdfWord> onLayoutsPage(const QList<PdfWord>& words, const QSizeF& jobPt, bool turned,
                             const QList<PdfWord>& expected, double* worst);

// How far (in mm) the farthest of the expected words lies from the nearest printed word of the
// same text and page; a missing word counts as infinitely far.
double farthest(const QList<PdfWord>& expected, const QList<PdfWord>& printed, QString* which) {
    double worst = 0;
    for (const PdfWord& e : expected) {
        double best = std::numeric_limits<double>::infinity();
        for (const PdfWord& p : printed)
            if (p.page == e.page && p.text == e.text)
                best = std::min(best, std::max(std::abs(p.xMin - e.xMin), std::abs(p.yMin - e.yMin)));
        best = Mm::fromPoints(best).value();
        if (best > worst) {
            worst = best;
            if (which)
                *which = QStringLiteral("%1 on page %2").arg(e.text).arg(e.page + 1);
        }
    }
    return worst;
}

QList<PdfWord> onLayoutsPage(const QList<PdfWord>& words, const QSizeF& jobPt, bool turned,
                             const QList<PdfWord>& expected, double* worst) {
    if (!turned) {
        *worst = farthest(expected, words, nullptr);
        return words;
    }
    QList<PdfWord> clockwise, anticlockwise;
    for (const PdfWord& w : words) {
        clockwise.append({w.yMin, jobPt.width() - w.xMax, w.yMax, jobPt.width() - w.xMin, w.text, w.page});
        anticlockwise.append(
            {jobPt.height() - w.yMax, w.xMin, jobPt.height() - w.yMin, w.xMax, w.text, w.page});
    }
    const double a = farthest(expected, clockwise, nullptr), b = farthest(expected, anticlockwise, nullptr);
    *worst = std::min(a, b);
    return a <= b ? clockwise : anticlockwise;
}

// Gives every label of a layout that has no text one, so that every label shows on the page.
void fillEmptyLabels(LayoutWindow& window) {
    for (const Band& band : window.layout().bands())
        for (const Element& e : band.elements)
            if (e.kind == ElementKind::Label && e.text.isEmpty())
                window.setText(e.name, QStringLiteral("Ő%1").arg(e.name.mid(7)));
}

} // namespace

class PrintSystemTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyLayoutPrintsWhereItsPdfPutsIt_data();
    void everyLayoutPrintsWhereItsPdfPutsIt();
    void pagesCopiesAndRangeChosen_data();
    void pagesCopiesAndRangeChosen();
    void shiftAppliesOnPaperOnly();
    void setUpDialogChoosesWithoutPrinting();
    void unavailablePrinterIsReported_data();
    void unavailablePrinterIsReported();
    void withoutAnyPrinterNoShiftIsStored();

private:
    // Shows the report's preview, prints from it with the print dialog on `printer`, `choose`
    // making the clerk's other choices; true when the preview was still open afterwards.
    bool printFromPreview(const Report& report, const QString& printer,
                          const std::function<void(QPrintDialog&)>& choose = {});

    std::unique_ptr<kartella::ScriptedDialogs> m_dialogs;
    PrintedJobs m_jobs;
    QTemporaryDir m_dir;
    QString m_queue;
};

void PrintSystemTest::initTestCase() {
    if (queue().isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("no private print system: run through print_system/run-with-print-system.sh (ctest does)");
    m_queue = queue();
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue()),
             qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));
    QVERIFY(m_dir.isValid());
}

void PrintSystemTest::init() {
    m_dialogs = std::make_unique<kartella::ScriptedDialogs>();
    kartella::setDialogs(m_dialogs.get());
}

void PrintSystemTest::cleanup() {
    kartella::setDialogs(nullptr);
    m_dialogs.reset();
}

bool PrintSystemTest::printFromPreview(const Report& report, const QString& printer,
                                       const std::function<void(QPrintDialog&)>& choose) {
    PreviewWindow preview(report);
    preview.show();
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        auto& dialog = dynamic_cast<QPrintDialog&>(w);
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        QVERIFY(printers);
        const int index = printers->findText(printer);
        QVERIFY2(index >= 0, qPrintable(printer));
        printers->setCurrentIndex(index);
        if (choose)
            choose(dialog);
        dialog.accept();
    });
    preview.action(QStringLiteral("printAction"))->trigger();
    return preview.isVisible();
}

void PrintSystemTest::everyLayoutPrintsWhereItsPdfPutsIt_data() {
    QTest::addColumn<QString>("window");
    for (const QString& name : layoutWindowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void PrintSystemTest::everyLayoutPrintsWhereItsPdfPutsIt() {
    // The same pages through the print system as in the saved PDF: the sheet is the layout's
    // paper, and every word lies where the saved PDF has it, although the printer cannot print
    // near the paper's edges (its driver's margins must not move anything).
    QFETCH(QString, window);
    auto layout = LayoutWindow::create(window);
    fillEmptyLabels(*layout);
    const auto records = kartella::testing::MemoryRecords::partners(3);
    layout->setRecordSource(&records);
    const Report report = layout->prepare();
    const QString saved = m_dir.filePath(window + ".pdf");
    QVERIFY(writePdf(report, saved));
    QVERIFY(printFromPreview(report, queue()));
    QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.value(0).text));
    const QStringList jobs = m_jobs.take(1);
    QCOMPARE(jobs.size(), 1);

    const auto expected = kartella::testing::pdfInfo(saved);
    const auto printed = kartella::testing::pdfInfo(jobs[0]);
    QCOMPARE(printed.pages, expected.pages);
    // The sheet is the layout's paper, perhaps turned; the print system gives its size in whole
    // points.
    const bool turned =
        (printed.sizeMm.width() > printed.sizeMm.height()) != (report.pageWidth > report.pageLength);
    const QSizeF sheet = turned ? printed.sizeMm.transposed() : printed.sizeMm;
    const QSizeF layoutPt(report.pageWidth.points(), report.pageLength.points());
    const QSizeF sheetPt(Mm(sheet.width()).points(), Mm(sheet.height()).points());
    QVERIFY2(std::abs(sheetPt.width() - layoutPt.width()) < 1.0 &&
                 std::abs(sheetPt.height() - layoutPt.height()) < 1.0,
             qPrintable(printed.output));
    // A page that differs from the sheet by a fraction of a point is centred on it: the program's
    // page comes in whole points as well (rounded), the sheet's size is cut to whole points.
    const QPointF centring((sheetPt.width() - std::round(layoutPt.width())) / 2,
                           (sheetPt.height() - std::round(layoutPt.height())) / 2);
    QList<PdfWord> words = kartella::testing::pdfWords(saved);
    QVERIFY(!words.isEmpty());
    for (PdfWord& w : words) {
        w.xMin += centring.x();
        w.yMin += centring.y();
    }
    double worst = 0;
    const QSizeF pagePt(Mm(printed.sizeMm.width()).points(), Mm(printed.sizeMm.height()).points());
    onLayoutsPage(kartella::testing::pdfWords(jobs[0]), pagePt, turned, words, &worst);
    QVERIFY2(worst <= 0.1, qPrintable(QStringLiteral("%1 mm").arg(worst)));
}

namespace {

// The first word of each page of a PDF, which names the page here (the label sheets' first
// partner on it).
QStringList firstWords(const QString& pdf) {
    QStringList first;
    for (const PdfWord& w : kartella::testing::pdfWords(pdf))
        if (w.page >= first.size())
            first.append(w.text + ' ' + QString::number(w.page));
    return first;
}

} // namespace

void PrintSystemTest::pagesCopiesAndRangeChosen_data() {
    QTest::addColumn<int>("from"); // 0: all pages
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<QList<int>>("pages"); // the saved PDF's pages (1-based) the printer gets, in order
    QTest::newRow("all pages") << 0 << 0 << 1 << false << QList<int>{1, 2, 3};
    QTest::newRow("page 2") << 2 << 2 << 1 << false << QList<int>{2};
    QTest::newRow("pages 2 to 3, two copies collated") << 2 << 3 << 2 << true << QList<int>{2, 3, 2, 3};
    QTest::newRow("pages 1 to 2, two copies not collated") << 1 << 2 << 2 << false << QList<int>{1, 1, 2, 2};
    QTest::newRow("all pages, three copies collated")
        << 0 << 0 << 3 << true << QList<int>{1, 2, 3, 1, 2, 3, 1, 2, 3};
}

void PrintSystemTest::pagesCopiesAndRangeChosen() {
    // The clerk's choices in the print dialog reach the paper: the print system makes the copies.
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(QList<int>, pages);
    auto layout = LayoutWindow::create("TForm33");
    const auto records = kartella::testing::MemoryRecords::partners(40); // three pages
    layout->setRecordSource(&records);
    const Report report = layout->prepare();
    const QString saved = m_dir.filePath("labels.pdf");
    QVERIFY(writePdf(report, saved));
    const QStringList savedPages = firstWords(saved);
    QCOMPARE(savedPages.size(), 3);
    QVERIFY(printFromPreview(report, m_queue, [&](QPrintDialog& dialog) {
        if (from > 0) {
            dialog.findChild<QRadioButton*>("printRange")->setChecked(true);
            dialog.findChild<QSpinBox*>("from")->setValue(from);
            dialog.findChild<QSpinBox*>("to")->setValue(to);
        }
        // A list of pages is not offered: the dialog would refuse whatever is typed there.
        QVERIFY(dialog.findChild<QWidget*>("pagesRadioButton")->isHidden());
        QVERIFY(dialog.findChild<QWidget*>("pagesLineEdit")->isHidden());
        dialog.findChild<QSpinBox*>("copies")->setValue(copies);
        if (auto* box = dialog.findChild<QAbstractButton*>("collate"))
            box->setChecked(collate);
    }));
    QVERIFY(m_dialogs->messages.isEmpty());
    const QStringList jobs = m_jobs.take(1);
    QCOMPARE(jobs.size(), 1);
    QStringList expected;
    for (int page : pages)
        expected.append(savedPages[page - 1].section(' ', 0, -2) + ' ');
    QStringList printed;
    for (const QString& first : firstWords(jobs[0]))
        printed.append(first.section(' ', 0, -2) + ' ');
    QCOMPARE(printed, expected);
}

void PrintSystemTest::shiftAppliesOnPaperOnly() {
    // The shift set for the layout on this printer moves every word on the paper by exactly that
    // much; the saved PDF keeps the true places.
    kartella::testing::MemoryStore store;
    setAlignmentStore(&store);
    const Shift shift{Mm(2.5), Mm(-1.5)};
    store.setShift("TForm43", m_queue, shift);
    auto layout = LayoutWindow::create("TForm43");
    const Report report = layout->prepare();
    const QString saved = m_dir.filePath("shifted-saved.pdf");
    PreviewWindow savedFrom(report);
    QVERIFY(savedFrom.savePdf(saved));
    const bool open = printFromPreview(report, m_queue);
    setAlignmentStore(nullptr);
    QVERIFY(open);
    const QStringList jobs = m_jobs.take(1);
    QCOMPARE(jobs.size(), 1);
    QList<PdfWord> moved = kartella::testing::pdfWords(saved);
    QVERIFY(moved.size() > 50);
    for (PdfWord& w : moved) {
        w.xMin += shift.dx.points();
        w.yMin += shift.dy.points();
    }
    QString which;
    const double worst = farthest(moved, kartella::testing::pdfWords(jobs[0]), &which);
    QVERIFY2(worst <= 0.01, qPrintable(QStringLiteral("%1 mm: %2").arg(worst).arg(which)));
}

void PrintSystemTest::setUpDialogChoosesWithoutPrinting() {
    // The printer set-up is the print dialog, but its button chooses: nothing is printed.
    PreviewWindow preview(LayoutWindow::create("TForm7")->prepare());
    const int given = jobsGiven();
    QString accept;
    m_dialogs->onShow(PreviewWindow::kPrinterSetupDialogName, [&](QWidget& w) {
        auto* buttons = w.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        accept = buttons->button(QDialogButtonBox::Ok)->text();
        // Its options (copies, pages) would not be kept: not offered.
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                QVERIFY(button->isHidden());
        auto* printers = w.findChild<QComboBox*>(QStringLiteral("printers"));
        printers->setCurrentIndex(printers->findText(m_queue));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    preview.action(QStringLiteral("printerSetupAction"))->trigger();
    QCOMPARE(accept, QStringLiteral("Kiválasztás"));
    QCOMPARE(preview.printer().printerName(), m_queue);
    QCOMPARE(jobsGiven(), given);
}

void PrintSystemTest::unavailablePrinterIsReported_data() {
    QTest::addColumn<bool>("stopped"); // stopped, or removed while the dialog was open
    QTest::newRow("stopped queue") << true;
    QTest::newRow("removed queue") << false;
}

void PrintSystemTest::unavailablePrinterIsReported() {
    // Nothing is handed to the print system, the clerk is told, and the preview stays open for
    // another try.
    QFETCH(bool, stopped);
    const int given = jobsGiven();
    const QString printer = stopped ? m_queue : QStringLiteral("Kartella-Masik");
    if (stopped) {
        QVERIFY(cups("cupsdisable", {printer}));
    } else {
        QVERIFY(cups("lpadmin", {"-p", printer, "-E", "-v",
                                 "kartella-pdf:" + qEnvironmentVariable("KARTELLA_PRINT_OUTPUT"), "-P",
                                 qEnvironmentVariable("KARTELLA_PRINT_PPD")}));
    }
    const bool open =
        printFromPreview(LayoutWindow::create("TForm7")->prepare(), printer, [&](QPrintDialog&) {
            if (!stopped)
                QVERIFY(cups("lpadmin", {"-x", printer}));
        });
    const QString waiting = waitingJobs();
    if (stopped)
        QVERIFY(cups("cupsenable", {printer}));
    QVERIFY(open);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].kind, QStringLiteral("notice"));
    QCOMPARE(m_dialogs->messages[0].text,
             QStringLiteral("A nyomtató nem érhető el, a nyomtatás nem sikerült !"));
    QCOMPARE(m_dialogs->messages[0].caption, QStringLiteral("Figyelem:"));
    QVERIFY2(waiting.isEmpty(), qPrintable(waiting));
    QCOMPARE(jobsGiven(), given);
}

void PrintSystemTest::withoutAnyPrinterNoShiftIsStored() {
    // With no printer installed the alignment window says so, and nothing can be stored.
    QVERIFY(cups("lpadmin", {"-x", m_queue}));
    kartella::testing::MemoryStore store;
    setAlignmentStore(&store);
    QString printerText;
    bool saveEnabled = true, testSheetEnabled = true;
    {
        PreviewWindow preview(LayoutWindow::create("TForm22")->prepare());
        m_dialogs->onShow(AlignmentWindow::kObjectName, [&](QWidget& w) {
            printerText = w.findChild<QLabel*>("printerLabel")->text();
            saveEnabled = w.findChild<QPushButton*>("saveButton")->isEnabled();
            testSheetEnabled = w.findChild<QPushButton*>("testSheetButton")->isEnabled();
            static_cast<AlignmentWindow&>(w).saveClick();
            w.findChild<QPushButton*>("cancelButton")->click();
        });
        preview.action(QStringLiteral("alignAction"))->trigger();
    }
    setAlignmentStore(nullptr);
    QVERIFY(cups("lpadmin",
                 {"-p", m_queue, "-E", "-v", "kartella-pdf:" + qEnvironmentVariable("KARTELLA_PRINT_OUTPUT"),
                  "-P", qEnvironmentVariable("KARTELLA_PRINT_PPD")}));
    QCOMPARE(m_dialogs->shownWindows, QStringList{AlignmentWindow::kObjectName});
    QCOMPARE(printerText, QStringLiteral("(nincs telepített nyomtató)"));
    QVERIFY(!saveEnabled && !testSheetEnabled);
    QCOMPARE(store.writes, 0);
    QVERIFY(m_jobs.pending().isEmpty());
}

QTEST_MAIN(PrintSystemTest)
#include "print_system_test.moc"
