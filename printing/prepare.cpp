#include "printing/prepare.h"

#include "printing/fonts.h"
#include "printing/record_source.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>

namespace kartella::printing {

namespace {

// The smallest height a band takes when neither its height nor its elements give one, so that a
// column always advances.
constexpr Mm kMinimalBandHeight{0.1};

QString withoutLineFeeds(const QString& text) {
    if (!text.contains(QChar('\n')))
        return text;
    QString result = text;
    result.remove(QChar('\n'));
    return result;
}

QString trimmedRight(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QChar(' '))
        --end;
    return text.left(end);
}

qsizetype skipSpaces(const QString& text, qsizetype from) {
    while (from < text.size() && text.at(from) == QChar(' '))
        ++from;
    return from;
}

bool fits(const FontSpec& font, const QString& text, Mm width) {
    return textWidth(font, text) <= width;
}

// The number of leading characters of `text` that fit in `width`: at least one, so that breaking
// always advances, and never half of a surrogate pair.
qsizetype charactersThatFit(const QString& text, const FontSpec& font, Mm width) {
    qsizetype lo = 1, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (fits(font, text.left(mid), width))
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo < text.size() && text.at(lo - 1).isHighSurrogate())
        lo = lo > 1 ? lo - 1 : lo + 1;
    return lo;
}

void breakParagraph(const QString& paragraph, const FontSpec& font, Mm width, QStringList& lines) {
    qsizetype start = 0;
    while (start < paragraph.size()) {
        const QString rest = paragraph.mid(start);
        if (fits(font, trimmedRight(rest), width)) {
            lines.append(trimmedRight(rest));
            return;
        }
        // The last break opportunity (after a space or hyphen) whose line fits.
        qsizetype best = -1;
        for (qsizetype i = 1; i < rest.size(); ++i) {
            const QChar c = rest.at(i - 1);
            if (c != QChar(' ') && c != QChar('-'))
                continue;
            if (rest.at(i) == QChar(' '))
                continue; // break after the last of several spaces
            const QString candidate = trimmedRight(rest.left(i));
            if (candidate.isEmpty())
                continue;
            if (!fits(font, candidate, width))
                break;
            best = i;
        }
        if (best > 0) {
            lines.append(trimmedRight(rest.left(best)));
            start = skipSpaces(paragraph, start + best);
        } else {
            // No break fits: the first word is wider than the box and is broken between characters.
            const qsizetype n = charactersThatFit(rest, font, width);
            lines.append(rest.left(n));
            start = skipSpaces(paragraph, start + n);
        }
    }
    if (paragraph.isEmpty())
        lines.append(QString());
}

QString elementText(const Element& e, const QHash<QString, QString>* record) {
    if (e.kind == ElementKind::DataLabel)
        return record ? record->value(e.field) : QString();
    return e.text;
}

// A line to write on: a caption made only of dots, hyphens or underscores.
bool isFillLine(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c == QChar('.') || c == QChar('-') || c == QChar('_');
    });
}

// How a text's lines take their place in the element's box.
enum class TextFit {
    Box,      // fixed box: lines broken to its width, lines below its bottom dropped
    AutoSize, // lines unbroken, the box exactly as wide as the widest, from its alignment edge
    Grow,     // lines unbroken, the box widened from its alignment edge only where they need it
    Wrap,     // lines broken to the box's width (widened for a longer word), the box as high as they
    FillLine, // one line cut at the box's edge
};

// Values written at run time follow the box rules exactly. A caption from the layout file never
// loses letters or words to font metrics: in a box that holds one line it grows as an auto-size
// label does, in a taller box it wraps and the box takes every line; only a fill line is cut.
TextFit textFit(const Element& e, const QString& text, const BoxMm& frame, Mm lineHeight) {
    if (e.autoSize)
        return TextFit::AutoSize;
    if (e.kind != ElementKind::Label || !e.textFromLayout || text.isEmpty())
        return TextFit::Box;
    if (isFillLine(text))
        return TextFit::FillLine;
    return frame.height < lineHeight * 2.0 ? TextFit::Grow : TextFit::Wrap;
}

