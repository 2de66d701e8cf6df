// Reading a window description.
//
// One JSON object per window, lengths in pixels; keys are optional unless marked:
//
//   {
//     "window": "TForm21",                     required: the window's name (its objectName)
//     "caption": "Feladóény nyomtatás:",       required: the title bar, exactly
//     "client": [663, 450],                    required: the client area
//     "border": "fixed" | "fixedSystemMenuOnly" | "sizeable"     default "fixed" (with minimise)
//     "layout": "TForm22",                     the layout the window prints through, or
//     "layouts": ["TForm7", ...],              several, of which the window chooses one
//     "scrolls": true,                         the whole client area scrolls
//     "tabOrder": ["BitBtn4", "BitBtn1", ...], default: the order of "controls"
//     "composed": ["QRLabel9"],                elements the window's code writes on every print
//     "fieldCaptions": { "QRLabel9": "Címzett" },   the field a clerk knows behind an element, where
//                                              no caption stands by its control (the warning
//                                              before printing names it)
//     "controls": [ {                          required, in creation order
//       "name": "Edit2",                       required, unique
//       "kind": "button" | "edit" | "combo" | "check" | "label" | "date" | "panel" | "bevel"
//               | "picture" | "scrollbox",    required
//       "parent": "Panel1",                    a panel, bevel or scroll box declared earlier
//       "box": [left, top] | [left, top, width] | [left, top, width, height],   required;
//                                              a missing or 0 width or height takes the natural size
//       "caption": "...",                      buttons, check boxes, labels ("\n" breaks a line)
//       "limit": 25,                           edits and combos: the most characters that can be typed
//       "prints": "QRLabel2",                  the layout element it is copied into
//       "items": ["A4 - Álló", ...],           combos: a fixed list
//       "list": { "table": "Partner", "field": "NEV" },   combos: read from a table on every showing
//       "font": { "size": 8, "bold": true, "italic": false, "underline": false },
//       "color": "#800000",                    labels: text colour; panels: background
//       "wrap": true,                          labels and check boxes: the caption wraps
//       "captionLeft": true,                   check boxes: the caption stands left of the box
//       "vertical": true,                      labels: one letter a line
//       "style": "lowered" | "raised" | "flat",    panels
//       "picture": ":/pictures/...svg",        pictures: stretched to the box
//       "content": [width, height],            scroll boxes: the scrolled area
//       "format": "yyyy/MM/dd",                date pickers: the picker's own display format
//       "onExit": "ComboBox1Exit", "onClick": "Button1Click", "onSelect": "ComboBox2Change"
//     } ]
//   }
//
// Unknown keys and values of the wrong type are refused, so that a misspelt key never falls back
// to a default silently.

#include "ui/window_description.h"

#include "common/strict_json.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace kartella {

namespace {

[[noreturn]] void fail(const QString& where, const QString& what) {
    throw WindowDescriptionError(QStringLiteral("Hibás ablakleírás (%1): %2").arg(where, what));
}

void checkKeys(const QJsonObject& object, const QStringList& allowed, const QString& where) {
    json::refuseUnknownKeys(object, allowed, where, fail);
}

QString string(const QJsonObject& object, const QString& key, const QString& where, bool required = false) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined()) {
        if (required)
            fail(where, QStringLiteral("hiányzik: \"%1\"").arg(key));
        return {};
    }
    if (!value.isString())
        fail(where, QStringLiteral("\"%1\" szöveg kell legyen").arg(key));
    return value.toString();
}

bool boolean(const QJsonObject& object, const QString& key, const QString& where) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool())
        fail(where, QStringLiteral("\"%1\" logikai érték kell legyen").arg(key));
    return value.toBool();
}

int integer(const QJsonValue& value, const QString& key, const QString& where) {
    if (!value.isDouble() || value.toDouble() != double(value.toInt()))
        fail(where, QStringLiteral("\"%1\" egész szám kell legyen").arg(key));
    return value.toInt();
}

