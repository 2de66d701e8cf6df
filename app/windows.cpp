#include "app/windows.h"

#include "app/tform52.h"
#include "data/database.h"
#include "forms/form_registry.h"
#include "printing/windows/entry_window.h"
#include "printing/windows/layout_window.h"
#include "reference/address_windows.h"
#include "reference/reference_windows.h"

#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>

namespace kartella {

namespace {

// A window gets the tables and reaches other windows and layouts through its context when it
// needs them, so creation order does not matter.
using Factory = forms::WindowFactory;

template <typename W> std::unique_ptr<QObject> make(const WindowContext& context) {
    return std::make_unique<W>(context);
}

// The windows the program has, by name: the reference windows and the about window here, and
// every window a form registers (forms/form_registry.h). Layout windows come from the layouts'
// registry.
const std::map<QString, Factory>& factories() {
    static const std::map<QString, Factory> all = [] {
        std::map<QString, Factory> windows{
            {"TForm8", make<TForm8>},   {"TForm9", make<TForm9>},   {"TForm10", make<TForm10>},
            {"TForm11", make<TForm11>}, {"TForm12", make<TForm12>}, {"TForm13", make<TForm13>},
            {"TForm3", make<TForm3>},   {"TForm4", make<TForm4>},   {"TForm5", make<TForm5>},
            {"TForm6", make<TForm6>},   {"TForm52", make<TForm52>},
        };
        for (const auto& [name, factory] : forms::windowFactories())
            if (!windows.emplace(name, factory).second)
                throw std::logic_error("the window " + name.toStdString() + " is registered twice");
        return windows;
    }();
    return all;
}

} // namespace

const QStringList& Windows::windowNames() {
    static const QStringList order = [] {
        QStringList names{"TForm8",  "TForm9", "TForm10", "TForm11", "TForm12",
                          "TForm13", "TForm3", "TForm4",  "TForm5",  "TForm6"};
        names << forms::creationOrder() << QStringLiteral("TForm52");
        return names;
    }();
    return order;
}

Windows::Windows(data::Database& database) : m_database(database) {}

const QStringList& Windows::layoutNames() const {
    if (!m_layoutNames)
        m_layoutNames = printing::layoutWindowNames();
    return *m_layoutNames;
}

Windows::~Windows() {
    // Destroyed in the reverse order of their creation.
    while (!m_entries.empty())
        m_entries.pop_back();
}

bool Windows::available(const QString& name) const {
    return windowNames().contains(name) && (layoutNames().contains(name) || factories().count(name));
}

QObject* Windows::object(const QString& name) {
    for (const Entry& e : m_entries)
        if (e.name == name)
            return e.object.get();
    if (!available(name))
        return nullptr;
    // Windows look each other up only when they act, never while they are built: a window asked
    // for during its own construction would otherwise be built twice.
    if (m_creating.contains(name))
        throw std::logic_error("window " + name.toStdString() + " asked for while it is being created");
    m_creating.append(name);
    struct Done {
        QStringList& creating;
        ~Done() { creating.removeLast(); }
    } done{m_creating};
    std::unique_ptr<QObject> object;
    if (layoutNames().contains(name)) {
        auto layout = printing::LayoutWindow::create(name);
        // A bound layout prints one band per visible record of its table.
        if (layout->layout().isBound())
            layout->setRecordSource(&printing::tableNamed(m_database, layout->layout().table()));
        object = std::move(layout);
    } else {
        const WindowContext context{
            m_database, [this](const QString& other) -> QWidget& { return requireWindow(other); },
            [this](const QString& other) -> printing::LayoutWindow& { return requireLayout(other); }};
        object = factories().at(name)(context);
    }
    object->setObjectName(name);
    m_entries.push_back({name, std::move(object)});
    return m_entries.back().object.get();
}

QWidget* Windows::window(const QString& name) {
    return qobject_cast<QWidget*>(object(name));
}

printing::LayoutWindow* Windows::layout(const QString& name) {
    return qobject_cast<printing::LayoutWindow*>(object(name));
}

QWidget& Windows::requireWindow(const QString& name) {
    if (QWidget* found = window(name))
        return *found;
    throw std::logic_error("no window " + name.toStdString());
}

printing::LayoutWindow& Windows::requireLayout(const QString& name) {
    if (printing::LayoutWindow* found = layout(name))
        return *found;
    throw std::logic_error("no layout window " + name.toStdString());
}

bool Windows::prepareNext() {
    for (const QString& name : windowNames())
        if (available(name) && !created().contains(name)) {
            object(name);
            return true;
        }
    for (const Entry& e : m_entries)
        if (const auto* entry = qobject_cast<const printing::EntryWindow*>(e.object.get()))
            for (const ControlDescription& c : entry->description().controls) {
                if (!c.list || m_listsRead.contains(std::pair(c.list->table, c.list->field)))
                    continue;
                m_listsRead.append({c.list->table, c.list->field});
                try {
                    data::Table& table = printing::tableNamed(m_database, c.list->table);
                    const int row = table.currentRow();
                    table.fieldValues(c.list->field);
                    if (row == 0)
                        table.first();
                    else if (row > 0)
                        table.moveToRow(row);
                } catch (const std::exception&) {
                    // The window that shows this list reads it again and reports what fails.
                }
                return true;
            }
    return false;
}

QStringList Windows::created() const {
    QStringList names;
    for (const Entry& e : m_entries)
        names << e.name;
    return names;
}

} // namespace kartella
