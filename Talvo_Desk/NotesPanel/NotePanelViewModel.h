#pragma once

// What the floating notes panel shows while a meeting records, and where:
// the grab strip on top; the notes column (its header, its callouts, the
// notes and the composer, the footer that finishes or discards); the live
// transcript beside the notes (the panel variant) or in a drawer below them,
// the card that explains a missing live transcript and the bar that opens
// and closes the transcript, with its latest line; the copilot strip while
// live; and once the recording stopped the finished meeting's review. Each
// of these parts has a model of its own, which tells its view only when one
// of its values reads differently; this model decides what concerns the
// whole panel (its glass level, the live transcript preferences', and which
// of the notes and the finished meeting shows) and makes the parts. Each
// opening of the transcript gets a transcript model of its own, in the
// variant of where it opened, so that following, search and the digest start
// afresh, as with a new view. Every condition is decided in the models; the
// view only lays out. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptLayout.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class QClipboard;

namespace talvo::desk {

class AppSettings;
class CaptureHealthBannerModel;
class CopilotStripModel;
class LiveSessionView;
class LiveTranscriptBarModel;
class LiveTranscriptPreferences;
class LiveTranscriptViewModel;
class NoLiveTranscriptCardModel;
class NotePanelChrome;
class NotePanelController;
class PanelGrabStripModel;
class FinishedMeetingEnvironment;
class FinishedMeetingHeaderModel;
class FinishedMeetingPanelModel;
class LibraryNavigation;
class LiveSpeakingShareModel;
class NotePanelCalloutsModel;
class NotePanelFooterModel;
class NotePanelHeaderModel;
class NotePanelLiveModel;
class NotePanelNotesModel;
class NotePanelSession;
class SavePanel;
class SpeechModelSetup;

class NotePanelViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/CaptureHealthBannerModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptBarModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/NoLiveTranscriptCardModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/PanelGrabStripModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/FinishedMeetingHeaderModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/NotePanelCalloutsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/NotePanelFooterModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/NotePanelHeaderModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/NotePanelLiveModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/NotesPanel/NotePanelNotesModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/SpeakingShareModels.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotStripModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell with the notes panel")
    Q_PROPERTY(talvo::desk::PanelGrabStripModel* strip READ strip CONSTANT)
    Q_PROPERTY(talvo::desk::LiveTranscriptViewModel* transcript READ transcript NOTIFY transcriptChanged)
    Q_PROPERTY(talvo::desk::LiveTranscriptBarModel* bar READ bar CONSTANT)
    Q_PROPERTY(talvo::desk::NoLiveTranscriptCardModel* card READ card CONSTANT)
    Q_PROPERTY(talvo::desk::CaptureHealthBannerModel* health READ health CONSTANT)
    Q_PROPERTY(talvo::desk::CopilotStripModel* copilot READ copilot CONSTANT)
    Q_PROPERTY(int glassLevel READ glassLevel NOTIFY changed)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY changed)
    // ---- the parts of the notes column
    Q_PROPERTY(talvo::desk::NotePanelHeaderModel* header READ header CONSTANT)
    Q_PROPERTY(talvo::desk::NotePanelCalloutsModel* callouts READ callouts CONSTANT)
    Q_PROPERTY(talvo::desk::NotePanelNotesModel* notes READ notes CONSTANT)
    Q_PROPERTY(talvo::desk::NotePanelLiveModel* live READ live CONSTANT)
    Q_PROPERTY(talvo::desk::NotePanelFooterModel* footer READ footer CONSTANT)
    // Where the copilot strip goes (while live).
    Q_PROPERTY(bool showsCopilotSlot READ showsCopilotSlot NOTIFY changed)
    Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY changed)
    Q_PROPERTY(bool showsFinished READ showsFinished NOTIFY changed)
    // The speaking shares under the notes; none without the meeting.
    Q_PROPERTY(talvo::desk::LiveSpeakingShareModel* speakingShare READ speakingShare CONSTANT)
    Q_PROPERTY(talvo::desk::FinishedMeetingHeaderModel* finishedHeader READ finishedHeader CONSTANT)
    Q_PROPERTY(talvo::desk::FinishedMeetingPanelModel* finishedPanel READ finishedPanel CONSTANT)

