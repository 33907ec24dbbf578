#pragma once

// A background through which the desktop shows: while it is shown in a
// window, that window's own background is transparent, and the compositor is asked
// to blur what lies behind where it can (KWin on X11). Elsewhere the desktop
// shows through unblurred, and without a compositing manager not at all
// (the appearance then reports reduce transparency, and the panels that use
// this draw solid instead). Draws nothing itself. Main thread only.

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QtQmlIntegration>

class QQuickWindow;

namespace talvo::designkit {

class BehindWindowMaterial : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // Whether the compositor was asked to blur behind the window.
    Q_PROPERTY(bool blurRequested READ blurRequested NOTIFY blurRequestedChanged)
public:
    explicit BehindWindowMaterial(QQuickItem* parent = nullptr);
    ~BehindWindowMaterial() override;

    bool blurRequested() const { return blurRequested_; }

signals:
    void blurRequestedChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void attach(QQuickWindow* window);
    void detach();
    void requestBlur();

    QPointer<QQuickWindow> window_;
    QColor previousColor_;
    bool blurRequested_ = false;
    QMetaObject::Connection visibleLink_;
};

} // namespace talvo::designkit
