/*
 * Holds the values QML sets and paints them as two rows of bars. Each setter returns early on an
 * equal value; otherwise it stores the value before emitting its signal, so handlers read the new
 * one, and then schedules a repaint. paint() computes the layout afresh from the stored values and
 * the item's size, so there is no cached geometry to invalidate.
 */
#include "Talvo_Desk/Common/LiveWaveform.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/WaveformGeometry.h"

#include <QPainter>
#include <QPen>

namespace talvo::desk {

LiveWaveform::LiveWaveform(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setOpaquePainting(false);
    setAntialiasing(true);
    // The layout depends on the item's size, so a resize needs a repaint just as new levels do.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void LiveWaveform::setMicrophone(const QList<float>& levels)
{
    if (levels == microphone_)
        return;
    microphone_ = levels;
    emit microphoneChanged();
    update();
}

void LiveWaveform::setSystem(const QList<float>& levels)
{
    if (levels == system_)
        return;
    system_ = levels;
    emit systemChanged();
    update();
}

void LiveWaveform::setSystemMissing(bool missing)
{
    if (missing == systemMissing_)
        return;
    systemMissing_ = missing;
    // Also announces accessibleName, whose text is chosen by this flag.
    emit systemMissingChanged();
    update();
}

void LiveWaveform::setTint(const QColor& tint)
{
    if (tint == tint_)
        return;
    tint_ = tint;
    emit tintChanged();
    update();
}

void LiveWaveform::setReduceMotion(bool on)
{
    if (on == reduceMotion_)
        return;
    reduceMotion_ = on;
    emit reduceMotionChanged();
    update();
}

QString LiveWaveform::accessibleName() const
{
    return systemMissing_ ? qtTrId("mac.notes.onlyMicShort") : qtTrId("mac.menubar.recording");
}

void LiveWaveform::paint(QPainter* painter)
{
    const WaveformGeometry geometry =
        WaveformGeometry::layout(microphone_, system_, systemMissing_, width(), height(), reduceMotion_);
    painter->setRenderHint(QPainter::Antialiasing);
    // Without a pen the bars keep exactly the size of their rectangles; an outline would widen
    // them.
    painter->setPen(Qt::NoPen);

    painter->setBrush(tint_);
    for (const WaveformBar& bar : geometry.microphone)
        painter->drawRoundedRect(bar.rect, bar.cornerRadius, bar.cornerRadius);

    QColor light = tint_;
    // Scales the tint's own alpha instead of replacing it, so a translucent tint stays fainter
    // below the midline too.
    light.setAlphaF(tint_.alphaF() * WaveformGeometry::systemOpacity);
    painter->setBrush(light);
    for (const WaveformBar& bar : geometry.system)
        painter->drawRoundedRect(bar.rect, bar.cornerRadius, bar.cornerRadius);

    if (geometry.missingSystemLine) {
        QPen dashes(light, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dashes.setMiterLimit(10);
        // Qt counts dash lengths in pen widths: a width of 1 makes them points.
        dashes.setDashPattern({WaveformGeometry::dashLength, WaveformGeometry::dashLength});
        // The pen is switched on only after the bars are drawn, or they would get dashed outlines.
        painter->setPen(dashes);
        painter->setBrush(Qt::NoBrush);
        painter->drawLine(*geometry.missingSystemLine);
    }
}

} // namespace talvo::desk

#include "moc_LiveWaveform.cpp"
