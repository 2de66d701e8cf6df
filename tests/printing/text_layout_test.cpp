// Line breaking, the cut line, auto-size and CR/LF handling of text elements.

#include "layout_fixture.h"
#include "printing/fonts.h"
#include "printing/prepare.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QtTest>
#include <algorithm>
#include <numeric>

using namespace kartella::printing;
using kartella::testing::bandLayout;

// Registers Alignment so that it can serve as a QTest data column type.
Q_DECLARE_METATYPE(kartella::printing::Alignment)

class TextLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void breaksLines_data();
    void breaksLines();
    void cutsLinesBelowTheBox_data();
    void cutsLinesBelowTheBox();
    void autoSizeGrowsByAlignment_data();
    void autoSizeGrowsByAlignment();
    void autoSizeKeepsCrLinesUnbroken();
    void autoStretchGrowsTheBand();
    void linesAreDrawnWhereTheyWereMeasured();
    void designCaptionsPrintWhole_data();
    void designCaptionsPrintWhole();
    void arialFamiliesHaveStandIns_data();
    void arialFamiliesHaveStandIns();
    void valuesStayInTheirPlace_data();
    void valuesStayInTheirPlace();
    void cutValuesAreReportedOnce();
};

// Box widths are given as the width of a sample text plus a margin, so the cases hold for any font.
void TextLayoutTest::breaksLines_data() {
    // The box width is the width of widthOf in the default font plus extra mm. An extra of 0.05
    // leaves slack so the sample fits despite rounding, while 0.0 makes it exactly the sample's
    // width.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widthOf");
    QTest::addColumn<double>("extra");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("fits on one line") << "alma körte"
                                      << "alma körte" << 0.05 << QStringList{"alma körte"};
    // The break falls at the last space that still fits, "aaa aaa|aaa", not at an earlier space.
    QTest::newRow("last space that fits") << "aaa aaa aaa"
                                          << "aaa aaa" << 0.05 << QStringList{"aaa aaa", "aaa"};
    QTest::newRow("not at an earlier space") << "aa aa aa aa"
                                             << "aa aa aa" << 0.05 << QStringList{"aa aa aa", "aa"};
    // The run of spaces at the break appears on neither line.
    QTest::newRow("spaces at a break are dropped") << "aaa    aaa"
                                                   << "aaa" << 0.05 << QStringList{"aaa", "aaa"};
    // "aaa-aaa" does not fit in the width of "aaa-a", so the line breaks after the hyphen and
    // keeps the hyphen. The rest, "aaa aaa", is wider than "aaa-a" and breaks at its space.
    QTest::newRow("after a hyphen") << "aaa-aaa aaa"
                                    << "aaa-a" << 0.0 << QStringList{"aaa-", "aaa", "aaa"};
    // A word wider than the box is split by letters: eight letters in the width of three give 3, 3
    // and 2.
    QTest::newRow("word wider than the box") << "aaaaaaaa"
                                             << "aaa" << 0.05 << QStringList{"aaa", "aaa", "aa"};
    // "aa" stays alone on the first line. The long word starts a new line instead of being split
    // after "aa ".
    QTest::newRow("wide word after a short one") << "aa aaaaaaaa"
                                                 << "aaaa" << 0.05 << QStringList{"aa", "aaaa", "aaaa"};
    QTest::newRow("Hungarian letters")
        << "árvíztűrő tükörfúrógép"
        << "árvíztűrő tükörfúró" << 0.0 << QStringList{"árvíztűrő", "tükörfúrógép"};
    // A CR breaks the line even though the whole text would fit in the box.
    QTest::newRow("CR starts a line") << "aaa\raaa"
                                      << "aaa aaa aaa" << 0.0 << QStringList{"aaa", "aaa"};
    // A lone LF is dropped and joins its neighbours.
    QTest::newRow("LF alone does nothing") << "aa\nbb"
                                           << "aaa aaa aaa" << 0.0 << QStringList{"aabb"};
    QTest::newRow("CR LF is one new line") << "aa\r\nbb"
                                           << "aaa aaa aaa" << 0.0 << QStringList{"aa", "bb"};
    // Two CRs in a row give an empty line between them.
    QTest::newRow("empty line between CRs") << "aa\r\rbb"
                                            << "aaa aaa aaa" << 0.0 << QStringList{"aa", "", "bb"};
    // After a CR, the following text still wraps to the box.
    QTest::newRow("CR then wrap") << "x\raaa aaa"
                                  << "aaa" << 0.05 << QStringList{"x", "aaa", "aaa"};
}

