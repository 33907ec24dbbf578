/*
 * Implements the checklist, suggestion source and objection values that coach calls share.
 * Incoming checklists are fitted onto a fresh list of missing items, and a decoded objection is
 * cleaned in afterDecode(), whose failure the coach codec at the end turns into a decode error.
 */
#include "CallCoach/Protocol/CoachVocabulary.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

namespace talvo::coach {

QList<CopilotItem> CopilotItem::initialChecklist()
{
    QList<CopilotItem> items;
    for (CopilotKey key : allCases<CopilotKey>())
        items.append({key, CopilotStatus::missing, QString()});
    return items;
}

// For example, budget covered, goals partial, budget missing gives goals partial first, budget
// covered fifth and the other four missing.
QList<CopilotItem> CopilotItem::normalizedChecklist(const QList<CopilotItem>& items)
{
    QList<CopilotItem> result = initialChecklist();
    QList<bool> seen(result.size(), false);
    for (const CopilotItem& item : items) {
        // The enumerator's value serves as the position, so the declaration order of CopilotKey
        // must match the order of allCases.
        const auto index = static_cast<qsizetype>(item.key);
        if (index < 0 || index >= result.size() || seen[index])
            continue;
        seen[index] = true;
        result[index] = item;
    }
    return result;
}

std::optional<CopilotIntent> CopilotSuggestionSource::intent() const
{
    switch (kind) {
    case Kind::model:
        return std::nullopt;
    case Kind::bank:
        return CopilotIntent::discoveryQuestion;
    case Kind::rule:
        // May be empty even for a rule.
        return ruleIntent;
    }
    return std::nullopt;
}

CopilotObjection CopilotObjection::fromCard(CopilotObjectionType type, const ObjectionCard& card, const QString& quote,
                                            std::optional<ObjectionLineStyle> lineStyle)
{
    return {type, collapsedWhitespace(quote, maxQuoteLength), card.question, {}, card, lineStyle};
}

void CopilotObjection::afterDecode()
{
    response = collapsedWhitespace(response, maxResponseLength);
    // Tested after collapsing, so a response of blanks alone fails too.
    if (response.isEmpty())
        throw coding::MemberFailure{"response", QStringLiteral("Obiezione senza domanda")};
    quote = collapsedWhitespace(quote, maxQuoteLength);
    QStringList kept;
    for (const QString& step : std::as_const(steps)) {
        const QString collapsed = collapsedWhitespace(step, maxStepLength);
        // Blank steps use up no place: "", "a", "b", "c" keeps "a" and "b".
        if (!collapsed.isEmpty() && kept.size() < maxSteps)
            kept.append(collapsed);
    }
    steps = kept;
    card.reset();
    lineStyle.reset();
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotItem)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotSuggestion)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CopilotUtterance)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CopilotObjection)
