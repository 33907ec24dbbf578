#pragma once

// The two-track level display of a running meeting as a QML item: the
// microphone's last levels above the midline, the system audio's below,
// redrawn on every change of either list. It fills the width it is given;
// its height is the item's. What it draws is WaveformGeometry's. Main
// thread, like every item.

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveWaveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<float> microphone READ microphone WRITE setMicrophone NOTIFY microphoneChanged)
    Q_PROPERTY(QList<float> system READ system WRITE setSystem NOTIFY systemChanged)
    Q_PROPERTY(bool systemMissing READ systemMissing WRITE setSystemMissing NOTIFY systemMissingChanged)
    Q_PROPERTY(QColor tint READ tint WRITE setTint NOTIFY tintChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    // What assistive technology reads for the whole drawing.
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY systemMissingChanged)

public:
    explicit LiveWaveform(QQuickItem* parent = nullptr);

    QList<float> microphone() const { return microphone_; }
    void setMicrophone(const QList<float>& levels);
    QList<float> system() const { return system_; }
    void setSystem(const QList<float>& levels);
    bool systemMissing() const { return systemMissing_; }
    void setSystemMissing(bool missing);
    QColor tint() const { return tint_; }
    void setTint(const QColor& tint);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    QString accessibleName() const;

    void paint(QPainter* painter) override;

signals:
    void microphoneChanged();
    void systemChanged();
    void systemMissingChanged();
    void tintChanged();
    void reduceMotionChanged();

private:
    QList<float> microphone_;
    QList<float> system_;
    bool systemMissing_ = false;
    QColor tint_ = Qt::black;
    bool reduceMotion_ = false;
};

} // namespace talvo::desk
