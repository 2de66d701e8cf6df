#pragma once
// Builds a window's controls from its description: creates, names and places each control on
// its panel, sets the tab order, and resets the controls on every showing.

#include "ui/form_window.h"
#include "ui/window_description.h"

#include <QHash>
#include <QString>

class QWidget;

namespace kartella {

using Controls = QHash<QString, QWidget*>;

// The frame a described window has.
FormWindow::Border windowBorder(const WindowDescription& description);

// Creates the described controls on the window (its client area, or the scrolled area when the
// whole window scrolls) and sets the tab order. Returns them by name.
Controls buildControls(QWidget& window, const WindowDescription& description);

// What every showing does: edits emptied, check boxes unticked, date pickers set to today,
// drop-down lists without text or selection (a fixed list keeps its entries, a list read from
// a table is emptied for its refill), every scroll area back at its top.
void resetControls(const Controls& controls, const WindowDescription& description);

// The control of that name and kind; std::logic_error when the window has no such control, so a
// misnamed control fails as soon as the window is created.
template <typename W> W& controlNamed(const Controls& controls, const QString& name);

} // namespace kartella

#include <QWidget>
#include <stdexcept>

template <typename W> W& kartella::controlNamed(const Controls& controls, const QString& name) {
    if (auto* control = qobject_cast<W*>(controls.value(name)))
        return *control;
    throw std::logic_error("the window has no control " + name.toStdString() + " of the expected kind");
}
