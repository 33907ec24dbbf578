#pragma once

// The onboarding as a deck of full-screen cards: which cards each kind of
// onboarding shows, where a returning user resumes, and the keys that tie
// cards to the wizard's set-up steps.

#include "Models/Account/OnboardingState.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::models::TalvoDeck {

enum class Path { creator, colleague, rebrand, replay };

inline const EnumTable<Path>& enumTable(Path)
{
    static const auto table = EnumTable<Path>::strict({
        {Path::creator, "creator"},
        {Path::colleague, "colleague"},
        {Path::rebrand, "rebrand"},
        {Path::replay, "replay"},
    });
    return table;
}

enum class Card {
    hello,
    whatItDoes,
    trust,
    businessModel,
    memory,
    source,
    firstMove,
    ready,
    rebrandRename,
    rebrandHome,
    rebrandStays,
    tryMark,
    trySwipe,
    tryComposer,
    trySearch
};

inline const EnumTable<Card>& enumTable(Card)
{
    static const auto table = EnumTable<Card>::strict({
        {Card::hello, "hello"},
        {Card::whatItDoes, "whatItDoes"},
        {Card::trust, "trust"},
        {Card::businessModel, "businessModel"},
        {Card::memory, "memory"},
        {Card::source, "source"},
        {Card::firstMove, "firstMove"},
        {Card::ready, "ready"},
        {Card::rebrandRename, "rebrandRename"},
        {Card::rebrandHome, "rebrandHome"},
        {Card::rebrandStays, "rebrandStays"},
        {Card::tryMark, "tryMark"},
        {Card::trySwipe, "trySwipe"},
        {Card::tryComposer, "tryComposer"},
        {Card::trySearch, "trySearch"},
    });
    return table;
}

// How the last card was left.
enum class ReadyOutcome { confirmed, postponed, skipped };

inline const EnumTable<ReadyOutcome>& enumTable(ReadyOutcome)
{
    static const auto table = EnumTable<ReadyOutcome>::strict({
        {ReadyOutcome::confirmed, "confirmed"},
        {ReadyOutcome::postponed, "postponed"},
        {ReadyOutcome::skipped, "skipped"},
    });
    return table;
}

// The first-step key that counts as having added the first person.
inline constexpr char connectKey[] = "connect";

const QList<Card>& cards(Path path);
qsizetype lastIndex(Path path);
bool hasNext(qsizetype index, Path path);
// The card to open: a given wizard step's card on the creator path, else the
// first set-up card not yet completed when resuming, else the first card.
qsizetype startIndex(Path path, bool resume, const QSet<QString>& completed, std::optional<OnboardingWizardStep> step);
Card card(OnboardingWizardStep step);

// The card's snake_case key, its set-up step's first-step key, and whether it is a set-up card.
std::optional<QString> key(Card card);
std::optional<QString> firstStepKey(Card card);
bool isSetup(Card card);

} // namespace talvo::models::TalvoDeck
