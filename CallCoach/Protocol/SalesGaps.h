#pragma once

// The sales-gaps exchange, the heart of live coaching: the new transcript and
// the checklist as the client holds it go out; the updated checklist, at most
// one next question, one objection card and the objectives' state come back.
// The request normalises what it is given when it is made; the answer is read
// member by member, so one malformed part never costs the rest.

#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::coach {

enum class CopilotRequestMode { automatic, refresh };

inline const EnumTable<CopilotRequestMode>& enumTable(CopilotRequestMode)
{
    static const auto table = EnumTable<CopilotRequestMode>::strict({
        {CopilotRequestMode::automatic, "auto"},
        {CopilotRequestMode::refresh, "refresh"},
    });
    return table;
}

// What the service's answer engine did. Any other text reads as skipped.
enum class CopilotGate { evaluated, skipped, unavailable };

inline const EnumTable<CopilotGate>& enumTable(CopilotGate)
{
    static const auto table = EnumTable<CopilotGate>::withFallback(CopilotGate::skipped,
                                                                   {
                                                                       {CopilotGate::evaluated, "evaluated"},
                                                                       {CopilotGate::skipped, "skipped"},
                                                                       {CopilotGate::unavailable, "unavailable"},
                                                                   });
    return table;
}

// The rules every request with a stage and objectives applies.
namespace requestRules {
inline constexpr int maxObjectives = 5;
// The key trimmed, kept only with a deal and when something is left.
std::optional<QString> stageKey(const std::optional<QString>& dealId, const std::optional<QString>& stageKey);
// Entries with text (not trimmed), the first five, absent when none are left.
std::optional<QList<CallObjectiveInput>> objectives(const std::optional<QList<CallObjectiveInput>>& objectives);
} // namespace requestRules

// An earlier turn of the conversation, sent for context.
struct CopilotContextTurn {
    static constexpr int maxTextLength = 300;
    static constexpr int maxTurns = 2;

    QString speaker;
    QString text;

    // The text collapsed to at most 300 characters.
    static CopilotContextTurn make(QString speaker, const QString& text);
    // The turns of the last two utterances, in order.
    static QList<CopilotContextTurn> turns(const QList<CopilotUtterance>& utterances);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.speaker, "speaker");
        v(r.text, "text");
    }
    friend bool operator==(const CopilotContextTurn&, const CopilotContextTurn&) = default;
};

struct SalesGapsRequest {
    std::optional<QString> dealId;
    CopilotLanguage language = CopilotLanguage::it;
    QList<CopilotItem> previous;
    QList<CopilotUtterance> transcript;
    CopilotRequestMode mode = CopilotRequestMode::automatic;
    std::optional<CopilotObjectionType> openObjectionType;
    std::optional<QList<CopilotContextTurn>> contextTurns; // never present and empty
    std::optional<CopilotIntent> intent;
    std::optional<QString> stageKey; // only with a deal; trimmed, never empty
    std::optional<QList<CallObjectiveInput>> objectives;
    std::optional<QList<CallObjectiveOutcome>> previousObjectives;

    // The only way the program builds a request: it applies the request rules.
    static SalesGapsRequest make(std::optional<QString> dealId, CopilotLanguage language, QList<CopilotItem> previous,
                                 QList<CopilotUtterance> transcript, CopilotRequestMode mode,
                                 std::optional<CopilotObjectionType> openObjectionType,
                                 std::optional<QList<CopilotContextTurn>> contextTurns,
                                 std::optional<CopilotIntent> intent, const std::optional<QString>& stageKey,
                                 const std::optional<QList<CallObjectiveInput>>& objectives,
                                 std::optional<QList<CallObjectiveOutcome>> previousObjectives);
    SalesGapsRequest replacingTranscript(QList<CopilotUtterance> newTranscript) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.language, "language");
        v(r.previous, "previous");
        v(r.transcript, "transcript");
        v(r.mode, "mode");
        v(r.openObjectionType, "openObjectionType");
        v(r.contextTurns, "contextTurns");
        v(r.intent, "intent");
        v(r.stageKey, "stageKey");
        v(r.objectives, "objectives");
        v(r.previousObjectives, "previousObjectives");
    }
    friend bool operator==(const SalesGapsRequest&, const SalesGapsRequest&) = default;
};

struct SalesGapsResponse {
    static constexpr int maxObjectiveStatuses = 5;

    QList<CopilotItem> items = CopilotItem::initialChecklist(); // always six, in topic order
    std::optional<CopilotSuggestion> suggestion;
    CopilotGate gate = CopilotGate::evaluated;
    std::optional<CopilotObjection> objection;
    bool objectionResolved = false;
    bool consumed = true;
    std::optional<double> retryAfterSeconds; // finite and above 0
    QList<CallObjectiveOutcome> objectivesStatus;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
        v(r.suggestion, "suggestion", Field::lenient);
        v(r.gate, "gate", Field::lenient);
        v(r.objection, "objection", Field::lenient);
        v(r.objectionResolved, "objectionResolved", Field::lenient);
        v(r.consumed, "consumed", Field::lenient);
        v(r.retryAfterSeconds, "retryAfterSeconds", Field::lenient);
        v(r.objectivesStatus, "objectivesStatus", Field::lenient | ListCoding::lossy);
    }
    void afterDecode();
    friend bool operator==(const SalesGapsResponse&, const SalesGapsResponse&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotContextTurn)
TALVO_DECLARE_JSON_CODEC(talvo::coach::SalesGapsRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::SalesGapsResponse)
