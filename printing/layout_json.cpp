// Reading a layout description.
//
// One JSON object per layout window, all lengths in millimetres, all keys optional unless marked:
//
//   {
//     "window": "TForm7",                      required: the layout window's name
//     "title": "Boríték C6",                   the form's name as a clerk knows it; names saved files
//     "entry": "C6 - 114*162",                 the text under which a window offers this layout
//     "report": "QRPQuickrep1",                the report object's name
//     "zoom": "100" | "fit" | "width",         the preview's initial zoom (default "100")
//     "table": "Partner",                      bound layouts only: the table whose records print
//     "page": {
//       "orientation": "portrait" | "landscape",
//       "paper": "A4" | "custom",              A4 fixes width and length from the orientation
//       "width": 162.0, "length": 114.0,       custom paper only (required there)
//       "margins": { "top": 0, "bottom": 0, "left": 0, "right": 0 },
//       "columns": 1, "columnSpacing": 0       columns: a whole number, at least 1
//     },
//     "defaults": {                            values for every element that does not state its own
//       "font": { ... },                       as an element's "font", key by key
//       "align": "left",
//       "opaque": true,
//       "autoSize": false                      labels and data-labels alike (memos never auto-size)
//     },
//     "bands": [ {                             required, at least one
//       "name": "DetailBand1",                 required
//       "kind": "detail" | "subdetail",
//       "height": 114.0,                       required
//       "transparent": true,                   false: the band's area is filled white first
//       "elements": [ {                        in drawing order (below)
//         "name": "QRLabel1",                  required, unique in the layout
//         "kind": "label" | "data-label" | "memo" | "check-box" | "shape" | "picture"
//                 | "positioning-picture",     required
//         "box": [left, top, width, height],   required, from the band's top-left corner
//         "text": "...",                       labels: caption (printed whole, prepare.cpp);
//                                              memos: lines joined by "\r"
//         "field": "NEV",                      data-labels: the field shown (required there)
//         "font": { "family": "Arial", "size": 10, "bold": false, "italic": false,
//                   "underline": false },      each key falls back to "defaults", then to these
//         "align": "left" | "centre" | "right",
//         "autoSize": false,                   without "defaults": labels false, data-labels true
//         "autoStretch": false,
//         "shrink": false,                     fixed boxes: a run-time value shrinks to fit (below)
//         "opaque": true,
//         "rotation": 0,                       degrees, counter-clockwise
//         "ticked": false,                     check boxes
//         "shape": "rectangle" | "ellipse",    shapes
//         "image": ":/forms/logo.png"          pictures
//       } ]
//     } ]
//   }
//
// Values written at run time (what an entry window prints) never run past their place unseen:
//   - A fixed box (no "autoSize") breaks a value into lines at its width; lines below its bottom do
//     not print. With "shrink": true the font shrinks instead, in tenths of a point, just enough for
//     every line to fit the box (the box stays as it is); a value that does not fit even at 4 pt
//     prints at 4 pt with the lines that fit.
//   - A label that grows with its value ("autoSize") grows from its alignment edge up to the frame
//     line of its cell: the smallest "rectangle" shape of its band that holds the point it grows
//     from (its left or right edge, or its centre, along its design height), 0.5 mm inside that line;
//     without such a shape, up to the band's edge, which ends at the page's margins. A value wider
//     than that keeps its one line and shrinks, just enough, to fit the cell; below 4 pt it is cut at
//     the cell's edge. One rule for every such cell, so that no value crosses a frame or the page edge.
//   prepare() reports every value it shrank or cut with the pages; the entry window warns before
//   printing one that was cut.
//
// Drawing order is the order of "elements": each element is drawn over the ones before it, and an
// opaque text element hides what lies under its box. Form layout files list shapes first, then
// labels, then check boxes, then pictures, so that frames never cover text and crosses and
// pictures are never covered; a form that needs otherwise (the B6 envelope draws its stamp box
// over the address labels) keeps the order its form needs. A positioning picture may stand anywhere:
// it is never drawn.
//
// Unknown keys are refused, so that a misspelt key cannot silently fall back to a default, and so
// is a value of the wrong type (a string where a number belongs, a number where a string belongs);
// the error names the key.

#include "printing/layout.h"