QList<int> integers(const QJsonObject& object, const QString& key, const QString& where, qsizetype least,
                    qsizetype most) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        fail(where, QStringLiteral("\"%1\" számok listája kell legyen").arg(key));
    const QJsonArray array = value.toArray();
    if (array.size() < least || array.size() > most)
        fail(where, QStringLiteral("\"%1\" %2-%3 számot tartalmaz").arg(key).arg(least).arg(most));
    QList<int> numbers;
    for (const QJsonValue& n : array)
        numbers << integer(n, key, where);
    return numbers;
}

QStringList strings(const QJsonObject& object, const QString& key, const QString& where) {
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        fail(where, QStringLiteral("\"%1\" szövegek listája kell legyen").arg(key));
    QStringList list;
    for (const QJsonValue& s : value.toArray()) {
        if (!s.isString())
            fail(where, QStringLiteral("\"%1\" szövegek listája kell legyen").arg(key));
        list << s.toString();
    }
    return list;
}

QJsonObject object(const QJsonObject& parent, const QString& key, const QString& where) {
    const QJsonValue value = parent.value(key);
    if (!value.isObject())
        fail(where, QStringLiteral("\"%1\" objektum kell legyen").arg(key));
    return value.toObject();
}

ControlKind kindNamed(const QString& kind, const QString& where) {
    static const QHash<QString, ControlKind> kinds{
        {"button", ControlKind::Button},   {"edit", ControlKind::Edit},
        {"combo", ControlKind::ComboBox},  {"check", ControlKind::CheckBox},
        {"label", ControlKind::Label},     {"date", ControlKind::DatePicker},
        {"panel", ControlKind::Panel},     {"bevel", ControlKind::Bevel},
        {"picture", ControlKind::Picture}, {"scrollbox", ControlKind::ScrollBox},
    };
    const auto found = kinds.find(kind);
    if (found == kinds.end())
        fail(where, QStringLiteral("ismeretlen vezérlőfajta: \"%1\"").arg(kind));
    return *found;
}

// The keys each kind understands besides name, kind, parent and box.
QStringList keysOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Button:
        return {"caption", "onClick", "font"};
    case ControlKind::Edit:
        return {"limit", "prints", "font", "onExit"};
    case ControlKind::ComboBox:
        return {"items", "list", "limit", "prints", "font", "onExit", "onSelect"};
    case ControlKind::CheckBox:
        return {"caption", "prints", "wrap", "captionLeft", "font", "onClick"};
    case ControlKind::Label:
        return {"caption", "font", "color", "wrap", "vertical"};
    case ControlKind::DatePicker:
        return {"prints", "font", "format", "onExit"};
    case ControlKind::Panel:
        return {"style", "color"};
    case ControlKind::Bevel:
        return {};
    case ControlKind::Picture:
        return {"picture"};
    case ControlKind::ScrollBox:
        return {"content"};
    }
    return {};
}

bool holdsControls(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::Bevel || kind == ControlKind::ScrollBox;
}

