#pragma once

// What the tray window shows and may do, every decision in one place: which
// sections stand (the configuration error and the save before quit above
// exactly one of waiting, sign-in, recording and idle; the release banner;
// the footer; where the installation can never sign in, the recording and
// idle sections signed out too, with a note that says so), the meeting
// suggestion and the start controls, the status lines, the unsaved
// meetings, the template picker, the three latest meetings of the account,
// the running recording with its clock, levels and transcript copy, and the
// account row.
//
// Each time the window is shown it refreshes the templates (signed in),
// checks the disk (unless recording) and lets the update check run once a
// day; while it is shown a one-second tick on the Clock moves the clocks and
// the suggestion's countdown, and checks the disk again on every whole
// multiple of 30 seconds since 1970 while nothing records. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class RecordingInProgressCardModel;

class MenuBarViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/RecordingInProgressCardModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the tray window")
    // "waiting", "signIn", "recording" or "idle": the one state section shown.
    // The card of the meeting being recorded; none where the app shows no card.
    Q_PROPERTY(talvo::desk::RecordingInProgressCardModel* recordingCard READ recordingCard NOTIFY recordingCardChanged)
    Q_PROPERTY(QString stateSection READ stateSection NOTIFY sectionsChanged)
    Q_PROPERTY(QString configurationErrorText READ configurationErrorText NOTIFY sectionsChanged)
    Q_PROPERTY(bool isSavingBeforeQuit READ isSavingBeforeQuit NOTIFY sectionsChanged)
    // Sign-in pitch.
    Q_PROPERTY(bool isSignInBusy READ isSignInBusy NOTIFY sectionsChanged)
    Q_PROPERTY(QString signInErrorText READ signInErrorText NOTIFY sectionsChanged)
    // Signed out where no sign-in can ever happen: why, and that recording works.
    Q_PROPERTY(QString signInUnavailableText READ signInUnavailableText NOTIFY sectionsChanged)
    // Suggestion and start controls.
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY suggestionChanged)
    Q_PROPERTY(QString suggestionTitle READ suggestionTitle NOTIFY suggestionChanged)
    Q_PROPERTY(QString suggestionWording READ suggestionWording NOTIFY suggestionChanged)
    Q_PROPERTY(QString suggestionSymbol READ suggestionSymbol NOTIFY suggestionChanged)
    Q_PROPERTY(QString suggestionAttendees READ suggestionAttendees NOTIFY suggestionChanged)
    Q_PROPERTY(QString startEyebrow READ startEyebrow NOTIFY suggestionChanged)
    Q_PROPERTY(QString manualTitle READ manualTitle WRITE setManualTitle NOTIFY manualTitleChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY sectionsChanged)
    Q_PROPERTY(QString hotKeyLabel READ hotKeyLabel CONSTANT)
    Q_PROPERTY(QString startHelp READ startHelp CONSTANT)
    // Status lines.
    Q_PROPERTY(QString preflightKind READ preflightKind NOTIFY preflightChanged)
    Q_PROPERTY(QString preflightText READ preflightText NOTIFY preflightChanged)
    Q_PROPERTY(QString sessionErrorText READ sessionErrorText NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsUnsaved READ showsUnsaved NOTIFY unsavedChanged)
    Q_PROPERTY(QString unsavedErrorText READ unsavedErrorText NOTIFY unsavedChanged)
    Q_PROPERTY(QString unsavedCountText READ unsavedCountText NOTIFY unsavedChanged)
    // "none", "failed" or "reduced".
    Q_PROPERTY(QString rescueKind READ rescueKind NOTIFY unsavedChanged)
    Q_PROPERTY(bool isCopilotReady READ isCopilotReady NOTIFY sectionsChanged)
    // Template picker: each entry {key, name, description}.
    Q_PROPERTY(bool showsTemplatePicker READ showsTemplatePicker NOTIFY templatesChanged)
    Q_PROPERTY(QVariantList templateOptions READ templateOptions NOTIFY templatesChanged)
    Q_PROPERTY(QString selectedTemplateKey READ selectedTemplateKey NOTIFY templatesChanged)
    Q_PROPERTY(QString selectedTemplateName READ selectedTemplateName NOTIFY templatesChanged)
    Q_PROPERTY(QString templateHelp READ templateHelp NOTIFY templatesChanged)
    // Recent meetings: each entry {id, title, timeText, deliverySymbol, deliveryText, deliveryFailed}.
    Q_PROPERTY(QVariantList recentMeetings READ recentMeetingRows NOTIFY recentsChanged)
    // Recording section.
    Q_PROPERTY(QString recordingTitle READ recordingTitle NOTIFY recordingChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY tickChanged)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY recordingChanged)
    Q_PROPERTY(QList<float> microphoneLevels READ microphoneLevels NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> systemLevels READ systemLevels NOTIFY levelsChanged)
    Q_PROPERTY(bool systemAudioMissing READ systemAudioMissing NOTIFY recordingChanged)
    Q_PROPERTY(bool showsSpeakers READ showsSpeakers NOTIFY recordingChanged)
    Q_PROPERTY(QString microphoneSpeaker READ microphoneSpeaker NOTIFY recordingChanged)
    Q_PROPERTY(QString systemSpeaker READ systemSpeaker NOTIFY recordingChanged)
    Q_PROPERTY(QString counterpartDisclosure READ counterpartDisclosure NOTIFY recordingChanged)
    Q_PROPERTY(bool canCopyTranscript READ canCopyTranscript NOTIFY transcriptChanged)
    Q_PROPERTY(bool didCopyTranscript READ didCopyTranscript NOTIFY didCopyTranscriptChanged)
    Q_PROPERTY(QString sessionWarningText READ sessionWarningText NOTIFY recordingChanged)
    // Update banner.
    Q_PROPERTY(bool showsUpdate READ showsUpdate NOTIFY updateChanged)
    Q_PROPERTY(QString updateTitle READ updateTitle NOTIFY updateChanged)
    Q_PROPERTY(QString updateNotes READ updateNotes NOTIFY updateChanged)
    Q_PROPERTY(bool showsUpdateLink READ showsUpdateLink NOTIFY updateChanged)
    // Footer.
    Q_PROPERTY(bool showsAccount READ showsAccount NOTIFY sectionsChanged)
    Q_PROPERTY(QString accountInitials READ accountInitials NOTIFY sectionsChanged)
    Q_PROPERTY(QString accountText READ accountText NOTIFY sectionsChanged)
    Q_PROPERTY(QString accountHelp READ accountHelp NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsSettings READ showsSettings NOTIFY sectionsChanged)
    Q_PROPERTY(bool canQuit READ canQuit NOTIFY sectionsChanged)

