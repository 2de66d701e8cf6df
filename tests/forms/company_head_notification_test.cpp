// The company-head notification's entry window TForm44, driven through its controls, and its layout
// TForm45 as kartella-render lays it out on blank A4.

#include "forms/company-head-notification/tform44.h"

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
    {"Edit1", "QRLabel4"},  {"Edit2", "QRLabel14"}, {"Edit4", "QRLabel18"},
    {"Edit3", "QRLabel23"}, {"Edit6", "QRLabel24"}, {"Edit5", "QRLabel2"},
};

struct Form : FormUnderTest<TForm44> {
    Form() : FormUnderTest("TForm45", StartWith::postalCodes) {}
    QComboBox& combo() { return FormUnderTest::combo("ComboBox1"); }
    QDateEdit& date(int n) { return FormUnderTest::date(QStringLiteral("DateTimePicker%1").arg(n)); }
};

} // namespace

class CompanyHeadNotificationTest : public QObject {
    Q_OBJECT
private slots:
    void printStraightAfterOpening();
    void datesAndPlaceOfTheReport_data();
    void datesAndPlaceOfTheReport();
    void eachBoxCrossesOnlyItsOwnLayoutBox_data();
    void eachBoxCrossesOnlyItsOwnLayoutBox();
    void everyEntryPrintsAsTyped();
    void settlementListFollowsTheTableOrder();
    void everyCaptionShowsWhole();
    void layoutDrawsTheWholeFormOnOnePage();
    void longCaptionsPrintWholeWhereTheyWereCentred_data();
    void longCaptionsPrintWholeWhereTheyWereCentred();
};

// The bare form: every caption, today's date as start and end of the right of representation,
// ", " and today's date as place and date of the report, no cross.
void CompanyHeadNotificationTest::printStraightAfterOpening() {
    Form form;
    QVERIFY(open(form.window));
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    const QString today = printing::shortDate(QDate::currentDate());
    QCOMPARE(printed.value("QRLabel22").text, today);
    QCOMPARE(printed.value("QRLabel25").text, today);
    QCOMPARE(printed.value("QRLabel33").text, ", " + today);
    QCOMPARE(crosses(printed), QStringList{});
    for (const auto& [edit, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), label);
    QCOMPARE(printed.value("QRLabel3").text, QStringLiteral("Bejelentem, hogy a"));
    QCOMPARE(printed.value("QRLabel30").text, QStringLiteral("Postai alkalmazott"));
}

void CompanyHeadNotificationTest::datesAndPlaceOfTheReport_data() {
    QTest::addColumn<QString>("place"); // typed into ComboBox1, or the list entry when `entry` >= 0
    QTest::addColumn<int>("entry");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QDate>("reported");
    QTest::addColumn<QString>("printed"); // QRLabel33

    QTest::newRow("typed place") << "Győr" << -1 << QDate(2020, 1, 31) << QDate(2025, 12, 31)
                                 << QDate(2024, 3, 5) << "Győr, 2024. 03. 05.";
    QTest::newRow("picked from the list") << "" << 1 << QDate(1999, 12, 31) << QDate(2000, 1, 1)
                                          << QDate(2026, 2, 28) << "Budapest, 2026. 02. 28.";
    QTest::newRow("typed as it stands") << " kis falu " << -1 << QDate(2010, 6, 15) << QDate(2010, 6, 15)
                                        << QDate(2011, 7, 1) << " kis falu , 2011. 07. 01.";
    QTest::newRow("no place") << "" << -1 << QDate(2001, 2, 3) << QDate(2030, 4, 5) << QDate(2002, 3, 4)
                              << ", 2002. 03. 04.";
}

// The two dates of the right of representation print in the short date format, the report's place
// and date as one line.
void CompanyHeadNotificationTest::datesAndPlaceOfTheReport() {
    QFETCH(QString, place);
    QFETCH(int, entry);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QDate, reported);
    QFETCH(QString, printed);

    Form form;
    QVERIFY(open(form.window));
    if (entry >= 0)
        form.combo().setCurrentIndex(entry);
    else
        form.combo().setEditText(place);
    form.date(1).setDate(start);
    form.date(2).setDate(end);
    form.date(3).setDate(reported);
    const QMap<QString, Printed> shown = form.print();
    QCOMPARE(form.element("QRLabel33"), printed);
    QCOMPARE(shown.value("QRLabel33").text, printed);
    QCOMPARE(form.element("QRLabel22"), printing::shortDate(start));
    QCOMPARE(form.element("QRLabel25"), printing::shortDate(end));
}