public:
    struct Dependencies {
        LiveSessionView* session = nullptr;
        NotePanelController* controller = nullptr;
        LiveTranscriptPreferences* preferences = nullptr;
        QClipboard* clipboard = nullptr;
        const Clock* clock = &Clock::system();
        // The way out of the no-live card: where the meeting's language and
        // the speech models are chosen.
        std::function<void()> openSettings;
        // Whether the stored transcription engine is the one on this machine.
        std::function<bool()> transcribesOnDevice;
        // How the missing speech model is installed or chosen from the
        // no-live card; none: the card offers the settings alone.
        SpeechModelSetup* speechModels = nullptr;
        SpeechModelOfferModel::FolderPicker pickSpeechModelFolder;
        SpeechModelOfferModel::ArchivePicker pickSpeechModelArchive;
        // Opens the transcript in the focus panel; none: the transcript
        // offers no way there.
        std::function<void()> openFocus;
        // The session beyond the live transcript; none: the panel shows the
        // transcript's controls alone (no header, notes or footer).
        NotePanelSession* meeting = nullptr;
        // What the finished meeting's review needs; none: no review.
        FinishedMeetingEnvironment* finishedEnvironment = nullptr;
        LibraryNavigation* navigation = nullptr;
        SavePanel* savePanel = nullptr;
        // Where the review's share menu keeps the last export format; needed with a review.
        AppSettings* settings = nullptr;
        // The coach strip over the transcript; none without a coach.
        CopilotStripModel* copilot = nullptr;
    };

    // The copilot strip's greatest height in a panel `panelHeight` high, with
    // or without the drawer open below the notes.
    static double copilotMaxHeight(double panelHeight, bool drawerOpen);

    // Everything given must outlive the model.
    explicit NotePanelViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~NotePanelViewModel() override;

    PanelGrabStripModel* strip() const { return strip_.get(); }
    // The transcript of the last opening (never null).
    LiveTranscriptViewModel* transcript() const { return transcript_.get(); }
    LiveTranscriptBarModel* bar() const { return bar_.get(); }
    NoLiveTranscriptCardModel* card() const { return card_.get(); }
    CaptureHealthBannerModel* health() const { return health_.get(); }
    CopilotStripModel* copilot() const { return copilot_; }
    NotePanelHeaderModel* header() const { return header_.get(); }
    NotePanelCalloutsModel* callouts() const { return callouts_.get(); }
    NotePanelNotesModel* notes() const { return notes_.get(); }
    NotePanelLiveModel* live() const { return live_.get(); }
    NotePanelFooterModel* footer() const { return footer_.get(); }
    FinishedMeetingHeaderModel* finishedHeader() const { return finishedHeader_.get(); }
    LiveSpeakingShareModel* speakingShare() const { return speakingShare_.get(); }
    FinishedMeetingPanelModel* finishedPanel() const { return finishedPanel_.get(); }

    int glassLevel() const;
    bool isRecording() const;
    // Recording or finishing.
    bool isLive() const;
    // The coach's strip while the transcript is live and a coach exists.
    bool showsCopilotSlot() const { return copilot_ && isLive(); }
    bool showsFooter() const;
    bool showsFinished() const;

    Q_INVOKABLE double copilotMaxHeightIn(double panelHeight) const;

    // What the parts read and act through.
    LiveSessionView& session() const { return session_; }
    // None: the panel shows the transcript's controls alone.
    NotePanelSession* meeting() const { return meeting_; }
    NotePanelController& controller() const { return controller_; }
    NotePanelChrome& chrome() const { return chrome_; }
    const Clock& clock() const { return *clock_; }
    QClipboard* clipboard() const { return clipboard_; }
    // Where the transcript is open; none while closed.
    std::optional<LiveTranscriptLayout> layout() const;

signals:
    void changed();
    void transcriptChanged();

private:
    void refresh();
    // Every part looks at its values again.
    void refreshParts();
    void makeTranscript(LiveTranscriptLayout layout);
    void layoutChanged();
    void meetingPhaseChanged();
    void tick();
    void finishedMeetingChanged();

    LiveSessionView& session_;
    NotePanelController& controller_;
    NotePanelChrome& chrome_;
    LiveTranscriptPreferences& preferences_;
    QClipboard* clipboard_;
    const Clock* clock_;
    std::function<bool()> transcribesOnDevice_;
    std::function<void()> openFocus_;
    CopilotStripModel* copilot_;
    std::optional<LiveTranscriptLayout> lastLayout_;
    NotePanelSession* meeting_ = nullptr;
    bool wasRecording_ = false;
    TimerHandle ticker_;
    PropertySnapshot shown_;
    std::unique_ptr<PanelGrabStripModel> strip_;
    std::unique_ptr<LiveTranscriptViewModel> transcript_;
    std::unique_ptr<LiveTranscriptBarModel> bar_;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    std::unique_ptr<NoLiveTranscriptCardModel> card_;
    std::unique_ptr<CaptureHealthBannerModel> health_;
    std::unique_ptr<FinishedMeetingHeaderModel> finishedHeader_;
    std::unique_ptr<LiveSpeakingShareModel> speakingShare_;
    std::unique_ptr<FinishedMeetingPanelModel> finishedPanel_;
    std::unique_ptr<NotePanelHeaderModel> header_;
    std::unique_ptr<NotePanelCalloutsModel> callouts_;
    std::unique_ptr<NotePanelNotesModel> notes_;
    std::unique_ptr<NotePanelLiveModel> live_;
    std::unique_ptr<NotePanelFooterModel> footer_;
};

} // namespace talvo::desk
