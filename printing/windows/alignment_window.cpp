/*
 * Lets the clerk type how far one report's layout moves on the sheet for the printer chosen in the
 * preview, check it by printing a one-page test sheet, and store it. The constructor reads the
 * printer's name once. When that printer is installed, it fills both fields from the store under
 * the report's window name and that printer name; otherwise it disables everything but Cancel.
 * Save and the test sheet both read the fields through enteredShift(). A test sheet changes the
 * shared QPrinter's choices only for as long as PrinterChoicesKept lives.
 */
#include "printing/windows/alignment_window.h"

#include "printing/render.h"
#include "printing/windows/printer_setup.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace kartella::printing {

namespace {

// A value label of a fixed width: a text too long for it ends in "...", and shows whole as a tip.
QLabel* valueLabel(QWidget* parent, const char* name, const QString& text, QRect box) {
    // The label's font is made bold before the text is elided, so the width is measured with the
    // font that is actually drawn; the tooltip always holds the whole text.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(box);
    label->setToolTip(text);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setText(QFontMetrics(bold).elidedText(text, Qt::ElideRight, box.width()));
    return label;
}

// The printer's choices for a print (range, copies, order, duplex, tray), set for one test sheet
// and put back afterwards, so that the preview's own print keeps what the clerk chose.
class PrinterChoicesKept {
public:
    // Every choice is copied here, so the object must be built before configurePrinter() changes
    // the printer for the test sheet.
    explicit PrinterChoicesKept(QPrinter& printer)
        : m_printer(printer), m_range(printer.printRange()), m_from(printer.fromPage()),
          m_to(printer.toPage()), m_copies(printer.copyCount()), m_collate(printer.collateCopies()),
          m_order(printer.pageOrder()), m_duplex(printer.duplex()), m_source(printer.paperSource()) {}
    // Runs on every exit from the owning scope, an exception leaving it included, so the preview's
    // own print finds the range, copies, order, duplex and tray as they were.
    ~PrinterChoicesKept() {
        m_printer.setPrintRange(m_range);
        m_printer.setFromTo(m_from, m_to);
        m_printer.setCopyCount(m_copies);
        m_printer.setCollateCopies(m_collate);
        m_printer.setPageOrder(m_order);
        m_printer.setDuplex(m_duplex);
        m_printer.setPaperSource(m_source);
    }
    // A copy would put the same choices back a second time, possibly over choices made after the
    // first restore.
    PrinterChoicesKept(const PrinterChoicesKept&) = delete;
    PrinterChoicesKept& operator=(const PrinterChoicesKept&) = delete;

private:
    // A reference: the printer must outlive this object.
    QPrinter& m_printer;
    QPrinter::PrintRange m_range;
    int m_from, m_to, m_copies;
    bool m_collate;
    QPrinter::PageOrder m_order;
    QPrinter::DuplexMode m_duplex;
    QPrinter::PaperSource m_source;
};

} // namespace

// Keeps a copy of the report with only page 0; a report without pages stays without pages, because
// the resize runs only for two or more.
Report testSheet(const Report& report) {
    Report sheet = report;
    if (sheet.pages.size() > 1)
        sheet.pages.resize(1);
    return sheet;
}

