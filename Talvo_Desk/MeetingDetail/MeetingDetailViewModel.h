#pragma once

// The detail pane of the library window: one stored meeting in full. It says
// whether the capture-in-progress detail stands in for the body, follows the
// library's selection, and holds one model for each part of the view: the
// header (template name, title, meta line, attendees, delivery and recovery
// capsules, the link into the CRM), the action row (send or retry,
// transcription on this computer, link to a deal or contact with its picker),
// the notices in their fixed order, which review sections show, and beside
// them the share menu, the translation and the speaking share. Its own are
// what concerns the whole view: Escape and the way back to the list, the send
// shortcut, the deal sheet's flag and the chat composer's focus.
//
// Nothing of the meeting is copied: every value is read again from the
// stored record and the environment whenever one of them changes, and each
// part tells its view only when one of its own values reads differently.
// Main thread only.

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingTranslationModel.h"

#include <QObject>
#include <QtQmlIntegration>

#include <memory>

class QClipboard;

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class AppSettings;
class LibraryNavigation;
class MeetingDetailActionsModel;
class MeetingDetailHeaderModel;
class MeetingDetailNoticesModel;
class MeetingDetailSectionsModel;
class MeetingShareMenuModel;
class SavePanel;
class SpeakingShareModel;

class MeetingDetailViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingDetailActionsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingDetailHeaderModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingDetailSectionsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/SpeakingShareModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window for its detail column")
    Q_PROPERTY(bool hasMeeting READ hasMeeting NOTIFY changed)
    Q_PROPERTY(QString meetingID READ meetingID NOTIFY changed)
    Q_PROPERTY(bool showsCaptureInProgress READ showsCaptureInProgress NOTIFY changed)
    // ---- the parts
    Q_PROPERTY(talvo::desk::MeetingDetailHeaderModel* header READ header CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingDetailActionsModel* actions READ actions CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingDetailNoticesModel* notices READ notices CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingDetailSectionsModel* sections READ sections CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingShareMenuModel* shareMenu READ shareMenu NOTIFY meetingChanged)
    Q_PROPERTY(talvo::desk::MeetingTranslationModel* translation READ translation CONSTANT)
    Q_PROPERTY(talvo::desk::SpeakingShareModel* speakingShare READ speakingShare CONSTANT)
    // ---- view state
    Q_PROPERTY(bool isDealSheetOpen READ isDealSheetOpen WRITE setDealSheetOpen NOTIFY changed)
    Q_PROPERTY(bool composerFocused READ composerFocused WRITE setComposerFocused NOTIFY changed)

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

    // Everything given must outlive the model.
    explicit MeetingDetailViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~MeetingDetailViewModel() override;

    // The meeting shown; none empties the view. Another meeting closes the
    // deal sheet and shows the untranslated note again; the message, the
    // working flag and the noted links stay.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    bool hasMeeting() const { return meeting_ != nullptr; }
    QString meetingID() const;
    bool showsCaptureInProgress() const;
    // Where the meeting is, by its origin and links; unknown without a meeting.
    routing::MeetingBackend meetingBackend() const;

    // ---- the parts
    MeetingDetailHeaderModel* header() const { return header_.get(); }
    MeetingDetailActionsModel* actions() const { return actions_.get(); }
    MeetingDetailNoticesModel* notices() const { return notices_.get(); }
    MeetingDetailSectionsModel* sections() const { return sections_.get(); }
    MeetingShareMenuModel* shareMenu() const { return shareMenu_.get(); }
    MeetingTranslationModel* translation() const { return translation_.get(); }
    SpeakingShareModel* speakingShare() const { return speakingShare_.get(); }

    // What the parts read and act through.
    MeetingDetailEnvironment& environment() const { return environment_; }
    library::MeetingStore* store() const { return deps_.store; }
    // Every part looks at its values again, after any change of what they read.
    void refresh();

    // ---- view state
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

signals:
    void changed();
    void meetingChanged();

private:
    void followNavigation();

    Dependencies deps_;
    MeetingDetailEnvironment& environment_;
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection meetingConnection_;
    bool isDealSheetOpen_ = false;
    bool composerFocused_ = false;
    PropertySnapshot shown_;
    std::unique_ptr<MeetingShareMenuModel> shareMenu_;
    std::unique_ptr<MeetingTranslationModel> translation_;
    std::unique_ptr<SpeakingShareModel> speakingShare_;
    std::unique_ptr<MeetingDetailHeaderModel> header_;
    std::unique_ptr<MeetingDetailActionsModel> actions_;
    std::unique_ptr<MeetingDetailNoticesModel> notices_;
    std::unique_ptr<MeetingDetailSectionsModel> sections_;
};

} // namespace talvo::desk
