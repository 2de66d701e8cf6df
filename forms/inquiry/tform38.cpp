/*
 * Runs the inquiry's entry window. ComboBox5 is filled once with a compiled-in list of post
 * offices, sorted the Hungarian way. The sender and addressee pickers look their names up in
 * tbl_Felado and tbl_Partner and, on a match, write the record's address as one comma-separated
 * line into Edit4 or Edit2. Printing joins several entries into single layout labels with blanks
 * and adds a place-and-date line. The base class then copies the rest and previews.
 */
#include "forms/inquiry/tform38.h"

#include "data/database.h"
#include "data/table_defs.h"
#include "data_ui/pickers.h"
#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"
#include "ui/widget_helpers.h"

#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <algorithm>
#include <stdexcept>

namespace kartella {

TForm38::TForm38(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm38"), context, parent) {
    wire(described::TForm38Handlers(*this));
    // The post offices never change: the list is set once here and the reset on showing only
    // empties the text and the selection.
    ui.ComboBox5.addItems(postOffices());
}

const QStringList& TForm38::postOffices() {
    // A lambda initialising a function-local static runs only at the first call; if it throws, the
    // static stays uninitialised and the next call tries again.
    static const QStringList offices = [] {
        QFile file(QStringLiteral(":/inquiry/post-offices.txt"));
        // Throws std::logic_error instead of offering an empty list.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            throw std::logic_error("the post-office list is not compiled in");
        // Empty lines are dropped; every other line becomes one office name as written.
        QStringList names = QString::fromUtf8(file.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
        // Stable, so names equal but for case keep the file's order; duplicates stay.
        const QCollator& collator = data::hungarianCollator();
        std::stable_sort(names.begin(), names.end(), [&collator](const QString& a, const QString& b) {
            return collator.compare(a, b) < 0;
        });
        return names;
    }();
    return offices;
}

void TForm38::ComboBox1Exit() {
    if (const auto sender = leavePicker(ui.ComboBox1, database().tbl_Felado))
        ui.Edit4.setText(printing::addressLine(*sender, QStringLiteral(",")));
}

void TForm38::ComboBox2Exit() {
    if (const auto addressee = leavePicker(ui.ComboBox2, database().tbl_Partner))
        ui.Edit2.setText(printing::addressLine(*addressee, QStringLiteral(",")));
}

void TForm38::BitBtn1Click() {
    const auto text = [this](const char* name) { return fieldText(control<QWidget>(name)); };
    const QString blank = QStringLiteral(" ");
    printing::LayoutWindow& form = layout();
    // The parts are joined as they stand, empty or not.
    form.setText("QRLabel21", text("Edit5") + blank + text("ComboBox3"));
    form.setText("QRLabel24", text("Edit7") + blank + text("ComboBox4"));
    form.setText("QRLabel37", text("ComboBox1") + blank + text("Edit4"));
    form.setText("QRLabel39", text("ComboBox2") + blank + text("Edit2"));
    // Three parts take two blanks, so three empty entries still print two blanks.
    form.setText("QRLabel42", text("Edit1") + blank + text("Edit3") + blank + text("Edit10"));
    form.setText("QRLabel49", printing::placeAndDate(text("Edit11"), ui.DateTimePicker2.date()));
    EntryWindow::BitBtn1Click();
}

} // namespace kartella
