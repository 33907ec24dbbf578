#pragma once

// The review of the meeting that has just ended, as the notes panel shows it
// once the recording stopped: where the meeting stands on its way to the CRM
// (the delivery card with the automatic sending's countdown and its
// actions), transcription on this computer, what the coach saw missing in
// the call, the notices, and the AI note, transcript and notes behind three
// tabs, with the share menu and the done button at the bottom.
//
// Nothing here is kept that the stored meeting or the environment already
// know: every value is derived again from them whenever one of them changes,
// so a delivery started elsewhere (the countdown, the library) shows at once.
// The actions start their work and return; the delivery service stores the
// outcome on the meeting. The model owns only the tab shown, whether the
// user picked it, and the share menu's last message. Main thread only.

#include "BackendRouting/BackendPair.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "DesignKit/Palette.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

class QClipboard;

namespace talvo::desk {

class CallOutcomeHolder;
class CallOutcomeModel;
class CopilotChecklistModel;
class LibraryNavigation;
class MeetingNoteLinesModel;
class MeetingShareMenuModel;
class RawTranscriptModel;
class SavePanel;
class TranscriptTurnsModel;

class FinishedMeetingPanelModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CallOutcomeModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotChecklistModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/TranscriptViewModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel for its finished meeting")
    Q_PROPERTY(bool hasMeeting READ hasMeeting NOTIFY changed)
    // ---- delivery card
    Q_PROPERTY(int phase READ phaseValue NOTIFY changed)
    Q_PROPERTY(QString phaseKey READ phaseKey NOTIFY changed)
    Q_PROPERTY(QString phaseTitle READ phaseTitle NOTIFY changed)
    Q_PROPERTY(QString phaseDetail READ phaseDetail NOTIFY changed)
    Q_PROPERTY(QString phaseSymbol READ phaseSymbol NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor symbolColor READ symbolColor NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor cardFill READ cardFill NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor cardStroke READ cardStroke NOTIFY changed)
    Q_PROPERTY(double countdownFraction READ countdownFraction NOTIFY changed)
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed)
    Q_PROPERTY(bool showsSendingBar READ showsSendingBar NOTIFY changed)
    Q_PROPERTY(bool showsSend READ showsSend NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(QString sendHelp READ sendHelp NOTIFY changed)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool canSignIn READ canSignIn NOTIFY changed)
    Q_PROPERTY(bool showsOpenInCrm READ showsOpenInCrm NOTIFY changed)
    Q_PROPERTY(bool showsRetry READ showsRetry NOTIFY changed)
    Q_PROPERTY(bool retryIsPrimary READ retryIsPrimary NOTIFY changed)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed)
    Q_PROPERTY(QString retryHelp READ retryHelp NOTIFY changed)
    // ---- transcription on this computer
    Q_PROPERTY(bool showsTranscribeButton READ showsTranscribeButton NOTIFY changed)
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY changed)
    // ---- missed coaching
    Q_PROPERTY(bool showsMissedCard READ showsMissedCard NOTIFY changed)
    Q_PROPERTY(QString notEvaluatedText READ notEvaluatedText NOTIFY changed)
    // DS.Warning or DS.Error; -1 without a notice.
    Q_PROPERTY(int notEvaluatedTone READ notEvaluatedTone NOTIFY changed)
    Q_PROPERTY(bool showsSingleTrackNotice READ showsSingleTrackNotice NOTIFY changed)
    Q_PROPERTY(talvo::desk::CopilotChecklistModel* missedChecklist READ missedChecklist CONSTANT)
    Q_PROPERTY(QString objectionsText READ objectionsText NOTIFY changed)
    Q_PROPERTY(QString missedNextText READ missedNextTextNow NOTIFY changed)
    Q_PROPERTY(QString missedDetailText READ missedDetailText NOTIFY changed)
    Q_PROPERTY(QString followUpHelp READ followUpHelp NOTIFY changed)
    // ---- the call outcome block's input
    Q_PROPERTY(bool proposesMove READ proposesMove NOTIFY changed)
    Q_PROPERTY(talvo::desk::CallOutcomeModel* callOutcome READ callOutcome NOTIFY callOutcomeChanged)
    // ---- notices: [{text, tone}] in order
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    // ---- tabs
    Q_PROPERTY(int tab READ tabValue NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QString aiSummary READ aiSummary NOTIFY changed)
    Q_PROPERTY(QStringList actionItems READ actionItems NOTIFY changed)
    // Delivered, the AI note not there yet and on its way.
    Q_PROPERTY(bool showsWritingNote READ showsWritingNote NOTIFY changed)
    // Delivered, and the asking for the AI note ended without it.
    Q_PROPERTY(bool noteMissing READ noteMissing NOTIFY changed)
    Q_PROPERTY(int transcriptContent READ transcriptContentValue NOTIFY changed)
    Q_PROPERTY(talvo::desk::TranscriptTurnsModel* turns READ turns CONSTANT)
    Q_PROPERTY(talvo::desk::RawTranscriptModel* rawTranscript READ rawTranscript CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingNoteLinesModel* noteLines READ noteLines CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingShareMenuModel* shareMenu READ shareMenu NOTIFY meetingChanged)

