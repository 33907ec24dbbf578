#pragma once

// The live transcript settings while the app runs: one holder, loaded from
// the user's settings when it is made, saving every change at once. A write
// equal to what it holds neither saves nor tells anyone; a change is on disk
// before the one listener (the notes panel controller) hears the old and the
// new value, so a listener that reads the settings sees the new ones. The
// settings window and the panel's menus bind to its properties. Main thread
// only.

#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>

namespace talvo {
class SettingsStore;
}

namespace talvo::desk {

class LiveTranscriptPreferences final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell")
    Q_PROPERTY(bool openAtStart READ openAtStart WRITE setOpenAtStart NOTIFY settingsChanged)
    Q_PROPERTY(int placement READ placement WRITE setPlacement NOTIFY settingsChanged)
    Q_PROPERTY(double textSize READ textSize WRITE setTextSize NOTIFY settingsChanged)
    Q_PROPERTY(bool showPartials READ showPartials WRITE setShowPartials NOTIFY settingsChanged)
    Q_PROPERTY(int glassLevel READ glassLevel WRITE setGlassLevel NOTIFY settingsChanged)
    Q_PROPERTY(bool fadeOnHover READ fadeOnHover WRITE setFadeOnHover NOTIFY settingsChanged)
    Q_PROPERTY(bool excludeFromScreenSharing READ excludeFromScreenSharing WRITE setExcludeFromScreenSharing NOTIFY
                   settingsChanged)

public:
    // As QML names the choices; the same order as the settings' own.
    enum Placement { Automatic, Side, Below };
    Q_ENUM(Placement)
    enum GlassLevel { Full, Glass, Clear };
    Q_ENUM(GlassLevel)

    using Settings = capture::LiveTranscriptSettings;
    using Listener = std::function<void(const Settings& old, const Settings& now)>;

    // Reads the settings from `store`, which must outlive the holder.
    explicit LiveTranscriptPreferences(SettingsStore& store, QObject* parent = nullptr);

    const Settings& settings() const { return settings_; }
    void setSettings(const Settings& settings);
    // Replaces any earlier listener; an empty one removes it.
    void setOnChange(Listener listener) { listener_ = std::move(listener); }

    bool openAtStart() const { return settings_.openAtStart; }
    void setOpenAtStart(bool on);
    int placement() const { return static_cast<int>(settings_.placement); }
    void setPlacement(int placement);
    double textSize() const { return settings_.textSize; }
    void setTextSize(double size);
    bool showPartials() const { return settings_.showPartials; }
    void setShowPartials(bool on);
    int glassLevel() const { return static_cast<int>(settings_.glassLevel); }
    void setGlassLevel(int level);
    bool fadeOnHover() const { return settings_.fadeOnHover; }
    void setFadeOnHover(bool on);
    bool excludeFromScreenSharing() const { return settings_.excludeFromScreenSharing; }
    void setExcludeFromScreenSharing(bool on);

signals:
    void settingsChanged();

private:
    SettingsStore& store_;
    Settings settings_;
    Listener listener_;
};

} // namespace talvo::desk