void TextLayoutTest::breaksLines() {
    QFETCH(QString, text);
    QFETCH(QString, widthOf);
    QFETCH(double, extra);
    QFETCH(QStringList, lines);
    const FontSpec font;
    // Uses the default FontSpec for both measuring and breaking.
    QCOMPARE(breakLines(text, font, textWidth(font, widthOf) + Mm(extra)), lines);
}

void TextLayoutTest::cutsLinesBelowTheBox_data() {
    // The box height is given in multiples of the default line height. printed counts how many of
    // the four CR-separated lines are kept: whole lines only, capped at four. For example, 1.99
    // keeps 1 and 7.0 keeps 4.
    QTest::addColumn<double>("heightInLines");
    QTest::addColumn<int>("printed");
    QTest::newRow("half a line: nothing") << 0.5 << 0;
    QTest::newRow("exactly one line") << 1.0 << 1;
    QTest::newRow("just short of two") << 1.99 << 1;
    QTest::newRow("exactly two lines") << 2.0 << 2;
    QTest::newRow("room for more than there are") << 7.0 << 4;
}

void TextLayoutTest::cutsLinesBelowTheBox() {
    QFETCH(double, heightInLines);
    QFETCH(int, printed);
    const FontSpec font;
    const Mm lineHeight = fontMetrics(font).lineHeight;
    Layout layout =
        bandLayout(QStringLiteral(R"({"name": "QRLabel1", "kind": "label", "box": [10, 20, 40, %1]})")
                       .arg((lineHeight * heightInLines).value(), 0, 'g', 17));
    // A run-time value follows the cut rules, unlike a design caption.
    layout.setText("QRLabel1", "egy\rkettő\rhárom\rnégy"); // a value written at run time
    const Report report = prepare(layout);
    const PlacedElement& e = report.pages.at(0).bands.at(0).elements.at(0);
    QCOMPARE(int(e.lines.size()), printed);
    const QStringList all{"egy", "kettő", "három", "négy"};
    for (int i = 0; i < printed; ++i) {
        QCOMPARE(e.lines[size_t(i)].text, all[i]);
        // Each line ends inside the box: its baseline plus the descent is above the box's bottom.
        QVERIFY(e.lines[size_t(i)].baseline + fontMetrics(font).descent <= e.box.bottom());
    }
    // The box is neither grown nor shrunk to the text.
    QCOMPARE(e.box, (BoxMm{Mm(10), Mm(20), Mm(40), lineHeight * heightInLines}));
}

void TextLayoutTest::autoSizeGrowsByAlignment_data() {
    QTest::addColumn<Alignment>("alignment");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("text");
    // The box [50, 10, 20, 6.3] has its left edge at 50, centre at 60 and right edge at 70. The
    // edge matching the alignment stays put.
    QTest::addColumn<double>("fixedAt"); // left edge, centre or right edge, depending on alignment
    QTest::newRow("left grows to the right") << Alignment::Left << "left"
                                             << "Árvíztűrő Tükörfúrógép Kft." << 50.0;
    QTest::newRow("right grows to the left") << Alignment::Right << "right"
                                             << "Árvíztűrő Tükörfúrógép Kft." << 70.0;
    QTest::newRow("centre grows both ways") << Alignment::Centre << "centre"
                                            << "Árvíztűrő Tükörfúrógép Kft." << 60.0;
    // A short text narrows the box to its own width, keeping the same anchor.
    QTest::newRow("left shrinks to a short text") << Alignment::Left << "left"
                                                  << "Ab" << 50.0;
    QTest::newRow("right shrinks to a short text") << Alignment::Right << "right"
                                                   << "Ab" << 70.0;
}

