#include "forms/labels/selection_window.h"

#include "data/database.h"
#include "data/marked_records.h"
#include "reference/data_grid.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/wait_cursor.h"

#include <QApplication>
#include <QPushButton>
#include <utility>

namespace kartella {

LabelSelectionWindow::LabelSelectionWindow(const char* name, const QString& caption, data::Table& table,
                                           QString noneMarked, SettingsLookup settings, QWidget* parent)
    : FormWindow(name, caption, {663, 491}, Border::Minimizable, parent), m_table(table),
      m_noneMarked(std::move(noneMarked)), m_settings(std::move(settings)) {
    BitBtn1 = build::button(this, "BitBtn1", QStringLiteral("Nyomtatás"), {8, 8, 100, 25});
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
    DBGrid1->setGeometry(8, 39, 647, 444);

    connectGuarded(BitBtn1, &QPushButton::clicked, this, &LabelSelectionWindow::BitBtn1Click);
    connectGuarded(BitBtn4, &QPushButton::clicked, this, &LabelSelectionWindow::BitBtn4Click);
    connectGuarded(DBGrid1, &QAbstractItemView::doubleClicked, this, &LabelSelectionWindow::DBGrid1DblClick);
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
