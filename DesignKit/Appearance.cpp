/*
 * Keeps the app's colour scheme, reduced motion and reduced transparency in step with the desktop,
 * and tells QML through change signals. The scheme starts from the application palette; once the
 * desktop portal delivers a valid value over D-Bus, the portal decides and later palette changes
 * no longer touch the scheme. Portal values arrive by an initial read and by change signals, and
 * both end in applySetting. Each engine holds one Appearance in a dynamic property, which C++ and
 * QML share. For each scheme a ResolvedPalette is kept and replaced only when the desktop colours
 * behind it change.
 */
#include "DesignKit/Appearance.h"

#include "DesignKit/Compositor.h"
#include "Support/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlEngine>

namespace talvo::designkit {

TALVO_LOG_CATEGORY(lcAppearance, "Appearance")

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
// Asked through the same portal interface as the scheme. A desktop that does not offer it answers
// with an error, and reduced motion then stays as it was.
const QString interfaceNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString animationsKey = QStringLiteral("enable-animations");

// The engine itself stores the pointer under this name, so no global table of engines is needed.
const char* engineProperty = "_talvo_designkit_appearance";

// Read answers a variant holding the value in a second variant (portal
// versions before ReadOne); SettingChanged carries it in one.
QVariant unwrap(QVariant value)
{
    // A loop handles any depth: a read reply such as variant(variant(1)) takes two rounds, while a
    // plain value passes through untouched.
    while (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

DesktopColors desktopColors(ColorScheme scheme)
{
    const QPalette palette = QGuiApplication::palette();
    return DesktopColors::forScheme(scheme, palette.color(QPalette::Window), palette.color(QPalette::Base),
                                    palette.color(QPalette::WindowText));
}

// The position in this array is also the index into palettes_, so both must keep the same order
// and size.
constexpr std::array<Appearance::Scheme, 3> allSchemes{Appearance::Scheme::Light, Appearance::Scheme::Dark,
                                                       Appearance::Scheme::NoPreference};

} // namespace

// --- ResolvedPalette --------------------------------------------------------

ResolvedPalette::ResolvedPalette(ColorScheme scheme, const DesktopColors& desktop, QObject* parent)
    : QObject(parent), scheme_(scheme), desktop_(desktop)
{
}

QColor ResolvedPalette::color(const PaletteColor& token) const { return token.resolve(scheme_, desktop_); }

ResolvedPalette* ResolvedPalette::detached(ColorScheme scheme)
{
    // All three are built on the first call and live until the process ends; callers must not
    // delete them. They use fallback colours, not the application palette.
    static ResolvedPalette light(ColorScheme::light, DesktopColors::fallback(ColorScheme::light));
    static ResolvedPalette dark(ColorScheme::dark, DesktopColors::fallback(ColorScheme::dark));
    static ResolvedPalette none(ColorScheme::noPreference, DesktopColors::fallback(ColorScheme::noPreference));
    switch (scheme) {
    case ColorScheme::dark:
        return &dark;
    case ColorScheme::noPreference:
        return &none;
    case ColorScheme::light:
        break;
    }
    return &light;
}

// --- Appearance -------------------------------------------------------------

bool Appearance::desktopDrawsTranslucency() { return compositor::drawsTranslucency(); }

Appearance::Appearance(const QDBusConnection& sessionBus, TranslucencyProbe translucency, QObject* parent)
    : QObject(parent), bus_(sessionBus), translucency_(std::move(translucency))
{
    // Palette values come before the bus is tried: the return below for a missing bus leaves them
    // as the only source.
    rebuildPalettes();
    followPalette();
    // Transparency is reduced only when a probe exists and says no; without a probe it is left on.
    reduceTransparency_ = translucency_ && !translucency_();
    if (qGuiApp) {
        qGuiApp->installEventFilter(this);
        // Nothing here announces a change in translucency, so it is probed again each time the app
        // becomes active.
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refreshTranslucency();
        });
    }
    if (!bus_.isConnected()) {
        qCInfo(lcAppearance) << "Bus di sessione non disponibile: schema dalla tavolozza";
        return;
    }
    // QtDBus finds the slot's argument types by name, and Qt 6 learns a
    // type's name only when something first asks for the type: until this
    // process has met a D-Bus variant, the subscription would fail without a
    // word and the app would never see the desktop change its scheme.
    qRegisterMetaType<QDBusVariant>();
    // Subscribed before reading, so that no change falls between the two.
    if (!bus_.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                      SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qCWarning(lcAppearance) << "Impossibile seguire i cambi del portale delle impostazioni:"
                                << "lo schema resta quello letto all'avvio";
    // Both reads are asynchronous, so the constructor returns before any portal value is applied.
    readSetting(appearanceNamespace, colorSchemeKey);
    readSetting(interfaceNamespace, animationsKey);
}

Appearance::~Appearance()
{
    // The application object may already be gone when this one is destroyed.
    if (qGuiApp)
        qGuiApp->removeEventFilter(this);
    if (bus_.isConnected())
        bus_.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                        SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void Appearance::readSetting(const QString& settingsNamespace, const QString& key)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << settingsNamespace << key;
    const bool isScheme = key == colorSchemeKey;
    // Remembers how many changes had been announced when the question was sent. If the count was 3
    // and a signal raises it to 4 before the reply arrives, the reply is older than the signal and
    // is dropped. The two settings count separately, so a change in one does not discard the
    // answer for the other.
    const quint64 changesBefore = isScheme ? schemeChanges_ : animationChanges_;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, settingsNamespace, key, isScheme, changesBefore](QDBusPendingCallWatcher* finished) {
                // The watcher is the sender of the running signal, so it must not be deleted on
                // the spot.
                finished->deleteLater();
                const QDBusPendingReply<QDBusVariant> reply = *finished;
                if (reply.isError()) {
                    qCInfo(lcAppearance).noquote() << "Impostazione" << settingsNamespace + u'/' + key
                                                   << "non letta dal portale:" << reply.error().name();
                    return;
                }
                // A change announced after the question is newer than this answer.
                if ((isScheme ? schemeChanges_ : animationChanges_) != changesBefore)
                    return;
                applySetting(settingsNamespace, key, unwrap(reply.argumentAt(0)));
            });
}

