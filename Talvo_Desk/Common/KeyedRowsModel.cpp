#include "Talvo_Desk/Common/KeyedRowsModel.h"

#include <QHash>
#include <QSet>

namespace talvo::desk {

namespace {

QString idOf(const QVariant& row) { return row.toMap().value(QStringLiteral("id")).toString(); }

} // namespace

KeyedRowsModel::KeyedRowsModel(QObject* parent) : QAbstractListModel(parent) {}

void KeyedRowsModel::setRows(const QVariantList& rows)
{
    const int countBefore = count();
    QHash<QString, qsizetype> position;
    for (qsizetype at = 0; at < rows.size(); ++at)
        position.insert(idOf(rows[at]), at);

    // Rows that went away, from the end so that the rows before keep their numbers.
    for (int row = count() - 1; row >= 0; --row) {
        if (position.contains(idOf(rows_[row])))
            continue;
        int first = row;
        while (first > 0 && !position.contains(idOf(rows_[first - 1])))
            --first;
        beginRemoveRows({}, first, row);
        rows_.remove(first, row - first + 1);
        endRemoveRows();
        row = first;
    }

    // The rows that stay must keep their order; a list that changed it is shown anew.
    for (qsizetype row = 1; row < rows_.size(); ++row) {
        if (position.value(idOf(rows_[row - 1])) > position.value(idOf(rows_[row]))) {
            beginResetModel();
            rows_ = rows;
            endResetModel();
            if (count() != countBefore)
                Q_EMIT countChanged();
            return;
        }
    }

    for (qsizetype at = 0; at < rows.size(); ++at) {
        if (at < rows_.size() && idOf(rows_[at]) == idOf(rows[at])) {
            if (rows_[at] != rows[at]) {
                rows_[at] = rows[at];
                const QModelIndex changed = index(int(at));
                Q_EMIT dataChanged(changed, changed, {ModelDataRole});
            }
            continue;
        }
        beginInsertRows({}, int(at), int(at));
        rows_.insert(at, rows[at]);
        endInsertRows();
    }
    if (count() != countBefore)
        Q_EMIT countChanged();
}

int KeyedRowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant KeyedRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != ModelDataRole)
        return {};
    return rows_[index.row()];
}

QHash<int, QByteArray> KeyedRowsModel::roleNames() const { return {{ModelDataRole, "modelData"}}; }

} // namespace talvo::desk
