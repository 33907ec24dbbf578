/*
 * Tidies decoded stages, profiles and briefs, then answers questions about them. The `afterDecode`
 * hooks repair what they can, such as a missing label or repeated stages, and throw for a stage
 * without a key or a brief without text. The const queries change nothing and work on the tidied
 * values.
 */
#include "CallCoach/CallPrep/CallStages.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"
#include "Support/TextRules.h"

#include <QSet>

#include <algorithm>

namespace talvo::coach {

namespace {
template <class Stage>
void checkStage(Stage& stage)
{
    // The key is checked first, so the label that falls back to it can't end up empty.
    if (stage.key.isEmpty())
        throw coding::MemberFailure{"key", QStringLiteral("Fase senza chiave")};
    if (stage.label.isEmpty())
        stage.label = stage.key;
}
} // namespace

void CallStageRef::afterDecode() { checkStage(*this); }

void CallStageOpenRef::afterDecode() { checkStage(*this); }

void CallStageResolution::afterDecode()
{
    // A repeated key keeps its first position: a, b, a becomes a, b.
    QSet<QString> keys;
    QList<CallStageOpenRef> unique;
    for (const CallStageOpenRef& stage : std::as_const(open)) {
        if (keys.contains(stage.key))
            continue;
        keys.insert(stage.key);
        unique.append(stage);
    }
    open = unique;
}

QList<CallStageOpenRef> CallStageResolution::selectableStages() const
{
    // A list that already holds the chosen key goes out unsorted. Otherwise orders 10 and 30 with
    // a chosen stage at 20 come out as 10, 20, 30.
    const bool holdsChosen =
        std::any_of(open.cbegin(), open.cend(), [&](const CallStageOpenRef& stage) { return stage.key == chosen.key; });
    if (holdsChosen)
        return open;
    QList<CallStageOpenRef> stages = open;
    stages.append(chosen);
    std::stable_sort(stages.begin(), stages.end(), [](const CallStageOpenRef& a, const CallStageOpenRef& b) {
        if (a.sortOrder != b.sortOrder)
            return a.sortOrder < b.sortOrder;
        return a.key < b.key;
    });
    return stages;
}

std::optional<CallStageRef> CallStageResolution::suggestedNextStage() const
{
    if (next && next->key != current.key)
        return next;
    return std::nullopt;
}

QString CallProfileView::approachHeadline() const
{
    for (const QString& line : approach.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = trimmedOfSpacesAndTabs(line);
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QString();
}

void CallProfileView::afterDecode()
{
    QStringList unique;
    for (const QString& entry : std::as_const(focus)) {
        // Trimmed before the comparison, so entries that differ only in outer whitespace count as
        // one; case still matters.
        const QString trimmed = entry.trimmed();
        if (!trimmed.isEmpty() && !unique.contains(trimmed))
            unique.append(trimmed);
    }
    focus = unique;
    approach = collapsedLines(approach, maxApproachLength);
}

std::optional<Date> CopilotBrief::staleAt() const
{
    if (!generatedAt)
        return std::nullopt;
    return generatedAt->addingSeconds(staleAfterSeconds);
}

bool CopilotBrief::isStale(Date now) const
{
    // The limit is inclusive: a dated brief is stale from exactly 21600 seconds, six hours, after
    // its generation.
    const auto at = staleAt();
    return !at || now >= *at;
}

void CopilotBrief::afterDecode()
{
    if (markdown.isEmpty())
        throw coding::MemberFailure{"markdown", QStringLiteral("Brief vuoto")};
}

} // namespace talvo::coach

TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CallStageRef)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CallStageOpenRef)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CallStageResolution)
TALVO_DEFINE_JSON_CODEC(talvo::coach::CallProfileView)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::CopilotBrief)