void TextLayoutTest::autoSizeGrowsByAlignment() {
    QFETCH(Alignment, alignment);
    QFETCH(QString, align);
    QFETCH(QString, text);
    QFETCH(double, fixedAt);
    // Must match the JSON font, so that textWidth measures the way the label was laid out.
    const FontSpec font{"Arial", 14, true};
    const Layout layout =
        bandLayout(QStringLiteral(R"({"name": "QRLabel1", "kind": "label", "box": [50, 10, 20, 6.3],
        "autoSize": true, "align": "%1", "text": "%2", "font": {"family": "Arial", "size": 14, "bold": true}})")
                       .arg(align, text));
    const Report report = prepare(layout);
    const PlacedElement& e = report.pages.at(0).bands.at(0).elements.at(0);
    const Mm width = textWidth(font, text);
    QCOMPARE(e.lines.size(), size_t(1)); // never wrapped
    QCOMPARE(e.lines[0].text, text);
    QCOMPARE(e.box.width, width);
    // Picks the anchor for the alignment. For right alignment with text width w, the box left is
    // 70 - w.
    const Mm fixed = alignment == Alignment::Left    ? e.box.left
                     : alignment == Alignment::Right ? e.box.right()
                                                     : e.box.left + e.box.width / 2;
    QCOMPARE(fixed, Mm(fixedAt));
    // The line fills the box exactly, so its left equals the box left whatever the alignment.
    QCOMPARE(e.lines[0].left, e.box.left);
    QCOMPARE(e.box.height, Mm(6.3));
}

void TextLayoutTest::autoSizeKeepsCrLinesUnbroken() {
    // The 1 mm box is far too narrow. autoSize must not wrap, so each CR LF part becomes exactly
    // one line.
    const Layout layout = bandLayout(R"({"name": "L", "kind": "label", "box": [5, 5, 1, 1], "autoSize": true,
        "text": "rövid\r\nsokkal hosszabb második sor"})");
    const Report report = prepare(layout);
    const PlacedElement& e = report.pages.at(0).bands.at(0).elements.at(0);
    QCOMPARE(e.lines.size(), size_t(2));
    QCOMPARE(e.lines[1].text, QStringLiteral("sokkal hosszabb második sor"));
    // The width comes from the longer line, and the height from two line heights.
    QCOMPARE(e.box.width, textWidth(FontSpec{}, "sokkal hosszabb második sor"));
    QCOMPARE(e.box.height, fontMetrics(FontSpec{}).lineHeight * 2.0);
    QCOMPARE(e.lines[1].baseline - e.lines[0].baseline, fontMetrics(FontSpec{}).lineHeight);
}

void TextLayoutTest::autoStretchGrowsTheBand() {
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("sor %1\r").arg(i);
    // Builds 100 lines "sor i", each followed by a CR, in a 10 mm box starting at 150 mm.
    const Layout layout = bandLayout(QStringLiteral(R"({"name": "M", "kind": "label", "box": [5, 150, 50, 10],
        "autoStretch": true, "text": "%1"})")
                                         .arg(text.replace("\r", "\\r")));
    const Report report = prepare(layout);
    const PlacedElement& e = report.pages.at(0).bands.at(0).elements.at(0);
    QCOMPARE(e.lines.size(), size_t(101)); // 100 lines and the empty one after the last CR
    // The band grows to hold the stretched element's bottom.
    QVERIFY(report.pages.at(0).bands.at(0).box.height >= e.box.bottom());
    QVERIFY(e.box.height > Mm(10));
}

