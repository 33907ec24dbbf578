#pragma once

// A deal's qualification, value map, planned customer surprises ("wow
// moments"), customer references and stakeholder roles, as far as the
// catalogue's bodies and answers carry them. Enumerations with an `unknown`
// case read any other text as `unknown` and write it back as "unknown".

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

namespace talvo::models {

// One customer objective of a deal's qualification.
struct AskObjective {
    QString statement;
    bool quantified = false;
    std::optional<double> value;
    std::optional<QString> unit;

    // The target's whole part (truncated toward zero) and the unit after one
    // space; nothing when not quantified, without a value, or when the value
    // is not finite or its whole part has no 64-bit form.
    std::optional<QString> valueText() const;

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
    static const auto table =
        EnumTable<U>::withFallback(U::low,
                                   {{U::low, "low", QT_TRID_NOOP("models.dealInsight.urgency.low"), "\U0001F7E2"},
                                    {U::med, "med", QT_TRID_NOOP("models.dealInsight.urgency.med"), "\U0001F7E1"},
                                    {U::high, "high", QT_TRID_NOOP("models.dealInsight.urgency.high"), "\U0001F534"}});
    return table;
}

// An unknown text reads as `notAsked`.
enum class AskBudgetStatus { notAsked, shared, declined, negotiating };

inline const EnumTable<AskBudgetStatus>& enumTable(AskBudgetStatus)
{
    using B = AskBudgetStatus;
    static const auto table = EnumTable<B>::withFallback(
        B::notAsked,
        {{B::notAsked, "not_asked", QT_TRID_NOOP("models.dealInsight.budget.notAsked")},
         {B::shared, "shared", QT_TRID_NOOP("models.dealInsight.budget.shared")},
         {B::declined, "declined", QT_TRID_NOOP("models.dealInsight.budget.declined")},
         {B::negotiating, "negotiating", QT_TRID_NOOP("models.dealInsight.budget.negotiating")}});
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
    static const auto table = EnumTable<C>::withUnknown(
        C::unknown,
        {{C::money, "money", QT_TRID_NOOP("models.dealInsight.valueCategory.money"), "banknote"},
         {C::time, "time", QT_TRID_NOOP("models.dealInsight.valueCategory.time"), "clock"},
         {C::strategic, "strategic", QT_TRID_NOOP("models.dealInsight.valueCategory.strategic"), "target"},
         {C::riskAvoided, "risk_avoided", QT_TRID_NOOP("models.dealInsight.valueCategory.riskAvoided"),
          "shield.checkered"},
         {C::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.valueCategory.unknown")}});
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

    // The quantified value as money in `locale`, in `currency` as stored (euro
    // when absent), rounded half to even to a whole amount; nothing without a
    // value or for a value that is not finite.
    std::optional<QString> formattedValue(const QLocale& locale = QLocale()) const;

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
    static const auto table = EnumTable<W>::withUnknown(
        W::unknown,
        {{W::inaspettato, "inaspettato", QT_TRID_NOOP("models.dealInsight.wow.inaspettato"), "sparkles"},
         {W::extra, "extra", QT_TRID_NOOP("models.dealInsight.wow.extra"), "rocket"},
         {W::gesto, "gesto", QT_TRID_NOOP("models.dealInsight.wow.gesto"), "heart"},
         {W::velocita, "velocit\xc3\xa0", QT_TRID_NOOP("models.dealInsight.wow.velocita"), "bolt"},
         {W::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.wow.unknown")}});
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
    bool isExecuted() const { return executedAt.has_value(); }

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
        T::unknown,
        {{T::referral, "referral", QT_TRID_NOOP("models.dealInsight.referenceType.referral"), "person.2"},
         {T::testimonial, "testimonial", QT_TRID_NOOP("models.dealInsight.referenceType.testimonial"), "quote.bubble"},
         {T::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.referenceType.unknown")}});
    return table;
}

enum class ReferenceStatus { candidate, requested, received, used, declined, unknown };

inline const EnumTable<ReferenceStatus>& enumTable(ReferenceStatus)
{
    using S = ReferenceStatus;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::candidate, "candidate", QT_TRID_NOOP("models.dealInsight.referenceStatus.candidate")},
         {S::requested, "requested", QT_TRID_NOOP("models.dealInsight.referenceStatus.requested")},
         {S::received, "received", QT_TRID_NOOP("models.dealInsight.referenceStatus.received")},
         {S::used, "used", QT_TRID_NOOP("models.dealInsight.referenceStatus.used")},
         {S::declined, "declined", QT_TRID_NOOP("models.dealInsight.referenceStatus.declined")},
         {S::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.referenceStatus.unknown")}});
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
    static const auto table = EnumTable<R>::withUnknown(
        R::unknown,
        {{R::economicBuyer, "economic_buyer", QT_TRID_NOOP("models.dealInsight.role.economicBuyer")},
         {R::champion, "champion", QT_TRID_NOOP("models.dealInsight.role.champion")},
         {R::influencer, "influencer", QT_TRID_NOOP("models.dealInsight.role.influencer")},
         {R::blocker, "blocker", QT_TRID_NOOP("models.dealInsight.role.blocker")},
         {R::user, "user", QT_TRID_NOOP("models.dealInsight.role.user")},
         {R::technical, "technical", QT_TRID_NOOP("models.dealInsight.role.technical")},
         {R::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.role.unknown")}});
    return table;
}

enum class StakeholderSentiment { positive, neutral, negative, unknown };

inline const EnumTable<StakeholderSentiment>& enumTable(StakeholderSentiment)
{
    using S = StakeholderSentiment;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::positive, "positive", QT_TRID_NOOP("models.dealInsight.sentiment.positive"), "\U0001F44D"},
         {S::neutral, "neutral", QT_TRID_NOOP("models.dealInsight.sentiment.neutral"), "\U0001F610"},
         {S::negative, "negative", QT_TRID_NOOP("models.dealInsight.sentiment.negative"), "\U0001F44E"},
         {S::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.sentiment.unknown"), "\u2754"}});
    return table;
}

// Display labels come from the enumeration tables through `label(...)`, in
// the workspace language. What follows is the rest of what the views show.

// A coloured circle per urgency level, the same in every language.
QString emoji(AskUrgencyLevel level);
// The sentiment's face alone; its label is separate.
QString emoji(StakeholderSentiment sentiment);
// Platform symbol names.
QString systemImage(ValueMapCategory category);
QString systemImage(WowCategory category);
QString systemImage(ReferenceType type);

// The cases a picker offers: every case but `unknown`, in table order.
QList<ValueMapCategory> selectableCases(ValueMapCategory);
QList<WowCategory> selectableCases(WowCategory);
QList<ReferenceType> selectableCases(ReferenceType);
QList<ReferenceStatus> selectableCases(ReferenceStatus);
QList<StakeholderRole> selectableCases(StakeholderRole);
QList<StakeholderSentiment> selectableCases(StakeholderSentiment);

// The bodies that create value map entries, wow moments and references.
struct ValueMapInsert {
    ValueMapScope scope = ValueMapScope::unknown;
    QString scopeId;
    ValueMapCategory category = ValueMapCategory::unknown;
    QString description;
    std::optional<double> quantifiedValue;
    std::optional<QString> currency;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.scopeId, "scopeId");
        v(r.category, "category");
        v(r.description, "description");
        v(r.quantifiedValue, "quantifiedValue");
        v(r.currency, "currency");
        v(r.notes, "notes");
    }
};

struct ValueMapTotals {
    double total = 0;
    QString currency;
    qint64 count = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total");
        v(r.currency, "currency");
        v(r.count, "count");
    }
};

// The entries of one scope with the service's totals.
struct ValueMapResponse {
    QList<ValueMap> entries;
    ValueMapTotals totals;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entries, "entries");
        v(r.totals, "totals");
    }
};

struct WowMomentInsert {
    QString dealId;
    QString description;
    WowCategory category = WowCategory::unknown;
    std::optional<Date> plannedFor;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.description, "description");
        v(r.category, "category");
        v(r.plannedFor, "plannedFor");
    }
};

struct SalesReferenceInsert {
    QString dealId;
    std::optional<QString> contactId;
    ReferenceType type = ReferenceType::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.type, "type");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMapInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMapTotals)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMapResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::WowMomentInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::SalesReferenceInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::AskObjective)

TALVO_DECLARE_JSON_CODEC(talvo::models::AskCompetitor)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMap)
TALVO_DECLARE_JSON_CODEC(talvo::models::WowMoment)
TALVO_DECLARE_JSON_CODEC(talvo::models::SalesReference)
