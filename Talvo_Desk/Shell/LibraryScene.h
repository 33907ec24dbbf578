#pragma once

// The library window as the app offers it from the tray: its view model,
// made once over the root environment's store, navigation and library
// environment, the detail view's model of the selected meeting, its home
// (stages, welcome panel, account), and the library scene showing the library
// view with them.
// Both given must outlive the scene. Main thread only.

#include <memory>

namespace talvo::desk {

class AppEnvironment;
class AppMeetingDetailEnvironment;
class FileDialogSavePanel;
class AppHomeEnvironment;
class CalendarAgendaShell;
class LibraryHome;
class LibraryViewModel;
class MeetingDetailSections;
class MeetingDetailViewModel;
class RecoveryViewsShell;
class SceneHost;

class LibraryScene {
public:
    LibraryScene(AppEnvironment& environment, SceneHost& scenes);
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

    AppEnvironment& environment_;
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
