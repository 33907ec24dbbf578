#include "Talvo_Desk/Shell/RecordingCardShell.h"

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/RecordingCardEnvironment.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"

namespace talvo::desk {

class AppRecordingCardEnvironment final : public RecordingCardEnvironment {
public:
    AppRecordingCardEnvironment(AppEnvironment& environment, NotePanelShell& notePanel)
        : environment_(environment), notePanel_(notePanel)
    {
        MeetingSession& session = environment.session();
        for (auto change :
             {&MeetingSession::stateChanged, &MeetingSession::notesChanged, &MeetingSession::limitStatusChanged})
            connect(&session, change, this, &RecordingCardEnvironment::sessionChanged);
        CopilotCoordinator& copilot = environment.copilot();
        for (auto change : {&CopilotCoordinator::stateChanged, &CopilotCoordinator::availabilityChanged,
                            &CopilotCoordinator::isStoppedForAccountChangeChanged})
            connect(&copilot, change, this, &RecordingCardEnvironment::copilotChanged);
    }

    Phase phase() const override
    {
        switch (environment_.session().state()) {
        case MeetingSession::State::idle:
            return Phase::idle;
        case MeetingSession::State::starting:
            return Phase::starting;
        case MeetingSession::State::recording:
            return Phase::recording;
        case MeetingSession::State::finishing:
            return Phase::finishing;
        }
        return Phase::idle;
    }
    QString title() const override { return environment_.session().title(); }
    std::optional<Date> startedAt() const override { return environment_.session().startedAt(); }
    int noteCount() const override { return int(environment_.session().notes().size()); }
    std::optional<capture::RecordingGuardStatus> limitStatus() const override
    {
        return environment_.session().limitStatus();
    }
    const coach::CopilotState& copilotState() const override { return environment_.copilot().state(); }
    bool isCopilotStoppedForAccountChange() const override
    {
        return environment_.copilot().isStoppedForAccountChange();
    }
    bool canTranscribeLive() const override { return environment_.copilot().liveTranscriptionWorks(); }
    QCoro::Task<> stopRecording() override { return environment_.stopRecording(); }
    void showNotes() override { notePanel_.controller().show(); }
    void openFocusPanel() override { notePanel_.focus().show(); }

private:
    AppEnvironment& environment_;
    NotePanelShell& notePanel_;
};

void followTraySignalSetting(RecordingInProgressCardModel& card, AppSettings& settings)
{
    card.setShowsCopilotSignal(settings.copilotMenuBarSignal());
    QObject::connect(&settings, &AppSettings::copilotMenuBarSignalChanged, &card,
                     [&card, &settings] { card.setShowsCopilotSignal(settings.copilotMenuBarSignal()); });
}

RecordingCardShell::RecordingCardShell(AppEnvironment& environment, NotePanelShell& notePanel,
                                       std::function<QCoro::Task<>()> trayFinish)
    : environment_(std::make_unique<AppRecordingCardEnvironment>(environment, notePanel))
{
    libraryCard_ = std::make_unique<RecordingInProgressCardModel>(
        *environment_, notePanel.live(), RecordingInProgressCardModel::Options{}, environment.clock());
    RecordingInProgressCardModel::Options tray;
    tray.finish = std::move(trayFinish);
    tray.showsCopilotSignal = environment.settings().copilotMenuBarSignal();
    tray.showsLiveTranscript = false;
    trayCard_ = std::make_unique<RecordingInProgressCardModel>(*environment_, notePanel.live(), std::move(tray),
                                                               environment.clock());
    followTraySignalSetting(*trayCard_, environment.settings());
}

RecordingCardShell::~RecordingCardShell() = default;

} // namespace talvo::desk
