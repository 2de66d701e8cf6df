// Reading a layout description.
//
// One JSON object per layout window, all lengths in millimetres, all keys optional unless marked:
//
//   {
//     "$schema": "../../printing/layout.schema.json",   for editors (layout.schema.json); not read
//     "window": "TForm7",                      required: the layout window's name
//     "title": "Boríték C6",                   the form's name as a clerk knows it; names saved files
//     "entry": "C6 - 114*162",                 the text under which a window offers this layout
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
//         "box": [left, top, width, height],   required, from the band's top-left corner; width and
//                                              height above 0; the box lies on the paper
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
//         "image": ":/forms/logo.png"          pictures: required, and the file must exist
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
// Each element kind takes only the keys that mean something for it (layoutFileKeys() lists them;
// printing/layout.schema.json says the same for editors). Unknown keys are refused, so that a
// misspelt key cannot silently fall back to a default, and so is a value of the wrong type or out
// of its range; the error names the file, the line and the column, and the key.

#include "printing/layout.h"

#include "common/json_reader.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <optional>

namespace kartella::printing {

namespace {

using json::Object;

const QStringList kTextKeys{"font", "align", "autoStretch", "shrink", "opaque", "rotation"};

// A length in millimetres that must be above zero (or at least zero where `zeroAllowed`).
Mm length(const Object& object, const QString& key, Mm fallback, bool zeroAllowed) {
    if (!object.has(key))
        return fallback;
    const double value = object.number(key);
    if (value < 0 || (!zeroAllowed && value == 0))
        object.failAt(
            key, QStringLiteral("\"%1\" értéke %2 kell legyen")
                     .arg(key, zeroAllowed ? QStringLiteral("legalább 0") : QStringLiteral("0-nál több")));
    return Mm(value);
}

Alignment alignment(const Object& object, Alignment fallback) {
    return object.choice<Alignment>("align", fallback,
                                    {{"left", Alignment::Left},
                                     {"centre", Alignment::Centre},
                                     {"center", Alignment::Centre},
                                     {"right", Alignment::Right}});
}

// A font: each key stated overrides `base`.
FontSpec parseFont(const Object& object, const FontSpec& base) {
    object.allowOnly(layoutFileKeys().value("font"));
    FontSpec font = base;
    font.family = object.text("family", font.family);
    if (object.has("family") && font.family.trimmed().isEmpty())
        object.failAt("family", QStringLiteral("üres \"family\""));
    if (object.has("size"))
        font.pointSize = length(object, "size", {}, false).value();
    font.bold = object.flag("bold", font.bold);
    font.italic = object.flag("italic", font.italic);
    font.underline = object.flag("underline", font.underline);
    return font;
}

// The layout-wide values elements fall back to.
struct ElementDefaults {
    FontSpec font;
    Alignment alignment = Alignment::Left;
    bool opaque = true;
    std::optional<bool> autoSize; // unset: labels false, data-labels true
};

ElementDefaults parseDefaults(const Object& object) {
    object.allowOnly(layoutFileKeys().value("defaults"));
    ElementDefaults defaults;
    defaults.font = parseFont(object.optionalObject("font"), FontSpec{});
    defaults.alignment = alignment(object, Alignment::Left);
    defaults.opaque = object.flag("opaque", true);
    if (object.has("autoSize"))
        defaults.autoSize = object.flag("autoSize", false);
    return defaults;
}

// The width of one column of the page and where the last column starts, from the paper's left edge.
struct Columns {
    Mm width;
    Mm lastLeft;
};

Columns columnsOf(const PageSetup& page) {
    const int n = page.columns;
    const Mm width =
        (page.width - page.leftMargin - page.rightMargin - page.columnSpacing * double(n - 1)) / double(n);
    return {width, page.leftMargin + (width + page.columnSpacing) * double(n - 1)};
}

constexpr double kA4Short = 210.0;
constexpr double kA4Long = 297.0;

// Boxes are compared with the paper to a thousandth of a millimetre, finer than any printer.
constexpr double kSlack = 0.001;

Element parseElement(const Object& object, const ElementDefaults& defaults, const PageSetup& page) {
    object.require({"name", "kind", "box"});
    Element e;
    e.name = object.name("name");
    e.kind = object.choice<ElementKind>("kind", ElementKind::Label,
                                        {{"label", ElementKind::Label},
                                         {"data-label", ElementKind::DataLabel},
                                         {"memo", ElementKind::Memo},
                                         {"check-box", ElementKind::CheckBox},
                                         {"shape", ElementKind::Shape},
                                         {"picture", ElementKind::Picture},
                                         {"positioning-picture", ElementKind::PositioningPicture}});
    object.allowOnly(layoutFileKeys().value(kindName(e.kind)));

    const json::Array box = object.array("box");
    const std::vector<json::Value> corners = box.items();
    if (corners.size() != 4 ||
        !std::all_of(corners.begin(), corners.end(), [](const json::Value& v) { return v.isNumber(); }))
        box.fail(QStringLiteral("a \"box\" négy szám: bal, felső, szélesség, magasság"));
    e.box = {Mm(corners[0].toNumber()), Mm(corners[1].toNumber()), Mm(corners[2].toNumber()),
             Mm(corners[3].toNumber())};
    if (e.box.width.value() <= 0 || e.box.height.value() <= 0)
        box.fail(QStringLiteral("a \"box\" szélessége és magassága 0-nál több kell legyen"));
    // The positioning picture is never printed: the scanned form may reach past the paper.
    if (e.kind != ElementKind::PositioningPicture) {
        const Columns columns = columnsOf(page);
        if (e.box.left.value() < -kSlack || e.box.top.value() < -kSlack)
            box.fail(QStringLiteral("a \"box\" a sáv bal felső sarkán kívül kezdődik"));
        if ((columns.lastLeft + e.box.right() - page.width).value() > kSlack)
            box.fail(QStringLiteral("a \"box\" jobbra túlnyúlik a papíron (%1 mm széles)")
                         .arg(page.width.value()));
        if ((page.topMargin + e.box.bottom() - page.length).value() > kSlack)
            box.fail(QStringLiteral("a \"box\" lefelé túlnyúlik a papíron (%1 mm hosszú)")
                         .arg(page.length.value()));
    }

    e.text = object.text("text", {});
    if (e.kind == ElementKind::DataLabel)
        e.field = object.name("field");
    e.font = parseFont(object.optionalObject("font"), defaults.font);
    e.alignment = alignment(object, defaults.alignment);
    e.autoSize = e.kind != ElementKind::Memo &&
                 object.flag("autoSize", defaults.autoSize.value_or(e.kind == ElementKind::DataLabel));
    e.autoStretch = object.flag("autoStretch", false);
    e.shrinkToFit = object.flag("shrink", false);
    e.opaque = object.flag("opaque", defaults.opaque);
    e.rotation = object.number("rotation", 0.0);
    if (std::abs(e.rotation) > 360)
        object.failAt("rotation", QStringLiteral("\"rotation\" értéke -360 és 360 fok között legyen"));
    e.ticked = object.flag("ticked", false);
    e.shape =
        object.choice<ShapeKind>("shape", ShapeKind::Rectangle,
                                 {{"rectangle", ShapeKind::Rectangle}, {"ellipse", ShapeKind::Ellipse}});
    if (e.kind == ElementKind::Picture || e.kind == ElementKind::PositioningPicture) {
        e.image = object.name("image");
        if (!QFile::exists(e.image))
            object.failAt("image", QStringLiteral("a kép nem található: %1").arg(e.image));
    }
    return e;
}

PageSetup parsePage(const Object& page) {
    page.allowOnly(layoutFileKeys().value("page"));
    PageSetup setup;
    setup.orientation = page.choice<Orientation>(
        "orientation", Orientation::Portrait,
        {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}});
    setup.paper = page.choice<Paper>("paper", Paper::A4, {{"A4", Paper::A4}, {"custom", Paper::Custom}});
    if (setup.paper == Paper::Custom) {
        page.require({"width", "length"});
        setup.width = length(page, "width", {}, false);
        setup.length = length(page, "length", {}, false);
    } else {
        for (const char* key : {"width", "length"})
            if (page.has(key))
                page.failAt(key, QStringLiteral("A4-es papírnak nincs \"%1\" értéke").arg(key));
        const bool portrait = setup.orientation == Orientation::Portrait;
        setup.width = Mm(portrait ? kA4Short : kA4Long);
        setup.length = Mm(portrait ? kA4Long : kA4Short);
    }
    const Object margins = page.optionalObject("margins");
    margins.allowOnly(layoutFileKeys().value("margins"));
    setup.topMargin = length(margins, "top", Mm(0), true);
    setup.bottomMargin = length(margins, "bottom", Mm(0), true);
    setup.leftMargin = length(margins, "left", Mm(0), true);
    setup.rightMargin = length(margins, "right", Mm(0), true);
    if (setup.leftMargin + setup.rightMargin >= setup.width)
        margins.fail(QStringLiteral("a bal és a jobb margó együtt nem érheti el a papír szélességét"));
    if (setup.topMargin + setup.bottomMargin >= setup.length)
        margins.fail(QStringLiteral("a felső és az alsó margó együtt nem érheti el a papír hosszát"));
    setup.columns = page.whole("columns", 1, 1, 1000);
    setup.columnSpacing = length(page, "columnSpacing", Mm(0), true);
    if (columnsOf(setup).width <= Mm(0))
        page.failAt("columnSpacing", QStringLiteral("a hasábok nem férnek el a papíron"));
    return setup;
}

} // namespace

