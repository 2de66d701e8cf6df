#pragma once
// Numbers as a clerk types them, read by one set of rules in every field that takes a number:
// whole numbers with the usual thousands separators ("12 000", "12.000", and the no-break and
// narrow blanks a pasted amount brings), decimals with a comma or a point ("2,5", "0.5").
// Telling the clerk about a text that cannot be read is in ui/typed_number.h.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kartella {

namespace typed_number_detail {

inline bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The blanks a typed or pasted number may carry between its thousands, and the full stop.
inline bool isThousandsSeparator(QChar c) {
    switch (c.unicode()) {
    case u' ':
    case u'.':
    case 0x00A0: // no-break space
    case 0x2009: // thin space
    case 0x202F: // narrow no-break space
        return true;
    default:
        return false;
    }
}

// Without the blanks, no-break blanks and control characters around it.
inline QString stripped(const QString& text) {
    const auto ignored = [](QChar c) { return c.unicode() <= 32 || c.isSpace(); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && ignored(text[begin]))
        ++begin;
    while (end > begin && ignored(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The sign at `i`, if any: -1 or +1, and i moved past it.
inline int takeSign(const QString& text, qsizetype& i) {
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        return text[i++] == u'-' ? -1 : 1;
    return 1;
}

} // namespace typed_number_detail

// A whole number: surrounding blanks (and control characters, no-break blanks) ignored, an
// optional '+' or '-', then decimal digits, either all together or in groups of three after a
// first group of one to three digits, the groups separated by one blank, no-break blank, narrow
// blank, thin blank or full stop ("1 234 567", "1.234.567"). At most 18 digits. Nothing for any
// other text, the empty one included ("12,5", "1.23", "12  000", "1e3").
inline std::optional<qint64> parseWholeNumber(const QString& text) {
    using namespace typed_number_detail;
    const QString t = stripped(text);
    qsizetype i = 0;
    const int sign = takeSign(t, i);
    qint64 value = 0;
    int digits = 0;
    int groupDigits = 0;    // digits since the last separator (or the start)
    bool separated = false; // a separator has been seen
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            if (++digits > 18)
                return std::nullopt;
            ++groupDigits;
            value = value * 10 + (c.unicode() - u'0');
            continue;
        }
        // A separator closes a group: the first of one to three digits, every later one of three.
        if (!isThousandsSeparator(c) || groupDigits == 0 || groupDigits > 3 ||
            (separated && groupDigits != 3))
            return std::nullopt;
        separated = true;
        groupDigits = 0;
    }
    if (digits == 0 || (separated && groupDigits != 3))
        return std::nullopt;
    return sign * value;
}

// A decimal number: surrounding blanks ignored, an optional sign, digits, and optionally a decimal
// comma or point followed by digits ("2,5", "0.45", "-3"; not ",5" or "2,"); no thousands
// separators. At most 15 digits. Nothing for any other text, the empty one included.
inline std::optional<double> parseDecimalNumber(const QString& text) {
    using namespace typed_number_detail;
    const QString t = stripped(text);
    qsizetype i = 0;
    const int sign = takeSign(t, i);
    QString plain; // the digits with a point, as QString::toDouble reads them in any locale
    bool point = false;
    int digits = 0;
    int digitsAfterPoint = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isAsciiDigit(c)) {
            // Enough for any length a clerk types; the limit keeps the value exact.
            if (++digits > 15)
                return std::nullopt;
            if (point)
                ++digitsAfterPoint;
            plain += c;
        } else if ((c == u',' || c == u'.') && !point && digits > 0) {
            point = true;
            plain += u'.';
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || (point && digitsAfterPoint == 0))
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return sign * value;
}

} // namespace kartella