#include "common/strict_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

namespace kartella::printing {

namespace {

[[noreturn]] void fail(const QString& where, const QString& what) {
    throw LayoutError(QStringLiteral("Hibás nyomtatási kép (%1): %2").arg(where, what));
}

[[noreturn]] void wrongType(const QString& where, const QString& key, const char* expected) {
    fail(where, QStringLiteral("\"%1\" értéke nem %2").arg(key, QString::fromUtf8(expected)));
}

void checkKeys(const QJsonObject& object, const QStringList& allowed, const QString& where) {
    json::refuseUnknownKeys(object, allowed, where, fail);
}

void require(const QJsonObject& object, const QString& key, const QString& where) {
    if (!object.contains(key))
        fail(where, QStringLiteral("hiányzik: \"%1\"").arg(key));
}

QJsonObject objectValue(const QJsonObject& parent, const QString& key, const QString& where) {
    if (!parent.contains(key))
        return {};
    if (!parent.value(key).isObject())
        wrongType(where, key, "objektum");
    return parent.value(key).toObject();
}

QJsonArray arrayValue(const QJsonObject& parent, const QString& key, const QString& where) {
    if (!parent.contains(key))
        return {};
    if (!parent.value(key).isArray())
        wrongType(where, key, "tömb");
    return parent.value(key).toArray();
}

QJsonObject arrayItem(const QJsonValue& value, const QString& key, const QString& where) {
    if (!value.isObject())
        fail(where, QStringLiteral("\"%1\" elemei objektumok").arg(key));
    return value.toObject();
}

double number(const QJsonObject& object, const QString& key, double fallback, const QString& where) {
    if (!object.contains(key))
        return fallback;
    if (!object.value(key).isDouble())
        wrongType(where, key, "szám");
    return object.value(key).toDouble();
}

Mm length(const QJsonObject& object, const QString& key, Mm fallback, const QString& where) {
    return Mm(number(object, key, fallback.value(), where));
}

Mm requiredLength(const QJsonObject& object, const QString& key, const QString& where) {
    require(object, key, where);
    return length(object, key, Mm(0), where);
}

int wholeNumber(const QJsonObject& object, const QString& key, int fallback, const QString& where) {
    const double value = number(object, key, fallback, where);
    if (value != std::floor(value) || std::abs(value) > 1e6)
        wrongType(where, key, "egész szám");
    return int(value);
}

bool flag(const QJsonObject& object, const QString& key, bool fallback, const QString& where) {
    if (!object.contains(key))
        return fallback;
    if (!object.value(key).isBool())
        wrongType(where, key, "logikai érték");
    return object.value(key).toBool();
}

QString text(const QJsonObject& object, const QString& key, const QString& fallback, const QString& where) {
    if (!object.contains(key))
        return fallback;
    if (!object.value(key).isString())
        wrongType(where, key, "szöveg");
    return object.value(key).toString();
}

QString requiredName(const QJsonObject& object, const QString& key, const QString& where) {
    require(object, key, where);
    const QString name = text(object, key, {}, where);
    if (name.isEmpty())
        fail(where, QStringLiteral("üres \"%1\"").arg(key));
    return name;
}

template <typename T>
T choice(const QJsonObject& object, const QString& key, T fallback,
         std::initializer_list<std::pair<const char*, T>> options, const QString& where) {
    if (!object.contains(key))
        return fallback;
    const QString value = text(object, key, {}, where);
    for (const auto& [word, result] : options)
        if (value == QLatin1String(word))
            return result;
    fail(where, QStringLiteral("\"%1\" értéke hibás: \"%2\"").arg(key, value));
}

Alignment alignment(const QJsonObject& object, Alignment fallback, const QString& where) {
    return choice<Alignment>(object, "align", fallback,
                             {{"left", Alignment::Left},
                              {"centre", Alignment::Centre},
                              {"center", Alignment::Centre},
                              {"right", Alignment::Right}},
                             where);
}

// A font: each key stated overrides `base`.
FontSpec parseFont(const QJsonObject& object, const FontSpec& base, const QString& where) {
    checkKeys(object, {"family", "size", "bold", "italic", "underline"}, where);
    FontSpec font = base;
    font.family = text(object, "family", font.family, where);
    font.pointSize = number(object, "size", font.pointSize, where);
    if (font.pointSize <= 0)
        fail(where, QStringLiteral("a betűméret hibás"));
    font.bold = flag(object, "bold", font.bold, where);
    font.italic = flag(object, "italic", font.italic, where);
    font.underline = flag(object, "underline", font.underline, where);
    return font;
}

// The layout-wide values elements fall back to.
struct ElementDefaults {
    FontSpec font;
    Alignment alignment = Alignment::Left;
    bool opaque = true;
    std::optional<bool> autoSize; // unset: labels false, data-labels true
};

ElementDefaults parseDefaults(const QJsonObject& object, const QString& where) {
    checkKeys(object, {"font", "align", "opaque", "autoSize"}, where);
    ElementDefaults defaults;
    defaults.font =
        parseFont(objectValue(object, "font", where), FontSpec{}, where + QStringLiteral(".font"));
    defaults.alignment = alignment(object, Alignment::Left, where);
    defaults.opaque = flag(object, "opaque", true, where);
    if (object.contains("autoSize"))
        defaults.autoSize = flag(object, "autoSize", false, where);
    return defaults;
}

Element parseElement(const QJsonObject& object, const ElementDefaults& defaults, const QString& bandWhere) {
    QString where = bandWhere + QStringLiteral(".elements");
    checkKeys(object,
              {"name", "kind", "box", "text", "field", "font", "align", "autoSize", "autoStretch", "shrink",
               "opaque", "rotation", "ticked", "shape", "image"},
              where);
    Element e;
    e.name = requiredName(object, "name", where);
    where = e.name;
    require(object, "kind", where);
    e.kind = choice<ElementKind>(object, "kind", ElementKind::Label,
                                 {{"label", ElementKind::Label},
                                  {"data-label", ElementKind::DataLabel},
                                  {"memo", ElementKind::Memo},
                                  {"check-box", ElementKind::CheckBox},
                                  {"shape", ElementKind::Shape},
                                  {"picture", ElementKind::Picture},
                                  {"positioning-picture", ElementKind::PositioningPicture}},
                                 where);
    require(object, "box", where);
    const QJsonArray box = arrayValue(object, "box", where);
    if (box.size() != 4 ||
        !std::all_of(box.begin(), box.end(), [](const QJsonValue& v) { return v.isDouble(); }))
        fail(where, QStringLiteral("a \"box\" négy szám: bal, felső, szélesség, magasság"));
    e.box = {Mm(box[0].toDouble()), Mm(box[1].toDouble()), Mm(box[2].toDouble()), Mm(box[3].toDouble())};
    if (e.box.width < Mm(0) || e.box.height < Mm(0))
        fail(where, QStringLiteral("negatív méret"));
    e.text = text(object, "text", {}, where);
    e.field = text(object, "field", {}, where);
    if (e.kind == ElementKind::DataLabel && e.field.isEmpty())
        fail(where, QStringLiteral("a mezőhöz kötött feliratnak kell \"field\""));
    e.font = parseFont(objectValue(object, "font", where), defaults.font, where + QStringLiteral(".font"));
    e.alignment = alignment(object, defaults.alignment, where);
    e.autoSize =
        flag(object, "autoSize", defaults.autoSize.value_or(e.kind == ElementKind::DataLabel), where);
    if (e.kind == ElementKind::Memo)
        e.autoSize = false;
    e.autoStretch = flag(object, "autoStretch", false, where);
    e.shrinkToFit = flag(object, "shrink", false, where);
    e.opaque = flag(object, "opaque", defaults.opaque, where);
    e.rotation = number(object, "rotation", 0.0, where);
    e.ticked = flag(object, "ticked", false, where);
    e.shape =
        choice<ShapeKind>(object, "shape", ShapeKind::Rectangle,
                          {{"rectangle", ShapeKind::Rectangle}, {"ellipse", ShapeKind::Ellipse}}, where);
    e.image = text(object, "image", {}, where);
    return e;
}

} // namespace

Layout Layout::fromJson(const QByteArray& json) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (doc.isNull() || !doc.isObject())
        fail(QStringLiteral("JSON"), error.errorString());
    const QJsonObject root = doc.object();
    checkKeys(root, {"window", "title", "entry", "report", "zoom", "table", "page", "defaults", "bands"},
              QStringLiteral("JSON"));

