#include "ui/form_window.h"

#include "ui/guard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace kartella {

namespace {
Qt::WindowFlags flagsFor(FormWindow::Border border) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border != FormWindow::Border::Sizeable)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (border != FormWindow::Border::SystemMenuOnly)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

class FocusInView : public QObject {
public:
    explicit FocusInView(QWidget& window) : QObject(&window), m_window(&window) {
        setObjectName(QStringLiteral("kartella-focus-in-view"));
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { show(now); });
    }

private:
    void show(QWidget* focused) {
        if (!focused || focused->window() != m_window)
            return;
        // Innermost area first, so that nested areas each bring the control into their view.
        for (QWidget* w = focused->parentWidget(); w && w != m_window; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                area->ensureWidgetVisible(focused, 8, 8);
    }
    QWidget* m_window;
};

// Watches the lists and date pickers of a window's scroll areas and their inner edits. A wheel
// turned over one that was not clicked into goes to the innermost area that can scroll that way.
class WheelToPanel : public QObject {
public:
    static constexpr const char* name = "kartella-wheel-to-panel";
    explicit WheelToPanel(QWidget& window) : QObject(&window), m_window(&window) { setObjectName(name); }

    void watch(QWidget& control) {
        if (m_watched.contains(&control))
            return;
        m_watched.insert(&control);
        control.installEventFilter(this);
        for (QLineEdit* inner : control.findChildren<QLineEdit*>())
            inner->installEventFilter(this);
        connect(&control, &QObject::destroyed, this, [this, c = &control] {
            m_watched.remove(c);
            m_clicked.remove(c);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        QWidget* control = watchedControl(watched);
        if (!control)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            m_clicked.insert(control);
            break;
        case QEvent::FocusIn:
            if (watched == control && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                m_clicked.insert(control);
            break;
        case QEvent::FocusOut:
            if (watched == control) {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // Its own list or calendar opening, or another window in front, is no moving on.
                if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                    m_clicked.remove(control);
            }
            break;
        case QEvent::Wheel:
            if (m_clicked.contains(control) && control->hasFocus())
                return false;
            scrollPanel(*control, *static_cast<QWheelEvent*>(event));
            return true;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* watchedControl(QObject* watched) const {
        for (QObject* o = watched; o; o = o->parent())
            if (auto* w = qobject_cast<QWidget*>(o); w && m_watched.contains(w))
                return w;
        return nullptr;
    }

    void scrollPanel(QWidget& control, QWheelEvent& wheel) const {
        const bool across = qAbs(wheel.angleDelta().x()) > qAbs(wheel.angleDelta().y());
        for (QWidget* w = control.parentWidget(); w && w != m_window->parentWidget(); w = w->parentWidget()) {
            auto* area = qobject_cast<QAbstractScrollArea*>(w);
            if (!area)
                continue;
            QScrollBar* bar = across ? area->horizontalScrollBar() : area->verticalScrollBar();
            if (bar->minimum() < bar->maximum()) {
                QCoreApplication::sendEvent(bar, &wheel);
                return;
            }
        }
    }

    QWidget* m_window;
    QSet<QWidget*> m_watched;
    QSet<QWidget*> m_clicked;
};
} // namespace

QFont designFont(const QString& family, int pointSize) {
    // The stand-in is chosen here rather than left to Qt's substitution: asked for a family that
    // is not installed, Qt first searches all of fontconfig's aliases and fallbacks for it, which
    // took longer than the rest of the main window's first text.
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate :
         {family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")})
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return QFont(candidate, pointSize);
    return QFont(family, pointSize);
}

QFont windowFont() {
    return designFont(QStringLiteral("Segoe UI"), 9);
}

FormWindow::FormWindow(const char* name, const QString& caption, QSize clientArea, Border border,
                       QWidget* parent)
    : FormWindow(QLatin1String(name), caption, clientArea, border, parent) {}

FormWindow::FormWindow(const QString& name, const QString& caption, QSize clientArea, Border border,
                       QWidget* parent)
    : QDialog(parent, flagsFor(border)) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(windowFont());
    if (border == Border::Sizeable)
        resize(clientArea);
    else
        setFixedSize(clientArea);
    setSizeGripEnabled(false);
    m_recentre.setInterval(50);
    connect(&m_recentre, &QTimer::timeout, this, &FormWindow::recentreIfFramed);
}

bool FormWindow::prepareShowing() {
    // The window's own reset runs inside the one guard: an error there (a table another program
    // holds locked, say) is reported once, and the window is not opened with stale contents.
    return guarded([this] { FormShow(); });
}

int FormWindow::exec() {
    if (!prepareShowing())
        return QDialog::Rejected;
    m_prepared = true; // the showing that exec() starts does not reset the window again
    const int result = QDialog::exec();
    m_prepared = false;
    return result;
}

void FormWindow::setVisible(bool visible) {
    if (visible && !isVisible()) {
        if (!std::exchange(m_prepared, false) && !prepareShowing())
            return;
        // Placed before it is shown, so that it never appears first elsewhere; the native window
        // is made first so that its frame is known where the windowing system tells it beforehand.
        if (!testAttribute(Qt::WA_WState_Created))
            create();
        centre();
    }
    QDialog::setVisible(visible);
}

QPoint centredClientPosition(const QRect& available, QSize client, QMargins frame) {
    // A window manager that has just made a frame may report it smaller than the window for a
    // moment (negative margins): the frame is taken as unknown then.
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0)
        frame = QMargins();
    const QSize outer = client.grownBy(frame);
    return available.center() - QPoint((outer.width() - 1) / 2, (outer.height() - 1) / 2) +
           QPoint(frame.left(), frame.top());
}

void FormWindow::centre() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame as the windowing system reports it now, not as last cached by the widget.
    m_centredMargins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    m_centredAt = centredClientPosition(screen->availableGeometry(), size(), m_centredMargins);
    setGeometry(QRect(m_centredAt, size()));
}

void FormWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window manager tells the frame only some time after the window is on screen, and may
    // report passing states meanwhile: for a short while the window is centred again whenever
    // the frame or the place differs from those it was centred with.
    m_recentreChecks = 10;
    m_recentre.start();
}

