#pragma once

// The enumerations of the coach's wire vocabulary, each one table of cases and
// wire texts with its rule for a text it does not know. Shared by the
// protocol, the playbook and the call preparation.

#include "Support/Coding/Enum.h"
#include "Support/Coding/WireText.h"

#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace talvo::coach {

// The six topics of the discovery checklist, in checklist order. Strict: an
// unknown topic fails the value that holds it.
enum class CopilotKey { goals, decisionCriteria, decisionMaker, urgency, budget, competition };

inline const EnumTable<CopilotKey>& enumTable(CopilotKey)
{
    static const auto table = EnumTable<CopilotKey>::strict({
        {CopilotKey::goals, "goals"},
        {CopilotKey::decisionCriteria, "decisionCriteria"},
        {CopilotKey::decisionMaker, "decisionMaker"},
        {CopilotKey::urgency, "urgency"},
        {CopilotKey::budget, "budget"},
        {CopilotKey::competition, "competition"},
    });
    return table;
}

// How far a topic is covered. Any other text reads as missing.
enum class CopilotStatus { covered, partial, missing };

inline const EnumTable<CopilotStatus>& enumTable(CopilotStatus)
{
    static const auto table = EnumTable<CopilotStatus>::withFallback(CopilotStatus::missing,
                                                                     {
                                                                         {CopilotStatus::covered, "covered"},
                                                                         {CopilotStatus::partial, "partial"},
                                                                         {CopilotStatus::missing, "missing"},
                                                                     });
    return table;
}

// The language the coach answers in. Strict.
enum class CopilotLanguage { it, en };

inline const EnumTable<CopilotLanguage>& enumTable(CopilotLanguage)
{
    static const auto table = EnumTable<CopilotLanguage>::strict({
        {CopilotLanguage::it, "it"},
        {CopilotLanguage::en, "en"},
    });
    return table;
}

// The kinds of objection, in priority-free declaration order. Any other text reads as other.
enum class CopilotObjectionType { price, timing, authority, competitor, trust, noNeed, other };

inline const EnumTable<CopilotObjectionType>& enumTable(CopilotObjectionType)
{
    static const auto table =
        EnumTable<CopilotObjectionType>::withFallback(CopilotObjectionType::other,
                                                      {
                                                          {CopilotObjectionType::price, "price"},
                                                          {CopilotObjectionType::timing, "timing"},
                                                          {CopilotObjectionType::authority, "authority"},
                                                          {CopilotObjectionType::competitor, "competitor"},
                                                          {CopilotObjectionType::trust, "trust"},
                                                          {CopilotObjectionType::noNeed, "noNeed"},
                                                          {CopilotObjectionType::other, "other"},
                                                      });
    return table;
}

// The kind of line a rule's output is. Strict (a rule drops an unknown intent itself).
enum class CopilotIntent { probeThenAnswer, sayShort, discoveryQuestion, nextStep };

inline const EnumTable<CopilotIntent>& enumTable(CopilotIntent)
{
    static const auto table = EnumTable<CopilotIntent>::strict({
        {CopilotIntent::probeThenAnswer, "probe_then_answer"},
        {CopilotIntent::sayShort, "say_short"},
        {CopilotIntent::discoveryQuestion, "discovery_question"},
        {CopilotIntent::nextStep, "next_step"},
    });
    return table;
}

// What a playbook rule produces. Strict.
enum class CopilotRuleKind { question, objection, nudge };

inline const EnumTable<CopilotRuleKind>& enumTable(CopilotRuleKind)
{
    static const auto table = EnumTable<CopilotRuleKind>::strict({
        {CopilotRuleKind::question, "question"},
        {CopilotRuleKind::objection, "objection"},
        {CopilotRuleKind::nudge, "nudge"},
    });
    return table;
}

// Which style lines an objection card was built from. Client-only: it never travels.
enum class ObjectionLineStyle { probe, merit };

inline const EnumTable<ObjectionLineStyle>& enumTable(ObjectionLineStyle)
{
    static const auto table = EnumTable<ObjectionLineStyle>::strict({
        {ObjectionLineStyle::probe, "probe"},
        {ObjectionLineStyle::merit, "merit"},
    });
    return table;
}

using talvo::allCases;
using talvo::caseFromWire;
using talvo::wireString;

} // namespace talvo::coach
