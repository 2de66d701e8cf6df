// Reading the list of label sheets.
//
//   {
//     "sheets": [ {                            required, at least one
//       "name": "3x8 – 70x37 mm",              required, unique: the text the list shows
//       "source": "...",                       required: where the dimensions come from
//       "columns": 3, "rows": 8,               required, whole numbers, at least 1
//       "width": 70, "height": 37,             required: one label, in millimetres, above 0
//       "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 }
//     } ]                                      all four or none; none: the labels are centred
//   }                                          on the A4 portrait page
//
// The labels must span the page's width exactly (left margin + columns x width + right margin)
// and fit its length. Unknown keys and values of the wrong type are refused.

#include "forms/labels/label_sheets.h"

#include "common/strict_json.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <cmath>

namespace kartella {

namespace {

using printing::Mm;

constexpr double kA4Width = 210.0;
constexpr double kA4Length = 297.0;
// Published sheet dimensions are given to a tenth of a millimetre at most.
constexpr double kSlack = 0.01;

[[noreturn]] void fail(const QString& where, const QString& what) {
    throw LabelSheetsError(QStringLiteral("Hibás címkelap-lista (%1): %2").arg(where, what));
}

void checkKeys(const QJsonObject& object, const QStringList& allowed, const QString& where) {
    json::refuseUnknownKeys(object, allowed, where, fail);
    for (const QString& key : allowed)
        if (key != "margins" && !object.contains(key))
            fail(where, QStringLiteral("hiányzik: \"%1\"").arg(key));
}

QString text(const QJsonObject& object, const QString& key, const QString& where) {
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().trimmed().isEmpty())
        fail(where, QStringLiteral("\"%1\" nem üres szöveg kell legyen").arg(key));
    return value.toString();
}

int count(const QJsonObject& object, const QString& key, const QString& where) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || value.toDouble() != std::floor(value.toDouble()) || value.toDouble() < 1 ||
        value.toDouble() > 1000)
        fail(where, QStringLiteral("\"%1\" pozitív egész szám kell legyen").arg(key));
    return value.toInt();
}

Mm length(const QJsonObject& object, const QString& key, const QString& where, bool zeroAllowed) {
    const QJsonValue value = object.value(key);
    if (!value.isDouble() || !std::isfinite(value.toDouble()) || value.toDouble() < 0 ||
        (!zeroAllowed && value.toDouble() == 0) || value.toDouble() > kA4Length)
        fail(where, QStringLiteral("\"%1\" érvénytelen hossz").arg(key));
    return Mm(value.toDouble());
}

LabelSheet readSheet(const QJsonObject& json, const QString& where) {
    checkKeys(json, {"name", "source", "columns", "rows", "width", "height", "margins"}, where);
    LabelSheet sheet;
    sheet.name = text(json, "name", where);
    sheet.source = text(json, "source", where);
    sheet.columns = count(json, "columns", where);
    sheet.rows = count(json, "rows", where);
    sheet.labelWidth = length(json, "width", where, false);
    sheet.labelHeight = length(json, "height", where, false);
    const Mm across = sheet.labelWidth * double(sheet.columns);
    const Mm down = sheet.labelHeight * double(sheet.rows);
    if (json.contains("margins")) {
        if (!json["margins"].isObject())
            fail(where, QStringLiteral("\"margins\" objektum kell legyen"));
        const QJsonObject margins = json["margins"].toObject();
        checkKeys(margins, {"top", "bottom", "left", "right"}, where + ", margins");
        sheet.topMargin = length(margins, "top", where, true);
        sheet.bottomMargin = length(margins, "bottom", where, true);
        sheet.leftMargin = length(margins, "left", where, true);
        sheet.rightMargin = length(margins, "right", where, true);
    } else {
        sheet.leftMargin = sheet.rightMargin = (Mm(kA4Width) - across) / 2.0;
        sheet.topMargin = sheet.bottomMargin = (Mm(kA4Length) - down) / 2.0;
    }
    const Mm width = sheet.leftMargin + across + sheet.rightMargin;
    const Mm used = sheet.topMargin + down + sheet.bottomMargin;
    if (std::abs(width.value() - kA4Width) > kSlack || sheet.leftMargin.value() < -kSlack)
        fail(where, QStringLiteral("a címkék nem töltik ki az A4-es lap szélességét"));
    if (used.value() > kA4Length + kSlack || sheet.topMargin.value() < -kSlack)
        fail(where, QStringLiteral("a címkék nem férnek el az A4-es lap hosszában"));
    return sheet;
}

} // namespace

std::vector<LabelSheet> parseLabelSheets(const QByteArray& json, const QString& source) {
    const QJsonObject root = json::parseObject(json, source, fail);
    checkKeys(root, {"sheets"}, source);
    if (!root["sheets"].isArray() || root["sheets"].toArray().isEmpty())
        fail(source, QStringLiteral("\"sheets\" nem üres lista kell legyen"));
    std::vector<LabelSheet> sheets;
    QSet<QString> names;
    int number = 0;
    for (const QJsonValue& value : root["sheets"].toArray()) {
        const QString where = QStringLiteral("%1, %2. lap").arg(source).arg(++number);
        if (!value.isObject())
            fail(where, QStringLiteral("nem objektum"));
        LabelSheet sheet = readSheet(value.toObject(), where);
        if (names.contains(sheet.name))
            fail(where, QStringLiteral("a \"%1\" név kétszer szerepel").arg(sheet.name));
        names.insert(sheet.name);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

const std::vector<LabelSheet>& commonLabelSheets() {
    static const std::vector<LabelSheet> sheets = [] {
        const QString path = QStringLiteral(":/label-sheets/label-sheets.json");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            fail(path, QStringLiteral("nem olvasható"));
        return parseLabelSheets(file.readAll(), path);
    }();
    return sheets;
}

} // namespace kartella
