#pragma once

// The recording card as the app places it: its environment over the meeting
// session, the coach and the notes panel, and the two cards made from it:
// the library sidebar's (the live line, the transcript button and the coach's
// signal) and the tray window's (no live line; the coach's signal as the
// settings say, following each change; its finish is the tray window's,
// which brings the library up before stopping). Made once, after the notes
// panel, for the life of the process. Main thread only.

#include "Support/Clock.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace talvo::desk {

class AppSettings;
class CopilotCoordinator;
class MeetingSession;
class NotePanelShell;
class RecordingControl;
class RecordingInProgressCardModel;
class AppRecordingCardEnvironment;

// Shows the coach's signal on `card` as the settings say now and after every
// change of the setting, for as long as both live.
void followTraySignalSetting(RecordingInProgressCardModel& card, AppSettings& settings);

class RecordingCardShell {
public:
    struct Services {
        MeetingSession& session;
        CopilotCoordinator& copilot;
        RecordingControl& recording;
        AppSettings& settings;
        const Clock& clock;
    };

    // Everything given must outlive the shell; `trayFinish` is what the tray card's finish runs.
    RecordingCardShell(Services services, NotePanelShell& notePanel, std::function<QCoro::Task<>()> trayFinish);
    ~RecordingCardShell();
    RecordingCardShell(const RecordingCardShell&) = delete;
    RecordingCardShell& operator=(const RecordingCardShell&) = delete;

    RecordingInProgressCardModel& libraryCard() const { return *libraryCard_; }
    RecordingInProgressCardModel& trayCard() const { return *trayCard_; }

private:
    std::unique_ptr<AppRecordingCardEnvironment> environment_;
    std::unique_ptr<RecordingInProgressCardModel> libraryCard_;
    std::unique_ptr<RecordingInProgressCardModel> trayCard_;
};

} // namespace talvo::desk
