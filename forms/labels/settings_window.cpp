#include "forms/labels/settings_window.h"

#include "forms/labels/label_lines.h"
#include "forms/labels/label_sheets.h"
#include "printing/windows/amount_words.h"
#include "printing/windows/layout_window.h"
#include "ui/dialogs.h"
#include "ui/typed_number.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <limits>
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

// A length as the fields show it: whole millimetres plain, fractions with a decimal comma and
// no trailing zeros ("0", "8,8", "0,45").
QString millimetreText(double mm) {
    QString text = QString::number(mm, 'f', 2);
    while (text.endsWith(QChar('0')))
        text.chop(1);
    if (text.endsWith(QChar('.')))
        text.chop(1);
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text.replace(QChar('.'), QChar(','));
}

// A row or column of the first label: an empty field is 1; 0 when the text is not a whole
// number from 1 to `most`.
int placeOnSheet(const QString& text, int most) {
    if (text.isEmpty())
        return 1;
    const std::optional<qint64> n = parseWholeNumber(text);
    return n && *n >= 1 && *n <= most ? int(*n) : 0;
}

} // namespace

LabelSettingsWindow::LabelSettingsWindow(const QString& windowName, QString sheet,
                                         const WindowContext& context, QWidget* parent)
    : EntryWindow(windowName, QStringLiteral("TForm15"), context, parent), m_sheet(std::move(sheet)) {
    wire(described::TForm15Handlers(*this));

    // The common sheets are chosen, never typed; each shows where its dimensions come from.
    auto& sheets = ui.labelSheet;
    sheets.setEditable(false);
    for (const LabelSheet& s : commonLabelSheets()) {
        sheets.addItem(s.name);
        sheets.setItemData(sheets.count() - 1, s.source, Qt::ToolTipRole);
    }
    sheets.setCurrentIndex(-1);
    sheets.view()->setMinimumWidth(sheets.view()->sizeHintForColumn(0) + 8);
}

void LabelSettingsWindow::FormShow() {
    EntryWindow::FormShow();
    m_sheetValues.clear();
}

void LabelSettingsWindow::labelSheetChosen() {
    const int index = ui.labelSheet.currentIndex();
    const std::vector<LabelSheet>& sheets = commonLabelSheets();
    if (index < 0 || index >= int(sheets.size()))
        return;
    const LabelSheet& sheet = sheets[size_t(index)];

    m_sheetValues.clear();
    auto& page = ui.ComboBox1;
    page.setCurrentIndex(page.findText(portrait));
    const auto put = [this](const char* field, printing::Mm mm) {
        const SheetValue v{millimetreText(mm.value()), mm.value()};
        control<QLineEdit>(field).setText(v.text);
        m_sheetValues.insert(QLatin1String(field), v);
    };
    put("Edit3", sheet.leftMargin);
    put("Edit4", sheet.rightMargin);
    put("Edit5", sheet.topMargin);
    put("Edit6", sheet.bottomMargin);
    ui.Edit1.setText(QString::number(sheet.columns));
    put("Edit2", sheet.labelHeight);
}

std::optional<double> LabelSettingsWindow::millimetres(const char* field, const QString& trimmedText) const {
    const auto fromSheet = m_sheetValues.constFind(QLatin1String(field));
    if (fromSheet != m_sheetValues.cend() && control<QLineEdit>(field).text() == fromSheet->text)
        return fromSheet->mm;
    return readDecimalNumber(trimmedText, fieldName(field), -largestNumber, largestNumber);
}

