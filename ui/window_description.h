#pragma once
// The description of a window as data: its frame, every control with its kind, place and
// caption, the tab order, and for entry windows the layout element each control prints into.
// One JSON file per window in its form's folder, compiled in as a Qt resource under
// ":/windows/<window>.json"; the format is documented in window_description.cpp.

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace kartella {

// A window description was refused; the text names the file and the key.
class WindowDescriptionError : public std::runtime_error {
public:
    explicit WindowDescriptionError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

enum class ControlKind {
    Button,
    Edit,
    ComboBox,
    CheckBox,
    Label,
    DatePicker,
    Panel,
    Bevel,
    Picture,
    ScrollBox
};

enum class PanelStyle { Lowered, Raised, Flat };

// A list filled from a table on every showing: the field of every record in the table's order.
struct TableList {
    QString table; // "Partner", "Felado", "Irsz", ...
    QString field; // "NEV", "TELEP", "IRSZ", ...
};

struct ControlFont {
    std::optional<double> pointSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ControlDescription {
    QString name;
    ControlKind kind = ControlKind::Edit;
    QString parent; // the panel or scroll box it sits on; empty for the window itself
    QRect box;      // pixels within the parent; a width or height of 0 takes the natural size
    int limit = 0;  // edits and combos: the most characters that can be typed; 0 for no limit
    QString caption;
    QString prints;                // the layout element it is copied into on every print, if any
    QStringList items;             // combo boxes: a fixed list
    std::optional<TableList> list; // combo boxes: a list read from a table on every showing
    ControlFont font;
    std::optional<QColor> color; // labels: the text colour; panels: the background
    bool wrap = false;           // labels and check boxes: the caption wraps in its width
    bool vertical = false;       // labels: one letter a line
    bool captionLeft = false;    // check boxes: the caption stands left of the box
    PanelStyle style = PanelStyle::Lowered;
    QString picture;       // pictures: the resource shown, stretched to the box
    QSize content;         // scroll boxes: the size of the scrolled area
    QString displayFormat; // date pickers: the picker's own format; the print uses the short date
    // Handlers by event, named as the window names them ("ComboBox1Exit").
    QString onExit;
    QString onClick;
    QString onSelect; // a combo box's entry chosen by the user from its list (onChoose)
};

struct WindowDescription {
    enum class Border { Fixed, FixedSystemMenuOnly, Sizeable };

    QString name;
    QString caption;
    QSize client;
    Border border = Border::Fixed;
    // The layouts the window prints through; the first unless the window chooses another.
    QStringList layouts;
    // The whole client area scrolls (the window's controls lie on one taller panel).
    bool scrolls = false;
    QList<ControlDescription> controls; // in creation order, which is also the tab order unless given
    QStringList tabOrder;
    // Layout elements the window's own code writes on every print (composed texts).
    QStringList composed;
    // The names under which a clerk knows the fields behind layout elements ("QRLabel39" ->
    // "Címzett"), where the window shows none by the control itself; see fieldCaption.
    QHash<QString, QString> fieldCaptions;

    const ControlDescription* control(const QString& name) const;
    // The caption of the field that prints into a layout element, as the window shows it: the
    // element's entry in fieldCaptions; else the caption of the control that prints into it, or of
    // the label nearest left of that control on its line (or else above it); the first line of
    // it, without a closing colon. The element's name when the window names no field for it.
    QString fieldCaption(const QString& element) const;
};

// A caption as the name of a field: its first line, up to a colon, without a closing remark in
// brackets or a closing comma ("Közleményrovat (maximum 3*20 karakter)" -> "Közleményrovat").
QString fieldNameOf(const QString& caption);

// Reads a description; throws WindowDescriptionError, naming the file (`source`), the line and the
// column, for unknown keys, wrong value types, a missing required key, a negative size, a missing
// picture, a name used twice, a parent that is not a panel or scroll box declared before the
// control, an element printed into twice, or a tab order that names an unknown control or leaves
// out one that takes the focus. A build tool that reads the description for its names alone, without
// the program's compiled-in pictures, leaves the pictures unchecked.
enum class PictureCheck { MustExist, Unchecked };
WindowDescription parseWindowDescription(const QByteArray& json, const QString& source,
                                         PictureCheck pictures = PictureCheck::MustExist);

// The keys a window description allows, by where they stand: "window" (the file's object), "list",
// "font", and each control kind by its word ("button", "edit", ...). window-description.schema.json,
// beside the reader, allows the same.
QMap<QString, QStringList> windowDescriptionKeys();

// The compiled-in description of the window; throws WindowDescriptionError when there is none.
WindowDescription loadWindowDescription(const QString& windowName);
// The windows that have a compiled-in description.
QStringList windowDescriptionNames();

} // namespace kartella
