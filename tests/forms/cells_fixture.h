#pragma once
// Whether printed texts keep to their places: no line of the named elements crosses a frame line
// drawn on the page (the edges of its rectangles) or the page's margins.

#include "printing/fonts.h"
#include "printing/layout.h"
#include "printing/prepare.h"

#include <QStringList>

namespace kartella::testing {

// Each crossing as "<element> '<line>' crosses <what>"; empty when every line keeps to its place.
inline QStringList crossings(const printing::Layout& layout, const printing::Report& report,
                             const QStringList& elements) {
    using namespace printing;
    QStringList found;
    const PageSetup& page = layout.page();
    for (const Page& sheet : report.pages) {
        std::vector<BoxMm> frames;
        for (const PlacedBand& band : sheet.bands)
            for (const PlacedElement& e : band.elements)
                if (e.kind == ElementKind::Shape && e.shape == ShapeKind::Rectangle)
                    frames.push_back(e.box);
        for (const PlacedBand& band : sheet.bands)
            for (const PlacedElement& e : band.elements) {
                if (!elements.contains(e.name))
                    continue;
                const FontMetricsMm& metrics = fontMetrics(e.font);
                for (const TextLine& line : e.lines) {
                    if (line.text.isEmpty())
                        continue;
                    const Mm left = line.left, right = line.left + line.width;
                    const Mm top = line.baseline - metrics.ascent, bottom = line.baseline + metrics.descent;
                    const auto cross = [&](const QString& what) {
                        found << QStringLiteral("%1 '%2' crosses %3").arg(e.name, line.text, what);
                    };
                    if (left < page.leftMargin || right > sheet.width - page.rightMargin)
                        cross(QStringLiteral("the page's margin (%1 to %2 mm)")
                                  .arg(left.value(), 0, 'f', 1)
                                  .arg(right.value(), 0, 'f', 1));
                    for (const BoxMm& frame : frames) {
                        const bool level = top < frame.bottom() && frame.top < bottom;
                        const bool across = left < frame.right() && frame.left < right;
                        if ((level && ((left < frame.left && frame.left < right) ||
                                       (left < frame.right() && frame.right() < right))) ||
                            (across && ((top < frame.top && frame.top < bottom) ||
                                        (top < frame.bottom() && frame.bottom() < bottom))))
                            cross(QStringLiteral("a frame at %1, %2 mm")
                                      .arg(frame.left.value(), 0, 'f', 1)
                                      .arg(frame.top.value(), 0, 'f', 1));
                    }
                }
            }
    }
    return found;
}

} // namespace kartella::testing
