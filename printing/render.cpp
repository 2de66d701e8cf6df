#include "printing/render.h"

#include "printing/fonts.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <algorithm>
#include <memory>
#include <numeric>

namespace kartella::printing {

namespace {

// Millimetres per font unit (see fonts.h).
constexpr double kFontUnitMm = kMmPerPoint / kFontUnitsPerPoint;

QRectF rect(const BoxMm& box) {
    return QRectF(box.left.value(), box.top.value(), box.width.value(), box.height.value());
}

// Pictures stretched to their box: SVG drawn as vectors, anything else as an image.
void drawPicture(const QString& path, const QRectF& box, QPainter& painter) {
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        static QHash<QString, std::shared_ptr<QSvgRenderer>> svgs;
        auto it = svgs.find(path);
        if (it == svgs.end())
            it = svgs.insert(path, std::make_shared<QSvgRenderer>(path));
        (*it)->setAspectRatioMode(Qt::IgnoreAspectRatio);
        (*it)->render(&painter, box);
        return;
    }
    static QHash<QString, QImage> images;
    auto it = images.find(path);
    if (it == images.end())
        it = images.insert(path, QImage(path));
    painter.drawImage(box, *it);
}

// Where ink has gone on the page so far. A white fill over a spot without ink changes nothing on
// any device (printers lay down no white), so such fills are left out: a label sheet's thousands of
// label boxes then cost nothing, while an opaque label over a shape still hides the shape's outline.
class Ink {
public:
    bool under(const BoxMm& box) const {
        const QRectF r = rect(box);
        for (const QRectF& ink : m_rects)
            if (ink.intersects(r))
                return true;
        return false;
    }
    void add(const BoxMm& box) {
        // A little wider than the box: hairlines and underlines reach just past it.
        constexpr double reach = 0.2;
        m_rects.push_back(rect(box).adjusted(-reach, -reach, reach, reach));
    }

private:
    std::vector<QRectF> m_rects;
};

void drawText(const PlacedElement& e, QPainter& painter, const QTransform& sheet, bool fill) {
    QTransform base = sheet;
    if (e.rotation != 0.0) {
        const QPointF c = rect(e.box).center();
        base = QTransform().translate(c.x(), c.y()).rotate(-e.rotation).translate(-c.x(), -c.y()) * sheet;
    }
    if (fill && e.opaque && e.box.width > Mm(0) && e.box.height > Mm(0)) {
        painter.setTransform(base);
        painter.fillRect(rect(e.box), Qt::white);
    }
    if (e.lines.empty())
        return;
    painter.setFont(unitFont(e.font));
    painter.setPen(Qt::black);
    for (const TextLine& line : e.lines) {
        if (line.text.isEmpty())
            continue;
        // The font is sized in font units (a tenth of a point); scale them to millimetres, with the
        // origin on the line's baseline.
        painter.setTransform(
            QTransform(kFontUnitMm, 0, 0, kFontUnitMm, line.left.value(), line.baseline.value()) * base);
        painter.drawText(QPointF(0, 0), line.text);
    }
}

void drawCheckBox(const PlacedElement& e, QPainter& painter) {
    const QRectF box = rect(e.box);
    painter.fillRect(box, Qt::white);
    const double pen = kCheckBoxPen.value();
    painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The frame's outer edge is the box's edge.
    painter.drawRect(box.adjusted(pen / 2, pen / 2, -pen / 2, -pen / 2));
    if (e.ticked) {
        const double inset = kCheckBoxMarkInset.value();
        const QRectF mark = box.adjusted(inset, inset, -inset, -inset);
        if (mark.width() > 0 && mark.height() > 0) {
            painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.topRight(), mark.bottomLeft());
        }
    }
}

