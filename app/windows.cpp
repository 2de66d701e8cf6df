#include "app/windows.h"

#include "app/tform52.h"
#include "data/database.h"
#include "forms/authorization/tform46.h"
#include "forms/cash-transfer-order/tform27.h"
#include "forms/company-head-notification/tform44.h"
#include "forms/delivery-notification/tform42.h"
#include "forms/envelope/tform2.h"
#include "forms/forwarding-order/tform48.h"
#include "forms/inquiry/tform38.h"
#include "forms/international-return-receipt/tform36.h"
#include "forms/labels/selection_window.h"
#include "forms/labels/settings_window.h"
#include "forms/money-order/tform25.h"
#include "forms/moving-notice/tform40.h"
#include "forms/order-form/tform51.h"
#include "forms/posting-receipt/tform21.h"
#include "forms/return-receipt/tform23.h"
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
using Factory = std::function<std::unique_ptr<QObject>(const WindowContext&)>;

template <typename W> std::unique_ptr<QObject> make(const WindowContext& context) {
    return std::make_unique<W>(context);
}

// The windows the program has, by name; a form adds its window here. Layout windows come from
// the compiled-in layouts.
const std::map<QString, Factory>& factories() {
    static const std::map<QString, Factory> all{
        {"TForm8", make<TForm8>},   {"TForm9", make<TForm9>},   {"TForm10", make<TForm10>},
        {"TForm11", make<TForm11>}, {"TForm12", make<TForm12>}, {"TForm13", make<TForm13>},
        {"TForm3", make<TForm3>},   {"TForm4", make<TForm4>},   {"TForm5", make<TForm5>},
        {"TForm6", make<TForm6>},   {"TForm52", make<TForm52>}, {"TForm2", make<TForm2>}, // envelopes
        {"TForm30", make<TForm30>},                                                       // sender labels
        {"TForm15", make<TForm15>}, // sender label sheet settings
        {"TForm31", make<TForm31>}, // partner labels
        {"TForm32", make<TForm32>}, // partner label sheet settings
        {"TForm21", make<TForm21>}, // posting receipt
        {"TForm23", make<TForm23>}, // domestic return receipt
        {"Tform36", make<Tform36>}, // international return receipt
        {"TForm25", make<TForm25>}, // postal money order
        {"TForm27", make<TForm27>}, // cash transfer order
        {"TForm38", make<TForm38>}, // inquiry
        {"TForm40", make<TForm40>}, // moving notice
        {"TForm51", make<TForm51>}, // order form for cash transfer orders
        {"TForm42", make<TForm42>}, // delivery notification
        {"TForm44", make<TForm44>}, // company-head notification
        {"TForm46", make<TForm46>}, // authorization
        {"TForm48", make<TForm48>}, // forwarding order
    };
    return all;
}

} // namespace

const QStringList& Windows::windowNames() {
    static const QStringList order{
        "TForm8",  "TForm9",  "TForm10", "TForm11", "TForm12", "TForm13", "TForm2",  "TForm3",  "TForm4",
        "TForm5",  "TForm6",  "TForm7",  "TForm14", "TForm16", "TForm17", "TForm18", "TForm19", "TForm20",
        "TForm21", "TForm22", "TForm23", "TForm24", "TForm25", "TForm26", "TForm27", "TForm28", "TForm29",
        "TForm30", "TForm15", "TForm31", "TForm32", "TForm33", "Tform36", "TForm37", "TForm38", "TForm39",
        "TForm40", "TForm41", "TForm42", "TForm43", "TForm44", "TForm45", "TForm46", "TForm47", "TForm48",
        "TForm49", "TForm51", "TForm50", "TForm52"};
    return order;
}

Windows::Windows(data::Database& database)
    : m_database(database), m_layoutNames(printing::layoutWindowNames()) {}

Windows::~Windows() {
    // Destroyed in the reverse order of their creation.
    while (!m_entries.empty())
        m_entries.pop_back();
}

bool Windows::available(const QString& name) const {
    return windowNames().contains(name) && (m_layoutNames.contains(name) || factories().count(name));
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
    if (m_layoutNames.contains(name)) {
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
