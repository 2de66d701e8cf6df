#pragma once
// Whole amounts written out in Hungarian words, as the payment slips carry them beside the
// figures, and the routine the slips' amount fields run when the user leaves them.

#include "printing/layout.h"

#include <QString>
#include <QtGlobal>
#include <optional>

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

// Converts text to a signed 32-bit integer: an optional '+' or '-' followed by decimal digits
// only, nothing else (no blanks, separators or decimal part), within the 32-bit range.
// Anything else throws std::runtime_error "'<text>' is not a valid integer value" (UTF-8).
qint32 textToInt32(const QString& text);

// Removes the characters with a code of 32 (the blank) or below from both ends.
QString trimBlanksAndControls(const QString& text);

// The words of an amount field's text: nothing when the text, trimmed of blanks and control
// characters, is empty; otherwise NumberToWords of it converted by textToInt32, whose error
// propagates.
std::optional<QString> amountInWords(const QString& amountText);

// What an amount field does when the user leaves it: its text, trimmed of blanks and control
// characters, is empty -> nothing happens; otherwise it is converted by textToInt32 and the
// words field's whole text becomes NumberToWords of it. When the conversion fails the error
// propagates to the standard error report and the words field keeps its text.
void amountFieldExit(const QLineEdit& amount, QLineEdit& words);

// Words split where a fixed-size label of that font and width breaks them: `first` is the line
// it prints first (up to the last hyphen or blank that fits, or the characters that fit when
// none does), `rest` the remainder without the blanks at the break; empty when the words fit.
struct SplitWords {
    QString first;
    QString rest;
};
SplitWords splitAtFirstLine(const QString& words, const FontSpec& font, Mm width);

// The same exit for a slip whose words run over two lines: words that fit the label
// `firstLine` prints into replace the text of `words` and leave `moreWords` alone; words wider
// than that label go over both fields, split by splitAtFirstLine, each field's text replaced.
void amountFieldExit(const QLineEdit& amount, QLineEdit& words, QLineEdit& moreWords,
                     const Element& firstLine);

} // namespace kartella::printing
