/*
 * Wires the company-head notification's window and, on printing, composes the report's place and
 * date into one line before the base class copies the entries and previews.
 */
#include "forms/company-head-notification/tform44.h"

#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"

#include <QComboBox>
#include <QDateEdit>

namespace kartella {

TForm44::TForm44(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm44"), context, parent) {
    wire(described::TForm44Handlers(*this));
}

void TForm44::BitBtn1Click() {
    // Set before the base call, whose preview would otherwise show the label without it.
    layout().setText("QRLabel33",
                     printing::placeAndDate(ui.ComboBox1.currentText(), ui.DateTimePicker3.date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
