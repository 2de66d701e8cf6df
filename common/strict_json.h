#pragma once
// What the program's strict JSON readers (layouts, window descriptions, label sheets) share: a key
// the reader does not know is refused, so that a misspelt key never falls back to a default.

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace kartella::json {

// Refuses the first key of `object` that `allowed` does not hold through `fail(where, what)`, the
// reader's own error, which throws.
template <typename Fail>
void refuseUnknownKeys(const QJsonObject& object, const QStringList& allowed, const QString& where,
                       Fail fail) {
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!allowed.contains(it.key()))
            fail(where, QStringLiteral("ismeretlen kulcs: \"%1\"").arg(it.key()));
}

} // namespace kartella::json
