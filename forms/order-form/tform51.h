#pragma once
// The order form for personalised cash transfer orders: the entries laid over the picture of the
// blank order form; printing checks the e-mail address, the account numbers and the tax number,
// then draws the whole form on blank A4 through the layout TForm50 in a preview that does not
// block the entry window.

#include "forms/order-form/TForm51_controls.h"
#include "forms/order-form/issuing_office.h"
#include "printing/windows/entry_window.h"

#include <QString>

namespace kartella {

class TForm51 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm51(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox1Exit(); // the postal code was left: its settlement
    void ComboBox2Exit(); // the settlement was left: its postal code
    // Checks the entries; when they pass, fills the layout and shows or refreshes the preview.
    // After the checks that refuse a print, a bank account number or tax number whose check digit
    // does not fit is asked about ("... Biztosan így nyomtatja ?"): Yes prints, No goes back to
    // the field, which gets the focus.
    void BitBtn1Click() override;
    // "Címzett adatai...": the settings window of the office printed in the header.
    void officeButtonClick();

private:
    // The complaint about the first entry that fails its check, or an empty text.
    QString firstComplaint() const;
    // Whether the print goes on after asking about each number whose check digit does not fit.
    bool checkDigitsAccepted();

    IssuingOfficeWindow* m_officeWindow = nullptr; // made when first asked for

protected:
    // The described controls by name and class (generated from TForm51.window.json).
    const described::TForm51 ui{controls()};
};

} // namespace kartella
