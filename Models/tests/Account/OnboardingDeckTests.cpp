/*
 * Checks the onboarding deck's rules: where a run starts, which cards belong to a path and which
 * keys the cards carry. startIndex answers with a zero-based position, and lastIndex and hasNext
 * mark where stepping through a path ends. The completed set and the card keys are plain texts, so
 * their exact spelling decides.
 */
#include "Models/Account/OnboardingDeck.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::TalvoDeck;

TEST(OnboardingDeckRules, StartIndex)
{
    // On the creator path a given step wins even when it is already completed, as pipeline at 3
    // shows. Otherwise a resumed run takes the first open one of pipeline (3), business (4) and
    // first person (5), or 7 when none is left. connect counts as first person done, invite does
    // not. Without resume the run starts at 0, whatever is completed.
    const struct {
        const char* name;
        Path path;
        bool resume;
        QSet<QString> completed;
        std::optional<OnboardingWizardStep> step;
        qsizetype expected;
    } rows[] = {
        {"colleague resumes at 0", Path::colleague, true, {}, OnboardingWizardStep::pipeline, 0},
        {"rebrand", Path::rebrand, true, {"business"}, std::nullopt, 0},
        {"step business", Path::creator, false, {}, OnboardingWizardStep::business, 4},
        {"step pipeline", Path::creator, true, {"pipeline", "business"}, OnboardingWizardStep::pipeline, 3},
        {"step first person", Path::creator, false, {}, OnboardingWizardStep::firstPerson, 5},
        {"fresh start", Path::creator, false, {"pipeline"}, std::nullopt, 0},
        {"resume, nothing done", Path::creator, true, {}, std::nullopt, 3},
        {"resume, pipeline done", Path::creator, true, {"pipeline"}, std::nullopt, 4},
        {"resume, first person left", Path::creator, true, {"pipeline", "business", "invite"}, std::nullopt, 5},
        {"resume, connect counts", Path::creator, true, {"pipeline", "business", "connect"}, std::nullopt, 7},
        {"resume, all done", Path::creator, true, {"pipeline", "business", "firstPerson"}, std::nullopt, 7},
        {"resume, case matters", Path::creator, true, {"Pipeline", "business", "firstPerson"}, std::nullopt, 3},
    };
    for (const auto& row : rows)
        EXPECT_EQ(startIndex(row.path, row.resume, row.completed, row.step), row.expected) << row.name;
}

TEST(OnboardingDeckRules, CardsOfPathsAndTheirKeys)
{
    const std::pair<Path, qsizetype> lasts[] = {
        {Path::creator, 7}, {Path::colleague, 3}, {Path::rebrand, 1}, {Path::replay, 3}};
    for (const auto& [path, last] : lasts) {
        EXPECT_EQ(lastIndex(path), last);
        // Checks both sides of the end: with a last index of 7, card 6 still has a next one and
        // card 7 has none.
        EXPECT_TRUE(hasNext(last - 1, path));
        EXPECT_FALSE(hasNext(last, path));
    }
    EXPECT_EQ(cards(Path::replay), cards(Path::colleague));
    EXPECT_EQ(cards(Path::rebrand), (QList<Card>{Card::rebrandRename, Card::rebrandHome}));
    // These cards exist in the enumeration but belong to no path's deck.
    for (const Card loose : {Card::rebrandStays, Card::tryMark, Card::trySwipe, Card::tryComposer, Card::trySearch})
        for (const Path path : allCases<Path>())
            EXPECT_FALSE(cards(path).contains(loose));

    EXPECT_EQ(key(Card::hello), QStringLiteral("welcome"));
    EXPECT_EQ(key(Card::ready), std::nullopt);
    EXPECT_EQ(key(Card::trySearch), QStringLiteral("rebrand_search"));
    // This key is the step's name, the same text that startIndex looks for among the completed
    // ones; a card without such a step gives nullopt.
    EXPECT_EQ(firstStepKey(Card::source), QStringLiteral("firstPerson"));
    EXPECT_EQ(firstStepKey(Card::firstMove), std::nullopt);
    QList<Card> setup;
    // Cards are gathered in enumeration order, so the comparison also pins the order of the setup
    // cards.
    for (const Card c : allCases<Card>())
        if (isSetup(c))
            setup.append(c);
    EXPECT_EQ(setup, (QList<Card>{Card::businessModel, Card::memory, Card::source, Card::firstMove}));
    EXPECT_EQ(caseFromWire<ReadyOutcome>(QStringLiteral("postponed")), ReadyOutcome::postponed);
    EXPECT_EQ(caseFromWire<Card>(QStringLiteral("WhatItDoes")), std::nullopt);
}
