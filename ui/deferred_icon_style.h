#pragma once
// The application's style, unchanged but for one thing: the menu bar's extension button (shown
// only when a menu bar is too narrow for its menus) gets its icon read the first time it is drawn.
// Every menu bar asks for that icon as it is made, and reading it makes Qt load every image
// format plug-in it has, which cost the main window's start more than its tables did.

#include <QProxyStyle>

namespace kartella {

class DeferredIconStyle : public QProxyStyle {
public:
    // Takes a new instance of the application's current style as its base.
    DeferredIconStyle();
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace kartella
