/*
 * Joins party fields or a place and a shortDate() date with plain concatenation; nothing is
 * trimmed or checked for emptiness.
 */
#include "printing/windows/composed_texts.h"

#include "printing/windows/short_date.h"

#include <QDate>

namespace kartella::printing {

QString addressLine(const PartyRecord& party, const QString& beforeStreet) {
    return party.postalCode + ' ' + party.settlement + beforeStreet + party.street;
}

QString placeAndDate(const QString& place, const QDate& date) {
    return place + QStringLiteral(", ") + shortDate(date);
}

} // namespace kartella::printing