// Reads a layout into the model; a friend of Layout.
class LayoutReader {
public:
    static Layout read(const Object& root);
};

Layout LayoutReader::read(const Object& root) {
    root.allowOnly(layoutFileKeys().value("layout"));
    root.require({"window", "bands"});
    Layout layout;
    layout.m_windowName = root.name("window");
    layout.m_title = root.text("title", {});
    layout.m_entry = root.text("entry", {});
    layout.m_table = root.text("table", {});
    layout.m_zoom = root.choice<PreviewZoom>(
        "zoom", PreviewZoom::Percent100,
        {{"100", PreviewZoom::Percent100}, {"fit", PreviewZoom::Fit}, {"width", PreviewZoom::PageWidth}});
    layout.m_page = parsePage(root.optionalObject("page"));
    const ElementDefaults defaults = parseDefaults(root.optionalObject("defaults"));

    const json::Array bands = root.array("bands");
    if (bands.isEmpty())
        bands.fail(QStringLiteral("nincs sáv"));
    QSet<QString> names;
    for (const json::Value& bandValue : bands.items()) {
        const Object b = bandValue.toObject();
        b.allowOnly(layoutFileKeys().value("band"));
        b.require({"name", "height"});
        Band band;
        band.name = b.name("name");
        band.kind = b.choice<BandKind>("kind", BandKind::Detail,
                                       {{"detail", BandKind::Detail}, {"subdetail", BandKind::SubDetail}});
        if (layout.m_bands.empty() && band.kind != BandKind::Detail)
            b.failAt("kind", QStringLiteral("az első sáv a részletező sáv"));
        band.height = length(b, "height", {}, false);
        band.transparent = b.flag("transparent", true);
        for (const json::Value& elementValue : b.optionalArray("elements").items()) {
            const Object object = elementValue.toObject();
            Element e = parseElement(object, defaults, layout.m_page);
            if (names.contains(e.name))
                object.failAt("name", QStringLiteral("kétszer szereplő elemnév: %1").arg(e.name));
            names.insert(e.name);
            band.elements.push_back(std::move(e));
        }
        layout.m_bands.push_back(std::move(band));
    }
    return layout;
}

