#include "forms/order-form/tform51.h"

#include "data/database.h"
#include "data_ui/pickers.h"
#include "forms/order-form/check_digits.h"
#include "forms/order-form/issuing_office.h"
#include "printing/windows/composed_texts.h"
#include "printing/windows/layout_window.h"
#include "ui/dialogs.h"
#include "ui/widget_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <algorithm>

namespace kartella {

namespace {

bool digitsOnly(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A bank account number typed as blocks of 8 digits: all empty, or 8 + 8 digits with an empty
// or 8-digit third block.
bool acceptableAccount(const QString& first, const QString& second, const QString& third) {
    if (first.isEmpty() && second.isEmpty() && third.isEmpty())
        return true;
    const auto block = [](const QString& text) { return text.size() == 8 && digitsOnly(text); };
    return block(first) && block(second) && (third.isEmpty() || block(third));
}

} // namespace

TForm51::TForm51(const WindowContext& context, QWidget* parent)
    : EntryWindow(QStringLiteral("TForm51"), context, parent) {
    wire(described::TForm51Handlers(*this));
    markPostalPair(ui.ComboBox1, ui.ComboBox2, database().tbl_Irsz);
}

void TForm51::officeButtonClick() {
    if (!m_officeWindow)
        m_officeWindow = new IssuingOfficeWindow(database().tbl_Config, this);
    dialogs().showModal(*m_officeWindow);
}

void TForm51::ComboBox1Exit() {
    postalCodeLookup(ui.ComboBox1, ui.ComboBox2, database().tbl_Irsz);
}

void TForm51::ComboBox2Exit() {
    settlementLookup(ui.ComboBox2, ui.ComboBox1, database().tbl_Irsz);
}

QString TForm51::firstComplaint() const {
    const auto text = [this](const char* name) { return control<QLineEdit>(name).text(); };
    const auto trimmed = [&text](const char* name) { return text(name).trimmed(); };

    // A text of blanks is tested too.
    const QString email = text("Edit5");
    if (!email.isEmpty() && !(email.contains(u'@') && email.contains(u'.')))
        return QStringLiteral("A megrendelő e-mail címe hibás !");

    if (!acceptableAccount(trimmed("Edit6"), trimmed("Edit7"), trimmed("Edit8")))
        return QStringLiteral("Hibás a számla szám !");

    // Where the hyphens stand is not tested.
    const QString taxNumber = trimmed("Edit9");
    if (!text("Edit9").isEmpty() &&
        (taxNumber.size() != 13 || !std::all_of(taxNumber.begin(), taxNumber.end(), [](QChar c) {
             return (c >= u'0' && c <= u'9') || c == u'-';
         })))
        return QStringLiteral("Hibás az adószám !");

    for (const char* block : {"Edit21", "Edit22", "Edit23"})
        if (!digitsOnly(trimmed(block)))
            return QStringLiteral("Hibás a számlaszám !");
    return {};
}

bool TForm51::checkDigitsAccepted() {
    const QString caption = QStringLiteral("Figyelem:");
    const QString wrongAccount =
        QStringLiteral("A számlaszám ellenőrző számjegye hibás ! Biztosan így nyomtatja ?");
    // An account number typed in blocks: the block that holds a wrong check digit gets the focus
    // when the clerk goes back to correct it.
    const auto accountAccepted = [&](std::initializer_list<const char*> blocks) {
        QString digits;
        QList<std::pair<const char*, qsizetype>> ends; // each block and where it ends in `digits`
        for (const char* block : blocks) {
            digits += control<QLineEdit>(block).text().trimmed();
            ends.append({block, digits.size()});
        }
        const std::optional<int> wrong = failingAccountCheckDigit(digits);
        if (!wrong || dialogs().ask(wrongAccount, caption))
            return true;
        const auto holder =
            std::find_if(ends.cbegin(), ends.cend(), [&](const auto& end) { return *wrong < end.second; });
        control<QLineEdit>(holder->first).setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (!accountAccepted({"Edit6", "Edit7", "Edit8"}))
        return false;
    auto& taxNumber = ui.Edit9;
    if (!taxNumber.text().isEmpty() && !taxNumberCheckDigitFits(taxNumber.text()) &&
        !dialogs().ask(QStringLiteral("Az adószám ellenőrző számjegye hibás ! Biztosan így nyomtatja ?"),
                       caption)) {
        taxNumber.setFocus(Qt::OtherFocusReason);
        return false;
    }
    return accountAccepted({"Edit21", "Edit22", "Edit23"});
}

void TForm51::BitBtn1Click() {
    if (const QString complaint = firstComplaint(); !complaint.isEmpty()) {
        dialogs().notice(complaint, QStringLiteral("Figyelem:"));
        return;
    }
    if (!checkDigitsAccepted())
        return;
    const auto text = [this](const char* name) { return fieldText(control<QWidget>(name)); };
    const QString blank = QStringLiteral(" ");
    const QString dash = QStringLiteral(" - ");
    // A number whose blocks are all blank prints nothing; otherwise both separators stand.
    const auto account = [&](const char* first, const char* second, const char* third) {
        if (text(first).trimmed().isEmpty() && text(second).trimmed().isEmpty() &&
            text(third).trimmed().isEmpty())
            return QString();
        return text(first) + dash + text(second) + dash + text(third);
    };

    printing::LayoutWindow& form = layout();
    // The office's header as set in its settings window, read now: another copy may have changed it.
    const IssuingOfficeHeader header = headerLines(readIssuingOffice(database().tbl_Config));
    form.setText("QRLabel2", header.address);
    form.setText("QRLabel4", header.phoneAndFax);
    form.setText("QRLabel5", header.email);
    form.setText("QRLabel10", text("Edit1") + blank + text("ComboBox1") + blank + text("ComboBox2") + blank +
                                  text("Edit2"));
    form.setText("QRLabel17", account("Edit6", "Edit7", "Edit8"));
    form.setText("QRLabel25", text("Edit12") + blank + text("Edit13"));
    form.setText("QRLabel27", text("Edit14") + blank + text("Edit15"));
    form.setText("QRLabel29", text("Edit16") + blank + text("Edit17"));
    form.setText("QRLabel43", account("Edit21", "Edit22", "Edit23"));
    form.setText("QRLabel36", printing::placeAndDate(text("ComboBox3"), ui.DateTimePicker1.date()));
    copyIntoLayout(form);
    // The preview is an ordinary window over this one; a further print refreshes it.
    form.previewAndWait(this);
}

} // namespace kartella
