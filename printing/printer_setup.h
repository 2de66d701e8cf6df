#pragma once
// Setting a printer up for a report's pages.

#include "printing/prepare.h"

class QPrinter;

namespace kartella::printing {

// Sets a printer up for a report: full page with zero margins (so the printer's own margins never
// shift the boxes), a page of the report's size and orientation, all pages, one copy, no duplex,
// paper from the upper tray.
void configurePrinter(QPrinter& printer, const Report& report);

} // namespace kartella::printing
