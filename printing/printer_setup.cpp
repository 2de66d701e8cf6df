#include "printing/printer_setup.h"

#include "printing/render.h"

#include <QPrinter>

namespace kartella::printing {

void configurePrinter(QPrinter& printer, const Report& report) {
    printer.setPageLayout(pageLayout(report));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Upper);
}

} // namespace kartella::printing