// Widens a box to `width` from its alignment edge; a box already as wide stays.
void widen(BoxMm& frame, Mm width, Alignment alignment) {
    if (width <= frame.width)
        return;
    if (alignment == Alignment::Right)
        frame.left = frame.right() - width;
    else if (alignment == Alignment::Centre)
        frame.left = frame.left - (width - frame.width) / 2;
    frame.width = width;
}

Mm widestWord(const QString& text, const FontSpec& font) {
    Mm widest;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("[ \\r]")), Qt::SkipEmptyParts))
        widest = max(widest, textWidth(font, word));
    return widest;
}

// Where a label that grows with a run-time value may reach across its band (band coordinates).
struct Room {
    Mm left;
    Mm right;
};

// The smallest size a value is shrunk to; a value that does not fit even so is cut.
constexpr double kSmallestPointSize = 4.0;
// A growing value keeps this far inside its cell's frame line, clear of the line itself.
constexpr Mm kFrameClearance{0.5};

FontSpec sized(const FontSpec& font, int tenthsOfPoint) {
    FontSpec result = font;
    result.pointSize = tenthsOfPoint / 10.0;
    return result;
}

constexpr int kSmallestTenths = int(kSmallestPointSize * 10);

FontSpec smallest(const FontSpec& font) {
    return sized(font, kSmallestTenths);
}

// The largest size below `font`'s, in the tenths of a point fonts are measured in, down to the
// smallest size, at which `fits` holds; nullopt when even the smallest does not. The sizes are
// searched by halving: whether a text fits only gets likelier as the font gets smaller.
template <typename Fits> std::optional<FontSpec> largestFittingFont(const FontSpec& font, Fits fits) {
    int lo = kSmallestTenths;
    int hi = int(std::lround(font.pointSize * 10)) - 1;
    if (hi < lo || !fits(sized(font, lo)))
        return std::nullopt;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(sized(font, mid)))
            lo = mid;
        else
            hi = mid - 1;
    }
    return sized(font, lo);
}

// The width a growing label has from the edge (or centre) it grows from to the edge of its room.
Mm widthWithin(const BoxMm& box, Alignment alignment, const Room& room) {
    switch (alignment) {
    case Alignment::Left:
        return room.right - box.left;
    case Alignment::Right:
        return box.right() - room.left;
    case Alignment::Centre: {
        const Mm centre = box.left + box.width / 2;
        return min(centre - room.left, room.right - centre) * 2.0;
    }
    }
    return box.width;
}

Mm widestOf(const QStringList& lines, const FontSpec& font) {
    Mm widest;
    for (const QString& line : lines)
        widest = max(widest, textWidth(font, line));
    return widest;
}

