#include "forms/authorization/tform46.h"

#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/short_date.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace kartella {

namespace {

// Each person block's place of birth, its date and the cell they print into.
struct BirthCell {
    const char* place;
    const char* date;
    const char* element;
};
constexpr BirthCell birthCells[]{
    {"ComboBox1", "DateTimePicker1", "QRLabel9"},
    {"ComboBox2", "DateTimePicker2", "QRLabel24"},
    {"ComboBox3", "DateTimePicker3", "QRLabel39"},
    {"ComboBox4", "DateTimePicker4", "QRLabel54"},
};

// Each organisation's name and seat, typed in two parts, and the cell they print into.
struct OrganisationCell {
    const char* first;
    const char* second;
    const char* element;
};
constexpr OrganisationCell organisationCells[]{
    {"Edit5", "Edit6", "QRLabel13"},
    {"Edit11", "Edit12", "QRLabel29"},
    {"Edit18", "Edit19", "QRLabel45"},
    {"Edit24", "Edit25", "QRLabel43"},
};

} // namespace

TForm46::TForm46(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm46"), context, parent) {
    wire(described::TForm46Handlers(*this));
}

void TForm46::BitBtn1Click() {
    printing::LayoutWindow& target = layout();
    for (const BirthCell& cell : birthCells)
        target.setText(cell.element, printing::placeAndDate(control<QComboBox>(cell.place).currentText(),
                                                            control<QDateEdit>(cell.date).date()));
    // The two parts joined by one blank even when either is empty.
    for (const OrganisationCell& cell : organisationCells)
        target.setText(cell.element,
                       control<QLineEdit>(cell.first).text() + ' ' + control<QLineEdit>(cell.second).text());
    // The end of the fixed period prints only when the mandate is for a fixed period.
    target.setText("QRLabel65",
                   ui.CheckBox5.isChecked() ? printing::shortDate(ui.DateTimePicker5.date()) : QString());
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