public:
    using SignIn = MenuBarEnvironment::SignIn;

    // The disk is checked again on every whole multiple of this many seconds since 1970.
    static constexpr qint64 diskCheckPeriod = 30;
    // How long the copied label stays after a copy of the transcript.
    static constexpr double copiedFeedbackSeconds = 1.6;
    // Speaker turns closer than this join when the transcript is copied.
    static constexpr double transcriptJoinGap = 1.5;
    static constexpr int recentCount = 3;
    static constexpr int shownAttendees = 3;

    // `store` and `clock` must outlive the model.
    MenuBarViewModel(MenuBarEnvironment& environment, library::MeetingStore& store, const Clock& clock,
                     QObject* parent = nullptr);
    ~MenuBarViewModel() override;

    // ---- the window's life
    // The window came up: starts the task on showing and the tick.
    Q_INVOKABLE void shown();
    // The window went away: the tick stops (started work runs to its end).
    Q_INVOKABLE void hidden();
    bool isShown() const { return isShown_; }
    // The work the last showing started (templates, disk, update check).
    const WorkCompletion& showingDone() const { return showingDone_; }
    Date tick() const { return tick_; }
    // The last disk check; none before the first.
    const capture::DiskPreflight* preflight() const { return preflight_.get(); }
    // Reads the store's meetings again now (the model also does it after each save, once it has read them).
    void reloadRecents();

    // ---- sections
    QString stateSection() const;
    QString configurationErrorText() const;
    bool isSavingBeforeQuit() const { return environment_.isSavingBeforeQuit(); }
    bool isSignInBusy() const { return environment_.isSignInBusy(); }
    QString signInErrorText() const { return environment_.signInError().value_or(QString()); }
    // Whether this installation can sign in at all.
    bool canSignIn() const { return !environment_.signInUnavailableReason().has_value(); }
    QString signInUnavailableText() const;

    // ---- suggestion and start
    bool hasSuggestion() const { return environment_.suggestion().has_value(); }
    QString suggestionTitle() const;
    // What the suggestion's eyebrow says at `tick`.
    QString suggestionWording() const;
    static QString suggestionWording(const capture::DetectedMeeting& meeting, Date tick);
    QString suggestionSymbol() const;
    QString suggestionAttendees() const;
    QString startEyebrow() const;
    const QString& manualTitle() const { return manualTitle_; }
    void setManualTitle(const QString& title);
    bool isStartBlocked() const;
    bool canStart() const { return !isStartBlocked(); }
    QString hotKeyLabel() const { return environment_.recordShortcutLabel(); }
    QString startHelp() const;
    // The suggestion card's start: its title and its meeting.
    Q_INVOKABLE void startSuggested();
    // The start controls and the title field: the typed title, no meeting.
    Q_INVOKABLE void startManual();
    // Resolves the meeting (the one given, or the calendar's now), starts,
    // marks it handled and empties the title field.
    QCoro::Task<> start(QString title, std::optional<capture::DetectedMeeting> meeting);

    // ---- status lines
    QString preflightKind() const;
    QString preflightText() const;
    QString sessionErrorText() const { return environment_.sessionError().value_or(QString()); }
    bool showsUnsaved() const;
    QString unsavedErrorText() const;
    QString unsavedCountText() const;
    QString rescueKind() const;
    Q_INVOKABLE void retryUnsaved() { environment_.retryUnsavedMeetings(); }
    bool isCopilotReady() const { return environment_.isCopilotReady(); }

    // ---- templates
    bool showsTemplatePicker() const;
    QVariantList templateOptions() const;
    // Idle: the pending key; recording: the running meeting's. Empty for none.
    QString selectedTemplateKey() const;
    QString selectedTemplateName() const;
    QString templateHelp() const;
    // An empty key is "no template".
    Q_INVOKABLE void chooseTemplate(const QString& key);

    // ---- recent meetings
    // Read from the store when first asked for: the model is made at start, and a full library's listing is no
    // cost to put before the tray icon for a window nobody has opened yet. From then on they follow each turn's
    // saves and the sign-in.
    const QList<library::ListedMeeting>& recentMeetings() const;
    bool hasReadRecents() const { return recentsRead_; }
    // The first three of the account's settled meetings outside the trash, newest first.
    static QList<library::ListedMeeting> recentMeetings(QList<library::ListedMeeting> all,
                                                        const std::optional<QString>& subject);
    QVariantList recentMeetingRows() const;
    Q_INVOKABLE void openRecent(const QString& meetingID) { environment_.openLibrary(meetingID); }

    // ---- recording
    QString recordingTitle() const { return environment_.recordingTitle(); }
    QString clockText() const;
    bool isFinishing() const { return environment_.recordingPhase() == RecordingPhase::finishing; }
    QList<float> microphoneLevels() const { return environment_.microphoneLevels(); }
    QList<float> systemLevels() const { return environment_.systemLevels(); }
    bool systemAudioMissing() const { return environment_.systemAudioMissing(); }
    bool showsSpeakers() const;
    QString microphoneSpeaker() const;
    QString systemSpeaker() const;
    QString counterpartDisclosure() const;
    bool canCopyTranscript() const { return !environment_.segments().isEmpty(); }
    bool didCopyTranscript() const { return didCopyTranscript_; }
    // Copies the transcript to the clipboard; the copied label shows for 1.6 s.
    Q_INVOKABLE void copyTranscript();
    QString sessionWarningText() const { return environment_.sessionWarning().value_or(QString()); }
    // Opens the library and stops the recording.
    Q_INVOKABLE void finish();

    // ---- update banner
    bool showsUpdate() const;
    QString updateTitle() const;
    QString updateNotes() const;
    // Only an https address, or http to this machine: a manifest must not make
    // the desktop open a file or start a program.
    bool showsUpdateLink() const;
    Q_INVOKABLE void openUpdateLink();

    // ---- footer
    bool showsAccount() const { return environment_.signedInUser().has_value(); }
    QString accountInitials() const;
    QString accountText() const;
    QString accountHelp() const;
    // One or two capitals from the name, else the e-mail's part before "@", else the subject.
    static QString initials(const auth::AuthUser& user);
    bool showsSettings() const { return environment_.canOpenSettings(); }
    bool canQuit() const { return !environment_.isSavingBeforeQuit(); }
    Q_INVOKABLE void signIn() { environment_.signIn(); }
    Q_INVOKABLE void signOut() { environment_.signOut(); }
    Q_INVOKABLE void openLibrary() { environment_.openLibrary(std::nullopt); }
    Q_INVOKABLE void openAccount() { environment_.openAccount(); }
    Q_INVOKABLE void openSettings() { environment_.openSettings(); }
    Q_INVOKABLE void quit();

    RecordingInProgressCardModel* recordingCard() const { return recordingCard_; }
    // The card must outlive the model.
    void setRecordingCard(RecordingInProgressCardModel* card);

