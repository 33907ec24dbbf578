/*
 * Turns the coach's summary into the card's texts, tone and checklist rows. Apart from the
 * follow-up, what the card shows goes through summary(), which yields a value only when the
 * environment's summary carries the id of the meeting shown; otherwise the texts are empty and the
 * card is hidden. setMeeting only stores the meeting, so refresh has to come after it.
 */
#include "Talvo_Desk/NotesPanel/MissedCoachingCardModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/CopilotLabels.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/InCall/CopilotChecklistModel.h"

#include <QStringList>

namespace talvo::desk {

namespace {

using designkit::CalloutTone;

} // namespace

MissedCoachingCardModel::MissedCoachingCardModel(FinishedMeetingEnvironment& environment, LibraryNavigation* navigation,
                                                 QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , navigation_(navigation)
    , missedChecklist_(std::make_unique<CopilotChecklistModel>([this] {
        // The checklist pulls its rows through this callback. It uses only environment_ and
        // meeting_, both declared before missedChecklist_ and so already built when the checklist
        // is made. Without a matching summary the content stays empty.
        CopilotChecklistModel::Content content;
        if (const std::optional<CoachCallSummary> s = summary())
            content.items = s->missedItems;
        return content;
    }))
{
}

MissedCoachingCardModel::~MissedCoachingCardModel() = default;

void MissedCoachingCardModel::refresh()
{
    // The checklist's rows are the summary's items, which the card's texts
    // only count: it reads them again on every refresh.
    Q_EMIT missedChecklist_->changed();
    if (shown_.update(*this))
        Q_EMIT changed();
}

QString MissedCoachingCardModel::missedNextText(const QList<coach::CopilotItem>& items)
{
    QStringList labels;
    for (const coach::CopilotItem& item : items) {
        // Budget wins wherever it stands in the list, and labels gathered before it are dropped:
        // with budget as the third item, the first two are not named.
        if (item.key == coach::CopilotKey::budget)
            return text("mac.copilot.missed.next.budget");
        labels.append(copilotKeyShortLabel(item.key));
    }
    return text("mac.copilot.missed.next %@", labels.join(QStringLiteral(", ")));
}

QString MissedCoachingCardModel::notEvaluatedTextOf(const coach::CopilotNotEvaluatedReason& reason)
{
    using Kind = coach::CopilotNotEvaluatedReason::Kind;
    switch (reason.kind) {
    case Kind::blocked:
        return text("mac.copilot.missed.notEvaluated.blocked");
    case Kind::noChecks:
        return text("mac.copilot.missed.notEvaluated.noChecks");
    case Kind::serverFailed:
        return text("mac.copilot.missed.notEvaluated.serverFailed");
    case Kind::gateUnavailable:
        return text("mac.copilot.missed.notEvaluated.gateUnavailable");
    case Kind::nothingRelevant:
        return text("mac.copilot.missed.notEvaluated.nothingRelevant");
    }
    // Reached only by a kind outside the enum.
    return {};
}

CalloutTone MissedCoachingCardModel::notEvaluatedToneOf(const coach::CopilotNotEvaluatedReason& reason)
{
    using Kind = coach::CopilotNotEvaluatedReason::Kind;
    // Two kinds are warnings; the other three, and a kind added later without a change here, are
    // errors.
    return reason.kind == Kind::noChecks || reason.kind == Kind::nothingRelevant ? CalloutTone::warning
                                                                                 : CalloutTone::error;
}

std::optional<CoachCallSummary> MissedCoachingCardModel::summary() const
{
    if (!meeting_)
        return std::nullopt;
    std::optional<CoachCallSummary> summary = environment_.coachSummary();
    // The environment's summary can be of another meeting than the one shown, so the ids have to
    // match.
    if (!summary || summary->meetingID != meeting_->id())
        return std::nullopt;
    return summary;
}

bool MissedCoachingCardModel::showsMissedCard() const
{
    const auto s = summary();
    // One of the three is enough. A summary of a single-track call with none of them shows no
    // card, and so no single-track notice either.
    return s && (!s->missedItems.isEmpty() || !s->objections.isEmpty() || s->notEvaluated);
}

QString MissedCoachingCardModel::notEvaluatedText() const
{
    const auto s = summary();
    return s && s->notEvaluated ? notEvaluatedTextOf(*s->notEvaluated) : QString();
}

int MissedCoachingCardModel::notEvaluatedTone() const
{
    const auto s = summary();
    return s && s->notEvaluated ? static_cast<int>(notEvaluatedToneOf(*s->notEvaluated)) : -1;
}

bool MissedCoachingCardModel::showsSingleTrackNotice() const
{
    const auto s = summary();
    // The order matters: showsMissedCard is true only with a summary, so s is dereferenced only
    // when it holds one.
    return showsMissedCard() && s->singleTrack;
}

QString MissedCoachingCardModel::objectionsText() const
{
    const auto s = summary();
    if (!s || s->objections.isEmpty())
        return {};
    QStringList labels;
    // Labels follow the summary's order, and a type listed twice is named twice.
    for (coach::CopilotObjectionType type : s->objections)
        labels.append(copilotObjectionTypeLabel(type));
    return text("mac.copilot.missed.objections %@", labels.join(QStringLiteral(", ")));
}

QString MissedCoachingCardModel::missedNextTextNow() const
{
    const auto s = summary();
    // An empty list is stopped here, because missedNextText would otherwise return its sentence
    // with no labels in it.
    return s && !s->missedItems.isEmpty() ? missedNextText(s->missedItems) : QString();
}

QString MissedCoachingCardModel::missedDetailText() const
{
    const auto s = summary();
    return s && !s->missedItems.isEmpty() ? text("mac.copilot.missed.detail %lld", s->missedItems.size()) : QString();
}

QString MissedCoachingCardModel::followUpHelp() const
{
    return meeting_ && !isBlankOrAbsent(meeting_->linkedDealID()) ? text("mac.copilot.missed.prepareFollowUp.deal")
                                                                  : text("mac.copilot.missed.prepareFollowUp.meeting");
}

void MissedCoachingCardModel::prepareFollowUp()
{
    if (!meeting_)
        return;
    const routing::BackendPair& pair = environment_.backendPair();
    // The backend is resolved for this very meeting, from its origin and its CRM link, because the
    // deal's address is built for that backend.
    const auto backend = routing::MeetingBackend::resolve(meeting_->remoteOrigin(), meeting_->isLinkedToCrm(), pair);
    if (const auto deal = routing::BackendLinks::dealURL(backend, meeting_->linkedDealID(), pair)) {
        environment_.openUrl(*deal);
        return;
    }
    // Reached when no deal address could be made. The meeting is selected before the window is
    // raised, so the library already points to it when it comes up.
    if (navigation_)
        navigation_->setSelectedMeetingID(meeting_->id());
    environment_.raiseLibrary();
}

} // namespace talvo::desk

#include "moc_MissedCoachingCardModel.cpp"
