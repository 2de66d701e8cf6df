#include "printing/windows/layout_window.h"

#include "data/table.h"
#include "printing/windows/preview_window.h"
#include "ui/dialogs.h"

#include <iterator>

namespace kartella::printing {

LayoutWindow::LayoutWindow(Layout layout, QObject* parent) : QObject(parent), m_layout(std::move(layout)) {
    setObjectName(m_layout.windowName());
}

std::unique_ptr<LayoutWindow> LayoutWindow::create(const QString& windowName, QObject* parent) {
    return std::make_unique<LayoutWindow>(Layout::loadWindow(windowName), parent);
}

namespace {

// A table's visible records as the engine reads them; the engine knows no table.
class TableRecords : public RecordSource {
public:
    explicit TableRecords(const data::Table& table) : m_table(table) {}
    void forEachRecord(const QStringList& fields,
                       const std::function<void(const QStringList& values)>& visit) const override {
        m_table.forEachRecord(fields, visit);
    }

private:
    const data::Table& m_table;
};

} // namespace

void LayoutWindow::setRecordSource(const data::Table* table) {
    m_tableRecords = table ? std::make_unique<TableRecords>(*table) : nullptr;
    m_records = m_tableRecords.get();
}

const Report& LayoutWindow::prepare() {
    m_report = printing::prepare(m_layout, m_records);
    return *m_report;
}

void LayoutWindow::preview() {
    prepare();
    if (approved())
        showPrepared();
}

bool LayoutWindow::approved() {
    if (!m_beforePreview || m_beforePreview(*m_report))
        return true;
    m_report.reset();
    return false;
}

void LayoutWindow::previewEach(int count, const std::function<void(int)>& fill) {
    std::optional<Report> all;
    for (int i = 0; i < count; ++i) {
        fill(i);
        Report copy = printing::prepare(m_layout, m_records);
        if (!all) {
            all = std::move(copy);
        } else {
            std::move(copy.pages.begin(), copy.pages.end(), std::back_inserter(all->pages));
            std::move(copy.overflows.begin(), copy.overflows.end(), std::back_inserter(all->overflows));
        }
    }
    if (!all)
        all = printing::prepare(m_layout, m_records);
    m_report = std::move(all);
    if (approved())
        showPrepared();
}

void LayoutWindow::showPrepared() {
    // The preview window and its pages go when it closes; the last prepared report stays readable
    // through prepared() (tests check what was shown) until the next prepare.
    PreviewWindow window(*m_report);
    window.setWindowModality(Qt::ApplicationModal);
    m_lastPreviewWentOut = false;
    dialogs().showModal(window);
    m_lastPreviewWentOut = window.pagesWentOut();
}

void LayoutWindow::previewAndWait(QWidget* parent) {
    prepare();
    if (!approved())
        return;
    if (PreviewWindow* open = openPreview()) {
        open->setReport(*m_report);
        open->raise();
        open->activateWindow();
        return;
    }
    // On the heap: a parent that goes away while the preview is open takes the preview with it.
    QPointer<PreviewWindow> window = new PreviewWindow(*m_report, parent);
    m_waitingPreview = window;
    dialogs().showAndWait(*window);
    delete window.data();
}

PreviewWindow* LayoutWindow::openPreview() const {
    return m_waitingPreview && m_waitingPreview->isVisible() ? m_waitingPreview.data() : nullptr;
}

} // namespace kartella::printing
