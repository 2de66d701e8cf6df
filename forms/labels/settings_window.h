#pragma once
// The label sheet settings windows: the geometry of an A4 sheet of address labels (page
// orientation, margins, columns, row height) applied to the sheet's layout, then the preview.
// TForm15 prints the sender sheet TForm29, TForm32 the partner sheet TForm33.

#include "printing/entry_window.h"

namespace kartella {

// Both sheets' settings windows are described once, as TForm15; each prints its own sheet.
class LabelSettingsWindow : public printing::EntryWindow {
    Q_OBJECT
public:
    // Applies every field that holds a value to the layout, then prepares and previews it.
    // A value that is not a whole number throws std::runtime_error ("'%s' is not a valid
    // integer value") at its field: the fields before it stay applied and no preview opens.
    void Button1Click();

protected:
    LabelSettingsWindow(const QString& windowName, QString sheet, const WindowContext& context,
                        QWidget* parent);

private:
    QString m_sheet;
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
