// The compiled-in layouts: every layout's prepared page against its snapshot (page, bands, every
// element's place, font and drawing order), the rules every layout keeps, the registry of layout
// windows, the reader's refusals and the operations entry windows use on layouts.
//
// Snapshots lie in tests/printing/layouts/, one kartella-render --json description per layout with
// its design values. After a deliberate change to a layout file, refresh them with
//   cmake --build build --target refresh-layout-snapshots
// and review the difference with git diff before committing it.

#include "printing/page_json.h"
#include "printing/prepare.h"
#include "printing/windows/layout_window.h"

#include <QSet>
#include <QtTest>
#include <cmath>

using namespace kartella::printing;

namespace {

// The snapshot directory comes from the KARTELLA_SNAPSHOT_DIR compile definition; it holds one
// <window>.json file per layout window.
const QString kSnapshots = QStringLiteral(KARTELLA_SNAPSHOT_DIR);
// The refresh command is named in every snapshot failure message, so whoever breaks a snapshot is
// told how to renew it.
const char* const kRefresh = "cmake --build build --target refresh-layout-snapshots";

// Millimetres in a description are rounded to a thousandth; font metrics of another FreeType may
// move a caption's width a little more.
constexpr double kTolerance = 0.01;

// Where `actual` differs from `expected`, by path ("pages[0].elements[3].box.left: 8.5 != 8.6").
// The installed font family names the machine, not the layout, and is not compared.
void differences(const QJsonValue& expected, const QJsonValue& actual, const QString& path,
                 QStringList& found) {
    // Each value is wrapped in a one-element array because QJsonDocument serialises only objects
    // and arrays; this way numbers, strings and booleans print compactly too.
    const auto differ = [&] {
        found
            << QStringLiteral("%1: %2 helyett %3")
                   .arg(path,
                        QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)),
                        QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)));
    };
    // A type change, such as a number becoming a string, is recorded once at that path, without
    // descending any further.
    if (expected.type() != actual.type())
        return differ();
    if (expected.isObject()) {
        const QJsonObject e = expected.toObject(), a = actual.toObject();
        // The union of both key sets is walked, so a key present on one side only is reported:
        // QJsonObject::value gives Undefined for the absent side, and that differs in type.
        QStringList keys = e.keys() + a.keys();
        keys.removeDuplicates();
        // The "installed" key is skipped at every depth, not only at the top.
        for (const QString& key : keys)
            if (key != "installed")
                differences(e.value(key), a.value(key), path + '.' + key, found);
    } else if (expected.isArray()) {
        const QJsonArray e = expected.toArray(), a = actual.toArray();
        // A size difference is recorded, and then the common prefix is still compared element by
        // element. So one extra trailing element yields one size message, plus whatever differs
        // before it.
        if (e.size() != a.size())
            found << QStringLiteral("%1: %2 elem helyett %3").arg(path).arg(e.size()).arg(a.size());
        for (qsizetype i = 0; i < std::min(e.size(), a.size()); ++i)
            differences(e[i], a[i], QStringLiteral("%1[%2]").arg(path).arg(i), found);
    } else if (expected.isDouble()) {
        // JSON numbers are all doubles in QJsonValue, so integers are compared with the tolerance
        // as well: 8.5 against 8.505 passes, and 8.5 against 8.52 is recorded.
        if (std::abs(expected.toDouble() - actual.toDouble()) > kTolerance)
            differ();
    } else if (expected != actual) {
        differ();
    }
}

// Searches only the first page, in band order, and returns the first element with that name. The
// reference points into the report, which must outlive it.
const PlacedElement& placed(const Report& report, const QString& name) {
    for (const PlacedBand& band : report.pages.at(0).bands)
        for (const PlacedElement& e : band.elements)
            if (e.name == name)
                return e;
    // qFatal ends the whole test run, not only this test, when no element of that name was
    // prepared.
    qFatal("element %s not prepared", qPrintable(name));
}

} // namespace

class LayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void registryKnowsTheLayouts();
    void unknownNamesAreRefused();
    void layoutMatchesItsSnapshot_data();
    void layoutMatchesItsSnapshot();
    void everyLayoutHasASnapshot();
    void autoSizeLabelsGrowFromTheirAlignmentEdge();
    void fixedBoxesPrintOnlyWhatFits();
    void labelSheets_data();
    void labelSheets();
    void everyElementLiesInsideThePage();
    void everyLayoutDrawsShapesThenTextsThenCheckBoxesThenPictures();
    void everyStaticCaptionPrintsWhole();
    void pageOperations();
    void malformedLayoutsAreRefused_data();
    void malformedLayoutsAreRefused();
    void aFilesRefusalNamesItsPlace();
    void wrongValueTypesAreRefusedNamingTheKey_data();
    void wrongValueTypesAreRefusedNamingTheKey();
    void defaultsApplyWhereAnElementIsSilent();
    void titlesAndEntries_data();
    void titlesAndEntries();
    void wholeSheetFormsOpenTheirPreviewFitted();
};

