/*
 * Keeps the deal link and the objective progress in step with the deal linked in the session.
 * During a run, changes enter the link as events through apply, and the progress is then synced
 * from the link's objectives and the scope. Candidates arrive from an asynchronous call started by
 * requestCandidates. A confirmed one is written to the session, where syncLinkedDeal picks it up
 * like a deal linked in any other way. The end of a run takes two separate resets, stop for the
 * link and forgetProgress for the objectives.
 */
#include "Talvo_Desk/Copilot/CopilotDealFollower.h"

#include "Talvo_Desk/Copilot/CopilotParts.h"

#include <QPointer>

namespace talvo::desk {

using namespace coach;
using namespace copilotparts;

CopilotDealFollower::CopilotDealFollower(const CopilotRunView& view, CopilotSession& session, CopilotService& service,
                                         QObject* parent)
    : QObject(parent), view_(view), session_(session), service_(service)
{
}

void CopilotDealFollower::setTask(std::optional<TaskHandle>& field, std::optional<TaskHandle> value)
{
    copilotparts::setTask(*this, field, std::move(value), &CopilotDealFollower::tasksChanged);
}

void CopilotDealFollower::cancelTask(std::optional<TaskHandle>& field)
{
    copilotparts::cancelTask(*this, field, &CopilotDealFollower::tasksChanged);
}

// The signal goes out for every event, even one that leaves the link as it was. Progress is not
// touched here, so an event that can change the objectives or the stage needs
// syncObjectiveProgress after it.
void CopilotDealFollower::apply(const CopilotDealLink::Event& event)
{
    link_.reduce(event);
    Q_EMIT dealLinkChanged();
}

void CopilotDealFollower::requestCandidates()
{
    if (!view_.run() || !view_.isRecording() || view_.isStoppedForAccountChange())
        return;
    const std::optional<capture::DetectedMeeting> meeting = session_.sourceMeeting();
    if (!meeting)
        return;
    QList<CopilotAttendee> attendees;
    for (const meeting::MeetingAttendee& attendee : meeting->attendees)
        attendees.append(CopilotAttendee{attendee.email, attendee.isSelf});
    const QStringList emails = CopilotDealMatching::candidateEmails(attendees, view_.currentEmail());
    if (!CopilotDealMatching::shouldRequestCandidates(view_.effectiveChoice(), !view_.unavailableReason(),
                                                      view_.proposeDealFromCalendar(), emails,
                                                      link_.hasRequestedCandidates))
        return;
    apply(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::requestingCandidates));
    const DealCandidatesRequest request = DealCandidatesRequest::make(emails, meeting->title);
    calendarTitle_ = request.title;
    // The handle is stored before the call because a QCoro task runs at once up to its first
    // suspension. An answer that came without suspending would otherwise clear the field first and
    // leave a finished handle in it.
    TaskHandle handle;
    setTask(task_, handle);
    candidatesCall(request, view_.generation(), handle);
}

// The request is taken by value, since the coroutine goes on after requestCandidates has returned
// and its locals are gone.
QCoro::Task<> CopilotDealFollower::candidatesCall(DealCandidatesRequest request, qint64 generation, TaskHandle handle)
{
    QPointer<CopilotDealFollower> self(this);
    const Outcome<DealCandidatesResponse> outcome =
        co_await outcomeOf(service_.dealCandidates(request, handle.token()));
    // The pointer is tested first, as view_ can be read only while this object lives. An answer
    // sent in generation 4 that arrives in generation 5 changes nothing, not even task_, which may
    // hold the new run's handle by then.
    if (!self || self->view_.generation() != generation)
        co_return;
    if (task_ == std::optional(handle))
        setTask(task_, std::nullopt);
    if (const auto* error = std::get_if<CopilotServiceError>(&outcome)) {
        apply(CopilotDealLink::Event::of(CopilotDealLink::Event::Kind::candidatesFailed));
        qCInfo(lcCopilot).noquote() << QStringLiteral("Candidati deal non letti (%1)").arg(describe(*error));
        co_return;
    }
    apply(CopilotDealLink::Event::candidatesLoaded(std::get<DealCandidatesResponse>(outcome).candidates));
}

void CopilotDealFollower::confirm(const CopilotDealCandidate& candidate)
{
    if (!view_.run() || !view_.isRecording() || view_.isStoppedForAccountChange() || !candidate.copilotAllowed)
        return;
    // seen_ is left alone, so the next syncLinkedDeal finds the new id in the session, sends
    // linkedDealChanged and syncs the objectives.
    apply(CopilotDealLink::Event::confirm(candidate));
    session_.linkDeal(candidate.dealId, candidate.title);
}

