#pragma once

// The review of the meeting that has just ended, as the notes panel shows it
// once the recording stopped: the delivery card (where the meeting stands on
// its way to the CRM, with the automatic sending's countdown and its
// actions), transcription on this computer, the card of what the coach saw
// missing in the call, the call outcome, the notices, and the AI note,
// transcript and notes behind three tabs, with the share menu and the done
// button at the bottom. The cards and the tabs are models of their own,
// which this one holds and refreshes.
//
// Nothing here is kept that the stored meeting or the environment already
// know: every value is derived again from them whenever one of them changes,
// so a delivery started elsewhere (the countdown, the library) shows at once;
// each model signals only when one of its own values reads differently. The
// actions start their work and return; the delivery service stores the
// outcome on the meeting. The review owns only the tab shown (in its tabs),
// whether the user picked it, and the share menu's last message, which goes
// when another meeting is shown. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"
#include "Talvo_Desk/NotesPanel/DeliveryCardModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingTabsModel.h"
#include "Talvo_Desk/NotesPanel/MissedCoachingCardModel.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

class QClipboard;

namespace talvo::desk {

class AppSettings;
class CallOutcomeHolder;
class CallOutcomeModel;
class LibraryNavigation;
class MeetingShareMenuModel;
class SavePanel;

class FinishedMeetingPanelModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CallOutcomeModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/MeetingShareMenuModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel for its finished meeting")
    Q_PROPERTY(bool hasMeeting READ hasMeeting NOTIFY changed)
    Q_PROPERTY(talvo::desk::DeliveryCardModel* delivery READ delivery CONSTANT)
    Q_PROPERTY(talvo::desk::MissedCoachingCardModel* missedCoaching READ missedCoaching CONSTANT)
    Q_PROPERTY(talvo::desk::FinishedMeetingTabsModel* tabs READ tabs CONSTANT)
    // ---- transcription on this computer
    Q_PROPERTY(bool showsTranscribeButton READ showsTranscribeButton NOTIFY changed)
    Q_PROPERTY(bool isTranscribing READ isTranscribing NOTIFY changed)
    // ---- the call outcome block's input
    Q_PROPERTY(bool proposesMove READ proposesMove NOTIFY changed)
    Q_PROPERTY(talvo::desk::CallOutcomeModel* callOutcome READ callOutcome NOTIFY callOutcomeChanged)
    // ---- notices: [{text, tone}] in order
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(talvo::desk::MeetingShareMenuModel* shareMenu READ shareMenu NOTIFY meetingChanged)

public:
    struct Dependencies {
        FinishedMeetingEnvironment* environment = nullptr;
        LibraryNavigation* navigation = nullptr;
        // Asked where an export goes; none: the share menu has no exports.
        SavePanel* savePanel = nullptr;
        // The application's clipboard when absent.
        QClipboard* clipboard = nullptr;
        // Where the share menu keeps the last export format. Must be given.
        AppSettings* settings = nullptr;
    };

    // Everything given must outlive the model.
    explicit FinishedMeetingPanelModel(Dependencies dependencies, QObject* parent = nullptr);
    ~FinishedMeetingPanelModel() override;

    // The meeting shown; none empties the review. Another meeting than the
    // one shown opens on its default tab, the user's pick forgotten.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    bool hasMeeting() const { return meeting_ != nullptr; }

    DeliveryCardModel* delivery() const { return delivery_.get(); }
    MissedCoachingCardModel* missedCoaching() const { return missedCoaching_.get(); }
    FinishedMeetingTabsModel* tabs() const { return tabs_.get(); }

    bool showsTranscribeButton() const;
    bool isTranscribing() const;

    bool proposesMove() const;
    // The block of the meeting shown, made by the environment.
    CallOutcomeModel* callOutcome() const;

    bool showsNotices() const { return !notices().isEmpty(); }
    // The failed delivery's hint, with its tone; none outside a failure.
    std::optional<MeetingFeedback> failedDeliveryHint() const;
    QVariantList notices() const;
    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }

    MeetingShareMenuModel* shareMenu() const { return shareMenu_.get(); }

    Q_INVOKABLE void transcribeLocally();
    // Forgets the finished meeting and closes the panel, on the next turn of the event loop.
    Q_INVOKABLE void done();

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

    FinishedMeetingEnvironment& environment_;
    SavePanel* savePanel_;
    QClipboard* clipboard_;
    AppSettings* settings_;
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection meetingConnection_;
    std::optional<MeetingFeedback> feedback_;
    std::optional<QString> lastPhaseKey_;
    std::unique_ptr<DeliveryCardModel> delivery_;
    std::unique_ptr<MissedCoachingCardModel> missedCoaching_;
    std::unique_ptr<FinishedMeetingTabsModel> tabs_;
    std::unique_ptr<MeetingShareMenuModel> shareMenu_;
    std::unique_ptr<CallOutcomeHolder> callOutcome_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
