// The authorization's entry window TForm46, driven through its controls, and its layout TForm47 as
// kartella-render lays it out on blank A4.

#include "forms/authorization/tform46.h"

#include "form_fixture.h"
#include "printing/windows/short_date.h"

#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

// Each edit and the label it prints into unchanged.
const std::pair<const char*, const char*> copies[]{
    {"Edit1", "QRLabel2"},   {"Edit2", "QRLabel8"},   {"Edit3", "QRLabel10"},  {"Edit4", "QRLabel11"},
    {"Edit7", "QRLabel15"},  {"Edit8", "QRLabel33"},  {"Edit9", "QRLabel20"},  {"Edit10", "QRLabel25"},
    {"Edit14", "QRLabel27"}, {"Edit13", "QRLabel31"}, {"Edit15", "QRLabel35"}, {"Edit16", "QRLabel37"},
    {"Edit17", "QRLabel41"}, {"Edit20", "QRLabel47"}, {"Edit21", "QRLabel56"}, {"Edit22", "QRLabel53"},
    {"Edit23", "QRLabel55"}, {"Edit26", "QRLabel58"}, {"Edit27", "QRLabel62"},
};

// Each person block: its place and date of birth and their cell, its organisation's two edits and
// their cell.
struct Block {
    const char* place;
    const char* date;
    const char* birthCell;
    const char* firstPart;
    const char* secondPart;
    const char* organisationCell;
};
const Block blocks[]{
    {"ComboBox1", "DateTimePicker1", "QRLabel9", "Edit5", "Edit6", "QRLabel13"},
    {"ComboBox2", "DateTimePicker2", "QRLabel24", "Edit11", "Edit12", "QRLabel29"},
    {"ComboBox3", "DateTimePicker3", "QRLabel39", "Edit18", "Edit19", "QRLabel45"},
    {"ComboBox4", "DateTimePicker4", "QRLabel54", "Edit24", "Edit25", "QRLabel43"},
};

// Every check box of the window and the layout box it crosses; the fixed period's box has none.
const std::pair<const char*, const char*> boxes[]{
    {"CheckBox1", "QRPCheckBox3"},   {"CheckBox2", "QRPCheckBox1"},   {"CheckBox3", "QRPCheckBox4"},
    {"CheckBox4", "QRPCheckBox5"},   {"CheckBox5", nullptr},          {"CheckBox6", "QRPCheckBox6"},
    {"CheckBox7", "QRPCheckBox7"},   {"CheckBox18", "QRPCheckBox8"},  {"CheckBox9", "QRPCheckBox9"},
    {"CheckBox10", "QRPCheckBox10"}, {"CheckBox11", "QRPCheckBox11"}, {"CheckBox12", "QRPCheckBox12"},
    {"CheckBox13", "QRPCheckBox13"}, {"CheckBox14", "QRPCheckBox14"}, {"CheckBox15", "QRPCheckBox15"},
    {"CheckBox16", "QRPCheckBox16"}, {"CheckBox17", "QRPCheckBox17"},
};

struct Form : FormUnderTest<TForm46> {
    Form() : FormUnderTest("TForm47", StartWith::postalCodes) {}
};

} // namespace

class AuthorizationTest : public QObject {
    Q_OBJECT
private slots:
    void printStraightAfterOpening();
    void personAndOrganisationCells_data();
    void personAndOrganisationCells();
    void fixedPeriodDate_data();
    void fixedPeriodDate();
    void eachBoxCrossesOnlyItsOwnLayoutBox_data();
    void eachBoxCrossesOnlyItsOwnLayoutBox();
    void everyEntryPrintsAsTyped();
    void aFilledFormPrintsOnOneSheet();
    void birthplaceListsHoldEverySettlement();
    void everyCaptionShowsWhole();
    void layoutDrawsTheWholeFormOnOnePage();
    void everyStaticCaptionPrintsWhole();
    void gridLinesShowBesideTheTexts();
};

// The bare form: ", " and today's date in the four place-and-date cells, one blank in the four
// organisation cells, no period date and no cross, although the design ticks every box.
void AuthorizationTest::printStraightAfterOpening() {
    Form form;
    QVERIFY(open(form.window));
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    const QString today = ", " + printing::shortDate(QDate::currentDate());
    for (const Block& block : blocks) {
        QCOMPARE(printed.value(block.birthCell).text, today);
        QCOMPARE(form.element(block.organisationCell), QStringLiteral(" "));
    }
    QCOMPARE(form.element("QRLabel65"), QString());
    QCOMPARE(crosses(printed), QStringList{});
    for (const auto& [edit, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), label);
    QCOMPARE(printed.value("QRLabel1").text, QStringLiteral("MEGHATALMAZÁS"));
}

