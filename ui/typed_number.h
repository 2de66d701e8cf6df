#pragma once
// Numbers typed into a field, read by the rules of common/typed_number.h; a text that cannot be
// read, or a number out of the field's range, is told to the clerk in Hungarian, naming the
// field, through the dialog seam.

#include "common/typed_number.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kartella {

// The whole number typed into the field captioned `fieldName`, when parseWholeNumber reads it and
// it lies between least and most. Otherwise the clerk is told, captioned "Figyelem:", that the
// field does not hold a whole number ("Oszlopok száma: '2,5' nem egész szám !") or one in range,
// and nothing is returned.
std::optional<qint64> readWholeNumber(const QString& text, const QString& fieldName, qint64 least,
                                      qint64 most);

// The same for a decimal number read by parseDecimalNumber ("Bal margó: 'két' nem szám !").
std::optional<double> readDecimalNumber(const QString& text, const QString& fieldName, double least,
                                        double most);

} // namespace kartella