void drawShape(const PlacedElement& e, QPainter& painter) {
    QPen hairline(Qt::black, 0); // one device pixel on every device
    hairline.setCosmetic(true);
    painter.setPen(hairline);
    painter.setBrush(Qt::white);
    if (e.shape == ShapeKind::Ellipse)
        painter.drawEllipse(rect(e.box));
    else
        painter.drawRect(rect(e.box));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void render(const Page& page, QPainter& painter) {
    QPaintDevice* device = painter.device();
    const double sx = device->logicalDpiX() / kMmPerInch;
    const double sy = device->logicalDpiY() / kMmPerInch;
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QTransform sheet = QTransform::fromScale(sx, sy) * painter.transform();
    Ink ink;
    for (const PlacedBand& band : page.bands) {
        painter.setTransform(sheet);
        if (band.opaque && band.box.width > Mm(0) && ink.under(band.box))
            painter.fillRect(rect(band.box), Qt::white);
        for (const PlacedElement& e : band.elements) {
            if (e.kind == ElementKind::Label || e.kind == ElementKind::DataLabel ||
                e.kind == ElementKind::Memo) {
                drawText(e, painter, sheet, ink.under(e.box));
                if (!e.lines.empty())
                    ink.add(e.box);
                continue;
            }
            ink.add(e.box);
            painter.setTransform(sheet);
            switch (e.kind) {
            case ElementKind::CheckBox:
                drawCheckBox(e, painter);
                break;
            case ElementKind::Shape:
                drawShape(e, painter);
                break;
            case ElementKind::Picture:
                drawPicture(e.image, rect(e.box), painter);
                break;
            default:
                break;
            }
        }
    }
    painter.restore();
}

namespace {

// The sheet's millimetres on the painter's device, on top of the painter's own transformation.
QTransform sheetTransform(QPainter& painter) {
    const QPaintDevice* device = painter.device();
    return QTransform::fromScale(device->logicalDpiX() / kMmPerInch, device->logicalDpiY() / kMmPerInch) *
           painter.transform();
}

// Every element's box outline with its name in small letters just inside its top-left corner.
void drawOutlines(const Page& page, QPainter& painter, const QTransform& sheet, const QPen& outline) {
    painter.save();
    FontSpec nameFont;
    nameFont.pointSize = 5;
    const double nameScale = kFontUnitMm;
    for (const PlacedBand& band : page.bands)
        for (const PlacedElement& e : band.elements) {
            painter.setTransform(sheet);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(outline);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(rect(e.box));
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(unitFont(nameFont));
            const Mm inset = Mm(0.3);
            painter.setTransform(QTransform(nameScale, 0, 0, nameScale, (e.box.left + inset).value(),
                                            (e.box.top + inset + fontMetrics(nameFont).ascent).value()) *
                                 sheet);
            painter.drawText(QPointF(0, 0), e.name);
        }
    painter.restore();
}

} // namespace

void renderOverlay(const Page& page, const Layout& layout, QPainter& painter) {
    const QTransform sheet = sheetTransform(painter);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(sheet);
    // Positioning pictures are not part of the prepared page; they print nowhere else.
    for (const PlacedBand& placed : page.bands)
        for (const Band& band : layout.bands())
            if (band.name == placed.name)
                for (const Element& e : band.elements)
                    if (e.kind == ElementKind::PositioningPicture && !e.image.isEmpty())
                        drawPicture(e.image, rect(e.box.translated(placed.box.left, placed.box.top)),
                                    painter);
    painter.restore();

    render(page, painter);

    QPen outline(kOverlayColour, 0);
    outline.setCosmetic(true);
    drawOutlines(page, painter, sheet, outline);
}

BoxMm printedArea(const Page& page) {
    QRectF area;
    for (const PlacedBand& band : page.bands)
        area = area.isNull() ? rect(band.box) : area.united(rect(band.box));
    area = area.intersected(QRectF(0, 0, page.width.value(), page.length.value()));
    return {Mm(area.left()), Mm(area.top()), Mm(area.width()), Mm(area.height())};
}

void renderTestSheet(const Page& page, QPainter& painter) {
    const QTransform sheet = sheetTransform(painter);
    // Thin, but thick enough to show on paper (one pixel of a printer is far too thin), and black,
    // so that a printer without colour prints it sharp.
    const QPen line(Qt::black, 0.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    drawOutlines(page, painter, sheet, line);

    const BoxMm area = printedArea(page);
    painter.save();
    painter.setTransform(sheet);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(line);
    const Mm arm = kTestCrossArm, inset = kTestCrossInset;
    for (const Mm x : {area.left + inset, area.right() - inset})
        for (const Mm y : {area.top + inset, area.bottom() - inset}) {
            painter.drawLine(QPointF((x - arm).value(), y.value()), QPointF((x + arm).value(), y.value()));
            painter.drawLine(QPointF(x.value(), (y - arm).value()), QPointF(x.value(), (y + arm).value()));
        }
    painter.restore();
}

QPageLayout pageLayout(const Report& report) {
    const Mm w = report.pageWidth, l = report.pageLength;
    const bool landscape = w > l;
    // Defined in points, not millimetres: a size in millimetres that equals a standard one (114 x 229
    // mm is C6/C5) takes that standard's table size in whole points (324 x 648 pt, 114.3 x 228.6 mm).
    const QSizeF portrait(min(w, l).points(), max(w, l).points());
    const QPageSize size(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void renderShifted(const Page& page, QPainter& painter, const Shift& shift, PageDrawing draw) {
    if (shift.isZero()) {
        draw(page, painter);
        return;
    }
    const QPaintDevice* device = painter.device();
    painter.save();
    // In device pixels, after the painter's own transformation and whatever the drawing sets up.
    painter.setTransform(painter.transform() *
                         QTransform::fromTranslate(shift.dx.pixels(device->logicalDpiX()),
                                                   shift.dy.pixels(device->logicalDpiY())));
    draw(page, painter);
    painter.restore();
}

PrintResult paintPages(const Report& report, QPagedPaintDevice& device, const QList<int>& pages,
                       const Shift& shift, PageDrawing draw) {
    QPainter painter;
    if (!painter.begin(&device))
        return PrintResult::NotStarted;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return PrintResult::Incomplete;
        }
        renderShifted(report.pages.at(size_t(pages[i])), painter, shift, draw);
    }
    return painter.end() ? PrintResult::Printed : PrintResult::Incomplete;
}

PrintResult paintAllPages(const Report& report, QPagedPaintDevice& device) {
    QList<int> pages(qsizetype(report.pages.size()));
    std::iota(pages.begin(), pages.end(), 0);
    return paintPages(report, device, pages);
}

namespace {

// A whole number of points as Qt's PDF writer gives it ("649.000000"); -1 for anything else.
int wholePoints(QByteArrayView text) {
    const qsizetype dot = text.indexOf('.');
    if (dot <= 0)
        return -1;
    for (char c : text.sliced(dot + 1))
        if (c != '0')
            return -1;
    bool ok = false;
    const int value = text.first(dot).toInt(&ok);
    return ok ? value : -1;
}

} // namespace

bool setExactPageSize(const QString& path, const Report& report) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray pdf = file.readAll();
    const double width = report.pageWidth.points(), length = report.pageLength.points();
    // Qt writes "/MediaBox [0 0 649.000000 323.000000]". The box becomes exact and keeps its top edge,
    // where the page's content has its origin; blanks pad it to the same length, so that the offsets
    // in the file's cross-reference table stay right.
    static const QByteArray opening("/MediaBox [");
    for (qsizetype at = pdf.indexOf(opening); at >= 0; at = pdf.indexOf(opening, at + 1)) {
        const qsizetype start = at + opening.size();
        const qsizetype end = pdf.indexOf(']', start);
        if (end < 0)
            break;
        const QList<QByteArray> numbers = pdf.mid(start, end - start).split(' ');
        if (numbers.size() != 4 || numbers[0] != "0" || numbers[1] != "0")
            continue;
        const int wholeWidth = wholePoints(numbers[2]), wholeLength = wholePoints(numbers[3]);
        if (wholeWidth < 0 || wholeLength < 0 || std::abs(wholeWidth - width) >= 1.0 ||
            std::abs(wholeLength - length) >= 1.0)
            continue; // not a page of this report
        QByteArray exact = QStringLiteral("0 %1 %2 %3")
                               .arg(wholeLength - length, 0, 'f', 4)
                               .arg(width, 0, 'f', 4)
                               .arg(wholeLength)
                               .toLatin1();
        const qsizetype room = end - start;
        if (exact.size() > room)
            continue;
        exact.append(QByteArray(room - exact.size(), ' '));
        if (!file.seek(start) || file.write(exact) != exact.size())
            return false;
    }
    return file.flush();
}

bool writePdf(const Report& report, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("Kartella"));
    writer.setTitle(report.window);
    writer.setPageLayout(pageLayout(report));
    return paintAllPages(report, writer) == PrintResult::Printed && setExactPageSize(path, report);
}

