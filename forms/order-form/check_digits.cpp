#include "forms/order-form/check_digits.h"

#include <array>

namespace kartella {

namespace {

bool allDigits(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digit(QChar c) {
    return c.unicode() - u'0';
}

// The digits weighted 9, 7, 3, 1 repeating: a right part's sum is divisible by 10.
bool partFits(QStringView part) {
    static constexpr std::array<int, 4> weights{9, 7, 3, 1};
    int sum = 0;
    for (qsizetype i = 0; i < part.size(); ++i)
        sum += digit(part[i]) * weights[size_t(i % 4)];
    return sum % 10 == 0;
}

} // namespace

std::optional<int> failingAccountCheckDigit(const QString& digits) {
    if ((digits.size() != 16 && digits.size() != 24) || !allDigits(digits))
        return std::nullopt;
    const QStringView number(digits);
    if (!partFits(number.first(8)))
        return 7;
    if (!partFits(number.sliced(8)))
        return int(digits.size()) - 1;
    return std::nullopt;
}

bool taxNumberCheckDigitFits(const QString& taxNumber) {
    static constexpr std::array<int, 7> weights{9, 7, 3, 1, 9, 7, 3};
    QString digits;
    for (QChar c : taxNumber)
        if (c >= u'0' && c <= u'9')
            digits += c;
    if (digits.size() < 8)
        return false;
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digit(digits[qsizetype(i)]) * weights[i];
    return (10 - sum % 10) % 10 == digit(digits[7]);
}

} // namespace kartella
