#pragma once
// Drawing prepared pages. render() is the only code that draws a page: the preview, the printer,
// the PDF writer and images all go through it.

#include "printing/alignment.h"
#include "printing/prepare.h"

#include <QColor>
#include <QList>
#include <QPageLayout>
#include <QString>

class QDate;
class QPagedPaintDevice;
class QPainter;

namespace kartella::printing {

// The pen of a check box's frame and cross: one point.
inline constexpr Mm kCheckBoxPen = Mm::fromPoints(1.0);
// The inset of a check box's cross from each side: 3 pixels of a 96 dpi screen.
inline constexpr Mm kCheckBoxMarkInset = Mm::fromPixels(3.0, 96.0);

// Paints one page onto the painter's device, the page's top-left corner at the device's origin,
// scaled by the device's resolution.
void render(const Page& page, QPainter& painter);

// The page layout of a report's sheets: exactly its size (never snapped to a nearby standard size),
// its orientation, no margins.
QPageLayout pageLayout(const Report& report);

enum class PrintResult {
    Printed,
    NotStarted, // the device could not be opened: nothing was printed
    Incomplete, // a page could not be started or the output not finished
};

// How a page is drawn: render() for the pages themselves, renderTestSheet() for a test sheet.
using PageDrawing = void (*)(const Page& page, QPainter& painter);

// Draws a page moved on the sheet by `shift` (positive: right and down). The painter is
// translated, so every element moves alike whatever its kind; a zero shift draws exactly as `draw`.
void renderShifted(const Page& page, QPainter& painter, const Shift& shift, PageDrawing draw = render);

// Paints the given pages (0-based indexes into the report), one sheet each, onto a paged device,
// each drawn by `draw` and moved by `shift`.
PrintResult paintPages(const Report& report, QPagedPaintDevice& device, const QList<int>& pages,
                       const Shift& shift = {}, PageDrawing draw = render);
// Every page once, in order (the preview's pages, a PDF file).
PrintResult paintAllPages(const Report& report, QPagedPaintDevice& device);

// Qt's PDF writer gives a page's size in whole points, up to 0.18 mm off. This rewrites the sizes of
// the report's pages in the PDF file at `path` to the exact size. False when the file cannot be
// read or written.
bool setExactPageSize(const QString& path, const Report& report);

// Writes the report as a PDF file with pages of exactly the report's size; false when the file
// cannot be written.
bool writePdf(const Report& report, const QString& path);

// The colour of the element outlines and names that renderOverlay() draws.
inline constexpr QColor kOverlayColour{220, 0, 0};

// An aid for a layout's author: paints the layout's positioning pictures where their bands print
// on this page, then the page itself, then every element's box outline (one device pixel) with
// its name in small letters just inside the box's top-left corner.
void renderOverlay(const Page& page, const Layout& layout, QPainter& painter);

// The area of the sheet a page prints in: its bands' area, cut at the page's edges.
BoxMm printedArea(const Page& page);

// How far inside each corner of the printed area a test sheet's cross has its centre (a printer
// cannot print at the paper's very edge), and how far each arm reaches from that centre.
inline constexpr Mm kTestCrossInset{5.0};
inline constexpr Mm kTestCrossArm{4.0};

// A test sheet for setting a layout's shift on plain paper: every element's box outlined in a thin
// black line with its name (as renderOverlay() outlines them), and a cross near each of the four
// corners of the printed area. The page's own texts and marks are not drawn.
void renderTestSheet(const Page& page, QPainter& painter);

// Writes the pages as PNG images at `dotsPerInch`: a one-page report to `path`, a longer one to
// `path` with "-1", "-2", ... before the extension. With `overlay` (the layout the report was
// prepared from) each page is drawn by renderOverlay(). False when an image cannot be written.
bool writePng(const Report& report, const QString& path, int dotsPerInch = 150,
              const Layout* overlay = nullptr);
QStringList pngPageFiles(const QString& path, int pageCount);

// The name a saved copy of the report is offered under, without extension: the layout's title
// (its window name when it has none) and the date as "2026-12-12", with the characters that file
// names cannot hold on Windows or Linux replaced by "-" ("Boríték C6/C5" -> "Boríték C6-C5").
QString documentName(const Report& report, const QDate& date);

} // namespace kartella::printing
