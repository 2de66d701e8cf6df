#include "data/grid_model.h"

#include "data/table.h"

#include <optional>

namespace kartella::data {

GridModel::GridModel(Table& table, QList<GridColumn> columns, bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns)), m_editable(editable) {
    for (const GridColumn& c : m_columns)
        m_fields << c.field;
    m_rows = m_table.recordCount();
    m_retry.setSingleShot(true);
    m_retry.setInterval(1000);
    connect(&m_retry, &QTimer::timeout, this, &GridModel::readAgain);
    connect(&m_table, &Table::dataChanged, this, &GridModel::reset);
    connect(&m_table, &Table::currentChanged, this, &GridModel::currentMoved);
}

int GridModel::currentRow() const {
    return m_table.state() == Table::State::Insert ? m_table.recordCount() : m_table.currentRow();
}

void GridModel::reset() {
    beginResetModel();
    m_blocks.clear();
    m_earlierBlocks.clear(); // the rows may stand elsewhere now
    m_rows = m_table.recordCount();
    endResetModel();
    m_lastCurrent = currentRow();
}

void GridModel::currentMoved() {
    const int wanted = m_table.recordCount() + (m_table.state() == Table::State::Insert ? 1 : 0);
    if (wanted != m_rows) {
        // The insert row appears or goes away.
        if (wanted > m_rows) {
            beginInsertRows({}, m_rows, wanted - 1);
            m_rows = wanted;
            endInsertRows();
        } else {
            beginRemoveRows({}, wanted, m_rows - 1);
            m_rows = wanted;
            endRemoveRows();
        }
    }
    // The current record's values may have changed (edited, posted, cancelled). The block read
    // before stays at hand in case the table cannot be read now.
    const int row = currentRow();
    for (int changed : {m_lastCurrent, row}) {
        if (changed >= 0 && changed < m_rows) {
            const int first = changed - changed % blockSize;
            if (auto block = m_blocks.find(first); block != m_blocks.end()) {
                m_earlierBlocks[first] = std::move(block->second);
                m_blocks.erase(block);
            }
            emit dataChanged(index(changed, 0), index(changed, columnCount() - 1));
            emit headerDataChanged(Qt::Vertical, changed, changed);
        }
    }
    m_lastCurrent = row;
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

const QStringList& GridModel::rowValues(int row) const {
    const int first = row - row % blockSize;
    const auto rowOf = [row, first](const QList<QStringList>& rows) -> const QStringList& {
        static const QStringList none;
        const int offset = row - first;
        return offset < rows.size() ? rows[offset] : none;
    };
    auto block = m_blocks.find(first);
    if (block == m_blocks.end()) {
        if (m_blocks.size() > 64) // keep memory bounded while scrolling a large table
            m_blocks.clear();
        // A grid only shows: the action that could not read or write the table (another copy
        // holding the file, say) reports the failure itself, once. The grid keeps what it showed
        // and reads again a moment later, leaving the table alone until then (every cell would
        // wait for the lock again otherwise).
        std::optional<QList<QStringList>> read;
        if (!m_retry.isActive()) {
            try {
                read = m_table.rows(first, blockSize, m_fields);
            } catch (const DatabaseError&) {
                m_retry.start();
            }
        }
        if (!read) {
            static const QList<QStringList> nothing;
            const auto earlier = m_earlierBlocks.find(first);
            return rowOf(earlier != m_earlierBlocks.end() ? earlier->second : nothing);
        }
        block = m_blocks.emplace(first, std::move(*read)).first;
        m_earlierBlocks.erase(first);
    }
    return rowOf(block->second);
}

void GridModel::readAgain() {
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns[index.column()].alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const bool pending = m_table.state() != Table::State::Browse && index.row() == currentRow();
    if (pending)
        return m_table.fieldAsText(m_fields[index.column()]);
    return rowValues(index.row()).value(index.column());
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_columns[section].title;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns[section].alignment);
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    // The row indicator: the current record, marked by its state.
    if (section != currentRow())
        return QString();
    switch (m_table.state()) {
    case Table::State::Insert:
        return QStringLiteral("*");
    case Table::State::Edit:
        return QStringLiteral("I");
    case Table::State::Browse:
        break;
    }
    return QStringLiteral("▶");
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_editable || role != Qt::EditRole || !index.isValid())
        return false;
    const QString field = m_fields[index.column()];
    const QString text = value.toString();
    if (text == data(index, Qt::EditRole).toString())
        return false;
    if (index.row() != currentRow())
        m_table.moveToRow(index.row());
    m_table.edit();
    m_table.setFieldAsText(field, text);
    emit dataChanged(index, index);
    return true;
}

} // namespace kartella::data