void TextLayoutTest::linesAreDrawnWhereTheyWereMeasured() {
    // A fixed label's lines sit one line height apart from the box's top, aligned in the box.
    const Layout layout =
        bandLayout(R"({"name": "L", "kind": "label", "box": [10, 30, 25, 40], "align": "right",
        "text": "első második harmadik negyedik"})");
    const Report report = prepare(layout);
    const PlacedElement& e = report.pages.at(0).bands.at(0).elements.at(0);
    const FontMetricsMm& m = fontMetrics(FontSpec{});
    QVERIFY(e.lines.size() >= 2);
    for (size_t i = 0; i < e.lines.size(); ++i) {
        // Line i has its baseline at the box top plus the ascent plus i line heights. Right
        // alignment puts every line's right end at 10 + 25 = 35 mm.
        QCOMPARE(e.lines[i].baseline, Mm(30) + m.ascent + m.lineHeight * double(i));
        QCOMPARE(e.lines[i].left + e.lines[i].width, Mm(35));
        QVERIFY(e.lines[i].width <= Mm(25));
    }
}

void TextLayoutTest::designCaptionsPrintWhole_data() {
    // The same text in the same box, once as the layout's caption and once written at run time.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("align");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("captionLines");
    QTest::addColumn<QStringList>("valueLines");
    const QString sentence = QStringLiteral("Feladó neve és címe");
    // In a 15 mm box one line high, the caption prints whole and widens its box. The value keeps
    // only the first word that fits and is cut after it.
    QTest::newRow("one-line box, left")
        << "[50, 20, 15, 5]"
        << "left" << sentence << QStringList{sentence} << QStringList{"Feladó"};
    QTest::newRow("one-line box, centre")
        << "[50, 20, 15, 5]"
        << "centre" << sentence << QStringList{sentence} << QStringList{"Feladó"};
    QTest::newRow("one-line box, right")
        << "[50, 20, 15, 5]"
        << "right" << sentence << QStringList{sentence} << QStringList{"Feladó"};
    // A 2 mm box is lower than one line. The value prints nothing, but the caption still prints.
    QTest::newRow("box lower than a line") << "[50, 20, 60, 2]"
                                           << "left" << sentence << QStringList{sentence} << QStringList{};
    QTest::newRow("several-line box wraps and takes every line")
        << "[50, 20, 20, 9]"
        << "left" << sentence << QStringList{"Feladó neve", "és címe"}
        << QStringList{"Feladó neve", "és címe"};
    // At 12 mm the text needs four lines. The value keeps only the first two of them, as many as
    // fit in 9 mm, as in the row above.
    QTest::newRow("several-line box too low")
        << "[50, 20, 12, 9]"
        << "left" << sentence << QStringList{"Feladó", "neve", "és", "címe"} << QStringList{"Feladó", "neve"};
    // The caption's single word is not split. Its right-aligned box grows to the left, while the
    // value is split by letters and cut.
    QTest::newRow("word wider than a several-line box")
        << "[50, 20, 5, 9]"
        << "right"
        << "Címzett" << QStringList{"Címzett"} << QStringList{"Cí", "mz"};
    // The "fill" marker asks for the special check below instead of a line list.
    QTest::newRow("fill line is cut at the box's edge")
        << "[50, 20, 10, 5]"
        << "left" << QString(60, '.') << QStringList{"fill"} << QStringList{QString(10, '.')};
}

