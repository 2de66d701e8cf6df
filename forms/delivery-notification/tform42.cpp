/*
 * Wires the delivery notification's window and, on printing, writes one composed place-and-date
 * line before the base class copies the entries and previews.
 */
#include "forms/delivery-notification/tform42.h"

#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"

#include <QComboBox>
#include <QDateEdit>

namespace kartella {

TForm42::TForm42(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm42"), context, parent) {
    wire(described::TForm42Handlers(*this));
}

void TForm42::BitBtn1Click() {
    // Written first, so the line is already in the layout when the base call previews it.
    layout().setText("QRLabel18",
                     printing::placeAndDate(ui.ComboBox1.currentText(), ui.DateTimePicker2.date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
