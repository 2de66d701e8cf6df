#pragma once
// What the tests of the printed forms share: a program directory with its tables open, the form's
// entry window on its layout window, the scripted dialogs, the printed page read back by element
// name, and kartella-render's description of a layout.

#include "app/tform1.h"
#include "app/windows.h"
#include "data/database.h"
#include "printing/render.h"
#include "printing/windows/layout_window.h"
#include "tests/support/database_fixture.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/window_contexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QStyleOptionButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <algorithm>
#include <memory>

namespace kartella::testing {

class ReceiptFixture : public OpenDatabase {
public:
    explicit ReceiptFixture(const QString& layoutName) : layout(printing::LayoutWindow::create(layoutName)) {
        setDialogs(&dialogs);
    }
    ~ReceiptFixture() { setDialogs(nullptr); }

    // What an entry window is given: these tables and the form's layout window.
    WindowContext context() {
        return windowContext(db, [this](const QString& name) -> printing::LayoutWindow& {
            if (name != layout->objectName())
                qFatal("the window asked for the layout %s", qPrintable(name));
            return *layout;
        });
    }

    ScriptedDialogs dialogs;
    std::unique_ptr<printing::LayoutWindow> layout;
};

// What happened when a main-menu item was chosen in the program started in a fresh program
// directory and the print button of the window it opened was clicked.
struct MenuPrint {
    bool enabled = false;
    QString caption;       // the menu item's
    QString title;         // the opened window's
    QString windowClass;   // the class of the program's window of that name
    QStringList shown;     // the windows shown, in order
    bool prepared = false; // the layout was prepared
    int pages = 0;         // of the prepared layout
};

inline MenuPrint printFromMenu(const QString& menuItem, const QString& window, const QString& layout) {
    MenuPrint result;
    ScriptedDialogs dialogs;
    setDialogs(&dialogs);
    ProgramDirectory dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        TForm1 main;
        main.show();
        dialogs.onShow(window, [&result](QWidget& opened) {
            result.title = opened.windowTitle();
            QTest::mouseClick(&control<QPushButton>(opened, "BitBtn1"), Qt::LeftButton);
        });
        if (QAction* item = main.menuItem(menuItem)) {
            result.enabled = item->isEnabled();
            result.caption = item->text();
            item->trigger();
        }
        result.shown = dialogs.shownWindows;
        if (QWidget* created = main.windows().window(window))
            result.windowClass = QString::fromLatin1(created->metaObject()->className());
        result.prepared = main.windows().layout(layout) && main.windows().layout(layout)->prepared();
        if (result.prepared)
            result.pages = int(main.windows().layout(layout)->prepared()->pages.size());
    }
    QDir::setCurrent(previous);
    setDialogs(nullptr);
    return result;
}

// Shows the window as the main window would and waits until it has the focus.
inline bool open(QWidget& window) {
    window.show();
    return QTest::qWaitForWindowActive(&window);
}

// Reopening: the main window hides an entry window when it closes and shows it again later.
inline bool reopen(QWidget& window) {
    window.hide();
    return open(window);
}

