#include "forms/moving-notice/tform40.h"

#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kartella {

TForm40::TForm40(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm40"), context, parent) {
    wire(described::TForm40Handlers(*this));
}

void TForm40::BitBtn1Click() {
    printing::LayoutWindow& target = layout();
    target.setText("QRLabel8", printing::placeAndDate(ui.ComboBox1.currentText(), ui.DateTimePicker1.date()));
    // Three lines in one box, joined by carriage returns, so empty lines keep their place.
    target.setText("QRLabel15", ui.Edit4.text() + '\r' + ui.Edit5.text() + '\r' + ui.Edit6.text());
    target.setText("QRLabel28",
                   printing::placeAndDate(ui.ComboBox3.currentText(), ui.DateTimePicker2.date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
