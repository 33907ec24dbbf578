#pragma once

// The one shape the design system draws: a rounded rectangle (or a capsule)
// with a solid or diagonal-gradient fill, an optional band along its leading
// edge clipped to the shape (a card's rail), and an optional inner border
// drawn inside the outline, inset by half its width, so that a border never
// grows the shape. Corners are circular arcs. Main thread only.

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

namespace talvo::designkit {

class RoundedShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY shapeChanged)
    Q_PROPERTY(bool capsule READ capsule WRITE setCapsule NOTIFY shapeChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY shapeChanged)
    // A gradient from the top leading corner to the bottom trailing one,
    // used instead of `color` when both ends are set.
    Q_PROPERTY(QColor gradientStart READ gradientStart WRITE setGradientStart NOTIFY shapeChanged)
    Q_PROPERTY(QColor gradientEnd READ gradientEnd WRITE setGradientEnd NOTIFY shapeChanged)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY shapeChanged)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY shapeChanged)
    Q_PROPERTY(qreal leadingBandWidth READ leadingBandWidth WRITE setLeadingBandWidth NOTIFY shapeChanged)
    Q_PROPERTY(QColor leadingBandColor READ leadingBandColor WRITE setLeadingBandColor NOTIFY shapeChanged)
public:
    explicit RoundedShape(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;

    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool capsule() const { return capsule_; }
    void setCapsule(bool capsule);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QColor gradientStart() const { return gradientStart_; }
    void setGradientStart(const QColor& color);
    QColor gradientEnd() const { return gradientEnd_; }
    void setGradientEnd(const QColor& color);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    qreal borderWidth() const { return borderWidth_; }
    void setBorderWidth(qreal width);
    qreal leadingBandWidth() const { return leadingBandWidth_; }
    void setLeadingBandWidth(qreal width);
    QColor leadingBandColor() const { return leadingBandColor_; }
    void setLeadingBandColor(const QColor& color);

    // The radius drawn: the capsule's half height, or the radius limited to
    // half the shorter side.
    qreal effectiveRadius() const;

signals:
    void shapeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    template <class T>
    void assign(T& field, const T& value);

    qreal radius_ = 0;
    bool capsule_ = false;
    QColor color_ = Qt::transparent;
    QColor gradientStart_;
    QColor gradientEnd_;
    QColor borderColor_ = Qt::transparent;
    qreal borderWidth_ = 0;
    qreal leadingBandWidth_ = 0;
    QColor leadingBandColor_ = Qt::transparent;
    // Asked to paint while hidden.
    bool paintWhenShown_ = false;
};

} // namespace talvo::designkit
