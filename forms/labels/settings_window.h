#pragma once
// The label sheet settings windows: the geometry of an A4 sheet of address labels (page
// orientation, margins, columns, row height) applied to the sheet's layout, then the preview.
// TForm15 prints the sender sheet TForm29, TForm32 the partner sheet TForm33. Below the
// geometry, the place of the first label on a partly used sheet; at the bottom, a list of
// common label sheets that fills the geometry in.

#include "forms/labels/TForm15_controls.h"
#include "printing/windows/entry_window.h"

#include <QHash>
#include <optional>

namespace kartella {

// Both sheets' settings windows are described once, as TForm15; each prints its own sheet.
class LabelSettingsWindow : public printing::EntryWindow {
    Q_OBJECT
public:
    // Applies every field that holds a value to the layout, then prepares and previews it.
    // Millimetres may have a decimal comma or point ("2,5"), the columns are a whole number. A
    // value that cannot be read is told at its field, naming it ("Bal margo: 'x' nem szám !"),
    // and gets the focus: the fields before it stay applied and no preview opens. A field that
    // still holds exactly the text a chosen label sheet put there applies that sheet's exact value.
    //
    // Then the first label's place (row and column from 1, an empty field counting as 1): on the
    // first page every place above its row, and left of it in its row, stays empty (the labels
    // a clerk peels off a sheet go in reading order); the labels fill the other places in the
    // sheet's order. Both fields empty start at the first place. A place off
    // the sheet, or not a whole number, shows "Az első címke helye nincs a lapon !" and no
    // preview opens.
    void Button1Click();
    // Fills the page, the four margins, the columns and the row height from the label sheet
    // chosen in the list; the fields stay editable.
    void labelSheetChosen();
    void FormShow() override;

protected:
    LabelSettingsWindow(const QString& windowName, QString sheet, const WindowContext& context,
                        QWidget* parent);

private:
    // The value of a margin or row-height field in millimetres: the chosen sheet's exact value
    // while the field holds exactly its text, else the number typed; nothing, after telling the
    // clerk, when it cannot be read.
    std::optional<double> millimetres(const char* field, const QString& trimmedText) const;
    // How a message names a setting field: the caption beside it.
    QString fieldName(const char* field) const;
    // The largest setting a field takes either way, as many as a whole number of 32 bits holds.
    static constexpr qint64 largestNumber = 2'147'483'647;

    QString m_sheet;
    struct SheetValue {
        QString text; // as put into the field
        double mm = 0.0;
    };
    QHash<QString, SheetValue> m_sheetValues; // by field, from the last sheet chosen since showing

protected:
    // The described controls by name and class (generated from TForm15.window.json).
    const described::TForm15 ui{controls()};
};

// Settings of the sender sheet TForm29.
class TForm15 : public LabelSettingsWindow {
    Q_OBJECT
public:
    explicit TForm15(const WindowContext& context, QWidget* parent = nullptr);
};

// Settings of the partner sheet TForm33.
class TForm32 : public LabelSettingsWindow {
    Q_OBJECT
public:
    explicit TForm32(const WindowContext& context, QWidget* parent = nullptr);
};

} // namespace kartella