// Each listed window is registered and creates a window whose object name and layout window name
// equal the registered name, opening at 100 %.
void LayoutsTest::registryKnowsTheLayouts() {
    const QStringList names = layoutWindowNames();
    for (const char* name :
         {"TForm7", "TForm14", "TForm16", "TForm17", "TForm18", "TForm19", "TForm20", "TForm29", "TForm33"}) {
        QVERIFY2(names.contains(name), name);
        const auto window = LayoutWindow::create(name);
        QCOMPARE(window->objectName(), QString(name));
        QCOMPARE(window->layout().windowName(), QString(name));
        QCOMPARE(window->layout().previewZoom(), PreviewZoom::Percent100);
    }
    // The order is by window number, not by string: TForm7 comes before TForm14, although a plain
    // string sort would put TForm14 first.
    QVERIFY(names.indexOf("TForm7") < names.indexOf("TForm14")); // by window number
}

// The three forms that fill a whole A4 sheet with small print open their preview zoomed to fit;
// every other layout opens at 100 %.
void LayoutsTest::wholeSheetFormsOpenTheirPreviewFitted() {
    // The second loop checks that each of these names is registered, so the first loop cannot pass
    // merely because a fitted form dropped out of the registry.
    const QStringList fitted{"TForm47", "TForm49", "TForm50"};
    for (const QString& name : layoutWindowNames()) {
        const auto window = LayoutWindow::create(name);
        QVERIFY2(window->layout().previewZoom() ==
                     (fitted.contains(name) ? PreviewZoom::Fit : PreviewZoom::Percent100),
                 qPrintable(name));
    }
    for (const QString& name : fitted)
        QVERIFY2(layoutWindowNames().contains(name), qPrintable(name));
}

void LayoutsTest::unknownNamesAreRefused() {
    // An unregistered window name, an unknown element, an element of the wrong kind and an unknown
    // band all throw LayoutError.
    QVERIFY_THROWS_EXCEPTION(LayoutError, LayoutWindow::create("TForm99"));
    auto window = LayoutWindow::create("TForm7");
    QVERIFY_THROWS_EXCEPTION(LayoutError, window->setText("QRLabel99", "x"));
    QVERIFY_THROWS_EXCEPTION(LayoutError, window->setText("QRPShape1", "x"));   // not a label
    QVERIFY_THROWS_EXCEPTION(LayoutError, window->setTicked("QRLabel1", true)); // not a check box
    QVERIFY_THROWS_EXCEPTION(LayoutError, window->setBandHeight("QRBand9", 10));
}

void LayoutsTest::layoutMatchesItsSnapshot_data() {
    QTest::addColumn<QString>("window");
    // One row per registered window, named after it, so the failure output names the layout whose
    // snapshot differs.
    for (const QString& name : layoutWindowNames())
        QTest::newRow(qPrintable(name)) << name;
}

void LayoutsTest::layoutMatchesItsSnapshot() {
    QFETCH(QString, window);
    // A missing snapshot file fails with the refresh command in the message.
    QFile file(kSnapshots + '/' + window + ".json");
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName() + " hiányzik; " + kRefresh));
    const QJsonDocument snapshot = QJsonDocument::fromJson(file.readAll());
    QVERIFY2(snapshot.isObject(), qPrintable(file.fileName()));
    // The layout is loaded by window name and prepared with no values set; its JSON description is
    // then compared against the snapshot.
    const QJsonDocument actual = describe(prepare(Layout::loadWindow(window)));
    QStringList found;
    differences(snapshot.object(), actual.object(), window, found);
    // The message gives the number of differences and lists at most the first ten.
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 eltérés a pillanatképtől (%2), pl.\n  %3")
                                             .arg(found.size())
                                             .arg(kRefresh)
                                             .arg(found.mid(0, 10).join("\n  "))));
}

// No snapshot is left over from a layout that is gone.
void LayoutsTest::everyLayoutHasASnapshot() {
    // chop(5) strips ".json". Both lists are sorted and compared, so a snapshot without a layout
    // and a layout without a snapshot each fail here.
    QStringList files = QDir(kSnapshots).entryList({"*.json"}, QDir::Files);
    for (QString& f : files)
        f.chop(5);
    QStringList names = layoutWindowNames();
    files.sort();
    names.sort();
    QCOMPARE(files, names);
}

