/*
 * Counts down for one meeting at a time with a chain of one-second timers, then hands the meeting
 * to the delivery. Once a meeting's audio is final, it is checked against the sending rule, its
 * files are probed, the rule is asked again and only then does the countdown start. The meeting
 * id, the seconds left and the task are set together at the start and cleared together at the end.
 * Each countdown has its own task, carried by its ticks, so a late tick of a cancelled countdown
 * cannot disturb the one that replaced it.
 */
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "Support/Observed.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"

#include <QPointer>

namespace talvo::desk {

AutoDeliveryCountdown::AutoDeliveryCountdown(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services))
{
}

AutoDeliveryCountdown::~AutoDeliveryCountdown()
{
    if (task_)
        task_->cancel();
}

// The meeting must not be null. The cancel without an argument also ends a countdown of this same
// meeting, so starting it twice begins again from five.
void AutoDeliveryCountdown::start(const library::StoredMeetingPtr& meeting)
{
    cancel();
    setObserved(*this, meetingID_, std::optional<QString>(meeting->id()), &AutoDeliveryCountdown::meetingIDChanged);
    setObserved(*this, countdown_, std::optional<int>(countdownSeconds), &AutoDeliveryCountdown::countdownChanged);
    const EnvironmentTask task;
    setObserved(*this, task_, std::optional<EnvironmentTask>(task), &AutoDeliveryCountdown::taskChanged);
    countDown(task, meeting);
}

void AutoDeliveryCountdown::cancel(const library::StoredMeetingPtr& meeting)
{
    // With no countdown running meetingID_ is empty and differs from every id, so this returns
    // then too.
    if (meeting && meetingID_ != meeting->id())
        return;
    // This only marks the task. Its pending tick, at most a second away, sees the mark, changes
    // nothing and reports the task finished, so whoever awaits the task may wait that long.
    if (task_)
        task_->cancel();
    setObserved(*this, task_, std::optional<EnvironmentTask>(), &AutoDeliveryCountdown::taskChanged);
    setObserved(*this, countdown_, std::optional<int>(), &AutoDeliveryCountdown::countdownChanged);
    setObserved(*this, meetingID_, std::optional<QString>(), &AutoDeliveryCountdown::meetingIDChanged);
}

void AutoDeliveryCountdown::countDown(EnvironmentTask task, library::StoredMeetingPtr meeting)
{
    if (task.isCancelled())
        return;
    const std::optional<int> left = countdown_;
    // The wait comes before the decrement, so 5 stands for a full second. The ticks then set 4, 3,
    // 2, 1 and 0, and the fifth one, having set 0, falls through to the delivery at once: five
    // seconds in all.
    if (left && *left > 0) {
        // A tick of the countdown's own: it goes with it, and a cancelled countdown does nothing more.
        services_.clock.after(std::chrono::seconds(1), this, [this, task, meeting, left] {
            if (task.isCancelled()) {
                task.done().markFinished();
                return;
            }
            setObserved(*this, countdown_, std::optional<int>(*left - 1), &AutoDeliveryCountdown::countdownChanged);
            countDown(task, meeting);
        });
        return;
    }
    // Cleared before the delivery begins: from here on cancel() no longer reaches this meeting,
    // and a new countdown can start while it is being sent. The parameter keeps its own copy of
    // the task for the delivery to finish.
    setObserved(*this, countdown_, std::optional<int>(), &AutoDeliveryCountdown::countdownChanged);
    setObserved(*this, meetingID_, std::optional<QString>(), &AutoDeliveryCountdown::meetingIDChanged);
    setObserved(*this, task_, std::optional<EnvironmentTask>(), &AutoDeliveryCountdown::taskChanged);
    deliverCountedDown(task, meeting);
}

