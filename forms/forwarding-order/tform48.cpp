#include "forms/forwarding-order/tform48.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"
#include "printing/windows/fill.h"
#include "printing/windows/layout_window.h"
#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>

namespace kartella {

TForm48::TForm48(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm48"), context, parent) {
    wire({{"ComboBox3Exit", [this] { ComboBox3Exit(); }},
          {"ComboBox4Exit", [this] { ComboBox4Exit(); }},
          {"ComboBox6Exit", [this] { ComboBox6Exit(); }},
          {"ComboBox7Exit", [this] { ComboBox7Exit(); }}});
    // The previous and the new address.
    markPostalPair(control<QComboBox>("ComboBox3"), control<QComboBox>("ComboBox4"), database().tbl_Irsz);
    markPostalPair(control<QComboBox>("ComboBox6"), control<QComboBox>("ComboBox7"), database().tbl_Irsz);
}

void TForm48::ComboBox3Exit() {
    postalCodeLookup(control<QComboBox>("ComboBox3"), control<QComboBox>("ComboBox4"), database().tbl_Irsz);
}

void TForm48::ComboBox4Exit() {
    settlementLookup(control<QComboBox>("ComboBox4"), control<QComboBox>("ComboBox3"), database().tbl_Irsz);
}

void TForm48::ComboBox6Exit() {
    postalCodeLookup(control<QComboBox>("ComboBox6"), control<QComboBox>("ComboBox7"), database().tbl_Irsz);
}

void TForm48::ComboBox7Exit() {
    settlementLookup(control<QComboBox>("ComboBox7"), control<QComboBox>("ComboBox6"), database().tbl_Irsz);
}

void TForm48::BitBtn1Click() {
    const auto date = [this](const char* picker) {
        return printing::shortDate(control<QDateEdit>(picker).date());
    };
    // The period dates print only under their chosen option; otherwise they are emptied, so that
    // an earlier print's dates never linger.
    const bool fixedPeriod = control<QCheckBox>("CheckBox3").isChecked();
    const bool indefinitePeriod = control<QCheckBox>("CheckBox4").isChecked();
    printing::LayoutWindow& form = layout();
    form.setText("QRLabel45", fixedPeriod ? date("DateTimePicker1") : QString());
    form.setText("QRLabel44", fixedPeriod ? date("DateTimePicker2") : QString());
    form.setText("QRLabel48", indefinitePeriod ? date("DateTimePicker3") : QString());
    form.setText("QRLabel57", printing::placeAndDate(fieldText(control<QComboBox>("ComboBoxEx1")),
                                                     control<QDateEdit>("DateTimePicker4").date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
