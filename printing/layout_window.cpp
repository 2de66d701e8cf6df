#include "printing/layout_window.h"

#include "printing/preview_window.h"
#include "ui/dialogs.h"

namespace kartella::printing {

LayoutWindow::LayoutWindow(Layout layout, QObject* parent) : QObject(parent), m_layout(std::move(layout)) {
    setObjectName(m_layout.windowName());
}

std::unique_ptr<LayoutWindow> LayoutWindow::create(const QString& windowName, QObject* parent) {
    return std::make_unique<LayoutWindow>(Layout::loadWindow(windowName), parent);
}

const Report& LayoutWindow::prepare() {
    m_report = printing::prepare(m_layout, m_records);
    return *m_report;
}

void LayoutWindow::preview() {
    show(true);
}

void LayoutWindow::previewAndWait() {
    show(false);
}

void LayoutWindow::show(bool modal) {
    prepare();
    // The preview window and its pages go when it closes; the last prepared report stays readable
    // through prepared() (tests check what was shown) until the next prepare.
    PreviewWindow window(*m_report);
    if (modal) {
        window.setWindowModality(Qt::ApplicationModal);
        dialogs().showModal(window);
    } else {
        dialogs().showAndWait(window);
    }
}

} // namespace kartella::printing