void TextLayoutTest::designCaptionsPrintWhole() {
    QFETCH(QString, box);
    QFETCH(QString, align);
    QFETCH(QString, text);
    QFETCH(QStringList, captionLines);
    QFETCH(QStringList, valueLines);
    const QString element =
        QStringLiteral(R"({"name": "L", "kind": "label", "box": %1, "align": "%2", "text": "%3"})");
    const Layout designed = bandLayout(element.arg(box, align, text));
    // Built with an empty caption and then given the same text at run time, so the two runs differ
    // only in where the text came from.
    Layout filled = bandLayout(element.arg(box, align, QString()));
    filled.setText("L", text);
    const BoxMm design = designed.element("L").box;
    const auto linesOf = [](const PlacedElement& e) {
        QStringList lines;
        for (const TextLine& line : e.lines)
            lines.append(line.text);
        return lines;
    };

    const PlacedElement caption = prepare(designed).pages.at(0).bands.at(0).elements.at(0);
    const PlacedElement value = prepare(filled).pages.at(0).bands.at(0).elements.at(0);
    const Mm lineHeight = fontMetrics(FontSpec{}).lineHeight;
    // Unlike the other captions, this line of dots is cut at the box edge. The printed dots are a
    // prefix of more than five, end inside the box, and one more dot would cross the edge.
    if (captionLines == QStringList{"fill"}) {
        // Kept in its box: as many dots as fit, none past the right edge.
        QCOMPARE(caption.box, design);
        QCOMPARE(caption.lines.size(), size_t(1));
        QVERIFY(text.startsWith(caption.lines[0].text));
        QVERIFY(caption.lines[0].text.size() > 5);
        QVERIFY(caption.lines[0].left + caption.lines[0].width <= design.right());
        QVERIFY(textWidth(FontSpec{}, caption.lines[0].text + '.') > design.width);
    } else {
        QCOMPARE(linesOf(caption), captionLines);
        QVERIFY(caption.box.height >= lineHeight * double(captionLines.size()));
        // Grown from the alignment edge; a box wide enough keeps its width.
        const Mm widest = std::accumulate(caption.lines.begin(), caption.lines.end(), Mm(0),
                                          [](Mm w, const TextLine& l) { return max(w, l.width); });
        // A box is widened only when a line needs it. For example, a 15 mm box with a 30 mm line
        // becomes 30 mm wide.
        QCOMPARE(caption.box.width, max(design.width, widest));
        if (align == "left")
            QCOMPARE(caption.box.left, design.left);
        else if (align == "right")
            QCOMPARE(caption.box.right(), design.right());
        else
            QCOMPARE(caption.box.left + caption.box.width / 2, design.left + design.width / 2);
    }
    // A value written at run time keeps the box rules: broken to the width, cut at the bottom.
    QCOMPARE(linesOf(value), valueLines);
    // A run-time value leaves the design box untouched.
    QCOMPARE(value.box, design);
}

void TextLayoutTest::arialFamiliesHaveStandIns_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "Arial";
    QTest::newRow("Arial Narrow") << "Arial Narrow";
    QTest::newRow("Arial Black") << "Arial Black";
}

