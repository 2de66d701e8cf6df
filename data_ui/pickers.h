#pragma once
// The ways the windows save typing from the tables, defined once and wired by each window to its
// own controls: pickers that offer the stored senders and partners by name, and lookups that
// complete a postal code from a settlement and back from the postal-code table. Enter moving the
// focus on and the handlers run on leaving a control are in ui/widget_helpers.h.

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QWidget;

namespace kartella::data {
class Table;
}

namespace kartella {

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

// What a postal code and a settlement typed side by side lack against Irsz: "" when Irsz holds
// the pair (case and runs of blanks ignored) or when either is empty; otherwise a text naming the
// settlements Irsz gives for the code, or saying that it holds no such code.
QString postalPairWarning(const QString& postalCode, const QString& settlement, const data::Table& irsz);

// Keeps the pair of fields marked while postalPairWarning finds something in their texts: both
// show a light warning colour and the warning as their tooltip, and go back to their own look
// once the pair is right or a field is emptied. Checked whenever either text changes, typed or
// set; Irsz is read in one query and its cursor is not moved. Nothing is stopped or refused.
void markPostalPair(QWidget& codeField, QWidget& settlementField, data::Table& irsz);

} // namespace kartella