void CompanyHeadNotificationTest::eachBoxCrossesOnlyItsOwnLayoutBox_data() {
    QTest::addColumn<bool>("entitled");  // CheckBox1
    QTest::addColumn<bool>("withdrawn"); // CheckBox2
    QTest::addColumn<QStringList>("crossed");
    QTest::newRow("neither") << false << false << QStringList{};
    QTest::newRow("entitled") << true << false << QStringList{"QRPCheckBox3"};
    QTest::newRow("entitlement ended") << false << true << QStringList{"QRPCheckBox5"};
    QTest::newRow("both") << true << true << QStringList{"QRPCheckBox3", "QRPCheckBox5"};
}

// Each window box crosses its own layout box only, both may be crossed at once, and unticked again
// the next print has no cross.
void CompanyHeadNotificationTest::eachBoxCrossesOnlyItsOwnLayoutBox() {
    QFETCH(bool, entitled);
    QFETCH(bool, withdrawn);
    QFETCH(QStringList, crossed);
    Form form;
    QVERIFY(open(form.window));
    form.box(1).setChecked(entitled);
    form.box(2).setChecked(withdrawn);
    QCOMPARE(crosses(form.print()), crossed);
    form.box(1).setChecked(false);
    form.box(2).setChecked(false);
    QCOMPARE(crosses(form.print()), QStringList{});
}

// Every edit prints as typed, untrimmed; the entries stay for another print, and emptied ones
// print empty.
void CompanyHeadNotificationTest::everyEntryPrintsAsTyped() {
    Form form;
    QVERIFY(open(form.window));
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ő ").arg(label));
    form.print();
    for (const auto& [edit, label] : copies)
        QCOMPARE(form.element(label), QStringLiteral(" %1 ő ").arg(label));
    QCOMPARE(form.edit("Edit5").text(), QStringLiteral(" QRLabel2 ő "));

    for (const auto& [edit, label] : copies)
        form.edit(edit).clear();
    form.print();
    for (const auto& [edit, label] : copies)
        QVERIFY2(form.element(label).isEmpty(), label);
}

// The list holds the TELEP of every Irsz record, repeated ones included, in the table's current
// order when the window is shown, each record once however often the window is shown.
void CompanyHeadNotificationTest::settlementListFollowsTheTableOrder() {
    Form form;
    data::Table& irsz = form.fixture.db.tbl_Irsz;
    const QStringList inserted = irsz.fieldValues("TELEP");
    QCOMPARE(inserted.count("Pécs"), 2);
    QVERIFY(open(form.window));
    QCOMPARE(items(form.combo()), inserted);
    QVERIFY(reopen(form.window));
    QCOMPARE(items(form.combo()), inserted);

    irsz.setIndex("TELEP");
    const QStringList sorted = irsz.fieldValues("TELEP");
    QCOMPARE_NE(sorted, inserted);
    QVERIFY(reopen(form.window));
    QCOMPARE(items(form.combo()), sorted);
    irsz.setIndex("");
}

