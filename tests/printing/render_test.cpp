// Drawing: what each kind puts on the page (read back from images), and a PDF written by the engine
// read back with pdftotext -bbox to confirm that text lands at its millimetres.

#include "layout_fixture.h"
#include "pdf_info.h"
#include "printing/render.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/printer_setup.h"
#include "record_fixture.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella::printing;
using kartella::testing::bandLayout;

namespace {

// 254 dots per inch is 254 / 25.4 = 10 pixels per millimetre, so at() turns millimetres into
// pixels by multiplying by ten.
constexpr int kDpi = 254; // ten pixels per millimetre

// Paper of another colour shows where white is filled in.
QImage draw(const Report& report, const QColor& paper = Qt::white) {
    // Only the report's first page is drawn.
    const Page& p = report.pages.at(0);
    QImage image(qRound(p.width.pixels(kDpi)), qRound(p.length.pixels(kDpi)), QImage::Format_RGB32);
    // 10000 dots per metre is the same ten pixels per millimetre, so the image reports the
    // resolution kDpi sizes it for.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    // The fill comes before render, so any pixel that still has the paper's colour afterwards was
    // never painted.
    image.fill(paper);
    QPainter painter(&image);
    render(p, painter);
    return image;
}

QColor at(const QImage& image, double xMm, double yMm) {
    // The position is truncated, not rounded: 10.55 mm gives pixel 105.
    return image.pixelColor(int(xMm * 10), int(yMm * 10));
}
bool isWhite(const QColor& c) {
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}
bool isDark(const QColor& c) {
    return c.red() < 90 && c.green() < 90 && c.blue() < 90;
}
// A hairline shows on one of the two pixel columns beside its position.
bool hairlineAt(const QImage& image, double xMm, double yMm) {
    // A hairline at 20 mm may land in pixel column 199 or 200, so both the column 0.1 mm to the
    // left and the one at the position are tried.
    return !isWhite(at(image, xMm - 0.1, yMm)) || !isWhite(at(image, xMm, yMm));
}

using Word = kartella::testing::PdfWord;
using kartella::testing::pdfWords;

} // namespace

class RenderTest : public QObject {
    Q_OBJECT
private slots:
    void checkBox_data();
    void checkBox();
    void opaqueLabelHidesWhatLiesUnder();
    void opaqueBandIsWhite();
    void pictureStretchedToItsBox();
    void pdfPutsTextAtItsMillimetres_data();
    void pdfPutsTextAtItsMillimetres();
    void pdfPageHasTheLayoutsSize_data();
    void pdfPageHasTheLayoutsSize();
    void printSequence_data();
    void printSequence();
    void paintingReportsADeviceThatFails();
    void pngPages();
    void documentNames_data();
    void documentNames();
};

void RenderTest::checkBox_data() {
    QTest::addColumn<bool>("ticked");
    QTest::newRow("ticked") << true;
    QTest::newRow("unticked") << false;
}