// The first pass of a call only takes note of the deal and returns false, whether or not one is
// linked. If it finds no deal and d1 is linked later, the next pass returns true and the one after
// it false.
bool CopilotDealFollower::syncLinkedDeal()
{
    if (!view_.run())
        return false;
    const std::optional<QString> linked = session_.linkedDealID();
    if (seen_.matches(linked))
        return false;
    const bool firstPass = !seen_.isSeen();
    // The marker moves before the event is applied: a slot on dealLinkChanged that calls back into
    // this method then finds a match and returns.
    seen_ = LinkedDealMarker::seen(linked);
    apply(CopilotDealLink::Event::linkedDealChanged(linked));
    syncObjectiveProgress();
    if (firstPass)
        return false;
    qCInfo(lcCopilot).noquote() << QStringLiteral("Copilota: deal %1 a call in corso")
                                       .arg(linked ? QStringLiteral("collegato") : QStringLiteral("scollegato"));
    return true;
}

void CopilotDealFollower::addObjective(const QString& text)
{
    if (!view_.run() || !view_.isRecording())
        return;
    apply(CopilotDealLink::Event::objectiveAdded(text));
    syncObjectiveProgress();
}

void CopilotDealFollower::removeObjective(const QString& id)
{
    apply(CopilotDealLink::Event::objectiveRemoved(id));
    syncObjectiveProgress();
}

// The deal comes from the session and the stage from the link. Deal d7 with no stage in force
// gives "d7:none".
QString CopilotDealFollower::objectiveScope() const
{
    const std::optional<QString> deal = session_.linkedDealID();
    const std::optional<QString> stage = link_.stageKeyInForce();
    return deal.value_or(QStringLiteral("none")) + u':' + stage.value_or(QStringLiteral("none"));
}

void CopilotDealFollower::syncObjectiveProgress()
{
    // A link without objective inputs is synced as an empty list rather than skipped, so the
    // progress also follows the loss of its objectives.
    objectiveProgress_.sync(link_.objectiveInputs().value_or(QList<CallObjectiveInput>()), objectiveScope());
    Q_EMIT objectiveProgressChanged();
}

void CopilotDealFollower::applyObjectiveStatus(const QList<CallObjectiveOutcome>& statuses,
                                               const QList<CallObjectiveInput>& sent,
                                               const std::optional<QString>& scope)
{
    objectiveProgress_.apply(statuses, sent, scope);
    Q_EMIT objectiveProgressChanged();
}

// With the marker back at not yet seen, the next syncLinkedDeal counts as a first pass and does
// not report a change during the call.
void CopilotDealFollower::forgetProgress()
{
    seen_ = LinkedDealMarker::notYetSeen();
    setObserved(*this, objectiveProgress_, CallObjectiveProgress(), &CopilotDealFollower::objectiveProgressChanged);
}

// Leaves the progress and the marker in place, so the objectives reached can still be read until
// forgetProgress.
void CopilotDealFollower::stop()
{
    cancelTask(task_);
    setObserved(*this, link_, CopilotDealLink(), &CopilotDealFollower::dealLinkChanged);
    calendarTitle_.reset();
}

// Only signals the cancellation: the field keeps its handle and tasksChanged is not emitted.
void CopilotDealFollower::cancelTasks() const
{
    if (task_)
        task_->cancel();
}

// The seller's own choice of stage goes before the resolved one. With selectable stages a, b, c, a
// resolved b and a chosen c, the record holds c with its label and b as the previous stage. The
// first stage of the list gets no previous one.
std::optional<meeting::MeetingCallStage> CopilotDealFollower::meetingCallStage() const
{
    if (!link_.stage)
        return std::nullopt;
    const CallStageResolution& stage = *link_.stage;
    const QString key = link_.chosenStageKey.value_or(stage.chosen.key);
    const QList<CallStageOpenRef> selectable = stage.selectableStages();
    meeting::MeetingCallStage record;
    record.callStageKey = key;
    // The resolved stage's label is the starting value and stays when no selectable stage has the
    // key.
    record.callStageLabel = stage.chosen.label;
    for (qsizetype i = 0; i < selectable.size(); ++i) {
        if (selectable[i].key != key)
            continue;
        record.callStageLabel = selectable[i].label;
        if (i > 0)
            record.previousStageKey = selectable[i - 1].key;
        break;
    }
    if (stage.next) {
        record.suggestedStageKey = stage.next->key;
        record.suggestedStageLabel = stage.next->label;
    }
    for (const CallObjective& objective : link_.objectives)
        record.objectives.append(meeting::MeetingCallStage::Objective{objective.id, objective.text});
    if (!record.hasContent())
        return std::nullopt;
    return record;
}

} // namespace talvo::desk

#include "moc_CopilotDealFollower.cpp"
