#include "ui/widget_helpers.h"

#include "ui/guard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <stdexcept>
#include <vector>

namespace kartella {

namespace {

bool takesTabFocus(const QWidget& w, const QWidget& window) {
    return (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w.focusProxy() && w.isEnabled() &&
           w.isVisibleTo(&window) && w.window() == &window;
}

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QWidget& field) : QObject(&field), m_field(&field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_field || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        QPointer<QWidget> field = m_field;
        focusNextControl(*field);
        if (!field)
            return true;
        // The field still receives the key, but only the field: left to Qt's usual delivery, a
        // key the field ignores would travel on to its parents, where a dialog takes Enter as a
        // click on its default button (the control that just received the focus, if it is a
        // push button) and the same keystroke would both move on and act.
        static_cast<QObject*>(field.data())->event(event);
        event->accept();
        return true;
    }

private:
    QPointer<QWidget> m_field;
};

// One per control, so that several exit handlers run in the order they were installed
// (Qt runs a widget's event filters newest first).
class ExitFilter : public QObject {
public:
    static constexpr const char* name = "kartella-exit-filter";

    explicit ExitFilter(QWidget& control) : QObject(&control), m_control(&control) {
        setObjectName(QLatin1String(name));
        control.installEventFilter(this);
    }

    static ExitFilter& of(QWidget& control) {
        for (QObject* child : control.findChildren<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            if (auto* filter = dynamic_cast<ExitFilter*>(child))
                return *filter;
        return *new ExitFilter(control);
    }

    void add(std::function<void()> handler) { m_handlers.push_back(std::move(handler)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_control || event->type() != QEvent::FocusOut)
            return false;
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::PopupFocusReason:        // its own drop-down list opened
        case Qt::ActiveWindowFocusReason: // another window or a message box came to the front
        case Qt::MenuBarFocusReason:
            return false;
        default:
            break;
        }
        // By the time the control hears of it, the focus has gone to its new holder. A holder in
        // another window (the control's own drop-down list, a completer's popup) or inside the
        // control means the user has not moved to another control of this window.
        if (const QWidget* holder = QApplication::focusWidget())
            if (holder->window() != m_control->window() || m_control->isAncestorOf(holder))
                return false;
        // A handler may add further handlers; those run from the next exit on.
        const auto handlers = m_handlers;
        for (const auto& handler : handlers)
            if (!guarded(handler))
                break;
        return false;
    }

private:
    QWidget* m_control;
    std::vector<std::function<void()>> m_handlers;
};

// Marks the stretch in which an editable drop-down list finishes the user's typing: leaving it, or
// Enter in it. QComboBox then selects an entry equal to the typed text and reports it as
// activated, which is no choice from the list. The mark lasts until the event loop next turns.
class TypingFinishFilter : public QObject {
public:
    explicit TypingFinishFilter(QComboBox& combo) : QObject(&combo) { combo.installEventFilter(this); }
    bool finishing() const { return m_finishing; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        bool finishes = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            finishes = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        if (finishes && !m_finishing) {
            m_finishing = true;
            QMetaObject::invokeMethod(
                this, [this] { m_finishing = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_finishing = false;
};

} // namespace

QString fieldText(const QWidget& field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(&field))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(&field))
        return combo->currentText();
    throw std::logic_error("fieldText: " + field.objectName().toStdString() +
                           " is neither a line edit nor a combo box");
}

void setFieldText(QWidget& field, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(&field)) {
        edit->setText(text);
        return;
    }
    if (auto* combo = qobject_cast<QComboBox*>(&field)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentText(text);
        return;
    }
    throw std::logic_error("setFieldText: " + field.objectName().toStdString() +
                           " is neither a line edit nor a combo box");
}

QWidget* focusNextControl(QWidget& from) {
    QWidget* window = from.window();
    for (QWidget* w = from.nextInFocusChain(); w && w != &from; w = w->nextInFocusChain()) {
        if (takesTabFocus(*w, *window)) {
            w->setFocus(Qt::TabFocusReason);
            return w;
        }
    }
    return nullptr;
}

void enterAdvances(QWidget& field) {
    field.installEventFilter(new EnterFilter(field));
}

void onChoose(QComboBox& combo, std::function<void()> handler) {
    auto* typing = new TypingFinishFilter(combo);
    QObject::connect(&combo, &QComboBox::activated, typing, [typing, handler = std::move(handler)] {
        if (!typing->finishing())
            guarded(handler);
    });
}

void onExit(QWidget& control, std::function<void()> handler) {
    ExitFilter::of(control).add(std::move(handler));
}

} // namespace kartella