// The captions beside the fields and the two wrapped statements of the check boxes show whole in
// the window's font.
void CompanyHeadNotificationTest::everyCaptionShowsWhole() {
    Form form;
    QVERIFY(open(form.window));
    const QStringList clipped = clippedCaptions(form.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
    for (int n = 1; n <= 2; ++n) {
        const QCheckBox& box = form.box(n);
        QCOMPARE(box.text().count('\n'), 1);
        QVERIFY2(box.sizeHint().width() <= box.width() && box.sizeHint().height() <= box.height(),
                 qPrintable(box.objectName()));
    }
}

// The layout as kartella-render lays it out: one A4 page (the empty sub-detail band adds none),
// 2 circles, 37 labels, 2 check boxes and the logo in the drawing order shapes, labels, check
// boxes, pictures, so the stamp circles lie under their "P. H."; the statement's texts at their
// millimetres.
void CompanyHeadNotificationTest::layoutDrawsTheWholeFormOnOnePage() {
    const auto design = printing::LayoutWindow::create("TForm45");
    QCOMPARE(design->layout().bands().size(), size_t(2)); // the detail band and the empty sub-detail

    const QJsonObject doc =
        renderJson("TForm45", {"--text", "QRLabel4=Példa Kft.", "--text", "QRLabel14=Kovács Ödön", "--text",
                               "QRLabel33=Győr, 2026. 12. 11.", "--tick", "QRPCheckBox5"});
    const testing::OneA4Sheet sheet = testing::oneA4Sheet(doc);
    QVERIFY2(sheet.faults.isEmpty(), qPrintable(sheet.faults.join("; ")));
    const QJsonArray& elements = sheet.elements;
    QCOMPARE(sheet.kinds,
             (QMap<QString, int>{{"shape", 2}, {"label", 37}, {"check-box", 2}, {"picture", 1}}));
    const QJsonObject logo = elementNamed(elements, "QRImage1");
    QCOMPARE(logo["image"].toString(), QStringLiteral(":/pictures/postal_logo_wide.svg"));
    QCOMPARE(logo["box"]["width"].toDouble(), 59.8);
    QCOMPARE(logo["box"]["height"].toDouble(), 19.3);
    QVERIFY(!elementNamed(elements, "QRPCheckBox3")["ticked"].toBool());
    QVERIFY(elementNamed(elements, "QRPCheckBox5")["ticked"].toBool());

    struct Expected {
        const char* name;
        double left, top; // on the sheet: the band's millimetres plus the 10 mm margins
        const char* font; // empty for shapes and check boxes
        QStringList lines;
    };
    const Expected expected[]{
        {"QRLabel1", 0, 12.1, "Arial 16 b", {"GAZDASÁGI TÁRSASÁGOK ÉS EGYÉB"}},
        {"QRLabel3", 13.4, 37.8, "Arial 10 b", {"Bejelentem, hogy a"}},
        {"QRLabel4", 47.8, 37.8, "Arial 10", {"Példa Kft."}},
        {"QRLabel35", 189.1, 46.2, "Arial 10", {"(1)"}},
        {"QRLabel13", 13.4, 52.3, "Arial 10 b", {"vezetője"}},
        {"QRLabel14", 29.6, 52.3, "Arial 10", {"Kovács Ödön"}},
        {"QRLabel8", 189.1, 52.3, "Arial 10", {"(2)"}},
        {"QRLabel10",
         24.6,
         73.2,
         "Arial 10",
         {"akinek JOGOSULTSÁGA MEGSZŰNT a fent nevezett szervezet címére érkező valamennyi postai",
          "küldeményy átvételére és postai meghatalmazás adására."}},
        {"QRPCheckBox5", 18.5, 74.6, "", {}},
        {"QRLabel17", 22.7, 126.7, "Arial 10 b", {"- lejárat / visszavonási dátuma:"}},
        {"QRLabel33", 43.3, 139.1, "Arial 10", {"Győr, 2026. 12. 11."}},
        {"QRShape1", 39.6, 162.4, "", {}},
        {"QRLabel26", 44.1, 168.8, "Arial 10", {"P. H."}},
        {"QRLabel31", 109.5, 175.1, "Arial 10", {QString(60, '.')}},
        {"QRShape2", 39.6, 221.7, "", {}},
        {"QRLabel36", 44.1, 228.0, "Arial 10", {"P. H."}},
        {"QRLabel30", 129.3, 240.5, "Arial 10", {"Postai alkalmazott"}},
    };
    for (const Expected& x : expected) {
        const QJsonObject e = elementNamed(elements, x.name);
        QVERIFY2(!e.isEmpty(), x.name);
        if (x.left > 0)
            QCOMPARE(e["box"]["left"].toDouble(), x.left);
        QCOMPARE(e["box"]["top"].toDouble(), x.top);
        if (!*x.font)
            continue;
        QString font =
            QStringLiteral("%1 %2").arg(e["font"]["family"].toString()).arg(e["font"]["size"].toDouble());
        if (e["font"]["bold"].toBool())
            font += " b";
        QCOMPARE(font, QLatin1String(x.font));
        QVERIFY(e["opaque"].toBool());
        QCOMPARE(linesOf(e), x.lines);
    }
    // The organisation's name follows "Bejelentem, hogy a"; the head's name stands on the line of
    // "vezetője", between it and the marker "(2)".
    const auto box = [&](const char* name) { return elementNamed(elements, name)["box"].toObject(); };
    const auto right = [&](const char* name) {
        return box(name)["left"].toDouble() + box(name)["width"].toDouble();
    };
    QVERIFY(right("QRLabel3") <= box("QRLabel4")["left"].toDouble());
    QCOMPARE(box("QRLabel14")["top"].toDouble(), box("QRLabel13")["top"].toDouble());
    QCOMPARE(box("QRLabel8")["top"].toDouble(), box("QRLabel13")["top"].toDouble());
    QVERIFY(right("QRLabel13") <= box("QRLabel14")["left"].toDouble());
    QVERIFY(right("QRLabel14") <= box("QRLabel8")["left"].toDouble());

    // The stamp places are circles drawn before the "P. H." each holds, so the text stands on them.
    const auto indexOf = [&](const char* name) {
        for (qsizetype i = 0; i < elements.size(); ++i)
            if (elements[i]["name"].toString() == QLatin1String(name))
                return i;
        return qsizetype(-1);
    };
    for (const auto& [name, stamp] :
         {std::pair{"QRShape1", "QRLabel26"}, std::pair{"QRShape2", "QRLabel36"}}) {
        const QJsonObject circle = elementNamed(elements, name);
        QCOMPARE(circle["shape"].toString(), QStringLiteral("ellipse"));
        QCOMPARE(circle["box"]["width"].toDouble(), 17.2);
        QCOMPARE(circle["box"]["height"].toDouble(), 17.2);
        QVERIFY2(indexOf(name) < indexOf(stamp), name);
        const QRectF around(circle["box"]["left"].toDouble(), circle["box"]["top"].toDouble(), 17.2, 17.2);
        QVERIFY2(around.contains(QRectF(box(stamp)["left"].toDouble(), box(stamp)["top"].toDouble(),
                                        box(stamp)["width"].toDouble(), box(stamp)["height"].toDouble())),
                 stamp);
    }
    // Both entitlement statements wrap inside their boxes and print whole.
    for (const char* name : {"QRLabel9", "QRLabel10"}) {
        const QJsonObject e = elementNamed(elements, name);
        QCOMPARE(linesOf(e).size(), 2);
        for (const QJsonValue& line : e["lines"].toArray())
            QVERIFY(line["width"].toDouble() <= e["box"]["width"].toDouble());
        QCOMPARE(linesOf(e).join(' '), design->layout().element(name).text);
    }
}

void CompanyHeadNotificationTest::longCaptionsPrintWholeWhereTheyWereCentred_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("title") << "QRLabel12"
                           << "SZERVEZETEK VEZETŐJÉNEK BEJELENTÉSE";
    QTest::newRow("signature") << "QRLabel27"
                               << "(szervezet vezetőjének cégszerűaláírása)";
}

