#pragma once

// The library window as the app offers it from the tray: its view model,
// made once over the store, the navigation and the library environment, the
// detail view's model of the selected meeting, its home (stages, welcome
// panel, account), and the library scene showing the library view with them.
// What it is given must outlive the scene. Main thread only.

#include "Talvo_Desk/Shell/DealSheetShell.h"
#include "Talvo_Desk/Shell/MeetingBackends.h"

#include <memory>

namespace talvo::capture {
class MeetingDetector;
class MeetingWatcher;
} // namespace talvo::capture

namespace talvo::library {
class MeetingStore;
}

namespace talvo::net {
class APIClient;
}

namespace talvo::platform {
class CalendarStore;
}

namespace talvo::desk {

class AppHomeEnvironment;
class AppLibraryEnvironment;
class AppMeetingDetailEnvironment;
class AppSettings;
class AutoDeliveryCountdown;
class CalendarAgendaShell;
class CrmDelivery;
class FileDialogSavePanel;
class LaunchRecovery;
class LibraryHome;
class LibraryNavigation;
class LibraryViewModel;
class LocalTranscriber;
class MeetingDetailSections;
class MeetingDetailViewModel;
class MeetingSession;
class NoteTemplateList;
class RecordingControl;
class RecoveryViewsShell;
class SceneHost;
class SignInShell;

class LibraryScene {
public:
    struct Services {
        SignInShell& signIn;
        MeetingSession& session;
        capture::MeetingWatcher& watcher;
        capture::MeetingDetector& detector;
        platform::CalendarStore& calendar;
        LaunchRecovery& launchRecovery;
        AppSettings& settings;
        RecordingControl& recording;
        library::MeetingStore& library;
        CrmDelivery& delivery;
        AutoDeliveryCountdown& autoDelivery;
        LocalTranscriber& localTranscriber;
        NoteTemplateList& templates;
        MeetingBackends backends;
        // The library's deal sheets and the picker that links a meeting to a deal or a contact.
        DealSheetServices sheets;
        // The one navigation of the library window, which the other windows steer too.
        LibraryNavigation& navigation;
        // What the library window asks of the app; the scene says where its opening of the settings goes.
        AppLibraryEnvironment& libraryEnvironment;
        // The client the detail's chat asks when a meeting's backend is unknown.
        net::APIClient& api;
        const Clock& clock;
    };

    LibraryScene(Services services, SceneHost& scenes);
    ~LibraryScene();
    LibraryScene(const LibraryScene&) = delete;
    LibraryScene& operator=(const LibraryScene&) = delete;

    LibraryViewModel& viewModel() const { return *viewModel_; }
    MeetingDetailViewModel& detail() const { return *detail_; }
    // The launch recovery's notices, held recordings' sheet and the callouts
    // of recovered meetings; `views` must outlive the scene's use of them.
    void setRecoveryViews(const RecoveryViewsShell& views);

private:
    void showTitle() const;

    Services services_;
    SceneHost& scenes_;
    std::unique_ptr<LibraryViewModel> viewModel_;
    std::unique_ptr<AppMeetingDetailEnvironment> detailEnvironment_;
    std::unique_ptr<FileDialogSavePanel> savePanel_;
    std::unique_ptr<MeetingDetailViewModel> detail_;
    std::unique_ptr<MeetingDetailSections> detailSections_;
    std::unique_ptr<AppHomeEnvironment> homeEnvironment_;
    std::unique_ptr<LibraryHome> home_;
    std::unique_ptr<CalendarAgendaShell> agenda_;
};

} // namespace talvo::desk