void FormWindow::recentreIfFramed() {
    if (!isVisible() || --m_recentreChecks <= 0) {
        m_recentre.stop();
        return;
    }
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (margins != m_centredMargins || geometry().topLeft() != m_centredAt)
        centre();
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void keepFocusInView(QWidget& window) {
    if (!window.findChild<QObject*>(QStringLiteral("kartella-focus-in-view"), Qt::FindDirectChildrenOnly))
        new FocusInView(window);
}

void wheelScrollsPanels(QWidget& window) {
    auto* filter =
        window.findChild<WheelToPanel*>(QLatin1String(WheelToPanel::name), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new WheelToPanel(window);
    for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        if (area->window() != &window)
            continue;
        for (QComboBox* list : area->findChildren<QComboBox*>())
            if (list->window() == &window)
                filter->watch(*list);
        for (QAbstractSpinBox* picker : area->findChildren<QAbstractSpinBox*>())
            if (picker->window() == &window)
                filter->watch(*picker);
    }
}

namespace build {

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect box) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setGeometry(box);
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(QWidget* parent, const char* name, QRect box, int maxLength) {
    auto* e = named(new QLineEdit(parent), name);
    e->setGeometry(box.x(), box.y(), box.width(), box.height() > 0 ? box.height() : 23);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

namespace {
// A drop-down list whose open list is as wide as its widest entry, however narrow the box it
// stands in on the window, so that every entry can be read whole before it is chosen.
class WholeEntriesComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        const QFontMetrics metrics(view()->font());
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        // The entry's own padding, the list's frame and its scroll bar.
        const int around = 16 + 2 * view()->frameWidth() + view()->verticalScrollBar()->sizeHint().width();
        const int most = screen() ? screen()->availableGeometry().width() : widest + around;
        view()->setMinimumWidth(std::min(widest + around, most));
        QComboBox::showPopup();
    }
};
} // namespace

QComboBox* comboBox(QWidget* parent, const char* name, QRect box, const QStringList& items) {
    auto* c = named(new WholeEntriesComboBox(parent), name);
    // No completion: what the user types stays exactly as typed (a picker matches names exactly,
    // and Qt's default completer would turn "kiss" into a stored "Kiss Anna"). A line edit that
    // brings a bare completer of its own also spares building the default one over the list.
    auto* line = new QLineEdit(c);
    line->setCompleter(new QCompleter(line));
    c->setLineEdit(line);
    c->setCompleter(nullptr);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setGeometry(box.x(), box.y(), box.width(), box.height() > 0 ? box.height() : 23);
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->clearEditText();
    return c;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint at) {
    auto* l = named(new QLabel(caption, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}

QDateEdit* datePicker(QWidget* parent, const char* name, QRect box) {
    auto* d = named(new QDateEdit(QDate::currentDate(), parent), name);
    d->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    d->setCalendarPopup(true);
    d->setGeometry(box.x(), box.y(), box.width(), box.height() > 0 ? box.height() : 23);
    return d;
}

QFrame* panel(QWidget* parent, const char* name, QRect box) {
    auto* p = named(new QFrame(parent), name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setGeometry(box);
    return p;
}

void tabOrder(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

} // namespace build

} // namespace kartella