ControlDescription readControl(const QJsonObject& json, const QString& source,
                               const WindowDescription& window) {
    const QString name = string(json, "name", source, true);
    const QString where = source + ", " + (name.isEmpty() ? QStringLiteral("?") : name);
    const ControlKind kind = kindNamed(string(json, "kind", where, true), where);
    checkKeys(json, QStringList{"name", "kind", "parent", "box"} + keysOf(kind), where);

    ControlDescription c;
    c.name = name;
    c.kind = kind;
    c.parent = string(json, "parent", where);
    if (!c.parent.isEmpty()) {
        const ControlDescription* parent = window.control(c.parent);
        if (!parent || !holdsControls(parent->kind))
            fail(where, QStringLiteral("a \"%1\" szülő nem egy előbb leírt panel").arg(c.parent));
    }
    const QList<int> box = integers(json, "box", where, 2, 4);
    c.box = QRect(box[0], box[1], box.value(2, 0), box.value(3, 0));
    c.caption = string(json, "caption", where);
    if (json.contains("limit"))
        c.limit = integer(json["limit"], "limit", where);
    c.prints = string(json, "prints", where);
    c.items = strings(json, "items", where);
    if (json.contains("list")) {
        const QJsonObject list = object(json, "list", where);
        checkKeys(list, {"table", "field"}, where + ", list");
        c.list = TableList{string(list, "table", where, true), string(list, "field", where, true)};
    }
    if (json.contains("font")) {
        const QJsonObject font = object(json, "font", where);
        checkKeys(font, {"size", "bold", "italic", "underline"}, where + ", font");
        if (font.contains("size")) {
            if (!font["size"].isDouble())
                fail(where, QStringLiteral("\"size\" szám kell legyen"));
            c.font.pointSize = font["size"].toDouble();
        }
        c.font.bold = boolean(font, "bold", where);
        c.font.italic = boolean(font, "italic", where);
        c.font.underline = boolean(font, "underline", where);
    }
    if (json.contains("color")) {
        const QString color = string(json, "color", where);
        c.color = QColor::fromString(color);
        if (!c.color->isValid())
            fail(where, QStringLiteral("ismeretlen szín: \"%1\"").arg(color));
    }
    c.wrap = boolean(json, "wrap", where);
    c.vertical = boolean(json, "vertical", where);
    c.captionLeft = boolean(json, "captionLeft", where);
    if (json.contains("style")) {
        const QString style = string(json, "style", where);
        if (style == "lowered")
            c.style = PanelStyle::Lowered;
        else if (style == "raised")
            c.style = PanelStyle::Raised;
        else if (style == "flat")
            c.style = PanelStyle::Flat;
        else
            fail(where, QStringLiteral("ismeretlen panelstílus: \"%1\"").arg(style));
    }
    c.picture = string(json, "picture", where, kind == ControlKind::Picture);
    if (kind == ControlKind::ScrollBox) {
        const QList<int> content = integers(json, "content", where, 2, 2);
        c.content = QSize(content[0], content[1]);
    }
    c.displayFormat = string(json, "format", where);
    c.onExit = string(json, "onExit", where);
    c.onClick = string(json, "onClick", where);
    c.onSelect = string(json, "onSelect", where);
    return c;
}

} // namespace