AlignmentWindow::AlignmentWindow(const Report& report, QPrinter& printer, AlignmentStore& store,
                                 QWidget* parent)
    : FormWindow(kObjectName, QStringLiteral("Nyomtatási igazítás"), QSize(440, 196), Border::SystemMenuOnly,
                 parent),
      m_report(report), m_printer(printer), m_store(store), m_printerName(printer.printerName()) {
    // A title of only blanks counts as none, so the window name is shown instead.
    const QString title = m_report.title.trimmed().isEmpty() ? m_report.window : m_report.title.trimmed();
    build::label(this, "layoutCaption", QStringLiteral("Nyomtatvány:"), QPoint(12, 14));
    valueLabel(this, "layoutLabel", title, QRect(100, 14, 328, 17));
    build::label(this, "printerCaption", QStringLiteral("Nyomtató:"), QPoint(12, 38));
    // A shift belongs to a printer: with none installed (or the chosen one gone) there is nothing
    // to set it for, so the window says so and offers only to close.
    const bool hasPrinter = printerInstalled(m_printerName);
    // Three texts: the printer's name, a note that no printer is installed at all, or a note that
    // the chosen printer is not among the installed ones.
    valueLabel(this, "printerLabel",
               hasPrinter ? m_printerName
               : QPrinterInfo::availablePrinterNames().isEmpty()
                   ? QStringLiteral("(nincs telepített nyomtató)")
                   : QStringLiteral("(nincs kiválasztott nyomtató)"),
               QRect(100, 38, 328, 17));

    build::label(this, "horizontalCaption", QStringLiteral("Vízszintes eltolás (+ jobbra):"), QPoint(12, 76));
    m_horizontal = build::edit(this, "horizontalEdit", QRect(210, 72, 64, 23), 6);
    build::label(this, "horizontalUnit", QStringLiteral("mm"), QPoint(280, 76));
    build::label(this, "verticalCaption", QStringLiteral("Függőleges eltolás (+ lefelé):"), QPoint(12, 106));
    m_vertical = build::edit(this, "verticalEdit", QRect(210, 102, 64, 23), 6);
    build::label(this, "verticalUnit", QStringLiteral("mm"), QPoint(280, 106));
    build::label(this, "rangeHint",
                 hasPrinter ? QStringLiteral("-20,0 és +20,0 mm között, tizedmilliméterenként")
                            : QStringLiteral("Nyomtató nélkül az eltolás nem állítható be."),
                 QPoint(12, 134));

    auto* testSheetButton = build::button(this, "testSheetButton", QStringLiteral("Próbalap nyomtatása"),
                                          QRect(12, 160, 140, 25));
    auto* saveButton = build::button(this, "saveButton", QStringLiteral("Mentés"), QRect(264, 160, 80, 25));
    auto* cancelButton =
        build::button(this, "cancelButton", QStringLiteral("Mégse"), QRect(350, 160, 80, 25));
    connectGuarded(testSheetButton, &QPushButton::clicked, this, &AlignmentWindow::printTestSheetClick);
    connectGuarded(saveButton, &QPushButton::clicked, this, &AlignmentWindow::saveClick);
    connectGuarded(cancelButton, &QPushButton::clicked, this, &AlignmentWindow::cancelClick);
    build::tabOrder({m_horizontal, m_vertical, testSheetButton, saveButton, cancelButton});

    // Returns before the store is read, so the fields stay empty and no shift is looked up under a
    // missing printer's name.
    if (!hasPrinter) {
        for (QWidget* w :
             std::initializer_list<QWidget*>{m_horizontal, m_vertical, testSheetButton, saveButton})
            w->setEnabled(false);
        cancelButton->setFocus();
        return;
    }
    // The store is keyed by both the report's window name and the printer name, so each layout
    // keeps a separate shift on each printer.
    const Shift stored = m_store.shift(m_report.window, m_printerName);
    m_horizontal->setText(shiftText(stored.dx));
    m_vertical->setText(shiftText(stored.dy));
    m_horizontal->setFocus();
    m_horizontal->selectAll();
}

// Checks the horizontal field first, then the vertical one. The first field that parseShiftText()
// refuses gets the notice, the focus and a full selection, and the other field is not checked.
// Each tuple holds a pointer into the local `shift`, so writing through `value` fills the matching
// coordinate.
std::optional<Shift> AlignmentWindow::enteredShift() {
    Shift shift;
    for (auto [field, value, name] : {std::tuple{m_horizontal, &shift.dx, QStringLiteral("vízszintes")},
                                      std::tuple{m_vertical, &shift.dy, QStringLiteral("függőleges")}}) {
        const std::optional<Mm> parsed = parseShiftText(field->text());
        if (!parsed) {
            dialogs().notice(
                QStringLiteral(
                    "A %1 eltolás -20,0 és +20,0 mm közötti szám lehet, legfeljebb egy tizedesjeggyel !")
                    .arg(name),
                QStringLiteral("Figyelem:"));
            field->setFocus();
            field->selectAll();
            return std::nullopt;
        }
        *value = *parsed;
    }
    return shift;
}

// The printer is checked again at the click because the installed printers can change while the
// window is open; then nothing is stored and the window stays open.
void AlignmentWindow::saveClick() {
    if (!printerInstalled(m_printerName))
        return; // never a shift under no printer's name
    const std::optional<Shift> shift = enteredShift();
    if (!shift)
        return;
    // Stored before accept(), so the window closes only after the shift is kept.
    m_store.setShift(m_report.window, m_printerName, *shift);
    accept();
}

void AlignmentWindow::cancelClick() {
    reject();
}

// Prints with the shift as typed, even if it is not saved, so the clerk can try values before
// storing one.
void AlignmentWindow::printTestSheetClick() {
    const std::optional<Shift> shift = enteredShift();
    if (!shift)
        return;
    const Report sheet = testSheet(m_report);
    // Must come before configurePrinter(): the choices copied here are the ones put back when this
    // method returns.
    PrinterChoicesKept kept(m_printer);
    configurePrinter(m_printer, sheet);
    // The result is reported while the test sheet's choices are still set; the clerk's own choices
    // come back only afterwards, when `kept` leaves scope.
    reportPrintResult(print(sheet, m_printer, *shift, renderTestSheet));
}

} // namespace kartella::printing
