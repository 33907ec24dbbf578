#pragma once

// The values every coach endpoint speaks: checklist items, the suggested next
// question, transcript utterances and the objection card. Plain values, safe
// on any thread. Client-only members (a suggestion's source, an objection's
// card and line style) never travel but take part in equality: the coach
// state relies on it to tell a rule's suggestion from the model's.

#include "CallCoach/Playbook/ObjectionCard.h"
#include "CallCoach/Protocol/CoachEnums.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

struct CopilotItem {
    CopilotKey key = CopilotKey::goals;
    CopilotStatus status = CopilotStatus::missing;
    QString evidence; // the service's quote or reason; empty for none

    // One missing item per topic, in topic order: the checklist at the start of a call.
    static QList<CopilotItem> initialChecklist();
    // Exactly six items in topic order: the first item of each topic, missing for the others.
    static QList<CopilotItem> normalizedChecklist(const QList<CopilotItem>& items);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.status, "status", Field::lenient);
        v(r.evidence, "evidence", Field::lenient);
    }
    friend bool operator==(const CopilotItem&, const CopilotItem&) = default;
};

// Where a suggestion comes from. Client-only.
struct CopilotSuggestionSource {
    enum class Kind { model, rule, bank };

    Kind kind = Kind::model;
    // For a rule only.
    QString ruleId;
    CopilotRuleKind ruleKind = CopilotRuleKind::question;
    std::optional<CopilotIntent> ruleIntent;

    static CopilotSuggestionSource model() { return {}; }
    static CopilotSuggestionSource bank() { return {Kind::bank, {}, CopilotRuleKind::question, std::nullopt}; }
    static CopilotSuggestionSource rule(QString id, CopilotRuleKind kind, std::optional<CopilotIntent> intent)
    {
        return {Kind::rule, std::move(id), kind, intent};
    }

    bool isNudge() const { return kind == Kind::rule && ruleKind == CopilotRuleKind::nudge; }
    std::optional<CopilotIntent> intent() const;

    // The rule's payload counts only for a rule.
    friend bool operator==(const CopilotSuggestionSource& a, const CopilotSuggestionSource& b)
    {
        if (a.kind != b.kind)
            return false;
        return a.kind != Kind::rule
            || (a.ruleId == b.ruleId && a.ruleKind == b.ruleKind && a.ruleIntent == b.ruleIntent);
    }
};

struct CopilotSuggestion {
    CopilotKey key = CopilotKey::goals;
    QString question;
    QString reason;
    CopilotSuggestionSource source; // every decoded suggestion comes from the model

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.question, "question");
        v(r.reason, "reason", Field::lenient);
    }
    friend bool operator==(const CopilotSuggestion&, const CopilotSuggestion&) = default;
};

struct CopilotUtterance {
    QString speaker;
    QString text;
    double offsetSeconds = 0; // since the recording began, where the utterance starts

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.speaker, "speaker");
        v(r.text, "text");
        v(r.offsetSeconds, "offsetSeconds");
    }
    friend bool operator==(const CopilotUtterance&, const CopilotUtterance&) = default;
};

// An objection card to show the seller, from the service or built from the playbook.
struct CopilotObjection {
    static constexpr int maxResponseLength = 90;
    static constexpr int maxQuoteLength = 100;
    static constexpr int maxStepLength = 80;
    static constexpr int maxSteps = 2;

    CopilotObjectionType type = CopilotObjectionType::other;
    QString quote;    // what the other party said
    QString response; // the line to say back; never empty once read
    QStringList steps;
    std::optional<ObjectionCard> card;           // client-only
    std::optional<ObjectionLineStyle> lineStyle; // client-only

    // The objection shown for a playbook card: the quote collapsed to its
    // limit, the card's question as the response, no steps.
    static CopilotObjection fromCard(CopilotObjectionType type, const ObjectionCard& card, const QString& quote,
                                     std::optional<ObjectionLineStyle> lineStyle);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type", Field::lenient);
        v(r.quote, "quote", Field::lenient);
        v(r.response, "response", Field::lenient);
        v(r.steps, "steps", Field::lenient);
    }
    void afterDecode(); // "Obiezione senza domanda"
    friend bool operator==(const CopilotObjection&, const CopilotObjection&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotItem)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotSuggestion)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotUtterance)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotObjection)