QStringList pngPageFiles(const QString& path, int pageCount) {
    if (pageCount <= 1)
        return {path};
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString stem = info.path() + '/' + info.completeBaseName();
    QStringList files;
    for (int i = 1; i <= pageCount; ++i)
        files.append(QStringLiteral("%1-%2.%3").arg(stem).arg(i).arg(suffix));
    return files;
}

QString documentName(const Report& report, const QDate& date) {
    QString name = report.title.trimmed().isEmpty() ? report.window : report.title.trimmed();
    for (QChar& c : name)
        if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QChar('-');
    return name + ' ' + date.toString(Qt::ISODate);
}

bool writePng(const Report& report, const QString& path, int dotsPerInch, const Layout* overlay) {
    const QStringList files = pngPageFiles(path, int(report.pages.size()));
    for (size_t i = 0; i < report.pages.size(); ++i) {
        const Page& page = report.pages[i];
        const QSize size(qRound(page.width.pixels(dotsPerInch)), qRound(page.length.pixels(dotsPerInch)));
        QImage image(size, QImage::Format_RGB32);
        const int dotsPerMetre = qRound(dotsPerInch / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (overlay)
            renderOverlay(page, *overlay, painter);
        else
            render(page, painter);
        painter.end();
        if (!image.save(files[qsizetype(i)], "PNG"))
            return false;
    }
    return true;
}

} // namespace kartella::printing