void Appearance::onSettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value)
{
    // Counted before it is applied, so that a read still under way sees the change. Other settings
    // share this signal and are ignored.
    if (settingsNamespace == appearanceNamespace && key == colorSchemeKey)
        ++schemeChanges_;
    else if (settingsNamespace == interfaceNamespace && key == animationsKey)
        ++animationChanges_;
    else
        return;
    applySetting(settingsNamespace, key, unwrap(value.variant()));
}

void Appearance::applySetting(const QString& settingsNamespace, const QString& key, const QVariant& value)
{
    if (settingsNamespace == appearanceNamespace && key == colorSchemeKey) {
        bool ok = false;
        const uint preference = value.toUInt(&ok);
        if (!ok) {
            qCWarning(lcAppearance) << "Valore di color-scheme non valido:" << value;
            return;
        }
        // 1 prefers dark, 2 prefers light; 0 and any unknown value mean no preference.
        setScheme(preference == 1       ? Scheme::Dark
                      : preference == 2 ? Scheme::Light
                                        : Scheme::NoPreference,
                  Source::Portal);
    } else if (settingsNamespace == interfaceNamespace && key == animationsKey) {
        // The type is checked strictly because toBool would also turn numbers and strings into an
        // answer.
        if (value.metaType() != QMetaType::fromType<bool>()) {
            qCWarning(lcAppearance) << "Valore di enable-animations non valido:" << value;
            return;
        }
        // The setting says whether animations are on, so its meaning is reversed here.
        setReduceMotion(!value.toBool());
    }
}

void Appearance::followPalette()
{
    // Once the portal has set the scheme, the palette no longer has a say.
    if (source_ != Source::Palette)
        return;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // A palette can only look light or dark, so NoPreference never comes from here.
    setScheme(isDarkColor(window) ? Scheme::Dark : Scheme::Light, Source::Palette);
}

void Appearance::pinScheme(Scheme scheme)
{
    // setScheme refuses every change while pinned, so the pin is lifted for this one call; that
    // also lets a second pin replace the first. Afterwards neither portal nor palette changes the
    // scheme.
    schemePinned_ = false;
    setScheme(scheme, source_);
    schemePinned_ = true;
}

