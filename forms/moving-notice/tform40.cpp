#include "forms/moving-notice/tform40.h"

#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kartella {

TForm40::TForm40(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm40"), context, parent) {
    wire({});
}

void TForm40::BitBtn1Click() {
    printing::LayoutWindow& target = layout();
    target.setText("QRLabel8", printing::placeAndDate(control<QComboBox>("ComboBox1").currentText(),
                                                      control<QDateEdit>("DateTimePicker1").date()));
    // Three lines in one box, joined by carriage returns, so empty lines keep their place.
    target.setText("QRLabel15", control<QLineEdit>("Edit4").text() + '\r' +
                                    control<QLineEdit>("Edit5").text() + '\r' +
                                    control<QLineEdit>("Edit6").text());
    target.setText("QRLabel28", printing::placeAndDate(control<QComboBox>("ComboBox3").currentText(),
                                                       control<QDateEdit>("DateTimePicker2").date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
