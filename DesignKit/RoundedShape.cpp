#include "DesignKit/RoundedShape.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace talvo::designkit {

RoundedShape::RoundedShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

template <class T>
void RoundedShape::assign(T& field, const T& value)
{
    if (field == value)
        return;
    field = value;
    update();
    emit shapeChanged();
}

// Qt Quick syncs hidden items too, and a painted item then paints its image
// although nothing shows it: rows, menus and rings keep shapes hidden until
// hovered, selected or focused, and a window's first frame would paint every
// one of them. A hidden shape keeps its node and what it asked to paint; it
// paints once it shows.
QSGNode* RoundedShape::updatePaintNode(QSGNode* node, UpdatePaintNodeData* data)
{
    if (!isVisible()) {
        paintWhenShown_ = true;
        return node;
    }
    return QQuickPaintedItem::updatePaintNode(node, data);
}

void RoundedShape::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && paintWhenShown_) {
        paintWhenShown_ = false;
        update();
    }
}

void RoundedShape::setRadius(qreal radius) { assign(radius_, radius); }
void RoundedShape::setCapsule(bool capsule) { assign(capsule_, capsule); }
void RoundedShape::setColor(const QColor& color) { assign(color_, color); }
void RoundedShape::setGradientStart(const QColor& color) { assign(gradientStart_, color); }
void RoundedShape::setGradientEnd(const QColor& color) { assign(gradientEnd_, color); }
void RoundedShape::setBorderColor(const QColor& color) { assign(borderColor_, color); }
void RoundedShape::setBorderWidth(qreal width) { assign(borderWidth_, width); }
void RoundedShape::setLeadingBandWidth(qreal width) { assign(leadingBandWidth_, width); }
void RoundedShape::setLeadingBandColor(const QColor& color) { assign(leadingBandColor_, color); }

qreal RoundedShape::effectiveRadius() const
{
    const qreal half = std::min(width(), height()) / 2;
    return std::max<qreal>(0, capsule_ ? half : std::min(radius_, half));
}

void RoundedShape::paint(QPainter* painter)
{
    const QRectF bounds(0, 0, width(), height());
    if (bounds.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    const qreal radius = effectiveRadius();
    QPainterPath outline;
    outline.addRoundedRect(bounds, radius, radius);

    if (gradientStart_.isValid() && gradientEnd_.isValid()) {
        // In the shape's own unit square, so that the lines of equal colour
        // run from the bottom leading corner to the top trailing one
        // whatever the proportions.
        QLinearGradient gradient(0, 0, 1, 1);
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, gradientStart_);
        gradient.setColorAt(1, gradientEnd_);
        painter->fillPath(outline, gradient);
    } else if (color_.alpha() > 0) {
        painter->fillPath(outline, color_);
    }

    if (leadingBandWidth_ > 0 && leadingBandColor_.alpha() > 0) {
        painter->save();
        painter->setClipPath(outline);
        painter->fillRect(QRectF(0, 0, std::min(leadingBandWidth_, bounds.width()), bounds.height()),
                          leadingBandColor_);
        painter->restore();
    }

    if (borderWidth_ > 0 && borderColor_.alpha() > 0) {
        const qreal inset = borderWidth_ / 2;
        const QRectF inner = bounds.adjusted(inset, inset, -inset, -inset);
        const qreal innerRadius = std::max<qreal>(0, radius - inset);
        painter->setPen(QPen(borderColor_, borderWidth_));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(inner, innerRadius, innerRadius);
    }
}

} // namespace talvo::designkit
