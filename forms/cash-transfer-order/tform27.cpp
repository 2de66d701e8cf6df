/*
 * Sets up the cash transfer order's entry window: its two amounts, each handed to
 * PaymentSlipWindow as three control names and a caption, and the handlers wired from the
 * generated description. Leaving an amount field passes that field's name to leaveAmount. Leaving
 * or choosing a payer looks its name up in tbl_Felado and, on an exact match, copies the record's
 * address into three fields.
 */
#include "forms/cash-transfer-order/tform27.h"

#include "data/database.h"
#include "data_ui/pickers.h"

#include <QComboBox>
#include <QLineEdit>

namespace kartella {

TForm27::TForm27(const WindowContext& context, QWidget* parent)
    : PaymentSlipWindow(QStringLiteral("TForm27"), context,
                        {{"Edit8", "Edit2", "Edit5", QStringLiteral("Feladóvevény összege")},
                         {"Edit1", "Edit3", "Edit7", QStringLiteral("Megbízás összege")}},
                        parent) {
    wire(described::TForm27Handlers(*this));
}

void TForm27::Edit8Exit() {
    leaveAmount(QStringLiteral("Edit8"));
}

void TForm27::Edit1Exit() {
    leaveAmount(QStringLiteral("Edit1"));
}

void TForm27::ComboBox1Exit() {
    // Without an exact name match the three fields keep whatever was typed.
    if (const auto payer = leavePicker(ui.ComboBox1, database().tbl_Felado))
        showAddress(*payer, "Edit14", "Edit15", "Edit10");
}

void TForm27::ComboBox2Click() {
    // Runs only when the user chooses a name from the list, never when the field is left.
    if (const auto payer = leavePicker(ui.ComboBox2, database().tbl_Felado))
        showAddress(*payer, "Edit4", "Edit6", "Edit11");
}

} // namespace kartella