void RenderTest::checkBox() {
    QFETCH(bool, ticked);
    // The box is 10 x 10 mm at (10, 10), so its sides run at 10 and 20 mm and its centre is (15,
    // 15).
    LayoutWindow window(bandLayout(R"({"name": "C", "kind": "check-box", "box": [10, 10, 10, 10]})"));
    window.setTicked("C", ticked);
    // Bluish paper tells the box's white fill apart from paper that was left untouched.
    const QImage image = draw(window.prepare(), QColor(200, 200, 255));
    // A 1 pt (0.35 mm) frame on all four sides, white inside.
    for (const auto& [x, y] :
         {std::pair{10.1, 15.0}, {19.9, 15.0}, {15.0, 10.1}, {15.0, 19.9}, {10.25, 12.0}})
        QVERIFY2(isDark(at(image, x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    // 10.55 mm lies just inside the frame's inner edge at 10 + 0.35 = 10.35 mm, so it must be
    // white.
    QVERIFY(isWhite(at(image, 10.55, 15.0)));
    QVERIFY(isWhite(at(image, 15.0, 10.55)));
    // Outside the box the bluish paper remains, and isWhite rejects it.
    QVERIFY(!isWhite(at(image, 9.5, 15.0))); // nothing outside the box
    // The cross: both diagonals, inset 0.8 mm from each side, so the corners stay white.
    QCOMPARE(isDark(at(image, 15.0, 15.0)), ticked);
    QCOMPARE(isDark(at(image, 12.5, 12.5)), ticked);
    QCOMPARE(isDark(at(image, 17.5, 12.5)), ticked);
    // With the 0.8 mm inset the diagonals start at 10.8 mm, so a point at 10.5 mm stays clear of
    // them.
    QVERIFY(isWhite(at(image, 10.5, 10.5)));
    QVERIFY(isWhite(at(image, 19.5, 19.5)));
}

void RenderTest::opaqueLabelHidesWhatLiesUnder() {
    // The rectangle's left outline runs at x = 20 mm; an opaque label across it hides that part.
    LayoutWindow window(bandLayout(R"(
        {"name": "S", "kind": "shape", "box": [20, 10, 40, 30]},
        {"name": "L", "kind": "label", "box": [15, 20, 5, 4.5], "autoSize": true, "text": "WWWWWWWW"},
        {"name": "T", "kind": "label", "box": [15, 32, 5, 4.5], "autoSize": true, "opaque": false, "text": "WWWWWWWW"})"));
    const QImage image = draw(window.prepare());
    // y = 12 mm is above both labels, whose boxes start at 20 and 32 mm.
    QVERIFY(hairlineAt(image, 20.0, 12.0));  // the outline
    QVERIFY(isWhite(at(image, 30.0, 12.0))); // the shape's white inside
    // Label L spans y 20 to 24.5 mm, so 20.2 mm lies under its box.
    QVERIFY(!hairlineAt(image, 20.0, 20.2)); // hidden under the label's white box
    QVERIFY(hairlineAt(image, 20.0, 32.2));  // a transparent label leaves it showing
}

void RenderTest::opaqueBandIsWhite() {
    // A caption of the first label, underlined, runs far into the second column (a record's value
    // would shrink to its label); the label that heads the second column is drawn later on a
    // white band and hides that part of it, its own caption starting right of x = 140 mm.
    Layout sheet = Layout::fromJson(R"({"window": "Sheet", "table": "Partner", "page": {"columns": 2},
        "bands": [{"name": "QRBand1", "height": 32.0, "transparent": false, "elements": [
          {"name": "QRDBText1", "kind": "data-label", "box": [4.2, 4.2, 90.0, 4.5], "field": "NEV"},
          {"name": "Long", "kind": "label", "box": [40.0, 12.4, 5.0, 4.5], "autoSize": true,
           "font": {"underline": true}, "text": "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}]}]})");
    kartella::testing::MemoryRecords records({"NEV"});
    for (int i = 1; i <= 10; ++i)
        records.add({QString::number(i)});
    // Ten records are spread over the page's two columns.
    const Report report = prepare(sheet, &records);
    QImage image = draw(report);
    // Scans the Long label's height from 12.4 mm, with half a millimetre below its 4.5 mm box, in
    // 0.1 mm steps.
    auto inkInColumn = [&](double xMm) {
        for (double y = 12.4; y < 17.4; y += 0.1)
            if (!isWhite(at(image, xMm, y)))
                return true;
        return false;
    };
    // The long line must reach past 150 mm, so any ink at 140 mm would show unless the second
    // column's band covered it.
    QVERIFY(report.pages[0].bands[0].elements[1].box.right() > Mm(150));
    QVERIFY(inkInColumn(100.0));  // in the first column the long line shows
    QVERIFY(!inkInColumn(140.0)); // under the second column's band it is hidden
}

void RenderTest::pictureStretchedToItsBox() {
    QTemporaryDir dir;
    const QString path = dir.filePath("red.png");
    // The image is 2:1 and the box is 3:2. If proportions were kept, the picture would fill only
    // 30 x 15 mm and the point at y 29.8 would not be red.
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    const Layout layout = bandLayout(QStringLiteral(R"(
        {"name": "Image1", "kind": "positioning-picture", "box": [0, 0, 200, 200], "image": "%1"},
        {"name": "QRImage1", "kind": "picture", "box": [10, 10, 30, 20], "image": "%1"})")
                                         .arg(path));
    const QImage image = draw(prepare(layout));
    // The two checked points lie 0.2 mm inside opposite corners of the box, which spans 10 to 40
    // mm across and 10 to 30 mm down.
    QCOMPARE(at(image, 10.2, 10.2), QColor(Qt::red));
    QCOMPARE(at(image, 39.8, 29.8), QColor(Qt::red));
    // (45, 15) is outside the picture's box but inside the 200 x 200 mm positioning picture.
    QVERIFY(at(image, 45.0, 15.0) != QColor(Qt::red)); // the positioning picture is not drawn
    QVERIFY(at(image, 5.0, 5.0) != QColor(Qt::red));
}

void RenderTest::pdfPutsTextAtItsMillimetres_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // left and top give, in millimetres, where the element's box begins on the page.
    QTest::newRow("C6 sender name") << "TForm7"
                                    << "QRLabel1"
                                    << "Árvíztűrő Tükörfúrógép Kft." << 8.5 << 8.5;
    QTest::newRow("C6 addressee settlement") << "TForm7"
                                             << "QRLabel6"
                                             << "Győr-Ménfőcsanak" << 82.5 << 71.4;
    QTest::newRow("C4 addressee name") << "TForm18"
                                       << "QRLabel5"
                                       << "ŐRSÉGI ÜVEGFÚVÓ ÉS ŰRHAJÓ BT." << 180.0 << 149.6;
    QTest::newRow("B5 street") << "TForm20"
                               << "QRLabel7"
                               << "Ady Endre út 12/b." << 139.7 << 119.6;
}

void RenderTest::pdfPutsTextAtItsMillimetres() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QFETCH(QString, window);
    QFETCH(QString, element);
    QFETCH(QString, text);
    QFETCH(double, left);
    QFETCH(double, top);
    auto w = LayoutWindow::create(window);
    w->setText(element, text);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("out.pdf");
    QVERIFY(writePdf(w->prepare(), pdf));
    const QList<Word> words = pdfWords(pdf);
    QStringList found;
    for (const Word& word : words)
        found.append(word.text);
    // pdfWords gives the words one by one, so joining them with single spaces must give back
    // exactly the text that was set.
    QCOMPARE(found.join(' '), text); // Hungarian letters intact, nothing else printed
    // The first word starts at the box's left edge and the line's top at the box's top, to 0.2 mm.
    const double mmPerPoint = kMmPerPoint;
    QVERIFY2(std::abs(words.front().xMin * mmPerPoint - left) <= 0.2,
             qPrintable(QString::number(words.front().xMin * mmPerPoint)));
    QVERIFY2(std::abs(words.front().yMin * mmPerPoint - top) <= 0.2,
             qPrintable(QString::number(words.front().yMin * mmPerPoint)));
    // The line ends where the layout measured it.
    const PlacedElement* e = nullptr;
    // Finds the element's placed box in the first band of the first page; if several elements
    // share the name, the last one wins.
    for (const PlacedElement& p : w->prepared()->pages[0].bands[0].elements)
        if (p.name == element)
            e = &p;
    QVERIFY(e);
    // The right edge of the last word is compared with the right edge of the box as the layout
    // measured it, to the same 0.2 mm.
    QVERIFY2(std::abs(words.back().xMax * mmPerPoint - e->box.right().value()) <= 0.2,
             qPrintable(QString::number(words.back().xMax * mmPerPoint)));
}

void RenderTest::pdfPageHasTheLayoutsSize_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    // C6/C5 is a standard size in millimetres whose table size in whole points is 228.6 x 114.3 mm.
    QTest::newRow("C6/C5 envelope") << "TForm16" << 229.0 << 114.0;
    QTest::newRow("C4 envelope") << "TForm18" << 324.0 << 229.0;
    QTest::newRow("posting receipt") << "TForm22" << 141.1 << 103.4;
    QTest::newRow("A4 label sheet") << "TForm33" << 210.0 << 297.0;
}

void RenderTest::pdfPageHasTheLayoutsSize() {
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QFETCH(QString, window);
    QFETCH(double, width);
    QFETCH(double, length);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    QVERIFY(writePdf(LayoutWindow::create(window)->prepare(), pdf));
    const kartella::testing::PdfInfo info = kartella::testing::pdfInfo(pdf);
    // Prepared without records, each of these layouts must give exactly one page.
    QCOMPARE(info.pages, 1);
    // The tolerance of 0.01 mm means the page is the table's size as pdfinfo reports it.
    QVERIFY2(std::abs(info.sizeMm.width() - width) < 0.01, qPrintable(info.output));
    QVERIFY2(std::abs(info.sizeMm.height() - length) < 0.01, qPrintable(info.output));
}

void RenderTest::printSequence_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QList<int>>("sequence");
    // The sequence holds zero-based page indexes, while from and to are one-based: pages 2 to 3
    // become indexes 1 and 2.
    QTest::newRow("all pages") << 0 << 0 << 1 << false << false << QList<int>{0, 1, 2, 3};
    QTest::newRow("one page") << 2 << 2 << 1 << false << false << QList<int>{1};
    QTest::newRow("collated copies") << 2 << 3 << 2 << true << false << QList<int>{1, 2, 1, 2};
    QTest::newRow("copies page by page") << 2 << 3 << 2 << false << false << QList<int>{1, 1, 2, 2};
    // Collated copies in last-page-first order make every copy run 2, 1.
    QTest::newRow("last page first") << 2 << 3 << 2 << true << true << QList<int>{2, 1, 2, 1};
    // A range that runs past the four pages is cut at the last page: 3 to 9 gives indexes 2 and 3.
    QTest::newRow("range past the last page") << 3 << 9 << 1 << false << false << QList<int>{2, 3};
    // A range that starts after page 4 leaves nothing to print.
    QTest::newRow("range without pages") << 5 << 9 << 1 << false << false << QList<int>{};
}

void RenderTest::printSequence() {
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QList<int>, sequence);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat); // makes no copies of its own
    if (from > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(from, to);
    }
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    // The report is said to have four pages, so the indexes run from 0 to 3.
    QCOMPARE(kartella::printing::printSequence(4, printer), sequence);
}

void RenderTest::paintingReportsADeviceThatFails() {
    // A device that cannot start a second sheet.
    class OneSheetWriter : public QPdfWriter {
    public:
        using QPdfWriter::QPdfWriter;
        // The first sheet needs no newPage, so only a second page fails.
        bool newPage() override { return false; }
    };
    Report report = prepare(LayoutWindow::create("TForm7")->layout());
    // Copying the first page gives two pages, so painting must ask the device for one new page.
    report.pages.push_back(report.pages.front());
    QTemporaryDir dir;
    OneSheetWriter oneSheet(dir.filePath("one.pdf"));
    // The first page was painted and the second could not start, so the result is Incomplete
    // rather than NotStarted.
    QCOMPARE(paintAllPages(report, oneSheet), PrintResult::Incomplete);
    // The folder does not exist, so the writer has no file to write to and painting fails before
    // the first page.
    QPdfWriter nowhere(dir.filePath("nincs/ilyen/x.pdf"));
    QCOMPARE(paintAllPages(report, nowhere), PrintResult::NotStarted);
    QVERIFY(!writePdf(report, dir.filePath("nincs/ilyen/x.pdf")));
    // The same two-page report succeeds on a device that can open its file.
    QVERIFY(writePdf(report, dir.filePath("two.pdf")));
}

void RenderTest::pngPages() {
    QTemporaryDir dir;
    Report report = prepare(LayoutWindow::create("TForm33")->layout());
    report.pages.push_back(report.pages.front());
    // 50 is the resolution, in dots per inch, that the expected sizes below are computed with.
    QVERIFY(writePng(report, dir.filePath("sheet.png"), 50));
    // One path becomes numbered files, one per page: sheet-1.png and sheet-2.png for two pages.
    const QStringList files = pngPageFiles(dir.filePath("sheet.png"), 2);
    QCOMPARE(files, (QStringList{dir.filePath("sheet-1.png"), dir.filePath("sheet-2.png")}));
    for (const QString& f : files) {
        const QImage image(f);
        // A4 at 50 dpi is 210 / 25.4 × 50 ≈ 413.4 by 297 / 25.4 × 50 ≈ 584.6, which round to 413
        // by 585 pixels.
        QCOMPARE(image.size(), QSize(qRound(Mm(210).pixels(50)), qRound(Mm(297).pixels(50))));
    }
    // A path in a folder that does not exist makes writePng fail.
    QVERIFY(!writePng(report, dir.filePath("no/such/dir/x.png"), 50));
}

void RenderTest::documentNames_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("expected");
    // The name is the report's title followed by the date as year-month-day.
    QTest::newRow("title") << "Tértivevény"
                           << "TForm24"
                           << "Tértivevény 2026-12-12";
    // An empty title, or one of only spaces, gives way to the window's name.
    QTest::newRow("no title") << ""
                              << "TForm7"
                              << "TForm7 2026-12-12";
    QTest::newRow("blank title") << "  "
                                 << "TForm7"
                                 << "TForm7 2026-12-12";
    // A slash in the title becomes a hyphen.
    QTest::newRow("slash") << "Boríték C6/C5"
                           << "TForm16"
                           << "Boríték C6-C5 2026-12-12";
    QTest::newRow("unusable characters") << R"(a\b:c*d?e"f<g>h|i)"
                                         << "T"
                                         << "a-b-c-d-e-f-g-h-i 2026-12-12";
}

void RenderTest::documentNames() {
    QFETCH(QString, title);
    QFETCH(QString, window);
    QFETCH(QString, expected);
    Report report;
    report.title = title;
    report.window = window;
    // The date is passed in, so the expected name does not depend on the day the test runs.
    QCOMPARE(documentName(report, QDate(2026, 12, 12)), expected);
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
