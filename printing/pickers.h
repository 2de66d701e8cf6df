#pragma once
// The ways the entry windows save typing, defined once and wired by each window to its own
// controls: pickers that offer the stored senders and partners by name, lookups that complete
// a postal code from a settlement and back from the postal-code table, Enter moving the focus
// on, and a helper that runs a handler whenever a control is left.

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace kartella::data {
class Table;
}

namespace kartella::printing {

// The text of a field that is either a QLineEdit or a QComboBox (its edit text when editable,
// its current text otherwise). Any other kind of widget is a programming error (std::logic_error).
QString fieldText(const QWidget& field);
void setFieldText(QWidget& field, const QString& text);

// Empties the list's text, selection and items, then fills it with the table's
// fieldValues(field): the field of every visible record in the table's current order, not
// sorted, not de-duplicated; nothing selected and no text afterwards. When the list already
// holds that same reading, unchanged since, its items are kept and only the text and selection
// are emptied. The list is given a light string-list model (addItem keeps working on it). A
// database error leaves the list as it was.
void fillList(QComboBox& list, data::Table& table, const QString& field);

// fillList with the NEV of every record.
void fillPicker(QComboBox& picker, data::Table& table);

// The fields of a sender or partner record that the windows copy into their address fields.
struct PartyRecord {
    QString name;       // NEV
    QString country;    // ORSZ
    QString postalCode; // IRSZ
    QString settlement; // TELEP
    QString street;     // CIM
};

// Leaving a picker: an empty text finds nothing; otherwise the first record (in the table's
// current order) whose NEV equals the picker's text exactly, case and accents significant, is
// located and made the table's current record, and its fields are returned. Without a match
// nothing is returned and the window is expected to leave its fields alone. Database errors
// are not caught.
std::optional<PartyRecord> leavePicker(const QComboBox& picker, data::Table& table);

// Postal-code lookup: locates the first Irsz record whose IRSZ equals the code field's text as
// it stands (an empty text included) and sets the settlement field to its TELEP. Returns
// whether a record was found; without one the settlement field keeps its text.
bool postalCodeLookup(const QWidget& codeField, QWidget& settlementField, data::Table& irsz);

// Settlement lookup: the same from TELEP to IRSZ, except that a code already in the code field
// stays when the table gives it to that settlement (one of several codes of the settlement); an
// empty code, another settlement's code or a code the table does not know is replaced by the
// settlement's first code. Returns whether the settlement was found.
bool settlementLookup(const QWidget& settlementField, QWidget& codeField, data::Table& irsz);

// Postal-code lookup by key search, for the record-editing windows: moves to the first Irsz
// record, makes "IRSZ" the current index (it stays so) and searches it for the code field's
// text. A database error on the way is shown as "Hiba történt !!!" captioned
// "Település állomány:" and counts as not found.
bool postalCodeKeySearch(const QWidget& codeField, QWidget& settlementField, data::Table& irsz);

// Makes Enter (Return or the keypad's Enter) in the field move the focus to the next control
// of its window that takes the focus by Tab, wrapping from the last to the first. The key is
// not consumed: the field still receives it, though it does not travel on from there to the
// window (where a dialog would take it as a click on its default button). Every other key is
// left alone.
void enterAdvances(QWidget& field);

// Moves the focus from the widget to the next control of its window in tab order, as Tab
// would, wrapping at the end. Returns the control that received the focus (nullptr if none).
QWidget* focusNextControl(QWidget& from);

// Runs handler whenever the control is left: it loses the focus to another control of the
// window. Opening its own drop-down list or the window losing activation (another window or a
// message box coming to the front) does not count as leaving. An error thrown by a handler is
// shown by the standard error report and ends the exit: the handlers after it do not run.
// Installing several handlers runs them in order.
void onExit(QWidget& control, std::function<void()> handler);

// Runs handler whenever the user chooses an entry of the drop-down list: by mouse or keys in the
// open list, or by the arrow keys or the wheel on the closed one. Typed text that equals an entry,
// confirmed by leaving the field or by Enter, is no choice, though Qt reports it as activated
// too. An error thrown by the handler is shown by the standard error report.
void onChoose(QComboBox& combo, std::function<void()> handler);

// What a postal code and a settlement typed side by side lack against Irsz: "" when Irsz holds
// the pair (case and runs of blanks ignored) or when either is empty; otherwise a text naming the
// settlements Irsz gives for the code, or saying that it holds no such code.
QString postalPairWarning(const QString& postalCode, const QString& settlement, const data::Table& irsz);

// Keeps the pair of fields marked while postalPairWarning finds something in their texts: both
// show a light warning colour and the warning as their tooltip, and go back to their own look
// once the pair is right or a field is emptied. Checked whenever either text changes, typed or
// set; Irsz is read in one query and its cursor is not moved. Nothing is stopped or refused.
void markPostalPair(QWidget& codeField, QWidget& settlementField, data::Table& irsz);

} // namespace kartella::printing
