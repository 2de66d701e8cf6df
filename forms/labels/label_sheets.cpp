// Reading the list of label sheets.
//
//   {
//     "$schema": "label-sheets.schema.json",   for editors; not read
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
// and fit its length. Unknown keys, values of the wrong type and values out of range are refused,
// naming the file, the line and the column (forms/labels/label-sheets.schema.json says the same for
// editors).

#include "forms/labels/label_sheets.h"

#include "common/json_reader.h"

#include <QFile>
#include <QSet>
#include <cmath>

namespace kartella {

namespace {

using json::Object;
using printing::Mm;

constexpr double kA4Width = 210.0;
constexpr double kA4Length = 297.0;
// Published sheet dimensions are given to a tenth of a millimetre at most.
constexpr double kSlack = 0.01;

Mm length(const Object& object, const QString& key, bool zeroAllowed) {
    const double value = object.number(key);
    if (value < 0 || (!zeroAllowed && value == 0) || value > kA4Length)
        object.failAt(key, QStringLiteral("\"%1\" érvénytelen hossz").arg(key));
    return Mm(value);
}

LabelSheet readSheet(const Object& json) {
    json.allowOnly(labelSheetKeys().value("sheet"));
    json.require({"name", "source", "columns", "rows", "width", "height"});
    LabelSheet sheet;
    sheet.name = json.name("name");
    sheet.source = json.name("source");
    sheet.columns = json.whole("columns", 1, 1, 1000);
    sheet.rows = json.whole("rows", 1, 1, 1000);
    sheet.labelWidth = length(json, "width", false);
    sheet.labelHeight = length(json, "height", false);
    const Mm across = sheet.labelWidth * double(sheet.columns);
    const Mm down = sheet.labelHeight * double(sheet.rows);
    if (json.has("margins")) {
        const Object margins = json.object("margins");
        margins.allowOnly(labelSheetKeys().value("margins"));
        margins.require(labelSheetKeys().value("margins"));
        sheet.topMargin = length(margins, "top", true);
        sheet.bottomMargin = length(margins, "bottom", true);
        sheet.leftMargin = length(margins, "left", true);
        sheet.rightMargin = length(margins, "right", true);
    } else {
        sheet.leftMargin = sheet.rightMargin = (Mm(kA4Width) - across) / 2.0;
        sheet.topMargin = sheet.bottomMargin = (Mm(kA4Length) - down) / 2.0;
    }
    const Mm width = sheet.leftMargin + across + sheet.rightMargin;
    const Mm used = sheet.topMargin + down + sheet.bottomMargin;
    if (std::abs(width.value() - kA4Width) > kSlack || sheet.leftMargin.value() < -kSlack)
        json.fail(QStringLiteral("a címkék nem töltik ki az A4-es lap szélességét"));
    if (used.value() > kA4Length + kSlack || sheet.topMargin.value() < -kSlack)
        json.fail(QStringLiteral("a címkék nem férnek el az A4-es lap hosszában"));
    return sheet;
}

std::vector<LabelSheet> readSheets(const Object& root) {
    root.allowOnly(labelSheetKeys().value("file"));
    const json::Array list = root.array("sheets");
    if (list.isEmpty())
        list.fail(QStringLiteral("\"sheets\" nem üres lista kell legyen"));
    std::vector<LabelSheet> sheets;
    QSet<QString> names;
    for (const json::Value& value : list.items()) {
        const Object json = value.toObject();
        LabelSheet sheet = readSheet(json);
        if (names.contains(sheet.name))
            json.failAt("name", QStringLiteral("a \"%1\" név kétszer szerepel").arg(sheet.name));
        names.insert(sheet.name);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

} // namespace

QMap<QString, QStringList> labelSheetKeys() {
    return {{"file", {"$schema", "sheets"}},
            {"sheet", {"name", "source", "columns", "rows", "width", "height", "margins"}},
            {"margins", {"top", "bottom", "left", "right"}}};
}

std::vector<LabelSheet> parseLabelSheets(const QByteArray& json, const QString& source) {
    try {
        const json::Document document(json, source);
        return readSheets(document.root());
    } catch (const json::Error& error) {
        throw LabelSheetsError(QStringLiteral("Hibás címkelap-lista: %1").arg(error.text()));
    }
}

const std::vector<LabelSheet>& commonLabelSheets() {
    static const std::vector<LabelSheet> sheets = [] {
        const QString path = QStringLiteral(":/label-sheets/label-sheets.json");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw LabelSheetsError(QStringLiteral("A címkelap-lista nem olvasható: %1").arg(path));
        return parseLabelSheets(file.readAll(), path);
    }();
    return sheets;
}

} // namespace kartella
