#pragma once

// What the floating notes panel shows while a meeting records, and where:
// the grab strip on top; the live transcript beside the notes (the panel
// variant) or in a drawer below them; the card that explains a missing live
// transcript; and the bar that opens and closes the transcript, with its
// latest line. The sizes of the drawer and of the notes beside the
// transcript follow the panel's size. The panel's glass level is the live
// transcript preferences'. Each opening of the transcript gets a transcript
// model of its own, in the variant of where it opened, so that following,
// search and the digest start afresh, as with a new view. Every condition
// is decided here; the view only lays out. Main thread only.

#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"

#include <QObject>
#include <QVariantList>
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
class MeetingNoteLinesModel;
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
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/TranscriptViewModels.h")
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
    Q_PROPERTY(bool showsSideTranscript READ showsSideTranscript NOTIFY changed)
    Q_PROPERTY(bool showsDrawer READ showsDrawer NOTIFY changed)
    Q_PROPERTY(bool showsNoLiveCard READ showsNoLiveCard NOTIFY changed)
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY changed)
    Q_PROPERTY(double notesColumnWidth READ notesColumnWidth NOTIFY changed)
    // ---- the meeting: header, callouts, notes, footer, finished review
    Q_PROPERTY(bool isLive READ isLive NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(bool showsMicOnly READ showsMicOnly NOTIFY changed)
    Q_PROPERTY(bool showsWaveform READ showsWaveform NOTIFY changed)
    Q_PROPERTY(QList<float> microphoneLevels READ microphoneLevels NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> systemLevels READ systemLevels NOTIFY levelsChanged)
    Q_PROPERTY(bool showsMicOnlyCallout READ showsMicOnlyCallout NOTIFY changed)
    // Where the capture health banner goes (while recording).
    Q_PROPERTY(bool showsCaptureHealthSlot READ showsCaptureHealthSlot NOTIFY changed)
    Q_PROPERTY(bool showsEndNotice READ showsEndNotice NOTIFY changed)
    Q_PROPERTY(QString endNoticeText READ endNoticeText NOTIFY clockChanged)
    Q_PROPERTY(talvo::desk::MeetingNoteLinesModel* noteLines READ noteLines CONSTANT)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY notesChanged)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(bool canSubmitDraft READ canSubmitDraft NOTIFY draftChanged)
    // Where the copilot strip goes (while live).
    Q_PROPERTY(bool showsCopilotSlot READ showsCopilotSlot NOTIFY changed)
    Q_PROPERTY(bool showsFooter READ showsFooter NOTIFY changed)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY changed)
    Q_PROPERTY(QString recordShortcutLabel READ recordShortcutLabel NOTIFY changed)
    Q_PROPERTY(QString finishHelp READ finishHelp NOTIFY changed)
    Q_PROPERTY(QString afterStopText READ afterStopText NOTIFY changed)
    Q_PROPERTY(bool isConfirmingDiscard READ isConfirmingDiscard NOTIFY changed)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY changed)
    // The footer's more-actions menu, as DSMenu reads it.
    Q_PROPERTY(QVariantList moreActions READ moreActions NOTIFY changed)
    Q_PROPERTY(bool didCopyTranscript READ didCopyTranscript NOTIFY didCopyTranscriptChanged)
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

    // The drawer's height in a panel `panelHeight` high.
    static double drawerHeight(double panelHeight);
    // The notes' width beside the transcript in a panel `panelWidth` wide,
    // when they were `notesColumnWidth` wide before it opened.
    static double sideNotesWidth(double panelWidth, double notesColumnWidth);
    // The copilot strip's greatest height in a panel `panelHeight` high, with
    // or without the drawer open below the notes.
    static double copilotMaxHeight(double panelHeight, bool drawerOpen);
    // The countdown to the automatic stop at `now`: the seconds to `stopAt`
    // rounded up, never below 0; the no-stop text without one.
    static QString endNoticeTextAt(const std::optional<Date>& stopAt, Date now);
    // What happens after the stop, by sign-in and setting.
    static QString afterStopTextFor(bool signedIn, bool autoDeliver, bool canSignIn = true);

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
    // The coach's strip while the transcript is live and a coach exists.
    bool showsCopilotSlot() const { return copilot_ && isLive(); }

    int glassLevel() const;
    bool isRecording() const;
    bool showsSideTranscript() const;
    bool showsDrawer() const;
    bool showsNoLiveCard() const;
    bool showsBar() const;
    double notesColumnWidth() const;

    Q_INVOKABLE double drawerHeightIn(double panelHeight) const { return drawerHeight(panelHeight); }
    Q_INVOKABLE double sideNotesWidthIn(double panelWidth) const
    {
        return sideNotesWidth(panelWidth, notesColumnWidth());
    }
    // The bar was activated.
    Q_INVOKABLE void toggleLiveTranscript();

    // ---- the meeting
    // Recording or finishing.
    bool isLive() const;
    QString title() const;
    QString badgeText() const;
    QString clockText() const;
    bool showsMicOnly() const;
    bool showsWaveform() const;
    QList<float> microphoneLevels() const;
    QList<float> systemLevels() const;
    bool showsMicOnlyCallout() const;
    bool showsCaptureHealthSlot() const;
    bool showsEndNotice() const;
    QString endNoticeText() const;
    MeetingNoteLinesModel* noteLines() const { return noteLines_.get(); }
    int noteCount() const;
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool canSubmitDraft() const { return !draft_.trimmed().isEmpty(); }
    bool showsFooter() const;
    bool canFinish() const;
    QString recordShortcutLabel() const;
    QString finishHelp() const;
    QString afterStopText() const;
    bool isConfirmingDiscard() const { return isConfirmingDiscard_; }
    bool hasTranscript() const;
    QVariantList moreActions() const;
    bool didCopyTranscript() const { return copyFlags_.isOn(); }
    bool showsFinished() const;
    FinishedMeetingHeaderModel* finishedHeader() const { return finishedHeader_.get(); }
    LiveSpeakingShareModel* speakingShare() const { return speakingShare_.get(); }
    FinishedMeetingPanelModel* finishedPanel() const { return finishedPanel_.get(); }

    Q_INVOKABLE double copilotMaxHeightIn(double panelHeight) const
    {
        return copilotMaxHeight(panelHeight, showsDrawer());
    }
    // Adds the trimmed draft as a note (nothing when blank) and empties the composer.
    Q_INVOKABLE void submitDraft();
    Q_INVOKABLE void removeNote(const QString& id);
    Q_INVOKABLE void keepRecording();
    Q_INVOKABLE void finish();
    // The footer's discard: asked, kept (Escape), or done.
    Q_INVOKABLE void askDiscard();
    Q_INVOKABLE void keepRecordingAfterAll();
    Q_INVOKABLE void confirmDiscard();
    // The final transcript so far, as speaker turns, to the clipboard.
    Q_INVOKABLE void copyTranscript();
    // An entry of the more-actions menu, by its id.
    Q_INVOKABLE void triggerMoreAction(const QString& id);