// A label that grows with its value grows from its alignment edge, keeps its design top and at least
// its design height (a taller font takes its line height),
// and holds one line as wide as the value, in every layout.
void LayoutsTest::autoSizeLabelsGrowFromTheirAlignmentEdge() {
    // The count guards against a pass in which no label was checked at all.
    int checked = 0;
    for (const QString& name : layoutWindowNames()) {
        const auto window = LayoutWindow::create(name);
        // Only unrotated auto-size labels are collected; pointers into the window's layout stay
        // valid while the window lives.
        QList<const Element*> growing;
        for (const Band& band : window->layout().bands())
            for (const Element& e : band.elements)
                if (e.kind == ElementKind::Label && e.autoSize && e.rotation == 0.0)
                    growing << &e;
        for (const Element* e : growing)
            window->setText(e->name, QStringLiteral("Őr"));
        const Report report = window->prepare();
        for (const PlacedBand& band : report.pages.at(0).bands)
            for (const PlacedElement& p : band.elements) {
                // Placed elements are matched to their design by name.
                const auto design = std::find_if(growing.begin(), growing.end(),
                                                 [&](const Element* e) { return e->name == p.name; });
                if (design == growing.end())
                    continue;
                const Element* e = *design;
                // Placed boxes stand on the page; design boxes in their band.
                const BoxMm box = p.box.translated(Mm(0) - band.box.left, Mm(0) - band.box.top);
                const QString where = name + ' ' + e->name;
                QVERIFY2(p.lines.size() == 1, qPrintable(where));
                QVERIFY2(box.width > Mm(0) && box.width == p.lines[0].width, qPrintable(where));
                QVERIFY2(box.top == e->box.top && box.height >= e->box.height, qPrintable(where));
                // For a left-aligned label the left edges must agree, for a right-aligned one the
                // right edges, and otherwise the centres. For example, a right-aligned label
                // designed at left 10 and width 30 (right 40) that prints 12 mm wide must stand at
                // left 28.
                const Mm edge = e->alignment == Alignment::Left ? box.left - e->box.left
                                : e->alignment == Alignment::Right
                                    ? box.right() - e->box.right()
                                    : (box.left + box.right()) / 2.0 - (e->box.left + e->box.right()) / 2.0;
                QVERIFY2(edge == Mm(0), qPrintable(where));
                ++checked;
            }
    }
    // Every layout is walked, and the total must reach at least 56 labels.
    QVERIFY(checked >= 56); // the eight address labels of the seven envelopes among them
}

// In every layout: a fixed text box prints a value that is too long for it as lines broken at
// blanks, each within the box's width and the last standing within its height, from the value's
// start; a short value in one line; and each check box prints as it was set.
void LayoutsTest::fixedBoxesPrintOnlyWhatFits() {
    // The long value has blanks to break at and is longer than any fixed box holds; the short
    // value, Ő 12, must fit in one line.
    const QString longText = "Hosszú szöveg, amely egyik mezőbe sem fér bele egy sorban, ezért a szóközöknél "
                             "több sorra törik, és ami nem fér el, az nem nyomtatódik ki";
    int checked = 0;
    for (const QString& name : layoutWindowNames()) {
        // Each layout is prepared twice, once filled and once with the short values, each time
        // with a fresh window, so no value carries over from the other pass.
        for (const bool filled : {true, false}) {
            const auto window = LayoutWindow::create(name);
            QSet<QString> fixed;
            for (const Band& band : window->layout().bands())
                for (const Element& e : band.elements) {
                    // Check boxes are ticked in the filled pass and unticked in the other, and
                    // every one is compared after preparing.
                    if (e.kind == ElementKind::CheckBox)
                        window->setTicked(e.name, filled);
                    // Only fixed labels are filled: other kinds, auto-size, shrink-to-fit,
                    // auto-stretch and rotated labels are skipped.
                    if (e.kind != ElementKind::Label || e.autoSize || e.shrinkToFit || e.autoStretch ||
                        e.rotation != 0.0)
                        continue;
                    window->setText(e.name, filled ? longText : QStringLiteral("Ő 12"));
                    fixed << e.name;
                }
            const Report report = window->prepare();
            for (const PlacedBand& band : report.pages.at(0).bands)
                for (const PlacedElement& p : band.elements) {
                    const QString where = name + ' ' + p.name;
                    if (p.kind == ElementKind::CheckBox)
                        QVERIFY2(p.ticked == filled, qPrintable(where));
                    if (!fixed.contains(p.name))
                        continue;
                    ++checked;
                    // Both passes must print at least one line, and it must not be empty.
                    QVERIFY2(!p.lines.empty() && !p.lines[0].text.isEmpty(), qPrintable(where));
                    if (!filled) {
                        QVERIFY2(p.lines.size() == 1, qPrintable(where));
                        continue;
                    }
                    // The first line must be the start of the value, so nothing from the start was
                    // skipped.
                    QVERIFY2(longText.startsWith(p.lines[0].text),
                             qPrintable(where + ": " + p.lines[0].text));
                    // The 0.001 mm slack allows for rounding in widths and positions.
                    for (const TextLine& line : p.lines)
                        QVERIFY2(line.width <= p.box.width + Mm(0.001), qPrintable(where));
                    QVERIFY2(p.lines.back().baseline <= p.box.bottom() + Mm(0.001), qPrintable(where));
                    // As many lines as fit: where the value was cut, the next line would end below the
                    // box (a line ends at most one line step below its baseline).
                    QString printed;
                    for (const TextLine& line : p.lines)
                        printed += line.text;
                    // The line step is taken from the first two baselines; with a single line
                    // there is no step, and the cut check is skipped.
                    const Mm step = p.lines.size() >= 2 ? p.lines[1].baseline - p.lines[0].baseline : Mm(0);
                    // Blanks are removed on both sides before comparing lengths, because breaking
                    // at blanks drops them; a shorter printed text means the value was cut. With a
                    // box bottom of 20, a last baseline of 14 and a step of 4, the next line would
                    // end at 22, below the box, so cutting there is right.
                    if (step > Mm(0) && printed.remove(' ').size() < QString(longText).remove(' ').size())
                        QVERIFY2(p.lines.back().baseline + step * 2.0 > p.box.bottom() - Mm(0.001),
                                 qPrintable(where));
                    // Broken after a blank, where the box holds the first word at least (a narrower box
                    // breaks a word between characters).
                    if (p.lines[0].text != longText && p.lines[0].text.size() >= longText.indexOf(' '))
                        QVERIFY2(longText.at(p.lines[0].text.size()) == ' ', qPrintable(where));
                }
        }
    }
    // More than 100 fixed boxes must have been checked across all layouts.
    QVERIFY(checked > 100);
}

