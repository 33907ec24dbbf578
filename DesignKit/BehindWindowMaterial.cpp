/*
 * Swaps the window's colour for transparent while the item is visible in it, and puts the old
 * colour back when the item hides, changes window or is destroyed. itemChange() drives attach()
 * and detach(), which share window_, previousColor_ and visibleLink_ and so can serve one window
 * at a time.
 */
#include "DesignKit/BehindWindowMaterial.h"

#include "DesignKit/Compositor.h"

#include <QQuickWindow>
#include <QSurfaceFormat>

namespace talvo::designkit {

BehindWindowMaterial::BehindWindowMaterial(QQuickItem* parent) : QQuickItem(parent) {}

BehindWindowMaterial::~BehindWindowMaterial() { detach(); }

void BehindWindowMaterial::itemChange(ItemChange change, const ItemChangeData& data)
{
    // Only a shown material makes its window transparent.
    if (change == ItemSceneChange) {
        // Runs first so that the window being left gets its colour back before attach() overwrites
        // previousColor_. When the item leaves its scene data.window is null and attach() does
        // nothing.
        detach();
        if (isVisible())
            attach(data.window);
    } else if (change == ItemVisibleHasChanged) {
        // The window_ test below prevents a second attach, which would save transparent as the
        // colour to restore.
        if (!data.boolValue)
            detach();
        else if (!window_)
            attach(window());
    }
    QQuickItem::itemChange(change, data);
}

void BehindWindowMaterial::attach(QQuickWindow* window)
{
    if (!window)
        return;
    window_ = window;
    previousColor_ = window->color();
    // An alpha channel can only be asked for before the window is made;
    // a window made without one keeps drawing its transparent parts black.
    if (!window->handle()) {
        QSurfaceFormat format = window->format();
        format.setAlphaBufferSize(8);
        window->setFormat(format);
    }
    window->setColor(Qt::transparent);
    // Asks again at each showing, so a window hidden and shown anew is covered too.
    visibleLink_ = connect(window, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible)
            requestBlur();
    });
    if (window->isVisible())
        requestBlur();
}

void BehindWindowMaterial::detach()
{
    disconnect(visibleLink_);
    if (window_)
        window_->setColor(previousColor_);
    window_.clear();
    if (blurRequested_) {
        blurRequested_ = false;
        emit blurRequestedChanged();
    }
}

void BehindWindowMaterial::requestBlur()
{
    const bool requested = window_ && compositor::requestBlurBehind(window_);
    if (requested != blurRequested_) {
        blurRequested_ = requested;
        emit blurRequestedChanged();
    }
}

} // namespace talvo::designkit
