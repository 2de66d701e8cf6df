#include "printing/alignment.h"

#include <QLocale>
#include <QRegularExpression>

namespace kartella::printing {

namespace {
AlignmentStore* installed = nullptr;
} // namespace

std::optional<Mm> parseShiftText(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^([+-]?)(\d{1,2})(?:[.,](\d))?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Counted in tenths, so that 20,0 is exactly the limit.
    int tenths = m.captured(2).toInt() * 10 + (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (m.captured(1) == QStringLiteral("-"))
        tenths = -tenths;
    if (std::abs(tenths) > qRound(kMaxShift.value() * 10))
        return std::nullopt;
    return Mm(tenths / 10.0);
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
