#pragma once

// What the notes panel controller drives and asks, as interfaces it is given:
// the floating window, the pointer, the global shortcuts and the app's
// environment. The app's window is QuickNotePanelWindow; the others are the
// shell's. Main thread only.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace talvo::desk {

// The panel's window. Frames are in screen coordinates (y grows downwards).
class NotePanelWindow {
public:
    virtual ~NotePanelWindow() = default;

    virtual QRectF frame() const = 0;
    virtual void setFrame(const QRectF& frame, bool animated) = 0;
    virtual void setMinimumSize(const QSizeF& size) = 0;
    // The work area of the screen the window is on (else of the primary
    // screen); none without a screen.
    virtual std::optional<QRectF> screenFrame() const = 0;

    virtual bool isVisible() const = 0;
    // Shows the window above the others without taking the keyboard from the
    // application in front; a click into it gives it the keyboard.
    virtual void orderFront() = 0;
    // Hides the window; it keeps its state.
    virtual void orderOut() = 0;
    // Whether the window has the keyboard.
    virtual bool isActive() const = 0;
    // Whether the pointer is over the window, as the window itself sees it.
    virtual bool isPointerInside() const = 0;

    // Pointer events pass to the windows behind.
    virtual void setTransparentForInput(bool transparent) = 0;
    // Whether the desktop can show the window translucent (a compositor runs).
    virtual bool canFade() const = 0;
    virtual double opacity() const = 0;
    virtual void setOpacity(double opacity, bool animated) = 0;

    // Set by the controller: called when the window moved or changed size,
    // when it changed size, and when it took the keyboard.
    std::function<void()> onMoved;
    std::function<void()> onResized;
    std::function<void()> onActivated;
};

// The pointer as the panel follows it.
class PanelPointer {
public:
    virtual ~PanelPointer() = default;
    // Where the pointer is on the screen; none where the desktop does not
    // tell applications (Wayland).
    virtual std::optional<QPointF> globalPosition() const = 0;
    // Whether the Alt key is held (it keeps a faded panel opaque).
    virtual bool isAltHeld() const = 0;
};

// The app's global shortcuts, by slot: the key's code on the classic Mac
// layout, a Mac modifier mask and the key's text.
class PanelHotKeys {
public:
    virtual ~PanelHotKeys() = default;
    virtual void registerHotKey(quint8 slot, quint32 keyCode, quint32 modifiers, const QString& key,
                                std::function<void()> handler) = 0;
    virtual void unregister(quint8 slot) = 0;
};

// What the panel asks of the app.
class NotePanelEnvironment {
public:
    virtual ~NotePanelEnvironment() = default;
    virtual bool isRecording() const = 0;
    virtual bool isLiveTranscribing() const = 0;
    // The user's setting of the global shortcuts.
    virtual bool globalHotKeysEnabled() const = 0;
    virtual bool reduceMotion() const = 0;
};

} // namespace talvo::desk
