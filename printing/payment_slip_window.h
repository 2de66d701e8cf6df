#pragma once
// The entry window of a payment slip: an entry window whose amount fields write their amounts
// out in words when they are left, over the slip's second words line where the first cannot
// hold them, and whose print refuses an amount that is not a whole number.

#include "printing/entry_window.h"

#include <QList>

namespace kartella::printing {

class PaymentSlipWindow : public EntryWindow {
    Q_OBJECT
public:
    // An amount field and the two fields its words go into.
    struct AmountField {
        QString amount;
        QString words;     // the first words line
        QString moreWords; // the second words line
    };

    // Reports the conversion error of the first amount field that does not hold a whole number
    // and prints nothing; otherwise copies, prepares and previews as every entry window does.
    void BitBtn1Click() override;

protected:
    PaymentSlipWindow(const QString& windowName, const WindowContext& context, QList<AmountField> amounts,
                      QWidget* parent = nullptr);

    // What leaving the amount field does: amountFieldExit over its two words fields, measured
    // against the layout element the first of them prints into. When the focus has gone to the
    // print button, an amount that does not convert is left to the print, which reports it and
    // prints nothing, so the error shows once.
    void leaveAmount(const QString& amount);

private:
    // The layout element the first words line prints into.
    QString wordsElement(const AmountField& field) const;

    QList<AmountField> m_amounts;
};

} // namespace kartella::printing