Q_SIGNALS:
    void recordingCardChanged();
    void sectionsChanged();
    void suggestionChanged();
    void manualTitleChanged();
    void preflightChanged();
    void unsavedChanged();
    void templatesChanged();
    void recentsChanged();
    void recordingChanged();
    void tickChanged();
    void levelsChanged();
    void transcriptChanged();
    void didCopyTranscriptChanged();
    void updateChanged();

private:
    QCoro::Task<> runShowingTask();
    bool mayCheckDisk() const;
    QCoro::Task<> checkDisk();
    void scheduleTick();
    void onTick();
    void scheduleRecentsReload();
    // The recents as the store has them now; nothing when it cannot be read.
    std::optional<QList<library::ListedMeeting>> readRecents() const;
    void connectTemplates();
    std::optional<QString> selectedTemplate() const;

    MenuBarEnvironment& environment_;
    library::MeetingStore& store_;
    const Clock& clock_;
    QString manualTitle_;
    bool didCopyTranscript_ = false;
    Date tick_;
    std::unique_ptr<capture::DiskPreflight> preflight_;
    // Filled at the first question, which may come from a const reader (a view's binding).
    mutable QList<library::ListedMeeting> recents_;
    mutable bool recentsRead_ = false;
    bool isShown_ = false;
    bool recentsReloadPending_ = false;
    TimerHandle tickTimer_;
    WorkCompletion showingDone_;
    NoteTemplateList* connectedTemplates_ = nullptr;
    RecordingInProgressCardModel* recordingCard_ = nullptr;
};

} // namespace talvo::desk
