#include "forms/envelope/tform2.h"

#include "data/database.h"
#include "data/marked_records.h"
#include "data_ui/pickers.h"
#include "printing/windows/layout_window.h"
#include "ui/dialogs.h"
#include "ui/wait_cursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>
#include <utility>

namespace kartella {

namespace {

// Adds a party under the picker's name unless the table already holds one of that exact name
// (an existing record is never updated from the window); the new name joins the picker's list
// at once. A post that fails leaves the table browsing again, not stuck in its insert.
void storeIfNew(data::Table& table, QComboBox& picker, const QList<std::pair<QString, QString>>& fields) {
    const QString name = picker.currentText();
    if (table.locate(QStringLiteral("NEV"), name))
        return;
    table.insert();
    try {
        table.setFieldAsText(QStringLiteral("NEV"), name);
        for (const auto& [field, value] : fields)
            table.setFieldAsText(field, value);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
    picker.addItem(name);
}

} // namespace

TForm2::TForm2(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm2"), context, parent) {
    // The sizes are the envelope layouts' own: the text each is offered under and its page. They
    // are read from the layout descriptions, so that only a print reaches a layout window.
    QStringList entries;
    for (const QString& name : description().layouts) {
        const printing::Layout design = printing::Layout::loadWindow(name);
        m_sizes.append({design.entry(), name, design.page().width.value(), design.page().length.value()});
        entries << design.entry();
    }
    ui.ComboBox1.addItems(entries);
    wire(described::TForm2Handlers(*this));
    // The sender's and the addressee's postal code and settlement.
    markPostalPair(ui.Edit4, ui.Edit2, database().tbl_Irsz);
    markPostalPair(ui.Edit8, ui.Edit6, database().tbl_Irsz);
    // Toggled, not clicked: the reset on every showing unticks the box and must enable the fields.
    connect(&ui.MarkedPartners, &QCheckBox::toggled, this,
            [this](bool marked) { showAddresseeEnabled(!marked); });
}

void TForm2::showAddresseeEnabled(bool enabled) {
    for (const char* name : {"ComboBox3", "Edit6", "Edit7", "Edit8"})
        control<QWidget>(name).setEnabled(enabled);
}

void TForm2::BitBtn1Click() {
    const QString typed = ui.ComboBox1.currentText();
    const EnvelopeSize* size = nullptr;
    for (const EnvelopeSize& candidate : m_sizes) {
        if (candidate.entry == typed) {
            size = &candidate;
            break;
        }
    }
    if (!size) {
        dialogs().information(QStringLiteral("Nincs megadva vagy hibás a méret adat !!!"));
        return;
    }

    printing::LayoutWindow& layout = EntryWindow::layout(size->layout);
    copyIntoLayout(layout);
    layout.setPageLength(size->length);
    layout.setPageWidth(size->width);
    if (ui.MarkedPartners.isChecked()) {
        printForMarkedPartners(layout);
        return;
    }
    layout.preview();

    if (dialogs().ask(QStringLiteral("Tároljuk a megadott adatokat ?"), QStringLiteral("Figyelem:")))
        storeParties();
}

void TForm2::printForMarkedPartners(printing::LayoutWindow& layout) {
    data::Table& partners = database().tbl_Partner;
    data::MarkedRecordsOnly marked(partners);
    if (partners.isEmpty()) {
        dialogs().information(QStringLiteral("Nincs nyomtatásra kijelölt partner !"));
        return;
    }
    // Each field of every marked partner in one query, in the table's order; the addressee
    // elements are the ones the addressee fields print into.
    QList<std::pair<QString, QStringList>> columns;
    for (const auto& [control, field] : {std::pair{"ComboBox3", "NEV"}, std::pair{"Edit6", "TELEP"},
                                         std::pair{"Edit7", "CIM"}, std::pair{"Edit8", "IRSZ"}})
        columns.append({description().control(control)->prints, partners.fieldValues(field)});
    layout.previewEach(int(columns.front().second.size()), [&](int partner) {
        for (const auto& [element, values] : columns)
            layout.setText(element, values.at(partner));
    });
    // The marks go once the envelopes were printed or saved; a preview closed without either
    // keeps them for the next try.
    if (!layout.lastPreviewWentOut())
        return;
    WaitCursor wait;
    marked.clearMarks();
}

void TForm2::storeParties() {
    const auto text = [this](const char* name) { return control<QLineEdit>(name).text(); };
    storeIfNew(database().tbl_Felado, ui.ComboBox2,
               {{QStringLiteral("ORSZ"), QString()},
                {QStringLiteral("TELEP"), text("Edit2")},
                {QStringLiteral("CIM"), text("Edit3")},
                {QStringLiteral("IRSZ"), text("Edit4")}});
    storeIfNew(database().tbl_Partner, ui.ComboBox3,
               {{QStringLiteral("ORSZ"), QString()},
                {QStringLiteral("TELEP"), text("Edit6")},
                {QStringLiteral("CIM"), text("Edit7")},
                {QStringLiteral("IRSZ"), text("Edit8")},
                {QStringLiteral("TIP"), QString()}});
}

void TForm2::ComboBox2Exit() {
    if (const auto sender = leavePicker(ui.ComboBox2, database().tbl_Felado))
        showAddress(*sender, "Edit2", "Edit3", "Edit4");
}

void TForm2::ComboBox3Exit() {
    if (const auto addressee = leavePicker(ui.ComboBox3, database().tbl_Partner))
        showAddress(*addressee, "Edit6", "Edit7", "Edit8");
}

void TForm2::Edit2Exit() {
    settlementLookup(ui.Edit2, ui.Edit4, database().tbl_Irsz);
}
void TForm2::Edit4Exit() {
    postalCodeLookup(ui.Edit4, ui.Edit2, database().tbl_Irsz);
}
void TForm2::Edit6Exit() {
    settlementLookup(ui.Edit6, ui.Edit8, database().tbl_Irsz);
}
void TForm2::Edit8Exit() {
    postalCodeLookup(ui.Edit8, ui.Edit6, database().tbl_Irsz);
}

} // namespace kartella
