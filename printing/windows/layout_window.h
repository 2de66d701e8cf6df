#pragma once
// A layout window: the never-shown owner of one print layout for the whole run, named as the
// window it stands for ("TForm7"). Entry windows write their values into it, then prepare and
// preview; everything written stays until written again.

#include "printing/layout.h"
#include "printing/prepare.h"
#include "printing/record_source.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace kartella::data {
class Table;
}

namespace kartella::printing {

class PreviewWindow;

class LayoutWindow : public QObject {
    Q_OBJECT
public:
    explicit LayoutWindow(Layout layout, QObject* parent = nullptr);

    // The layout window of that name, with its layout's design values; throws LayoutError for a
    // name that no compiled-in layout has.
    static std::unique_ptr<LayoutWindow> create(const QString& windowName, QObject* parent = nullptr);

    Layout& layout() { return m_layout; }
    const Layout& layout() const { return m_layout; }

    void setText(const QString& label, const QString& text) {
        m_layout.setText(label, text);
        ++m_writes[label];
    }
    void setTicked(const QString& checkBox, bool ticked) {
        m_layout.setTicked(checkBox, ticked);
        ++m_writes[checkBox];
    }
    // How often each element was written since the count was last cleared: the check that a
    // window writes every element it fills, once, on every print.
    const QHash<QString, int>& writes() const { return m_writes; }
    void clearWrites() { m_writes.clear(); }
    void setPageWidth(double mm) { m_layout.setPageWidth(Mm(mm)); }
    void setPageLength(double mm) { m_layout.setPageLength(Mm(mm)); }
    void setPaperA4(Orientation orientation) { m_layout.setPaperA4(orientation); }
    void setOrientation(Orientation orientation) { m_layout.setOrientation(orientation); }
    void setColumns(int columns) { m_layout.setColumns(columns); }
    void setMargin(Side side, double mm) { m_layout.setMargin(side, Mm(mm)); }
    void setBandHeight(const QString& band, double mm) { m_layout.setBandHeight(band, Mm(mm)); }
    void setLeadingEmptyPlaces(int count) { m_layout.setLeadingEmptyPlaces(count); }

    // The records a bound layout prints; not owned.
    void setRecordSource(const RecordSource* records) {
        m_tableRecords.reset();
        m_records = records;
    }
    // The table's records, under its current order and filter; the table is not owned.
    void setRecordSource(const data::Table* table);

    // Asked with the prepared pages before any preview shows them; when it answers false, nothing
    // is shown and nothing stays prepared. The entry window printing through the layout sets it
    // (its warning about values that do not fit).
    void setBeforePreview(std::function<bool(const Report&)> check) { m_beforePreview = std::move(check); }

    // Lays out the pages from the current state; they are kept until the next prepare.
    const Report& prepare();
    const Report* prepared() const { return m_report ? &*m_report : nullptr; }

    // Prepares and shows the pages in the preview window (objectName "PreviewWindow") through the
    // Dialogs seam; returns when the preview has been closed.
    void preview(); // modal
    // Whether the pages of the last modal preview were printed whole or saved to a file.
    bool lastPreviewWentOut() const { return m_lastPreviewWentOut; }
    // One print of several copies: `fill(i)` writes the i-th copy's values (i from 0 to count - 1),
    // each copy is prepared in turn, and their pages follow one another in one modal preview.
    void previewEach(int count, const std::function<void(int)>& fill);
    // An ordinary window; the rest of the interface stays usable. With a parent (the entry window
    // that asks, itself perhaps modal) the preview is its child window, usable under it and closed
    // with it. One preview at a time: asked again while it is open, the open preview shows the new
    // pages and comes to the front, and this call returns at once.
    void previewAndWait(QWidget* parent = nullptr);
    PreviewWindow* openPreview() const; // the waiting preview while it is open

private:
    void showPrepared(); // the prepared pages in the modal preview
    bool approved();     // the check before a preview; drops the pages it refuses

    Layout m_layout;
    const RecordSource* m_records = nullptr;
    std::unique_ptr<RecordSource> m_tableRecords; // the adapter over a table given as the source
    std::optional<Report> m_report;
    QHash<QString, int> m_writes;
    QPointer<PreviewWindow> m_waitingPreview;
    std::function<bool(const Report&)> m_beforePreview;
    bool m_lastPreviewWentOut = false;
};

} // namespace kartella::printing
