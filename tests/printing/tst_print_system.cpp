// Printing through a real print system: a private CUPS server, started for this run by
// print_system/run-with-print-system.sh, with a printer that takes PDF and writes every job it
// would put on paper to a folder. The tests print through the preview's print action with that
// printer chosen, as a clerk does, and read the jobs back.

#include "pdf_info.h"
#include "printing/alignment_window.h"
#include "printing/layout_window.h"
#include "printing/preview_window.h"
#include "printing/printer_setup.h"
#include "printing/render.h"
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
[[maybe_unused]] bool cups(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The jobs still waiting in the print server (not yet written by the printer).
[[maybe_unused]] QString waitingJobs() {
    QProcess process;
    process.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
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

private:
    // Shows the report's preview, prints from it with the print dialog on `printer`, `choose`
    // making the clerk's other choices; true when the preview was still open afterwards.
    bool printFromPreview(const Report& report, const QString& printer,
                          const std::function<void(QPrintDialog&)>& choose = {});

    std::unique_ptr<kartella::ScriptedDialogs> m_dialogs;
    PrintedJobs m_jobs;
    QTemporaryDir m_dir;
};

void PrintSystemTest::initTestCase() {
    if (queue().isEmpty() || qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        QSKIP("no private print system: run through print_system/run-with-print-system.sh (ctest does)");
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

QTEST_MAIN(PrintSystemTest)
#include "tst_print_system.moc"
