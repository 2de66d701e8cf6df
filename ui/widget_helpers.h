#pragma once
// Helpers for the controls of any window: the text of a line edit or a drop-down list, Enter
// moving the focus on as Tab does, and handlers run when a control is left or an entry of a list
// is chosen.

#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace kartella {

// The text of a field that is either a QLineEdit or a QComboBox (its edit text when editable,
// its current text otherwise). Any other kind of widget is a programming error (std::logic_error).
QString fieldText(const QWidget& field);
void setFieldText(QWidget& field, const QString& text);

// Makes Enter (Return or the keypad's Enter) in the field move the focus to the next control
// of its window that takes the focus by Tab, wrapping from the last to the first. The key is
// not consumed: the field still receives it, though it does not travel on from there to the
// window (where a dialog would take it as a click on its default button). Every other key is
// left alone.
void enterAdvances(QWidget& field);

// Moves the focus from the widget to the next control of its window in tab order, as Tab
// would, wrapping at the end. Returns the control that received the focus (nullptr if none).
QWidget* focusNextControl(QWidget& from);

// Runs handler whenever the control is left: it loses the focus to another control of the
// window. Opening its own drop-down list or the window losing activation (another window or a
// message box coming to the front) does not count as leaving. An error thrown by a handler is
// shown by the standard error report and ends the exit: the handlers after it do not run.
// Installing several handlers runs them in order.
void onExit(QWidget& control, std::function<void()> handler);

// Runs handler whenever the user chooses an entry of the drop-down list: by mouse or keys in the
// open list, or by the arrow keys or the wheel on the closed one. Typed text that equals an entry,
// confirmed by leaving the field or by Enter, is no choice, though Qt reports it as activated
// too. An error thrown by the handler is shown by the standard error report.
void onChoose(QComboBox& combo, std::function<void()> handler);

} // namespace kartella
