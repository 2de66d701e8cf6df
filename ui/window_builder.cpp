/*
 * Turns a WindowDescription into live Qt widgets and puts them back to their starting state.
 * buildControls walks the described controls in order, builds each with create(), and looks up its
 * parent by name among those already built, so a parent must come earlier in the list. It then
 * sizes the window's scrolled area, if any, to fit, and sets the tab order. When anything scrolls,
 * it also calls keepFocusInView and wheelScrollsPanels. resetControls walks the same description
 * and casts each widget by its described kind, so it needs the Controls that buildControls
 * returned for that description.
 */
#include "ui/window_builder.h"

#include "ui/form_window.h"
#include "ui/svg_picture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace kartella {

namespace {

// Shared by a scroll box's content widget and the window's scrolled client.
const char* const scrolledAreaName = "kartella-scrolled-area";

// The inherited size stays when the description gives none, but bold, italic and underline are
// always taken from the description, so an unset flag clears an inherited one.
QFont fontFor(const QFont& inherited, const ControlFont& description) {
    QFont font = inherited;
    if (description.pointSize)
        font.setPointSizeF(*description.pointSize);
    font.setBold(description.bold);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    return font;
}

// Breaks a caption at blanks so that no line is wider than the width (a word wider than the
// width stands alone on its line).
QString wrapped(const QString& caption, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString& paragraph : caption.split('\n')) {
        QString line;
        for (const QString& word : paragraph.split(' ')) {
            const QString longer = line.isEmpty() ? word : line + ' ' + word;
            // The first word of a line is always taken, even when it alone is wider than the
            // width; otherwise an over-wide word would leave an empty line before it.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // A paragraph ends its line even when empty, so blank lines in the caption survive.
        lines << line;
    }
    return lines.join('\n');
}

// A date picker shows its whole date: in a box too narrow for it at its font, the font is made
// smaller, down to 7 points, and the box wider where that is not enough.
void showWholeDate(QDateEdit& picker) {
    QFont font = picker.font();
    // The font shrinks in half-point steps, clamped at exactly 7, for example 8.2, then 7.7, 7.2
    // and 7.0, and stops as soon as the hint fits.
    while (picker.sizeHint().width() > picker.width() && font.pointSizeF() > 7.0) {
        font.setPointSizeF(std::max(7.0, font.pointSizeF() - 0.5));
        picker.setFont(font);
    }
    // Only the width grows; the height stays as described.
    if (picker.sizeHint().width() > picker.width())
        picker.resize(picker.sizeHint().width(), picker.height());
}

// Places a control whose natural size applies where the description gives none.
void placeNatural(QWidget& control, const QRect& box) {
    control.move(box.topLeft());
    // adjustSize runs first so that width() and height() hold the natural size for any axis the
    // box leaves at 0. A box of (10, 20, 0, 30) keeps the natural width and a height of 30.
    control.adjustSize();
    control.resize(box.width() > 0 ? box.width() : control.width(),
                   box.height() > 0 ? box.height() : control.height());
}

// Buttons, edits, combos and date pickers get their font from the caller. Check boxes and labels
// set it here because wrapping and natural size are measured with it.
QWidget* create(const ControlDescription& description, QWidget* parent) {
    switch (description.kind) {
    case ControlKind::Button:
        return build::button(parent, "", description.caption, description.box);
    case ControlKind::Edit:
        return build::edit(parent, "", description.box, description.limit);
    case ControlKind::ComboBox: {
        QComboBox* combo = build::comboBox(parent, "", description.box, description.items);
        // A limit of 0 means no limit, so the edit keeps its default length.
        if (description.limit > 0)
            combo->lineEdit()->setMaxLength(description.limit);
        return combo;
    }
    case ControlKind::DatePicker: {
        QDateEdit* date = build::datePicker(parent, "", description.box);
        if (!description.displayFormat.isEmpty())
            date->setDisplayFormat(description.displayFormat);
        return date;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(parent);
        box->setFont(fontFor(parent->font(), description.font));
        if (description.captionLeft)
            box->setLayoutDirection(Qt::RightToLeft); // the caption first, then the box
        // The caption wraps in the box's width less 20 pixels; a box without width never wraps.
        box->setText(description.wrap && description.box.width() > 0
                         ? wrapped(description.caption, box->font(), description.box.width() - 20)
                         : description.caption);
        // A check box without caption gets a fixed 17 by 17 at the box's corner, whatever width
        // and height the box gives.
        if (description.caption.isEmpty())
            box->setGeometry(description.box.x(), description.box.y(), 17, 17);
        else
            placeNatural(*box, description.box);
        return box;
    }
    case ControlKind::Label: {
        auto* label = new QLabel(parent);
        label->setFont(fontFor(parent->font(), description.font));
        QString caption = description.caption;
        if (description.vertical)
            caption = QStringList(caption.begin(), caption.end()).join('\n');
        else if (description.wrap && description.box.width() > 0)
            caption = wrapped(caption, label->font(), description.box.width());
        label->setText(caption);
        // Plain text keeps a caption that looks like markup from being rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        if (description.vertical)
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        if (description.color) {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, *description.color);
            label->setPalette(palette);
        }
        placeNatural(*label, description.box);
        return label;
    }
    case ControlKind::Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(description.style == PanelStyle::Lowered  ? QFrame::Panel | QFrame::Sunken
                             : description.style == PanelStyle::Raised ? QFrame::Panel | QFrame::Raised
                                                                       : QFrame::NoFrame);
        if (description.color) {
            QPalette palette = panel->palette();
            palette.setColor(QPalette::Window, *description.color);
            panel->setPalette(palette);
            // Without auto-fill the palette's Window colour would not be painted.
            panel->setAutoFillBackground(true);
        }
        panel->setGeometry(description.box);
        return panel;
    }
    case ControlKind::Bevel: {
        auto* bevel = new QFrame(parent);
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setGeometry(description.box);
        return bevel;
    }
    case ControlKind::Picture: {
        // Drawn over its whole box; the pictures are drawn at their boxes' sizes.
        auto* picture = new SvgPicture(description.picture, parent);
        picture->setGeometry(description.box);
        return picture;
    }
    case ControlKind::ScrollBox: {
        auto* area = new QScrollArea(parent);
        area->setFrameShape(QFrame::NoFrame);
        // The content keeps its described size instead of following the area, so scroll bars
        // appear when it is larger than the box.
        area->setWidgetResizable(false);
        area->setFocusPolicy(Qt::NoFocus); // the controls on it take the focus, not the box
        auto* content = new QWidget;
        content->setObjectName(QLatin1String(scrolledAreaName));
        content->resize(description.content);
        area->setWidget(content);
        area->setGeometry(description.box);
        return area;
    }
    }
    return nullptr;
}

