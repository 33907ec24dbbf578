/*
 * Brings objection cards and their variants to the form the rest of the code relies on: texts
 * collapsed and cut to their limits, a question present, few variants. The make() functions only
 * tidy the texts, while the afterDecode() hooks also reject a value without a question. variant()
 * then searches the kept variants by their trigger words.
 */
#include "CallCoach/Playbook/ObjectionCard.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Text/CoachText.h"

namespace talvo::coach {

ObjectionCardVariant ObjectionCardVariant::make(const QString& trigger, const QString& acknowledge,
                                                const QString& question, const QString& answer)
{
    return {collapsedWhitespace(trigger, maxTextLength), collapsedWhitespace(acknowledge, maxTextLength),
            collapsedWhitespace(question, maxTextLength), collapsedWhitespace(answer, maxTextLength)};
}

// Tidies first and checks afterwards, so a question that collapses to nothing is rejected as well.
void ObjectionCardVariant::afterDecode()
{
    *this = make(trigger, acknowledge, question, answer);
    if (question.isEmpty())
        throw coding::MemberFailure{"question", QStringLiteral("Variante senza domanda")};
}

ObjectionCard ObjectionCard::make(CopilotObjectionType type, const QString& label, const QString& acknowledge,
                                  const QString& question, const QString& answer, const QString& avoid,
                                  QList<ObjectionCardVariant> variants)
{
    return {type,
            collapsedWhitespace(label, maxLabelLength),
            collapsedWhitespace(acknowledge, maxTextLength),
            collapsedWhitespace(question, maxTextLength),
            collapsedWhitespace(answer, maxTextLength),
            collapsedWhitespace(avoid, maxTextLength),
            std::move(variants)};
}

// make() builds a complete new card before the assignment, so passing it this card's own members
// is fine.
void ObjectionCard::afterDecode()
{
    // The question first: a card without one is dropped whatever else it holds.
    question = collapsedWhitespace(question, maxTextLength);
    if (question.isEmpty())
        throw coding::MemberFailure{"question", QStringLiteral("Scheda senza domanda")};
    *this = make(type, label, acknowledge, question, answer, avoid, std::move(variants));
    // Keeps the first four. Order matters, as variant() returns the first match.
    if (variants.size() > maxVariants)
        variants.resize(maxVariants);
}

// Slides the trigger over the spoken words: for words a b c and trigger b c, start 0 fails and
// start 1 matches. Whole words are compared, so part of a word does not match.
std::optional<ObjectionCardVariant> ObjectionCard::variant(const QString& counterpartWords) const
{
    const QStringList words = matchingWords(counterpartWords);
    if (words.isEmpty())
        return std::nullopt;
    for (const ObjectionCardVariant& candidate : variants) {
        const QStringList trigger = matchingWords(candidate.trigger);
        // An empty trigger must be skipped, since comparing an empty range succeeds and would
        // select that variant for whatever was said.
        if (trigger.isEmpty() || trigger.size() > words.size())
            continue;
        for (qsizetype start = 0; start + trigger.size() <= words.size(); ++start) {
            if (std::equal(trigger.cbegin(), trigger.cend(), words.cbegin() + start))
                return candidate;
        }
    }
    return std::nullopt;
}

} // namespace talvo::coach

TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::ObjectionCardVariant)
TALVO_DEFINE_COACH_JSON_CODEC(talvo::coach::ObjectionCard)
