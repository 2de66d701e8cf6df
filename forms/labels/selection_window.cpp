#include "forms/labels/selection_window.h"

#include "data/database.h"
#include "data/marked_records.h"
#include "data_ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <limits>
#include <utility>

namespace kartella {

namespace {
constexpr int kAllRows = std::numeric_limits<int>::max();
}

LabelSelectionWindow::LabelSelectionWindow(const char* name, const QString& caption, data::Table& table,
                                           QString noneMarked, SettingsLookup settings, QWidget* parent)
    : FormWindow(name, caption, {663, 491}, Border::Minimizable, parent), m_table(table),
      m_noneMarked(std::move(noneMarked)), m_settings(std::move(settings)) {
    BitBtn1 = build::button(this, "BitBtn1", QStringLiteral("Nyomtatás"), {8, 8, 100, 25});
    m_markAll = build::button(this, "markAll", QStringLiteral("Összes kijelölése"), {120, 8, 120, 25});
    m_markNone = build::button(this, "markNone", QStringLiteral("Kijelölések törlése"), {246, 8, 120, 25});
    m_count = build::label(this, "markedCount", QString(), {378, 13});
    m_count->setFixedWidth(170);
    BitBtn4 = build::button(this, "BitBtn4", QStringLiteral("Befejezés"), {555, 8, 100, 25});
    DBGrid1 =
        new DBGrid(table,
                   {{data::markField, QStringLiteral("X"), 40, Qt::AlignHCenter | Qt::AlignVCenter, true},
                    {QStringLiteral("NEV"), QStringLiteral("Név"), 370},
                    {QStringLiteral("IRSZ"), QStringLiteral("Ir. szám"), 55},
                    {QStringLiteral("TELEP"), QStringLiteral("Település"), 200},
                    {QStringLiteral("CIM"), QStringLiteral("Cím"), 385}},
                   DBGrid::Editing::ReadOnly, this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setGeometry(8, 39, 647, 426);
    build::label(this, "markingHint",
                 QStringLiteral("Kijelölés: dupla kattintás vagy Szóköz a soron (ismét: a jelölés "
                                "törlése); Shift+kattintás: az előző sortól idáig."),
                 {8, 470});

    connectGuarded(BitBtn1, &QPushButton::clicked, this, &LabelSelectionWindow::BitBtn1Click);
    connectGuarded(BitBtn4, &QPushButton::clicked, this, &LabelSelectionWindow::BitBtn4Click);
    connectGuarded(m_markAll, &QPushButton::clicked, this, &LabelSelectionWindow::markAll);
    connectGuarded(m_markNone, &QPushButton::clicked, this, &LabelSelectionWindow::markNone);
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, &LabelSelectionWindow::DBGrid1DblClick);
    // Other copies' changes and the print's clearing show in the count too. A hidden window
    // counts again when it is shown: reading every record on each change of the table, while
    // another window reads its lists, would slow every window down.
    connectGuarded(&table, &data::Table::dataChanged, this, [this] {
        if (isVisible())
            countMarks();
    });
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
}

void LabelSelectionWindow::FormShow() {
    m_anchorRow = -1;
    countMarks();
}

void LabelSelectionWindow::DBGrid1DblClick() {
    if (m_table.recordCount() == 0)
        return;
    m_table.edit();
    try {
        m_table.setFieldAsText(data::markField,
                               m_table.fieldAsText(data::markField).isEmpty() ? data::markedText : QString());
        m_table.post();
    } catch (...) {
        // The record does not stay in edit state (and locked) after a failed post.
        m_table.cancel();
        throw;
    }
    m_anchorRow = m_table.currentRow();
    m_anchorMarked = !m_table.fieldAsText(data::markField).isEmpty();
    countMarks();
}

void LabelSelectionWindow::markRangeTo(int row) {
    if (row < 0 || row >= m_table.recordCount())
        return;
    if (m_anchorRow < 0 || m_anchorRow >= m_table.recordCount()) {
        m_table.moveToRow(row);
        DBGrid1DblClick();
        return;
    }
    setMarks(m_anchorRow, row, m_anchorMarked);
    m_anchorRow = row;
}

void LabelSelectionWindow::markAll() {
    setMarks(0, kAllRows, true);
}

void LabelSelectionWindow::markNone() {
    setMarks(0, kAllRows, false);
}

void LabelSelectionWindow::setMarks(int fromRow, int toRow, bool marked) {
    WaitCursor wait;
    m_table.setFieldOnRows(fromRow, toRow, data::markField, marked ? data::markedText : QString());
    countMarks();
}

void LabelSelectionWindow::countMarks() {
    int marked = 0;
    m_table.forEachRecord({data::markField},
                          [&marked](const QStringList& values) { marked += !values.front().isEmpty(); });
    m_marked = marked;
    m_count->setText(QStringLiteral("Kijelölve: %1").arg(marked));
}

bool LabelSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == DBGrid1->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !(mouse->modifiers() & Qt::ShiftModifier))
            return false;
        // The press marks the range; the double-click that may follow must not toggle it back.
        if (event->type() == QEvent::MouseButtonDblClick)
            return true;
        const int row = DBGrid1->rowAt(mouse->position().toPoint().y());
        guarded([&] { markRangeTo(row); });
        return false; // the press still makes the row current
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space || key->isAutoRepeat())
            return false;
        if (key->modifiers() == Qt::NoModifier)
            guarded([this] { DBGrid1DblClick(); });
        else if (key->modifiers() == Qt::ShiftModifier)
            guarded([this] { markRangeTo(m_table.currentRow()); });
        else
            return false;
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

void LabelSelectionWindow::BitBtn1Click() {
    data::MarkedRecordsOnly filter(m_table);
    if (m_table.recordCount() == 0) {
        dialogs().information(m_noneMarked);
        return;
    }
    dialogs().showModal(m_settings());
    // Printed or not, every mark goes now.
    WaitCursor wait;
    filter.clearMarks();
    m_anchorRow = -1;
}

void LabelSelectionWindow::BitBtn4Click() {
    close();
}

TForm30::TForm30(data::Database& database, SettingsLookup settings, QWidget* parent)
    : LabelSelectionWindow("TForm30", QStringLiteral("Feladó adatok nyomtatása:"), database.tbl_Felado,
                           QStringLiteral("Nincs nyomtatásra kijelölt feladü !"), std::move(settings),
                           parent) {}

TForm31::TForm31(data::Database& database, SettingsLookup settings, QWidget* parent)
    : LabelSelectionWindow("TForm31", QStringLiteral("Partner adatok nyomtatása:"), database.tbl_Partner,
                           QStringLiteral("Nincs nyomtatásra kijelölt partner !"), std::move(settings),
                           parent) {}

} // namespace kartella
