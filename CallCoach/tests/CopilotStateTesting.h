/*
 * Builds coach values with fixed defaults, so a test spells out only what it is about, and checks
 * the rules that must hold after an operation on the state. Text enters as UTF-8, which keeps the
 * Italian accents intact. The invariant check only reads the state, so it can run after each step
 * of a sequence.
 */
#pragma once

// Builders shared by the coach state, run, rules, prefilter and fast-lane tests.

#include "CallCoach/State/CopilotState.h"

#include <gtest/gtest.h>

namespace talvo::coach::testing {

// A fixed meeting clock: t(0) is the start of the meeting.
inline Date t(double seconds) { return Date::fromSecondsSince1970(1'800'000'000.0 + seconds); }

inline CopilotUtterance said(const char* speaker, const QString& text, double offset)
{
    return {QString::fromUtf8(speaker), text, offset};
}

inline CopilotUtterance said(const char* speaker, const char* text, double offset)
{
    return said(speaker, QString::fromUtf8(text), offset);
}

inline CopilotItem itemOf(CopilotKey key, CopilotStatus status, const char* evidence = "")
{
    return CopilotItem{key, status, QString::fromUtf8(evidence)};
}

inline CopilotSuggestion suggestionFor(CopilotKey key, const char* question = "Qual è il budget?")
{
    return CopilotSuggestion{key, QString::fromUtf8(question), QStringLiteral("motivo"), {}};
}

// Marks the source as a rule of kind nudge; tests compare it with a plain suggestion for the same
// key.
inline CopilotSuggestion nudgeFor(CopilotKey key, const char* question = "Chiedi il prossimo passo")
{
    auto nudge = suggestionFor(key, question);
    nudge.source = CopilotSuggestionSource::rule(QStringLiteral("n1"), CopilotRuleKind::nudge, std::nullopt);
    return nudge;
}

inline CopilotObjection objectionOf(CopilotObjectionType type, const char* response = "Rispetto a cosa?")
{
    CopilotObjection objection;
    objection.type = type;
    objection.quote = QStringLiteral("è troppo caro");
    objection.response = QString::fromUtf8(response);
    return objection;
}

inline SalesGapsResponse evaluatedAnswer(QList<CopilotItem> items = CopilotItem::initialChecklist())
{
    SalesGapsResponse response;
    response.items = std::move(items);
    response.gate = CopilotGate::evaluated;
    return response;
}

// The invariants every operation of the state keeps.
inline void expectStateInvariants(const CopilotState& state)
{
    // Stops here on a wrong size, since the loop below indexes six entries.
    ASSERT_EQ(state.items.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(state.items[i].key, static_cast<CopilotKey>(i));
    // An objection and a suggestion never share the screen; tests that confirm an objection expect
    // the suggestion to go.
    if (state.objection) {
        EXPECT_FALSE(state.suggestion) << "a suggestion beside an objection";
    }
    QList<CopilotObjectionType> seen;
    for (auto type : state.objectionTypesRaised) {
        EXPECT_FALSE(seen.contains(type));
        seen.append(type);
    }
}

} // namespace talvo::coach::testing
