// kartella-render from the outside: its JSON description, records from CSV, and the refusals.

#include "tools/render/csv_records.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one tool run. The exit code is -1 when the process timed out or did not exit
// normally. The standard error text is what the refusal cases search for their message.
struct Run {
    int exitCode;
    QString errors;
};

// Starts the tool as a separate process, waits for it and collects only its standard error.
// Standard output is never read.
Run render(const QStringList& arguments) {
    QProcess process;
    // The binary is found under the directory named by KARTELLA_TEST_BIN. If that variable is
    // unset, the path becomes /bin/kartella-render.
    process.setProgram(qEnvironmentVariable("KARTELLA_TEST_BIN") + "/bin/kartella-render");
    process.setArguments(arguments);
    process.start();
    // The wait is bounded at 60 s. A hung tool then yields -1, which fails every success check.
    if (!process.waitForFinished(60000))
        return {-1, "did not finish"};
    // A crash maps to -1 as well, because exitCode() has no meaning after an abnormal exit. A
    // crashing tool therefore never passes as exit code 0.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// The open is not checked. A missing or malformed file gives an empty object, so the failure shows
// up later as missing keys in the comparisons.
QJsonObject readJson(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Linear search that returns the first element whose "name" matches. When nothing matches it
// returns an empty object, and any lookup in it compares as undefined.
const QJsonObject elementNamed(const QJsonArray& elements, const QString& name) {
    for (const QJsonValue& e : elements)
        if (e["name"].toString() == name)
            return e.toObject();
    return {};
}

// QVERIFY in a void helper only returns from the helper on failure. The failure is recorded, but
// the calling test goes on.
void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Every slot runs the tool as a process in its own temporary directory, except csvFields, which
// calls the CSV parser directly. Each _data slot supplies the rows for the slot of the same name.
class RenderToolTest : public QObject {
    Q_OBJECT
private slots:
    void describesTheEnvelope();
    void labelSheetFromCsv();
    void refuses_data();
    void refuses();
    void writesPdfAndPng();
    void overlayShowsTheBoxesOverThePositioningPicture();
    void layoutFileIsReadAgainOnEveryRun();
    void windowFileIsDrawn();
    void csvFields_data();
    void csvFields();
};

void RenderToolTest::describesTheEnvelope() {
    QTemporaryDir dir;
    const QString json = dir.filePath("c6.json");
    // Each --text takes NAME=VALUE. The QRLabel7 value holds a second "=" to check that only the
    // first one splits.
    const Run run = render({"TForm7", "--text", "QRLabel1=Kovács és Társa Bt.", "--text", "QRLabel6=Szőny",
                            "--text", "QRLabel7=a=b utca", "--json", json});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject doc = readJson(json);
    QCOMPARE(doc["layout"].toString(), QStringLiteral("TForm7"));
    const QJsonArray pages = doc["pages"].toArray();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0]["width"].toDouble(), 162.0);
    QCOMPARE(pages[0]["length"].toDouble(), 114.0);
    const QJsonArray elements = pages[0]["elements"].toArray();
    // All nine elements of the layout are listed, not just the three that received text.
    QCOMPARE(elements.size(), 9);
    QCOMPARE(elements[0]["name"].toString(), QStringLiteral("QRPShape1"));
    QCOMPARE(elements[0]["kind"].toString(), QStringLiteral("shape"));
    const QJsonObject name = elementNamed(elements, "QRLabel1");
    QCOMPARE(name["box"]["left"].toDouble(), 8.5);
    QCOMPARE(name["box"]["top"].toDouble(), 8.5);
    // Only a lower bound is checked, because the grown width depends on the metrics of whatever
    // font is installed.
    QVERIFY(name["box"]["width"].toDouble() > 30.0); // grown to the text
    QCOMPARE(name["font"]["family"].toString(), QStringLiteral("Arial"));
    QCOMPARE(name["font"]["size"].toDouble(), 14.0);
    QVERIFY(name["font"]["bold"].toBool());
    // "installed" names the family actually used on this machine. Its value varies, so only its
    // presence is checked.
    QVERIFY(!name["font"]["installed"].toString().isEmpty());
    const QJsonArray lines = name["lines"].toArray();
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0]["text"].toString(), QStringLiteral("Kovács és Társa Bt."));
    QCOMPARE(lines[0]["left"].toDouble(), 8.5);
    // The baseline lies below the box top (8.5 mm) and within one 6.3 mm line of it. Its exact
    // place depends on the font's ascent.
    QVERIFY(lines[0]["baseline"].toDouble() > 8.5 && lines[0]["baseline"].toDouble() < 8.5 + 6.3);
    // Only the first "=" separates the name from the value.
    QCOMPARE(elementNamed(elements, "QRLabel7")["lines"][0]["text"].toString(), QStringLiteral("a=b utca"));
    // No argument sets underline, so this flag comes from the layout's own design.
    QVERIFY(elementNamed(elements, "QRLabel6")["font"]["underline"].toBool());
}

