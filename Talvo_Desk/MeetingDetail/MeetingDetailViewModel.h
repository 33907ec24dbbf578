#pragma once

// The detail pane of the library window: one stored meeting in full. It says
// whether the capture-in-progress detail stands in for the body, which
// sections show and in which order, what the header reads (template name,
// title, meta line, attendees, delivery and recovery capsules, the link into
// the CRM), the notices in their fixed order, and what the action row offers
// (send or retry, transcription on this computer, link to a deal or contact,
// share, translate) with its rules. Its actions: the send with the claimed
// list pruned first, the transcription on this computer, the entity picker
// and the re-targeting of the links once it closes, the CRM link, Escape and
// the way back to the list.
//
// Nothing of the meeting is copied: every value is read again from the
// stored record and the environment whenever one of them changes. The model
// owns only the view's state: the working flag, the last message, the
// picker and the links noted when it opened, the deal sheet's flag and the
// chat composer's focus. Main thread only.

#include "BackendRouting/MeetingBackend.h"
#include "DesignKit/Palette.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

class QClipboard;

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class EntityPickerViewModel;
class LibraryNavigation;
class MeetingShareMenuModel;
class RecoveredMeetingCalloutModel;
class SavePanel;
class SpeakingShareModel;

class MeetingDetailViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/DealSheet/EntityPickerViewModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/RecoveryViewModels.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/SpeakingShareModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window for its detail column")
    Q_PROPERTY(bool hasMeeting READ hasMeeting NOTIFY changed)
    Q_PROPERTY(QString meetingID READ meetingID NOTIFY changed)
    Q_PROPERTY(bool showsCaptureInProgress READ showsCaptureInProgress NOTIFY changed)
    // ---- header
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY changed)
    Q_PROPERTY(QString homeShortcutHelp READ homeShortcutHelp CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The recovery's callout of the shown meeting, made by the app; none without one.
    Q_PROPERTY(talvo::desk::RecoveredMeetingCalloutModel* recoveredCallout READ recoveredCallout NOTIFY
                   recoveredCalloutChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString attendeesText READ attendeesText NOTIFY changed)
    Q_PROPERTY(QString windowTitle READ title NOTIFY changed)
    Q_PROPERTY(QString windowSubtitle READ windowSubtitle NOTIFY changed)
    Q_PROPERTY(QString deliveryLabel READ deliveryLabel NOTIFY changed)
    Q_PROPERTY(QString deliveryIcon READ deliveryIcon NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor deliveryTint READ deliveryTint NOTIFY changed)
    Q_PROPERTY(bool showsRecoveredBadge READ showsRecoveredBadge NOTIFY changed)
    Q_PROPERTY(bool showsOpenInCrm READ showsOpenInCrm NOTIFY changed)
    // ---- action row
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool showsSendButton READ showsSendButton NOTIFY changed)
    Q_PROPERTY(QString sendButtonTitle READ sendButtonTitle NOTIFY changed)
    Q_PROPERTY(QString sendHelp READ sendHelp NOTIFY changed)
    Q_PROPERTY(bool sendProminent READ sendProminent NOTIFY changed)
    Q_PROPERTY(bool sendEnabled READ sendEnabled NOTIFY changed)
    Q_PROPERTY(bool showsTranscribeButton READ canTranscribeLocally NOTIFY changed)
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY changed)
    Q_PROPERTY(bool transcribeEnabled READ transcribeEnabled NOTIFY changed)
    Q_PROPERTY(bool transcribeProminent READ transcribeProminent NOTIFY changed)
    Q_PROPERTY(QString linkButtonTitle READ linkButtonTitle NOTIFY changed)
    Q_PROPERTY(bool linkEnabled READ linkEnabled NOTIFY changed)
    Q_PROPERTY(talvo::desk::MeetingShareMenuModel* shareMenu READ shareMenu NOTIFY meetingChanged)
    Q_PROPERTY(talvo::desk::MeetingTranslationModel* translation READ translation CONSTANT)
    Q_PROPERTY(talvo::desk::SpeakingShareModel* speakingShare READ speakingShare CONSTANT)
    // ---- notices: [{kind, text, tone}] in order; kind "recovered" has its own view
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(bool hasNotices READ hasNotices NOTIFY changed)
    // ---- sections
    Q_PROPERTY(bool showsDealAndStage READ showsDealAndStage NOTIFY changed)
    Q_PROPERTY(bool dealSectionHasCallStage READ dealSectionHasCallStage NOTIFY changed)
    Q_PROPERTY(bool showsAiNotes READ showsAiNotes NOTIFY changed)
    // Empty when the chat has no transcript to talk about.
    Q_PROPERTY(QString chatTranscriptID READ chatTranscriptID NOTIFY changed)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
    Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY changed)
    Q_PROPERTY(bool showsTranscriptOnWeb READ showsTranscriptOnWeb NOTIFY changed)
    // ---- view state
    Q_PROPERTY(bool isLinking READ isLinking NOTIFY linkingChanged)
    Q_PROPERTY(talvo::desk::EntityPickerViewModel* picker READ picker NOTIFY linkingChanged)
    Q_PROPERTY(bool isDealSheetOpen READ isDealSheetOpen WRITE setDealSheetOpen NOTIFY viewStateChanged)
    Q_PROPERTY(bool composerFocused READ composerFocused WRITE setComposerFocused NOTIFY viewStateChanged)

