#pragma once

// The floating notes panel as part of the app: the live transcript
// preferences, the meeting session as the transcript views read it, the
// panel's controller with its window and its view model, and what the
// controller asks of the app (the global shortcuts, the pointer, the
// recording state and the settings) over the services it is handed. The panel
// comes up when a meeting starts recording and goes when the session is
// idle again; the focus panel goes with the recording too. Its shortcuts follow the environment's global shortcut
// setting each time it is applied. Its controller is the recording control's
// notes panel: a start request while recording, the notes shortcut and the
// opened meeting-end notice show it through that control. Made once, after the
// environment, for the life of the process. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/NotesPanel/NotePanelPorts.h"
#include "Talvo_Desk/Shell/DealSheetShell.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;

namespace talvo {
class SettingsStore;
}

namespace talvo::platform {
class GlobalHotKey;
}

namespace talvo::capture {
class MeetingWatcher;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class AutoDeliveryCountdown;
class CopilotCoordinator;
class CrmDelivery;
class FocusPanelController;
class GlobalShortcuts;
class LibraryNavigation;
class LocalTranscriber;
class MeetingOwnership;
class MeetingSession;
class RecordingControl;
class SignInShell;
class SpeechModelSetup;
class AppFinishedMeetingEnvironment;
class AppNotePanelSession;
class ConnectivityMonitor;
class SavePanel;
class CopilotStripModel;
class CopilotStripShell;
class LiveSessionView;
class LiveTranscriptPreferences;
class MeetingSessionLiveView;
class NotePanelController;
class NotePanelViewModel;

class NotePanelShell final : public QObject {
    Q_OBJECT
public:
    // What the panel, its meeting and the finished meeting's review read and
    // ask; each must outlive the shell.
    struct Services {
        MeetingSession& session;
        capture::MeetingWatcher& watcher;
        SignInShell& signIn;
        const MeetingOwnership& ownership;
        AppSettings& settings;
        // The panel is its notes panel: its start requests and the notes shortcut show it.
        RecordingControl& recording;
        GlobalShortcuts& shortcuts;
        LocalTranscriber& localTranscriber;
        SpeechModelSetup& speechModels;
        CopilotCoordinator& copilot;
        LibraryNavigation& navigation;
        AutoDeliveryCountdown& autoDelivery;
        CrmDelivery& delivery;
        library::MeetingStore& library;
        MeetingBackends backends;
        // The copilot strip's deal sheet and deal picker.
        DealSheetServices sheets;
    };

    struct Dependencies {
        // The app's views are installed in it (installDeskViews).
        QQmlEngine* engine = nullptr;
        // None: no global shortcuts on this desktop.
        platform::GlobalHotKey* hotKeys = nullptr;
        // The desktop's reduce-motion setting.
        std::function<bool()> reduceMotion;
        // The way to the app's settings, from the no-live card.
        std::function<void()> openSettings;
        const Clock* clock = &Clock::system();
        // The panel's window and the pointer; the real ones when absent.
        std::function<std::unique_ptr<NotePanelWindow>()> makeWindow;
        // The focus panel's window, with its title; the real one when absent.
        std::function<std::unique_ptr<NotePanelWindow>(QObject* view, const QString& title)> makeFocusWindow;
        PanelPointer* pointer = nullptr;
        // Whether the computer is offline, for the finished meeting's
        // delivery; none: it counts as online.
        ConnectivityMonitor* connectivity = nullptr;
        // Opens a web address; the desktop's handler when absent.
        std::function<bool(const QUrl&)> openUrl;
        // Brings the library window forward.
        std::function<void()> raiseLibrary;
        // Asked where an export goes; the desktop's file dialog when absent.
        SavePanel* savePanel = nullptr;
    };

    // The panel's view, and the focus panel's.
    static QUrl viewUrl();
    static QUrl focusViewUrl();

    // Everything given must outlive the shell.
    NotePanelShell(Services services, Dependencies dependencies, QObject* parent = nullptr);
    ~NotePanelShell() override;

    NotePanelController& controller() const { return *controller_; }
    LiveTranscriptPreferences& preferences() const { return *preferences_; }
    NotePanelViewModel& view() const { return *view_; }
    // The large transcript window, opened from the panel's transcript.
    FocusPanelController& focus() const { return *focus_; }
    CopilotStripModel& copilot() const { return *copilot_; }
    // The meeting session as the live views read it.
    LiveSessionView& live() const;

private:
    class HotKeys;
    class State;

    void sessionStateChanged();

    Services services_;
    bool wasRecording_ = false;
    std::unique_ptr<PanelPointer> ownPointer_;
    std::unique_ptr<HotKeys> hotKeys_;
    std::unique_ptr<State> state_;
    std::unique_ptr<LiveTranscriptPreferences> preferences_;
    std::unique_ptr<MeetingSessionLiveView> live_;
    std::unique_ptr<SavePanel> ownSavePanel_;
    std::unique_ptr<AppNotePanelSession> meeting_;
    std::unique_ptr<AppFinishedMeetingEnvironment> finished_;
    std::unique_ptr<CopilotStripShell> copilotEnvironment_;
    std::unique_ptr<CopilotStripModel> copilot_;
    std::unique_ptr<NotePanelController> controller_;
    std::unique_ptr<FocusPanelController> focus_;
    std::unique_ptr<NotePanelViewModel> view_;
};

} // namespace talvo::desk
