/*
 * Checks two small decisions about a chat thread: whether and after what delay it should open, and
 * which tier id, if any, goes out with a request. Both are static functions whose results are
 * compared with tables of inputs.
 */
#include "Models/Chat/ChatThreadRules.h"

#include <gtest/gtest.h>

using namespace talvo::models;

TEST(ChatThreadOpeningRules, TextAndBlockers)
{
    // The answer is true just when the text is absent or blank and both blockers are false.
    // Nullopt, a null QString and pure whitespace count alike, and either blocker alone is enough
    // to say no.
    const struct {
        std::optional<QString> text;
        bool blockerA;
        bool blockerB;
        bool expected;
    } rows[] = {
        {std::nullopt, false, false, true},
        {QStringLiteral(" \n\t "), false, false, true},
        {QString(), false, false, true},
        {QStringLiteral(" ciao "), false, false, false},
        {QStringLiteral("ciao"), true, true, false},
        {std::nullopt, true, false, false},
        {std::nullopt, false, true, false},
        {QStringLiteral("\n"), true, false, false},
    };
    // The text is optional, so a placeholder is printed when there is none; the two flags follow
    // as 0 or 1.
    for (const auto& row : rows)
        EXPECT_EQ(ChatThreadOpening::shouldOpen(row.text, row.blockerA, row.blockerB), row.expected)
            << row.text.value_or(QStringLiteral("<none>")).toStdString() << row.blockerA << row.blockerB;
    EXPECT_EQ(ChatThreadOpening::delay(true), std::chrono::milliseconds(250));
    EXPECT_EQ(ChatThreadOpening::delay(false), std::chrono::milliseconds(480));
}

TEST(ChatTierSelectionRules, OnlyAChoiceOtherThanTheDefault)
{
    // pro and plain share an id and differ only in the default mark, so swapping them changes
    // which tier is the default and nothing else.
    const ChatTierOption base{"base", "Base", "Base", false};
    const ChatTierOption pro{"pro", "Pro", "Pro", true};
    const ChatTierOption plain{"pro", "Pro", "Pro", false};
    // An id is returned only if it is listed and is not the default. Without a marked tier the
    // first one acts as default: in {base, plain}, "base" gives nothing and "pro" is sent. Ids are
    // matched by exact case, so "Base" counts as not listed.
    const struct {
        const char* name;
        std::optional<QString> selected;
        QList<ChatTierOption> tiers;
        std::optional<QString> expected;
    } rows[] = {
        {"single tier, selected", QStringLiteral("base"), {base}, std::nullopt},
        {"non-default selected", QStringLiteral("base"), {base, pro}, QStringLiteral("base")},
        {"default selected", QStringLiteral("pro"), {base, pro}, std::nullopt},
        {"no default, first selected", QStringLiteral("base"), {base, plain}, std::nullopt},
        {"no default, second selected", QStringLiteral("pro"), {base, plain}, QStringLiteral("pro")},
        {"not listed", QStringLiteral("ultra"), {base, pro}, std::nullopt},
        {"case differs", QStringLiteral("Base"), {base, pro}, std::nullopt},
        {"nothing selected", std::nullopt, {base, pro}, std::nullopt},
        {"no tiers", QStringLiteral("base"), {}, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ChatTierSelection::tierIdToSend(row.selected, row.tiers), row.expected) << row.name;
}
