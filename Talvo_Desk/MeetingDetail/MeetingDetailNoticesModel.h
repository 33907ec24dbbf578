#pragma once

// The notices of a meeting's detail, in their fixed order: that its stored
// row cannot be read (a damaged library), the last message of an action (the
// send, the transcription here, the share menu, the translation), the
// recovery's callout, the microphone-only warning, the speaker disclosure,
// the delivery's error, the meeting of the other backend, the failed
// transcription here and the hint after a failed delivery. The block opens
// for any of them but the hint alone. The message stays until
// another replaces it; it tells its view only when one of its values reads
// differently. A message belongs to the meeting it was said about: another
// meeting shown drops it, and one that comes late for a meeting no longer
// shown is not said. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"

#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::desk {

class MeetingDetailViewModel;
class RecoveredMeetingCalloutModel;

class MeetingDetailNoticesModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/RecoveryViewModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail")
    // [{kind, text, tone}] in order; kind "recovered" has its own view.
    Q_PROPERTY(QVariantList notices READ notices NOTIFY changed)
    Q_PROPERTY(bool hasNotices READ hasNotices NOTIFY changed)
    // The recovery's callout of the shown meeting, made by the app; none without one.
    Q_PROPERTY(talvo::desk::RecoveredMeetingCalloutModel* recoveredCallout READ recoveredCallout NOTIFY changed)

public:
    // The detail must outlive the model.
    explicit MeetingDetailNoticesModel(MeetingDetailViewModel& detail, QObject* parent = nullptr);
    ~MeetingDetailNoticesModel() override;

    QVariantList notices() const;
    bool hasNotices() const;
    std::optional<QString> otherBackendNotice() const;
    std::optional<MeetingFeedback> deliveryFailureHint() const;

    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }
    // The message takes the first place; the detail looks again.
    void showFeedback(const MeetingFeedback& message);
    // The same, only while the meeting of `meetingID` is the one shown: an
    // action's outcome may come after the user moved on.
    void showFeedbackAbout(const QString& meetingID, const MeetingFeedback& message);
    void clearFeedback();
    // Another meeting is shown: the message of the last one goes, without a look.
    void forgetFeedback() { feedback_.reset(); }
    // The translation's message, which replaces the last one when it is new;
    // `shows` false only notes it (the one a meeting comes with).
    void takeTranslationFeedback(const std::optional<MeetingFeedback>& message, bool shows);

    RecoveredMeetingCalloutModel* recoveredCallout() const { return recoveredCallout_.get(); }
    // Made by the app for each shown meeting; the one it replaces goes once the views let it go.
    void setRecoveredCallout(std::unique_ptr<RecoveredMeetingCalloutModel> callout);

private:
    MeetingDetailViewModel& detail_;
    std::optional<MeetingFeedback> feedback_;
    std::optional<MeetingFeedback> lastTranslationFeedback_;
    std::unique_ptr<RecoveredMeetingCalloutModel> recoveredCallout_;
};

} // namespace talvo::desk
