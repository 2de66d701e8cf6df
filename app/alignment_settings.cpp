#include "app/alignment_settings.h"

#include "data/config_store.h"
#include "data/table.h"
#include "data/table_defs.h"

#include <QCryptographicHash>

namespace kartella {

using printing::Mm;
using printing::Shift;

QString StoredAlignments::key(const QString& layoutWindow, const QString& printerName) {
    const QString whole = QStringLiteral("IGAZITAS|%1|%2").arg(layoutWindow, printerName);
    const int room = data::configTable().field(QStringLiteral("A"))->size;
    if (whole.size() <= room)
        return whole;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(whole.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    qsizetype kept = room - 1 - hash.size();
    if (whole.at(kept - 1).isHighSurrogate()) // never half a character
        --kept;
    return whole.left(kept) + '#' + hash;
}

QString StoredAlignments::valueText(const Shift& shift) {
    // Whole tenths, so that no "-0.0" is written.
    const auto tenths = [](Mm mm) { return QString::number(qRound(mm.value() * 10) / 10.0, 'f', 1); };
    return tenths(shift.dx) + ';' + tenths(shift.dy);
}

std::optional<Shift> StoredAlignments::parseValue(const QString& text) {
    const QStringList parts = text.split(';');
    if (parts.size() != 2)
        return std::nullopt;
    // The stored form is the typed form with a point: read it the same way.
    const std::optional<Mm> dx = printing::parseShiftText(parts[0]);
    const std::optional<Mm> dy = printing::parseShiftText(parts[1]);
    if (!dx || !dy)
        return std::nullopt;
    return Shift{*dx, *dy};
}

void StoredAlignments::refresh() {
    // A table that cannot be re-read now fails its key search next, which the store reports.
    try {
        m_config.refresh();
    } catch (const data::DatabaseError&) {
    }
}

Shift StoredAlignments::shift(const QString& layoutWindow, const QString& printerName) {
    refresh();
    const std::optional<QString> value = m_store.read(key(layoutWindow, printerName));
    if (!value)
        return {};
    return parseValue(*value).value_or(Shift{});
}

void StoredAlignments::setShift(const QString& layoutWindow, const QString& printerName, const Shift& shift) {
    // Found again as stored now, so that a key another copy added is overwritten, not doubled.
    refresh();
    m_store.write(key(layoutWindow, printerName), valueText(shift));
}

} // namespace kartella
