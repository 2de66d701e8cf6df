/*
 * Finds the layout files compiled in under the resource prefix and loads them by window name, with
 * Layout's element lookups and the setters that entry windows call. layoutFiles() builds a map
 * from each file's base name to its resource path on first use, and layoutWindowNames() and
 * layoutResource() both read that map. loadWindow() resolves the path, parses the file through
 * load() and fromJson(), and then checks that the file describes the window asked for. Every
 * lookup walks the bands in drawing order, and the setters write straight into the model and throw
 * LayoutError for an unknown name or an element of the wrong kind.
 */
#include "printing/layout.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>

namespace kartella::printing {

namespace {

// A4 in millimetres: setOrientation() gives portrait 210 × 297 and landscape 297 × 210.
constexpr double kA4Short = 210.0;
constexpr double kA4Long = 297.0;

// The registry of layouts: the forms compile their layout files in under this prefix, one folder
// per form (forms/CMakeLists.txt, kartella_layouts). The engine names none of them, so a program
// that prints no form by name need not link them.
const QString kLayoutRoot = QStringLiteral(":/layouts");

const QMap<QString, QString>& layoutFiles() {
    // Filled once, on the first call, by a function-local static. ":/layouts/envelope/TForm7.json"
    // is stored under "TForm7"; if two folders hold the same base name, insert() keeps the one
    // found last.
    static const QMap<QString, QString> files = [] {
        QMap<QString, QString> found;
        QDirIterator it(kLayoutRoot, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            found.insert(QFileInfo(path).completeBaseName(), path);
        }
        return found;
    }();
    return files;
}

} // namespace

QStringList layoutWindowNames() {
    QStringList names = layoutFiles().keys();
    // By window number, so that TForm7 comes before TForm14.
    auto number = [](const QString& name) {
        // Splits off the trailing digits: "TForm14" becomes ("TForm", 14). A name with no digits
        // gets 0, because toInt() of an empty string is 0. Pairs compare the prefix first, so 7 <
        // 14 puts TForm7 first.
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair(name.left(digits), name.mid(digits).toInt());
    };
    std::sort(names.begin(), names.end(),
              [&](const QString& a, const QString& b) { return number(a) < number(b); });
    return names;
}

QString layoutResource(const QString& windowName) {
    // value() gives an empty string for an unknown name, and loadWindow() reports that as no such
    // layout.
    return layoutFiles().value(windowName);
}

QString kindName(ElementKind kind) {
    switch (kind) {
    case ElementKind::Label:
        return QStringLiteral("label");
    case ElementKind::DataLabel:
        return QStringLiteral("data-label");
    case ElementKind::Memo:
        return QStringLiteral("memo");
    case ElementKind::CheckBox:
        return QStringLiteral("check-box");
    case ElementKind::Shape:
        return QStringLiteral("shape");
    case ElementKind::Picture:
        return QStringLiteral("picture");
    case ElementKind::PositioningPicture:
        return QStringLiteral("positioning-picture");
    }
    // Reached only for a value outside the enumerators; the caller then gets an empty key list.
    return {};
}

Layout Layout::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LayoutError(QStringLiteral("A nyomtatási kép nem olvasható: %1").arg(path));
    return fromJson(file.readAll(), path);
}

Layout Layout::loadWindow(const QString& windowName) {
    const QString path = layoutResource(windowName);
    if (path.isEmpty())
        throw LayoutError(QStringLiteral("Nincs ilyen nyomtatási kép: %1").arg(windowName));
    Layout layout = load(path);
    // A file found under one name must declare that same "window". Otherwise a misnamed file would
    // be returned for the wrong window.
    if (layout.windowName() != windowName)
        throw LayoutError(
            QStringLiteral("%1: a fájl a(z) %2 nyomtatási képét írja le").arg(path, layout.windowName()));
    return layout;
}

QStringList Layout::boundFields() const {
    QStringList fields;
    // contains() keeps the first occurrence, so the order is the order in which the fields are
    // first drawn.
    for (const Band& band : m_bands)
        for (const Element& e : band.elements)
            if (e.kind == ElementKind::DataLabel && !fields.contains(e.field))
                fields.append(e.field);
    return fields;
}