void LayoutsTest::labelSheets_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    // Each row pairs a label-sheet window with the table name it must be bound to.
    QTest::newRow("senders") << "TForm29"
                             << "Felado";
    QTest::newRow("partners") << "TForm33"
                              << "Partner";
}

// What the snapshots do not show: the table a sheet is bound to, its fields, its columns, and that
// every label grows with its value.
void LayoutsTest::labelSheets() {
    QFETCH(QString, window);
    QFETCH(QString, table);
    // The layout is copied into a value, so it stays usable after the window created for it is
    // gone.
    const Layout layout = LayoutWindow::create(window)->layout();
    QCOMPARE(layout.table(), table);
    QCOMPARE(layout.page().paper, Paper::A4);
    QCOMPARE(layout.page().columns, 2);
    QCOMPARE(layout.page().columnSpacing, Mm(0));
    // The bound fields are compared in order, not as a set.
    QCOMPARE(layout.boundFields(), (QStringList{"NEV", "TELEP", "CIM", "IRSZ"}));
    // Only the first band's elements are checked for auto-size.
    for (const Element& e : layout.bands().at(0).elements)
        QVERIFY2(e.autoSize, qPrintable(e.name));
}

void LayoutsTest::everyElementLiesInsideThePage() {
    for (const QString& name : layoutWindowNames()) {
        const Layout layout = LayoutWindow::create(name)->layout();
        // Each column gets an equal share of the page width: an A4 page of 210 mm with two columns
        // gives 105 mm, and left margin plus right edge must stay within that.
        const Mm columnWidth = layout.page().width / double(layout.page().columns);
        for (const Band& band : layout.bands())
            for (const Element& e : band.elements) {
                // Positioning pictures are skipped and need not lie inside the page.
                if (e.kind == ElementKind::PositioningPicture)
                    continue; // never printed
                QVERIFY2(e.box.left >= Mm(0) && e.box.top >= Mm(0), qPrintable(name + ' ' + e.name));
                QVERIFY2(layout.page().leftMargin + e.box.right() <= min(columnWidth, layout.page().width),
                         qPrintable(name + ' ' + e.name));
                // Only the top margin is added here; the bottom margin is not counted against the
                // page length.
                QVERIFY2(layout.page().topMargin + e.box.bottom() <= layout.page().length,
                         qPrintable(name + ' ' + e.name));
            }
    }
}

// Frames never cover text, and crosses and pictures are never covered. The one element a form
// needs drawn out of that order: the B6 envelope's stamp box lies over the address.
void LayoutsTest::everyLayoutDrawsShapesThenTextsThenCheckBoxesThenPictures() {
    // Shapes rank 0, text elements 1, check boxes 2 and everything else 3; within a band the rank
    // may never fall.
    const auto rank = [](const Element& e) {
        if (e.kind == ElementKind::Shape)
            return 0;
        if (e.isText())
            return 1;
        return e.kind == ElementKind::CheckBox ? 2 : 3;
    };
    for (const QString& name : layoutWindowNames()) {
        const Layout layout = LayoutWindow::create(name)->layout();
        for (const Band& band : layout.bands()) {
            // The order is checked band by band, so each band starts again from rank 0. A band
            // drawing a shape, then a label, then another shape fails at the second shape, because
            // 0 is less than the 1 already reached.
            int reached = 0;
            QString previous;
            for (const Element& e : band.elements) {
                if (e.kind == ElementKind::PositioningPicture || (name == "TForm19" && e.name == "QRShape1"))
                    continue; // never printed / stamp box over the address
                QVERIFY2(rank(e) >= reached,
                         qPrintable(QStringLiteral("%1: %2 is drawn after %3").arg(name, e.name, previous)));
                reached = rank(e);
                previous = e.name;
            }
        }
    }
}

