#pragma once
// The entry window of a payment slip: an entry window whose amount fields write their amounts
// out in words when they are left, over the slip's second words line where the first cannot
// hold them, and whose print refuses an amount that cannot be read.

#include "printing/windows/entry_window.h"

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
        QString caption;   // how a message names the amount field
    };

    // Tells the clerk about the first amount field that cannot be read (a whole number of forints
    // whose magnitude is at most largestWordsAmount), puts the focus on it and
    // prints nothing; otherwise copies, prepares and previews as every entry window does.
    void BitBtn1Click() override;

protected:
    PaymentSlipWindow(const QString& windowName, const WindowContext& context, QList<AmountField> amounts,
                      QWidget* parent = nullptr);

    // What leaving the amount field does: an empty field (blanks and control characters only)
    // changes nothing; an amount read by readWholeNumber has its words written over both words
    // fields by writeAmountInWords, measured against the layout element the first of them prints
    // into; an amount that cannot be read is told and the words stay. When the focus has gone to
    // the print button, an amount that cannot be read is left to the print, which tells it and
    // prints nothing, so the message shows once.
    void leaveAmount(const QString& amount);

private:
    // The layout element the first words line prints into.
    QString wordsElement(const AmountField& field) const;

    QList<AmountField> m_amounts;
};

} // namespace kartella::printing
