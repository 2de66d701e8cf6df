#pragma once
// The check digits of Hungarian bank account numbers and tax numbers, which catch most single
// mistyped digits before an order for pre-printed slips goes out with a wrong number.

#include <QString>
#include <optional>

namespace kartella {

// An account number of 16 or 24 digits (no separators) carries two check digits: the 8th closes
// the first eight digits, the last closes all the digits after the first eight (8 or 16 of them).
// For each part the digits are weighted 9, 7, 3, 1, 9, 7, 3, 1, ... from its start, and the
// weighted sum of a right part is divisible by 10. Gives the place (from 0) of the first check
// digit that does not fit, or nothing when both fit. Any other text is not checked (nothing).
std::optional<int> failingAccountCheckDigit(const QString& digits);

// A tax number's first eight digits: the 8th is (10 - the sum of the first seven weighted
// 9, 7, 3, 1, 9, 7, 3, mod 10) mod 10. The digits are taken in order, any other character left
// out ("15789934-2-51"). False also when the text holds fewer than eight digits.
bool taxNumberCheckDigitFits(const QString& taxNumber);

} // namespace kartella
