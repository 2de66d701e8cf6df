/*
 * Builds a data-entry form from a WindowDescription, connects its named handlers, fills its pick
 * lists and copies its values into a layout window for printing. The calls must come in order:
 * constructing (which builds the controls and checks list table names), wire() exactly once, then
 * FormShow(), which throws if wire() never ran. layout() finds the layout window through the
 * context and sets a check before each preview. That check asks the clerk when texts were cut,
 * naming each field by its described caption or the caption printed beside it. BitBtn1Click()
 * copies every printing control into the layout and previews it.
 */
#include "printing/windows/entry_window.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "printing/windows/layout_window.h"
#include "printing/windows/short_date.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace kartella::printing {

namespace {

// The caption a form prints beside an element: of the captions of the layout in its band, the
// nearest that ends left of it on its line, else the nearest above it; its first line, without a
// closing colon. A form drawn whole on blank paper names its boxes so; stationery does not.
std::optional<QString> printedCaption(const Layout& layout, const QString& elementName) {
    // Looks in the first band whose elements include the name; when that band has no caption for
    // it, later bands are tried.
    for (const Band& band : layout.bands()) {
        const auto target = std::find_if(band.elements.begin(), band.elements.end(),
                                         [&](const Element& e) { return e.name == elementName; });
        if (target == band.elements.end())
            continue;
        const BoxMm& box = target->box;
        const Element* beside = nullptr;
        const Element* above = nullptr;
        for (const Element& e : band.elements) {
            // Not a value: neither one written at run time nor a placeholder named as its element.
            if (e.kind != ElementKind::Label || !e.textFromLayout || e.text == e.name ||
                fieldNameOf(e.text).isEmpty() || e.text.trimmed().front() == QChar('.') ||
                e.name == elementName)
                continue;
            // The boxes overlap in height: an element from 10 to 15 mm and a label from 12 to 16
            // mm share a line.
            const bool onItsLine = e.box.top < box.bottom() && box.top < e.box.bottom();
            if (onItsLine && e.box.left < box.left) {
                // Among the labels starting left of the element, the one starting furthest right
                // is the nearest.
                if (!beside || e.box.left > beside->box.left)
                    beside = &e;
            } else if (e.box.bottom() <= box.top + Mm(1.0) && e.box.left < box.right() &&
                       box.left < e.box.right()) {
                if (!above || e.box.top > above->box.top)
                    above = &e;
            }
        }
        // A caption on the same line is preferred over one above.
        if (const Element* caption = beside ? beside : above)
            return fieldNameOf(caption->text);
    }
    return std::nullopt;
}

} // namespace

// Only the five tables listed are searched; any other name is a programming error and throws.
data::Table& tableNamed(data::Database& db, const QString& name) {
    for (data::Table* table : {&db.tbl_Irsz, &db.tbl_Orsz, &db.tbl_Partner, &db.tbl_Felado, &db.tbl_Config})
        if (table->name() == name)
            return *table;
    throw std::logic_error("no table " + name.toStdString());
}

EntryWindow::EntryWindow(const QString& windowName, const WindowContext& context, QWidget* parent)
    : EntryWindow(loadWindowDescription(windowName), context, parent) {}

// The description is loaded under `describedAs` but renamed before the base is built, so the
// window's object name is `windowName`.
EntryWindow::EntryWindow(const QString& windowName, const QString& describedAs, const WindowContext& context,
                         QWidget* parent)
    : EntryWindow(
          [&] {
              WindowDescription description = loadWindowDescription(describedAs);
              description.name = windowName;
              return description;
          }(),
          context, parent) {}

// The base is initialised before `m_description`, so the base's arguments are read from
// `description` before it is moved.
EntryWindow::EntryWindow(WindowDescription description, const WindowContext& context, QWidget* parent)
    : FormWindow(description.name, description.caption, description.client, windowBorder(description),
                 parent),
      m_context(context), m_description(std::move(description)) {
    m_controls = buildControls(*this, m_description);
    // Looks up every list's table at construction and discards the result; the lookup throws for
    // an unknown name.
    for (const ControlDescription& c : m_description.controls)
        if (c.list)
            tableNamed(m_context.database, c.list->table); // a wrong table name fails here, not on showing
}

