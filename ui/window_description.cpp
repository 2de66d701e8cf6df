// Reading a window description.
//
// One JSON object per window, lengths in pixels; keys are optional unless marked:
//
//   {
//     "$schema": "../../ui/window-description.schema.json",   for editors; not read
//     "window": "TForm21",                     required: the window's name (its objectName)
//     "caption": "Feladóény nyomtatás:",       required: the title bar, exactly
//     "client": [663, 450],                    required: the client area
//     "border": "fixed" | "fixedSystemMenuOnly" | "sizeable"     default "fixed" (with minimise)
//     "layout": "TForm22",                     the layout the window prints through, or
//     "layouts": ["TForm7", ...],              several, of which the window chooses one
//     "scrolls": true,                         the whole client area scrolls
//     "tabOrder": ["BitBtn4", "BitBtn1", ...], default: the order of "controls"; when given, every
//                                              control that takes the focus, each once, and no other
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
//                                              a missing or 0 width or height takes the natural size;
//                                              none is negative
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
// Each kind of control takes only its own keys (windowDescriptionKeys() lists them;
// ui/window-description.schema.json says the same for editors). Unknown keys, values of the wrong
// type and values out of range are refused, so that a misspelt key never falls back to a default
// silently; the error names the file, the line and the column.

#include "ui/window_description.h"

#include "common/json_reader.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace kartella {

