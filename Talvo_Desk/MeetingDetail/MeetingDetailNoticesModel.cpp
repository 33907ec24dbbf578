/*
 * Builds the ordered list of notices for the shown meeting, mixing what is derived from the
 * meeting and the environment with one stored message, the feedback of the last action. The list
 * is made anew at each read, and the order of the appends is the order on screen. Actions set the
 * feedback through showFeedbackAbout(), which drops a message for a meeting no longer shown, while
 * the translation's message comes in by its own path, which remembers the last one seen. The
 * recovery callout is a separate object owned here and swapped as a whole.
 */
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MeetingDetail/LocalTranscriptionOffer.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"

#include <QUrl>
#include <QVariantMap>

namespace talvo::desk {

namespace {

using designkit::CalloutTone;
using library::CaptureState;
using library::DeliveryState;

// The kind is what readers go by: hasNotices() looks for "failureHint" by this name, so a renamed
// kind must be changed there too. The tone travels as a plain int inside the variant.
QVariantMap detailNotice(const QString& kind, const QString& text, CalloutTone tone)
{
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("text"), text},
            {QStringLiteral("tone"), static_cast<int>(tone)}};
}

// The host is found only when the origin has a scheme; without one QUrl takes the text for a path
// and the host is empty.
QString detailHostOf(const QString& origin) { return QUrl(origin).host(); }

} // namespace

MeetingDetailNoticesModel::MeetingDetailNoticesModel(MeetingDetailViewModel& detail, QObject* parent)
    : ViewPartModel(parent), detail_(detail)
{
    takeFirstLook();
}

MeetingDetailNoticesModel::~MeetingDetailNoticesModel() = default;

std::optional<QString> MeetingDetailNoticesModel::otherBackendNotice() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    MeetingDetailEnvironment& environment = detail_.environment();
    // Silent for a meeting that has no tie to the CRM, since the notice is about where its deal is
    // to be opened.
    if (!meeting || !meeting->isLinkedToCrm() || environment.isOnSelectedBackend(*meeting))
        return std::nullopt;
    const routing::MeetingBackend backend = detail_.meetingBackend();
    QString host;
    // A bound meeting takes the host from the configured pair. One of unknown backend has only its
    // stored origin to go by, and for other kinds the host stays empty.
    if (const auto bound = backend.boundBackend())
        host = environment.backendPair().url(*bound).host();
    else if (backend.kind() == routing::MeetingBackend::Kind::unknown)
        host = detailHostOf(meeting->remoteOrigin().value_or(QString()));
    QString notice = text("mac.detail.otherBackend %@", host);
    // The built-in text when the table has none.
    if (notice.startsWith(QLatin1String("mac.detail.otherBackend")))
        notice = QStringLiteral("Questa riunione è su %1, non sul CRM che l'app usa adesso: la scheda del deal e lo "
                                "spostamento del deal si aprono da lì.")
                     .arg(host);
    return notice;
}

std::optional<MeetingFeedback> MeetingDetailNoticesModel::deliveryFailureHint() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting ? failedDeliveryHint(*meeting, detail_.environment().canTranscribeLocally()) : std::nullopt;
}

QVariantList MeetingDetailNoticesModel::notices() const
{
    QVariantList list;
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return list;
    // First: whatever else the detail shows of it is empty for this reason.
    if (meeting->isUnreadable())
        list.append(detailNotice(QStringLiteral("unreadable"), text("mac.detail.unreadable"), CalloutTone::error));
    // At most one entry, as there is a single feedback_ slot and a new message overwrites the old
    // one.
    if (feedback_)
        list.append(detailNotice(QStringLiteral("feedback"), feedback_->text, feedback_->tone));
    // Goes away once the meeting is delivered. The text is empty because this kind is drawn by its
    // own view from the callout.
    if (meeting->captureState() == CaptureState::recovered && meeting->deliveryState() != DeliveryState::delivered)
        list.append(detailNotice(QStringLiteral("recovered"), QString(), CalloutTone::info));
    if (meeting->systemAudioMissing())
        list.append(detailNotice(QStringLiteral("onlyMic"), text("mac.detail.onlyMic"), CalloutTone::warning));
    if (const auto disclosure = meeting->speakerDisclosure())
        list.append(detailNotice(QStringLiteral("speakerDisclosure"), *disclosure, CalloutTone::info));
    if (const auto error = meeting->deliveryError())
        list.append(detailNotice(QStringLiteral("deliveryError"), *error, CalloutTone::error));
    if (const auto notice = otherBackendNotice())
        list.append(detailNotice(QStringLiteral("otherBackend"), *notice, CalloutTone::info));
    if (const auto failure = detail_.environment().localTranscriptionFailureMessage(*meeting))
        list.append(detailNotice(QStringLiteral("localTranscription"), *failure, CalloutTone::error));
    if (const auto hint = deliveryFailureHint())
        list.append(detailNotice(QStringLiteral("failureHint"), hint->text, hint->tone));
    return list;
}

bool MeetingDetailNoticesModel::hasNotices() const
{
    // The failure hint alone never opens the block.
    const QVariantList list = notices();
    // Goes by the kind, not the count: a list of feedback and failureHint opens the block, a list
    // of failureHint alone does not.
    for (const QVariant& entry : list)
        if (entry.toMap().value(QStringLiteral("kind")).toString() != QLatin1String("failureHint"))
            return true;
    return false;
}

void MeetingDetailNoticesModel::showFeedback(const MeetingFeedback& message)
{
    feedback_ = message;
    // The whole detail is refreshed, not just this model, so an action calling this needs no
    // refresh of its own for the notice to appear.
    detail_.refresh();
}

void MeetingDetailNoticesModel::showFeedbackAbout(const QString& meetingID, const MeetingFeedback& message)
{
    if (detail_.meetingID() == meetingID)
        showFeedback(message);
}

// lastTranslationFeedback_ is kept, so a translation message cleared here does not return when the
// same one is handed in again.
void MeetingDetailNoticesModel::clearFeedback()
{
    feedback_.reset();
    detail_.refresh();
}

void MeetingDetailNoticesModel::takeTranslationFeedback(const std::optional<MeetingFeedback>& message, bool shows)
{
    // Only a change counts. If message A was shown and then replaced by a send's outcome,
    // receiving A again leaves that outcome in place; after an empty message, A counts as new and
    // shows again.
    if (message == lastTranslationFeedback_)
        return;
    lastTranslationFeedback_ = message;
    // An empty message is noted but does not clear the feedback, which may come from another
    // action. There is no refresh here, so the caller has to see to one.
    if (shows && message)
        feedback_ = message;
}

void MeetingDetailNoticesModel::setRecoveredCallout(std::unique_ptr<RecoveredMeetingCalloutModel> callout)
{
    // The new callout, which may be null, is in place before the refresh, so a view reacting to
    // the signal already reads the new one while the old is still alive.
    std::unique_ptr<RecoveredMeetingCalloutModel> replaced = std::exchange(recoveredCallout_, std::move(callout));
    refresh();
    // The views drop the old callout on the signal; deleted at once, a view
    // still holding it would read a deleted object.
    if (replaced)
        replaced.release()->deleteLater();
}

} // namespace talvo::desk

#include "moc_MeetingDetailNoticesModel.cpp"
