#pragma once
// Texts the entry windows compose from several values before printing them.

#include "data_ui/pickers.h"

#include <QString>

class QDate;

namespace kartella::printing {

// A party's address on one line: the postal code, a blank, the settlement, the separator that the
// form uses before the street (", " or "," or " "), the street.
QString addressLine(const PartyRecord& party, const QString& beforeStreet);

// The place-and-date line of the forms: the place as typed, ", ", the date in the short date
// format of the regional settings.
QString placeAndDate(const QString& place, const QDate& date);

} // namespace kartella::printing