    Layout layout;
    layout.m_windowName = requiredName(root, "window", QStringLiteral("JSON"));
    const QString where = layout.m_windowName;
    layout.m_title = text(root, "title", {}, where);
    layout.m_entry = text(root, "entry", {}, where);
    layout.m_reportName = text(root, "report", QStringLiteral("QRPQuickrep1"), where);
    layout.m_table = text(root, "table", {}, where);
    layout.m_zoom = choice<PreviewZoom>(
        root, "zoom", PreviewZoom::Percent100,
        {{"100", PreviewZoom::Percent100}, {"fit", PreviewZoom::Fit}, {"width", PreviewZoom::PageWidth}},
        where);

    const QString pageWhere = where + QStringLiteral(".page");
    const QJsonObject page = objectValue(root, "page", where);
    checkKeys(page, {"orientation", "paper", "width", "length", "margins", "columns", "columnSpacing"},
              pageWhere);
    PageSetup& setup = layout.m_page;
    setup.orientation = choice<Orientation>(
        page, "orientation", Orientation::Portrait,
        {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}}, pageWhere);
    setup.paper =
        choice<Paper>(page, "paper", Paper::A4, {{"A4", Paper::A4}, {"custom", Paper::Custom}}, pageWhere);
    if (setup.paper == Paper::Custom) {
        setup.width = requiredLength(page, "width", pageWhere);
        setup.length = requiredLength(page, "length", pageWhere);
    } else {
        layout.setOrientation(setup.orientation);
    }
    const QString marginsWhere = pageWhere + QStringLiteral(".margins");
    const QJsonObject margins = objectValue(page, "margins", pageWhere);
    checkKeys(margins, {"top", "bottom", "left", "right"}, marginsWhere);
    setup.topMargin = length(margins, "top", Mm(0), marginsWhere);
    setup.bottomMargin = length(margins, "bottom", Mm(0), marginsWhere);
    setup.leftMargin = length(margins, "left", Mm(0), marginsWhere);
    setup.rightMargin = length(margins, "right", Mm(0), marginsWhere);
    setup.columns = wholeNumber(page, "columns", 1, pageWhere);
    if (setup.columns < 1)
        fail(pageWhere, QStringLiteral("legalább egy hasáb kell"));
    setup.columnSpacing = length(page, "columnSpacing", Mm(0), pageWhere);

    const ElementDefaults defaults =
        parseDefaults(objectValue(root, "defaults", where), where + QStringLiteral(".defaults"));

    require(root, "bands", where);
    const QJsonArray bands = arrayValue(root, "bands", where);
    if (bands.isEmpty())
        fail(where, QStringLiteral("nincs sáv"));
    QSet<QString> names;
    const QString bandsWhere = where + QStringLiteral(".bands");
    for (const QJsonValue& bandValue : bands) {
        const QJsonObject b = arrayItem(bandValue, "bands", where);
        checkKeys(b, {"name", "kind", "height", "transparent", "elements"}, bandsWhere);
        Band band;
        band.name = requiredName(b, "name", bandsWhere);
        const QString bandWhere = where + '.' + band.name;
        band.kind =
            choice<BandKind>(b, "kind", BandKind::Detail,
                             {{"detail", BandKind::Detail}, {"subdetail", BandKind::SubDetail}}, bandWhere);
        band.height = requiredLength(b, "height", bandWhere);
        band.transparent = flag(b, "transparent", true, bandWhere);
        for (const QJsonValue& elementValue : arrayValue(b, "elements", bandWhere)) {
            Element e = parseElement(arrayItem(elementValue, "elements", bandWhere), defaults, bandWhere);
            if (names.contains(e.name))
                fail(where, QStringLiteral("kétszer szereplő elemnév: %1").arg(e.name));
            names.insert(e.name);
            band.elements.push_back(std::move(e));
        }
        layout.m_bands.push_back(std::move(band));
    }
    if (layout.m_bands.front().kind != BandKind::Detail)
        fail(where, QStringLiteral("az első sáv a részletező sáv"));
    return layout;
}

} // namespace kartella::printing
