#pragma once
// Drawing prepared pages. render() is the only code that draws a page: the preview, the printer,
// the PDF writer and images all go through it.

#include "printing/prepare.h"

#include <QList>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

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

// Gives a printer the report's page: its page layout, full page with zero margins (so the printer's
// own margins never shift the boxes). The printer's other settings stay as they are.
void setPageGeometry(QPrinter& printer, const Report& report);

// Sets a printer up for a report: its page geometry, all pages in order, one copy, no duplex, paper from the
// upper tray.
void configurePrinter(QPrinter& printer, const Report& report);

enum class PrintResult {
    Printed,
    NotStarted, // the device could not be opened: nothing was printed
    Incomplete, // a page could not be started or the output not finished
};

// The page indexes (0-based) a printer gets, in order: the printer's page range (every page when it
// has none), last page first when it asks so, in its number of copies, collated or page by page. A
// printer that makes its copies itself gets each page once.
QList<int> printSequence(int pageCount, const QPrinter& printer);

// Prints the report on a printer: the pages of printSequence(). A PDF file written this way gets
// its exact page size (setExactPageSize).
PrintResult print(const Report& report, QPrinter& printer);

// Paints the given pages (0-based indexes into the report), one sheet each, onto a paged device.
PrintResult paintPages(const Report& report, QPagedPaintDevice& device, const QList<int>& pages);
// Every page once, in order (the preview's pages, a PDF file).
PrintResult paintAllPages(const Report& report, QPagedPaintDevice& device);

// Qt's PDF writer gives a page's size in whole points, up to 0.18 mm off. This rewrites the sizes of
// the report's pages in the PDF file at `path` to the exact size. False when the file cannot be
// read or written.
bool setExactPageSize(const QString& path, const Report& report);

// Writes the report as a PDF file with pages of exactly the report's size; false when the file
// cannot be written.
bool writePdf(const Report& report, const QString& path);

// Writes the pages as PNG images at `dotsPerInch`: a one-page report to `path`, a longer one to
// `path` with "-1", "-2", ... before the extension. False when an image cannot be written.
bool writePng(const Report& report, const QString& path, int dotsPerInch = 150);
QStringList pngPageFiles(const QString& path, int pageCount);

} // namespace kartella::printing
