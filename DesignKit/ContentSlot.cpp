/*
 * Runs two flows: sizes go down from the slot to its children through relayout(), and implicit
 * sizes come up from the children through remeasure(). itemChange() starts both for a new child,
 * and follow() keeps the upward one going when a child's implicit size changes later.
 */
#include "DesignKit/ContentSlot.h"

#include <algorithm>

namespace talvo::designkit {

ContentSlot::ContentSlot(QQuickItem* parent) : QQuickItem(parent) {}

void ContentSlot::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange) {
        follow(data.item);
        relayout();
        remeasure();
    } else if (change == ItemChildRemovedChange) {
        // Otherwise a child that lives on under another parent would still trigger remeasure()
        // here.
        disconnect(data.item, nullptr, this, nullptr);
        remeasure();
    }
    QQuickItem::itemChange(change, data);
}

void ContentSlot::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Children are placed relative to the slot, so a mere move needs no new layout.
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void ContentSlot::follow(QQuickItem* child)
{
    connect(child, &QQuickItem::implicitWidthChanged, this, &ContentSlot::remeasure);
    connect(child, &QQuickItem::implicitHeightChanged, this, &ContentSlot::remeasure);
}

void ContentSlot::relayout()
{
    const auto children = childItems();
    for (QQuickItem* child : children) {
        child->setPosition(QPointF(0, 0));
        child->setSize(size());
    }
}

void ContentSlot::remeasure()
{
    // Starting from 0 gives an empty slot an implicit size of 0×0. Children of 120×20 and 80×40
    // give 120×40, each side from a different child.
    qreal width = 0;
    qreal height = 0;
    const auto children = childItems();
    for (const QQuickItem* child : children) {
        width = std::max(width, child->implicitWidth());
        height = std::max(height, child->implicitHeight());
    }
    setImplicitSize(width, height);
}

} // namespace talvo::designkit
