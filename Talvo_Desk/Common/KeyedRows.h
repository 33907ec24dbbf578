#pragma once

// Keeps the rows of a list model in step with a new list by the rows' keys,
// as a view wants its items kept: a row whose key went away is removed, a
// new one inserted where it stands, one whose values changed changes in
// place; only when the rows that stay come in another order is the model
// reset. The model tells its views through `edits`; a KeyedListModel makes
// them from its own begin/end functions. Main thread only.

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

struct KeyedRowEdits {
    std::function<void(int first, int last)> beginRemove;
    std::function<void()> endRemove;
    std::function<void(int row)> beginInsert;
    std::function<void()> endInsert;
    std::function<void()> beginReset;
    std::function<void()> endReset;
    std::function<void(int row)> changed;
};

template <class Row, class KeyOf>
void syncKeyedRows(QList<Row>& rows, const QList<Row>& wanted, KeyOf keyOf, const KeyedRowEdits& edits)
{
    using Key = decltype(keyOf(wanted.value(0)));
    QHash<Key, qsizetype> position;
    for (qsizetype at = 0; at < wanted.size(); ++at)
        position.insert(keyOf(wanted[at]), at);

    // Rows that went away, from the end so that the rows before keep their numbers.
    for (qsizetype row = rows.size() - 1; row >= 0; --row) {
        if (position.contains(keyOf(rows[row])))
            continue;
        qsizetype first = row;
        while (first > 0 && !position.contains(keyOf(rows[first - 1])))
            --first;
        edits.beginRemove(int(first), int(row));
        rows.remove(first, row - first + 1);
        edits.endRemove();
        row = first;
    }

    // The rows that stay must keep their order; a list that changed it is shown anew.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        if (position.value(keyOf(rows[row - 1])) > position.value(keyOf(rows[row]))) {
            edits.beginReset();
            rows = wanted;
            edits.endReset();
            return;
        }
    }

    for (qsizetype at = 0; at < wanted.size(); ++at) {
        if (at < rows.size() && keyOf(rows[at]) == keyOf(wanted[at])) {
            if (!(rows[at] == wanted[at])) {
                rows[at] = wanted[at];
                edits.changed(int(at));
            }
            continue;
        }
        edits.beginInsert(int(at));
        rows.insert(at, wanted[at]);
        edits.endInsert();
    }
}

// A list model whose rows are kept in step by syncKeyedRows.
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

protected:
    using QAbstractListModel::QAbstractListModel;

    // The edits that tell this model's views, `changed` for a row whose values changed.
    KeyedRowEdits rowEdits(std::function<void(int row)> changed)
    {
        return {
            [this](int first, int last) { beginRemoveRows({}, first, last); },
            [this] { endRemoveRows(); },
            [this](int row) { beginInsertRows({}, row, row); },
            [this] { endInsertRows(); },
            [this] { beginResetModel(); },
            [this] { endResetModel(); },
            std::move(changed),
        };
    }
};

} // namespace talvo::desk
