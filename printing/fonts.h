#pragma once
// Fonts as they are measured and drawn. Lines and widths are decided once, from metrics of a font
// sized in "font units" of a tenth of a point each (kFontUnitsPerPoint) with hinting off, so the
// preview, the PDF and the printer show the same lines whatever their own resolution.

#include "printing/layout.h"
#include "printing/length.h"

#include <QFont>
#include <QString>

namespace kartella::printing {

// Font units per point. The measuring font's pixel size is the layout's point size times this,
// rounded to a whole pixel (so sizes go in steps of a tenth of a point); its metrics are therefore
// in font units, and one font unit is kMmPerPoint / kFontUnitsPerPoint millimetres on paper.
// render() draws with the same font under a transform that scales font units to millimetres.
inline constexpr int kFontUnitsPerPoint = 10;

// The installed family that stands in for a layout's family: the family itself when installed,
// otherwise Liberation Sans for Arial, Liberation Sans Narrow for Arial Narrow and a bold Liberation
// Sans for Arial Black.
QString installedFamily(const QString& layoutFamily);

// The font in font units (pixel size = pointSize x kFontUnitsPerPoint, rounded, at least 1).
const QFont& unitFont(const FontSpec& fontSpec);

// A font's vertical metrics converted from font units to millimetres on paper.
struct FontMetricsMm {
    Mm ascent;
    Mm descent;
    Mm lineHeight; // ascent + descent: lines follow each other at this distance
};

const FontMetricsMm& fontMetrics(const FontSpec& fontSpec);
// The advance width of a line of text on paper, without kerning.
Mm textWidth(const FontSpec& fontSpec, const QString& text);

} // namespace kartella::printing