namespace {

using json::Object;

// Pixel sizes beyond any screen are refused as mistakes.
constexpr int kMostPixels = 10000;

ControlKind kindNamed(const Object& json) {
    return json.choice<ControlKind>("kind", ControlKind::Edit,
                                    {{"button", ControlKind::Button},
                                     {"edit", ControlKind::Edit},
                                     {"combo", ControlKind::ComboBox},
                                     {"check", ControlKind::CheckBox},
                                     {"label", ControlKind::Label},
                                     {"date", ControlKind::DatePicker},
                                     {"panel", ControlKind::Panel},
                                     {"bevel", ControlKind::Bevel},
                                     {"picture", ControlKind::Picture},
                                     {"scrollbox", ControlKind::ScrollBox}});
}

bool holdsControls(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::Bevel || kind == ControlKind::ScrollBox;
}

// The controls a clerk reaches with the Tab key.
bool takesFocus(ControlKind kind) {
    return kind == ControlKind::Button || kind == ControlKind::Edit || kind == ControlKind::ComboBox ||
           kind == ControlKind::CheckBox || kind == ControlKind::DatePicker;
}

// Whole numbers in an array of `least` to `most` items, each within [lowest, kMostPixels].
QList<int> integers(const Object& object, const QString& key, qsizetype least, qsizetype most, int lowest) {
    const json::Array array = object.array(key);
    if (array.size() < least || array.size() > most)
        array.fail(least == most
                       ? QStringLiteral("\"%1\" %2 számot tartalmaz").arg(key).arg(least)
                       : QStringLiteral("\"%1\" %2-%3 számot tartalmaz").arg(key).arg(least).arg(most));
    QList<int> numbers;
    for (const json::Value& n : array.items())
        numbers << n.toInt(lowest, kMostPixels);
    return numbers;
}

ControlDescription readControl(const Object& json, const WindowDescription& window, PictureCheck pictures) {
    json.require({"name", "kind", "box"});
    ControlDescription c;
    c.name = json.name("name");
    c.kind = kindNamed(json);
    // The keys a kind allows are listed under the kind's word, as the file writes it.
    json.allowOnly(windowDescriptionKeys().value(json.text("kind")));

    c.parent = json.text("parent", {});
    if (json.has("parent")) {
        const ControlDescription* parent = window.control(c.parent);
        if (!parent || !holdsControls(parent->kind))
            json.failAt("parent", QStringLiteral("a \"%1\" szülő nem egy előbb leírt panel").arg(c.parent));
    }
    // The place may lie left of or above its parent's corner; the size is never negative.
    const QList<int> box = integers(json, "box", 2, 4, -kMostPixels);
    if (box.value(2, 0) < 0 || box.value(3, 0) < 0)
        json.failAt("box", QStringLiteral("negatív szélesség vagy magasság"));
    c.box = QRect(box[0], box[1], box.value(2, 0), box.value(3, 0));
    c.caption = json.text("caption", {});
    c.limit = json.whole("limit", 0, 0, 32767);
    c.prints = json.text("prints", {});
    c.items = json.texts("items");
    if (json.has("list")) {
        const Object list = json.object("list");
        list.allowOnly(windowDescriptionKeys().value("list"));
        c.list = TableList{list.name("table"), list.name("field")};
    }
    const Object font = json.optionalObject("font");
    font.allowOnly(windowDescriptionKeys().value("font"));
    if (font.has("size")) {
        c.font.pointSize = font.number("size");
        if (*c.font.pointSize <= 0 || *c.font.pointSize > 200)
            font.failAt("size", QStringLiteral("\"size\" értéke 0-nál több, legfeljebb 200 pont"));
    }
    c.font.bold = font.flag("bold", false);
    c.font.italic = font.flag("italic", false);
    c.font.underline = font.flag("underline", false);
    if (json.has("color")) {
        const QString color = json.text("color");
        c.color = QColor::fromString(color);
        if (!c.color->isValid())
            json.failAt("color", QStringLiteral("ismeretlen szín: \"%1\"").arg(color));
    }
    c.wrap = json.flag("wrap", false);
    c.vertical = json.flag("vertical", false);
    c.captionLeft = json.flag("captionLeft", false);
    c.style = json.choice<PanelStyle>(
        "style", PanelStyle::Lowered,
        {{"lowered", PanelStyle::Lowered}, {"raised", PanelStyle::Raised}, {"flat", PanelStyle::Flat}});
    if (c.kind == ControlKind::Picture) {
        c.picture = json.name("picture");
        if (pictures == PictureCheck::MustExist && !QFile::exists(c.picture))
            json.failAt("picture", QStringLiteral("a kép nem található: %1").arg(c.picture));
    }
    if (c.kind == ControlKind::ScrollBox) {
        const QList<int> content = integers(json, "content", 2, 2, 1);
        c.content = QSize(content[0], content[1]);
    }
    c.displayFormat = json.text("format", {});
    c.onExit = json.text("onExit", {});
    c.onClick = json.text("onClick", {});
    c.onSelect = json.text("onSelect", {});
    return c;
}

WindowDescription readWindow(const Object& root, PictureCheck pictures) {
    root.allowOnly(windowDescriptionKeys().value("window"));
    root.require({"window", "caption", "client", "controls"});

    WindowDescription description;
    description.name = root.name("window");
    description.caption = root.text("caption");
    const QList<int> client = integers(root, "client", 2, 2, 1);
    description.client = QSize(client[0], client[1]);
    description.border = root.choice<WindowDescription::Border>(
        "border", WindowDescription::Border::Fixed,
        {{"fixed", WindowDescription::Border::Fixed},
         {"fixedSystemMenuOnly", WindowDescription::Border::FixedSystemMenuOnly},
         {"sizeable", WindowDescription::Border::Sizeable}});
    if (root.has("layout") && root.has("layouts"))
        root.failAt("layouts", QStringLiteral("\"layout\" és \"layouts\" közül csak az egyik adható meg"));
    description.layouts = root.has("layout") ? QStringList{root.name("layout")} : root.texts("layouts");
    description.scrolls = root.flag("scrolls", false);
    description.composed = root.texts("composed");
    const Object captions = root.optionalObject("fieldCaptions");
    for (const QString& element : captions.keys())
        description.fieldCaptions.insert(element, captions.name(element));

    QSet<QString> printed(description.composed.begin(), description.composed.end());
    if (printed.size() != description.composed.size())
        root.failAt("composed", QStringLiteral("a \"composed\" listában egy elem kétszer szerepel"));
    for (const json::Value& value : root.array("controls").items()) {
        const Object json = value.toObject();
        ControlDescription control = readControl(json, description, pictures);
        if (description.control(control.name))
            json.failAt("name", QStringLiteral("a \"%1\" név kétszer szerepel").arg(control.name));
        if (!control.prints.isEmpty()) {
            if (printed.contains(control.prints))
                json.failAt("prints", QStringLiteral("a \"%1\" elembe két vezérlő ír").arg(control.prints));
            printed.insert(control.prints);
        }
        description.controls.push_back(std::move(control));
    }

    if (root.has("tabOrder")) {
        const std::vector<json::Value> tabOrder = root.array("tabOrder").items();
        for (const json::Value& entry : tabOrder) {
            const QString name = entry.toText();
            const ControlDescription* control = description.control(name);
            if (!control)
                entry.fail(QStringLiteral("a tabulátorsorrendben ismeretlen vezérlő: \"%1\"").arg(name));
            if (!takesFocus(control->kind))
                entry.fail(
                    QStringLiteral("a tabulátorsorrendben nem fókuszálható vezérlő: \"%1\"").arg(name));
            if (description.tabOrder.contains(name))
                entry.fail(
                    QStringLiteral("a tabulátorsorrendben egy vezérlő kétszer szerepel: \"%1\"").arg(name));
            description.tabOrder << name;
        }
        for (const ControlDescription& c : description.controls)
            if (takesFocus(c.kind) && !description.tabOrder.contains(c.name))
                root.failAt("tabOrder", QStringLiteral("a tabulátorsorrendből hiányzik: \"%1\"").arg(c.name));
    }
    return description;
}

} // namespace

