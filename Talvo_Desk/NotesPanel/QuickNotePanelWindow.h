#pragma once

// The notes panel's real window: a frameless tool window that stays above
// the others and on every workspace (_NET_WM_STATE_ABOVE and _STICKY on
// X11 and XWayland), shown without taking the keyboard until it is clicked,
// with a Qt Quick scene of the given QML file. Click-through is
// Qt::WindowTransparentForInput; fading is the window's opacity, animated
// over 0.18 s, and only where a compositor draws translucency (without one
// the panel stays opaque). A resize that the window did not ask for itself
// is the user's. The real pointer (QCursor and the keyboard's modifiers) is
// CursorPanelPointer. The focus panel is the same window with a title bar:
// its title, the window manager's frame to move and resize it by, and a
// close button that only hides it. Main thread only.

#include "Talvo_Desk/NotesPanel/NotePanelPorts.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class QQmlEngine;
class QQuickView;
class QVariantAnimation;
class QWindow;

namespace talvo::desk {

class QuickNotePanelWindow final : public NotePanelWindow {
public:
    // Frameless on glass (the notes panel), or with a title bar and an opaque
    // background (the focus panel).
    enum class Frame { glass, titled };

    // The scene's root is made from `content` with `properties`; the engine
    // must outlive the window. A titled window shows `title`.
    QuickNotePanelWindow(QQmlEngine& engine, const QUrl& content, const QVariantMap& properties,
                         Frame frame = Frame::glass, const QString& title = {});
    ~QuickNotePanelWindow() override;

    QQuickView* view() const { return view_.get(); }

    QRectF frame() const override;
    void setFrame(const QRectF& frame, bool animated) override;
    void setMinimumSize(const QSizeF& size) override;
    std::optional<QRectF> screenFrame() const override;
    bool isVisible() const override;
    void orderFront() override;
    void orderOut() override;
    bool isActive() const override;
    bool isPointerInside() const override;
    void setTransparentForInput(bool transparent) override;
    bool canFade() const override;
    double opacity() const override;
    void setOpacity(double opacity, bool animated) override;

private:
    class Events;

    std::unique_ptr<QQuickView> view_;
    std::unique_ptr<Events> events_;
    std::unique_ptr<QVariantAnimation> fade_;
    QSize requestedSize_;
    bool pointerInside_ = false;
};

// The pointer through QCursor, Alt through the keyboard's modifiers. Under
// Wayland no position is told.
class CursorPanelPointer final : public PanelPointer {
public:
    std::optional<QPointF> globalPosition() const override;
    bool isAltHeld() const override;
};

// Asks the window manager to show the window on every workspace; on X11
// only (elsewhere false). Works before and after the window is shown.
bool showOnAllWorkspaces(QWindow& window);

} // namespace talvo::desk
