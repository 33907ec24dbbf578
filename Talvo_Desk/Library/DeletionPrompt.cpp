/*
 * Turns the summary of the deletion candidates into a confirmation, a refusal or nothing, and the
 * result of a trash operation into a notice. DeletionPrompt::make settles the cases in a fixed
 * order: no candidates, then a busy meeting, then the wording by kind, number and risk. The risk
 * is worked out once and decides both the warning text and isStrong. Refusals before and after an
 * operation take their sentence from the same trashBusyText, so they read alike.
 */
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include "Support/Texts.h"

namespace talvo::desk {

using library::DeletionCandidate;
using library::DeletionDecision;
using library::DeletionRisk;
using library::DeletionSummary;
using library::MeetingBusyReason;

QString trashBusyText(MeetingBusyReason reason)
{
    switch (reason) {
    case MeetingBusyReason::recording:
        return text("mac.trash.busy.recording");
    case MeetingBusyReason::delivering:
        return text("mac.trash.busy.delivering");
    case MeetingBusyReason::aiExtraction:
        return text("mac.trash.busy.aiExtraction");
    case MeetingBusyReason::localTranscription:
        return text("mac.trash.busy.localTranscription");
    case MeetingBusyReason::finishedPanelOpen:
        return text("mac.trash.busy.finishedPanel");
    }
    // Reached only by a value that matches none of the cases; the caller then gets an empty text.
    return {};
}

namespace {

QString singleDisplayTitle(const DeletionCandidate& candidate)
{
    // A title of blanks only counts as missing, so the dialogue never quotes an empty name.
    const QString trimmed = candidate.title.trimmed();
    return trimmed.isEmpty() ? text("mac.trash.untitled") : trimmed;
}

// The risk is a set of bits, so one value can hold several members and each is tested by its mask.
bool has(DeletionRisk risk, qint64 member) { return (risk.rawValue & member) != 0; }

// One warning sentence for a single meeting, by what it risks.
QString singleWarning(DeletionRisk risk, bool purge)
{
    const bool notDelivered = has(risk, DeletionRisk::notDelivered);
    const bool onlyLocal = has(risk, DeletionRisk::onlyLocal);
    if (notDelivered && onlyLocal)
        return purge ? text("mac.trash.purge.strong.both") : text("mac.trash.confirm.strong.both");
    if (notDelivered)
        return purge ? text("mac.trash.purge.strong.notDelivered") : text("mac.trash.confirm.strong.notDelivered");
    // The last case is not tested: the caller must pass a risk that is not empty, or a harmless
    // meeting would be described as existing only locally.
    return purge ? text("mac.trash.purge.strong.onlyLocal") : text("mac.trash.confirm.strong.onlyLocal");
}

// One line per risk that several meetings run, with how many run it.
QString riskLines(const DeletionSummary& summary)
{
    // Counts of zero leave their line out: 2 not delivered and 0 only local give a single line
    // without a line break.
    QStringList lines;
    if (summary.notDeliveredCount >= 1)
        lines.append(text("mac.trash.confirm.many.notDelivered %lld", summary.notDeliveredCount));
    if (summary.onlyLocalCount >= 1)
        lines.append(text("mac.trash.confirm.many.onlyLocal %lld", summary.onlyLocalCount));
    return lines.join(u'\n');
}

QString paragraphs(const QString& first, const QString& second) { return first + QStringLiteral("\n\n") + second; }

} // namespace

DeletionPrompt::Outcome DeletionPrompt::make(Kind kind, const QList<DeletionCandidate>& candidates)
{
    // The default Outcome is of kind nothing, so no dialogue is due for an empty selection.
    if (candidates.isEmpty())
        return {};
    const DeletionSummary summary = DeletionSummary::of(candidates);
    // A busy meeting blocks every kind, the second confirmation of a purge too.
    if (summary.decision.kind == DeletionDecision::Kind::blocked && summary.decision.reason)
        return {Outcome::Kind::blocked, std::nullopt, trashBusyText(*summary.decision.reason)};

    // Any decision other than confirmStrong yields an empty risk, so the code below needs to test
    // only risk.isEmpty().
    const DeletionRisk risk =
        summary.decision.kind == DeletionDecision::Kind::confirmStrong ? summary.decision.risk : DeletionRisk{};
    const bool single = candidates.size() == 1;

    DeletionPrompt prompt;
    // Prompts compare by id alone, so two prompts built from the same meetings are still different
    // ones.
    prompt.id = QUuid::createUuid();
    prompt.kind = kind;
    // Keeps ids rather than the candidates: whoever carries out the confirmed action looks the
    // meetings up by them.
    for (const DeletionCandidate& candidate : candidates)
        prompt.meetingIDs.append(candidate.id);
    prompt.isStrong = !risk.isEmpty();

    switch (kind) {
    case Kind::trash:
        if (single) {
            const DeletionCandidate& only = candidates.first();
            prompt.title = text("mac.trash.confirm.title %@ %@", singleDisplayTitle(only),
                                library::LibrarySelection::durationText(only.durationSeconds));
            // A single meeting's warning replaces the plain message here, while a purge puts its
            // warning in front of the plain message.
            prompt.message = risk.isEmpty() ? text("mac.trash.confirm.message") : singleWarning(risk, false);
        } else {
            prompt.title = text("mac.trash.confirm.titleMany %lld", candidates.size());
            // For several meetings the counted lines come first and a closing paragraph follows.
            // One risky meeting among ten is enough for this form, with a count of 1.
            prompt.message = risk.isEmpty() ? text("mac.trash.confirm.messageMany")
                                            : paragraphs(riskLines(summary), text("mac.trash.confirm.many.strongTail"));
        }
        prompt.confirmTitle = text("mac.trash.moveToTrash");
        break;
    case Kind::purge:
        prompt.title = single ? text("mac.trash.purge.title %@", singleDisplayTitle(candidates.first()))
                              : text("mac.trash.purge.titleMany %lld", candidates.size());
        // The plain purge text is shown in either case; a risk adds the warning as a paragraph
        // above it.
        if (risk.isEmpty())
            prompt.message = text("mac.trash.purge.message");
        else
            prompt.message =
                paragraphs(single ? singleWarning(risk, true) : riskLines(summary), text("mac.trash.purge.message"));
        prompt.confirmTitle = text("mac.trash.purge.confirm");
        break;
    // The wording depends on neither the number of meetings nor their risk, and the alert is
    // strong even where the risk is empty. An empty selection or a busy meeting has already
    // returned above.
    case Kind::purgeFinal:
        prompt.title = text("mac.trash.purge.second.title");
        prompt.message = text("mac.trash.purge.second.message");
        prompt.confirmTitle = text("mac.trash.purge.second.confirm");
        prompt.isStrong = true;
        break;
    }
    return {Outcome::Kind::ask, std::move(prompt), {}};
}

std::optional<TrashNotice> TrashNotice::of(const TrashActionResult& result)
{
    switch (result.kind) {
    case TrashActionResult::Kind::done:
        return std::nullopt;
    case TrashActionResult::Kind::blocked:
        // A blocked result without a reason still produces a notice, with the title and an empty
        // message.
        return blocked(result.reason ? trashBusyText(*result.reason) : QString());
    case TrashActionResult::Kind::failed:
        return failure(result.message);
    }
    return std::nullopt;
}

TrashNotice TrashNotice::failure(const QString& message)
{
    // A fresh id each time makes two failures with the same message unequal, since notices compare
    // by all their fields, id included.
    return {QUuid::createUuid(), text("mac.trash.failed.title"), message};
}

TrashNotice TrashNotice::blocked(const QString& reasonText)
{
    return {QUuid::createUuid(), text("mac.trash.blocked.title"), reasonText};
}

} // namespace talvo::desk
