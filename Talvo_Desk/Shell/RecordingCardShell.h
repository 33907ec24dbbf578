#pragma once

// The recording card as the app places it: its environment over the meeting
// session, the coach and the notes panel, and the two cards made from it:
// the library sidebar's (the live line, the transcript button and the coach's
// signal) and the tray window's (no live line; the signal as the
// "copilotMenuBarSignal" setting says when the window opens; its finish is
// the tray window's, which brings the library up before stopping). Made
// once, after the notes panel, for the life of the process. Main thread only.

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace talvo::desk {

class AppEnvironment;
class NotePanelShell;
class RecordingInProgressCardModel;
class AppRecordingCardEnvironment;

class RecordingCardShell {
public:
    // Everything given must outlive the shell; `trayFinish` is what the tray card's finish runs.
    RecordingCardShell(AppEnvironment& environment, NotePanelShell& notePanel,
                       std::function<QCoro::Task<>()> trayFinish);
    ~RecordingCardShell();
    RecordingCardShell(const RecordingCardShell&) = delete;
    RecordingCardShell& operator=(const RecordingCardShell&) = delete;

    RecordingInProgressCardModel& libraryCard() const { return *libraryCard_; }
    RecordingInProgressCardModel& trayCard() const { return *trayCard_; }
    // Reads the tray's signal setting again (the window is about to show).
    void refreshTraySignal();

private:
    std::unique_ptr<AppRecordingCardEnvironment> environment_;
    std::unique_ptr<RecordingInProgressCardModel> libraryCard_;
    std::unique_ptr<RecordingInProgressCardModel> trayCard_;
};

} // namespace talvo::desk
