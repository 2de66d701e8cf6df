#pragma once
// What the program's strict JSON readers (window descriptions, label sheets, layouts) share: the
// text must hold a JSON object, and a key the reader does not know is refused, so that a misspelt
// key never falls back to a default.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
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

// The JSON object the text holds; anything else (not JSON, or JSON that is not an object) is
// refused through `fail(source, what)`, which throws.
template <typename Fail> QJsonObject parseObject(const QByteArray& json, const QString& source, Fail fail) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        fail(source, error.errorString());
    if (!document.isObject())
        fail(source, QStringLiteral("nem objektum"));
    return document.object();
}

} // namespace kartella::json
