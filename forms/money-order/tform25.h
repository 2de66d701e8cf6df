#pragma once
// The postal money order's entry window: the blank pink form's picture with the sender's
// receipt, the coupon and the money order's entries laid over its boxes; the amounts are written
// out in words when their fields are left, and printing copies everything into the layout TForm26.

#include "forms/money-order/TForm25_controls.h"
#include "printing/windows/payment_slip_window.h"

namespace kartella {

class TForm25 : public printing::PaymentSlipWindow {
    Q_OBJECT
public:
    explicit TForm25(const WindowContext& context, QWidget* parent = nullptr);

    void Edit8Exit();     // the receipt's amount was left: its words
    void Edit9Exit();     // the money order's amount was left: its words
    void ComboBox1Exit(); // the sender picker was left
    void ComboBox2Exit(); // the addressee picker was left

protected:
    // The described controls by name and class (generated from TForm25.window.json).
    const described::TForm25 ui{controls()};
};

} // namespace kartella
