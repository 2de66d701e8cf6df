#pragma once
// The cash transfer order's entry window: the blank yellow form's picture with the sender's
// receipt and the order's entries laid over its boxes; the amounts are written out in words when
// their fields are left, and printing copies everything into the layout TForm28.

#include "forms/cash-transfer-order/TForm27_controls.h"
#include "printing/windows/payment_slip_window.h"

namespace kartella {

class TForm27 : public printing::PaymentSlipWindow {
    Q_OBJECT
public:
    explicit TForm27(const WindowContext& context, QWidget* parent = nullptr);

    void Edit8Exit();      // the receipt's amount was left: its words
    void Edit1Exit();      // the order's amount was left: its words
    void ComboBox1Exit();  // the order's payer picker was left
    void ComboBox2Click(); // a payer was chosen from the receipt's list

protected:
    // The described controls by name and class (generated from TForm27.window.json).
    const described::TForm27 ui{controls()};
};

} // namespace kartella