bool Layout::hasElement(const QString& name) const {
    for (const Band& band : m_bands)
        for (const Element& e : band.elements)
            if (e.name == name)
                return true;
    return false;
}

QStringList Layout::elementNames() const {
    QStringList names;
    for (const Band& band : m_bands)
        for (const Element& e : band.elements)
            names.append(e.name);
    return names;
}

// One search for both constnesses: `Self` is Layout or const Layout.
template <typename Self> auto* Layout::findElement(Self& self, const QString& name) {
    // With a const Self the loop variables are const, so this returns const Element*. It throws
    // rather than returning null, so the dereference in element() and mutableElement() always has
    // an element.
    for (auto& band : self.m_bands)
        for (auto& e : band.elements)
            if (e.name == name)
                return &e;
    throw LayoutError(QStringLiteral("%1: nincs ilyen elem: %2").arg(self.m_windowName, name));
}

const Element& Layout::element(const QString& name) const {
    return *findElement(*this, name);
}

Element& Layout::mutableElement(const QString& name) {
    return *findElement(*this, name);
}

void Layout::setText(const QString& elementName, const QString& text) {
    Element& e = mutableElement(elementName);
    if (e.kind != ElementKind::Label && e.kind != ElementKind::Memo)
        throw LayoutError(QStringLiteral("%1: %2 nem felirat").arg(m_windowName, elementName));
    e.text = text;
    // Marks the text as written at run time, so prepare() breaks or shrinks it to fit instead of
    // printing it whole.
    e.textFromLayout = false;
}

void Layout::setTicked(const QString& checkBoxName, bool ticked) {
    Element& e = mutableElement(checkBoxName);
    if (e.kind != ElementKind::CheckBox)
        throw LayoutError(QStringLiteral("%1: %2 nem jelölőnégyzet").arg(m_windowName, checkBoxName));
    e.ticked = ticked;
}

void Layout::setPageWidth(Mm width) {
    // On A4 the width and length come only from setOrientation(), so a value given here is
    // dropped.
    if (m_page.paper == Paper::Custom)
        m_page.width = width;
}

void Layout::setPageLength(Mm length) {
    if (m_page.paper == Paper::Custom)
        m_page.length = length;
}

void Layout::setPaperA4(Orientation orientation) {
    // The paper must be set first so that setOrientation() recomputes the A4 size.
    m_page.paper = Paper::A4;
    setOrientation(orientation);
}

void Layout::setOrientation(Orientation orientation) {
    m_page.orientation = orientation;
    if (m_page.paper == Paper::A4) {
        const bool portrait = orientation == Orientation::Portrait;
        m_page.width = Mm(portrait ? kA4Short : kA4Long);
        m_page.length = Mm(portrait ? kA4Long : kA4Short);
    }
}

void Layout::setColumns(int columns) {
    if (columns > 0)
        m_page.columns = columns;
}

void Layout::setLeadingEmptyPlaces(int count) {
    // A negative count is stored as 0.
    m_page.leadingEmptyPlaces = std::max(0, count);
}

void Layout::setMargin(Side side, Mm margin) {
    switch (side) {
    case Side::Top:
        m_page.topMargin = margin;
        break;
    case Side::Bottom:
        m_page.bottomMargin = margin;
        break;
    case Side::Left:
        m_page.leftMargin = margin;
        break;
    case Side::Right:
        m_page.rightMargin = margin;
        break;
    }
}

void Layout::setElementBox(const QString& elementName, BoxMm box) {
    mutableElement(elementName).box = box;
}

void Layout::setFontSize(const QString& elementName, double pointSize) {
    Element& e = mutableElement(elementName);
    // Written as !(pointSize > 0) so that NaN is refused as well as zero and negative sizes.
    if (!e.isText() || !(pointSize > 0))
        throw LayoutError(
            QStringLiteral("%1: %2 betűmérete nem állítható így").arg(m_windowName, elementName));
    e.font.pointSize = pointSize;
}

void Layout::setBandHeight(const QString& bandName, Mm height) {
    // Only the first band with that name is changed; the reader does not check band names for
    // uniqueness.
    for (Band& band : m_bands)
        if (band.name == bandName) {
            band.height = height;
            return;
        }
    throw LayoutError(QStringLiteral("%1: nincs ilyen sáv: %2").arg(m_windowName, bandName));
}

} // namespace kartella::printing
