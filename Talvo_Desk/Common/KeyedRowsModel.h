#pragma once

// Rows of a list that a view shows one item each, kept in step with the
// list by the rows' "id": a row that went away is removed, a new one is
// inserted where it stands, a row whose values changed changes in place.
// The list is never reset while its rows keep their order, so a view keeps
// the items of the rows that stay (their keyboard focus, their place) and
// can bring in and take out only the rows that come and go. Each row is a
// map of values, given to the view whole as `modelData`. Main thread only.

#include "Talvo_Desk/Common/KeyedRows.h"

#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class KeyedRowsModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view model whose rows it holds")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ModelDataRole = Qt::UserRole + 1 };

    explicit KeyedRowsModel(QObject* parent = nullptr);

    // Brings the rows in line with `rows`, maps each with a distinct "id".
    void setRows(const QVariantList& rows);
    const QVariantList& rows() const { return rows_; }
    int count() const { return int(rows_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QVariantList rows_;
};

} // namespace talvo::desk
