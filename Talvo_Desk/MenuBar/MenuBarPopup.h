#pragma once

// The tray window on screen: made from its QML file the first time it is
// opened, placed by the tray icon (or the pointer, where the tray host
// tells no geometry) inside the screen's free area, kept there as its
// height follows the content, and hidden when it loses the focus or on
// Escape. A click on the icon while it is open closes it. Main thread only.

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <optional>

class QQmlEngine;
class QQuickWindow;

namespace talvo::desk {

class MenuBarViewModel;

class MenuBarPopup final : public QObject {
    Q_OBJECT
public:
    // The engine must have the app's views installed; both must outlive the popup.
    MenuBarPopup(QQmlEngine& engine, MenuBarViewModel& model, QObject* parent = nullptr);
    ~MenuBarPopup() override;

    // A click on the tray icon: opens the window, or closes it when open.
    void toggle(const std::optional<QRect>& iconGeometry, QPoint pointer);
    void open(const std::optional<QRect>& iconGeometry, QPoint pointer);
    void close();
    bool isOpen() const;
    // Null until first opened (or when it could not be made).
    QQuickWindow* window() const;
    // Destroys the window and its view; the next opening makes it anew. At
    // the app's end, before the models the view shows.
    void destroyWindow();

Q_SIGNALS:
    // The window was shown.
    void opened();

private:
    bool ensureWindow();
    void place();

    QQmlEngine& engine_;
    MenuBarViewModel& model_;
    QPointer<QQuickWindow> window_;
    std::optional<QRect> iconGeometry_;
    QPoint pointer_;
    // When the window last closed because the focus went elsewhere: a click
    // on the icon takes the focus first, and must not open it again at once.
    QElapsedTimer closedByFocus_;
};

} // namespace talvo::desk