// Positions a text element's lines in its box (band coordinates) and applies auto-size and
// auto-stretch to the box. `room` bounds a label that grows with a run-time value; what was
// shrunk or cut of a run-time value is added to `overflows`.
PlacedElement placeText(const Element& e, const QString& text, const std::optional<Room>& room,
                        std::vector<TextOverflow>& overflows) {
    PlacedElement placed;
    placed.name = e.name;
    placed.kind = e.kind;
    placed.alignment = e.alignment;
    placed.opaque = e.opaque;
    placed.rotation = e.rotation;

    // A label turned by about a right angle lays its lines out along the box's height.
    const double radians = e.rotation * std::numbers::pi / 180.0;
    const bool sideways = std::abs(std::sin(radians)) > std::abs(std::cos(radians));
    BoxMm frame = e.box;
    if (sideways) {
        const Mm cx = e.box.left + e.box.width / 2, cy = e.box.top + e.box.height / 2;
        frame = {cx - e.box.height / 2, cy - e.box.width / 2, e.box.height, e.box.width};
    }

    const bool runTimeValue = !e.textFromLayout && e.kind != ElementKind::DataLabel && !text.isEmpty();
    const auto report = [&](Overflow what, const FontSpec& printed) {
        if (runTimeValue)
            overflows.push_back({e.name, what, printed.pointSize});
    };
    FontSpec font = e.font;
    const QString unfed = withoutLineFeeds(text);
    const QStringList paragraphs = unfed.split(QChar('\r'));
    QStringList lines;
    std::vector<Mm> widths;
    const auto measure = [&] {
        for (const QString& line : lines)
            widths.push_back(textWidth(font, line));
    };
    switch (textFit(e, unfed, frame, fontMetrics(font).lineHeight)) {
    case TextFit::AutoSize:
    case TextFit::Grow: {
        lines = paragraphs;
        if (room && runTimeValue && !sideways) {
            // A value grows up to its cell's frame: beyond it the font shrinks, and what does not
            // fit even in the smallest size is cut at the frame.
            const Mm width = max(widthWithin(frame, e.alignment, *room), Mm(0));
            if (widestOf(lines, font) > width) {
                const auto within = [&](const FontSpec& f) { return widestOf(lines, f) <= width; };
                if (const auto smaller = largestFittingFont(font, within)) {
                    font = *smaller;
                    report(Overflow::Shrunk, font);
                } else {
                    font = smallest(font);
                    for (QString& line : lines) {
                        const QStringList pieces = breakLines(line, font, width);
                        line = pieces.isEmpty() || !fits(font, pieces.front(), width) ? QString()
                                                                                      : pieces.front();
                    }
                    report(Overflow::Cut, font);
                }
            }
        }
        measure();
        const Mm widest = widths.empty() ? Mm(0) : *std::max_element(widths.begin(), widths.end());
        if (e.autoSize) {
            const Mm designRight = frame.right(), designCentre = frame.left + frame.width / 2;
            frame.width = widest;
            if (e.alignment == Alignment::Right)
                frame.left = designRight - widest;
            else if (e.alignment == Alignment::Centre)
                frame.left = designCentre - widest / 2;
        } else {
            widen(frame, widest, e.alignment);
        }
        frame.height = max(frame.height, fontMetrics(font).lineHeight * double(lines.size()));
        break;
    }
    case TextFit::Wrap:
        widen(frame, widestWord(unfed, font), e.alignment);
        for (const QString& paragraph : paragraphs)
            breakParagraph(paragraph, font, frame.width, lines);
        frame.height = max(frame.height, fontMetrics(font).lineHeight * double(lines.size()));
        measure();
        break;
    case TextFit::FillLine: {
        const qsizetype n =
            fits(font, unfed, frame.width) ? unfed.size() : charactersThatFit(unfed, font, frame.width);
        lines.append(unfed.left(n));
        if (!fits(font, lines.back(), frame.width))
            lines.back().clear();
        measure();
        break;
    }
    case TextFit::Box: {
        // How many of a font's lines end inside the box.
        const auto linesInBox = [&](const FontSpec& f) {
            return qsizetype(std::floor((frame.height + Mm(Mm::kTolerance)) / fontMetrics(f).lineHeight));
        };
        const auto brokenIn = [&](const FontSpec& f) { return breakLines(unfed, f, frame.width); };
        lines = brokenIn(font);
        if (e.autoStretch) {
            frame.height = max(frame.height, fontMetrics(font).lineHeight * double(lines.size()));
        } else if (lines.size() > linesInBox(font)) {
            if (e.shrinkToFit && runTimeValue) {
                const auto within = [&](const FontSpec& f) { return brokenIn(f).size() <= linesInBox(f); };
                if (const auto smaller = largestFittingFont(font, within)) {
                    font = *smaller;
                    lines = brokenIn(font);
                    report(Overflow::Shrunk, font);
                } else {
                    font = smallest(font);
                    lines = brokenIn(font);
                }
            }
            // Only lines that end inside the box print; the first that would not ends the text.
            if (lines.size() > linesInBox(font)) {
                const QStringList dropped = lines.mid(linesInBox(font));
                lines = lines.mid(0, linesInBox(font));
                if (std::any_of(dropped.begin(), dropped.end(),
                                [](const QString& l) { return !l.isEmpty(); }))
                    report(Overflow::Cut, font);
            }
        }
        measure();
        break;
    }
    }

    placed.font = font;
    const FontMetricsMm& metrics = fontMetrics(font);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Mm w = widths[size_t(i)];
        Mm left = frame.left;
        if (e.alignment == Alignment::Right)
            left = frame.right() - w;
        else if (e.alignment == Alignment::Centre)
            left = frame.left + (frame.width - w) / 2;
        placed.lines.push_back(
            {lines[i], left, frame.top + metrics.lineHeight * double(i) + metrics.ascent, w});
    }
    if (sideways) {
        const Mm cx = frame.left + frame.width / 2, cy = frame.top + frame.height / 2;
        placed.box = {cx - frame.height / 2, cy - frame.width / 2, frame.height, frame.width};
    } else {
        placed.box = frame;
    }
    return placed;
}

