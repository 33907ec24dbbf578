/*
 * Joins the claimed meeting IDs held by the environment with the panel's meetings, and sends the
 * undelivered ones one at a time. Nothing is cached: title, count and list are computed again on
 * each read, and the environment's noticesChanged is passed on as changed. sendAll takes its list
 * once, updates the persisted waiting list, then awaits one delivery after another and at the end
 * empties the claimed IDs, which hides the notice.
 */
#include "Talvo_Desk/Home/ClaimedMeetingsNotice.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Home/HomeEnvironment.h"

#include <QPointer>
#include <QSet>

namespace talvo::desk {

ClaimedMeetingsNotice::ClaimedMeetingsNotice(HomeEnvironment& environment,
                                             std::function<QList<library::ListedMeeting>()> meetings, QObject* parent)
    : QObject(parent), environment_(environment), meetings_(std::move(meetings))
{
    connect(&environment_, &HomeEnvironment::noticesChanged, this, &ClaimedMeetingsNotice::changed);
}

bool ClaimedMeetingsNotice::isShown() const { return !environment_.claimedMeetingIDs().isEmpty(); }

QString ClaimedMeetingsNotice::title() const
{
    // Counts all claimed meetings, while the send text counts only undelivered ones in the panel:
    // with three claimed and one already delivered, the title says 3 and the button 2.
    return text("mac.library.claimed.title %lld", environment_.claimedMeetingIDs().size());
}

QStringList ClaimedMeetingsNotice::pendingMeetingIDs() const
{
    const QStringList claimedList = environment_.claimedMeetingIDs();
    // None claimed: the meetings are not read (the window's first frame
    // shows this before its whole listing is in).
    if (claimedList.isEmpty())
        return {};
    const QSet<QString> claimed(claimedList.begin(), claimedList.end());
    QStringList pending;
    for (const library::ListedMeeting& meeting : meetings_()) {
        // Other delivery states are left out, so a claimed meeting that was already delivered is
        // not sent twice.
        const bool undelivered = meeting.deliveryState == library::DeliveryState::pending
            || meeting.deliveryState == library::DeliveryState::failed;
        if (undelivered && claimed.contains(meeting.id))
            pending.append(meeting.id);
    }
    return pending;
}

QString ClaimedMeetingsNotice::sendText() const { return text("mac.library.claimed.send %lld", pendingCount()); }

void ClaimedMeetingsNotice::sendAll()
{
    if (isSending_)
        return;
    // Taken once before anything changes, so the IDs removed from the waiting list are exactly
    // those delivered below.
    const QStringList taken = pendingMeetingIDs();
    isSending_ = true;
    emit changed();
    // From now on they no longer wait for an explicit send, even if a delivery fails.
    QSet<QString> waiting = environment_.claimedMeetingsAwaitingExplicitSend();
    for (const QString& id : taken)
        waiting.remove(id);
    environment_.saveClaimedMeetingsAwaitingExplicitSend(waiting);

    // The deliveries run to their end even when the panel goes meanwhile.
    [](QPointer<ClaimedMeetingsNotice> self, QPointer<HomeEnvironment> environment, QStringList ids) -> QCoro::Task<> {
        for (const QString& id : ids) {
            // Checked before each delivery, because the environment may be destroyed while the
            // previous one is awaited.
            if (!environment)
                co_return;
            auto delivering = environment->deliver(id);
            co_await delivering;
        }
        if (environment)
            environment->setClaimedMeetingIDs({});
        if (self) {
            self->isSending_ = false;
            emit self->changed();
        }
    }(QPointer<ClaimedMeetingsNotice>(this), QPointer<HomeEnvironment>(&environment_), taken);
}

void ClaimedMeetingsNotice::dismiss() { environment_.setClaimedMeetingIDs({}); }

} // namespace talvo::desk

#include "moc_ClaimedMeetingsNotice.cpp"