void AuthorizationTest::personAndOrganisationCells_data() {
    QTest::addColumn<int>("block"); // 0 to 3: the blocks filled; the others stay empty
    QTest::addColumn<QString>("place");
    QTest::addColumn<QDate>("born");
    QTest::addColumn<QString>("first");  // the organisation's first part
    QTest::addColumn<QString>("second"); // and its second part
    QTest::addColumn<QString>("birthCell");
    QTest::addColumn<QString>("organisationCell");

    QTest::newRow("first authorizer") << 0 << "Pécs" << QDate(1961, 3, 9) << "Példa Kft."
                                      << "7621 Pécs, Fő u. 1."
                                      << "Pécs, 1961. 03. 09."
                                      << "Példa Kft. 7621 Pécs, Fő u. 1.";
    QTest::newRow("second authorizer, name only") << 1 << "Győr" << QDate(2000, 1, 1) << "Egyesület"
                                                  << ""
                                                  << "Győr, 2000. 01. 01."
                                                  << "Egyesület ";
    QTest::newRow("first authorized, seat only") << 2 << "" << QDate(1999, 12, 31) << ""
                                                 << "Szeged"
                                                 << ", 1999. 12. 31."
                                                 << " Szeged";
    QTest::newRow("second authorized, typed as it stands")
        << 3 << " Nem Létező Hely " << QDate(1945, 5, 8) << " a "
        << " b "
        << " Nem Létező Hely , 1945. 05. 08."
        << " a   b ";
}

// Place and date of birth: the place as typed, ", ", the short date; the organisation: its two
// parts joined by one blank, whichever is empty. Each block writes its own cells only.
void AuthorizationTest::personAndOrganisationCells() {
    QFETCH(int, block);
    QFETCH(QString, place);
    QFETCH(QDate, born);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, birthCell);
    QFETCH(QString, organisationCell);

    Form form;
    QVERIFY(open(form.window));
    const Block& filled = blocks[block];
    form.combo(filled.place).setEditText(place);
    form.date(filled.date).setDate(born);
    form.edit(filled.firstPart).setText(first);
    form.edit(filled.secondPart).setText(second);
    form.print();
    const QString today = ", " + printing::shortDate(QDate::currentDate());
    for (const Block& b : blocks) {
        const bool mine = &b == &filled;
        QCOMPARE(form.element(b.birthCell), mine ? birthCell : today);
        QCOMPARE(form.element(b.organisationCell), mine ? organisationCell : QStringLiteral(" "));
    }
}

void AuthorizationTest::fixedPeriodDate_data() {
    QTest::addColumn<bool>("fixed");      // CheckBox5
    QTest::addColumn<bool>("indefinite"); // CheckBox6
    QTest::addColumn<QDate>("until");     // DateTimePicker5
    QTest::addColumn<QString>("printed"); // QRLabel65
    QTest::addColumn<QStringList>("crossed");

    QTest::newRow("no period chosen") << false << false << QDate(2030, 6, 30) << "" << QStringList{};
    QTest::newRow("fixed period") << true << false << QDate(2030, 6, 30) << "2030. 06. 30." << QStringList{};
    QTest::newRow("indefinite") << false << true << QDate(2031, 1, 2) << "" << QStringList{"QRPCheckBox6"};
    QTest::newRow("both") << true << true << QDate(2029, 2, 28) << "2029. 02. 28."
                          << QStringList{"QRPCheckBox6"};
}

// The end of the fixed period prints only with its option ticked, whatever the picker shows; the
// indefinite validity may be chosen with it.
void AuthorizationTest::fixedPeriodDate() {
    QFETCH(bool, fixed);
    QFETCH(bool, indefinite);
    QFETCH(QDate, until);
    QFETCH(QString, printed);
    QFETCH(QStringList, crossed);

    Form form;
    QVERIFY(open(form.window));
    form.box("CheckBox5").setChecked(fixed);
    form.box("CheckBox6").setChecked(indefinite);
    form.date("DateTimePicker5").setDate(until);
    const QMap<QString, Printed> shown = form.print();
    QCOMPARE(form.element("QRLabel65"), printed);
    QCOMPARE(shown.value("QRLabel65").text, printed);
    QCOMPARE(crosses(shown), crossed);

    // Unticked again, the next print has no date.
    form.box("CheckBox5").setChecked(false);
    form.print();
    QCOMPARE(form.element("QRLabel65"), QString());
}

