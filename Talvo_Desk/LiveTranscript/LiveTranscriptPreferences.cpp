/*
 * Holds the settings in memory and passes changes on to the store, the bound views and the
 * listener. Each single setter copies the current settings, changes one field and hands the copy
 * to setSettings, the one place that compares, saves and notifies. A new setting should take the
 * same path to keep that order.
 */
#include "Talvo_Desk/LiveTranscript/LiveTranscriptPreferences.h"

#include "Support/Settings.h"

namespace talvo::desk {

LiveTranscriptPreferences::LiveTranscriptPreferences(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store), settings_(Settings::load(store))
{
}

void LiveTranscriptPreferences::setSettings(const Settings& settings)
{
    if (settings == settings_)
        return;
    // Kept because the listener is given both values after settings_ has been replaced.
    const Settings old = settings_;
    settings_ = settings;
    // On disk first: the listener may read the stored settings.
    settings_.store(store_);
    // settings_ is already new here, so a slot that writes the same value back ends at the
    // comparison above instead of looping.
    Q_EMIT settingsChanged();
    if (listener_) {
        // A copy: the listener may replace itself.
        const Listener listener = listener_;
        listener(old, settings_);
    }
}

void LiveTranscriptPreferences::setOpenAtStart(bool on)
{
    Settings changed = settings_;
    changed.openAtStart = on;
    setSettings(changed);
}

void LiveTranscriptPreferences::setPlacement(int placement)
{
    // QML can pass any int; only 0 to 2, Automatic to Below, reach the cast, and other values
    // leave the placement as it was.
    if (placement < Automatic || placement > Below)
        return;
    Settings changed = settings_;
    changed.placement = static_cast<capture::LiveTranscriptPlacement>(placement);
    setSettings(changed);
}

void LiveTranscriptPreferences::setTextSize(double size)
{
    Settings changed = settings_;
    // Snapped before setSettings compares, so a size that snaps to the present one is neither
    // saved nor announced.
    changed.textSize = Settings::snappedTextSize(size);
    setSettings(changed);
}

void LiveTranscriptPreferences::setShowPartials(bool on)
{
    Settings changed = settings_;
    changed.showPartials = on;
    setSettings(changed);
}

void LiveTranscriptPreferences::setGlassLevel(int level)
{
    // The same guard as for the placement: only Full to Clear, 0 to 2, are taken.
    if (level < Full || level > Clear)
        return;
    Settings changed = settings_;
    changed.glassLevel = static_cast<capture::LiveGlassLevel>(level);
    setSettings(changed);
}

void LiveTranscriptPreferences::setFadeOnHover(bool on)
{
    Settings changed = settings_;
    changed.fadeOnHover = on;
    setSettings(changed);
}

void LiveTranscriptPreferences::setExcludeFromScreenSharing(bool on)
{
    Settings changed = settings_;
    changed.excludeFromScreenSharing = on;
    setSettings(changed);
}

} // namespace talvo::desk

#include "moc_LiveTranscriptPreferences.cpp"
