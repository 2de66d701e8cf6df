#pragma once
// The window in which the clerk sets, for one layout and the printer chosen in the preview, how far
// its print moves on the sheet, and prints a test sheet on plain paper to check it.

#include "printing/alignment.h"
#include "printing/prepare.h"
#include "ui/form_window.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPrinter;

namespace kartella::printing {

// A test sheet of the report: its first page (the pages of a report share one design).
Report testSheet(const Report& report);

class AlignmentWindow : public FormWindow {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "AlignmentWindow";

    // The shift of the report's layout on `printer` (by its name), kept in `store`, read from it
    // now into the fields; test sheets go to `printer`.
    AlignmentWindow(const Report& report, QPrinter& printer, AlignmentStore& store,
                    QWidget* parent = nullptr);

    void saveClick();           // stores the shift typed in and closes; a refused value stores nothing
    void cancelClick();         // closes without storing
    void printTestSheetClick(); // prints the test sheet moved by the shift typed in, stored or not

private:
    // The shift typed in; nothing, after telling the user, when a field holds no valid shift.
    std::optional<Shift> enteredShift();

    Report m_report;
    QPrinter& m_printer;
    AlignmentStore& m_store;
    QString m_printerName;
    QLineEdit* m_horizontal = nullptr;
    QLineEdit* m_vertical = nullptr;
};

} // namespace kartella::printing