QCoro::Task<> AutoDeliveryCountdown::deliverCountedDown(EnvironmentTask task, library::StoredMeetingPtr meeting)
{
    // A meeting sent by hand meanwhile is not sent again.
    if (meeting->deliveryState() == library::DeliveryState::pending) {
        auto delivering = services_.delivery.deliver(meeting, services_.store.mainContext());
        // The delivery's answer is not read, so the task finishes alike whether the meeting was
        // sent or refused. After this wait only the coroutine's own copy of the task is used,
        // never a member, as the countdown may be gone by then.
        co_await delivering;
    }
    task.done().markFinished();
}

std::optional<int> AutoDeliveryCountdown::countdownFor(const library::StoredMeeting& meeting) const
{
    if (meetingID_ && *meetingID_ == meeting.id())
        return countdown_;
    return std::nullopt;
}

// Asks neither about claimed meetings nor about the audio, so a yes here can still end without a
// countdown once the meeting is considered.
bool AutoDeliveryCountdown::countsDownMeetingsOf(const std::optional<QString>& ownerSubject) const
{
    return services_.settings.autoDeliverAfterMeeting()
        && library::OwnershipPolicy::ownership(ownerSubject, services_.ownership.currentOwnerSubject())
        == library::MeetingOwnership::mine;
}

bool AutoDeliveryCountdown::mayCountDown(const library::StoredMeeting& meeting) const
{
    // A failed send is the resumption's to make again, not the countdown's.
    return library::DeliveryQueue::selfSend(meeting,
                                            {services_.ownership.currentOwnerSubject(),
                                             services_.settings.claimedMeetingsAwaitingExplicitSend(),
                                             services_.settings.autoDeliverAfterMeeting()})
        == library::DeliveryQueue::SelfSend::first;
}

// A meeting that cannot be read or is not found ends this quietly. For one that is found the hold
// is lifted first, even if the meeting is then not counted down.
void AutoDeliveryCountdown::audioDidFinalize(const QString& meetingID)
{
    library::StoredMeetingPtr meeting;
    try {
        meeting = services_.store.mainContext().fetch(meetingID);
    } catch (const std::exception&) {
        return;
    }
    if (!meeting)
        return;
    // A send refused while the files were closing no longer has a reason to stand.
    services_.delivery.liftHold(meeting, CrmDelivery::DeliveryError::Kind::audioStillClosing,
                                services_.store.mainContext(), "audio-finalized");
    // The lambda captures nothing on purpose: captures would live in the temporary closure, which
    // is destroyed at the end of this statement, while parameters are copied into the coroutine's
    // frame and last through its waits. Nobody awaits the returned task.
    [](QPointer<AutoDeliveryCountdown> self, library::StoredMeetingPtr found) -> QCoro::Task<> {
        if (!self)
            co_return;
        auto considering = self->consider(std::move(found));
        co_await considering;
    }(QPointer<AutoDeliveryCountdown>(this), meeting);
}

QCoro::Task<> AutoDeliveryCountdown::consider(library::StoredMeetingPtr meeting)
{
    QPointer<AutoDeliveryCountdown> self(this);
    if (!meeting || meeting->isDeletedFromContext() || !meeting->isAttachedToContext())
        co_return;
    // Asked before the files are probed, and again after, since the probe takes its time.
    if (!mayCountDown(*meeting))
        co_return;
    auto checking =
        services_.delivery.audioGateVerdict(meeting, services_.session.audioClosing().isClosing(meeting->id()));
    const auto verdict = co_await checking;
    // A verdict is a reason to refuse, so an empty one lets the meeting through. The pointer is
    // tested first because the lines below use members.
    if (!self || verdict)
        co_return;
    library::StoredMeetingPtr fetched;
    try {
        // Read again by id, since the meeting may have been deleted or changed during the probe.
        // The rule below also reads the account, the claimed meetings and the setting afresh, so
        // signing out meanwhile prevents the countdown.
        fetched = services_.store.mainContext().fetch(meeting->id());
    } catch (const std::exception&) {
        co_return;
    }
    if (!fetched || !mayCountDown(*fetched))
        co_return;
    start(fetched);
}

} // namespace talvo::desk

#include "moc_AutoDeliveryCountdown.cpp"
