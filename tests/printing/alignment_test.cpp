// Print alignment: a shift moves every element of a printed page alike and nothing else; files
// keep the true positions; the alignment window's checks; the test sheet's outlines and crosses.

#include "alignment_store_fixture.h"
#include "pdf_info.h"
#include "printing/render.h"
#include "printing/windows/alignment_window.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/preview_window.h"
#include "printing/windows/printer_setup.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/form_window.h"

#include <QAction>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella::printing;

// A shift is set for an installed printer: ctest runs these tests with a private print system's
// printer, where the print system is installed.
#define REQUIRE_PRINTER()                                                                                    \
    if (qEnvironmentVariableIsEmpty("KARTELLA_PRINT_QUEUE") ||                                               \
        !QPrinterInfo::availablePrinterNames().contains(qEnvironmentVariable("KARTELLA_PRINT_QUEUE")))       \
    QSKIP("no test printer (ctest gives these tests one through print_system/)")

namespace {

constexpr int kDpi = 254; // ten device pixels per millimetre

// A paint device that keeps what is drawn on it, each primitive with its place on the device.
class Recorder : public QPaintDevice {
public:
    struct Primitive {
        QString kind; // "rect", "line", "path", "polygon", "ellipse", "text", "image", "pixmap"
        QRectF place; // in device pixels; a text's start point as an empty rectangle
        QString text;
    };
    QList<Primitive> drawn;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 400;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(Recorder& device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyTransform)
                m_transform = state.transform();
        }
        void drawRects(const QRectF* rects, int count) override {
            for (int i = 0; i < count; ++i)
                keep("rect", m_transform.mapRect(rects[i]));
        }
        void drawRects(const QRect* rects, int count) override {
            for (int i = 0; i < count; ++i)
                keep("rect", m_transform.mapRect(QRectF(rects[i])));
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) {
                const QLineF l = m_transform.map(lines[i]);
                keep("line", QRectF(l.p1(), l.p2()).normalized());
            }
        }
        void drawEllipse(const QRectF& r) override { keep("ellipse", m_transform.mapRect(r)); }
        void drawPath(const QPainterPath& path) override {
            keep("path", m_transform.map(path).boundingRect());
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
            keep("polygon",
                 m_transform.map(QPolygonF(QList<QPointF>(points, points + count))).boundingRect());
        }
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            keep("text", QRectF(m_transform.map(p), QSizeF()), item.text());
        }
        void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
            keep("pixmap", m_transform.mapRect(r));
        }
        void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
            keep("image", m_transform.mapRect(r));
        }

    private:
        void keep(const QString& kind, const QRectF& place, const QString& text = {}) {
            m_device.drawn.append({kind, place, text});
        }
        Recorder& m_device;
        QTransform m_transform;
    };
    mutable Engine m_engine{*this};
};

QList<Recorder::Primitive> record(const Page& page, const Shift& shift, PageDrawing draw = render) {
    Recorder device;
    QPainter painter(&device);
    renderShifted(page, painter, shift, draw);
    painter.end();
    return device.drawn;
}

// The page with one of its elements alone, in its band.
Page withOnly(const Page& page, const PlacedBand& band, const PlacedElement& element) {
    Page single{page.width, page.length, {band}};
    single.bands.front().elements = {element};
    return single;
}

bool near(double a, double b) {
    return std::abs(a - b) < 1e-6;
}

QString describe(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

struct Word {
    double xMin, yMin;
    QString text;
};

QList<Word> pdfWords(const QString& pdf) {
    QList<Word> words;
    for (const kartella::testing::PdfWord& w : kartella::testing::pdfWords(pdf))
        words.append({w.xMin, w.yMin, w.text});
    return words;
}

} // namespace

class AlignmentTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void shiftMovesEveryElementAlike_data();
    void shiftMovesEveryElementAlike();
    void zeroShiftDrawsAsBefore();
    void shiftedPdfTextMovesByTheShift();
    void printToFileKeepsTruePositions();
    void alignActionNeedsAStore();
    void windowChecksWhatIsTyped_data();
    void windowChecksWhatIsTyped();
    void windowShowsLayoutPrinterAndStoredShift();
    void testSheetOutlinesEveryElement_data();
    void testSheetOutlinesEveryElement();
    void testSheetPrintsFromTheWindow();

private:
    std::unique_ptr<kartella::ScriptedDialogs> m_dialogs;
    kartella::testing::MemoryStore m_store;
};

