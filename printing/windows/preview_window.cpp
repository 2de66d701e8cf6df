#include "printing/windows/preview_window.h"

#include "printing/render.h"
#include "printing/windows/alignment_window.h"
#include "printing/windows/printer_setup.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QtMath>
#include <algorithm>

namespace kartella::printing {

namespace {
const QString kPdfFilter = QStringLiteral("PDF-fájl (*.pdf)");
const QString kPngFilter = QStringLiteral("PNG-képek oldalanként (*.png)");
} // namespace

PreviewWindow::PreviewWindow(const Report& report, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(report), m_printer(QPrinter::HighResolution) {
    setObjectName(kObjectName);
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    configurePrinter(m_printer, m_report);

    // Two rows, so that every button shows in the 500 pixel wide window: printing, saving and
    // closing above, zoom and paging below.
    auto* commands = new QToolBar(this);
    auto* viewing = new QToolBar(this);
    QToolBar* toolbar = commands;
    for (QToolBar* bar : {commands, viewing}) {
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->setMovable(false);
    }
    auto add = [&](const char* name, const QString& text, const QString& tip, std::function<void()> run) {
        toolbar->addAction(addAction(QString::fromLatin1(name), text, tip, std::move(run)));
    };
    add("printAction", QStringLiteral("Nyomtatás"),
        QStringLiteral("Az oldalak nyomtatása a kiválasztott nyomtatón"), [this] { printPages(); });
    add("printerSetupAction", QStringLiteral("Nyomtató"), QStringLiteral("Nyomtató beállítása"),
        [this] { printerSetup(); });
    add("alignAction", QStringLiteral("Igazítás..."),
        QStringLiteral("A nyomat eltolása ennél a nyomtatványnál és nyomtatónál, próbalap"),
        [this] { guarded([this] { alignment(); }); });
    action(QStringLiteral("alignAction"))->setEnabled(alignmentStore() != nullptr);
    add("saveAction", QStringLiteral("Mentés"), QStringLiteral("Az oldalak mentése PDF- vagy PNG-fájlba"),
        [this] { save(); });
    toolbar->addSeparator();
    add("closeAction", QStringLiteral("Bezárás"), QStringLiteral("Az előnézet bezárása"),
        [this] { close(); });
    toolbar = viewing;
    add("zoomFitAction", QStringLiteral("Egész oldal"), QStringLiteral("Az egész oldal látszik"),
        [this] { zoomFit(); });
    add("zoom100Action", QStringLiteral("100 %"), QStringLiteral("Valódi méret"), [this] { zoom100(); });
    add("zoomWidthAction", QStringLiteral("Oldalszélesség"), QStringLiteral("Az oldal kitölti a szélességet"),
        [this] { zoomPageWidth(); });
    toolbar->addSeparator();
    add("firstPageAction", QStringLiteral("|◀"), QStringLiteral("Első oldal"), [this] { goToPage(1); });
    add("previousPageAction", QStringLiteral("◀"), QStringLiteral("Előző oldal"),
        [this] { goToPage(currentPage() - 1); });
    m_pageLabel = new QLabel(toolbar);
    m_pageLabel->setObjectName(QStringLiteral("pageLabel"));
    m_pageLabel->setContentsMargins(6, 0, 6, 0);
    toolbar->addWidget(m_pageLabel);
    add("nextPageAction", QStringLiteral("▶"), QStringLiteral("Következő oldal"),
        [this] { goToPage(currentPage() + 1); });
    add("lastPageAction", QStringLiteral("▶|"), QStringLiteral("Utolsó oldal"),
        [this] { goToPage(pageCount()); });

    m_view = new QPrintPreviewWidget(&m_printer, this);
    m_view->setObjectName(QStringLiteral("previewWidget"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewWindow::paintPages);
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &PreviewWindow::updatePageLabel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(commands);
    layout->addWidget(viewing);
    layout->addWidget(m_view, 1);

    applyStartingZoom();
    m_view->updatePreview();
    updatePageLabel();

    if (parent) {
        m_owner = parent->window();
        m_owner->installEventFilter(this);
    }
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::applyStartingZoom() {
    switch (m_report.zoom) {
    case PreviewZoom::Percent100:
        zoom100();
        break;
    case PreviewZoom::Fit:
        zoomFit();
        break;
    case PreviewZoom::PageWidth:
        zoomPageWidth();
        break;
    }
}

QRect previewPlacement(const QRect& available, QSize outer, const QRect& owner, const QRect& keepClear) {
    outer = outer.boundedTo(available.size());
    const auto inside = [&](QRect r) {
        r.setSize(r.size().boundedTo(available.size()));
        r.moveLeft(std::clamp(r.left(), available.left(), available.right() + 1 - r.width()));
        r.moveTop(std::clamp(r.top(), available.top(), available.bottom() + 1 - r.height()));
        return r;
    };
    if (owner.isNull())
        return inside(QRect(available.center() - QPoint(outer.width() / 2, outer.height() / 2), outer));
    const int gap = 4;
    if (available.right() - owner.right() - gap >= outer.width())
        return inside(QRect(QPoint(owner.right() + 1 + gap, owner.top()), outer));
    if (owner.left() - available.left() - gap >= outer.width())
        return inside(QRect(QPoint(owner.left() - gap - outer.width(), owner.top()), outer));
    // Below the buttons: over the lower part of the entry window, whose buttons stay in reach.
    const int top = std::min(keepClear.bottom() + 1 + gap, available.bottom());
    const QSize below(outer.width(), std::min(outer.height(), available.bottom() + 1 - top));
    return inside(QRect(QPoint(owner.center().x() - outer.width() / 2, top), below));
}

QSize PreviewWindow::wholePageSize(const QSize& available) {
    auto* graphics = m_view->findChild<QGraphicsView*>();
    if (!graphics)
        return available;
    // The pages at 100 %, with the margins the preview draws around them.
    zoom100();
    const QSizeF actual = graphics->transform().mapRect(graphics->sceneRect()).size();
    applyStartingZoom();
    const int frame = 2 * graphics->frameWidth() + 2;
    const int chrome = layout()->sizeHint().height() - m_view->sizeHint().height(); // the toolbars
    const QSizeF room(available.width() - frame, available.height() - chrome - frame);
    double scale = 1.0;
    if (m_report.zoom != PreviewZoom::Percent100 && !actual.isEmpty())
        scale = std::min(room.width() / actual.width(), room.height() / actual.height());
    const QSize wanted(qCeil(actual.width() * scale) + frame,
                       qCeil(actual.height() * scale) + frame + chrome);
    return wanted.boundedTo(available);
}

namespace {
const QString kSaveFolderKey = QStringLiteral("nyomtatas/mentesMappa");

QSettings userSettings() {
    return QSettings(QSettings::UserScope, QStringLiteral("Kartella"), QStringLiteral("Kartella"));
}
} // namespace

QString saveFolder() {
    const QString remembered = userSettings().value(kSaveFolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberSaveFolder(const QString& savedFile) {
    userSettings().setValue(kSaveFolderKey, QFileInfo(savedFile).absolutePath());
}

void PreviewWindow::setVisible(bool visible) {
    if (visible && !m_placed) {
        m_placed = true;
        placeOnScreen();
    }
    QWidget::setVisible(visible);
}

void PreviewWindow::placeOnScreen() {
    // The entry window that printed: the preview's parent, or the window active when it opens.
    QWidget* owner = m_owner ? m_owner : QApplication::activeWindow();
    if (owner == this)
        owner = nullptr;
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // A window manager tells the frame only after the first showing; till then the entry
    // window's, from the same window manager, stands in for it.
    if (!testAttribute(Qt::WA_WState_Created))
        create();
    QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && owner && owner->windowHandle())
        frame = owner->windowHandle()->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        frame = QMargins();
    const QSize client = wholePageSize(available.size().shrunkBy(frame));
    QRect ownerFrame, keepClear;
    if (owner) {
        ownerFrame = owner->frameGeometry();
        keepClear = QRect(ownerFrame.topLeft(), QSize(ownerFrame.width(), std::max(1, frame.top()))); // title
        // The window's command buttons ("Nyomtatás", "Befejezés", ...), named BitBtn like every
        // window's buttons, wherever they lie (on a window that scrolls as a whole, in its area).
        for (QAbstractButton* button : owner->findChildren<QAbstractButton*>())
            if (button->isVisible() && button->objectName().startsWith(QLatin1String("BitBtn")))
                keepClear |= QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        keepClear.setLeft(ownerFrame.left());
        keepClear.setRight(ownerFrame.right());
    }
    const QRect outer = previewPlacement(available, client.grownBy(frame), ownerFrame, keepClear);
    setGeometry(outer.marginsRemoved(frame));
}

void PreviewWindow::setReport(const Report& report) {
    m_report = report;
    setPageGeometry(m_printer, m_report);
    m_view->updatePreview();
    goToPage(1);
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event) {
    // A minimised owner stays visible; only a closed (hidden) one takes its preview along.
    if (watched == m_owner && event->type() == QEvent::Hide && !m_owner->isVisible())
        close();
    return QWidget::eventFilter(watched, event);
}

QAction* PreviewWindow::addAction(const QString& objectName, const QString& text, const QString& toolTip,
                                  std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_actions.append(action);
    return action;
}

QAction* PreviewWindow::action(const QString& objectName) const {
    for (QAction* a : m_actions)
        if (a->objectName() == objectName)
            return a;
    return nullptr;
}

int PreviewWindow::pageCount() const {
    return m_view->pageCount();
}

int PreviewWindow::currentPage() const {
    return m_view->currentPage();
}

void PreviewWindow::paintPages(QPrinter* printer) {
    paintAllPages(m_report, *printer);
}

void PreviewWindow::updatePageLabel() {
    m_pageLabel->setText(QStringLiteral("%1 / %2").arg(currentPage()).arg(pageCount()));
}

void PreviewWindow::printPages() {
    // Each print starts from the layout's defaults: all pages, one copy.
    configurePrinter(m_printer, m_report);
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(kPrintDialogName);
    dialog.setWindowTitle(QStringLiteral("Nyomtatás"));
    dialog.setMinMax(1, std::max(1, pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The dialog's list of pages ("Oldalak": "1,3-4") refuses every entry as malformed with the Qt
    // this program is built on; the range from one page to another stays.
    for (const char* name : {"pagesRadioButton", "pagesLineEdit"})
        if (auto* listed = dialog.findChild<QWidget*>(QLatin1String(name)))
            listed->hide();
    proposeOutputFile(dialog);
    dialogs().showModal(dialog);
    if (dialog.result() != QDialog::Accepted)
        return;
    if (!m_printer.outputFileName().isEmpty())
        rememberSaveFolder(m_printer.outputFileName());
    // The page range, copies and printer chosen stand; the sheet keeps the layout's size,
    // orientation and zero margins whatever paper the dialog offered.
    setPageGeometry(m_printer, m_report);
    const PrintResult result = print(m_report, m_printer);
    m_pagesWentOut |= result == PrintResult::Printed;
    reportPrintResult(result);
}

namespace {
// Writes the proposed file into the print dialog's file field once the dialog has filled in its own
// proposal, which it does each time it is shown. A file the printer already prints to (chosen
// earlier in this preview) stays offered.
class OutputFileProposal : public QObject {
public:
    OutputFileProposal(QPrintDialog& dialog, QString file)
        : QObject(&dialog), m_dialog(dialog), m_file(std::move(file)) {
        dialog.installEventFilter(this);
    }

protected:
    // The filter also sees the dialog's events while it is being built and torn down, when it is
    // not yet or no longer a print dialog: only a showing is looked at.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && m_dialog.printer()->outputFileName().isEmpty())
            if (auto* field = m_dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                field->setText(QDir::toNativeSeparators(m_file));
        return false;
    }

private:
    QPrintDialog& m_dialog;
    QString m_file;
};
} // namespace

void PreviewWindow::proposeOutputFile(QPrintDialog& dialog) const {
    // Left to itself the dialog proposes a file in the home or the current folder.
    new OutputFileProposal(
        dialog, QDir(saveFolder()).filePath(documentName(m_report, QDate::currentDate()) + ".pdf"));
}

void PreviewWindow::printerSetup() {
    QPrintDialog dialog(&m_printer, this);
    dialog.setObjectName(kPrinterSetupDialogName);
    dialog.setWindowTitle(QStringLiteral("Nyomtató beállítása"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // It is the print dialog, whose accepting button reads "Nyomtatás"; here it only chooses. Its
    // options (copies, pages) are not offered: every print starts from one copy of every page.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::ResetRole)
                button->hide();
        if (QPushButton* choose = buttons->button(QDialogButtonBox::Ok)) {
            choose->setText(QStringLiteral("Kiválasztás"));
            choose->setToolTip(
                QStringLiteral("A nyomtató kiválasztása a következő nyomtatáshoz, nyomtatás nélkül"));
        }
    }
    dialogs().showModal(dialog);
    // Whatever was chosen, the pages keep the layout's size, orientation and zero margins.
    configurePrinter(m_printer, m_report);
    m_view->updatePreview();
}

void PreviewWindow::alignment() {
    AlignmentStore* store = alignmentStore();
    if (!store)
        return;
    AlignmentWindow window(m_report, m_printer, *store, this);
    dialogs().showModal(window);
    // A test sheet set the printer's page up for itself; the pages get theirs back.
    setPageGeometry(m_printer, m_report);
}

void PreviewWindow::save() {
    QFileDialog dialog(this, QStringLiteral("Mentés másként"));
    dialog.setObjectName(kSaveDialogName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters({kPdfFilter, kPngFilter});
    dialog.selectNameFilter(kPdfFilter);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The proposed name is the form's title and today's date; choosing the other file type changes
    // its extension as long as the name is still the proposed one.
    const QString proposal = documentName(m_report, QDate::currentDate());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, proposal](const QString& filter) {
        const QString suffix = filter == kPngFilter ? QStringLiteral("png") : QStringLiteral("pdf");
        dialog.setDefaultSuffix(suffix);
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty() || QFileInfo(chosen.constFirst()).completeBaseName() == proposal)
            dialog.selectFile(proposal + '.' + suffix);
    });
    dialog.setDirectory(saveFolder());
    dialog.selectFile(proposal + QStringLiteral(".pdf"));
    dialogs().showModal(dialog);
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    rememberSaveFolder(path);
    const bool png = dialog.selectedNameFilter() == kPngFilter || path.endsWith(".png", Qt::CaseInsensitive);
    const bool saved = png ? savePng(path) : savePdf(path);
    if (!saved)
        dialogs().notice(QStringLiteral("A fájl nem írható: %1 !").arg(QDir::toNativeSeparators(path)),
                         QStringLiteral("Figyelem:"));
}

bool PreviewWindow::savePdf(const QString& path) {
    const bool saved = writePdf(m_report, path);
    m_pagesWentOut |= saved;
    return saved;
}

bool PreviewWindow::savePng(const QString& path, int dotsPerInch) {
    const bool saved = writePng(m_report, path, dotsPerInch);
    m_pagesWentOut |= saved;
    return saved;
}

void PreviewWindow::zoomFit() {
    m_view->fitInView();
}

void PreviewWindow::zoom100() {
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(1.0);
}

void PreviewWindow::zoomPageWidth() {
    m_view->fitToWidth();
}

void PreviewWindow::goToPage(int page) {
    m_view->setCurrentPage(std::clamp(page, 1, std::max(1, pageCount())));
    updatePageLabel();
}

} // namespace kartella::printing