QMap<QString, QStringList> layoutFileKeys() {
    static const QMap<QString, QStringList> keys = [] {
        const QStringList element{"name", "kind", "box"};
        return QMap<QString, QStringList>{
            {"layout", {"$schema", "window", "title", "entry", "zoom", "table", "page", "defaults", "bands"}},
            {"page", {"orientation", "paper", "width", "length", "margins", "columns", "columnSpacing"}},
            {"margins", {"top", "bottom", "left", "right"}},
            {"defaults", {"font", "align", "opaque", "autoSize"}},
            {"font", {"family", "size", "bold", "italic", "underline"}},
            {"band", {"name", "kind", "height", "transparent", "elements"}},
            {"label", element + kTextKeys + QStringList{"text", "autoSize"}},
            {"data-label", element + kTextKeys + QStringList{"field", "autoSize"}},
            {"memo", element + kTextKeys + QStringList{"text"}},
            {"check-box", element + QStringList{"ticked"}},
            {"shape", element + QStringList{"shape"}},
            {"picture", element + QStringList{"image"}},
            {"positioning-picture", element + QStringList{"image"}},
        };
    }();
    return keys;
}

Layout Layout::fromJson(const QByteArray& json, const QString& source) {
    try {
        const json::Document document(json, source.isEmpty() ? QStringLiteral("JSON") : source);
        return LayoutReader::read(document.root());
    } catch (const json::Error& error) {
        throw LayoutError(QStringLiteral("Hibás nyomtatási kép: %1").arg(error.text()));
    }
}

} // namespace kartella::printing
