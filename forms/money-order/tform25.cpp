#include "forms/money-order/tform25.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"

#include <QComboBox>
#include <QLineEdit>

namespace kartella {

TForm25::TForm25(const WindowContext& context, QWidget* parent)
    : PaymentSlipWindow(QStringLiteral("TForm25"), context,
                        {{"Edit8", "Edit2", "Edit5", QStringLiteral("Feladóvevény összege")},
                         {"Edit9", "Edit12", "Edit13", QStringLiteral("Postautalvány összege")}},
                        parent) {
    wire(described::TForm25Handlers(*this));
}

void TForm25::Edit8Exit() {
    leaveAmount(QStringLiteral("Edit8"));
}

void TForm25::Edit9Exit() {
    leaveAmount(QStringLiteral("Edit9"));
}

void TForm25::ComboBox1Exit() {
    // The sender's address on the coupon: a blank after the postal code, a comma and no blank
    // before the street.
    if (const auto sender = leavePicker(ui.ComboBox1, database().tbl_Felado))
        ui.Edit3.setText(printing::addressLine(*sender, QStringLiteral(",")));
}

void TForm25::ComboBox2Exit() {
    // The addressee goes to the receipt field by field and to the money order with its name and
    // the settlement and street joined by a comma.
    const auto addressee = leavePicker(ui.ComboBox2, database().tbl_Partner);
    if (!addressee)
        return;
    ui.Edit11.setText(addressee->postalCode);
    ui.Edit6.setText(addressee->street);
    ui.Edit4.setText(addressee->settlement);
    ui.Edit14.setText(addressee->name);
    ui.Edit15.setText(addressee->settlement + u',' + addressee->street);
    ui.Edit16.setText(addressee->postalCode);
}

} // namespace kartella