signals:
    void changed();
    void transcriptChanged();
    void clockChanged();
    void levelsChanged();
    void notesChanged();
    void draftChanged();
    void didCopyTranscriptChanged();

private:
    void refresh();
    void makeTranscript(capture::LiveTranscriptLayout layout);
    void layoutChanged();
    std::optional<capture::LiveTranscriptLayout> layout() const;

    LiveSessionView& session_;
    NotePanelController& controller_;
    NotePanelChrome& chrome_;
    LiveTranscriptPreferences& preferences_;
    QClipboard* clipboard_;
    const Clock* clock_;
    std::function<bool()> transcribesOnDevice_;
    std::function<void()> openFocus_;
    CopilotStripModel* copilot_;
    std::optional<capture::LiveTranscriptLayout> lastLayout_;
    std::unique_ptr<PanelGrabStripModel> strip_;
    std::unique_ptr<LiveTranscriptViewModel> transcript_;
    std::unique_ptr<LiveTranscriptBarModel> bar_;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    std::unique_ptr<NoLiveTranscriptCardModel> card_;
    std::unique_ptr<CaptureHealthBannerModel> health_;

    void meetingPhaseChanged();
    void tick();
    void finishedMeetingChanged();

    NotePanelSession* meeting_ = nullptr;
    bool wasRecording_ = false;
    QString draft_;
    bool isConfirmingDiscard_ = false;
    FeedbackFlags copyFlags_;
    TimerHandle ticker_;
    std::unique_ptr<MeetingNoteLinesModel> noteLines_;
    std::unique_ptr<FinishedMeetingHeaderModel> finishedHeader_;
    std::unique_ptr<LiveSpeakingShareModel> speakingShare_;
    std::unique_ptr<FinishedMeetingPanelModel> finishedPanel_;
};

} // namespace talvo::desk
