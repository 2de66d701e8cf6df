#pragma once
// The forms as their folders register them (kartella_add_form, forms/CMakeLists.txt): the windows
// they create, their layout windows and their items in the main menu. The definitions are
// generated from those calls, so a form is named in one place only.

#include "data_ui/window_context.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kartella::forms {

using WindowFactory = std::function<std::unique_ptr<QObject>(const WindowContext&)>;

// The window classes of every form, by window name.
const std::map<QString, WindowFactory>& windowFactories();

// Every form's windows and then its layout windows, form by form: the order in which the program
// prepares them.
const QStringList& creationOrder();

struct MenuItem {
    QString menu;   // the objectName of the main menu's submenu that holds it
    int place;      // its place among the forms' items in that submenu, lowest first
    QString name;   // its objectName
    QString window; // the window it opens
    QString caption;
};

// The forms' items of the main menu, in the order of their registration.
const std::vector<MenuItem>& menuItems();

} // namespace kartella::forms