QString LabelSettingsWindow::fieldName(const char* field) const {
    // The caption beside the field, without its colon.
    static const QHash<QString, QString> captions{{"Edit3", "Label2"}, {"Edit4", "Label3"},
                                                  {"Edit1", "Label4"}, {"Edit2", "Label5"},
                                                  {"Edit5", "Label6"}, {"Edit6", "Label7"}};
    QString caption = control<QLabel>(captions.value(QLatin1String(field))).text().trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

void LabelSettingsWindow::Button1Click() {
    printing::LayoutWindow& layout = EntryWindow::layout(m_sheet);

    const QString page = printing::trimBlanksAndControls(ui.ComboBox1.currentText());
    if (page == portrait)
        layout.setPaperA4(printing::Orientation::Portrait);
    else if (page == landscape)
        layout.setPaperA4(printing::Orientation::Landscape);
    else
        dialogs().information(QStringLiteral("Hibás a lapméret adat !"));

    // An empty field keeps the layout's last setting; some say so, the vertical margins do not.
    // A value that cannot be read is told, gets the focus and stops here: the fields before it
    // stay applied and no preview opens.
    const auto apply = [this](const char* field, const QString& complaint, auto set) {
        const QString text = value(control<QLineEdit>(field));
        if (text.isEmpty()) {
            if (!complaint.isEmpty())
                dialogs().information(complaint);
            return true;
        }
        if (set(field, text))
            return true;
        control<QLineEdit>(field).setFocus(Qt::OtherFocusReason);
        return false;
    };
    const auto margin = [&](printing::Side side) {
        return [&layout, side, this](const char* field, const QString& text) {
            const std::optional<double> mm = millimetres(field, text);
            if (mm)
                layout.setMargin(side, *mm);
            return mm.has_value();
        };
    };
    if (!apply("Edit3", QStringLiteral("Hibás a bal margo adat"), margin(printing::Side::Left)) ||
        !apply("Edit4", QStringLiteral("Hibás a jobb margo adat !"), margin(printing::Side::Right)) ||
        !apply("Edit5", QString(), margin(printing::Side::Top)) ||
        !apply("Edit6", QString(), margin(printing::Side::Bottom)) ||
        // The layout ignores a number of columns of 0 or less.
        !apply("Edit1", QStringLiteral("Hibás az oszlopok száma adat !"),
               [&](const char* field, const QString& text) {
                   const std::optional<qint64> columns =
                       readWholeNumber(text, fieldName(field), -largestNumber, largestNumber);
                   if (columns)
                       layout.setColumns(int(*columns));
                   return columns.has_value();
               }) ||
        !apply("Edit2", QStringLiteral("Hibás a sorok magassága adat !"),
               [&](const char* field, const QString& text) {
                   const std::optional<double> mm = millimetres(field, text);
                   if (mm)
                       layout.setBandHeight(labelRow, *mm);
                   return mm.has_value();
               }))
        return;

    // The lines follow the row height, so that every line prints on its own label.
    fitLabelLines(layout.layout(), printing::Layout::loadWindow(m_sheet));

    // The first label's place on a partly used sheet, counted on the sheet just set up.
    const QString row = value(ui.firstLabelRow);
    const QString column = value(ui.firstLabelColumn);
    qint64 skipped = 0;
    if (!row.isEmpty() || !column.isEmpty()) {
        const printing::SlotGrid grid = printing::slotGrid(layout.layout());
        const int r = placeOnSheet(row, grid.rowsPerColumn);
        const int c = placeOnSheet(column, grid.columns);
        if (r == 0 || c == 0) {
            dialogs().information(QStringLiteral("Az első címke helye nincs a lapon !"));
            return;
        }
        skipped = qint64(r - 1) * grid.columns + (c - 1); // the places before it in reading order
    }
    layout.setLeadingEmptyPlaces(int(std::min<qint64>(skipped, std::numeric_limits<int>::max())));

    layout.preview();
}

TForm15::TForm15(const WindowContext& context, QWidget* parent)
    : LabelSettingsWindow(QStringLiteral("TForm15"), QStringLiteral("TForm29"), context, parent) {}

TForm32::TForm32(const WindowContext& context, QWidget* parent)
    : LabelSettingsWindow(QStringLiteral("TForm32"), QStringLiteral("TForm33"), context, parent) {}

} // namespace kartella