void AlignmentTest::init() {
    m_dialogs = std::make_unique<kartella::ScriptedDialogs>();
    kartella::setDialogs(m_dialogs.get());
    m_store = kartella::testing::MemoryStore();
    setAlignmentStore(&m_store);
}

void AlignmentTest::cleanup() {
    setAlignmentStore(nullptr);
    kartella::setDialogs(nullptr);
    m_dialogs.reset();
}

void AlignmentTest::shiftMovesEveryElementAlike_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    // Labels, check boxes, a shape, a picture and turned labels; stationery labels and boxes.
    QTest::newRow("delivery notification, right and up") << "TForm43" << 1.5 << -0.8;
    QTest::newRow("return receipt, left and down") << "TForm24" << -20.0 << 20.0;
    QTest::newRow("inquiry, shapes") << "TForm39" << 0.1 << 0.0;
}

void AlignmentTest::shiftMovesEveryElementAlike() {
    QFETCH(QString, window);
    QFETCH(double, dx);
    QFETCH(double, dy);
    auto layout = LayoutWindow::create(window);
    for (const QString& name : layout->layout().elementNames()) {
        const ElementKind kind = layout->layout().element(name).kind;
        if (kind == ElementKind::Label || kind == ElementKind::Memo)
            layout->setText(name, QStringLiteral("Árvíztűrő %1").arg(name));
        else if (kind == ElementKind::CheckBox)
            layout->setTicked(name, true);
    }
    const Report report = layout->prepare();
    const Page& page = report.pages.at(0);
    const QPointF move(dx * kDpi / kMmPerInch, dy * kDpi / kMmPerInch);
    int elements = 0;
    for (const PlacedBand& band : page.bands)
        for (const PlacedElement& e : band.elements) {
            const Page single = withOnly(page, band, e);
            const auto plain = record(single, {});
            const auto shifted = record(single, {Mm(dx), Mm(dy)});
            QVERIFY2(!plain.isEmpty(), qPrintable(e.name + " draws nothing"));
            QCOMPARE(shifted.size(), plain.size());
            for (qsizetype i = 0; i < plain.size(); ++i) {
                const QRectF expected = plain[i].place.translated(move);
                QCOMPARE(shifted[i].kind, plain[i].kind);
                QCOMPARE(shifted[i].text, plain[i].text);
                QVERIFY2(near(shifted[i].place.x(), expected.x()) &&
                             near(shifted[i].place.y(), expected.y()) &&
                             near(shifted[i].place.width(), expected.width()) &&
                             near(shifted[i].place.height(), expected.height()),
                         qPrintable(e.name + ": " + describe(shifted[i].place) + " instead of " +
                                    describe(expected)));
            }
            ++elements;
        }
    QVERIFY(elements > 10);
}

void AlignmentTest::zeroShiftDrawsAsBefore() {
    // Without a shift the pages are painted exactly as they always were.
    const Report report = LayoutWindow::create("TForm43")->prepare();
    QImage plain(1000, 1400, QImage::Format_RGB32), unshifted(plain.size(), QImage::Format_RGB32);
    for (QImage* image : {&plain, &unshifted}) {
        image->setDotsPerMeterX(4724); // 120 dpi
        image->setDotsPerMeterY(4724);
        image->fill(Qt::white);
    }
    QPainter a(&plain);
    render(report.pages.at(0), a);
    a.end();
    QPainter b(&unshifted);
    renderShifted(report.pages.at(0), b, {});
    b.end();
    QCOMPARE(unshifted, plain);
}

void AlignmentTest::shiftedPdfTextMovesByTheShift() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    auto layout = LayoutWindow::create("TForm24");
    layout->setText("QRLabel1", QStringLiteral("Kovács"));
    const Report report = layout->prepare();
    QTemporaryDir dir;
    const Shift shift{Mm(2.5), Mm(-1.2)};
    QList<QList<Word>> words;
    for (const Shift& s : {Shift{}, shift}) {
        const QString path = dir.filePath(s.isZero() ? "plain.pdf" : "shifted.pdf");
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(pageLayout(report));
        QCOMPARE(paintPages(report, writer, {0}, s), PrintResult::Printed);
        words.append(pdfWords(path));
    }
    QVERIFY(!words[0].isEmpty());
    QCOMPARE(words[1].size(), words[0].size());
    for (qsizetype i = 0; i < words[0].size(); ++i) {
        QCOMPARE(words[1][i].text, words[0][i].text);
        QVERIFY(std::abs(words[1][i].xMin - words[0][i].xMin - shift.dx.points()) < 0.01);
        QVERIFY(std::abs(words[1][i].yMin - words[0][i].yMin - shift.dy.points()) < 0.01);
    }
}

