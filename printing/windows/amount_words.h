#pragma once
// Whole amounts written out in Hungarian words, as the payment slips carry them beside the
// figures, and how the slips put them over their two words lines.

#include "printing/layout.h"

#include <QString>
#include <QtGlobal>

class QLineEdit;

namespace kartella::printing {

// The largest magnitude NumberToWords accepts (just under 10^12).
inline constexpr qint64 largestWordsAmount = 999'999'999'999;

// Writes value out in Hungarian: groups of milliárd, millió, ezer and units joined by "-",
// "egy" and "kettő" written in every compound, no blanks inside the words, the first letter
// capitalised (accented letters too, so 5 gives "Öt") and "Mínusz " before a negative value.
// 0 gives "Nulla". A magnitude above largestWordsAmount is a programming error: it throws
// std::logic_error "Assertion failure (<source file>, line <n>)".
QString NumberToWords(qint64 value);

// Removes the characters with a code of 32 (the blank) or below from both ends.
QString trimBlanksAndControls(const QString& text);

// Words split where a fixed-size label of that font and width breaks them: `first` is the line
// it prints first (up to the last hyphen or blank that fits, or the characters that fit when
// none does), `rest` the remainder without the blanks at the break; empty when the words fit.
struct SplitWords {
    QString first;
    QString rest;
};
SplitWords splitAtFirstLine(const QString& words, const FontSpec& font, Mm width);

// Writes an amount's words over a slip's two words lines: words that fit the label `firstLine`
// prints into go into `words` and empty `moreWords`; wider words go over both fields, split by
// splitAtFirstLine. Both lines are always written, so that neither keeps a word of an earlier
// amount.
void writeAmountInWords(qint64 amount, QLineEdit& words, QLineEdit& moreWords, const Element& firstLine);

} // namespace kartella::printing