void RenderToolTest::labelSheetFromCsv() {
    QTemporaryDir dir;
    // Besides NEV, TELEP, IRSZ and the others, the header holds columns the layout may not use,
    // such as TMP. TIP and ORSZ are left empty in every record.
    QByteArray csv = "NEV,TIP,ORSZ,IRSZ,TELEP,CIM,TMP\r\n";
    for (int i = 1; i <= 20; ++i)
        csv += QStringLiteral("\"Ügyfél %1, Kft.\",,,%2,Pécs,Fő tér %1.,X\r\n").arg(i).arg(7600 + i).toUtf8();
    write(dir.filePath("p.csv"), csv);
    const Run run = render({"TForm33", "--records", dir.filePath("p.csv"), "--json", dir.filePath("p.json")});
    QCOMPARE(run.exitCode, 0);
    const QJsonArray pages = readJson(dir.filePath("p.json"))["pages"].toArray();
    // The 20 records fill 18 labels on the first page (two columns of nine) and leave 2 for the
    // second. Each label places four elements.
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0]["elements"].toArray().size(), 18 * 4);
    QCOMPARE(pages[1]["elements"].toArray().size(), 2 * 4);
    const QJsonArray first = pages[0]["elements"].toArray();
    // Elements come label by label, four at a time. Within a label, index 0 carries NEV, 1 TELEP
    // and 3 IRSZ.
    QCOMPARE(first[0]["lines"][0]["text"].toString(), QStringLiteral("Ügyfél 1, Kft."));
    QCOMPARE(first[1]["lines"][0]["text"].toString(), QStringLiteral("Pécs"));
    QCOMPARE(first[3]["lines"][0]["text"].toString(), QStringLiteral("7601"));
    // The tenth label heads the second column: 105 + 4.2 mm from the left edge.
    QCOMPARE(first[9 * 4]["box"]["left"].toDouble(), 109.2);
    QCOMPARE(first[9 * 4]["box"]["top"].toDouble(), 4.2);
    QCOMPARE(first[9 * 4]["kind"].toString(), QStringLiteral("data-label"));
}

