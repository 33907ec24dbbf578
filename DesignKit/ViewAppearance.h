#pragma once

// The appearance a view draws in, as attached QML properties. Each value is
// inherited from the nearest enclosing item (then its window, then the app's
// Appearance) unless the item sets it, which changes it for the whole
// subtree:
//
//     Item {
//         ViewAppearance.scheme: Appearance.Dark   // this subtree is dark
//         Rectangle { color: ViewAppearance.palette.color(AppPalette.accent) }
//     }
//
// `foreground` is the colour text and icons draw in when a component does
// not choose one (the primary style unless a surface sets it, as the hero
// surface sets white). Main thread only.

#include "DesignKit/Appearance.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::designkit {

class ViewAppearanceAttached;

class ViewAppearance : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ViewAppearance has only attached properties")
    QML_ATTACHED(talvo::designkit::ViewAppearanceAttached)
public:
    static ViewAppearanceAttached* qmlAttachedProperties(QObject* object);
    // The attached object of `object`, made when missing.
    static ViewAppearanceAttached* of(QObject* object);
};

class ViewAppearanceAttached final : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(
        talvo::designkit::Appearance::Scheme scheme READ scheme WRITE setScheme RESET resetScheme NOTIFY schemeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY schemeChanged)
    Q_PROPERTY(
        bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency WRITE setReduceTransparency RESET resetReduceTransparency
                   NOTIFY reduceTransparencyChanged)
    Q_PROPERTY(talvo::designkit::PaletteColor foreground READ foreground WRITE setForeground RESET resetForeground
                   NOTIFY foregroundChanged)
    Q_PROPERTY(talvo::designkit::ResolvedPalette* palette READ palette NOTIFY paletteChanged)
public:
    explicit ViewAppearanceAttached(QObject* owner);

    Appearance::Scheme scheme() const { return scheme_; }
    void setScheme(Appearance::Scheme scheme);
    void resetScheme();
    bool isDark() const { return scheme_ == Appearance::Scheme::Dark; }

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    void resetReduceMotion();

    bool reduceTransparency() const { return reduceTransparency_; }
    void setReduceTransparency(bool on);
    void resetReduceTransparency();

    PaletteColor foreground() const { return foreground_; }
    void setForeground(const PaletteColor& color);
    void resetForeground();

    ResolvedPalette* palette() const { return palette_; }
    ColorScheme colorScheme() const { return Appearance::toColorScheme(scheme_); }

signals:
    void schemeChanged();
    void reduceMotionChanged();
    void reduceTransparencyChanged();
    void foregroundChanged();
    void paletteChanged();
    // Any of the above, once for a change: what the attached objects of the
    // items below follow, with one connection each instead of five.
    void inheritedChanged();

private:
    // Finds what this object inherits from and recomputes.
    void relink();
    void recompute();
    QQmlEngine* engine() const;

    QObject* owner_;
    QPointer<QQmlEngine> engineHint_;
    QPointer<ViewAppearanceAttached> parent_;
    QPointer<Appearance> appearance_;
    QList<QMetaObject::Connection> links_;

    std::optional<Appearance::Scheme> ownScheme_;
    std::optional<bool> ownReduceMotion_;
    std::optional<bool> ownReduceTransparency_;
    std::optional<PaletteColor> ownForeground_;

    Appearance::Scheme scheme_ = Appearance::Scheme::Light;
    bool reduceMotion_ = false;
    bool reduceTransparency_ = false;
    PaletteColor foreground_ = AppPalette::primary();
    ResolvedPalette* palette_ = nullptr;
};

} // namespace talvo::designkit
