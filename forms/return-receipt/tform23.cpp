#include "forms/return-receipt/tform23.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"

#include <QComboBox>
#include <QLineEdit>

namespace kartella {

TForm23::TForm23(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm23"), context, parent) {
    wire(described::TForm23Handlers(*this));
}

void TForm23::ComboBox1Exit() {
    // The addressee's address: a blank after the postal code, a comma and no blank before the street.
    if (const auto addressee = leavePicker(ui.ComboBox1, database().tbl_Partner))
        ui.Edit2.setText(printing::addressLine(*addressee, QStringLiteral(",")));
}

void TForm23::ComboBox3Exit() {
    // The return address: single blanks only.
    if (const auto sender = leavePicker(ui.ComboBox2, database().tbl_Felado))
        ui.Edit4.setText(printing::addressLine(*sender, QStringLiteral(" ")));
}

} // namespace kartella