void RenderToolTest::refuses_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // Each row gives arguments that must be refused, and a fragment the error text must contain.
    // The fragment is usually the offending name, option or file.
    QTest::newRow("unknown layout") << QStringList{"TForm99", "--json", "x.json"} << "TForm99";
    QTest::newRow("unknown label") << QStringList{"TForm7", "--text", "QRLabel77=x", "--json", "x.json"}
                                   << "QRLabel77";
    QTest::newRow("unknown check box")
        << QStringList{"TForm7", "--tick", "QRPCheckBox1", "--json", "x.json"} << "QRPCheckBox1";
    QTest::newRow("tick on a label") << QStringList{"TForm7", "--tick", "QRLabel1", "--json", "x.json"}
                                     << "QRLabel1";
    QTest::newRow("text without a name")
        << QStringList{"TForm7", "--text", "=x", "--json", "x.json"} << "NAME=VALUE";
    // With no output option, and with two output options, the message mentions --pdf.
    QTest::newRow("no output") << QStringList{"TForm7"} << "--pdf";
    QTest::newRow("two outputs") << QStringList{"TForm7", "--pdf", "a.pdf", "--json", "x.json"} << "--pdf";
    QTest::newRow("no layout") << QStringList{"--json", "x.json"} << "TForm";
    // TForm7 takes no records, unlike TForm33 in labelSheetFromCsv.
    QTest::newRow("records for an unbound layout")
        << QStringList{"TForm7", "--records", "p.csv", "--json", "x.json"} << "--records";
    QTest::newRow("missing records file")
        << QStringList{"TForm33", "--records", "nincs.csv", "--json", "x.json"} << "nincs.csv";
    // A --dpi value that is not a number.
    QTest::newRow("bad dpi") << QStringList{"TForm7", "--png", "a.png", "--dpi", "sok"} << "--dpi";
    QTest::newRow("overlay without PNG")
        << QStringList{"TForm7", "--overlay", "--json", "x.json"} << "--overlay";
    // A layout name and --layout-file cannot be combined.
    QTest::newRow("a name and a layout file")
        << QStringList{"TForm7", "--layout-file", "l.json", "--json", "x.json"} << "--layout-file";
    QTest::newRow("missing layout file")
        << QStringList{"--layout-file", "nincs.json", "--json", "x.json"} << "nincs.json";
    // A window file can be drawn to PNG but not described as JSON.
    QTest::newRow("window file to JSON")
        << QStringList{"--window-file", "w.json", "--json", "x.json"} << "--window-file";
    QTest::newRow("missing window file")
        << QStringList{"--window-file", "nincs.json", "--png", "a.png"} << "nincs.json";
}

void RenderToolTest::refuses() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Every file argument is moved into the empty temporary directory. Outputs therefore land
    // there, and names such as nincs.csv surely do not exist. The message fragment still matches,
    // because the rewritten path ends with it.
    for (QString& a : arguments)
        if (a.endsWith(".json") || a.endsWith(".pdf") || a.endsWith(".png") || a.endsWith(".csv"))
            a = dir.filePath(a);
    const Run run = render(arguments);
    QVERIFY(run.exitCode != 0);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // The path equals the rewritten x.json, so this checks that a refused run leaves no partial
    // output behind.
    QVERIFY(!QFile::exists(dir.filePath("x.json")));
}