void Appearance::setScheme(Scheme scheme, Source source)
{
    // A new source with the same scheme still counts as a change and is announced.
    if (schemePinned_ || (scheme == scheme_ && source == source_))
        return;
    // Stored before the signal, so that its receivers already read the new values.
    scheme_ = scheme;
    source_ = source;
    qCInfo(lcAppearance) << "Schema dei colori:" << scheme << "da" << source;
    emit schemeChanged();
}

void Appearance::setReduceMotion(bool on)
{
    if (on == reduceMotion_)
        return;
    reduceMotion_ = on;
    emit reduceMotionChanged();
}

void Appearance::refreshTranslucency()
{
    const bool reduce = translucency_ && !translucency_();
    if (reduce == reduceTransparency_)
        return;
    reduceTransparency_ = reduce;
    emit reduceTransparencyChanged();
}

void Appearance::rebuildPalettes()
{
    bool changed = false;
    for (std::size_t index = 0; index < allSchemes.size(); ++index) {
        const ColorScheme scheme = toColorScheme(allSchemes[index]);
        const DesktopColors desktop = desktopColors(scheme);
        // An unchanged palette keeps its object, so pointers to it stay valid.
        if (palettes_[index] && palettes_[index]->desktop() == desktop)
            continue;
        // Deleted later and not at once, since code up the call stack may still be using the old
        // palette.
        if (palettes_[index])
            palettes_[index]->deleteLater();
        palettes_[index] = new ResolvedPalette(scheme, desktop, this);
        changed = true;
    }
    // One signal after the loop, when all three slots are up to date.
    if (changed)
        emit paletteChanged();
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application sees the events of other objects too, hence the check on
    // watched. Palettes are rebuilt before the scheme is followed, so that receivers of
    // schemeChanged find the new colours.
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        rebuildPalettes();
        followPalette();
    }
    return QObject::eventFilter(watched, event);
}

ResolvedPalette* Appearance::palette(Scheme scheme) const
{
    // Dark, for example, is second in allSchemes and gives index 1.
    const auto index = std::size_t(std::find(allSchemes.begin(), allSchemes.end(), scheme) - allSchemes.begin());
    return palettes_[index];
}

ColorScheme Appearance::toColorScheme(Scheme scheme)
{
    switch (scheme) {
    case Scheme::Dark:
        return ColorScheme::dark;
    case Scheme::NoPreference:
        return ColorScheme::noPreference;
    case Scheme::Light:
        break;
    }
    return ColorScheme::light;
}

Appearance* Appearance::installedIn(QQmlEngine* engine)
{
    // The property reads as null when nothing is installed, and the cast then gives null as well.
    return engine ? qobject_cast<Appearance*>(engine->property(engineProperty).value<QObject*>()) : nullptr;
}

Appearance* Appearance::forEngine(QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    if (Appearance* installed = installedIn(engine))
        return installed;
    // The engine becomes the parent, so this object is destroyed with it.
    auto* made = new Appearance(QDBusConnection::sessionBus(), desktopDrawsTranslucency, engine);
    installInto(*engine, *made);
    return made;
}

void Appearance::installInto(QQmlEngine& engine, Appearance& appearance)
{
    // Without this the JavaScript garbage collector could delete an object that C++ still owns.
    QJSEngine::setObjectOwnership(&appearance, QJSEngine::CppOwnership);
    engine.setProperty(engineProperty, QVariant::fromValue<QObject*>(&appearance));
    // Clears the property when the object dies, so that installedIn cannot return a dangling
    // pointer. The comparison spares another Appearance installed in the meantime, and the engine
    // as context ends the connection if the engine goes first.
    QObject::connect(&appearance, &QObject::destroyed, &engine, [engine = &engine, gone = &appearance] {
        if (engine->property(engineProperty).value<QObject*>() == gone)
            engine->setProperty(engineProperty, QVariant());
    });
}

// QML gets the same object that forEngine gives to C++ callers.
Appearance* Appearance::create(QQmlEngine* qmlEngine, QJSEngine*) { return forEngine(qmlEngine); }

} // namespace talvo::designkit
