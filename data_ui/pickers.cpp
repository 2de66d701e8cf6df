#include "data_ui/pickers.h"

#include "data/table.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/widget_helpers.h"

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

namespace kartella {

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

} // namespace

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

} // namespace kartella
