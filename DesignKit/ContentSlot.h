#pragma once

// Where a design-system container puts the content its caller gives it:
// every child fills the slot, and the slot's implicit size is the largest
// implicit size among its children, so a container sizes itself to
// its content plus its padding and stretches the content when it is
// stretched. Main thread only.

#include <QQuickItem>
#include <QtQmlIntegration>

namespace talvo::designkit {

class ContentSlot : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ContentSlot(QQuickItem* parent = nullptr);

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void follow(QQuickItem* child);
    void relayout();
    void remeasure();
};

} // namespace talvo::designkit