public:
    struct Dependencies {
        MeetingDetailEnvironment* environment = nullptr;
        library::MeetingStore* store = nullptr;
        // Followed when given: its selection is the meeting shown.
        LibraryNavigation* navigation = nullptr;
        // Asked where an export goes; none: the share menu has no exports.
        SavePanel* savePanel = nullptr;
        // The application's clipboard when absent.
        QClipboard* clipboard = nullptr;
        // Where the share menu keeps the last export format. Must be given.
        AppSettings* settings = nullptr;
        // The translation's client and busy map; its store is the one above.
        CrmDelivery* delivery = nullptr;
        const Clock* clock = nullptr;
        QLocale locale;
    };

    // The links and backend of a meeting noted when the picker opened.
    struct LinksSnapshot {
        QString meetingID;
        routing::MeetingRelink::Links links;
        routing::MeetingBackend backend = routing::MeetingBackend::unbound();
    };

    // Everything given must outlive the model.
    explicit MeetingDetailViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~MeetingDetailViewModel() override;

    // The meeting shown; none empties the view. Another meeting closes the
    // deal sheet and shows the untranslated note again; the message, the
    // working flag and the noted links stay.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    RecoveredMeetingCalloutModel* recoveredCallout() const { return recoveredCallout_.get(); }
    // Made by the app for each shown meeting; the one it replaces goes once the views let it go.
    void setRecoveredCallout(std::unique_ptr<RecoveredMeetingCalloutModel> callout);
    bool hasMeeting() const { return meeting_ != nullptr; }
    QString meetingID() const;
    bool showsCaptureInProgress() const;

    // ---- header
    QString templateTitle() const;
    static QString homeShortcutHelp();
    QString title() const;
    QString dateText() const;
    QString durationText() const;
    QString attendeesText() const;
    QString windowSubtitle() const;
    QString deliveryLabel() const;
    QString deliveryIcon() const;
    designkit::PaletteColor deliveryTint() const;
    bool showsRecoveredBadge() const;
    routing::MeetingBackend meetingBackend() const;
    // <origin>/transcripts/<id> of the meeting's backend; none without an id
    // or for a meeting that is on no backend or not yet bound to one.
    std::optional<QUrl> crmLink() const;
    bool showsOpenInCrm() const { return crmLink().has_value(); }

    // ---- action row
    bool isWorking() const;
    bool showsSendButton() const;
    QString sendButtonTitle() const;
    QString sendHelp() const;
    bool sendProminent() const;
    bool sendEnabled() const;
    bool canTranscribeLocally() const;
    bool isTranscribing() const;
    bool transcribeEnabled() const;
    bool transcribeProminent() const;
    QString linkButtonTitle() const;
    bool linkEnabled() const;
    MeetingShareMenuModel* shareMenu() const { return shareMenu_.get(); }
    MeetingTranslationModel* translation() const { return translation_.get(); }
    SpeakingShareModel* speakingShare() const { return speakingShare_.get(); }

    // ---- notices
    std::optional<QString> otherBackendNotice() const;
    std::optional<MeetingFeedback> deliveryFailureHint() const;
    QVariantList notices() const;
    bool hasNotices() const;
    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }

    // ---- sections
    bool showsDealAndStage() const;
    bool dealSectionHasCallStage() const;
    bool showsAiNotes() const;
    QString chatTranscriptID() const;
    bool showsNotes() const;
    bool showsTranscript() const;
    bool showsTranscriptOnWeb() const;

    // ---- view state
    bool isLinking() const { return isLinking_; }
    EntityPickerViewModel* picker() const { return picker_.get(); }
    const std::optional<LinksSnapshot>& linksBeforePicker() const { return linksBeforePicker_; }
    bool isDealSheetOpen() const { return isDealSheetOpen_; }
    void setDealSheetOpen(bool open);
    bool composerFocused() const { return composerFocused_; }
    void setComposerFocused(bool focused);

    // ---- actions
    Q_INVOKABLE void goBackToMeetings();
    // Escape: back to the list unless the chat composer or another text
    // field is being edited; true when it went back.
    Q_INVOKABLE bool handleEscape(bool editingText);
    // Ctrl+Return: sends when the send button is there and enabled and the
    // composer has no focus; true when it sent.
    Q_INVOKABLE bool sendShortcut();
    Q_INVOKABLE void sendToCrm() { runSendToCrm(); }
    QCoro::Task<> runSendToCrm();
    Q_INVOKABLE void transcribeLocally() { runLocalTranscription(); }
    QCoro::Task<> runLocalTranscription();
    Q_INVOKABLE void openEntityPicker();
    // The picker's sheet closed, by any means.
    Q_INVOKABLE void closeEntityPicker();
    void relinkAfterPicker();
    Q_INVOKABLE void openInCrm();
    void showFeedback(const QString& text, designkit::CalloutTone tone);

signals:
    void changed();
    void meetingChanged();
    void linkingChanged();
    void viewStateChanged();
    void recoveredCalloutChanged();

private:
    void refresh();
    void followNavigation();
    void setWorking(bool working);
    QString claimedKey() const;

    Dependencies deps_;
    MeetingDetailEnvironment& environment_;
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection meetingConnection_;
    bool sending_ = false;
    std::optional<MeetingFeedback> feedback_;
    bool isLinking_ = false;
    std::optional<LinksSnapshot> linksBeforePicker_;
    bool isDealSheetOpen_ = false;
    bool composerFocused_ = false;
    std::optional<MeetingFeedback> lastTranslationFeedback_;
    std::unique_ptr<EntityPickerViewModel> picker_;
    std::unique_ptr<MeetingShareMenuModel> shareMenu_;
    std::unique_ptr<MeetingTranslationModel> translation_;
    std::unique_ptr<RecoveredMeetingCalloutModel> recoveredCallout_;
    std::unique_ptr<SpeakingShareModel> speakingShare_;
};

} // namespace talvo::desk