// The room of a label that grows with a run-time value: inside the frame line of the smallest
// rectangle of its band that holds the point it grows from (its left or right edge or its centre,
// along its design height), and never beyond the band, whose width ends at the page's margins.
// Other elements have no bound.
std::optional<Room> growingRoom(const Element& e, const Band& band, Mm bandWidth) {
    if (!e.autoSize || e.kind != ElementKind::Label || e.textFromLayout || e.rotation != 0.0 ||
        bandWidth <= Mm(0))
        return std::nullopt;
    const Mm x = e.alignment == Alignment::Left    ? e.box.left
                 : e.alignment == Alignment::Right ? e.box.right()
                                                   : e.box.left + e.box.width / 2;
    const Mm tolerance{Mm::kTolerance};
    Room room{Mm(0), bandWidth};
    const Element* cell = nullptr;
    for (const Element& shape : band.elements) {
        if (shape.kind != ElementKind::Shape || shape.shape != ShapeKind::Rectangle)
            continue;
        const BoxMm& b = shape.box;
        if (b.left > x + tolerance || b.right() < x - tolerance || b.top > e.box.top + tolerance ||
            b.bottom() < e.box.bottom() - tolerance)
            continue;
        if (!cell || b.width.value() * b.height.value() < cell->box.width.value() * cell->box.height.value())
            cell = &shape;
    }
    if (cell) {
        room.left = max(room.left, cell->box.left + kFrameClearance);
        room.right = min(room.right, cell->box.right() - kFrameClearance);
    }
    return room;
}

PlacedElement place(const Element& e, const QHash<QString, QString>* record, const Band& band, Mm bandWidth,
                    std::vector<TextOverflow>& overflows) {
    if (e.isText())
        return placeText(e, elementText(e, record), growingRoom(e, band, bandWidth), overflows);
    PlacedElement placed;
    placed.name = e.name;
    placed.kind = e.kind;
    placed.box = e.box;
    placed.ticked = e.ticked;
    placed.shape = e.shape;
    placed.image = e.image;
    placed.opaque = e.kind != ElementKind::Picture;
    return placed;
}

void shift(PlacedElement& e, Mm dx, Mm dy) {
    e.box = e.box.translated(dx, dy);
    for (TextLine& line : e.lines) {
        line.left += dx;
        line.baseline += dy;
    }
}

// One band laid out for one record, in band coordinates, with its effective height.
struct BandInstance {
    const Band* band;
    std::vector<PlacedElement> elements;
    Mm height;
    std::vector<TextOverflow> overflows;
};

BandInstance layOutBand(const Band& band, const QHash<QString, QString>* record, Mm bandWidth) {
    BandInstance instance{&band, {}, band.height, {}};
    Mm needed;
    bool stretched = false;
    for (const Element& e : band.elements) {
        if (e.kind == ElementKind::PositioningPicture)
            continue; // only served to place the elements; never printed
        instance.elements.push_back(place(e, record, band, bandWidth, instance.overflows));
        needed = max(needed, instance.elements.back().box.bottom());
        if (e.autoStretch && instance.elements.back().box.bottom() > band.height)
            stretched = true;
    }
    if (stretched)
        instance.height = max(band.height, needed);
    if (instance.height <= Mm(0))
        instance.height = needed > Mm(0) ? needed : kMinimalBandHeight;
    return instance;
}

// Where the columns of a page lie and how far down they reach.
struct Columns {
    explicit Columns(const PageSetup& setup)
        : count(std::max(1, setup.columns)), width((setup.width - setup.leftMargin - setup.rightMargin -
                                                    setup.columnSpacing * double(count - 1)) /
                                                   double(count)),
          top(setup.topMargin), bottom(setup.length - setup.bottomMargin),
          noRoom(width <= Mm(0) || bottom <= top) {}