void LayoutsTest::everyStaticCaptionPrintsWhole() {
    // Every word of every caption a layout file gives stands whole on the prepared page; a fill
    // line (only dots, hyphens or underscores) keeps its box.
    const QRegularExpression fillLine(QStringLiteral("^[-._]+$"));
    // Caption words are split at spaces and line breaks, while the printed lines are split at
    // spaces only.
    const QRegularExpression blanks(QStringLiteral("[ \r\n]+"));
    int captions = 0;
    for (const QString& name : layoutWindowNames()) {
        const Layout layout = Layout::loadWindow(name);
        const Report report = prepare(layout);
        for (const Band& band : layout.bands())
            for (const Element& e : band.elements) {
                // Only labels whose non-empty text comes from the layout file are checked; texts
                // set at run time are not.
                if (e.kind != ElementKind::Label || e.text.isEmpty() || !e.textFromLayout)
                    continue;
                ++captions;
                const PlacedElement& printed = placed(report, e.name);
                const QString where = name + ' ' + e.name;
                // A fill line must keep its design width and height exactly, since QCOMPARE allows
                // no tolerance here.
                if (fillLine.match(e.text).hasMatch()) {
                    QCOMPARE(printed.box.width, e.box.width);
                    QCOMPARE(printed.box.height, e.box.height);
                    continue;
                }
                // Words are gathered from all printed lines, so a caption word broken across two
                // lines is found in neither whole piece and fails.
                QStringList words;
                for (const TextLine& line : printed.lines)
                    words += line.text.split(' ', Qt::SkipEmptyParts);
                for (const QString& word : e.text.split(blanks, Qt::SkipEmptyParts))
                    QVERIFY2(words.contains(word), qPrintable(where + ": " + word));
            }
    }
    // The check must have seen at least one caption in some layout.
    QVERIFY(captions > 0);
}

void LayoutsTest::pageOperations() {
    auto sheet = LayoutWindow::create("TForm33");
    // Landscape A4 swaps the sides: 297 mm wide and 210 mm long.
    sheet->setPaperA4(Orientation::Landscape);
    QCOMPARE(sheet->layout().page().width, Mm(297));
    QCOMPARE(sheet->layout().page().length, Mm(210));
    sheet->setPageWidth(100); // ignored on A4
    QCOMPARE(sheet->layout().page().width, Mm(297));
    sheet->setColumns(3);
    // Zero and negative column counts leave the earlier value of 3 in place.
    sheet->setColumns(0); // ignored
    sheet->setColumns(-2);
    QCOMPARE(sheet->layout().page().columns, 3);
    sheet->setMargin(Side::Left, 7);
    sheet->setMargin(Side::Bottom, 9);
    QCOMPARE(sheet->layout().page().leftMargin, Mm(7));
    QCOMPARE(sheet->layout().page().bottomMargin, Mm(9));
    // Band heights are addressed by band name; QRBand1 is the first band of this sheet.
    sheet->setBandHeight("QRBand1", 37);
    QCOMPARE(sheet->layout().bands()[0].height, Mm(37));
    // Another window of the same layout starts from the design values.
    QCOMPARE(LayoutWindow::create("TForm33")->layout().page().columns, 2);

    auto envelope = LayoutWindow::create("TForm17");
    // On a custom-size envelope, width and length can be set.
    envelope->setPageWidth(229.0);
    envelope->setPageLength(162.0);
    QCOMPARE(envelope->layout().page().width, Mm(229));
    // The prepared page length follows the latest set length, 150 after the earlier 162.
    envelope->setPageLength(150.0);
    QCOMPARE(envelope->prepare().pageLength, Mm(150));
}

