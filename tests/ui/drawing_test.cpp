// What the windows draw: the pictures, which are drawn once and kept, and the application style's
// icons, of which the menu bar's extension icon is read only when drawn.
#include "ui/deferred_icon_style.h"
#include "ui/svg_picture.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QSvgWidget>
#include <QtTest>

using namespace kartella;

namespace {

// A picture drawn onto a transparent image and blended over the window afterwards may differ from
// one drawn straight onto the window by rounding alone: two levels of 255 where its shapes overlap.
constexpr int kRounding = 2;

// The largest difference of any colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    if (left.size() != right.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            largest =
                std::max({largest, std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                          std::abs(qBlue(l[x]) - qBlue(r[x])), std::abs(qAlpha(l[x]) - qAlpha(r[x]))});
    }
    return largest;
}

// A picture on a coloured background, as the windows show one.
template <typename Picture> struct OnBackground {
    QWidget background;
    Picture* picture;
    explicit OnBackground(const QString& file) : picture(new Picture(file, &background)) {
        background.resize(400, 300);
        background.setAutoFillBackground(true);
        QPalette palette = background.palette();
        palette.setColor(QPalette::Window, QColor(0, 102, 204));
        background.setPalette(palette);
    }
    QImage shown() { return background.grab().toImage(); }
};

} // namespace

class DrawingTest : public QObject {
    Q_OBJECT
private slots:
    // A kept picture looks as the SVG drawn straight onto the window does, drawn ahead or not, and
    // after a resize it is drawn anew at the new size.
    void aKeptPictureLooksAsTheSvgDrawnStraight_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("drawnAhead");
        QTest::newRow("main window's envelope, drawn ahead") << ":/pictures/envelope_closed.svg" << true;
        QTest::newRow("main window's envelope, drawn when painted")
            << ":/pictures/envelope_closed.svg" << false;
        QTest::newRow("about window's envelope, drawn ahead") << ":/pictures/envelope_open.svg" << true;
    }
    void aKeptPictureLooksAsTheSvgDrawnStraight() {
        QFETCH(QString, file);
        QFETCH(bool, drawnAhead);
        OnBackground<QSvgWidget> straight(file);
        OnBackground<SvgPicture> kept(file);
        for (const QRect box : {QRect(10, 20, 312, 214), QRect(0, 0, 400, 300), QRect(30, 5, 120, 260)}) {
            straight.picture->setGeometry(box);
            kept.picture->setGeometry(box);
            if (drawnAhead)
                kept.picture->prepareInBackground();
            const QImage expected = straight.shown();
            QVERIFY(largestDifference(kept.shown(), expected) <= kRounding);
        }
    }

    // A picture loaded anew is drawn anew: after it was shown, and while its first drawing was
    // under way.
    void aPictureLoadedAnewIsDrawnAnew_data() {
        QTest::addColumn<bool>("shownBefore");
        QTest::newRow("after it was shown") << true;
        QTest::newRow("while it was being drawn") << false;
    }
    void aPictureLoadedAnewIsDrawnAnew() {
        QFETCH(bool, shownBefore);
        OnBackground<QSvgWidget> straight(":/pictures/envelope_open.svg");
        OnBackground<SvgPicture> kept(":/pictures/envelope_closed.svg");
        straight.picture->setGeometry(0, 0, 312, 214);
        kept.picture->setGeometry(0, 0, 312, 214);
        kept.picture->prepareInBackground();
        if (shownBefore)
            kept.shown();
        kept.picture->load(QStringLiteral(":/pictures/envelope_open.svg"));
        QVERIFY(largestDifference(kept.shown(), straight.shown()) <= kRounding);
    }

    // The extension icon is the base style's own once drawn; the other icons are untouched.
    void theStyleGivesTheBaseStylesIcons_data() {
        QTest::addColumn<int>("icon");
        QTest::newRow("menu bar extension") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
        QTest::newRow("tool bar extension") << int(QStyle::SP_ToolBarVerticalExtensionButton);
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning);
    }
    void theStyleGivesTheBaseStylesIcons() {
        QFETCH(int, icon);
        const auto which = QStyle::StandardPixmap(icon);
        DeferredIconStyle style;
        const std::unique_ptr<QStyle> base(QStyleFactory::create(QApplication::style()->name()));
        const QIcon deferred = style.standardIcon(which);
        const QIcon own = base->standardIcon(which);
        QVERIFY(!deferred.isNull());
        QCOMPARE(deferred.availableSizes(), own.availableSizes());
        for (const int side : {8, 16, 32})
            QCOMPARE(deferred.pixmap(side).toImage(), own.pixmap(side).toImage());
    }
};

QTEST_MAIN(DrawingTest)
#include "drawing_test.moc"
