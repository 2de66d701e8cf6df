#include "printing/pickers.h"

#include "data/table.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStringListModel>
#include <stdexcept>
#include <vector>

namespace kartella::printing {

namespace {

const QString nameField = QStringLiteral("NEV");
const QString postalCodeField = QStringLiteral("IRSZ");
const QString settlementField = QStringLiteral("TELEP");

// Locates the first record whose field equals the text and copies the named field of that
// record into the target control.
bool lookUp(data::Table& table, const QString& field, const QString& text, const QString& wanted,
            QWidget& target) {
    if (!table.locate(field, text))
        return false;
    setFieldText(target, table.fieldAsText(wanted));
    return true;
}

// The model fillList gives a list, told apart from the combo box's own.
class ValueListModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;

    // Emptying the whole list (QComboBox::clear) is one reset that lets go of the reading at
    // once, instead of copying the shared list only to remove every row of the copy.
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override {
        if (row == 0 && count > 0 && count == rowCount(parent) && !parent.isValid()) {
            setStringList({});
            return true;
        }
        return QStringListModel::removeRows(row, count, parent);
    }
};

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

void fillList(QComboBox& list, data::Table& table, const QString& field) {
    // Read in full before the list is touched, so that a database error leaves it as it was.
    const QStringList values = table.fieldValues(field);
    auto* model = dynamic_cast<ValueListModel*>(list.model());
    if (!model) {
        // A plain string list: a standard item model spends an item object on every entry.
        model = new ValueListModel(&list);
        list.setModel(model);
        if (auto* view = qobject_cast<QListView*>(list.view()))
            view->setUniformItemSizes(true);
    }
    list.setCurrentIndex(-1);
    list.clearEditText();
    // The model shares the reading's data until either changes, so an unchanged reading is
    // recognised by its data (an item added to the list copies the list away from it).
    const QStringList held = model->stringList();
    if (held.constData() != values.constData() || held.size() != values.size())
        model->setStringList(values);
    // Filling an empty list selects its first item; the list starts with nothing selected.
    list.setCurrentIndex(-1);
    list.clearEditText();
}

void fillPicker(QComboBox& picker, data::Table& table) {
    fillList(picker, table, nameField);
}

std::optional<PartyRecord> leavePicker(const QComboBox& picker, data::Table& table) {
    const QString name = picker.currentText();
    if (name.isEmpty() || !table.locate(nameField, name))
        return std::nullopt;
    return PartyRecord{table.fieldAsText(nameField), table.fieldAsText(QStringLiteral("ORSZ")),
                       table.fieldAsText(postalCodeField), table.fieldAsText(settlementField),
                       table.fieldAsText(QStringLiteral("CIM"))};
}

bool postalCodeLookup(const QWidget& codeField, QWidget& settlementFieldWidget, data::Table& irsz) {
    return lookUp(irsz, postalCodeField, fieldText(codeField), settlementField, settlementFieldWidget);
}

bool settlementLookup(const QWidget& settlementFieldWidget, QWidget& codeField, data::Table& irsz) {
    const QString settlement = fieldText(settlementFieldWidget);
    const QString code = fieldText(codeField);
    // A settlement with several postal codes would otherwise always get its first one, so a
    // correct code typed before the settlement would be lost.
    if (!code.isEmpty()) {
        bool ofThisSettlement = false;
        irsz.forEachRecordWhere(postalCodeField, code, {settlementField}, [&](const QStringList& values) {
            ofThisSettlement = ofThisSettlement || values[0] == settlement;
        });
        if (ofThisSettlement)
            return irsz.locate(settlementField, settlement);
    }
    return lookUp(irsz, settlementField, settlement, postalCodeField, codeField);
}

bool postalCodeKeySearch(const QWidget& codeField, QWidget& settlementFieldWidget, data::Table& irsz) {
    const QString code = fieldText(codeField);
    bool found = false;
    try {
        irsz.first();
        irsz.setIndex(postalCodeField);
        found = irsz.findKey(code);
    } catch (const data::DatabaseError&) {
        dialogs().notice(QStringLiteral("Hiba történt !!!"), QStringLiteral("Település állomány:"));
        return false;
    }
    if (found)
        setFieldText(settlementFieldWidget, irsz.fieldAsText(settlementField));
    return found;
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

namespace {

// Marks a postal code and settlement pair while Irsz does not hold it (markPostalPair).
class PostalPairMark : public QObject {
public:
    static const QColor& warningColour() {
        static const QColor colour(255, 236, 179); // a light amber
        return colour;
    }

    PostalPairMark(QWidget& codeField, QWidget& settlementField, data::Table& irsz)
        : QObject(&codeField), m_fields{&codeField, &settlementField}, m_irsz(irsz) {
        for (QWidget* field : m_fields) {
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                connect(edit, &QLineEdit::textChanged, this, [this] { update(); });
            else if (auto* combo = qobject_cast<QComboBox*>(field)) {
                connect(combo, &QComboBox::editTextChanged, this, [this] { update(); });
                connect(combo, &QComboBox::currentTextChanged, this, [this] { update(); });
            }
        }
    }

private:
    void update() {
        if (!m_fields[0] || !m_fields[1])
            return;
        QString warning;
        guarded(
            [&] { warning = postalPairWarning(fieldText(*m_fields[0]), fieldText(*m_fields[1]), m_irsz); });
        if (warning == m_warning)
            return;
        m_warning = warning;
        for (int i = 0; i < 2; ++i) {
            QWidget& field = *m_fields[i];
            if (warning.isEmpty()) {
                field.setPalette(m_palettes[i]);
                field.setToolTip(m_toolTips[i]);
                continue;
            }
            if (m_palettes.size() < 2) {
                // The fields' own look, kept from before the first mark.
                m_palettes = {m_fields[0]->palette(), m_fields[1]->palette()};
                m_toolTips = {m_fields[0]->toolTip(), m_fields[1]->toolTip()};
            }
            QPalette marked = m_palettes[i];
            marked.setColor(QPalette::Base, warningColour());
            field.setPalette(marked);
            field.setToolTip(warning);
        }
    }

    QPointer<QWidget> m_fields[2];
    data::Table& m_irsz;
    QString m_warning;
    QList<QPalette> m_palettes;
    QStringList m_toolTips;
};

} // namespace

QString postalPairWarning(const QString& postalCode, const QString& settlement, const data::Table& irsz) {
    const QString code = postalCode.trimmed();
    const QString place = settlement.simplified();
    if (code.isEmpty() || place.isEmpty())
        return {};
    QStringList settlements;
    irsz.forEachRecordWhere(postalCodeField, code, {settlementField},
                            [&](const QStringList& values) { settlements << values[0]; });
    if (settlements.isEmpty())
        return QStringLiteral("A(z) %1 irányítószám nem szerepel az irányítószám-táblában !").arg(code);
    for (const QString& s : settlements)
        if (s.simplified().compare(place, Qt::CaseInsensitive) == 0)
            return {};
    return QStringLiteral("A(z) %1 irányítószámhoz tartozó település: %2").arg(code, settlements.join(", "));
}

void markPostalPair(QWidget& codeField, QWidget& settlementField, data::Table& irsz) {
    new PostalPairMark(codeField, settlementField, irsz);
}

} // namespace kartella::printing