void LayoutsTest::malformedLayoutsAreRefused_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason"); // a part of the refusal, after the file, line and column
    const auto band = [](const char* elements, const char* page = "") {
        return QStringLiteral(R"({"window": "T", %1 "bands": [{"name": "B", "height": 10, "elements": [
            %2]}]})")
            .arg(QString(page), QString(elements))
            .toUtf8();
    };
    // In-memory documents are named JSON in the refusal, followed by line and column; 1:2 is just
    // past the single character, where the input ends.
    QTest::newRow("not JSON") << QByteArray("{") << "JSON:1:2: váratlan fájlvég";
    // Valid JSON that is not an object is named as such (no "no error occurred").
    QTest::newRow("an array") << QByteArray("[]") << "JSON:1:1: a fájl egy JSON-objektum kell legyen";
    // Column 26 is the opening bracket of the empty bands array, counted from the brace in column
    // 1.
    QTest::newRow("no bands") << QByteArray(R"({"window": "T", "bands": []})") << "JSON:1:26: nincs sáv";
    QTest::newRow("misspelt key")
        << band(R"({"name": "L", "kind": "label", "box": [0, 0, 1, 1], "autosize": true})")
        << "JSON:2:65: ismeretlen kulcs: \"autosize\"";
    // A key that is valid for another element kind, here a check box's ticked, is refused like an
    // unknown one.
    QTest::newRow("key of another kind")
        << band(R"({"name": "L", "kind": "label", "box": [0, 0, 1, 1], "ticked": true})") << "\"ticked\"";
    QTest::newRow("auto-size memo")
        << band(R"({"name": "L", "kind": "memo", "box": [0, 0, 1, 1], "autoSize": true})") << "\"autoSize\"";
    QTest::newRow("unknown kind") << band(R"({"name": "L", "kind": "barcode", "box": [0, 0, 1, 1]})")
                                  << "\"kind\" értéke hibás: \"barcode\"";
    QTest::newRow("box of three") << band(R"({"name": "L", "kind": "label", "box": [0, 0, 1]})") << "\"box\"";
    // Zero width and negative height are each refused, naming the side at fault.
    QTest::newRow("zero width") << band(R"({"name": "L", "kind": "label", "box": [0, 0, 0, 1]})")
                                << "szélessége";
    QTest::newRow("negative height") << band(R"({"name": "L", "kind": "shape", "box": [0, 0, 1, -1]})")
                                     << "magassága";
    QTest::newRow("left of the band")
        << band(R"({"name": "L", "kind": "label", "box": [-1, 0, 1, 1]})") << "bal felső sarkán kívül";
    // The A4 paper the document defaults to is 210 mm wide, so a box from 200 with width 11 ends
    // at 211 and is refused.
    QTest::newRow("past the paper's right edge")
        << band(R"({"name": "L", "kind": "label", "box": [200, 0, 11, 1]})") << "jobbra túlnyúlik";
    // The left margin moves the box too.
    QTest::newRow("past the right edge by the margin")
        << band(R"({"name": "L", "kind": "label", "box": [200, 0, 5, 1]})",
                R"("page": {"margins": {"left": 6}},)")
        << "jobbra túlnyúlik";
    // Two columns give 105 mm each, and 100 plus 6 ends at 106.
    QTest::newRow("past the second column")
        << band(R"({"name": "L", "kind": "label", "box": [100, 0, 6, 1]})", R"("page": {"columns": 2},)")
        << "jobbra túlnyúlik";
    // 290 plus 8 ends at 298, past the 297 mm length of A4.
    QTest::newRow("past the paper's bottom")
        << band(R"({"name": "L", "kind": "label", "box": [0, 290, 5, 8]})") << "lefelé túlnyúlik";
    // The box's bottom at 5, moved down by the top margin of 16, ends at 21, past the custom
    // length of 20.
    QTest::newRow("below a custom page")
        << band(R"({"name": "L", "kind": "label", "box": [0, 0, 5, 5]})",
                R"("page": {"paper": "custom", "width": 50, "length": 20, "margins": {"top": 16}},)")
        << "lefelé túlnyúlik";
    QTest::newRow("picture without image")
        << band(R"({"name": "L", "kind": "picture", "box": [0, 0, 1, 1]})") << "hiányzik: \"image\"";
    QTest::newRow("picture not found")
        << band(R"({"name": "L", "kind": "picture", "box": [0, 0, 1, 1], "image": ":/pictures/nincs.svg"})")
        << "a kép nem található: :/pictures/nincs.svg";
    // Names must be unique across the layout, whatever the kinds of the two elements.
    QTest::newRow("duplicate name") << band(R"({"name": "L", "kind": "label", "box": [0, 0, 1, 1]},
            {"name": "L", "kind": "shape", "box": [0, 0, 1, 1]})")
                                    << "kétszer szereplő elemnév";
    QTest::newRow("data label without field")
        << band(R"({"name": "L", "kind": "data-label", "box": [0, 0, 1, 1]})") << "hiányzik: \"field\"";
    QTest::newRow("custom page without size")
        << QByteArray(
               R"({"window": "T", "page": {"paper": "custom"}, "bands": [{"name": "B", "height": 10}]})")
        << "hiányzik: \"width\"";
    QTest::newRow("A4 with a width") << band("", R"("page": {"width": 100},)") << "A4-es papírnak nincs";
    QTest::newRow("negative margin") << band("", R"("page": {"margins": {"top": -1}},)") << "\"top\"";
    // Margins of 105 on each side take the whole 210 mm, leaving no width for the page.
    QTest::newRow("margins wider than the paper")
        << band("", R"("page": {"margins": {"left": 105, "right": 105}},)") << "bal és a jobb margó";
    QTest::newRow("no columns") << band("", R"("page": {"columns": 0},)") << "\"columns\"";
    QTest::newRow("zero font size")
        << band(R"({"name": "L", "kind": "label", "box": [0, 0, 1, 1], "font": {"size": 0}})") << "\"size\"";
    QTest::newRow("band of no height")
        << QByteArray(R"({"window": "T", "bands": [{"name": "B", "height": 0}]})") << "\"height\"";
    // A sub-detail band cannot be the first band.
    QTest::newRow("sub-detail band first")
        << QByteArray(R"({"window": "T", "bands": [{"name": "B", "kind": "subdetail", "height": 5}]})")
        << "részletező sáv";
    // The report key is refused as unknown, like any key the reader does not know.
    QTest::newRow("report name, no longer a key")
        << QByteArray(R"({"window": "T", "report": "QRPQuickrep1", "bands": [{"name": "B", "height": 5}]})")
        << "ismeretlen kulcs: \"report\"";
}

// Every refusal must start with the fixed prefix followed by the source name JSON, and contain the
// row's reason anywhere after it.
void LayoutsTest::malformedLayoutsAreRefused() {
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        Layout::fromJson(json);
        QFAIL("accepted");
    } catch (const LayoutError& error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Hibás nyomtatási kép: JSON:")),
                 qPrintable(error.text()));
        QVERIFY2(error.text().contains(reason), qPrintable(error.text()));
    }
}