// Where a control's children go: a scroll box's scrolled area, or the control itself.
QWidget* holder(QWidget* control) {
    // A scroll box's children go onto its scrolled widget, so their boxes count from the scrolled
    // area's corner; panels and bevels hold their children themselves.
    if (auto* area = qobject_cast<QScrollArea*>(control))
        return area->widget();
    return control;
}

// The same kinds the description reader lets into a tab order; used here only for the default
// order.
bool takesFocus(const ControlDescription& description) {
    switch (description.kind) {
    case ControlKind::Button:
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::DatePicker:
        return true;
    default:
        return false;
    }
}

} // namespace

FormWindow::Border windowBorder(const WindowDescription& description) {
    switch (description.border) {
    case WindowDescription::Border::Fixed:
        return FormWindow::Border::Minimizable;
    case WindowDescription::Border::FixedSystemMenuOnly:
        return FormWindow::Border::SystemMenuOnly;
    case WindowDescription::Border::Sizeable:
        return FormWindow::Border::Sizeable;
    }
    // Reached only by a border value outside the listed cases.
    return FormWindow::Border::Minimizable;
}

Controls buildControls(QWidget& window, const WindowDescription& description) {
    QWidget* client = &window;
    QScrollArea* windowScroll = nullptr;
    if (description.scrolls) {
        // The whole client area scrolls: the controls lie on one area as large as they need.
        windowScroll = new QScrollArea(&window);
        windowScroll->setObjectName(QStringLiteral("kartella-window-scroll"));
        windowScroll->setFrameShape(QFrame::NoFrame);
        windowScroll->setWidgetResizable(false);
        windowScroll->setFocusPolicy(Qt::NoFocus);
        // The area covers exactly the described client size from the window's corner.
        windowScroll->setGeometry(QRect(QPoint(0, 0), description.client));
        client = new QWidget;
        client->setObjectName(QLatin1String(scrolledAreaName));
        windowScroll->setWidget(client);
    }

    Controls controls;
    bool scrolling = description.scrolls;
    for (const ControlDescription& c : description.controls) {
        QWidget* parent = c.parent.isEmpty() ? client : holder(controls.value(c.parent));
        QWidget* control = create(c, parent);
        control->setObjectName(c.name);
        // Check boxes and labels already got their font in create.
        if (c.kind != ControlKind::CheckBox && c.kind != ControlKind::Label)
            control->setFont(fontFor(parent->font(), c.font));
        if (c.kind == ControlKind::DatePicker)
            showWholeDate(*static_cast<QDateEdit*>(control));
        controls.insert(c.name, control);
        // Any scroll box, or a scrolling window, switches on the scrolling helpers below.
        scrolling = scrolling || c.kind == ControlKind::ScrollBox;
    }

    if (windowScroll) {
        // Only the controls placed directly on the scrolled client count toward its size.
        QRect used;
        for (const ControlDescription& c : description.controls)
            if (c.parent.isEmpty())
                used |= controls.value(c.name)->geometry();
        // QRect::right() is left + width - 1, hence the +1. A control at x 640 with width 20 has
        // right() 659, so the area is 660 wide. With no such controls the empty rect gives 0 by 0.
        client->resize(used.right() + 1, used.bottom() + 1);
    }

    QList<QWidget*> order;
    if (!description.tabOrder.isEmpty()) {
        for (const QString& name : description.tabOrder)
            order << controls.value(name);
    } else {
        // Without a given order, the focus follows creation order, skipping controls that take no
        // focus.
        for (const ControlDescription& c : description.controls)
            if (takesFocus(c))
                order << controls.value(c.name);
    }
    build::tabOrder(order);
    if (scrolling) {
        keepFocusInView(window);
        wheelScrollsPanels(window);
    }
    return controls;
}

