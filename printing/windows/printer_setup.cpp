#include "printing/windows/printer_setup.h"

#include "ui/dialogs.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

namespace kartella::printing {

void setPageGeometry(QPrinter& printer, const Report& report) {
    printer.setPageLayout(pageLayout(report));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setFullPage(true);
}

void configurePrinter(QPrinter& printer, const Report& report) {
    setPageGeometry(printer, report);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::FirstPageFirst);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Upper);
}

QList<int> printSequence(int pageCount, const QPrinter& printer) {
    int first = 1, last = pageCount;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : pageCount);
    }
    // A printer that makes its copies itself (a print server) gets every page once.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages.append(page - 1);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::reverse(pages.begin(), pages.end());
    QList<int> sequence;
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy)
            sequence.append(pages);
    } else {
        for (int page : pages)
            for (int copy = 0; copy < copies; ++copy)
                sequence.append(page);
    }
    return sequence;
}

bool printsOnPaper(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

bool printerInstalled(const QString& printerName) {
    return !printerName.isEmpty() && !QPrinterInfo::printerInfo(printerName).isNull();
}

bool printerAvailable(const QString& printerName) {
    // Asked anew each time: the print system's own view of the queue, not the one cached when the
    // printer was chosen. A print server refuses a job for a missing queue and holds one for a
    // stopped queue only after the program has handed it over, so the print would seem to succeed.
    if (printerName.isEmpty())
        return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    return !info.isNull() && info.state() != QPrinter::Error;
}

Shift storedShift(const Report& report, const QPrinter& printer) {
    AlignmentStore* store = alignmentStore();
    if (!store || !printsOnPaper(printer))
        return {};
    return store->shift(report.window, printer.printerName());
}

PrintResult print(const Report& report, QPrinter& printer, std::optional<Shift> shift, PageDrawing draw) {
    if (printsOnPaper(printer) && !printerAvailable(printer.printerName()))
        return PrintResult::NotStarted;
    const QList<int> sequence = printSequence(int(report.pages.size()), printer);
    if (sequence.isEmpty())
        return PrintResult::Printed;
    const Shift applied = !printsOnPaper(printer) ? Shift{} : shift ? *shift : storedShift(report, printer);
    const PrintResult result = paintPages(report, printer, sequence, applied, draw);
    if (result == PrintResult::Printed && printer.outputFormat() == QPrinter::PdfFormat &&
        !printer.outputFileName().isEmpty() && !setExactPageSize(printer.outputFileName(), report))
        return PrintResult::Incomplete;
    return result;
}

void reportPrintResult(PrintResult result) {
    switch (result) {
    case PrintResult::Printed:
        break;
    case PrintResult::NotStarted:
        dialogs().notice(QStringLiteral("A nyomtató nem érhető el, a nyomtatás nem sikerült !"),
                         QStringLiteral("Figyelem:"));
        break;
    case PrintResult::Incomplete:
        dialogs().notice(QStringLiteral("A nyomtatás megszakadt, nem minden oldal készült el !"),
                         QStringLiteral("Figyelem:"));
        break;
    }
}

} // namespace kartella::printing
