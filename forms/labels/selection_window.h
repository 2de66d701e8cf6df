#pragma once
// The label selection windows: a list of the senders (TForm30) or of the partners (TForm31) in
// which the clerk marks the records for the label sheet (and the partners for the envelopes) and
// the print button hands the marked records to the sheet's settings window. The two differ only
// in their table, caption and one message.
//
// Marking: a double-click or Space toggles the current record's mark; Shift-click (or Shift+Space)
// gives every record from the last one toggled to this one that record's new state, so a range is
// marked, or unmarked, at once; two buttons mark all records or none. A line under the list says
// so, and the number of marked records shows beside the buttons.

#include "data_ui/window_context.h"
#include "ui/form_window.h"

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace kartella::data {
struct Database;
class Table;
} // namespace kartella::data

namespace kartella {

class DBGrid;

class LabelSelectionWindow : public FormWindow {
    Q_OBJECT
public:
    // Reaches the settings window when a print needs it; it is created after this window.
    using SettingsLookup = std::function<QWidget&()>;

    // Toggles the mark of the table's current record and stores it at once.
    void DBGrid1DblClick();
    // Gives the records from the last one toggled to `row` (the grid's row) the mark that record
    // got, in one transaction; without an earlier toggle since showing, toggles `row` alone.
    void markRangeTo(int row);
    void markAll();
    void markNone();
    // Lets the settings window print the marked records, then clears every mark.
    void BitBtn1Click();
    void BitBtn4Click();
    void FormShow() override;

    // The number of marked records, as the window shows it.
    int markedCount() const { return m_marked; }

protected:
    static SettingsLookup settingsOf(const WindowContext& context, const char* window) {
        return [lookup = context.window, window]() -> QWidget& { return lookup(QLatin1String(window)); };
    }
    LabelSelectionWindow(const char* name, const QString& caption, data::Table& table, QString noneMarked,
                         SettingsLookup settings, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setMarks(int fromRow, int toRow, bool marked);
    void countMarks();

    data::Table& m_table;
    QString m_noneMarked;
    SettingsLookup m_settings;
    int m_anchorRow = -1; // the record last toggled, the start of a Shift range
    bool m_anchorMarked = false;
    int m_marked = 0;

    QPushButton* BitBtn1;
    QPushButton* BitBtn4;
    QPushButton* m_markAll;
    QPushButton* m_markNone;
    QLabel* m_count;
    DBGrid* DBGrid1;
};

// Sender labels, printed through TForm15.
class TForm30 : public LabelSelectionWindow {
    Q_OBJECT
public:
    explicit TForm30(const WindowContext& c) : TForm30(c.database, settingsOf(c, "TForm15")) {}
    TForm30(data::Database& database, SettingsLookup settings, QWidget* parent = nullptr);
};

// Partner labels, printed through TForm32.
class TForm31 : public LabelSelectionWindow {
    Q_OBJECT
public:
    explicit TForm31(const WindowContext& c) : TForm31(c.database, settingsOf(c, "TForm32")) {}
    TForm31(data::Database& database, SettingsLookup settings, QWidget* parent = nullptr);
};

} // namespace kartella
