#pragma once
// How entry windows' values read when they are printed.

#include <QString>

class QDate;

namespace kartella::printing {

// The text of a date as every printed date shows it: the short date format of the regional
// settings.
QString shortDate(const QDate& date);

} // namespace kartella::printing
