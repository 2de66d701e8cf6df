#include "ui/typed_number.h"

#include "ui/dialogs.h"

namespace kartella {

namespace {

using typed_number_detail::stripped;

// A whole number as the messages show it: thousands set off by blanks ("999 999 999 999").
QString grouped(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return value < 0 ? u'-' + digits : digits;
}

// A decimal number as the messages show it: a decimal comma, no trailing zeros.
QString decimalText(double value) {
    return QString::number(value, 'g', 12).replace(u'.', u',');
}

// The value read, when there is one in [least, most]; otherwise the clerk is told what is wrong
// with the field, and nothing is returned.
template <typename T>
std::optional<T> checked(std::optional<T> value, const QString& text, const QString& fieldName, T least,
                         T most, const QString& notANumber, QString (*shown)(T)) {
    const QString typed = stripped(text);
    if (!value) {
        dialogs().notice(QStringLiteral("%1: '%2' %3 !").arg(fieldName, typed, notANumber),
                         QStringLiteral("Figyelem:"));
        return std::nullopt;
    }
    if (*value < least || *value > most) {
        dialogs().notice(QStringLiteral("%1: '%2' nem %3 és %4 közötti szám !")
                             .arg(fieldName, typed, shown(least), shown(most)),
                         QStringLiteral("Figyelem:"));
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<qint64> readWholeNumber(const QString& text, const QString& fieldName, qint64 least,
                                      qint64 most) {
    return checked(parseWholeNumber(text), text, fieldName, least, most, QStringLiteral("nem egész szám"),
                   grouped);
}

std::optional<double> readDecimalNumber(const QString& text, const QString& fieldName, double least,
                                        double most) {
    return checked(parseDecimalNumber(text), text, fieldName, least, most, QStringLiteral("nem szám"),
                   decimalText);
}

} // namespace kartella