// A layout read from a file names that file in its refusal, with the line and column of the fault.
void LayoutsTest::aFilesRefusalNamesItsPlace() {
    // The temporary directory, and the file in it, are removed when the test ends.
    QTemporaryDir dir;
    const QString path = dir.filePath("TFormX.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "{\n  \"window\": \"TFormX\",\n  \"bands\": [{\"name\": \"B\", \"height\": 10, \"elements\": [\n"
        "    {\"name\": \"L\", \"kind\": \"label\", \"box\": [0, 0, 300, 5]}]}]\n}\n");
    file.close();
    try {
        Layout::load(path);
        QFAIL("accepted");
    } catch (const LayoutError& error) {
        QVERIFY2(error.text().startsWith(QStringLiteral("Hibás nyomtatási kép: %1:4:43: ").arg(path)),
                 qPrintable(error.text()));
    }
}

void LayoutsTest::wrongValueTypesAreRefusedNamingTheKey_data() {
    // One small document; each row puts one wrong value into it at the root, the page, the band or
    // the element, and the refusal must name the key.
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("key");
    const auto row = [](const char* name, const char* root, const char* band, const char* element,
                        const char* key) {
        QTest::newRow(name) << QString(root) << QString(band) << QString(element) << QString(key);
    };
    row("window a number", R"("window": 7)", "", "", "window");
    row("title a number", R"("window": "T", "title": 1)", "", "", "title");
    row("entry an array", R"("window": "T", "entry": ["C6"])", "", "", "entry");
    row("zoom a number", R"("window": "T", "zoom": 100)", "", "", "zoom");
    row("page an array", R"("window": "T", "page": [])", "", "", "page");
    row("columns a string", R"("window": "T", "page": {"columns": "2"})", "", "", "columns");
    // A number with a fraction is refused for columns, not rounded.
    row("columns a fraction", R"("window": "T", "page": {"columns": 1.5})", "", "", "columns");
    row("width a string", R"("window": "T", "page": {"paper": "custom", "width": "10", "length": 10})", "",
        "", "width");
    row("margins a number", R"("window": "T", "page": {"margins": 5})", "", "", "margins");
    row("margin a string", R"("window": "T", "page": {"margins": {"top": "5"}})", "", "", "top");
    row("spacing a flag", R"("window": "T", "page": {"columnSpacing": true})", "", "", "columnSpacing");
    row("defaults an array", R"("window": "T", "defaults": [])", "", "", "defaults");
    row("defaults unknown key", R"("window": "T", "defaults": {"rotation": 90})", "", "", "rotation");
    row("default size a string", R"("window": "T", "defaults": {"font": {"size": "9"}})", "", "", "size");
    row("default autoSize a string", R"("window": "T", "defaults": {"autoSize": "igen"})", "", "",
        "autoSize");
    row("band name a number", R"("window": "T")", R"("name": 1, "height": 10)", "", "name");
    row("band height a string", R"("window": "T")", R"("name": "B", "height": "10")", "", "height");
    row("transparent a string", R"("window": "T")", R"("name": "B", "height": 10, "transparent": "no")", "",
        "transparent");
    row("elements an object", R"("window": "T")", R"("name": "B", "height": 10, "elements": {})", "",
        "elements");
    // An element that is not an object is reported under the elements key.
    row("element a number", R"("window": "T")", R"("name": "B", "height": 10, "elements": [1])", "",
        "elements");
    row("rotation a string", R"("window": "T")", "", R"("rotation": "90")", "rotation");
    row("box a string", R"("window": "T")", "", R"("box": "0 0 1 1")", "box");
    row("box of strings", R"("window": "T")", "", R"("box": ["0", 0, 1, 1])", "box");
    row("text a number", R"("window": "T")", "", R"("text": 5)", "text");
    row("image a flag", R"("window": "T")", "", R"("image": true)", "image");
    row("align a number", R"("window": "T")", "", R"("align": 1)", "align");
    row("font a string", R"("window": "T")", "", R"("font": "Arial")", "font");
    row("family a number", R"("window": "T")", "", R"("font": {"family": 1})", "family");
    row("bold a number", R"("window": "T")", "", R"("font": {"bold": 1})", "bold");
    row("opaque a string", R"("window": "T")", "", R"("opaque": "true")", "opaque");
}

void LayoutsTest::wrongValueTypesAreRefusedNamingTheKey() {
    QFETCH(QString, root);
    QFETCH(QString, band);
    QFETCH(QString, element);
    QFETCH(QString, key);
    // Each row's element is a label named L, with a small default box unless the row gives its own
    // box key.
    QString el = R"({"name": "L", "kind": "label")";
    if (!element.contains("\"box\""))
        el += R"(, "box": [0, 0, 1, 1])";
    if (!element.isEmpty())
        el += ", " + element;
    el += '}';
    // With no band text in the row, a default band holds the element; a row's band text replaces
    // the whole band, and then the element is not used.
    if (band.isEmpty())
        band = QStringLiteral(R"("name": "B", "height": 10, "elements": [%1])").arg(el);
    const QString json = QStringLiteral(R"({%1, "bands": [{%2}]})").arg(root, band);
    try {
        Layout::fromJson(json.toUtf8());
        QFAIL(qPrintable("accepted: " + json));
    } catch (const LayoutError& error) {
        // The key must appear in double quotes, so "box" in the text matches only the quoted key
        // and not some other wording.
        QVERIFY2(error.text().contains('"' + key + '"'), qPrintable(error.text()));
    }
}

void LayoutsTest::defaultsApplyWhereAnElementIsSilent() {
    // Four elements: Silent states nothing, Own states every key that can have a default, Data is
    // a data-label bound to a field, and Memo is a memo.
    const auto elements = [](const char* defaults) {
        return Layout::fromJson(QStringLiteral(R"({"window": "T", %1 "bands": [{"name": "B", "height": 50,
            "elements": [
              {"name": "Silent", "kind": "label", "box": [0, 0, 10, 5]},
              {"name": "Own", "kind": "label", "box": [0, 5, 10, 5], "font": {"size": 14, "bold": false},
               "align": "left", "opaque": true, "autoSize": false},
              {"name": "Data", "kind": "data-label", "box": [0, 10, 10, 5], "field": "NEV"},
              {"name": "Memo", "kind": "memo", "box": [0, 15, 10, 5]}]}]})")
                                    .arg(QString(defaults))
                                    .toUtf8());
    };
    // Without defaults: Arial 10, left, opaque; labels fixed, data-labels auto-size.
    Layout plain = elements("");
    QCOMPARE(plain.element("Silent").font, FontSpec{});
    QVERIFY(!plain.element("Silent").autoSize);
    QVERIFY(plain.element("Data").autoSize);
    QVERIFY(plain.element("Silent").opaque);

    Layout given = elements(R"("defaults": {"font": {"family": "Arial Narrow", "size": 9, "bold": true},
        "align": "right", "opaque": false, "autoSize": true},)");
    const Element& silent = given.element("Silent");
    // The defaults' family and size apply, and of the three flags only the first, set by bold, is
    // true.
    QCOMPARE(silent.font, (FontSpec{"Arial Narrow", 9, true, false, false}));
    QCOMPARE(silent.alignment, Alignment::Right);
    QVERIFY(!silent.opaque);
    QVERIFY(silent.autoSize);
    // An element's own keys win, font key by key: the family still comes from the defaults.
    const Element& own = given.element("Own");
    // The element's own size 14 and bold false override the defaults' size and bold, while the
    // family still comes from the defaults.
    QCOMPARE(own.font, (FontSpec{"Arial Narrow", 14, false, false, false}));
    QCOMPARE(own.alignment, Alignment::Left);
    QVERIFY(own.opaque);
    QVERIFY(!own.autoSize);
    // Under a default autoSize of true, the data-label auto-sizes as well.
    QVERIFY(given.element("Data").autoSize);
    QVERIFY(!given.element("Memo").autoSize); // memos never auto-size

    // A stated default autoSize of false holds for data-labels too.
    QVERIFY(!elements(R"("defaults": {"autoSize": false},)").element("Data").autoSize);
}

