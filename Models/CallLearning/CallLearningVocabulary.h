#pragma once

// The words that the call-learning records share: the seven kinds of
// objection, the qualification fields a discovery question fills, the two
// states of a question and the two scopes of a likely objection. The wire
// texts are lower camel case ("noNeed", "decisionCriteria").

#include "Support/Coding/Record.h"

namespace talvo::models {

// Read on its own, any text outside the table (and any value that is not a
// text, in a lenient field) is `other`; the records that must know the type
// read it with Field::noFallback. Counts per type follow the table's order.
enum class ObjectionType { price, timing, authority, competitor, trust, noNeed, other };

inline const EnumTable<ObjectionType>& enumTable(ObjectionType)
{
    static const auto table = EnumTable<ObjectionType>::withFallback(ObjectionType::other,
                                                                     {
                                                                         {ObjectionType::price, "price"},
                                                                         {ObjectionType::timing, "timing"},
                                                                         {ObjectionType::authority, "authority"},
                                                                         {ObjectionType::competitor, "competitor"},
                                                                         {ObjectionType::trust, "trust"},
                                                                         {ObjectionType::noNeed, "noNeed"},
                                                                         {ObjectionType::other, "other"},
                                                                     });
    return table;
}

// The qualification field a discovery question fills. Strict on its own; the
// question reads it leniently.
enum class AskFieldKey { objectives, decisionCriteria, decisionMaker, timeline, budget, competitors };

inline const EnumTable<AskFieldKey>& enumTable(AskFieldKey)
{
    static const auto table = EnumTable<AskFieldKey>::strict({
        {AskFieldKey::objectives, "objectives"},
        {AskFieldKey::decisionCriteria, "decisionCriteria"},
        {AskFieldKey::decisionMaker, "decisionMaker"},
        {AskFieldKey::timeline, "timeline"},
        {AskFieldKey::budget, "budget"},
        {AskFieldKey::competitors, "competitors"},
    });
    return table;
}

// Strict on its own; the question reads anything but "resolved" as `open`.
enum class DiscoveryQuestionStatus { open, resolved };

inline const EnumTable<DiscoveryQuestionStatus>& enumTable(DiscoveryQuestionStatus)
{
    static const auto table = EnumTable<DiscoveryQuestionStatus>::strict({
        {DiscoveryQuestionStatus::open, "open"},
        {DiscoveryQuestionStatus::resolved, "resolved"},
    });
    return table;
}

// Where a likely objection was learned. Strict on its own; the likely
// objection reads anything but "deal" as `workspace`.
enum class LikelyObjectionScope { deal, workspace };

inline const EnumTable<LikelyObjectionScope>& enumTable(LikelyObjectionScope)
{
    static const auto table = EnumTable<LikelyObjectionScope>::strict({
        {LikelyObjectionScope::deal, "deal"},
        {LikelyObjectionScope::workspace, "workspace"},
    });
    return table;
}

} // namespace talvo::models
