#pragma once

// Runs the floating notes panel: creates it when a recording starts (at its
// remembered frame), brings it back, hides and closes it; widens it when the
// live transcript opens beside the notes (or grows it when the transcript
// goes below) and gives the notes their width back when it closes; lets
// clicks through it, until the pointer rests 0.7 s on its edge; fades it
// while the pointer is over it (unless Alt is held or it has the keyboard);
// and holds its three global shortcuts while a meeting records with the
// panel open. The frame is remembered under "QuentaNotesNotePanel" and the
// width beside the transcript, which only the user's own resizes change,
// under "QuentaNotesNotePanel.sideWidth". Where the desktop gives no pointer
// position (Wayland), fading follows the window's own hover and
// click-through is not offered, since its way out could not work.
// Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/NotesPanel/NotePanelChrome.h"
#include "Talvo_Desk/NotesPanel/NotePanelPorts.h"

#include <QObject>
#include <QRectF>

#include <memory>
#include <optional>

namespace talvo::desk {

class AppSettings;
class LiveTranscriptPreferences;

class NotePanelController final : public QObject {
    Q_OBJECT
public:
    static constexpr Duration pointerPoll = std::chrono::milliseconds(100);
    static constexpr Duration edgeDwell = std::chrono::milliseconds(700);
    // The edge band runs from this far outside the frame to this far inside.
    static constexpr double edgeOutside = 2;
    static constexpr double edgeInside = 8;
    static constexpr double fadedOpacity = 0.12;

    struct Dependencies {
        std::function<std::unique_ptr<NotePanelWindow>()> makeWindow;
        PanelPointer* pointer = nullptr;
        PanelHotKeys* hotKeys = nullptr;
        NotePanelEnvironment* environment = nullptr;
        LiveTranscriptPreferences* preferences = nullptr;
        // Where the panel was left, and its width with the transcript beside the notes.
        AppSettings* settings = nullptr;
        const Clock* clock = &Clock::system();
    };

    // Everything given must outlive the controller. Follows the fading
    // preference: the pointer is watched while the panel fades on hover.
    explicit NotePanelController(Dependencies dependencies, QObject* parent = nullptr);
    ~NotePanelController() override;

    NotePanelChrome& chrome() { return chrome_; }
    NotePanelWindow* panel() const { return panel_.get(); }
    bool liveHotKeysRegistered() const { return liveHotKeysRegistered_; }
    bool isPointerWatchRunning() const { return pointerWatchOn_; }
    // Whether click-through can be offered: the desktop tells where the pointer is.
    bool clickThroughAvailable() const;

    // Creates the panel, or brings it back; `screen` is the work area to fit
    // it into (none: its own screen's).
    void show(std::optional<QRectF> screen = std::nullopt);
    void close();
    void toggleVisibility();
    // Hides the panel without counting it as hidden by the user.
    void orderOut();
    void setClickThrough(bool on);
    void toggleLiveTranscript();
    void closeLiveTranscript(bool animated);
    // The session started or stopped recording.
    void recordingStateChanged(bool recording);
    void updatePointerTimer();
    // The global shortcut setting was applied anew.
    void refreshLiveHotKeys();

private:
    void openLiveTranscript();
    void openLiveTranscriptIfWanted();
    void fitPanel(std::optional<QRectF> screen);
    QRectF visibleFrame() const;
    void setPanelFrame(const QRectF& frame, bool animated);
    void stopPointerTimer();
    void schedulePointerTick();
    void pointerTick();
    void setFaded(bool faded);
    void updateLiveHotKeys();
    void unregisterLiveHotKeys();
    void saveFrame();
    std::optional<QRectF> savedFrame() const;
    std::optional<double> rememberedSideWidth() const;
    bool animationsAllowed() const;

    Dependencies deps_;
    NotePanelChrome chrome_;
    std::unique_ptr<NotePanelWindow> panel_;
    TimerHandle pointerTimer_;
    bool pointerWatchOn_ = false;
    std::optional<Duration> edgeDwellStart_;
    double sideShift_ = 0;
    bool isResizingProgrammatically_ = false;
    bool autosaveFrame_ = true;
    bool liveHotKeysRegistered_ = false;
};

} // namespace talvo::desk
