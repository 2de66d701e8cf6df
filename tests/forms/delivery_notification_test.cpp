// The delivery notification's entry window TForm42, driven through its controls, its layout TForm43
// as kartella-render lays it out on blank A4, and the postal logos the A4 forms print.

#include "forms/delivery-notification/tform42.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "form_fixture.h"
#include "printing/windows/short_date.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

const std::pair<const char*, const char*> copies[]{
    {"Edit1", "QRLabel4"},  {"Edit2", "QRLabel6"},  {"Edit3", "QRLabel10"},
    {"Edit4", "QRLabel17"}, {"Edit6", "QRLabel23"},
};

struct Form : FormUnderTest<TForm42> {
    Form() : FormUnderTest("TForm43", StartWith::postalCodes) {}
};

} // namespace

class DeliveryNotificationTest : public QObject {
    Q_OBJECT
private slots:
    void printStraightAfterOpening();
    void eachBoxCrossesOnlyItsOwnLayoutBox_data();
    void eachBoxCrossesOnlyItsOwnLayoutBox();
    void entriesPrintAsTyped();
    void everyCaptionShowsWhole();
    void layoutDrawsTheWholeFormOnOnePage();
    void logosLeaveTheirRightAndBottomMarginsEmpty_data();
    void logosLeaveTheirRightAndBottomMarginsEmpty();
};

// The bare form: every reason and validity without a cross (the layout's boxes are ticked by
// design), ", " and today's date as place and date of birth, today's date as date of the report.
void DeliveryNotificationTest::printStraightAfterOpening() {
    Form form;
    QVERIFY(open(form.window));
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(crosses(printed), QStringList{});
    const QString today = printing::shortDate(QDate::currentDate());
    QCOMPARE(printed.value("QRLabel18").text, ", " + today);
    QCOMPARE(printed.value("QRLabel24").text, today);
    for (const auto& [edit, label] : copies)
        QVERIFY2(printed.value(label).text.isEmpty(), label);
    for (const char* reason :
         {"QRPLabel1", "QRPLabel2", "QRLabel5", "QRLabel7", "QRLabel9", "QRLabel22", "QRLabel25", "QRLabel2"})
        QVERIFY2(!printed.value(reason).text.isEmpty(), reason);
}

void DeliveryNotificationTest::eachBoxCrossesOnlyItsOwnLayoutBox_data() {
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("layoutBox");
    QTest::addColumn<QString>("beside"); // the printed text beside the crossed box
    QTest::newRow("Címzett ismeretlen") << 1 << "QRPCheckBox3"
                                        << "QRPLabel1";
    QTest::newRow("Elköltözött") << 2 << "QRPCheckBox2"
                                 << "QRPLabel2";
    QTest::newRow("Meghalt") << 3 << "QRPCheckBox1"
                             << "QRLabel5";
    QTest::newRow("Szervezet megszűnt") << 4 << "QRPCheckBox4"
                                        << "QRLabel7";
    QTest::newRow("Egyéb") << 5 << "QRPCheckBox5"
                           << "QRLabel9";
    QTest::newRow("a hatálybalépést követő év végéig") << 6 << "QRPCheckBox6"
                                                       << "QRLabel22";
    QTest::newRow("ötödik év") << 7 << "QRPCheckBox7"
                               << "QRLabel25";
    QTest::newRow("határozatlan") << 8 << "QRPCheckBox8"
                                  << "QRLabel2";
}

// Ticking one box crosses the layout box on the line of its text and nothing else; unticked again,
// the next print has no cross.
void DeliveryNotificationTest::eachBoxCrossesOnlyItsOwnLayoutBox() {
    QFETCH(int, box);
    QFETCH(QString, layoutBox);
    QFETCH(QString, beside);
    Form form;
    QVERIFY(open(form.window));
    form.box(box).click();
    QVERIFY(form.box(box).isChecked());
    QCOMPARE(crosses(form.print()), QStringList{layoutBox});
    const printing::Layout& layout = form.fixture.layout->layout();
    QCOMPARE(layout.element(layoutBox).box.top, layout.element(beside).box.top);
    form.box(box).click();
    QCOMPARE(crosses(form.print()), QStringList{});
}

// Every entry prints as typed, the other reason even without its box ticked; several reasons and
// validities may be crossed at once; the entries stay for another print.
void DeliveryNotificationTest::entriesPrintAsTyped() {
    Form form;
    QVERIFY(open(form.window));
    for (const auto& [edit, label] : copies)
        form.edit(edit).setText(QStringLiteral(" %1 ő ").arg(label));
    form.at<QComboBox>("ComboBox1").setEditText("Győr");
    form.date("DateTimePicker2").setDate(QDate(1955, 10, 23));
    form.date("DateTimePicker1").setDate(QDate(2026, 1, 2));
    for (int n : {1, 3, 6, 8})
        form.box(n).setChecked(true);
    const QMap<QString, Printed> printed = form.print();
    QVERIFY(!form.box(5).isChecked());
    for (const auto& [edit, label] : copies)
        QCOMPARE(form.element(label), QStringLiteral(" %1 ő ").arg(label));
    QCOMPARE(form.element("QRLabel18"), "Győr, " + printing::shortDate(QDate(1955, 10, 23)));
    QCOMPARE(form.element("QRLabel24"), printing::shortDate(QDate(2026, 1, 2)));
    QCOMPARE(crosses(printed), (QStringList{"QRPCheckBox1", "QRPCheckBox3", "QRPCheckBox6", "QRPCheckBox8"}));
    QCOMPARE(form.edit("Edit3").text(), QStringLiteral(" QRLabel10 ő "));
}