    // How many slots of that height one column holds: as many as fit above the bottom margin,
    // at least one (a band that does not fit prints in an empty column anyway).
    int rowsPerColumn(Mm height) const {
        if (noRoom || height <= Mm(0))
            return 1;
        const double rows = std::floor(((bottom - top) + Mm(Mm::kTolerance)) / height);
        return int(std::clamp(rows, 1.0, double(std::numeric_limits<int>::max())));
    }

    int count;
    Mm width;
    Mm top;
    Mm bottom;
    bool noRoom;
};

Mm heightOf(const std::vector<BandInstance>& bands) {
    Mm height;
    for (const BandInstance& b : bands)
        height += b.height;
    return height;
}

class PageBuilder {
public:
    PageBuilder(const PageSetup& setup, Report& report)
        : m_setup(setup), m_report(report), m_columns(setup) {}

    // Places the bands printed for one record.
    void add(std::vector<BandInstance>&& bands) {
        if (m_columns.noRoom) {
            // No column has room: each record gets a page of its own, from the top margin.
            newPage();
            for (BandInstance& b : bands)
                put(b);
            return;
        }
        if (m_report.pages.empty()) {
            newPage();
            skipLeadingPlaces(heightOf(bands));
        }
        for (BandInstance& b : bands) {
            if (m_bandsInColumn > 0 && m_y + b.height > m_columns.bottom)
                nextColumn();
            put(b);
        }
    }

private:
    void newPage() {
        m_report.pages.push_back(Page{m_setup.width, m_setup.length, {}});
        m_column = 0;
        m_y = m_setup.topMargin;
        m_bandsInColumn = 0;
        m_skipped = 0; // empty places belong to the first page only
    }

    void nextColumn() {
        if (++m_column >= m_columns.count) {
            newPage();
            return;
        }
        m_y = m_setup.topMargin;
        m_bandsInColumn = 0;
        startColumnAfterSkipped();
    }

    // Keeps the first page's leading places empty, each as tall as the first record's bands. A
    // count the first page cannot hold with a band after it is ignored: the skip never makes an
    // empty page.
    void skipLeadingPlaces(Mm slotHeight) {
        const qint64 skipped = m_setup.leadingEmptyPlaces;
        m_rows = m_columns.rowsPerColumn(slotHeight);
        if (skipped <= 0 || skipped >= qint64(m_rows) * m_columns.count)
            return;
        m_skipped = skipped;
        m_slotHeight = slotHeight;
        startColumnAfterSkipped();
    }

    // Moves down the current column to its first place not skipped, or on to the next column
    // when the skip covers the whole column. The last column always has a place left.
    void startColumnAfterSkipped() {
        while (m_skipped > 0 && m_column < m_columns.count) {
            // The first row r whose place r * columns + column is not among the skipped ones.
            const qint64 row =
                m_skipped > m_column ? (m_skipped - m_column + m_columns.count - 1) / m_columns.count : 0;
            if (row < m_rows) {
                for (int i = 0; i < row; ++i)
                    m_y += m_slotHeight; // the same sums as placing the bands one by one
                m_bandsInColumn = int(row);
                return;
            }
            ++m_column;
        }
    }

    void put(BandInstance& b) {
        const Mm x = m_setup.leftMargin + (m_columns.width + m_setup.columnSpacing) * double(m_column);
        PlacedBand placed{
            b.band->name, {x, m_y, max(m_columns.width, Mm(0)), b.height}, !b.band->transparent, {}};
        placed.elements = std::move(b.elements);
        for (PlacedElement& e : placed.elements)
            shift(e, x, m_y);
        m_report.pages.back().bands.push_back(std::move(placed));
        std::move(b.overflows.begin(), b.overflows.end(), std::back_inserter(m_report.overflows));
        m_y += b.height;
        ++m_bandsInColumn;
    }

    const PageSetup& m_setup;
    Report& m_report;
    Columns m_columns;
    int m_column = 0;
    Mm m_y;
    int m_bandsInColumn = 0;
    qint64 m_skipped = 0; // leading empty places still to honour on this page
    int m_rows = 1;       // places per column on the first page
    Mm m_slotHeight;
};

