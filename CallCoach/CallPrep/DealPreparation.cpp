/*
 * Builds the requests and responses of the two deal exchanges within their limits. The `make`
 * functions apply the limits to values assembled in code, while the `afterDecode` hooks apply them
 * to responses that were read. Excess entries are cut off and blank optional texts are left out,
 * so neither route reports an error here.
 */
#include "CallCoach/CallPrep/DealPreparation.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

#include <QSet>

namespace talvo::coach {

namespace {
// Trimming comes before the cut, so leading spaces use up none of the limit: three spaces and 205
// letters give the first 200 letters.
std::optional<QString> preparedTitle(const std::optional<QString>& title, int limit)
{
    if (!title)
        return std::nullopt;
    const QString trimmed = title->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return firstCharacters(trimmed, limit);
}
} // namespace

DealCandidatesRequest DealCandidatesRequest::make(const QStringList& emails, const std::optional<QString>& title)
{
    DealCandidatesRequest request;
    // Blank and repeated addresses don't count towards the limit. The size is tested right after
    // an append, so the loop stops at the tenth distinct address.
    for (const QString& email : emails) {
        const QString address = email.trimmed().toLower();
        if (address.isEmpty() || request.emails.contains(address))
            continue;
        request.emails.append(address);
        if (request.emails.size() == maxEmails)
            break;
    }
    request.title = preparedTitle(title, maxTitleLength);
    return request;
}

DealCandidatesResponse DealCandidatesResponse::make(QList<CopilotDealCandidate> candidates)
{
    DealCandidatesResponse response;
    response.candidates = std::move(candidates);
    // Runs the same step as decoding, so built and decoded responses share one limit.
    response.afterDecode();
    return response;
}

void DealCandidatesResponse::afterDecode()
{
    // The size test is needed because `resize` would otherwise grow a shorter list with default
    // candidates.
    if (candidates.size() > maxCandidates)
        candidates.resize(maxCandidates);
}

CopilotPrepareRequest CopilotPrepareRequest::make(QString dealId, CopilotLanguage language, bool generateBrief,
                                                  const std::optional<QString>& stageKey,
                                                  const std::optional<QString>& calendarTitle,
                                                  const std::optional<QList<CallObjectiveInput>>& objectives,
                                                  bool includeBrief)
{
    CopilotPrepareRequest request;
    request.dealId = std::move(dealId);
    request.language = language;
    request.generateBrief = generateBrief;
    request.includeBrief = includeBrief;
    // A blank key leaves the field absent instead of sending an empty string.
    if (stageKey) {
        const QString trimmed = stageKey->trimmed();
        if (!trimmed.isEmpty())
            request.stageKey = trimmed;
    }
    request.calendarTitle = preparedTitle(calendarTitle, maxTitleLength);
    // Absent and empty stay distinct: no list given leaves the field absent, while a list whose
    // texts are all empty is sent as an empty list. Skipped entries take up none of the places.
    if (objectives) {
        QList<CallObjectiveInput> kept;
        for (const CallObjectiveInput& objective : *objectives) {
            if (objective.text.isEmpty())
                continue;
            kept.append(objective);
            if (kept.size() == CallObjectivesPolicy::maxObjectives)
                break;
        }
        request.objectives = kept;
    }
    return request;
}

CopilotPrepareResponse CopilotPrepareResponse::make(QString dealId, QString title, const QList<CopilotItem>& items,
                                                    bool briefAvailable, std::optional<Date> briefGeneratedAt,
                                                    std::optional<CallStageResolution> stage,
                                                    std::optional<CallProfileView> profile,
                                                    QList<CallObjective> objectives, std::optional<CopilotBrief> brief)
{
    CopilotPrepareResponse response;
    response.dealId = std::move(dealId);
    response.title = std::move(title);
    // Normalised here as in `afterDecode`, so the checklist has the same shape whichever way the
    // response came about.
    response.items = CopilotItem::normalizedChecklist(items);
    response.briefAvailable = briefAvailable;
    response.briefGeneratedAt = briefGeneratedAt;
    response.stage = std::move(stage);
    response.profile = std::move(profile);
    // Cuts by position only; objectives that share an id are not merged on this route.
    if (objectives.size() > maxObjectives)
        objectives.resize(maxObjectives);
    response.objectives = std::move(objectives);
    response.brief = std::move(brief);
    return response;
}

void CopilotPrepareResponse::afterDecode()
{
    items = CopilotItem::normalizedChecklist(items);
    // Duplicates go before the limit is applied, so they can't push out a distinct objective: ids
    // a, a, b, c, d, e, f leave a, b, c, d, e.
    QSet<QString> ids;
    QList<CallObjective> unique;
    for (const CallObjective& objective : std::as_const(objectives)) {
        if (ids.contains(objective.id))
            continue;
        ids.insert(objective.id);
        unique.append(objective);
        if (unique.size() == maxObjectives)
            break;
    }
    objectives = unique;
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotDealCandidate)
TALVO_DEFINE_JSON_CODEC(talvo::coach::DealCandidatesRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::DealCandidatesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotPrepareRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotPrepareResponse)