void LayoutsTest::titlesAndEntries_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("entry");
    // Rows give each window's expected title and entry text; an empty entry means the layout is
    // not offered by an entry.
    QTest::newRow("TForm7") << "TForm7"
                            << "Boríték C6"
                            << "C6 - 114*162";
    QTest::newRow("TForm14") << "TForm14"
                             << "Boríték LA4"
                             << "LA4 - 110*220";
    QTest::newRow("TForm16") << "TForm16"
                             << "Boríték C6/C5"
                             << "C6/C5 - 114*229";
    QTest::newRow("TForm17") << "TForm17"
                             << "Boríték C5"
                             << "C5 - 162*229";
    QTest::newRow("TForm18") << "TForm18"
                             << "Boríték C4"
                             << "C4 - 229*324";
    QTest::newRow("TForm19") << "TForm19"
                             << "Boríték B6"
                             << "B6 - 125*176";
    QTest::newRow("TForm20") << "TForm20"
                             << "Boríték B5"
                             << "B5 - 176*250";
    QTest::newRow("TForm22") << "TForm22"
                             << "Feladóvevény"
                             << "";
    QTest::newRow("TForm24") << "TForm24"
                             << "Tértivevény"
                             << "";
    QTest::newRow("TForm29") << "TForm29"
                             << "Feladó etikett"
                             << "";
    QTest::newRow("TForm33") << "TForm33"
                             << "Partner etikett"
                             << "";
}

void LayoutsTest::titlesAndEntries() {
    QFETCH(QString, window);
    QFETCH(QString, title);
    QFETCH(QString, entry);
    const Layout layout = Layout::loadWindow(window);
    QCOMPARE(layout.title(), title);
    QCOMPARE(layout.entry(), entry);
    // The envelopes (the layouts offered by an entry) are of their own size and print no table.
    if (!entry.isEmpty())
        QCOMPARE(layout.page().paper, Paper::Custom);
    // Only the two label sheets, TForm29 and TForm33, are bound to a table.
    QCOMPARE(layout.isBound(), window == "TForm29" || window == "TForm33");
    // The prepared report carries the layout's title.
    QCOMPARE(prepare(layout).title, title);
    // Each window in these rows must also be in the registry.
    QVERIFY(layoutWindowNames().contains(window));
}

QTEST_MAIN(LayoutsTest)
#include "layouts_test.moc"