// The captions beside the fields show whole, the declaration included, in the window's font.
void DeliveryNotificationTest::everyCaptionShowsWhole() {
    Form form;
    QVERIFY(open(form.window));
    const QStringList clipped = clippedCaptions(form.window);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join("; ")));
}

// The layout as kartella-render lays it out: one A4 page, 31 labels, 8 check boxes, the frame and
// the logo in the drawing order shapes, labels, check boxes, pictures; captions whole; the dotted
// line of the registration number inside its box.
void DeliveryNotificationTest::layoutDrawsTheWholeFormOnOnePage() {
    const QJsonObject doc = renderJson("TForm43", {"--text", "QRLabel18=Győr, 1955. 10. 23."});
    const testing::OneA4Sheet sheet = testing::oneA4Sheet(doc);
    QVERIFY2(sheet.faults.isEmpty(), qPrintable(sheet.faults.join("; ")));
    const QJsonArray& elements = sheet.elements;
    QCOMPARE(sheet.kinds,
             (QMap<QString, int>{{"shape", 1}, {"label", 31}, {"check-box", 8}, {"picture", 1}}));
    const QJsonObject logo = elementNamed(elements, "QRImage1");
    QCOMPARE(logo["image"].toString(), QStringLiteral(":/pictures/postal_logo_square.svg"));
    QCOMPARE(logo["box"]["left"].toDouble(), 168.8);
    QCOMPARE(logo["box"]["width"].toDouble(), 29.9);
    const QJsonObject frame = elementNamed(elements, "QRShape1");
    QCOMPARE(frame["box"]["height"].toDouble(), 17.2);
    const QJsonObject died = elementNamed(elements, "QRPCheckBox1");
    QCOMPARE(died["box"]["top"].toDouble(), 73.0);
    // The layout's boxes are ticked by design; the window sets each of them on every print.
    for (int n = 1; n <= 8; ++n)
        QVERIFY(elementNamed(elements, QStringLiteral("QRPCheckBox%1").arg(n))["ticked"].toBool());

    const auto linesOf = [&](const char* name) { return testing::linesOf(elementNamed(elements, name)); };
    QCOMPARE(linesOf("QRLabel1"), QStringList{"KÉZBESÍTÉSSEL KAPCSOLATOS BEJELENTÉS"});
    QCOMPARE(linesOf("QRLabel7"), QStringList{"Szervezet megszűnt"});
    QCOMPARE(linesOf("QRLabel20"), QStringList{"Lakcim:"});
    QCOMPARE(linesOf("QRLabel2"), QStringList{"határozatlan idelyű"});
    QCOMPARE(linesOf("QRLabel18"), QStringList{"Győr, 1955. 10. 23."});
    const QJsonObject title = elementNamed(elements, "QRLabel1");
    QCOMPARE(title["font"]["size"].toDouble(), 16.0);
    QVERIFY(title["font"]["bold"].toBool());
    QCOMPARE(title["align"].toString(), QStringLiteral("centre"));

    // The dotted line stays inside its box, cut at it.
    const QJsonObject dots = elementNamed(elements, "QRLabel34");
    const QStringList dotted = linesOf("QRLabel34");
    QCOMPARE(dotted.size(), 1);
    QVERIFY(QString(86, '.').startsWith(dotted[0]) && dotted[0].size() > 40);
    QVERIFY(dots["lines"][0]["width"].toDouble() <= dots["box"]["width"].toDouble());

    // The declaration wraps inside its box and prints whole.
    const QJsonObject declaration = elementNamed(elements, "QRLabel26");
    const QStringList lines = linesOf("QRLabel26");
    QVERIFY(lines.size() > 4);
    for (const QJsonValue& line : declaration["lines"].toArray())
        QVERIFY(line["width"].toDouble() <= declaration["box"]["width"].toDouble());
    const auto design = printing::LayoutWindow::create("TForm43");
    QCOMPARE(lines.join(' '), design->layout().element("QRLabel26").text);
}

void DeliveryNotificationTest::logosLeaveTheirRightAndBottomMarginsEmpty_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSizeF>("box"); // mm
    QTest::newRow("wide") << ":/pictures/postal_logo_wide.svg" << QSizeF(48.9, 15.1);
    QTest::newRow("square") << ":/pictures/postal_logo_square.svg" << QSizeF(29.9, 19.3);
}

// Opaque caption boxes overlap the logos by up to 2.4 mm at their right and bottom edges, so the
// drawing leaves 2.5 mm there empty; and it is grey, drawn stretched to its box.
void DeliveryNotificationTest::logosLeaveTheirRightAndBottomMarginsEmpty() {
    QFETCH(QString, picture);
    QFETCH(QSizeF, box);
    QSvgRenderer logo(picture);
    QVERIFY(logo.isValid());
    QCOMPARE(logo.viewBoxF().width() / logo.viewBoxF().height(), box.width() / box.height());
    const double pixelsPerMm = 20;
    QImage image((box * pixelsPerMm).toSize(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        logo.render(&painter, QRectF(QPointF(), image.size()));
    }
    const int right = image.width() - int(2.5 * pixelsPerMm);
    const int bottom = image.height() - int(2.5 * pixelsPerMm);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 0)
                continue;
            ++drawn;
            QVERIFY2(x < right && y < bottom, qPrintable(QStringLiteral("drawn at %1, %2").arg(x).arg(y)));
            QVERIFY(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel));
        }
    QVERIFY(drawn > image.width() * image.height() / 20);
}

QTEST_MAIN(DeliveryNotificationTest)
#include "delivery_notification_test.moc"