// The two buttons' handlers are inserted here, replacing any passed under those names, and removed
// from `unused`, so no control needs to name them.
void EntryWindow::wire(Handlers handlers) {
    if (m_wired)
        throw std::logic_error(objectName().toStdString() + " is wired twice");
    m_wired = true;
    handlers.insert(QStringLiteral("BitBtn1Click"), [this] { BitBtn1Click(); });
    handlers.insert(QStringLiteral("BitBtn4Click"), [this] { BitBtn4Click(); });
    QStringList unused = handlers.keys();
    unused.removeAll(QStringLiteral("BitBtn1Click"));
    unused.removeAll(QStringLiteral("BitBtn4Click"));

    // Throws when a control names a handler that was not passed in. A handler may serve several
    // controls, since removeAll() on a name already removed does nothing.
    const auto take = [&](const QString& name) {
        if (!handlers.contains(name))
            throw std::logic_error(objectName().toStdString() + " has no handler " + name.toStdString());
        unused.removeAll(name);
        return [handler = handlers.value(name)] { guarded(handler); };
    };
    for (const ControlDescription& c : m_description.controls) {
        QWidget* widget = m_controls.value(c.name);
        if (!c.onExit.isEmpty())
            onExit(*widget, take(c.onExit));
        if (!c.onClick.isEmpty()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                connect(button, &QAbstractButton::clicked, this, take(c.onClick));
            else
                throw std::logic_error(c.name.toStdString() + " cannot be clicked");
        }
        if (!c.onSelect.isEmpty()) {
            if (auto* combo = qobject_cast<QComboBox*>(widget))
                onChoose(*combo, take(c.onSelect));
            else
                throw std::logic_error(c.name.toStdString() + " has no list to choose from");
        }
    }
    // A handler passed in but named by no control is an error, so a misspelt name on either side
    // is caught when the window is wired.
    if (!unused.isEmpty())
        throw std::logic_error(objectName().toStdString() + " does not name the handler " +
                               unused.join(", ").toStdString());
}

// Controls are reset and lists refilled on every showing, so no entry of an earlier use remains
// and each list reflects its table's rows at that moment.
void EntryWindow::FormShow() {
    if (!m_wired)
        throw std::logic_error(objectName().toStdString() + " was never wired");
    resetControls(m_controls, m_description);
    for (const ControlDescription& c : m_description.controls)
        if (c.list)
            fillList(control<QComboBox>(c.name), tableNamed(m_context.database, c.list->table),
                     c.list->field);
}

// An empty name means the first layout the description lists; a name not listed throws.
LayoutWindow& EntryWindow::layout(const QString& name) const {
    if (name.isEmpty() && m_description.layouts.isEmpty())
        throw std::logic_error(objectName().toStdString() + " prints through no layout");
    if (!name.isEmpty() && !m_description.layouts.contains(name))
        throw std::logic_error(objectName().toStdString() + " does not print through " + name.toStdString());
    const QString layoutName = name.isEmpty() ? m_description.layouts.front() : name;
    auto* found = qobject_cast<LayoutWindow*>(&m_context.layout(layoutName));
    if (!found)
        throw std::logic_error(layoutName.toStdString() + " is no layout window");
    LayoutWindow& target = *found;
    // Every way a window prints (a preview, one of several copies, the waiting preview) goes
    // through its layout window, so the warning is set there, whatever the form's own code calls.
    target.setBeforePreview(
        [this, &target](const Report& report) { return confirmFit(report, target.layout()); });
    return target;
}

// A described caption different from the element's name wins; otherwise the caption printed beside
// it on the layout, otherwise the bare element name.
QString EntryWindow::fieldCaption(const QString& element, const Layout& printed) const {
    const QString caption = m_description.fieldCaption(element);
    if (caption != element)
        return caption;
    return printedCaption(printed, element).value_or(element); // stationery names no boxes
}

// Captions are collected without duplicates, so two cut elements with the same caption are named
// once; with nothing cut, the print goes on without a question.
bool EntryWindow::confirmFit(const Report& report, const Layout& printed) const {
    QStringList captions;
    for (const QString& element : report.cutElements())
        if (const QString caption = fieldCaption(element, printed); !captions.contains(caption))
            captions.append(caption);
    if (captions.isEmpty())
        return true;
    return dialogs().ask(QStringLiteral("A következő mezők szövege nem fér el a nyomtatványon: %1.\n"
                                        "Kinyomtatja így is ?")
                             .arg(captions.join(QStringLiteral(", "))),
                         QStringLiteral("Figyelem:"));
}

void EntryWindow::showAddress(const PartyRecord& party, const char* settlement, const char* street,
                              const char* postalCode) const {
    // Each part goes through setFieldText(), so the three controls may be of any kind it accepts.
    setFieldText(control<QWidget>(settlement), party.settlement);
    setFieldText(control<QWidget>(street), party.street);
    setFieldText(control<QWidget>(postalCode), party.postalCode);
}

// Controls that print nothing are skipped. A check box sets a tick, a date edit its shortDate()
// text, and any other control its fieldText().
void EntryWindow::copyIntoLayout(LayoutWindow& target) const {
    for (const ControlDescription& c : m_description.controls) {
        if (c.prints.isEmpty())
            continue;
        const QWidget* widget = m_controls.value(c.name);
        if (const auto* box = qobject_cast<const QCheckBox*>(widget))
            target.setTicked(c.prints, box->isChecked());
        else if (const auto* date = qobject_cast<const QDateEdit*>(widget))
            target.setText(c.prints, shortDate(date->date()));
        else
            target.setText(c.prints, fieldText(*widget));
    }
}

void EntryWindow::BitBtn1Click() {
    // Every element is written on every print, so nothing of an earlier print reaches this one.
    LayoutWindow& target = layout();
    copyIntoLayout(target);
    target.preview();
}

void EntryWindow::BitBtn4Click() {
    close();
}

} // namespace kartella::printing