void AlignmentTest::printToFileKeepsTruePositions() {
    // A shift is set for the layout on every printer there is; printed into a PDF file from the
    // preview, the page is the same as the saved one.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    auto layout = LayoutWindow::create("TForm24");
    layout->setText("QRLabel1", QStringLiteral("Kovács"));
    PreviewWindow preview(layout->prepare());
    m_store.setShift("TForm24", preview.printer().printerName(), {Mm(5), Mm(5)});
    QVERIFY(preview.savePdf(dir.filePath("saved.pdf")));
    preview.printer().setOutputFormat(QPrinter::PdfFormat);
    preview.printer().setOutputFileName(dir.filePath("printed.pdf"));
    // The file is chosen in the dialog, where a printer may be chosen too.
    m_dialogs->onShow(PreviewWindow::kPrintDialogName, [&](QWidget& w) {
        if (auto* printers = w.findChild<QComboBox*>("printers")) {
            printers->setCurrentIndex(printers->count() - 1); // the file printer comes last
            w.findChild<QLineEdit*>("filename")->setText(dir.filePath("printed.pdf"));
        }
        static_cast<QDialog&>(w).accept();
    });
    preview.action("printAction")->trigger();
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(storedShift(preview.report(), preview.printer()), Shift{});
    const QList<Word> saved = pdfWords(dir.filePath("saved.pdf")),
                      printed = pdfWords(dir.filePath("printed.pdf"));
    QVERIFY(!saved.isEmpty());
    QCOMPARE(printed.size(), saved.size());
    for (qsizetype i = 0; i < saved.size(); ++i)
        QVERIFY(printed[i].text == saved[i].text && near(printed[i].xMin, saved[i].xMin) &&
                near(printed[i].yMin, saved[i].yMin));
}

void AlignmentTest::alignActionNeedsAStore() {
    const Report report = LayoutWindow::create("TForm7")->prepare();
    {
        PreviewWindow preview(report);
        QAction* align = preview.action("alignAction");
        QVERIFY(align && align->isEnabled());
        QCOMPARE(align->text(), QStringLiteral("Igazítás..."));
    }
    setAlignmentStore(nullptr);
    PreviewWindow preview(report);
    QVERIFY(!preview.action("alignAction")->isEnabled());
    preview.action("alignAction")->trigger();
    QVERIFY(m_dialogs->shownWindows.isEmpty());
}

void AlignmentTest::windowChecksWhatIsTyped_data() {
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<double>("dx");
    QTest::addColumn<double>("dy");
    QTest::addColumn<QString>("refused"); // the field named in the message
    QTest::newRow("comma") << "1,5"
                           << "-0,8" << true << 1.5 << -0.8 << "";
    QTest::newRow("point") << "1.5"
                           << "0.3" << true << 1.5 << 0.3 << "";
    QTest::newRow("lowest") << "-20,0"
                            << "0" << true << -20.0 << 0.0 << "";
    QTest::newRow("highest, plus sign") << "+20"
                                        << "+20,0" << true << 20.0 << 20.0 << "";
    QTest::newRow("blanks around") << " 0,1 "
                                   << "-0,1" << true << 0.1 << -0.1 << "";
    QTest::newRow("not a number") << "abc"
                                  << "0" << false << 0.0 << 0.0 << "vízszintes";
    QTest::newRow("just above") << "20,1"
                                << "0" << false << 0.0 << 0.0 << "vízszintes";
    QTest::newRow("two decimals") << "0"
                                  << "-20,05" << false << 0.0 << 0.0 << "függőleges";
    QTest::newRow("two decimals within range") << "1,25"
                                               << "0" << false << 0.0 << 0.0 << "vízszintes";
    QTest::newRow("empty") << ""
                           << "0" << false << 0.0 << 0.0 << "vízszintes";
    QTest::newRow("unit typed") << "0"
                                << "2mm" << false << 0.0 << 0.0 << "függőleges";
    QTest::newRow("exponent") << "1e1"
                              << "0" << false << 0.0 << 0.0 << "vízszintes";
    QTest::newRow("no digit before the comma") << ",5"
                                               << "0" << false << 0.0 << 0.0 << "vízszintes";
}

