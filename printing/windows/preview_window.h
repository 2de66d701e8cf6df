#pragma once
// The print preview: the prepared pages on screen, with print, printer set-up, print alignment,
// saving as PDF (or PNG pages), zoom, page navigation and close. It is shown through the Dialogs seam,
// modally or as an ordinary window that the caller waits for; its own dialogs (printer set-up, save) go
// through the seam too, so tests can script them by their objectNames.

#include "printing/prepare.h"

#include <QPrinter>
#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QPrintDialog;
class QPrintPreviewWidget;

namespace kartella::printing {

// Where a preview window goes, frame included: `outer` is the size it asks for, clamped to the
// available area. Beside the entry window (right, then left) when it fits there whole; otherwise
// below `keepClear` (the entry window's title bar and buttons), shortened to what the area leaves
// there; without an entry window, centred. Always inside the available area.
QRect previewPlacement(const QRect& available, QSize outer, const QRect& owner, const QRect& keepClear);

// The folder the save dialog and printing to a file start in: the last one the user saved into,
// remembered per user (QSettings, user scope), or the user's documents folder at first.
QString saveFolder();
void rememberSaveFolder(const QString& savedFile);

class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "PreviewWindow";
    static constexpr const char* kPrintDialogName = "PrintDialog";
    static constexpr const char* kPrinterSetupDialogName = "PrinterSetupDialog";
    static constexpr const char* kSaveDialogName = "SaveDialog";

    // With a parent, the preview is that window's child window: it takes input while the parent
    // is modal, and it closes when the parent's window closes.
    explicit PreviewWindow(const Report& report, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    const Report& report() const { return m_report; }
    // Shows other pages (a new print of the same layout) in place of the current ones.
    void setReport(const Report& report);
    QPrintPreviewWidget* view() const { return m_view; }
    QPrinter& printer() { return m_printer; }
    int pageCount() const;
    int currentPage() const;
    // Whether the pages went out while the window was open: printed whole or saved to a file.
    bool pagesWentOut() const { return m_pagesWentOut; }

    // The toolbar's actions, by objectName: "printAction", "printerSetupAction", "alignAction", "saveAction",
    // "zoomFitAction", "zoom100Action", "zoomWidthAction", "firstPageAction", "previousPageAction",
    // "nextPageAction", "lastPageAction", "closeAction".
    QAction* action(const QString& objectName) const;

public slots:
    void printPages();   // the printer dialog, then the pages and copies chosen there; failures are reported
    void printerSetup(); // the printer dialog without printing
    // The alignment window for the layout on the chosen printer; the action is disabled while no
    // alignment store is installed.
    void alignment();
    void save(); // the save dialog: PDF first, PNG pages second
    bool savePdf(const QString& path);
    bool savePng(const QString& path, int dotsPerInch = 300);
    void zoomFit();
    void zoom100();
    void zoomPageWidth();
    void goToPage(int page); // 1-based, clamped to the pages there are

    // The size that shows the whole page at the starting zoom (as large as the area allows for a
    // zoom that fits the page), no larger than the available area.
    QSize wholePageSize(const QSize& available);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void setVisible(bool visible) override;

private:
    QAction* addAction(const QString& objectName, const QString& text, const QString& toolTip,
                       std::function<void()> run);
    void paintPages(QPrinter* printer);
    void updatePageLabel();
    void applyStartingZoom();
    // Proposes the file that printing to a file writes: the form's name and the date, in the
    // folder last saved into.
    void proposeOutputFile(QPrintDialog& dialog) const;
    // Sizes and places the window before its first showing, beside or below its entry window.
    void placeOnScreen();

    Report m_report;
    QPrinter m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QWidget* m_owner = nullptr; // the parent's window, watched for its closing
    QList<QAction*> m_actions;
    bool m_placed = false;
    bool m_pagesWentOut = false;
};

} // namespace kartella::printing
