#include "printing/windows/short_date.h"

#include <QDate>
#include <QLocale>

namespace kartella::printing {

QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

} // namespace kartella::printing