void AlignmentTest::windowChecksWhatIsTyped() {
    REQUIRE_PRINTER();
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QFETCH(bool, stored);
    QFETCH(double, dx);
    QFETCH(double, dy);
    QFETCH(QString, refused);
    PreviewWindow preview(LayoutWindow::create("TForm22")->prepare());
    const QString printer = preview.printer().printerName();
    m_store.setShift("TForm22", printer, {Mm(3), Mm(4)});
    m_store.writes = 0;
    bool stillOpen = false;
    m_dialogs->onShow(AlignmentWindow::kObjectName, [&](QWidget& w) {
        w.findChild<QLineEdit*>("horizontalEdit")->setText(horizontal);
        w.findChild<QLineEdit*>("verticalEdit")->setText(vertical);
        w.findChild<QPushButton*>("saveButton")->click();
        stillOpen = w.isVisible();
    });
    preview.action("alignAction")->trigger();
    QCOMPARE(m_dialogs->shownWindows, QStringList{AlignmentWindow::kObjectName});
    if (stored) {
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(!stillOpen);
        QCOMPARE(m_store.writes, 1);
        QCOMPARE(m_store.shift("TForm22", printer), (Shift{Mm(dx), Mm(dy)}));
    } else {
        QVERIFY(stillOpen);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].kind, QStringLiteral("notice"));
        QCOMPARE(m_dialogs->messages[0].text,
                 "A " + refused +
                     " eltolás -20,0 és +20,0 mm közötti szám lehet, legfeljebb egy tizedesjeggyel !");
        QCOMPARE(m_dialogs->messages[0].caption, QStringLiteral("Figyelem:"));
        QCOMPARE(m_store.writes, 0);
        QCOMPARE(m_store.shift("TForm22", printer), (Shift{Mm(3), Mm(4)}));
    }
}

void AlignmentTest::windowShowsLayoutPrinterAndStoredShift() {
    REQUIRE_PRINTER();
    QPrinter printer;
    const Report report = LayoutWindow::create("TForm24")->prepare();
    m_store.setShift("TForm24", printer.printerName(), {Mm(-1.5), Mm(0.8)});
    AlignmentWindow window(report, printer, m_store);
    QCOMPARE(window.font(), kartella::windowFont());
    QCOMPARE(window.findChild<QLabel*>("layoutLabel")->toolTip(), report.title);
    QVERIFY(!report.title.isEmpty());
    QVERIFY(!window.findChild<QLabel*>("printerLabel")->text().isEmpty());
    QCOMPARE(window.findChild<QLineEdit*>("horizontalEdit")->text(), QStringLiteral("-1,5"));
    QCOMPARE(window.findChild<QLineEdit*>("verticalEdit")->text(), QStringLiteral("0,8"));
    // Cancelling keeps what was stored, whatever was typed.
    window.findChild<QLineEdit*>("horizontalEdit")->setText("7");
    window.findChild<QPushButton*>("cancelButton")->click();
    QCOMPARE(m_store.writes, 1);
    QCOMPARE(m_store.shift("TForm24", printer.printerName()), (Shift{Mm(-1.5), Mm(0.8)}));
}

void AlignmentTest::testSheetOutlinesEveryElement_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("stationery, band taller than the page") << "TForm24";
    QTest::newRow("A4 with margins") << "TForm43";
    QTest::newRow("label sheet") << "TForm33";
}