// The two captions wider than their design boxes print whole on one line, centred on the centre of
// the box the design gave them.
void CompanyHeadNotificationTest::longCaptionsPrintWholeWhereTheyWereCentred() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const auto design = printing::LayoutWindow::create("TForm45");
    const printing::Element& designed = design->layout().element(name);
    const QJsonObject doc = renderJson("TForm45", {});
    const QJsonObject e = elementNamed(doc["pages"][0]["elements"].toArray(), name);
    QCOMPARE(linesOf(e), QStringList{caption});
    const QJsonObject line = e["lines"][0].toObject();
    const double width = line["width"].toDouble();
    QVERIFY2(width > designed.box.width.value(), "the caption is wider than its design box");
    QVERIFY(width <= e["box"]["width"].toDouble() + 0.01);
    const double designedCentre = 10 + designed.box.left.value() + designed.box.width.value() / 2;
    const double printedCentre = e["box"]["left"].toDouble() + e["box"]["width"].toDouble() / 2;
    QVERIFY2(qAbs(printedCentre - designedCentre) < 0.1,
             qPrintable(QStringLiteral("centre %1 instead of %2").arg(printedCentre).arg(designedCentre)));
    QCOMPARE(e["align"].toString(), QStringLiteral("centre"));
}

QTEST_MAIN(CompanyHeadNotificationTest)
#include "company_head_notification_test.moc"
