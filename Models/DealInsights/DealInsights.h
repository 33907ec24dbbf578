#pragma once

// A deal's qualification, value map, planned customer surprises ("wow
// moments"), customer references and stakeholder roles, as far as the
// catalogue's bodies and answers carry them. Enumerations with an `unknown`
// case read any other text as `unknown` and write it back as "unknown".

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// One customer objective of a deal's qualification.
struct AskObjective {
    QString statement;
    bool quantified = false;
    std::optional<double> value;
    std::optional<QString> unit;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.statement, "statement");
        v(r.quantified, "quantified");
        v(r.value, "value");
        v(r.unit, "unit");
    }
    friend bool operator==(const AskObjective&, const AskObjective&) = default;
};

// A competitor named in a deal's qualification.
struct AskCompetitor {
    QString name;
    std::optional<QString> liked;      // what the customer likes of it
    std::optional<QString> improvable; // where it falls short

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.liked, "liked");
        v(r.improvable, "improvable");
    }
    friend bool operator==(const AskCompetitor&, const AskCompetitor&) = default;
};

// An unknown text reads as `low`.
enum class AskUrgencyLevel { low, med, high };

inline const EnumTable<AskUrgencyLevel>& enumTable(AskUrgencyLevel)
{
    using U = AskUrgencyLevel;
    static const auto table = EnumTable<U>::withFallback(U::low, {{U::low, "low"}, {U::med, "med"}, {U::high, "high"}});
    return table;
}

// An unknown text reads as `notAsked`.
enum class AskBudgetStatus { notAsked, shared, declined, negotiating };

inline const EnumTable<AskBudgetStatus>& enumTable(AskBudgetStatus)
{
    using B = AskBudgetStatus;
    static const auto table = EnumTable<B>::withFallback(B::notAsked,
                                                         {{B::notAsked, "not_asked"},
                                                          {B::shared, "shared"},
                                                          {B::declined, "declined"},
                                                          {B::negotiating, "negotiating"}});
    return table;
}

enum class ValueMapScope { icp, deal, unknown };

inline const EnumTable<ValueMapScope>& enumTable(ValueMapScope)
{
    using S = ValueMapScope;
    static const auto table =
        EnumTable<S>::withUnknown(S::unknown, {{S::icp, "icp"}, {S::deal, "deal"}, {S::unknown, "unknown"}});
    return table;
}

enum class ValueMapCategory { money, time, strategic, riskAvoided, unknown };

inline const EnumTable<ValueMapCategory>& enumTable(ValueMapCategory)
{
    using C = ValueMapCategory;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {{C::money, "money"},
                                                         {C::time, "time"},
                                                         {C::strategic, "strategic"},
                                                         {C::riskAvoided, "risk_avoided"},
                                                         {C::unknown, "unknown"}});
    return table;
}

// One entry of a value map, for the ideal customer profile or for one deal.
struct ValueMap {
    QString id;
    QString workspaceId;
    ValueMapScope scope = ValueMapScope::unknown;
    QString scopeId;
    std::optional<QString> parentId;
    ValueMapCategory category = ValueMapCategory::unknown;
    QString description;
    std::optional<double> quantifiedValue;
    std::optional<QString> currency;
    std::optional<QString> notes;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.scope, "scope");
        v(r.scopeId, "scopeId");
        v(r.parentId, "parentId");
        v(r.category, "category");
        v(r.description, "description");
        v(r.quantifiedValue, "quantifiedValue");
        v(r.currency, "currency");
        v(r.notes, "notes");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const ValueMap&, const ValueMap&) = default;
};

// The wire texts are Italian words; "velocità" carries its accent, and the
// word without it is not recognised.
enum class WowCategory { inaspettato, extra, gesto, velocita, unknown };

inline const EnumTable<WowCategory>& enumTable(WowCategory)
{
    using W = WowCategory;
    static const auto table = EnumTable<W>::withUnknown(W::unknown,
                                                        {{W::inaspettato, "inaspettato"},
                                                         {W::extra, "extra"},
                                                         {W::gesto, "gesto"},
                                                         {W::velocita, "velocit\xc3\xa0"},
                                                         {W::unknown, "unknown"}});
    return table;
}

// A surprise planned for a customer; pending until the service records it as carried out.
struct WowMoment {
    QString id;
    QString workspaceId;
    QString dealId;
    QString description;
    WowCategory category = WowCategory::unknown;
    std::optional<Date> plannedFor;
    std::optional<Date> executedAt;
    std::optional<QString> clientReaction;
    Date createdAt;
    Date updatedAt;

    bool isPending() const { return !executedAt; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.dealId, "dealId");
        v(r.description, "description");
        v(r.category, "category");
        v(r.plannedFor, "plannedFor");
        v(r.executedAt, "executedAt");
        v(r.clientReaction, "clientReaction");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const WowMoment&, const WowMoment&) = default;
};

enum class ReferenceType { referral, testimonial, unknown };

inline const EnumTable<ReferenceType>& enumTable(ReferenceType)
{
    using T = ReferenceType;
    static const auto table = EnumTable<T>::withUnknown(
        T::unknown, {{T::referral, "referral"}, {T::testimonial, "testimonial"}, {T::unknown, "unknown"}});
    return table;
}

enum class ReferenceStatus { candidate, requested, received, used, declined, unknown };

inline const EnumTable<ReferenceStatus>& enumTable(ReferenceStatus)
{
    using S = ReferenceStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::candidate, "candidate"},
                                                         {S::requested, "requested"},
                                                         {S::received, "received"},
                                                         {S::used, "used"},
                                                         {S::declined, "declined"},
                                                         {S::unknown, "unknown"}});
    return table;
}

// A reference asked of a customer.
struct SalesReference {
    QString id;
    QString workspaceId;
    QString dealId;
    std::optional<QString> contactId; // who gives it
    ReferenceType type = ReferenceType::unknown;
    ReferenceStatus status = ReferenceStatus::unknown;
    std::optional<Date> requestedAt;
    std::optional<Date> receivedAt;
    std::optional<QString> content;
    std::optional<QString> usedInDealId;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.type, "type");
        v(r.status, "status");
        v(r.requestedAt, "requestedAt");
        v(r.receivedAt, "receivedAt");
        v(r.content, "content");
        v(r.usedInDealId, "usedInDealId");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const SalesReference&, const SalesReference&) = default;
};

enum class StakeholderRole { economicBuyer, champion, influencer, blocker, user, technical, unknown };

inline const EnumTable<StakeholderRole>& enumTable(StakeholderRole)
{
    using R = StakeholderRole;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {{R::economicBuyer, "economic_buyer"},
                                                         {R::champion, "champion"},
                                                         {R::influencer, "influencer"},
                                                         {R::blocker, "blocker"},
                                                         {R::user, "user"},
                                                         {R::technical, "technical"},
                                                         {R::unknown, "unknown"}});
    return table;
}

enum class StakeholderSentiment { positive, neutral, negative, unknown };

inline const EnumTable<StakeholderSentiment>& enumTable(StakeholderSentiment)
{
    using S = StakeholderSentiment;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::positive, "positive"}, {S::neutral, "neutral"}, {S::negative, "negative"}, {S::unknown, "unknown"}});
    return table;
}

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AskObjective)
TALVO_DECLARE_JSON_CODEC(talvo::models::AskCompetitor)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMap)
TALVO_DECLARE_JSON_CODEC(talvo::models::WowMoment)
TALVO_DECLARE_JSON_CODEC(talvo::models::SalesReference)
