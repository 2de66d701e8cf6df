#pragma once
// The entry window of a printed form, built from its description (ui/window_description.h): the
// controls, their tab order, the reset on every showing with the lists read from the tables,
// the copy of every control into its layout element, "Nyomtatás" (BitBtn1) preparing and
// previewing the layout and "Befejezés" (BitBtn4) closing the window. A form's own class adds only
// what is particular to it: composed texts, lookups, checks and the handlers it names.

#include "data_ui/window_context.h"
#include "ui/form_window.h"
#include "ui/window_builder.h"
#include "ui/window_description.h"

#include <QHash>
#include <functional>

namespace kartella::data {
class Table;
}

namespace kartella {
struct PartyRecord;
}

namespace kartella::printing {

class LayoutWindow;
struct Report;
class Layout;

class EntryWindow : public FormWindow {
    Q_OBJECT
public:
    using Handlers = QHash<QString, std::function<void()>>;

    const WindowDescription& description() const { return m_description; }
    // The control of that name and kind; std::logic_error when there is none.
    template <typename W> W& control(const QString& name) const { return controlNamed<W>(m_controls, name); }

    // Resets the controls and refills the lists read from tables.
    void FormShow() override;
    // Copies the controls into the layout, prepares it and shows the preview.
    virtual void BitBtn1Click();
    void BitBtn4Click();

    // The layout the window prints through: the first the description names, or the named one.
    // Its previews are preceded by this window's warning about values that do not fit.
    LayoutWindow& layout(const QString& name = {}) const;
    // The name of the field behind a layout element, as the warning before printing gives it: the
    // window's (WindowDescription::fieldCaption), else the caption the form prints beside the
    // element, else the element's name.
    QString fieldCaption(const QString& element, const Layout& printed) const;

    // Writes every control that prints into its element of the layout: an edit's or a drop-down
    // list's text as typed, a check box's state, a date picker's short date.
    void copyIntoLayout(LayoutWindow& layout) const;

protected:
    EntryWindow(const QString& windowName, const WindowContext& context, QWidget* parent = nullptr);
    // A window that shares another window's description (a second sheet's settings).
    EntryWindow(const QString& windowName, const QString& describedAs, const WindowContext& context,
                QWidget* parent);

    data::Database& database() const { return m_context.database; }
    // The controls by name, for the typed members generated from the description.
    const Controls& controls() const { return m_controls; }
    // Writes a party's settlement, street and postal code into the three named fields, in that order.
    void showAddress(const PartyRecord& party, const char* settlement, const char* street,
                     const char* postalCode) const;
    // Connects the handlers the description names to the window's code; each runs inside the
    // error boundary. A form gives the ones generated from its description
    // (described::<window>Handlers, forms/CMakeLists.txt), so a handler it lacks fails the build;
    // every named handler must still be given and every given one named (std::logic_error
    // otherwise). BitBtn1Click and BitBtn4Click are given by this class.
    void wire(Handlers handlers);

private:
    EntryWindow(WindowDescription description, const WindowContext& context, QWidget* parent);
    // Before a preview: when the print cuts a typed value, asks once, naming the fields, whether to
    // print anyway; true to go on.
    bool confirmFit(const Report& report, const Layout& printed) const;

    WindowContext m_context;
    bool m_wired = false;
    WindowDescription m_description;
    Controls m_controls;
};

// The table of the program's database that a window description names ("Partner").
data::Table& tableNamed(data::Database& database, const QString& name);

} // namespace kartella::printing
