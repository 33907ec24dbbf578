#include "DesignKit/ViewAppearance.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace talvo::designkit {

ViewAppearanceAttached* ViewAppearance::qmlAttachedProperties(QObject* object)
{
    return new ViewAppearanceAttached(object);
}

ViewAppearanceAttached* ViewAppearance::of(QObject* object)
{
    return qobject_cast<ViewAppearanceAttached*>(qmlAttachedPropertiesObject<ViewAppearance>(object, true));
}

ViewAppearanceAttached::ViewAppearanceAttached(QObject* owner) : QObject(owner), owner_(owner)
{
    if (auto* item = qobject_cast<QQuickItem*>(owner)) {
        connect(item, &QQuickItem::parentChanged, this, &ViewAppearanceAttached::relink);
        // Only an item without a parent item inherits from its window: every
        // other one follows its parent, whatever window the two are in, and
        // each item of a view made in its window would link again for
        // nothing as the view is given one.
        connect(item, &QQuickItem::windowChanged, this, [this, item] {
            if (!item->parentItem())
                relink();
        });
    }
    relink();
}

QQmlEngine* ViewAppearanceAttached::engine() const
{
    if (QQmlEngine* own = qmlEngine(owner_))
        return own;
    return engineHint_;
}

void ViewAppearanceAttached::relink()
{
    for (const auto& link : std::as_const(links_))
        disconnect(link);
    links_.clear();

    ViewAppearanceAttached* parent = nullptr;
    if (auto* item = qobject_cast<QQuickItem*>(owner_)) {
        if (QQuickItem* parentItem = item->parentItem())
            parent = ViewAppearance::of(parentItem);
        else if (QQuickWindow* window = item->window())
            parent = ViewAppearance::of(window);
    }
    // An item or window made in C++ has no engine of its own: it takes the
    // engine of the QML item that looks up to it.
    if (parent && !qmlEngine(parent->owner_) && !parent->engineHint_ && engine()) {
        parent->engineHint_ = engine();
        parent->relink();
    }
    parent_ = parent;

    if (parent_) {
        appearance_ = parent_->appearance_;
        links_.append(
            connect(parent_, &ViewAppearanceAttached::inheritedChanged, this, &ViewAppearanceAttached::recompute));
        links_.append(connect(parent_, &QObject::destroyed, this, &ViewAppearanceAttached::relink));
    } else {
        // Never made here: this runs while items and engines are torn down.
        appearance_ = Appearance::installedIn(engine());
        if (appearance_) {
            for (auto signal :
                 {&Appearance::schemeChanged, &Appearance::reduceMotionChanged, &Appearance::reduceTransparencyChanged})
                links_.append(connect(appearance_, signal, this, &ViewAppearanceAttached::recompute));
        }
    }
    // Every object follows the desktop palette itself: a change may touch
    // only the colours of a scheme its ancestors do not use.
    if (appearance_)
        links_.append(connect(appearance_, &Appearance::paletteChanged, this, &ViewAppearanceAttached::recompute));
    recompute();
}

void ViewAppearanceAttached::recompute()
{
    Appearance::Scheme scheme = Appearance::Scheme::Light;
    bool reduceMotion = false;
    bool reduceTransparency = false;
    PaletteColor foreground = AppPalette::primary();
    if (parent_) {
        scheme = parent_->scheme_;
        reduceMotion = parent_->reduceMotion_;
        reduceTransparency = parent_->reduceTransparency_;
        foreground = parent_->foreground_;
    } else if (appearance_) {
        scheme = appearance_->scheme();
        reduceMotion = appearance_->reduceMotion();
        reduceTransparency = appearance_->reduceTransparency();
    }
    scheme = ownScheme_.value_or(scheme);
    reduceMotion = ownReduceMotion_.value_or(reduceMotion);
    reduceTransparency = ownReduceTransparency_.value_or(reduceTransparency);
    foreground = ownForeground_.value_or(foreground);
    ResolvedPalette* palette =
        appearance_ ? appearance_->palette(scheme) : ResolvedPalette::detached(Appearance::toColorScheme(scheme));

    const bool schemeMoved = scheme != scheme_;
    const bool motionMoved = reduceMotion != reduceMotion_;
    const bool transparencyMoved = reduceTransparency != reduceTransparency_;
    const bool foregroundMoved = foreground != foreground_;
    const bool paletteMoved = palette != palette_;
    scheme_ = scheme;
    reduceMotion_ = reduceMotion;
    reduceTransparency_ = reduceTransparency;
    foreground_ = foreground;
    palette_ = palette;
    if (schemeMoved)
        emit schemeChanged();
    if (motionMoved)
        emit reduceMotionChanged();
    if (transparencyMoved)
        emit reduceTransparencyChanged();
    if (foregroundMoved)
        emit foregroundChanged();
    if (paletteMoved)
        emit paletteChanged();
    if (schemeMoved || motionMoved || transparencyMoved || foregroundMoved || paletteMoved)
        emit inheritedChanged();
}

void ViewAppearanceAttached::setScheme(Appearance::Scheme scheme)
{
    ownScheme_ = scheme;
    recompute();
}

void ViewAppearanceAttached::resetScheme()
{
    ownScheme_.reset();
    recompute();
}

void ViewAppearanceAttached::setReduceMotion(bool on)
{
    ownReduceMotion_ = on;
    recompute();
}

void ViewAppearanceAttached::resetReduceMotion()
{
    ownReduceMotion_.reset();
    recompute();
}

void ViewAppearanceAttached::setReduceTransparency(bool on)
{
    ownReduceTransparency_ = on;
    recompute();
}

void ViewAppearanceAttached::resetReduceTransparency()
{
    ownReduceTransparency_.reset();
    recompute();
}

void ViewAppearanceAttached::setForeground(const PaletteColor& color)
{
    ownForeground_ = color;
    recompute();
}

void ViewAppearanceAttached::resetForeground()
{
    ownForeground_.reset();
    recompute();
}

} // namespace talvo::designkit