public:
    enum class Phase { countdown, notSent, needsAccount, sending, delivered, failed, offline };
    Q_ENUM(Phase)
    enum class Tab { aiNote, transcript, myNotes };
    Q_ENUM(Tab)
    // What the transcript tab shows.
    enum class TranscriptContent { turns, rawText, pending, nothing };
    Q_ENUM(TranscriptContent)
    // The tabs and the transcript tab's contents as QML names them.
    enum QmlTab { AiNote, Transcript, MyNotes };
    Q_ENUM(QmlTab)
    enum QmlTranscriptContent { Turns, RawText, Pending, Nothing };
    Q_ENUM(QmlTranscriptContent)

    // Seconds the automatic delivery counts down from.
    static constexpr int countdownSeconds = 5;

    struct Dependencies {
        FinishedMeetingEnvironment* environment = nullptr;
        LibraryNavigation* navigation = nullptr;
        // Asked where an export goes; none: the share menu has no exports.
        SavePanel* savePanel = nullptr;
        // The application's clipboard when absent.
        QClipboard* clipboard = nullptr;
    };

    // Everything given must outlive the model.
    explicit FinishedMeetingPanelModel(Dependencies dependencies, QObject* parent = nullptr);
    ~FinishedMeetingPanelModel() override;

    // The meeting shown; none empties the review. Another meeting than the
    // one shown opens on its default tab, the user's pick forgotten.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    bool hasMeeting() const { return meeting_ != nullptr; }

    // ---- pure rules
    // First rule wins: a countdown hides the stored state; a meeting without
    // owner needs an account; a failure reads as offline while offline.
    static Phase phaseFor(std::optional<int> countdown, library::DeliveryState state, bool hasOwner, bool offline);
    static QString phaseKeyOf(Phase phase);
    // Text segments, or a raw text that holds more than its notes section.
    static bool hasTranscript(const library::StoredMeeting& meeting);
    static Tab defaultTab(const library::StoredMeeting& meeting);
    static QString tabTitle(Tab tab);
    // The budget line when budget is among them, else the short labels joined.
    static QString missedNextText(const QList<coach::CopilotItem>& items);
    static QString notEvaluatedTextOf(const coach::CopilotNotEvaluatedReason& reason);
    static designkit::CalloutTone notEvaluatedToneOf(const coach::CopilotNotEvaluatedReason& reason);

    // ---- derived values
    Phase phase() const;
    int phaseValue() const { return static_cast<int>(phase()); }
    QString phaseKey() const { return phaseKeyOf(phase()); }
    QString phaseTitle() const;
    QString phaseDetail() const;
    QString phaseSymbol() const;
    QString errorLine() const;
    designkit::PaletteColor symbolColor() const;
    designkit::PaletteColor cardFill() const { return cardTint(0.05, 0.12, 0.10); }
    designkit::PaletteColor cardStroke() const { return cardTint(0.10, 0.25, 0.25); }
    designkit::PaletteColor cardTint(double neutral, double greenOrOrange, double red) const;
    // Seconds left / 5, the track's filled share; 0 outside the countdown.
    double countdownFraction() const;
    bool showsCountdown() const { return hasMeeting() && phase() == Phase::countdown; }
    bool showsSendingBar() const { return hasMeeting() && phase() == Phase::sending; }
    bool showsSend() const { return hasMeeting() && phase() == Phase::notSent; }
    QString sendLabel() const;
    QString sendHelp() const;
    bool showsSignIn() const
    {
        return hasMeeting() && phase() == Phase::needsAccount && !environment_.signInUnavailableReason();
    }
    bool canSignIn() const;
    // The transcript's web page in the CRM, when there is one.
    std::optional<QUrl> crmLink() const;
    bool showsOpenInCrm() const;
    // A failed delivery's, or the AI note's when the asking for it ended without it.
    bool showsRetry() const;
    bool retryIsPrimary() const { return phase() == Phase::failed; }
    QString retryLabel() const;
    // Empty for the AI note's.
    QString retryHelp() const;

    bool showsTranscribeButton() const;
    bool isTranscribing() const;

    // The coach's summary when it is of the meeting shown.
    std::optional<CoachCallSummary> summary() const;
    bool showsMissedCard() const;
    QString notEvaluatedText() const;
    int notEvaluatedTone() const;
    bool showsSingleTrackNotice() const;
    // The topics left open, as the in-call checklist lists them (no ask buttons).
    CopilotChecklistModel* missedChecklist() const { return missedChecklist_.get(); }
    QString objectionsText() const;
    QString missedNextTextNow() const;
    QString missedDetailText() const;
    QString followUpHelp() const;

    bool proposesMove() const;
    // The block of the meeting shown, made by the environment.
    CallOutcomeModel* callOutcome() const;

    bool showsNotices() const { return !notices().isEmpty(); }
    // The failed delivery's hint, with its tone; none outside a failure.
    std::optional<MeetingFeedback> failedDeliveryHint() const;
    QVariantList notices() const;
    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }

    Tab tab() const { return tab_; }
    int tabValue() const { return static_cast<int>(tab_); }
    bool tabPickedByHand() const { return tabPickedByHand_; }
    QVariantList tabs() const;
    QString aiSummary() const;
    QStringList actionItems() const;
    bool showsWritingNote() const;
    bool noteMissing() const;
    TranscriptContent transcriptContent() const;
    int transcriptContentValue() const { return static_cast<int>(transcriptContent()); }
    TranscriptTurnsModel* turns() const { return turns_.get(); }
    RawTranscriptModel* rawTranscript() const { return rawTranscript_.get(); }
    MeetingNoteLinesModel* noteLines() const { return noteLines_.get(); }
    MeetingShareMenuModel* shareMenu() const { return shareMenu_.get(); }

    // ---- actions
    Q_INVOKABLE void cancelAutoSend();
    // Send now, send and retry: the countdown of this meeting stops, then the delivery starts.
    Q_INVOKABLE void send();
    // The retry button: the AI note asked for again when it is what is
    // missing, otherwise the delivery sent again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void openInCrm();
    Q_INVOKABLE void transcribeLocally();
    // The deal's page in the browser, or the meeting in the library window.
    Q_INVOKABLE void prepareFollowUp();
    Q_INVOKABLE void pickTab(int tab);
    // Forgets the finished meeting and closes the panel, on the next turn of the event loop.
    Q_INVOKABLE void done();
    // Ctrl+Return: sends in the phases that offer a send; false elsewhere.
    Q_INVOKABLE bool sendShortcut();
    // Escape: cancels the automatic sending; false outside its countdown.
    Q_INVOKABLE bool cancelShortcut();

