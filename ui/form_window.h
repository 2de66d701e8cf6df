#pragma once
// The common frame of the program's windows (all but the main window): a client area in
// Segoe UI 9 pt, centred on every showing, with a system menu and, where asked, a minimise
// button or a sizeable border; and the small builders that place a named control at its pixel
// position.

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kartella {

// Where a window's client area goes so that its frame (given by its margins around the client
// area; negative margins count as an unknown frame) is centred in the available area.
QPoint centredClientPosition(const QRect& available, QSize client, QMargins frame);

// A font the windows are designed in (Segoe UI, MS Sans Serif), or where that family is not
// installed, a face of similar width (Liberation Sans, which the program ships with, before
// DejaVu Sans).
QFont designFont(const QString& family, int pointSize);
// The font every window is designed in: Segoe UI 9 pt.
QFont windowFont();

class FormWindow : public QDialog {
    Q_OBJECT
public:
    // Fixed size with a minimise button, fixed size with the system menu only, or a border the
    // user may drag (the window opens at its design size).
    enum class Border { Minimizable, SystemMenuOnly, Sizeable };
    FormWindow(const char* name, const QString& caption, QSize clientArea,
               Border border = Border::Minimizable, QWidget* parent = nullptr);
    FormWindow(const QString& name, const QString& caption, QSize clientArea,
               Border border = Border::Minimizable, QWidget* parent = nullptr);

    // Runs on every showing of the window, before the user sees it. An error it throws is
    // reported through the standard error report, and the window is not shown.
    virtual void FormShow() {}

    // Shows the window modally; returns Rejected at once when its reset on showing fails.
    int exec() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    // Esc closes none of the program's windows: only their own buttons and the close box do,
    // so nothing typed is lost to a stray key.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void centre();
    void recentreIfFramed();
    QMargins m_centredMargins;
    QPoint m_centredAt;
    QTimer m_recentre;
    int m_recentreChecks = 0;
    bool m_prepared = false; // FormShow already ran for the showing under way

    bool prepareShowing();
};

// Keeps the focused control of the window in view: whenever the focus moves to a control
// inside a scroll area of the window (by Enter, Tab, a click or the program), the area scrolls
// to show it.
void keepFocusInView(QWidget& window);

// Inside the window's scroll areas the mouse wheel scrolls the area: a drop-down list or a date
// picker there takes the wheel only once the clerk has clicked into it, until the focus moves on,
// so that turning the wheel over a panel never changes a value (and the lookups behind it) unseen.
void wheelScrollsPanels(QWidget& window);

namespace build {

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect box);
QLineEdit* edit(QWidget* parent, const char* name, QRect box, int maxLength = 0);
// A drop-down list with an editable text; typing never adds to the list.
QComboBox* comboBox(QWidget* parent, const char* name, QRect box, const QStringList& items = {});
QLabel* label(QWidget* parent, const char* name, const QString& caption, QPoint at);
// A date picker showing the short date of the regional settings.
QDateEdit* datePicker(QWidget* parent, const char* name, QRect box);
// A lowered panel.
QFrame* panel(QWidget* parent, const char* name, QRect box);

// Sets the order in which Tab walks the listed controls.
void tabOrder(const QList<QWidget*>& controls);

} // namespace build

} // namespace kartella