// A sub-detail band without data prints only what it holds: without a printing element it takes
// no room, so it can never start a page of its own.
bool printsNothing(const Band& band) {
    return band.kind == BandKind::SubDetail &&
           std::none_of(band.elements.begin(), band.elements.end(),
                        [](const Element& e) { return e.kind != ElementKind::PositioningPicture; });
}

// On a bound layout (a sheet of labels, one record per label) a record's value never reaches into
// the next label: a data-bound value wider than its label, less the margin it keeps on the left
// kept on the right too, prints in a font just small enough, in steps of a tenth of a point.
void keepWithinLabel(const Band& band, BandInstance& instance, const QHash<QString, QString>* record,
                     Mm labelWidth) {
    for (const Element& e : band.elements) {
        if (e.kind != ElementKind::DataLabel)
            continue;
        const auto placed = std::find_if(instance.elements.begin(), instance.elements.end(),
                                         [&e](const PlacedElement& p) { return p.name == e.name; });
        // A value placed in the right half keeps no margin: the label's edge is its limit.
        const Mm right = labelWidth - e.box.left > e.box.left ? labelWidth - e.box.left : labelWidth;
        if (placed == instance.elements.end() || placed->box.width <= Mm(0) || right <= placed->box.left ||
            placed->box.right() <= right + Mm(Mm::kTolerance))
            continue;
        Element smaller = e;
        const double fits = (right - placed->box.left).value() / placed->box.width.value();
        smaller.font.pointSize = std::max(0.1, std::floor(e.font.pointSize * fits * 10.0) / 10.0);
        // A record's value is no typed value: what it does here is not reported as shrunk.
        std::vector<TextOverflow> unreported;
        PlacedElement shrunk = place(smaller, record, band, labelWidth, unreported);
        while (shrunk.box.right() > right + Mm(Mm::kTolerance) && smaller.font.pointSize > 0.15) {
            smaller.font.pointSize -= 0.1;
            shrunk = place(smaller, record, band, labelWidth, unreported);
        }
        *placed = std::move(shrunk);
    }
}

std::vector<BandInstance> layOutRecord(const Layout& layout, const QHash<QString, QString>* record) {
    const Columns columns(layout.page());
    const Mm bandWidth = columns.noRoom ? Mm(0) : columns.width;
    std::vector<BandInstance> bands;
    for (const Band& band : layout.bands())
        if (!printsNothing(band)) {
            bands.push_back(layOutBand(band, record, bandWidth));
            if (layout.isBound() && !columns.noRoom)
                keepWithinLabel(band, bands.back(), record, columns.width);
        }
    return bands;
}

} // namespace

QStringList breakLines(const QString& text, const FontSpec& font, Mm width) {
    QStringList lines;
    for (const QString& paragraph : withoutLineFeeds(text).split(QChar('\r')))
        breakParagraph(paragraph, font, width, lines);
    return lines;
}

QStringList Report::cutElements() const {
    QStringList names;
    for (const TextOverflow& overflow : overflows)
        if (overflow.what == Overflow::Cut && !names.contains(overflow.element))
            names.append(overflow.element);
    return names;
}

SlotGrid slotGrid(const Layout& layout) {
    const Columns columns(layout.page());
    if (columns.noRoom)
        return {1, 1};
    return {columns.count, columns.rowsPerColumn(heightOf(layOutRecord(layout, nullptr)))};
}

Report prepare(const Layout& layout, const RecordSource* records) {
    const PageSetup& setup = layout.page();
    Report report;
    report.window = layout.windowName();
    report.title = layout.title();
    report.pageWidth = setup.width;
    report.pageLength = setup.length;
    report.orientation = setup.orientation;
    report.zoom = layout.previewZoom();

    PageBuilder builder(setup, report);
    bool printed = false;
    if (layout.isBound() && records) {
        const QStringList fields = layout.boundFields();
        QHash<QString, QString> record;
        records->forEachRecord(fields, [&](const QStringList& values) {
            for (qsizetype i = 0; i < fields.size(); ++i)
                record.insert(fields[i], i < values.size() ? values[i] : QString());
            builder.add(layOutRecord(layout, &record));
            printed = true;
        });
    }
    if (!printed)
        builder.add(layOutRecord(layout, nullptr));
    return report;
}

} // namespace kartella::printing