void AuthorizationTest::eachBoxCrossesOnlyItsOwnLayoutBox_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("crossed");
    for (const auto& [box, element] : boxes)
        QTest::newRow(box) << box << (element ? QStringList{element} : QStringList{});
}

// Each window box crosses its own layout box and no other; unticked, the next print has no cross.
void AuthorizationTest::eachBoxCrossesOnlyItsOwnLayoutBox() {
    QFETCH(QString, box);
    QFETCH(QStringList, crossed);
    Form form;
    QVERIFY(open(form.window));
    form.box(qPrintable(box)).setChecked(true);
    QCOMPARE(crosses(form.print()), crossed);
    form.box(qPrintable(box)).setChecked(false);
    QCOMPARE(crosses(form.print()), QStringList{});
}

// Every edit prints as typed, untrimmed, and every box may be ticked together; the entries stay for
// another print, and emptied ones print empty.
void AuthorizationTest::everyEntryPrintsAsTyped() {
    Form form;
    QVERIFY(open(form.window));
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ő ").arg(label));
    QStringList everyBox;
    for (const auto& [box, element] : boxes) {
        form.box(box).setChecked(true);
        if (element)
            everyBox << element;
    }
    everyBox.sort();
    QStringList crossed = crosses(form.print());
    crossed.sort();
    QCOMPARE(crossed, everyBox);
    for (const auto& [edit, label] : copies)
        QCOMPARE(form.element(label), QStringLiteral(" %1 ő ").arg(label));
    QCOMPARE(form.edit("Edit27").text(), QStringLiteral(" QRLabel62 ő "));

    for (const auto& [edit, label] : copies)
        form.edit(edit).clear();
    form.print();
    for (const auto& [edit, label] : copies)
        QVERIFY2(form.element(label).isEmpty(), label);
}

// A form filled with long Hungarian entries prints on one sheet with the chosen crosses only, and
// every cell shows the beginning of its entry.
void AuthorizationTest::aFilledFormPrintsOnOneSheet() {
    Form form;
    QVERIFY(open(form.window));
    const QString persons[]{"Dr. Szentgyörgyi-Kovácsházy Erzsébet Ágnes", "Nagy-Bözsöny Ödönné Szűcs Ilona",
                            "Fehérvári-Lőrincz Zsófia Ágnes", "Zsigmondy-Wéber Bálint Ödön"};
    const QString places[]{"Hódmezővásárhely", "Balatonfüred", "Székesfehérvár", "Nyíregyháza"};
    for (int n = 0; n < 4; ++n) {
        const Block& block = blocks[n];
        form.combo(block.place).setEditText(places[n]);
        form.date(block.date).setDate(QDate(1950 + 10 * n, 12, 31));
        form.edit(block.firstPart).setText("Őszirózsa Építőipari és Kereskedelmi Kft.");
        form.edit(block.secondPart).setText(places[n] + ", Kossuth Lajos utca 123.");
    }
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(persons[QByteArray(label).mid(7).toInt() % 4] + " " + edit);
    form.edit("Edit27").setText("RL123456789HU");
    for (const char* box : {"CheckBox5", "CheckBox6", "CheckBox7", "CheckBox18", "CheckBox12", "CheckBox17"})
        form.box(box).setChecked(true);
    form.date("DateTimePicker5").setDate(QDate(2030, 6, 30));
    form.fixture.dialogs.answer(true); // some values are too long for their boxes: printed anyway
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(crosses(printed),
             (QStringList{"QRPCheckBox12", "QRPCheckBox17", "QRPCheckBox6", "QRPCheckBox7", "QRPCheckBox8"}));
    QCOMPARE(printed.value("QRLabel65").text, QStringLiteral("2030. 06. 30."));
    for (const auto& [edit, label] : copies)
        QVERIFY2(form.element(label).startsWith(printed.value(label).text.section('\n', 0, 0)), label);
    for (const Block& block : blocks)
        QVERIFY2(!printed.value(block.organisationCell).text.isEmpty(), block.organisationCell);
    savePdf(*form.fixture.layout->prepared(), "TForm47-filled");
}

