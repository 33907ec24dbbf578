/*
 * Builds the outgoing sales-gaps request and tidies the answer that comes back. Requests are put
 * together in one factory, which applies the stage and objective rules and turns empty optional
 * lists into absent ones; swapping the transcript runs the same factory again. Context turns are
 * built separately and handed to it ready-made. Answers are brought into range after decoding.
 */
#include "CallCoach/Protocol/SalesGaps.h"

#include "CallCoach/Text/CoachText.h"
#include "Support/Coding/Json.h"

#include <cmath>

namespace talvo::coach {

namespace requestRules {

std::optional<QString> stageKey(const std::optional<QString>& dealId, const std::optional<QString>& key)
{
    if (!dealId)
        return std::nullopt;
    // An absent key becomes an empty string here, so absent, empty and blank keys all leave
    // through the same check below.
    const QString trimmed = key.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QList<CallObjectiveInput>> objectives(const std::optional<QList<CallObjectiveInput>>& given)
{
    QList<CallObjectiveInput> kept;
    for (const CallObjectiveInput& objective : given.value_or(QList<CallObjectiveInput>())) {
        // The limit counts kept entries, not entries read: of seven objectives with an empty
        // second one, numbers 1, 3, 4, 5 and 6 go out.
        if (kept.size() >= maxObjectives)
            break;
        if (!objective.text.isEmpty())
            kept.append(objective);
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept;
}

} // namespace requestRules

namespace {
// Keeps a list field from being present and empty; an absent list stays absent.
template <class T>
std::optional<QList<T>> absentWhenEmpty(std::optional<QList<T>> list)
{
    if (list && list->isEmpty())
        return std::nullopt;
    return list;
}
} // namespace

CopilotContextTurn CopilotContextTurn::make(QString speaker, const QString& text)
{
    return {std::move(speaker), collapsedWhitespace(text, maxTextLength)};
}

QList<CopilotContextTurn> CopilotContextTurn::turns(const QList<CopilotUtterance>& utterances)
{
    QList<CopilotContextTurn> turns;
    // The subtraction is signed, so one utterance gives -1, which is raised to 0; with five
    // utterances the loop starts at index 3.
    for (qsizetype i = std::max<qsizetype>(0, utterances.size() - maxTurns); i < utterances.size(); ++i)
        turns.append(make(utterances[i].speaker, utterances[i].text));
    return turns;
}

SalesGapsRequest SalesGapsRequest::make(std::optional<QString> dealId, CopilotLanguage language,
                                        QList<CopilotItem> previous, QList<CopilotUtterance> transcript,
                                        CopilotRequestMode mode, std::optional<CopilotObjectionType> openObjectionType,
                                        std::optional<QList<CopilotContextTurn>> contextTurns,
                                        std::optional<CopilotIntent> intent, const std::optional<QString>& stageKey,
                                        const std::optional<QList<CallObjectiveInput>>& objectives,
                                        std::optional<QList<CallObjectiveOutcome>> previousObjectives)
{
    SalesGapsRequest request;
    // Reads dealId, so it comes before the line that moves it away.
    request.stageKey = requestRules::stageKey(dealId, stageKey);
    request.dealId = std::move(dealId);
    request.language = language;
    request.previous = std::move(previous);
    request.transcript = std::move(transcript);
    request.mode = mode;
    request.openObjectionType = openObjectionType;
    request.contextTurns = absentWhenEmpty(std::move(contextTurns));
    request.intent = intent;
    request.objectives = requestRules::objectives(objectives);
    request.previousObjectives = absentWhenEmpty(std::move(previousObjectives));
    return request;
}

SalesGapsRequest SalesGapsRequest::replacingTranscript(QList<CopilotUtterance> newTranscript) const
{
    // Running the rules again on values that already passed them changes nothing, so only the
    // transcript differs. The context turns are carried over as they are, not derived from the new
    // transcript.
    return make(dealId, language, previous, std::move(newTranscript), mode, openObjectionType, contextTurns, intent,
                stageKey, objectives, previousObjectives);
}

void SalesGapsResponse::afterDecode()
{
    items = CopilotItem::normalizedChecklist(items);
    // Keeps the first five statuses in the order received.
    if (objectivesStatus.size() > maxObjectiveStatuses)
        objectivesStatus.resize(maxObjectiveStatuses);
    // Zero, negative, infinite and NaN delays become absent, so a reader has one case to handle
    // instead of several unusable numbers.
    if (retryAfterSeconds && !(std::isfinite(*retryAfterSeconds) && *retryAfterSeconds > 0))
        retryAfterSeconds.reset();
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotContextTurn)
TALVO_DEFINE_JSON_CODEC(talvo::coach::SalesGapsRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::SalesGapsResponse)
