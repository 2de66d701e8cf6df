#include "forms/posting-receipt/tform21.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"

#include <QComboBox>
#include <QLineEdit>

namespace kartella {

TForm21::TForm21(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm21"), context, parent) {
    wire(described::TForm21Handlers(*this));
}

void TForm21::ComboBox1Exit() {
    // The sender's address: a blank after the postal code, a comma and no blank before the street.
    if (const auto sender = leavePicker(ui.ComboBox1, database().tbl_Felado))
        ui.Edit2.setText(printing::addressLine(*sender, QStringLiteral(",")));
}

void TForm21::ComboBox3Exit() {
    // The addressee's address: single blanks only.
    if (const auto addressee = leavePicker(ui.ComboBox2, database().tbl_Partner))
        ui.Edit4.setText(printing::addressLine(*addressee, QStringLiteral(" ")));
}

} // namespace kartella