const ControlDescription* WindowDescription::control(const QString& controlName) const {
    for (const ControlDescription& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
}

QStringList WindowDescription::handlerNames() const {
    QStringList names;
    for (const ControlDescription& c : controls)
        for (const QString& handler : {c.onExit, c.onClick, c.onSelect})
            if (!handler.isEmpty())
                names << handler;
    return names;
}

QString fieldNameOf(const QString& caption) {
    QString name = caption.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    name = name.section(QChar(':'), 0, 0).trimmed();
    if (name.endsWith(QChar(')')) && name.lastIndexOf(QStringLiteral(" (")) > 0)
        name.truncate(name.lastIndexOf(QStringLiteral(" (")));
    while (name.endsWith(QChar(',')))
        name.chop(1);
    return name.trimmed();
}

QString WindowDescription::fieldCaption(const QString& element) const {
    if (const auto caption = fieldCaptions.constFind(element); caption != fieldCaptions.cend())
        return *caption;
    const auto printer = std::find_if(controls.cbegin(), controls.cend(),
                                      [&](const ControlDescription& c) { return c.prints == element; });
    if (printer == controls.cend())
        return element;
    if (!printer->caption.isEmpty())
        return fieldNameOf(printer->caption);
    // A label beside the control: on its line and left of it, the nearest; else above it, the nearest.
    const QRect& box = printer->box;
    const int lineHeight = std::max(box.height(), 21);
    const ControlDescription* beside = nullptr;
    const ControlDescription* above = nullptr;
    for (const ControlDescription& c : controls) {
        if (c.kind != ControlKind::Label || c.parent != printer->parent || c.caption.isEmpty())
            continue;
        if (c.box.left() < box.left() && std::abs(c.box.top() - box.top()) < lineHeight) {
            if (!beside || c.box.left() > beside->box.left())
                beside = &c;
        } else if (c.box.top() < box.top() && c.box.left() >= box.left() - 20 &&
                   c.box.left() <= box.right()) {
            if (!above || c.box.top() > above->box.top())
                above = &c;
        }
    }
    if (const ControlDescription* label = beside ? beside : above)
        return fieldNameOf(label->caption);
    return element;
}

WindowDescription parseWindowDescription(const QByteArray& json, const QString& source) {
    const QJsonObject root = json::parseObject(json, source, fail);
    checkKeys(root,
              {"window", "caption", "client", "border", "layout", "layouts", "scrolls", "tabOrder",
               "composed", "fieldCaptions", "controls"},
              source);

    WindowDescription description;
    description.name = string(root, "window", source, true);
    description.caption = string(root, "caption", source, true);
    const QList<int> client = integers(root, "client", source, 2, 2);
    description.client = QSize(client[0], client[1]);
    const QString border = string(root, "border", source);
    if (border.isEmpty() || border == "fixed")
        description.border = WindowDescription::Border::Fixed;
    else if (border == "fixedSystemMenuOnly")
        description.border = WindowDescription::Border::FixedSystemMenuOnly;
    else if (border == "sizeable")
        description.border = WindowDescription::Border::Sizeable;
    else
        fail(source, QStringLiteral("ismeretlen keret: \"%1\"").arg(border));
    if (root.contains("layout") && root.contains("layouts"))
        fail(source, QStringLiteral("\"layout\" és \"layouts\" közül csak az egyik adható meg"));
    if (root.contains("layout"))
        description.layouts = {string(root, "layout", source)};
    else
        description.layouts = strings(root, "layouts", source);
    description.scrolls = boolean(root, "scrolls", source);
    description.composed = strings(root, "composed", source);
    const QJsonObject captions =
        root.contains("fieldCaptions") ? object(root, "fieldCaptions", source) : QJsonObject();
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        if (!it.value().isString() || it.value().toString().isEmpty())
            fail(source, QStringLiteral("a \"fieldCaptions\" értékei nem üres szövegek"));
        description.fieldCaptions.insert(it.key(), it.value().toString());
    }

    const QJsonValue controls = root.value("controls");
    if (!controls.isArray())
        fail(source, QStringLiteral("hiányzik a vezérlők listája (\"controls\")"));
    QSet<QString> printed(description.composed.begin(), description.composed.end());
    if (printed.size() != description.composed.size())
        fail(source, QStringLiteral("a \"composed\" listában egy elem kétszer szerepel"));
    for (const QJsonValue& value : controls.toArray()) {
        if (!value.isObject())
            fail(source, QStringLiteral("a vezérlők listájában nem objektum áll"));
        ControlDescription control = readControl(value.toObject(), source, description);
        if (description.control(control.name))
            fail(source, QStringLiteral("a \"%1\" név kétszer szerepel").arg(control.name));
        if (!control.prints.isEmpty()) {
            if (printed.contains(control.prints))
                fail(source, QStringLiteral("a \"%1\" elembe két vezérlő ír").arg(control.prints));
            printed.insert(control.prints);
        }
        description.controls.push_back(std::move(control));
    }
    description.tabOrder = strings(root, "tabOrder", source);
    for (const QString& name : description.tabOrder)
        if (!description.control(name))
            fail(source, QStringLiteral("a tabulátorsorrendben ismeretlen vezérlő: \"%1\"").arg(name));
    if (QSet<QString>(description.tabOrder.begin(), description.tabOrder.end()).size() !=
        description.tabOrder.size())
        fail(source, QStringLiteral("a tabulátorsorrendben egy vezérlő kétszer szerepel"));
    return description;
}

WindowDescription loadWindowDescription(const QString& windowName) {
    const QString path = QStringLiteral(":/windows/%1.json").arg(windowName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, QStringLiteral("nincs ilyen ablakleírás"));
    WindowDescription description = parseWindowDescription(file.readAll(), path);
    if (description.name != windowName)
        fail(path, QStringLiteral("az ablak neve \"%1\"").arg(description.name));
    return description;
}

QStringList windowDescriptionNames() {
    QStringList names;
    QDirIterator it(QStringLiteral(":/windows"), {QStringLiteral("*.json")}, QDir::Files);
    while (it.hasNext())
        names << QFileInfo(it.next()).completeBaseName();
    names.sort();
    return names;
}

} // namespace kartella
