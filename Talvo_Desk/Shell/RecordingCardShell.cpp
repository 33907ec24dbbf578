/*
 * Builds one environment over the app's services and two card models that share it, one for the
 * library and one for the tray. State flows from the session and the coach through the environment
 * to both cards, while their actions go back to the recording control and the notes panel. The
 * cards differ only in their options.
 */
#include "Talvo_Desk/Shell/RecordingCardShell.h"

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/RecordingCardEnvironment.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"
#include "Talvo_Desk/Shell/RecordingControl.h"

namespace talvo::desk {

// Keeps no copy of any state: each getter reads the service at the moment of the call, and the two
// signals only say that something changed.
class AppRecordingCardEnvironment final : public RecordingCardEnvironment {
public:
    AppRecordingCardEnvironment(const RecordingCardShell::Services& services, NotePanelShell& notePanel)
        : session_(services.session), copilot_(services.copilot), recording_(services.recording), notePanel_(notePanel)
    {
        MeetingSession& session = session_;
        // Three signals become one, so a listener cannot tell which value changed and has to read
        // again what it shows.
        for (auto change :
             {&MeetingSession::stateChanged, &MeetingSession::notesChanged, &MeetingSession::limitStatusChanged})
            connect(&session, change, this, &RecordingCardEnvironment::sessionChanged);
        CopilotCoordinator& copilot = copilot_;
        for (auto change : {&CopilotCoordinator::stateChanged, &CopilotCoordinator::availabilityChanged,
                            &CopilotCoordinator::isStoppedForAccountChangeChanged})
            connect(&copilot, change, this, &RecordingCardEnvironment::copilotChanged);
    }

    RecordingPhase phase() const override { return session_.state(); }
    QString title() const override { return session_.title(); }
    std::optional<Date> startedAt() const override { return session_.startedAt(); }
    int noteCount() const override { return int(session_.notes().size()); }
    std::optional<capture::RecordingGuardStatus> limitStatus() const override { return session_.limitStatus(); }
    const coach::CopilotState& copilotState() const override { return copilot_.state(); }
    bool isCopilotStoppedForAccountChange() const override { return copilot_.isStoppedForAccountChange(); }
    bool canTranscribeLive() const override { return copilot_.liveTranscriptionWorks(); }
    QCoro::Task<> stopRecording() override { return recording_.stopRecording(); }
    void showNotes() override { notePanel_.controller().show(); }
    void openFocusPanel() override { notePanel_.focus().show(); }

private:
    MeetingSession& session_;
    CopilotCoordinator& copilot_;
    RecordingControl& recording_;
    NotePanelShell& notePanel_;
};

// Sets the present value first, as the signal reports only later changes. With the card as
// context, the connection ends when either object is destroyed, so the captured references are not
// used afterwards.
void followTraySignalSetting(RecordingInProgressCardModel& card, AppSettings& settings)
{
    card.setShowsCopilotSignal(settings.copilotMenuBarSignal());
    QObject::connect(&settings, &AppSettings::copilotMenuBarSignalChanged, &card,
                     [&card, &settings] { card.setShowsCopilotSignal(settings.copilotMenuBarSignal()); });
}

RecordingCardShell::RecordingCardShell(Services services, NotePanelShell& notePanel,
                                       std::function<QCoro::Task<>()> trayFinish)
    : environment_(std::make_unique<AppRecordingCardEnvironment>(services, notePanel))
{
    // The cards hold a reference to the environment, which is declared before them in the class
    // and so is destroyed after them.
    libraryCard_ = std::make_unique<RecordingInProgressCardModel>(
        *environment_, notePanel.live(), RecordingInProgressCardModel::Options{}, services.clock);
    RecordingInProgressCardModel::Options tray;
    // Only the tray card gets a finish of its own; the library card keeps the default options.
    tray.finish = std::move(trayFinish);
    tray.showsCopilotSignal = services.settings.copilotMenuBarSignal();
    tray.showsLiveTranscript = false;
    trayCard_ = std::make_unique<RecordingInProgressCardModel>(*environment_, notePanel.live(), std::move(tray),
                                                               services.clock);
    followTraySignalSetting(*trayCard_, services.settings);
}

// Defined here, where the owned types are complete, as unique_ptr needs to delete them.
RecordingCardShell::~RecordingCardShell() = default;

} // namespace talvo::desk