signals:
    void changed();
    void meetingChanged();
    void callOutcomeChanged();
    // The phase changed its kind (not every second of the countdown): what
    // assistive technology should read. Qt 6.4 has no announcement of its
    // own; the view puts the text where the screen reader follows it.
    void announcement(const QString& text);

private:
    void refresh();
    void meetingPropertyChanged(library::StoredMeeting::Property property);
    void resetTab();
    bool isDeliveredAsText() const;

    FinishedMeetingEnvironment& environment_;
    LibraryNavigation* navigation_;
    SavePanel* savePanel_;
    QClipboard* clipboard_;
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection meetingConnection_;
    Tab tab_ = Tab::transcript;
    bool tabPickedByHand_ = false;
    std::optional<MeetingFeedback> feedback_;
    std::optional<QString> lastPhaseKey_;
    std::unique_ptr<TranscriptTurnsModel> turns_;
    std::unique_ptr<RawTranscriptModel> rawTranscript_;
    std::unique_ptr<MeetingNoteLinesModel> noteLines_;
    std::unique_ptr<MeetingShareMenuModel> shareMenu_;
    std::unique_ptr<CallOutcomeHolder> callOutcome_;
    std::unique_ptr<CopilotChecklistModel> missedChecklist_;
};

} // namespace talvo::desk