QMap<QString, QStringList> windowDescriptionKeys() {
    static const QMap<QString, QStringList> keys = [] {
        const QStringList control{"name", "kind", "parent", "box"};
        return QMap<QString, QStringList>{
            {"window",
             {"$schema", "window", "caption", "client", "border", "layout", "layouts", "scrolls", "tabOrder",
              "composed", "fieldCaptions", "controls"}},
            {"list", {"table", "field"}},
            {"font", {"size", "bold", "italic", "underline"}},
            {"button", control + QStringList{"caption", "onClick", "font"}},
            {"edit", control + QStringList{"limit", "prints", "font", "onExit"}},
            {"combo",
             control + QStringList{"items", "list", "limit", "prints", "font", "onExit", "onSelect"}},
            {"check", control + QStringList{"caption", "prints", "wrap", "captionLeft", "font", "onClick"}},
            {"label", control + QStringList{"caption", "font", "color", "wrap", "vertical"}},
            {"date", control + QStringList{"prints", "font", "format", "onExit"}},
            {"panel", control + QStringList{"style", "color"}},
            {"bevel", control},
            {"picture", control + QStringList{"picture"}},
            {"scrollbox", control + QStringList{"content"}},
        };
    }();
    return keys;
}

const ControlDescription* WindowDescription::control(const QString& controlName) const {
    for (const ControlDescription& c : controls)
        if (c.name == controlName)
            return &c;
    return nullptr;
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

WindowDescription parseWindowDescription(const QByteArray& json, const QString& source,
                                         PictureCheck pictures) {
    try {
        const json::Document document(json, source);
        return readWindow(document.root(), pictures);
    } catch (const json::Error& error) {
        throw WindowDescriptionError(QStringLiteral("Hibás ablakleírás: %1").arg(error.text()));
    }
}

WindowDescription loadWindowDescription(const QString& windowName) {
    const QString path = QStringLiteral(":/windows/%1.json").arg(windowName);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw WindowDescriptionError(QStringLiteral("Nincs ilyen ablakleírás: %1").arg(path));
    WindowDescription description = parseWindowDescription(file.readAll(), path);
    if (description.name != windowName)
        throw WindowDescriptionError(
            QStringLiteral("Hibás ablakleírás: %1: az ablak neve \"%2\"").arg(path, description.name));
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
