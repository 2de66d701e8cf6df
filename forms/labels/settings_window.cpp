#include "forms/labels/settings_window.h"

#include "printing/amount_words.h"
#include "printing/layout_window.h"
#include "ui/dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace kartella {

namespace {

const QString portrait = QStringLiteral("A4 - Álló");
const QString landscape = QStringLiteral("A4 - Fekvő");
// The band that makes one row of labels.
const QString labelRow = QStringLiteral("QRBand1");

// The field's text without surrounding blanks and control characters.
QString value(const QLineEdit& field) {
    return printing::trimBlanksAndControls(field.text());
}

} // namespace

LabelSettingsWindow::LabelSettingsWindow(const QString& windowName, QString sheet,
                                         const WindowContext& context, QWidget* parent)
    : EntryWindow(windowName, QStringLiteral("TForm15"), context, parent), m_sheet(std::move(sheet)) {
    wire({{"Button1Click", [this] { Button1Click(); }}});
}

void LabelSettingsWindow::Button1Click() {
    printing::LayoutWindow& layout = EntryWindow::layout(m_sheet);

    const QString page = printing::trimBlanksAndControls(control<QComboBox>("ComboBox1").currentText());
    if (page == portrait)
        layout.setPaperA4(printing::Orientation::Portrait);
    else if (page == landscape)
        layout.setPaperA4(printing::Orientation::Landscape);
    else
        dialogs().information(QStringLiteral("Hibás a lapméret adat !"));

    // An empty field keeps the layout's last setting; some say so, the vertical margins do not.
    const auto apply = [this](const char* field, const QString& complaint, auto set) {
        const QString text = value(control<QLineEdit>(field));
        if (text.isEmpty()) {
            if (!complaint.isEmpty())
                dialogs().information(complaint);
            return;
        }
        set(printing::textToInt32(text));
    };
    apply("Edit3", QStringLiteral("Hibás a bal margo adat"),
          [&](int mm) { layout.setMargin(printing::Side::Left, mm); });
    apply("Edit4", QStringLiteral("Hibás a jobb margo adat !"),
          [&](int mm) { layout.setMargin(printing::Side::Right, mm); });
    apply("Edit5", QString(), [&](int mm) { layout.setMargin(printing::Side::Top, mm); });
    apply("Edit6", QString(), [&](int mm) { layout.setMargin(printing::Side::Bottom, mm); });
    // The layout ignores a number of columns of 0 or less.
    apply("Edit1", QStringLiteral("Hibás az oszlopok száma adat !"),
          [&](int columns) { layout.setColumns(columns); });
    apply("Edit2", QStringLiteral("Hibás a sorok magassága adat !"),
          [&](int mm) { layout.setBandHeight(labelRow, mm); });

    layout.preview();
}

TForm15::TForm15(const WindowContext& context, QWidget* parent)
    : LabelSettingsWindow(QStringLiteral("TForm15"), QStringLiteral("TForm29"), context, parent) {}

TForm32::TForm32(const WindowContext& context, QWidget* parent)
    : LabelSettingsWindow(QStringLiteral("TForm32"), QStringLiteral("TForm33"), context, parent) {}

} // namespace kartella