// Types into the picker (or takes its list entry `index`) and leaves it with Tab, as the user does.
inline void leavePicker(QComboBox& picker, const QString& text, int index = -1) {
    picker.setFocus(Qt::OtherFocusReason);
    if (index >= 0)
        picker.setCurrentIndex(index);
    else
        picker.setEditText(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

// Types the text into the field, replacing what it held, and leaves it with Tab.
inline void typeAndLeave(QLineEdit& field, const QString& text) {
    field.setFocus(Qt::OtherFocusReason);
    field.selectAll();
    if (text.isEmpty())
        QTest::keyClick(&field, Qt::Key_Delete);
    else
        QTest::keyClicks(&field, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

inline QStringList items(const QComboBox& box) {
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

// One element as the prepared page prints it.
struct Printed {
    QString text; // the printed lines joined by "\n"
    bool ticked = false;
};

inline QMap<QString, Printed> printedElements(const printing::Report& report) {
    QMap<QString, Printed> printed;
    if (report.pages.size() != 1)
        qFatal("a card prints on one page, not %d", int(report.pages.size()));
    for (const printing::PlacedBand& band : report.pages.front().bands)
        for (const printing::PlacedElement& e : band.elements) {
            QStringList lines;
            for (const printing::TextLine& line : e.lines)
                lines << line.text;
            printed.insert(e.name, {lines.join('\n'), e.ticked});
        }
    return printed;
}

// The element names of the layout's check boxes that print a cross.
inline QStringList crosses(const QMap<QString, Printed>& printed) {
    QStringList ticked;
    for (auto it = printed.begin(); it != printed.end(); ++it)
        if (it->ticked)
            ticked << it.key();
    return ticked;
}

// Which rows the tables hold when a form's window opens, before a test adds its own.
enum class StartWith { postalCodes, emptyTables };

// An entry window opened on its form's layout window, with its controls found by name and its print
// button clicked as the user does.
template <typename Window> struct FormUnderTest {
    FormUnderTest(const QString& layoutName, StartWith tables)
        : fixture(layoutName), window(fixture.context()) {
        if (tables == StartWith::postalCodes)
            fixture.addPostalCodes();
    }

    template <typename W> W& at(const QString& name) { return control<W>(window, qPrintable(name)); }
    QLineEdit& edit(const QString& name) { return at<QLineEdit>(name); }
    QComboBox& combo(const QString& name) { return at<QComboBox>(name); }
    QDateEdit& date(const QString& name) { return at<QDateEdit>(name); }
    QCheckBox& box(const QString& name) { return at<QCheckBox>(name); }
    QCheckBox& box(int n) { return at<QCheckBox>(QStringLiteral("CheckBox%1").arg(n)); }

    // The text a field shows: a picker's current text or a line's text.
    QString text(const QString& name) {
        return name.startsWith("ComboBox") ? combo(name).currentText() : edit(name).text();
    }

    // "Control=value": a date picker takes a yyyy-MM-dd date, a check box "1" (ticked) or anything
    // else (cleared), a picker or any other field its text.
    void enter(const QString& entry) {
        const QString name = entry.section('=', 0, 0), value = entry.section('=', 1);
        QWidget& w = at<QWidget>(name);
        if (auto* picker = qobject_cast<QDateEdit*>(&w))
            picker->setDate(QDate::fromString(value, Qt::ISODate));
        else if (auto* tick = qobject_cast<QCheckBox*>(&w))
            tick->setChecked(value == "1");
        else if (auto* list = qobject_cast<QComboBox*>(&w))
            list->setEditText(value);
        else
            static_cast<QLineEdit&>(w).setText(value);
    }

    // What the last print wrote into the layout's element, trailing blanks included.
    QString element(const QString& name) const { return fixture.layout->layout().element(name).text; }

    void clickPrint() { QTest::mouseClick(&at<QPushButton>("BitBtn1"), Qt::LeftButton); }

    // The page the last print prepared, by element; fails unless it prepared exactly one page.
    QMap<QString, Printed> printed() const {
        if (!fixture.layout->prepared())
            qFatal("printing prepared nothing");
        return printedElements(*fixture.layout->prepared());
    }

    QMap<QString, Printed> print() {
        clickPrint();
        return printed();
    }

    ReceiptFixture fixture;
    Window window;
};

// kartella-render's JSON description of the layout with the given arguments; empty on failure.
inline QJsonObject renderJson(const QString& layoutName, const QStringList& arguments) {
    QTemporaryDir out;
    const QString file = out.filePath("page.json");
    QProcess process;
    process.start(qEnvironmentVariable("KARTELLA_TEST_BIN") + "/bin/kartella-render",
                  QStringList{layoutName} + arguments + QStringList{"--json", file});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("kartella-render failed: %s", process.readAllStandardError().constData());
        return {};
    }
    QFile json(file);
    if (!json.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(json.readAll()).object();
}

// The printed lines of an element of kartella-render's description.
inline QStringList linesOf(const QJsonObject& element) {
    QStringList lines;
    for (const QJsonValue& line : element["lines"].toArray())
        lines << line["text"].toString();
    return lines;
}

inline QJsonObject elementNamed(const QJsonArray& elements, const QString& name) {
    for (const QJsonValue& e : elements)
        if (e["name"].toString() == name)
            return e.toObject();
    return {};
}

// What kartella-render's description tells of a form drawn whole on one A4 portrait sheet.
struct OneA4Sheet {
    // Each way the description falls short: not exactly one 210 x 297 mm portrait page, an element
    // out of the drawing order (shapes, then texts, labels and memos alike, then check boxes, then
    // pictures) or reaching outside `area`.
    QStringList faults;
    QJsonArray elements;
    QMap<QString, int> kinds; // the count of elements by kind
};

inline OneA4Sheet oneA4Sheet(const QJsonObject& doc, const QRectF& area = QRectF(0, 0, 210, 297)) {
    OneA4Sheet sheet;
    const QJsonArray pages = doc["pages"].toArray();
    if (doc["orientation"].toString() != "portrait" || pages.size() != 1 ||
        pages[0]["width"].toDouble() != 210.0 || pages[0]["length"].toDouble() != 297.0) {
        sheet.faults << QStringLiteral("not one A4 portrait page");
        return sheet;
    }
    sheet.elements = pages[0]["elements"].toArray();
    const QMap<QString, int> rankOf{
        {"shape", 0}, {"label", 1}, {"memo", 1}, {"check-box", 2}, {"picture", 3}};
    int rank = 0;
    const QRectF within = area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
    for (const QJsonValue& e : sheet.elements) {
        const QString kind = e["kind"].toString();
        const QString name = e["name"].toString();
        ++sheet.kinds[kind];
        if (rankOf.value(kind, -1) < rank)
            sheet.faults << name + QStringLiteral(" out of the drawing order");
        rank = std::max(rank, rankOf.value(kind, -1));
        const QJsonObject box = e["box"].toObject();
        // By its corners: an auto-size label left empty has no width, and an empty rectangle is
        // inside nothing.
        const QPointF topLeft(box["left"].toDouble(), box["top"].toDouble());
        const QPointF bottomRight = topLeft + QPointF(box["width"].toDouble(), box["height"].toDouble());
        if (!within.contains(topLeft) || !within.contains(bottomRight))
            sheet.faults << name + QStringLiteral(" outside its area");
    }
    return sheet;
}

// A payment slip's amount field, the two fields its words go into and the two elements they print
// into.
struct SlipAmount {
    QString amount;
    QStringList wordsFields;
    QStringList wordsElements;
};

// What a slip's two words lines show, then print, after the clerk typed `first` into the amount
// field, left it, printed, corrected the amount to `corrected`, left it and printed again.
template <typename Form>
QStringList wordsAfterCorrecting(Form& form, const SlipAmount& slip, const QString& first,
                                 const QString& corrected) {
    typeAndLeave(form.edit(slip.amount), first);
    form.print();
    typeAndLeave(form.edit(slip.amount), corrected);
    QStringList words{form.edit(slip.wordsFields[0]).text(), form.edit(slip.wordsFields[1]).text()};
    const QMap<QString, Printed> printed = form.print();
    return words << printed.value(slip.wordsElements[0]).text << printed.value(slip.wordsElements[1]).text;
}

// The errors the scripted dialogs reported, each as "error: <text>", and any other message.
inline QStringList reported(const ScriptedDialogs& dialogs) {
    QStringList shown;
    for (const ScriptedDialogs::Message& message : dialogs.messages)
        shown << message.kind + ": " + message.text;
    return shown;
}

// Where a control shows its frame within its parent: a check box its indicator square, any other
// control its whole rectangle.
inline QRect shownFrame(const QWidget& control) {
    if (const auto* box = qobject_cast<const QCheckBox*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(box);
        return box->style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box)
            .translated(box->pos());
    }
    return control.geometry();
}

// Where a control shows its frame, in the coordinates of another widget of the same window.
inline QRect shownFrameIn(const QWidget& control, const QWidget& in) {
    const QWidget& window = *control.window();
    return shownFrame(control).translated(control.parentWidget()->mapTo(&window, QPoint()) -
                                          in.mapTo(&window, QPoint()));
}

// The controls laid over the card picture whose box (the picture's element named like the control)
// is missing or does not lie exactly under the frame the control shows, each with both rectangles.
// The controls are the other children of the picture's parent, and `alsoOver`: controls of other
// parents that lie over the picture. The picture is drawn in its widget's pixels, so its
// coordinates map 1:1 onto its parent.
inline QStringList boxesBesideTheirControls(const QSvgWidget& picture, QList<const QWidget*> alsoOver = {}) {
    const QSvgRenderer& drawing = *picture.renderer();
    const QWidget& parent = *picture.parentWidget();
    for (const QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != &picture)
            alsoOver << control;
    QStringList misplaced;
    for (const QWidget* control : alsoOver) {
        const QString name = control->objectName();
        const QRectF bounds = drawing.boundsOnElement(name).translated(picture.pos());
        const QRect box(qRound(bounds.x()), qRound(bounds.y()), qRound(bounds.width()),
                        qRound(bounds.height()));
        const QRect frame = shownFrameIn(*control, parent);
        if (!drawing.elementExists(name) || box != frame)
            misplaced << QStringLiteral("%1: box %2,%3 %4x%5, control %6,%7 %8x%9")
                             .arg(name)
                             .arg(box.x())
                             .arg(box.y())
                             .arg(box.width())
                             .arg(box.height())
                             .arg(frame.x())
                             .arg(frame.y())
                             .arg(frame.width())
                             .arg(frame.height());
    }
    return misplaced;
}

// Where a form's picture falls short of lying under its window's controls as drawn: the layout's
// positioning picture is not `resource` or cannot be drawn, the picture is not drawn in the
// window's pixels at the size it is shown, a box lies beside its control, or a control on the
// picture's parent reaches off it. `alsoOver` as for boxesBesideTheirControls.
inline QStringList pictureFaults(const QSvgWidget& picture, const printing::LayoutWindow& layout,
                                 const QString& resource, QList<const QWidget*> alsoOver = {}) {
    QStringList faults;
    if (!picture.renderer()->isValid())
        faults << QStringLiteral("the window's picture cannot be drawn");
    const QString positioning = layout.layout().element("Image1").image;
    if (positioning != resource || !QSvgRenderer(positioning).isValid())
        faults << QStringLiteral("the layout's picture is %1").arg(positioning);
    const QRect drawn = picture.geometry();
    // Drawn in the window's pixels and shown at that size, so no box is stretched aside.
    if (picture.renderer()->defaultSize() != drawn.size() ||
        picture.renderer()->viewBoxF() != QRectF(QPointF(0, 0), drawn.size()))
        faults << QStringLiteral("the picture is not drawn at the size it is shown");
    faults << boxesBesideTheirControls(picture, alsoOver);
    for (QWidget* w : picture.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != &picture && !drawn.contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" reaches off the picture");
    return faults;
}

// The window's captions that do not show whole: a label whose text needs more room than its box
// (a wrapped one more height at its width), whose box reaches beyond its parent or lies under
// another control, each with its box and the room it needs. A bare frame (a bevel) created before
// the label lies beneath it and hides nothing.
inline QStringList clippedCaptions(const QWidget& window) {
    QStringList clipped;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty() || label->objectName().isEmpty())
            continue;
        const QRect box = label->geometry();
        const QSize needed =
            label->wordWrap() ? QSize(box.width(), label->heightForWidth(box.width())) : label->sizeHint();
        bool inside = QRect(QPoint(), label->parentWidget()->size()).contains(box);
        const QObjectList& stacked = label->parentWidget()->children(); // bottom to top
        const auto beneath = [&](const QWidget* other) {
            return other->metaObject() == &QFrame::staticMetaObject &&
                   stacked.indexOf(other) < stacked.indexOf(label);
        };
        for (const QWidget* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (other != label && !qobject_cast<const QLabel*>(other) && !beneath(other) &&
                other->geometry().intersects(box))
                inside = false;
        if (needed.width() > box.width() || needed.height() > box.height() || !inside)
            clipped << QStringLiteral("%1: %2,%3 %4x%5, needs %6x%7")
                           .arg(label->objectName())
                           .arg(box.x())
                           .arg(box.y())
                           .arg(box.width())
                           .arg(box.height())
                           .arg(needed.width())
                           .arg(needed.height());
    }
    return clipped;
}

// Writes the prepared report as a PDF file where KARTELLA_SCREENSHOTS points, for a person to look at.
inline void savePdf(const printing::Report& report, const QString& name) {
    const QString folder = qEnvironmentVariable("KARTELLA_SCREENSHOTS");
    if (!folder.isEmpty())
        printing::writePdf(report, folder + '/' + name + ".pdf");
}

// Saves a picture of the window where KARTELLA_SCREENSHOTS points, for a person to look at; a
// suffix tells several pictures of one window apart.
inline void saveScreenshot(QWidget& window, const QString& suffix = {}) {
    const QString folder = qEnvironmentVariable("KARTELLA_SCREENSHOTS");
    if (!folder.isEmpty())
        window.grab().save(folder + '/' + window.objectName() + (suffix.isEmpty() ? "" : "-" + suffix) +
                           ".png");
}

} // namespace kartella::testing