void AlignmentTest::testSheetOutlinesEveryElement() {
    QFETCH(QString, window);
    const Report report = testSheet(LayoutWindow::create(window)->prepare());
    QCOMPARE(report.pages.size(), size_t(1));
    const Page& page = report.pages.front();
    const auto drawn = record(page, {}, renderTestSheet);
    const double px = kDpi / kMmPerInch;
    QList<QRectF> outlines, lines;
    QStringList names;
    for (const Recorder::Primitive& p : drawn) {
        if (p.kind == "rect")
            outlines.append(QRectF(p.place.topLeft() / px, p.place.size() / px));
        else if (p.kind == "line")
            lines.append(QRectF(p.place.topLeft() / px, p.place.size() / px));
        else if (p.kind == "text")
            names.append(p.text);
        else
            QFAIL(qPrintable("a test sheet draws no " + p.kind));
    }
    // One outline and one name per element, at the element's box.
    QStringList elements;
    qsizetype i = 0;
    for (const PlacedBand& band : page.bands)
        for (const PlacedElement& e : band.elements) {
            elements.append(e.name);
            QVERIFY(i < outlines.size());
            const QRectF& r = outlines[i++];
            QVERIFY2(near(r.x(), e.box.left.value()) && near(r.y(), e.box.top.value()) &&
                         near(r.width(), e.box.width.value()) && near(r.height(), e.box.height.value()),
                     qPrintable(e.name + ": " + describe(r)));
        }
    QCOMPARE(outlines.size(), elements.size());
    QCOMPARE(names, elements);
    // Four crosses, each a horizontal and a vertical arm through a point inside a corner of the
    // area the page prints in (the page itself for these layouts' bands).
    const BoxMm area = printedArea(page);
    QVERIFY(area.right() <= page.width && area.bottom() <= page.length);
    QCOMPARE(lines.size(), 8);
    const double arm = kTestCrossArm.value(), inset = kTestCrossInset.value();
    QList<QPointF> centres;
    for (qsizetype l = 0; l + 1 < lines.size(); l += 2) {
        const QRectF across = lines[l], down = lines[l + 1];
        QVERIFY(near(across.height(), 0) && near(across.width(), 2 * arm));
        QVERIFY(near(down.width(), 0) && near(down.height(), 2 * arm));
        QVERIFY(near(across.center().x(), down.center().x()) && near(across.center().y(), down.center().y()));
        centres.append(across.center());
    }
    for (const QPointF corner : {QPointF(area.left.value() + inset, area.top.value() + inset),
                                 QPointF(area.right().value() - inset, area.top.value() + inset),
                                 QPointF(area.left.value() + inset, area.bottom().value() - inset),
                                 QPointF(area.right().value() - inset, area.bottom().value() - inset)})
        QVERIFY2(
            std::any_of(centres.begin(), centres.end(),
                        [&](const QPointF& c) { return near(c.x(), corner.x()) && near(c.y(), corner.y()); }),
            qPrintable(QStringLiteral("no cross at %1,%2").arg(corner.x()).arg(corner.y())));
}

void AlignmentTest::testSheetPrintsFromTheWindow() {
    REQUIRE_PRINTER();
    // The test printer writes its jobs into a folder: the test sheet goes there, one page of the
    // layout's size, with the elements' names on it; nothing is stored by printing it.
    const QDir jobs(qEnvironmentVariable("KARTELLA_PRINT_OUTPUT"));
    const QStringList before = jobs.entryList({"job-*.pdf"});
    auto layout = LayoutWindow::create("TForm24");
    PreviewWindow preview(layout->prepare());
    QCOMPARE(preview.printer().printerName(), qEnvironmentVariable("KARTELLA_PRINT_QUEUE"));
    // What the clerk chose for the pages' print stays chosen.
    preview.printer().setCopyCount(3);
    preview.printer().setPrintRange(QPrinter::PageRange);
    preview.printer().setFromTo(1, 1);
    m_dialogs->onShow(AlignmentWindow::kObjectName, [&](QWidget& w) {
        w.findChild<QLineEdit*>("horizontalEdit")->setText("1,5");
        w.findChild<QPushButton*>("testSheetButton")->click();
        w.findChild<QPushButton*>("cancelButton")->click();
    });
    preview.action("alignAction")->trigger();
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_store.writes, 0);
    QTRY_COMPARE_WITH_TIMEOUT(jobs.entryList({"job-*.pdf"}).size(), before.size() + 1, 20000);
    QString path;
    for (const QString& job : jobs.entryList({"job-*.pdf"}))
        if (!before.contains(job))
            path = jobs.filePath(job);
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    const kartella::testing::PdfInfo info = kartella::testing::pdfInfo(path);
    QCOMPARE(info.pages, 1);
    // The card's paper, which the print system may turn and gives in whole points.
    const double points = Mm(1).points();
    const QSizeF sheet = info.sizeMm.width() < info.sizeMm.height() ? info.sizeMm.transposed() : info.sizeMm;
    QVERIFY2(std::abs(sheet.width() - 141.1) * points < 1 && std::abs(sheet.height() - 93.5) * points < 1,
             qPrintable(info.output));
    QStringList words;
    for (const Word& w : pdfWords(path))
        words.append(w.text);
    QVERIFY2(words.contains("QRLabel1") && words.contains("QRPCheckBox1"), qPrintable(words.join(' ')));
    // The test sheet was printed once, whatever the preview's printer was set to; the preview's
    // printer keeps its choices for the pages.
    QCOMPARE(preview.printer().printRange(), QPrinter::PageRange);
    QCOMPARE(preview.printer().fromPage(), 1);
    QCOMPARE(preview.printer().copyCount(), 3);
}

QTEST_MAIN(AlignmentTest)
#include "alignment_test.moc"
