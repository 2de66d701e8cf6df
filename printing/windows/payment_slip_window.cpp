/*
 * Checks on construction that every amount field names existing controls and a first words line
 * that prints into a layout element. When an amount field is left, it reads the amount within
 * ±largestWordsAmount and writes it in words into both words lines. Before printing, it stops at
 * the first non-empty amount that cannot be read; otherwise the entry window's print runs.
 */
#include "printing/windows/payment_slip_window.h"

#include "printing/windows/amount_words.h"
#include "printing/windows/layout_window.h"
#include "ui/typed_number.h"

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
    // The element name is the description's `prints` for the first words line; an empty one means
    // that line prints nowhere, and that is refused.
    if (const ControlDescription* words = description().control(field.words); !words->prints.isEmpty())
        return words->prints;
    throw std::logic_error(objectName().toStdString() + ": " + field.words.toStdString() +
                           " is no words field that prints");
}

void PaymentSlipWindow::leaveAmount(const QString& amount) {
    const auto field = std::find_if(m_amounts.cbegin(), m_amounts.cend(),
                                    [&](const AmountField& f) { return f.amount == amount; });
    // Only names passed as `amount` in the constructor's list are accepted.
    if (field == m_amounts.cend())
        throw std::logic_error(amount.toStdString() + " is no amount field");
    const QString text = control<QLineEdit>(field->amount).text();
    if (trimBlanksAndControls(text).isEmpty())
        return;
    if (QApplication::focusWidget() == &control<QPushButton>(QStringLiteral("BitBtn1"))) {
        // parseWholeNumber only checks, without a message; a readable in-range value still goes on
        // to readWholeNumber below and gets its words.
        const std::optional<qint64> value = parseWholeNumber(text);
        if (!value || *value < -largestWordsAmount || *value > largestWordsAmount)
            return;
    }
    const std::optional<qint64> value =
        readWholeNumber(text, field->caption, -largestWordsAmount, largestWordsAmount);
    if (!value)
        return;
    // The words are measured against the layout element, so the split between the two lines
    // follows what the print can hold.
    writeAmountInWords(*value, control<QLineEdit>(field->words), control<QLineEdit>(field->moreWords),
                       layout().layout().element(wordsElement(*field)));
}

void PaymentSlipWindow::BitBtn1Click() {
    // Checked before anything is written, so a refused print leaves the layout as it was.
    for (const AmountField& field : m_amounts) {
        auto& amount = control<QLineEdit>(field.amount);
        if (trimBlanksAndControls(amount.text()).isEmpty())
            continue;
        // readWholeNumber names the field by its caption when it refuses; the focus then goes back
        // to that field and nothing is printed.
        if (!readWholeNumber(amount.text(), field.caption, -largestWordsAmount, largestWordsAmount)) {
            amount.setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    EntryWindow::BitBtn1Click();
}

} // namespace kartella::printing
