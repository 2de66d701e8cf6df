#include "forms/international-return-receipt/tform36.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"

#include <QComboBox>
#include <QLineEdit>

namespace kartella {

Tform36::Tform36(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("Tform36"), context, parent) {
    wire(described::Tform36Handlers(*this));
    // The return address's postal code and place.
    markPostalPair(ui.Edit3, ui.Edit1, database().tbl_Irsz);
}

void Tform36::ComboBox1Exit() {
    // The destination: a blank after the postal code, a comma and no blank before the street; the
    // partner's country is not part of the line.
    if (const auto addressee = leavePicker(ui.ComboBox1, database().tbl_Partner))
        ui.Edit4.setText(printing::addressLine(*addressee, QStringLiteral(",")));
}

void Tform36::ComboBox3Exit() {
    // The return address goes into the card's own lines for place, street and postal code; its
    // country is printed on the card.
    if (const auto sender = leavePicker(ui.ComboBox2, database().tbl_Felado))
        showAddress(*sender, "Edit1", "Edit2", "Edit3");
}

} // namespace kartella
