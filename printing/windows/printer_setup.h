#pragma once
// Setting a printer up for a report's pages and printing them as the print dialog chose.

#include "printing/render.h"

#include <QList>
#include <optional>

class QPrinter;

namespace kartella::printing {

// Gives a printer the report's page: its page layout, full page with zero margins (so the printer's
// own margins never shift the boxes). The printer's other settings stay as they are.
void setPageGeometry(QPrinter& printer, const Report& report);

// Sets a printer up for a report: its page geometry, all pages in order, one copy, no duplex, paper
// from the upper tray.
void configurePrinter(QPrinter& printer, const Report& report);

// The page indexes (0-based) a printer gets, in order: the printer's page range (every page when it
// has none), last page first when it asks so, in its number of copies, collated or page by page. A
// printer that makes its copies itself gets each page once.
QList<int> printSequence(int pageCount, const QPrinter& printer);

// True for a printer that puts the pages on paper, false for one that writes a file (PDF).
bool printsOnPaper(const QPrinter& printer);

// True when the print system has a printer of that name (false for an empty name).
bool printerInstalled(const QString& printerName);
// True when that printer is installed and takes jobs now: false for a stopped queue, which would
// only hold the job.
bool printerAvailable(const QString& printerName);

// The shift set for the report's layout on the printer: zero for a printer that writes a file, or
// when no alignment store is installed. Read anew on every call.
Shift storedShift(const Report& report, const QPrinter& printer);

// Prints the report on a printer: the pages of printSequence(), drawn by `draw`. On paper every
// page moves by `shift`, by default by storedShift(); a file keeps the layout's true positions. A
// PDF file written this way gets its exact page size (setExactPageSize). A printer that is not
// available (printerAvailable) prints nothing: NotStarted.
PrintResult print(const Report& report, QPrinter& printer, std::optional<Shift> shift = std::nullopt,
                  PageDrawing draw = render);

// Tells the user, through the Dialogs seam, when a print failed or was cut short.
void reportPrintResult(PrintResult result);

} // namespace kartella::printing
