#pragma once
// What every window is given when the program creates it: the tables, and the other windows and
// layout windows by name. Windows are created in a fixed order and may need ones created after
// them, so they look them up only when they first need them.

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace kartella::data {
struct Database;
}

namespace kartella {

struct WindowContext {
    data::Database& database;
    std::function<QWidget&(const QString& windowName)> window;
    // A layout window (printing/windows/layout_window.h) by name; the windows that print reach
    // it through layoutWindow() there, so that the windows which never print know nothing of it.
    std::function<QObject&(const QString& layoutName)> layout;
};

} // namespace kartella