void RenderToolTest::writesPdfAndPng() {
    QTemporaryDir dir;
    QCOMPARE(render({"TForm19", "--text", "QRLabel5=Ő", "--pdf", dir.filePath("b6.pdf")}).exitCode, 0);
    QFile pdf(dir.filePath("b6.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // A PDF file starts with the "%PDF-" signature.
    QVERIFY(pdf.read(5) == "%PDF-");
    QCOMPARE(render({"TForm19", "--png", dir.filePath("b6.png"), "--dpi", "100"}).exitCode, 0);
    const QImage image(dir.filePath("b6.png"));
    // The pixel size is rounded from millimetres: 176 mm / 25.4 * 100 = 692.9 becomes 693, and 125
    // mm gives 492.1, which becomes 492.
    QCOMPARE(image.size(), QSize(693, 492)); // 176 x 125 mm at 100 dpi
}

// Renders TForm22 twice at 100 dpi, with and without --overlay. The two images must have the same
// size but different contents: the overlay adds box outlines and the positioning picture.
void RenderToolTest::overlayShowsTheBoxesOverThePositioningPicture() {
    QTemporaryDir dir;
    const QString plain = dir.filePath("plain.png"), overlay = dir.filePath("overlay.png");
    QCOMPARE(render({"TForm22", "--png", plain, "--dpi", "100"}).exitCode, 0);
    QCOMPARE(render({"TForm22", "--png", overlay, "--dpi", "100", "--overlay"}).exitCode, 0);
    const QImage withoutAid(plain), withAid(overlay);
    QCOMPARE(withAid.size(), withoutAid.size());
    QVERIFY(withAid != withoutAid);
    // QRLabel1's box starts at 29.6 / 22.0 mm: its outline is drawn there in the outline colour.
    const auto outlineNear = [](const QImage& image, double leftMm, double topMm) {
        // Millimetres to pixels at 100 dpi, truncated. For example, 29.6 mm becomes 116.5, then
        // 116, and 22.0 mm becomes 86.6, then 86.
        const int x = int(leftMm * 100 / 25.4), y = int(topMm * 100 / 25.4);
        // Searches a 4 x 4 neighbourhood so that rounding of the outline's position does not miss
        // it.
        for (int dy = -1; dy <= 2; ++dy)
            for (int dx = -1; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(x + dx, y + dy);
                // The outline colour counts as strongly red: red above 150, green and blue below
                // 100.
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    return true;
            }
        return false;
    };
    QVERIFY(outlineNear(withAid, 29.6, 22.0));
    QVERIFY(!outlineNear(withoutAid, 29.6, 22.0));
    // The positioning picture, never printed, lies under the whole page: the card's tinted paper.
    const auto inked = [](const QImage& image) {
        // Samples every fourth pixel in each direction and returns the share that is not pure
        // white.
        qint64 count = 0;
        for (int y = 0; y < image.height(); y += 4)
            for (int x = 0; x < image.width(); x += 4)
                count += image.pixelColor(x, y) != Qt::white;
        return double(count) / double((image.height() / 4) * (image.width() / 4));
    };
    // The positioning picture covers the page, so over half the samples are tinted. The plain
    // render stays mostly white, below 0.2.
    QVERIFY2(inked(withAid) > 0.5, qPrintable(QString::number(inked(withAid))));
    QVERIFY2(inked(withoutAid) < 0.2, qPrintable(QString::number(inked(withoutAid))));
}

// A layout author's loop: edit the file, render it again, see the change without a rebuild; a
// mistake is named with its file, line and column.
void RenderToolTest::layoutFileIsReadAgainOnEveryRun() {
    QTemporaryDir dir;
    const QString layout = dir.filePath("proba.json"), out = dir.filePath("out.json");
    const QByteArray design = R"({
  "window": "TFormProba",
  "page": {"orientation": "landscape", "paper": "custom", "width": 100, "length": 50},
  "bands": [{"name": "DetailBand1", "height": 50, "elements": [
    {"name": "QRLabel1", "kind": "label", "box": [LEFT, 10, 30, 5]}]}]
})";
    // The left value stays text so that the same string gives both the file's number and the
    // expected double.
    for (const char* left : {"10", "20.5"}) {
        write(layout, QByteArray(design).replace("LEFT", left));
        QCOMPARE(render({"--layout-file", layout, "--text", "QRLabel1=Próba", "--json", out}).exitCode, 0);
        const QJsonObject doc = readJson(out);
        QCOMPARE(doc["layout"].toString(), QStringLiteral("TFormProba"));
        const QJsonObject label = elementNamed(doc["pages"][0]["elements"].toArray(), "QRLabel1");
        QCOMPARE(label["box"]["left"].toDouble(), QByteArray(left).toDouble());
        QCOMPARE(label["lines"][0]["text"].toString(), QStringLiteral("Próba"));
    }
    // A left of 90 plus a width of 30 ends at 120 mm, past the 100 mm page.
    write(layout, QByteArray(design).replace("LEFT", "90"));
    const Run refused = render({"--layout-file", layout, "--json", out});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.errors.contains(layout + ":5:50: a \"box\" jobbra túlnyúlik"),
             qPrintable(refused.errors));
}

