/*
 * Keeps the rows as variants and lets syncKeyedRows edit them in place, each edit announced to the
 * views through the callbacks made here.
 */
#include "Talvo_Desk/Common/KeyedRowsModel.h"

namespace talvo::desk {

KeyedRowsModel::KeyedRowsModel(QObject* parent) : KeyedListModel(parent) {}

void KeyedRowsModel::setRows(const QVariantList& rows)
{
    // Taken before the sync: swapping one row for another leaves 3 rows at 3, and countChanged
    // stays silent.
    const int countBefore = count();
    syncKeyedRows(
        rows_, rows, [](const QVariant& row) { return row.toMap().value(QStringLiteral("id")).toString(); },
        rowEdits([this](int row) { Q_EMIT dataChanged(index(row), index(row), {ModelDataRole}); }));
    if (count() != countBefore)
        Q_EMIT countChanged();
}

// A valid parent is itself a row, and rows have no children.
int KeyedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != ModelDataRole)
        return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const { return {{ModelDataRole, "modelData"}}; }

} // namespace talvo::desk

#include "moc_KeyedRowsModel.cpp"
