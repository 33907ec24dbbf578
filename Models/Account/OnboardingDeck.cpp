/*
 * Answers questions about the deck from two sources: a table of per-card facts, and fixed lists of
 * cards chosen by path. cards() picks the list, and lastIndex(), hasNext() and startIndex() work
 * on it, so an index means nothing without its path. key(), firstStepKey() and isSetup() are
 * lookups in the table. startIndex() uses both sources to find where to resume.
 */
#include "Models/Account/OnboardingDeck.h"

namespace talvo::models::TalvoDeck {

namespace {

struct DeckCardValues {
    Card card;
    // Null here or in firstStepKey means the card has no such key, and reaches callers as
    // std::nullopt.
    const char* key;
    const char* firstStepKey;
    bool isSetup;
};

const DeckCardValues deckCardValues[] = {
    {Card::hello, "welcome", nullptr, false},
    {Card::whatItDoes, "concept", nullptr, false},
    {Card::trust, "trust", nullptr, false},
    {Card::businessModel, nullptr, "pipeline", true},
    {Card::memory, nullptr, "business", true},
    {Card::source, "source", "firstPerson", true},
    {Card::firstMove, "first_move", nullptr, true},
    {Card::ready, nullptr, nullptr, false},
    {Card::rebrandRename, "rebrand_intro", nullptr, false},
    {Card::rebrandHome, "rebrand_home", nullptr, false},
    {Card::rebrandStays, "rebrand_stays", nullptr, false},
    {Card::tryMark, "rebrand_mark", nullptr, false},
    {Card::trySwipe, "rebrand_swipe", nullptr, false},
    {Card::tryComposer, "rebrand_composer", nullptr, false},
    {Card::trySearch, "rebrand_search", nullptr, false},
};

const DeckCardValues& deckValuesOf(Card card)
{
    for (const DeckCardValues& values : deckCardValues)
        if (values.card == card)
            return values;
    return deckCardValues[0]; // every case is in the table
}

std::optional<QString> deckOptionalText(const char* text)
{
    return text ? std::optional<QString>(QString::fromLatin1(text)) : std::nullopt;
}

} // namespace

const QList<Card>& cards(Path path)
{
    static const QList<Card> creator{Card::hello,  Card::whatItDoes, Card::trust,     Card::businessModel,
                                     Card::memory, Card::source,     Card::firstMove, Card::ready};
    static const QList<Card> introduction{Card::hello, Card::whatItDoes, Card::trust, Card::ready};
    static const QList<Card> rebrand{Card::rebrandRename, Card::rebrandHome};
    switch (path) {
    case Path::creator:
        return creator;
    case Path::rebrand:
        return rebrand;
    // Both paths take the short introduction, which has no set-up cards.
    case Path::colleague:
    case Path::replay:
        break;
    }
    return introduction;
}

qsizetype lastIndex(Path path) { return cards(path).size() - 1; }

bool hasNext(qsizetype index, Path path) { return index < cards(path).size() - 1; }

Card card(OnboardingWizardStep step)
{
    switch (step) {
    case OnboardingWizardStep::business:
        return Card::memory;
    case OnboardingWizardStep::pipeline:
        return Card::businessModel;
    case OnboardingWizardStep::firstPerson:
        break;
    }
    return Card::source;
}

qsizetype startIndex(Path path, bool resume, const QSet<QString>& completed, std::optional<OnboardingWizardStep> step)
{
    if (path != Path::creator)
        return 0;
    const QList<Card>& creatorCards = cards(Path::creator);
    // An explicit step wins over `resume` and `completed`. The search cannot miss: card() yields
    // memory, businessModel or source, and the creator list holds all three.
    if (step)
        return creatorCards.indexOf(card(*step));
    if (!resume)
        return 0;
    QSet<QString> done = completed;
    // The source card waits for "firstPerson"; without this, a user who completed only "connect"
    // would be sent back to that card.
    if (done.contains(QLatin1String(connectKey)))
        done.insert(QStringLiteral("firstPerson"));
    for (qsizetype index = 0; index < creatorCards.size(); ++index) {
        const auto stepKey = firstStepKey(creatorCards.at(index));
        // Cards without a first-step key are passed over, firstMove included though it is a set-up
        // card. With "pipeline" and "connect" completed, index 3 is done and index 4, memory,
        // still lacks "business", so 4 is returned.
        if (stepKey && !done.contains(*stepKey))
            return index;
    }
    // Every keyed step is done, so the deck opens at ready, index 7.
    return lastIndex(Path::creator);
}

std::optional<QString> key(Card card) { return deckOptionalText(deckValuesOf(card).key); }

std::optional<QString> firstStepKey(Card card) { return deckOptionalText(deckValuesOf(card).firstStepKey); }

bool isSetup(Card card) { return deckValuesOf(card).isSetup; }

} // namespace talvo::models::TalvoDeck
