#include "printing/alignment.h"

#include "common/typed_number.h"

#include <QLocale>
#include <cmath>

namespace kartella::printing {

namespace {
AlignmentStore* installed = nullptr;
} // namespace

std::optional<Mm> parseShiftText(const QString& text) {
    const std::optional<double> mm = parseDecimalNumber(text);
    if (!mm)
        return std::nullopt;
    // Counted in whole tenths, so that 20,0 is exactly the limit and 1,55 is refused.
    const double tenths = *mm * 10;
    const double whole = std::round(tenths);
    if (std::abs(tenths - whole) > 1e-6 || std::abs(whole) > std::round(kMaxShift.value() * 10))
        return std::nullopt;
    return Mm(whole / 10.0);
}

QString shiftText(Mm shift) {
    // Rounded to the tenth first, so that -0.04 shows as "0,0", not "-0,0".
    const int tenths = qRound(shift.value() * 10);
    return QLocale(QLocale::Hungarian, QLocale::Hungary)
        .toString(tenths / 10.0, 'f', 1)
        .replace(QChar(0x2212), QChar('-'));
}

AlignmentStore* alignmentStore() {
    return installed;
}

void setAlignmentStore(AlignmentStore* store) {
    installed = store;
}

} // namespace kartella::printing