// The four lists hold the TELEP of every Irsz record, repeated ones included, in the table's
// order, each record once however often the window is shown; a place not in the list prints as
// typed (personAndOrganisationCells).
void AuthorizationTest::birthplaceListsHoldEverySettlement() {
    Form form;
    const QStringList settlements = form.fixture.db.tbl_Irsz.fieldValues("TELEP");
    QCOMPARE(settlements.size(), 12);
    QCOMPARE(settlements.count("Pécs"), 2);
    QVERIFY(open(form.window));
    QVERIFY(reopen(form.window));
    for (const Block& block : blocks) {
        const QStringList listed = items(form.combo(block.place));
        QCOMPARE(listed.size(), 12);
        QCOMPARE(listed.first(), QStringLiteral("Pécs"));
        QCOMPARE(listed.last(), QStringLiteral("Debrecen"));
        QCOMPARE(listed, settlements);
        QVERIFY(form.combo(block.place).isEditable());
    }
    form.combo("ComboBox2").setCurrentIndex(1);
    form.print();
    QCOMPARE(form.element("QRLabel24"), "Budapest, " + printing::shortDate(QDate::currentDate()));
}

// The captions beside the controls, the sections' upright captions and the check boxes' captions
// show whole in the window's font; check-box captions stand left of their boxes.
void AuthorizationTest::everyCaptionShowsWhole() {
    Form form;
    QVERIFY(open(form.window));
    const QStringList clipped = clippedCaptions(form.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    // The one-letter-a-line captions stand within their sections.
    for (const auto& [caption, section] : {std::pair{"Label1", "Bevel1"}, std::pair{"Label9", "Bevel2"},
                                           std::pair{"Label17", "Bevel3"}, std::pair{"Label24", "Bevel4"}})
        QVERIFY2(form.at<QFrame>(section).geometry().contains(form.at<QLabel>(caption).geometry()), caption);
    const QWidget& content = *form.at<QScrollArea>("ScrollBox1").widget();
    QCOMPARE(content.height(), 1532);
    // The date pickers show the whole date.
    for (const char* name :
         {"DateTimePicker1", "DateTimePicker2", "DateTimePicker3", "DateTimePicker4", "DateTimePicker5"}) {
        const QDateEdit& picker = form.date(name);
        QVERIFY2(
            picker.sizeHint().width() <= picker.width(),
            qPrintable(
                QStringLiteral("%1: %2 > %3").arg(name).arg(picker.sizeHint().width()).arg(picker.width())));
    }
    for (const auto& [name, element] : boxes) {
        const QCheckBox& box = form.box(name);
        QVERIFY2(box.sizeHint().width() <= box.width(), name);
        QVERIFY2(shownFrame(box).left() > box.x() + box.width() / 2, name); // the box after the caption
        QVERIFY2(content.rect().contains(box.geometry()), name);
        for (const QWidget* other : content.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != &box && other->metaObject() != &QFrame::staticMetaObject &&
                !qobject_cast<const QLabel*>(other))
                QVERIFY2(!other->geometry().intersects(box.geometry()),
                         qPrintable(box.objectName() + " over " + other->objectName()));
    }
}

// The layout as kartella-render lays it out: one A4 page, 37 shapes, 84 labels, 16 check boxes
// and the logo, in the drawing order shapes, labels, check boxes, pictures, so that no caption
// hides a box's frame; representative elements at their millimetres. The preview opens on the
// whole sheet.
void AuthorizationTest::layoutDrawsTheWholeFormOnOnePage() {
    const auto design = printing::LayoutWindow::create("TForm47");
    QCOMPARE(design->layout().previewZoom(), printing::PreviewZoom::Fit); // the whole sheet at once
    const QJsonObject doc =
        renderJson("TForm47", {"--text", "QRLabel2=Kovács Ödön", "--text", "QRLabel35=Nagy Éva", "--text",
                               "QRLabel29=Példa Egyesület Győr", "--text", "QRLabel65=2030. 06. 30."});
    // The band is taller than the page, but all it draws lies within its top 280.5 mm.
    const testing::OneA4Sheet sheet = testing::oneA4Sheet(doc, QRectF(0, 0, 210, 10 + 280.5));
    QVERIFY2(sheet.faults.isEmpty(), qPrintable(sheet.faults.join("; ")));
    const QJsonArray& elements = sheet.elements;
    QCOMPARE(sheet.kinds,
             (QMap<QString, int>{{"shape", 37}, {"label", 84}, {"check-box", 16}, {"picture", 1}}));
    for (const char* absent : {"QRLabel18", "QRLabel19", "QRPCheckBox2", "QRShape36"})
        QVERIFY2(elementNamed(elements, absent).isEmpty(), absent);

    struct Expected {
        const char* name;
        double left, top, width, height; // on the sheet: the band's millimetres plus the 10 mm margins
        const char* font;                // empty for shapes, check boxes and the logo
        const char* align;
        QStringList lines;
    };
    const Expected expected[]{
        {"QRShape23", 10.0, 22.2, 95.5, 9.8, "", "", {}},
        {"QRShape8", 105.2, 31.4, 93.9, 29.1, "", "", {}},
        {"QRShape13", 105.2, 68.5, 94.2, 6.3, "", "", {}},
        {"QRShape28", 10.0, 205.8, 189.2, 84.7, "", "", {}},
        {"QRShape38", 128.3, 282.5, 66.1, 0.5, "", "", {}},
        {"QRShape34", 92.8, 264.5, 23.3, 21.4, "", "", {}},
        {"QRLabel2", 14.2, 26.4, 89.4, 4.5, "Arial 10", "centre", {"Kovács Ödön"}},
        {"QRLabel29", 107.1, 71.6, 89.4, 4.2, "Arial 9", "centre", {"Példa Egyesület Győr"}},
        {"QRLabel65", 81.4, 215.3, 43.1, 4.5, "Arial 10", "centre", {"2030. 06. 30."}},
        {"QRLabel86", 11.3, 23.0, -1, 4.5, "Arial 8 b", "left", {"Név:"}},
        {"QRLabel26", 11.3, 51.0, -1, 4.5, "Arial 8", "left", {"Anyja születési neve::"}},
        {"QRLabel63",
         117.7,
         208.7,
         -1,
         4.5,
         "Arial 10",
         "left",
         {"azonoító számű küldeméyn átvételére szól."}},
        {"QRLabel81", 101.3, 273.3, -1, 4.5, "Arial 10 b", "left", {"P.H."}},
        {"QRPCheckBox8", 129.8, 227.2, 4.5, 4.5, "", "", {}},
        {"QRPCheckBox12", 12.1, 239.4, 4.5, 4.5, "", "", {}},
        {"QRImage1", 11.3, 10.0, 39.2, 11.4, "", "", {}},
    };
    for (const Expected& x : expected) {
        const QJsonObject e = elementNamed(elements, x.name);
        QVERIFY2(!e.isEmpty(), x.name);
        QCOMPARE(e["box"]["left"].toDouble(), x.left);
        QCOMPARE(e["box"]["top"].toDouble(), x.top);
        if (x.width >= 0)
            QCOMPARE(e["box"]["width"].toDouble(), x.width);
        QCOMPARE(e["box"]["height"].toDouble(), x.height);
        if (!*x.font)
            continue;
        QString font =
            QStringLiteral("%1 %2").arg(e["font"]["family"].toString()).arg(e["font"]["size"].toDouble());
        if (e["font"]["bold"].toBool())
            font += " b";
        QCOMPARE(font, QLatin1String(x.font));
        QCOMPARE(e["align"].toString(), QLatin1String(x.align));
        QVERIFY(e["opaque"].toBool());
        QCOMPARE(linesOf(e), x.lines);
    }
    // The title, wider than its design box, stays centred where the design centred it.
    const QJsonObject title = elementNamed(elements, "QRLabel1");
    QCOMPARE(linesOf(title), QStringList{"MEGHATALMAZÁS"});
    QCOMPARE(title["font"]["size"].toDouble(), 12.0);
    QVERIFY(title["font"]["bold"].toBool());
    QCOMPARE(title["box"]["left"].toDouble() + title["box"]["width"].toDouble() / 2, 10 + 94.2 + 38.6 / 2);
    QCOMPARE(elementNamed(elements, "QRShape34")["shape"].toString(), QStringLiteral("ellipse"));
    QCOMPARE(elementNamed(elements, "QRShape28")["shape"].toString(), QStringLiteral("rectangle"));
    QCOMPARE(elements.last()["name"].toString(), QStringLiteral("QRImage1"));
    QCOMPARE(elements.last()["image"].toString(), QStringLiteral(":/pictures/postal_logo_wide.svg"));
}

// Every caption of the layout prints whole: its lines, joined, are its text, and none is wider than
// its box, which grows where the text needs more room than the design gave it; no check box, drawn
// later on white, covers the end of a grown caption.
void AuthorizationTest::everyStaticCaptionPrintsWhole() {
    const auto design = printing::LayoutWindow::create("TForm47");
    const QJsonObject doc = renderJson("TForm47", {});
    const QJsonArray elements = doc["pages"][0]["elements"].toArray();
    const auto rectOf = [](const QJsonObject& e) {
        const QJsonObject box = e["box"].toObject();
        return QRectF(box["left"].toDouble(), box["top"].toDouble(), box["width"].toDouble(),
                      box["height"].toDouble());
    };
    QList<QPair<QString, QRectF>> checkBoxes;
    for (const QJsonValue& value : elements)
        if (value["kind"].toString() == "check-box")
            checkBoxes.append({value["name"].toString(), rectOf(value.toObject())});
    QCOMPARE(checkBoxes.size(), 16);
    int captions = 0, widened = 0;
    for (const QJsonValue& value : elements) {
        const QJsonObject e = value.toObject();
        const QString name = e["name"].toString();
        if (e["kind"].toString() != "label" || design->layout().element(name).text == name)
            continue; // a filled label
        ++captions;
        const printing::Element& designed = design->layout().element(name);
        QCOMPARE(linesOf(e).join(' '), designed.text);
        for (const QJsonValue& line : e["lines"].toArray())
            QVERIFY2(line["width"].toDouble() <= e["box"]["width"].toDouble() + 0.01, qPrintable(name));
        QVERIFY2(e["box"]["height"].toDouble() >= designed.box.height.value() - 0.01, qPrintable(name));
        if (e["box"]["width"].toDouble() > designed.box.width.value() + 0.01)
            ++widened;
        for (const auto& [box, square] : checkBoxes) {
            const QRectF common = rectOf(e).intersected(square);
            QVERIFY2(common.width() < 0.01 || common.height() < 0.01, qPrintable(name + " under " + box));
        }
    }
    QCOMPARE(captions, 56);
    QVERIFY(widened > 0); // the engine, not the layout file, makes room for the wider captions
}

// Every piece of a cell's outline that no later shape covers stays clear of the opaque text boxes,
// which would otherwise wipe it out, with every entry filled. The one exception is the second
// authorizer's organisation cell, whose box the form lays across the line below it.
void AuthorizationTest::gridLinesShowBesideTheTexts() {
    QStringList arguments;
    const auto design = printing::LayoutWindow::create("TForm47");
    for (const printing::Element& e : design->layout().bands().front().elements)
        if (e.kind == printing::ElementKind::Label && e.text == e.name)
            arguments << "--text" << e.name + "=Őrző 12";
    const QJsonArray elements = renderJson("TForm47", arguments)["pages"][0]["elements"].toArray();
    const auto rectOf = [](const QJsonValue& e) {
        const QJsonObject box = e["box"].toObject();
        return QRectF(box["left"].toDouble(), box["top"].toDouble(), box["width"].toDouble(),
                      box["height"].toDouble());
    };
    QList<QRectF> shapes;
    QList<QPair<QString, QRectF>> texts;
    for (const QJsonValue& e : elements) {
        if (e["kind"] == "shape" && e["shape"] == "rectangle")
            shapes << rectOf(e);
        else if (e["kind"] == "label" && e["opaque"].toBool())
            // A box's white fill takes in a line on its top or left edge, not one on its bottom or
            // right edge.
            texts.append({e["name"].toString(), rectOf(e).translated(-0.05, -0.05)});
    }
    QCOMPARE(shapes.size(), 36);
    QSet<QString> wiping;
    for (qsizetype i = 0; i < shapes.size(); ++i) {
        const QRectF cell = shapes[i];
        const QList<QLineF> edges{{cell.topLeft(), cell.topRight()},
                                  {cell.bottomLeft(), cell.bottomRight()},
                                  {cell.topLeft(), cell.bottomLeft()},
                                  {cell.topRight(), cell.bottomRight()}};
        for (const QLineF& edge : edges)
            for (double at = 0.3; at < edge.length() - 0.3; at += 0.25) {
                const QPointF point = edge.pointAt(at / edge.length());
                const bool covered =
                    std::any_of(shapes.begin() + i + 1, shapes.end(), [&](const QRectF& later) {
                        return later.adjusted(0.05, 0.05, -0.05, -0.05).contains(point);
                    });
                if (!covered)
                    for (const auto& [name, text] : texts)
                        if (text.contains(point))
                            wiping << name;
            }
    }
    QCOMPARE(wiping, QSet<QString>{"QRLabel29"});
}

QTEST_MAIN(AuthorizationTest)
#include "authorization_test.moc"
