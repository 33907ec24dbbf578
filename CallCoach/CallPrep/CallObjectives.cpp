/*
 * Cleans, merges and edits the short list of call objectives, and keeps the outcomes reported for
 * them in step with that list. Texts are collapsed when a value is made or decoded, and compared
 * in folded form to find repeats. CallObjectiveProgress expects sync with the objectives before
 * apply with an answer, since apply accepts only statuses whose objective is stored.
 */
#include "CallCoach/CallPrep/CallObjectives.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

#include <QUuid>

namespace talvo::coach {

CallObjectiveInput CallObjectiveInput::make(std::optional<QString> id, const QString& text)
{
    return {std::move(id), collapsedWhitespace(text, CallObjective::maxTextLength)};
}

CallObjective CallObjective::make(QString id, const QString& text, std::optional<QString> methodKey,
                                  CallObjectiveOrigin origin)
{
    return {std::move(id), collapsedWhitespace(text, maxTextLength), std::move(methodKey), origin};
}

QString CallObjective::newID()
{
    // Without braces a UUID starts with a group of eight hexadecimal digits, so the cut falls just
    // before the first dash.
    return QStringLiteral("call-") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toLower();
}

CallObjectiveInput CallObjective::input() const { return CallObjectiveInput::make(id, text); }

void CallObjective::afterDecode()
{
    // Collapsing comes before the check so that a text of blanks alone is refused too.
    text = collapsedWhitespace(text, maxTextLength);
    if (text.isEmpty())
        throw coding::MemberFailure{"text", QStringLiteral("Obiettivo senza testo")};
    // The id made here is new on each decode, so reading the same JSON twice without an id gives
    // two unequal objectives.
    if (id.isEmpty())
        id = newID();
}

CallObjectiveOutcome CallObjectiveOutcome::make(QString id, CallObjectiveStatus status, const QString& evidence)
{
    return {std::move(id), status, collapsedWhitespace(evidence, maxEvidenceLength)};
}

void CallObjectiveOutcome::afterDecode()
{
    // No id can be made up here, unlike for an objective: the id is the only tie between an
    // outcome and its objective.
    if (id.isEmpty())
        throw coding::MemberFailure{"id", QStringLiteral("Esito senza id")};
    evidence = collapsedWhitespace(evidence, maxEvidenceLength);
}

namespace CallObjectivesPolicy {

bool canAddObjective(const QList<CallObjective>& objectives) { return objectives.size() < maxObjectives; }

QList<CallObjective> merge(const QList<CallObjective>& server, const QList<CallObjective>& current,
                           const QSet<QString>& removedIDs)
{
    QList<CallObjective> result;
    QSet<QString> seenIDs;
    QSet<QString> seenTexts;
    auto consider = [&](const CallObjective& objective) {
        if (result.size() >= maxObjectives || removedIDs.contains(objective.id))
            return;
        const QString folded = foldedForMatching(objective.text);
        if (folded.isEmpty())
            return;
        if (seenIDs.contains(objective.id))
            return;
        // The id is marked as seen before the text is checked, so an objective dropped for a
        // repeated text still blocks its id for later entries.
        seenIDs.insert(objective.id);
        if (seenTexts.contains(folded))
            return;
        seenTexts.insert(folded);
        result.append(objective);
    };
    // The server's objectives go first and win both repeats and places: five of them leave no room
    // for the seller's own.
    for (const CallObjective& objective : server)
        consider(objective);
    for (const CallObjective& objective : current)
        if (objective.origin == CallObjectiveOrigin::call)
            consider(objective);
    return result;
}

QList<CallObjective> adding(const QString& text, const QList<CallObjective>& objectives)
{
    const QString normalised = collapsedWhitespace(text, CallObjective::maxTextLength);
    if (normalised.isEmpty() || objectives.size() >= maxObjectives)
        return objectives;
    const QString folded = foldedForMatching(normalised);
    for (const CallObjective& objective : objectives)
        if (foldedForMatching(objective.text) == folded)
            return objectives;
    QList<CallObjective> result = objectives;
    result.append({CallObjective::newID(), normalised, std::nullopt, CallObjectiveOrigin::call});
    return result;
}

QList<CallObjective> removing(const QString& id, const QList<CallObjective>& objectives)
{
    QList<CallObjective> result;
    for (const CallObjective& objective : objectives)
        if (objective.id != id)
            result.append(objective);
    return result;
}

} // namespace CallObjectivesPolicy

void CallObjectiveProgress::sync(const QList<CallObjectiveInput>& newObjectives, const std::optional<QString>& newScope)
{
    if (newScope != scope) {
        objectives.clear();
        outcomes.clear();
        scope = newScope;
    }
    QSet<QString> keptIDs;
    // The comparison covers id and text against the old list, so this must run before objectives
    // is replaced below. An objective that was reworded, or has no id, loses its outcome.
    for (const CallObjectiveInput& objective : newObjectives)
        if (objective.id && objectives.contains(objective))
            keptIDs.insert(*objective.id);
    QList<CallObjectiveOutcome> kept;
    for (const CallObjectiveOutcome& outcome : std::as_const(outcomes))
        if (keptIDs.contains(outcome.id))
            kept.append(outcome);
    outcomes = kept;
    objectives = newObjectives;
}

void CallObjectiveProgress::apply(const QList<CallObjectiveOutcome>& statuses, const QList<CallObjectiveInput>& sent,
                                  const std::optional<QString>& requestScope)
{
    if (requestScope != scope)
        return; // the answer belongs to an older deal or stage
    // The limit counts statuses looked at, not accepted: of seven, the last two are ignored even
    // if some of the first five are skipped.
    const qsizetype count = std::min<qsizetype>(statuses.size(), CallObjectivesPolicy::maxObjectives);
    for (qsizetype i = 0; i < count; ++i) {
        const CallObjectiveOutcome& status = statuses[i];
        const auto stored = std::find_if(objectives.cbegin(), objectives.cend(),
                                         [&](const CallObjectiveInput& o) { return o.id && *o.id == status.id; });
        if (stored == objectives.cend() || !sent.contains(*stored))
            continue; // unknown, or changed after the request left
        const auto sameID = [&](const CallObjectiveOutcome& o) { return o.id == status.id; };
        const bool known = std::any_of(outcomes.cbegin(), outcomes.cend(), sameID);
        // A status with evidence replaces the earlier one, even a met one, and moves to the end of
        // the list.
        if (!status.evidence.isEmpty()) {
            outcomes.removeIf(sameID);
            outcomes.append(status);
        } else if (!known && status.status != CallObjectiveStatus::met) {
            // Without evidence a status only fills a gap and never overwrites. A bare "met" is not
            // recorded at all, so an objective cannot count as met without a quoted reason.
            outcomes.append(status);
        }
    }
}

std::optional<CallObjectiveOutcome> CallObjectiveProgress::outcome(const QString& id) const
{
    for (const CallObjectiveOutcome& o : outcomes)
        if (o.id == id)
            return o;
    return std::nullopt;
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::CallObjectiveInput)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CallObjective)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CallObjectiveOutcome)
