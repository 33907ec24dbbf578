#pragma once

// The desktop's appearance as the app follows it: light or dark (or no
// preference), whether animations are switched off (reduce motion) and
// whether translucent windows can be drawn (reduce transparency when they
// cannot). Main thread only.
//
// The colour scheme and the animation setting come from the XDG settings
// portal (org.freedesktop.portal.Settings on the session bus), which every
// mainstream desktop serves, and follow its SettingChanged signal. Without a
// portal, or without the setting, the scheme follows the lightness of the
// Qt palette's window colour and animations count as on. Translucency needs
// a compositing manager; on X11 one owns the _NET_WM_CM_S<screen> selection.
//
// The app makes one Appearance and installs it into each QML engine
// (installDesignKit); QML reads it as the `Appearance` singleton and, per
// subtree, through the `ViewAppearance` attached properties.

#include "DesignKit/Palette.h"

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QPointer>
#include <QtQmlIntegration>

#include <array>
#include <functional>

class QDBusPendingCallWatcher;
class QJSEngine;
class QQmlEngine;

namespace talvo::designkit {

// The colours of one appearance, ready to draw: QML reads a palette colour
// as ViewAppearance.palette.color(token), so a binding is evaluated again
// whenever the appearance or the desktop's palette changes.
class ResolvedPalette final : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool dark READ isDark CONSTANT)
public:
    ResolvedPalette(ColorScheme scheme, const DesktopColors& desktop, QObject* parent = nullptr);

    Q_INVOKABLE QColor color(const talvo::designkit::PaletteColor& token) const;
    ColorScheme scheme() const { return scheme_; }
    bool isDark() const { return scheme_ == ColorScheme::dark; }
    const DesktopColors& desktop() const { return desktop_; }

    // Palettes for code outside any QML engine: our own desktop colours.
    static ResolvedPalette* detached(ColorScheme scheme);

private:
    ColorScheme scheme_;
    DesktopColors desktop_;
};

class Appearance final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Scheme scheme READ scheme NOTIFY schemeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY schemeChanged)
    Q_PROPERTY(Source schemeSource READ schemeSource NOTIFY schemeChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool reduceTransparency READ reduceTransparency NOTIFY reduceTransparencyChanged)
public:
    enum class Scheme { Light, Dark, NoPreference };
    Q_ENUM(Scheme)
    // Which setting decides the scheme: the portal's, or the palette's
    // lightness while the portal has not answered (or cannot).
    enum class Source { Palette, Portal };
    Q_ENUM(Source)

    // Whether the desktop can draw translucent windows right now.
    using TranslucencyProbe = std::function<bool()>;
    static bool desktopDrawsTranslucency();

    // Asks the portal on `sessionBus` at once (the answer arrives later) and
    // follows its changes. Until it answers, the palette decides.
    explicit Appearance(const QDBusConnection& sessionBus, TranslucencyProbe translucency = desktopDrawsTranslucency,
                        QObject* parent = nullptr);
    ~Appearance() override;

    Scheme scheme() const { return scheme_; }
    bool isDark() const { return scheme_ == Scheme::Dark; }
    Source schemeSource() const { return source_; }
    bool reduceMotion() const { return reduceMotion_; }
    bool reduceTransparency() const { return reduceTransparency_; }

    // The colours of a scheme with the desktop's current palette; a new
    // object after each change of the palette (paletteChanged).
    ResolvedPalette* palette(Scheme scheme) const;

    // Holds `scheme` from now on, whatever the portal or the palette say
    // later: a view shown in a chosen scheme (previews, tests) sets it where
    // the app's desktop would, so that popups and sheets follow it too.
    void pinScheme(Scheme scheme);
    bool isSchemePinned() const { return schemePinned_; }

    // Asks the probe again; the app calls it when it is activated, since a
    // compositing manager may have started or stopped meanwhile.
    void refreshTranslucency();

    // The instance installed into `engine`, or null.
    static Appearance* installedIn(QQmlEngine* engine);
    // The same, made on first use with the session bus when none was
    // installed.
    static Appearance* forEngine(QQmlEngine* engine);
    static void installInto(QQmlEngine& engine, Appearance& appearance);
    // The QML singleton: the engine's instance (owned by C++).
    static Appearance* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    static ColorScheme toColorScheme(Scheme scheme);

signals:
    void schemeChanged();
    void reduceMotionChanged();
    void reduceTransparencyChanged();
    void paletteChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onSettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    void readSetting(const QString& settingsNamespace, const QString& key);
    void applySetting(const QString& settingsNamespace, const QString& key, const QVariant& value);
    void followPalette();
    void setScheme(Scheme scheme, Source source);
    void setReduceMotion(bool on);
    void rebuildPalettes();

    QDBusConnection bus_;
    TranslucencyProbe translucency_;
    Scheme scheme_ = Scheme::Light;
    Source source_ = Source::Palette;
    bool schemePinned_ = false;
    bool reduceMotion_ = false;
    bool reduceTransparency_ = false;
    // Changes seen through SettingChanged, per setting, so that the answer
    // to a Read sent before a change does not undo it.
    quint64 schemeChanges_ = 0;
    quint64 animationChanges_ = 0;
    std::array<QPointer<ResolvedPalette>, 3> palettes_;
};

} // namespace talvo::designkit