void TextLayoutTest::arialFamiliesHaveStandIns() {
    QFETCH(QString, family);
    // installedFamily maps the requested family to the one used on this machine, which must exist
    // in the font database.
    const QString installed = installedFamily(family);
    QVERIFY2(QFontDatabase::hasFamily(installed), qPrintable(installed));
    // Every Hungarian letter has a glyph in the font that prints it.
    const QFontMetricsF metrics(unitFont(FontSpec{family, 10}));
    for (const QChar c : QStringLiteral("áéíóöőúüűÁÉÍÓÖŐÚÜŰ"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
    // The narrow font is narrower than the regular one, the black one at least as wide.
    const Mm regular = textWidth(FontSpec{"Arial", 10}, "Győr, Kossuth utca");
    const Mm own = textWidth(FontSpec{family, 10}, "Győr, Kossuth utca");
    if (family == "Arial Narrow")
        QVERIFY(own < regular * 0.9);
    else if (family == "Arial Black")
        QVERIFY(own >= regular);
}

// A cell framed by a rectangle holding two labels that grow with their values (one from its left
// edge, one from its right edge), a growing label with no frame near the page's right edge, a fixed
// box, a fixed box that shrinks its value, and a long design caption.
const char* const kPlaces = R"(
    {"name": "Cell", "kind": "shape", "box": [20, 20, 80, 10]},
    {"name": "GrowsRight", "kind": "label", "box": [25, 22, 10, 4.5], "autoSize": true},
    {"name": "GrowsLeft", "kind": "label", "box": [85, 22, 10, 4.5], "autoSize": true, "align": "right"},
    {"name": "NearTheEdge", "kind": "label", "box": [150, 50, 10, 4.5], "autoSize": true},
    {"name": "Fixed", "kind": "label", "box": [10, 100, 40, 4.5]},
    {"name": "Shrinks", "kind": "label", "box": [10, 120, 40, 4.5], "shrink": true},
    {"name": "Caption", "kind": "label", "box": [10, 140, 20, 4.5],
     "text": "Egy felirat, amely a tervben hosszabb, mint a doboza"})";

void TextLayoutTest::valuesStayInTheirPlace_data() {
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value"); // empty: the layout's own caption
    // roomLeft and roomRight bound in mm where every printed line must lie.
    QTest::addColumn<double>("roomLeft");
    QTest::addColumn<double>("roomRight");
    QTest::addColumn<QString>("overflow"); // "", "shrunk" or "cut"

    const QString name = "Kovácsné Dr. Szabó Erzsébet Katalin";
    const QString longName =
        "Kovácsné Dr. Szabó Erzsébet Katalin, 6720 Szeged, Kárász utca 12. II. emelet 4.";
    const QString endless =
        QString("Székesfehérvári Városgazdálkodási Nonprofit Kft. ").repeated(5).trimmed();
    // Inside the cell's frame line at 20 and 100, less 0.5 mm.
    QTest::newRow("a value that fits its cell grows") << "GrowsRight" << name << 20.5 << 99.5 << "";
    // This value is wider than the room left in the cell at design size, so the font is reduced
    // until it fits.
    QTest::newRow("a longer one shrinks at the frame")
        << "GrowsRight" << longName << 20.5 << 99.5 << "shrunk";
    QTest::newRow("right-aligned shrinks at the left frame")
        << "GrowsLeft" << longName << 20.5 << 99.5 << "shrunk";
    // Five repetitions do not fit in one line even at the smallest size of 4 pt, so the value is
    // cut at the frame.
    QTest::newRow("too long even in 4 pt is cut at the frame")
        << "GrowsRight" << endless << 20.5 << 99.5 << "cut";
    // No frame: the page's edge.
    QTest::newRow("no frame: shrinks at the page edge") << "NearTheEdge" << name << 0.0 << 200.0 << "shrunk";
    QTest::newRow("fixed box: a value that fits") << "Fixed"
                                                  << "Lakbér" << 10.0 << 50.0 << "";
    // The fixed box is 4.5 mm high. Only the first line stays, and the wrapped remainder is cut.
    QTest::newRow("fixed box: the second line is cut")
        << "Fixed"
        << "Lakbér és rezsi 2026. december" << 10.0 << 50.0 << "cut";
    // Breaking after a hyphen gives a second line, which does not fit and is cut.
    QTest::newRow("fixed box: a word at a hyphen is cut")
        << "Fixed"
        << "kovacs-nagy.erzsebet@pelda-iroda.hu" << 10.0 << 50.0 << "cut";
    // A single hyphenated word in a shrinking box makes the font smaller instead of being cut.
    QTest::newRow("shrinking box: shrinks")
        << "Shrinks"
        << "négyszáznyolcvanháromezer-hatszáznegyvenhét" << 10.0 << 50.0 << "shrunk";
    QTest::newRow("shrinking box: a value that fits keeps its size") << "Shrinks"
                                                                     << "Hétszáz" << 10.0 << 50.0 << "";
    QTest::newRow("shrinking box: too long even in 4 pt") << "Shrinks" << endless << 10.0 << 50.0 << "cut";
    // An empty value keeps the design caption, which may run past its 20 mm box up to the page
    // edge.
    QTest::newRow("a design caption prints whole, unreported") << "Caption"
                                                               << "" << 10.0 << 200.0 << "";
}

// A value written at run time prints inside its place: a growing label inside its cell's frame or
// the page, a fixed box's lines inside the box; what was shrunk or cut is reported, and a value
// that was only shrunk prints every word.
void TextLayoutTest::valuesStayInTheirPlace() {
    QFETCH(QString, element);
    QFETCH(QString, value);
    QFETCH(double, roomLeft);
    QFETCH(double, roomRight);
    QFETCH(QString, overflow);
    Layout layout = bandLayout(kPlaces);
    // Only a non-empty value is written, so the empty rows test the layout's own caption.
    if (!value.isEmpty())
        layout.setText(element, value);
    const Report report = prepare(layout);
    const auto& elements = report.pages.at(0).bands.at(0).elements;
    // Every element named in the data exists in kPlaces, so the search always finds a match.
    const PlacedElement& e = *std::find_if(elements.begin(), elements.end(),
                                           [&](const PlacedElement& p) { return p.name == element; });

    for (const TextLine& line : e.lines) {
        QVERIFY2(line.left >= Mm(roomLeft) && line.left + line.width <= Mm(roomRight),
                 qPrintable(QString("%1 runs from %2 to %3 mm")
                                .arg(line.text)
                                .arg(line.left.value())
                                .arg((line.left + line.width).value())));
        // The width must be measured in e.font, which may be the reduced size.
        QCOMPARE(line.width, textWidth(e.font, line.text)); // measured in the font it prints in
    }
    const Element& design = layout.element(element);
    // A fixed box must hold all its printed lines. Caption is excluded because design captions
    // grow.
    if (!design.autoSize && element != "Caption")
        QVERIFY(fontMetrics(e.font).lineHeight * double(e.lines.size()) <= design.box.height);

    QStringList printed;
    for (const TextLine& line : e.lines)
        printed << line.text;
    const QString words = value.isEmpty() ? design.text : value;
    if (overflow == "cut") {
        // A cut produces exactly one report entry, carrying the element name and the point size it
        // printed at.
        QCOMPARE(report.overflows, (std::vector<TextOverflow>{{element, Overflow::Cut, e.font.pointSize}}));
        QCOMPARE(report.cutElements(), QStringList{element});
        QVERIFY(printed.join(' ').size() < words.size());
        return;
    }
    // Whole: the lines are the value's words, broken only after a blank or a hyphen.
    QCOMPARE(printed.join(' ').remove(' '), QString(words).remove(' '));
    QVERIFY(report.cutElements().isEmpty());
    if (overflow == "shrunk") {
        QCOMPARE(report.overflows,
                 (std::vector<TextOverflow>{{element, Overflow::Shrunk, e.font.pointSize}}));
        QVERIFY(e.font.pointSize < design.font.pointSize);
        QVERIFY(e.font.pointSize >= 4.0);
        // Just enough: a tenth of a point larger would not fit.
        FontSpec larger = e.font;
        larger.pointSize += 0.1;
        // A right-aligned label grows to the left, so its room is measured from the box right. For
        // GrowsLeft that is 95 - 20.5 = 74.5 mm, and for GrowsRight 99.5 - 25 = 74.5 mm.
        const Mm room = design.alignment == Alignment::Right ? design.box.right() - Mm(roomLeft)
                                                             : Mm(roomRight) - design.box.left;
        // A growing label is checked as one line against the width. A shrinking fixed box is
        // checked by its wrapped lines against the box height.
        if (design.autoSize)
            QVERIFY(textWidth(larger, words) > room);
        else
            QVERIFY(fontMetrics(larger).lineHeight *
                        double(breakLines(words, larger, design.box.width).size()) >
                    design.box.height);
    } else {
        QVERIFY(report.overflows.empty());
        // With nothing to report, the font stays exactly as designed.
        QCOMPARE(e.font, design.font);
    }
}

// Each cut element is named once, in drawing order, however many of its lines were lost; a value
// written, cut and then corrected is no longer reported.
void TextLayoutTest::cutValuesAreReportedOnce() {
    Layout layout = bandLayout(kPlaces);
    layout.setText("Shrinks", QString("hosszú szöveg ").repeated(40));
    layout.setText("Fixed", QString("egy két há négy öt hat hét nyolc kilenc tíz ").repeated(3));
    // Fixed comes before Shrinks in kPlaces, and the report lists each cut element once in that
    // order.
    QCOMPARE(prepare(layout).cutElements(), (QStringList{"Fixed", "Shrinks"}));
    layout.setText("Fixed", "rövid");
    layout.setText("Shrinks", "");
    // Each prepare builds a fresh report, so corrected values leave no earlier overflow behind.
    QVERIFY(prepare(layout).overflows.empty());
}

QTEST_MAIN(TextLayoutTest)
#include "text_layout_test.moc"