// The static casts rely on each name mapping to a widget of the kind described for it.
void resetControls(const Controls& controls, const WindowDescription& description) {
    for (const ControlDescription& c : description.controls) {
        QWidget* control = controls.value(c.name);
        switch (c.kind) {
        case ControlKind::Edit:
            static_cast<QLineEdit*>(control)->clear();
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(control);
            // Index -1 clears the selection and clearEditText the typed text; the items stay.
            combo->setCurrentIndex(-1);
            combo->clearEditText();
            break;
        }
        case ControlKind::CheckBox:
            static_cast<QCheckBox*>(control)->setChecked(false);
            break;
        case ControlKind::DatePicker:
            static_cast<QDateEdit*>(control)->setDate(QDate::currentDate());
            break;
        case ControlKind::ScrollBox:
            static_cast<QScrollArea*>(control)->verticalScrollBar()->setValue(0);
            static_cast<QScrollArea*>(control)->horizontalScrollBar()->setValue(0);
            break;
        default:
            break;
        }
    }
    // Any control leads to the window, since all were built inside it. The window's own scroll
    // area is found by the object name buildControls gave it; an empty Controls has no control to
    // start from.
    if (!controls.isEmpty())
        if (auto* area = controls.begin().value()->window()->findChild<QScrollArea*>(
                QStringLiteral("kartella-window-scroll"), Qt::FindDirectChildrenOnly)) {
            area->verticalScrollBar()->setValue(0);
            area->horizontalScrollBar()->setValue(0);
        }
}

} // namespace kartella