// A window description drawn as the clerk sees the window on its showing.
void RenderToolTest::windowFileIsDrawn() {
    QTemporaryDir dir;
    // A window file is drawn to PNG with no --dpi.
    const QString window = dir.filePath("TFormProba.window.json"), png = dir.filePath("w.png");
    write(window, R"({
  "window": "TFormProba", "caption": "Próba:", "client": [240, 120],
  "controls": [
    { "name": "BitBtn1", "kind": "button", "box": [8, 8, 100, 25], "caption": "Nyomtatás" },
    { "name": "Edit1", "kind": "edit", "box": [8, 50, 200] }
  ]
})");
    QCOMPARE(render({"--window-file", window, "--png", png}).exitCode, 0);
    const QImage image(png);
    // The image has exactly the "client" size in pixels: 240 x 120.
    QCOMPARE(image.size(), QSize(240, 120));
    // The button's face differs from the window's background.
    QVERIFY(image.pixelColor(50, 20) != image.pixelColor(230, 110));

    // The edit's third box value is negative.
    write(window, R"({"window": "TFormProba", "caption": "Próba:", "client": [240, 120],
  "controls": [{ "name": "Edit1", "kind": "edit", "box": [8, 50, -200] }]})");
    const Run refused = render({"--window-file", window, "--png", png});
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.errors.contains(window + ":2:58: negatív"), qPrintable(refused.errors));
}

void RenderToolTest::csvFields_data() {
    QTest::addColumn<QByteArray>("csv");
    // Each expected record lists NEV and then CIM, whatever the column order in the file.
    QTest::addColumn<QList<QStringList>>("records"); // NEV, CIM
    QTest::newRow("plain, LF") << QByteArray("NEV,CIM\na,b\nc,d\n")
                               << QList<QStringList>{{"a", "b"}, {"c", "d"}};
    // The last record is read even without a trailing line break.
    QTest::newRow("CR LF, no last line end")
        << QByteArray("NEV,CIM\r\na,b\r\nc,d") << QList<QStringList>{{"a", "b"}, {"c", "d"}};
    // Inside quotes, a comma is kept and a doubled quote becomes one quote.
    QTest::newRow("quoted comma and quote")
        << QByteArray("NEV,CIM\n\"Kiss, \"\"Öcsi\"\"\",x\n") << QList<QStringList>{{"Kiss, \"Öcsi\"", "x"}};
    QTest::newRow("quoted line break")
        << QByteArray("NEV,CIM\n\"két\nsor\",y\n") << QList<QStringList>{{"két\nsor", "y"}};
    // The UTF-8 byte order mark must not become part of the first column name. A line without a
    // NEV value gives an empty string for it.
    QTest::newRow("BOM, other field order, missing field")
        << QByteArray("\xEF\xBB\xBF"
                      "CIM,TIP,NEV\nutca,,név\nutca2\n")
        << QList<QStringList>{{"név", "utca"}, {"", "utca2"}};
    // A line holding only "," is a record of two empty fields, while a blank line gives no record.
    QTest::newRow("empty fields and blank lines")
        << QByteArray("NEV,CIM\n,\n\n,z\n") << QList<QStringList>{{"", ""}, {"", "z"}};
}

void RenderToolTest::csvFields() {
    QFETCH(QByteArray, csv);
    QFETCH(QList<QStringList>, records);
    kartella::render::CsvRecords source;
    QString error;
    // The parser takes text, so the bytes are decoded as UTF-8 first.
    QVERIFY2(source.parse(QString::fromUtf8(csv), &error), qPrintable(error));
    QList<QStringList> seen;
    // Values come back in the order of the requested column names, not the file's order.
    source.forEachRecord({"NEV", "CIM"}, [&](const QStringList& values) { seen.append(values); });
    QCOMPARE(seen, records);
    // A fresh parser sees a quoted field that never closes, and the parse must fail.
    QVERIFY(!kartella::render::CsvRecords().parse("NEV\n\"open", &error));
}

QTEST_MAIN(RenderToolTest)
#include "render_tool_test.moc"
