/*
 * Runs the forwarding order's entry window. The previous and the new address each have a
 * postal-code box and a settlement box. Each pair is marked while it disagrees with tbl_Irsz, and
 * leaving either box completes the other from that table. Printing writes the period dates only
 * under their ticked options and a place-and-date line into the layout. It then hands over to
 * EntryWindow to copy the other entries and preview.
 */
#include "forms/forwarding-order/tform48.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/short_date.h"
#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace kartella {

TForm48::TForm48(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm48"), context, parent) {
    wire(described::TForm48Handlers(*this));
    // The previous and the new address.
    markPostalPair(ui.ComboBox3, ui.ComboBox4, database().tbl_Irsz);
    markPostalPair(ui.ComboBox6, ui.ComboBox7, database().tbl_Irsz);
}

void TForm48::ComboBox3Exit() {
    postalCodeLookup(ui.ComboBox3, ui.ComboBox4, database().tbl_Irsz);
}

void TForm48::ComboBox4Exit() {
    // A code already typed stays when Irsz gives it to this settlement; otherwise the settlement's
    // first code replaces it.
    settlementLookup(ui.ComboBox4, ui.ComboBox3, database().tbl_Irsz);
}

void TForm48::ComboBox6Exit() {
    postalCodeLookup(ui.ComboBox6, ui.ComboBox7, database().tbl_Irsz);
}

void TForm48::ComboBox7Exit() {
    settlementLookup(ui.ComboBox7, ui.ComboBox6, database().tbl_Irsz);
}

void TForm48::BitBtn1Click() {
    // The named date picker's date in the layout's short form.
    const auto date = [this](const char* picker) {
        return printing::shortDate(control<QDateEdit>(picker).date());
    };
    // The period dates print only under their chosen option; otherwise they are emptied, so that
    // an earlier print's dates never linger.
    const bool fixedPeriod = ui.CheckBox3.isChecked();
    const bool indefinitePeriod = ui.CheckBox4.isChecked();
    printing::LayoutWindow& form = layout();
    form.setText("QRLabel45", fixedPeriod ? date("DateTimePicker1") : QString());
    form.setText("QRLabel44", fixedPeriod ? date("DateTimePicker2") : QString());
    // CheckBox3 and CheckBox4 are read independently, so the fixed and the indefinite dates may
    // both print, or neither.
    form.setText("QRLabel48", indefinitePeriod ? date("DateTimePicker3") : QString());
    form.setText("QRLabel57", printing::placeAndDate(fieldText(ui.ComboBoxEx1), ui.DateTimePicker4.date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
