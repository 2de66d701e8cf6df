#include "printing/payment_slip_window.h"

#include "printing/amount_words.h"
#include "printing/layout_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

namespace kartella::printing {

PaymentSlipWindow::PaymentSlipWindow(const QString& windowName, const WindowContext& context,
                                     QList<AmountField> amounts, QWidget* parent)
    : EntryWindow(windowName, context, parent), m_amounts(std::move(amounts)) {
    // A wrong name fails when the window is created.
    for (const AmountField& field : m_amounts) {
        control<QLineEdit>(field.amount);
        control<QLineEdit>(field.moreWords);
        wordsElement(field);
    }
}

QString PaymentSlipWindow::wordsElement(const AmountField& field) const {
    control<QLineEdit>(field.words);
    if (const ControlDescription* words = description().control(field.words); !words->prints.isEmpty())
        return words->prints;
    throw std::logic_error(objectName().toStdString() + ": " + field.words.toStdString() +
                           " is no words field that prints");
}

void PaymentSlipWindow::leaveAmount(const QString& amount) {
    const auto field = std::find_if(m_amounts.cbegin(), m_amounts.cend(),
                                    [&](const AmountField& f) { return f.amount == amount; });
    if (field == m_amounts.cend())
        throw std::logic_error(amount.toStdString() + " is no amount field");
    const auto& amountField = control<QLineEdit>(field->amount);
    if (QApplication::focusWidget() == &control<QPushButton>(QStringLiteral("BitBtn1"))) {
        try {
            amountInWords(amountField.text());
        } catch (const std::runtime_error&) {
            return;
        }
    }
    const Element& firstLine = layout().layout().element(wordsElement(*field));
    amountFieldExit(amountField, control<QLineEdit>(field->words), control<QLineEdit>(field->moreWords),
                    firstLine);
}

void PaymentSlipWindow::BitBtn1Click() {
    // Checked before anything is written, so a refused print leaves the layout as it was.
    for (const AmountField& field : m_amounts)
        amountInWords(control<QLineEdit>(field.amount).text());
    EntryWindow::BitBtn1Click();
}

} // namespace kartella::printing
