#pragma once
// The context a test gives a window it creates on its own: the test's tables and layouts, and
// the other windows only where the test has them.

#include "data_ui/window_context.h"

#include <QString>
#include <stdexcept>

namespace kartella::testing {

using LayoutLookup = std::function<printing::LayoutWindow&(const QString&)>;
using WindowLookup = std::function<QWidget&(const QString&)>;

inline WindowContext windowContext(data::Database& db, LayoutLookup layouts, WindowLookup windows = {}) {
    if (!windows)
        windows = [](const QString& name) -> QWidget& {
            throw std::logic_error("the test has no window " + name.toStdString());
        };
    return WindowContext{db, std::move(windows), std::move(layouts)};
}

} // namespace kartella::testing
