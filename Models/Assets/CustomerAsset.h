/*
 * Maps an asset and its nested records to JSON keys, through one `fields` list for each record and
 * one `enumTable` for each enumeration. A visitor handed to `fields` meets the members one after
 * another, and a nested record brings its own list. A failure stops at the nearest lenient field:
 * a bad flag costs that flag, an unreadable deadline costs the deadline, and only an unreadable
 * `id` costs the asset. No field is checked against another while reading, so dates or states that
 * contradict each other are kept as they arrive.
 */
#pragma once

// What a customer company holds or held: one good or subscription, with how it
// is held, its lifecycle, commercial and renewal terms, origin, warning flags
// and next deadline. Read leniently: only `id` is required, any other field
// that is missing, null or of the wrong type takes its default.
//
// The enumerations read any text they do not know as `unknown` and write it
// back as "unknown"; a value that is not text is a decoding error, which the
// lenient fields of the records turn into their fallback.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// `unknown` is also the default of `CustomerAsset::kind`, so a missing kind and an unfamiliar one
// cannot be told apart after reading.
enum class AssetKind { item, subscription, unknown };

// The parameter has no name because only its type matters: it selects the overload for this
// enumeration. A new enumerator needs a row in the table as well, since the compiler does not
// check that the list is complete.
inline const EnumTable<AssetKind>& enumTable(AssetKind)
{
    using K = AssetKind;
    // Built on the first call and shared from then on; the language makes this initialisation
    // thread-safe. The reference handed out stays valid until the program exits.
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown, {{K::item, "item"}, {K::subscription, "subscription"}, {K::unknown, "unknown"}});
    return table;
}

// `CustomerAsset` holds this as an optional, which keeps three cases apart: "rental" gives
// `rental`, "lease" gives `unknown`, and a missing or null value gives no ownership at all.
enum class AssetOwnership { sale, rental, loan, unknown };

inline const EnumTable<AssetOwnership>& enumTable(AssetOwnership)
{
    using O = AssetOwnership;
    static const auto table = EnumTable<O>::withUnknown(
        O::unknown, {{O::sale, "sale"}, {O::rental, "rental"}, {O::loan, "loan"}, {O::unknown, "unknown"}});
    return table;
}

// Nothing here orders these states or limits the moves between them; the status is simply the one
// that was sent.
enum class AssetStatus { planned, active, suspended, cancelling, terminated, unknown };

inline const EnumTable<AssetStatus>& enumTable(AssetStatus)
{
    using S = AssetStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::planned, "planned"},
                                                         {S::active, "active"},
                                                         {S::suspended, "suspended"},
                                                         {S::cancelling, "cancelling"},
                                                         {S::terminated, "terminated"},
                                                         {S::unknown, "unknown"}});
    return table;
}

// `none` is a value the service states, not the lack of one: a missing mode reads as `unknown`.
enum class AssetRenewalMode { automatic, manual, none, unknown };

inline const EnumTable<AssetRenewalMode>& enumTable(AssetRenewalMode)
{
    using R = AssetRenewalMode;
    // `auto` is a C++ keyword, so the enumerator is called `automatic` while the text stays
    // "auto".
    static const auto table = EnumTable<R>::withUnknown(
        R::unknown, {{R::automatic, "auto"}, {R::manual, "manual"}, {R::none, "none"}, {R::unknown, "unknown"}});
    return table;
}

enum class AssetRecurrence { monthly, quarterly, annual, oneOff, unknown };

inline const EnumTable<AssetRecurrence>& enumTable(AssetRecurrence)
{
    using R = AssetRecurrence;
    // The texts are the exchanged format, the enumerator names are not. Were "one_off" changed to
    // "oneOff" here, a sent "one_off" would read as `unknown`.
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {{R::monthly, "monthly"},
                                                         {R::quarterly, "quarterly"},
                                                         {R::annual, "annual"},
                                                         {R::oneOff, "one_off"},
                                                         {R::unknown, "unknown"}});
    return table;
}

// A missing tier and an unfamiliar one give different results, because the default in
// `CustomerAsset` is `paid`: no "tier" reads as `paid`, while "gold" reads as `unknown`.
enum class AssetTier { paid, trial, free, unknown };

inline const EnumTable<AssetTier>& enumTable(AssetTier)
{
    using T = AssetTier;
    static const auto table = EnumTable<T>::withUnknown(
        T::unknown, {{T::paid, "paid"}, {T::trial, "trial"}, {T::free, "free"}, {T::unknown, "unknown"}});
    return table;
}

enum class AssetSource { quote, import, platform, manual, unknown };

inline const EnumTable<AssetSource>& enumTable(AssetSource)
{
    using S = AssetSource;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::quote, "quote"},
                                                         {S::import, "import"},
                                                         {S::platform, "platform"},
                                                         {S::manual, "manual"},
                                                         {S::unknown, "unknown"}});
    return table;
}

// `other` is a reason stated as such, `unknown` a text without a row in the table. An asset with
// no stated reason has neither, as its `endReason` is an empty optional.
enum class AssetEndReason {
    expired,
    customerCancelled,
    replaced,
    planChanged,
    returned,
    lost,
    platformExpired,
    other,
    unknown
};

inline const EnumTable<AssetEndReason>& enumTable(AssetEndReason)
{
    using E = AssetEndReason;
    static const auto table = EnumTable<E>::withUnknown(E::unknown,
                                                        {{E::expired, "expired"},
                                                         {E::customerCancelled, "customer_cancelled"},
                                                         {E::replaced, "replaced"},
                                                         {E::planChanged, "plan_changed"},
                                                         {E::returned, "returned"},
                                                         {E::lost, "lost"},
                                                         {E::platformExpired, "platform_expired"},
                                                         {E::other, "other"},
                                                         {E::unknown, "unknown"}});
    return table;
}

// `suspended` and `terminated` exist in `AssetStatus` too, with the same texts. Both enumerations
// are scoped, so a value of one cannot pass for the other without a cast.
enum class AssetMovementKind { started, renewed, modified, cancelled, suspended, resumed, terminated, unknown };

inline const EnumTable<AssetMovementKind>& enumTable(AssetMovementKind)
{
    using K = AssetMovementKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {{K::started, "started"},
                                                         {K::renewed, "renewed"},
                                                         {K::modified, "modified"},
                                                         {K::cancelled, "cancelled"},
                                                         {K::suspended, "suspended"},
                                                         {K::resumed, "resumed"},
                                                         {K::terminated, "terminated"},
                                                         {K::unknown, "unknown"}});
    return table;
}

// Scheduled jobs ("cron") and accepted proposals also move assets, though
// neither creates an asset record.
enum class AssetMovementSource { quote, import, platform, manual, cron, proposal, unknown };

inline const EnumTable<AssetMovementSource>& enumTable(AssetMovementSource)
{
    using S = AssetMovementSource;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::quote, "quote"},
                                                         {S::import, "import"},
                                                         {S::platform, "platform"},
                                                         {S::manual, "manual"},
                                                         {S::cron, "cron"},
                                                         {S::proposal, "proposal"},
                                                         {S::unknown, "unknown"}});
    return table;
}

enum class AssetDeadlineKind { renewal, warranty, trial, rentalEnd, unknown };

inline const EnumTable<AssetDeadlineKind>& enumTable(AssetDeadlineKind)
{
    using K = AssetDeadlineKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {{K::renewal, "renewal"},
                                                         {K::warranty, "warranty"},
                                                         {K::trial, "trial"},
                                                         {K::rentalEnd, "rental_end"},
                                                         {K::unknown, "unknown"}});
    return table;
}

// No field of `CustomerAsset` has this type: the asset carries `locationId` and `locationLabel`,
// without a kind.
enum class CompanyLocationKind { legal, supply, pickup, office, other, unknown };

inline const EnumTable<CompanyLocationKind>& enumTable(CompanyLocationKind)
{
    using K = CompanyLocationKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {{K::legal, "legal"},
                                                         {K::supply, "supply"},
                                                         {K::pickup, "pickup"},
                                                         {K::office, "office"},
                                                         {K::other, "other"},
                                                         {K::unknown, "unknown"}});
    return table;
}

// Warnings the service attaches to an asset; each flag is read on its own.
struct AssetFlags {
    // False covers two cases, a flag sent as false and a flag that was missing or unreadable; the
    // record does not keep the difference.
    bool renewalUnconfirmed = false;
    bool expiredUnworked = false;
    bool stale = false;
    bool priceMissing = false;
    // Taken as sent, not worked out from `warrantyEndDate`, so the two may disagree.
    bool warrantyExpired = false;

    // The type of `r` is deduced, so the same list can take a const record to write or a mutable
    // one to fill.
    template <class V>
    static void fields(V& v, auto& r)
    {
        // A flag that cannot be read falls back to its initialiser above: {"stale": true,
        // "priceMissing": "yes"} gives `stale` true and `priceMissing` false.
        constexpr Options each = Field::optional | Field::lenient;
        v(r.renewalUnconfirmed, "renewalUnconfirmed", each);
        v(r.expiredUnworked, "expiredUnworked", each);
        v(r.stale, "stale", each);
        v(r.priceMissing, "priceMissing", each);
        v(r.warrantyExpired, "warrantyExpired", each);
    }
    friend bool operator==(const AssetFlags&, const AssetFlags&) = default;
};

// The next deadline of an asset; without a readable `at` there is none.
struct AssetDeadline {
    Date at;
    AssetDeadlineKind kind = AssetDeadlineKind::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Has no options, so a bad date fails the whole deadline. `CustomerAsset` reads "deadline"
        // leniently, which stops the failure there and leaves its optional empty.
        v(r.at, "at");
        // A bad kind costs only the label: a valid "at" with "kind": 7 still gives a deadline, of
        // kind `unknown`.
        v(r.kind, "kind", Field::optional | Field::lenient);
    }
    friend bool operator==(const AssetDeadline&, const AssetDeadline&) = default;
};

// The plan of a subscription held on an external platform.
struct AssetPlatformPlan {
    std::optional<QString> system;
    std::optional<QString> plan;
    // Empty when no count was given, which differs from a count of 0.
    std::optional<qint64> seats;
    std::optional<QString> workspaceName;
    std::optional<Date> periodEnd;
    // Read independently of `periodEnd`, so it can be true while no end date is known.
    bool cancelAtPeriodEnd = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // No key is required, so an empty "platform" object still gives a plan, with nothing in
        // it. Having a plan therefore does not promise a `system` or a `plan` name.
        constexpr Options each = Field::optional | Field::lenient;
        v(r.system, "system", each);
        v(r.plan, "plan", each);
        v(r.seats, "seats", each);
        v(r.workspaceName, "workspaceName", each);
        v(r.periodEnd, "periodEnd", each);
        v(r.cancelAtPeriodEnd, "cancelAtPeriodEnd", each);
    }
    friend bool operator==(const AssetPlatformPlan&, const AssetPlatformPlan&) = default;
};

// Optional members keep "not stated" visible, while plain ones hide it behind their default. A new
// member needs a line in `fields` to be read and written; the defaulted comparison picks it up by
// itself.
struct CustomerAsset {
    QString id;
    std::optional<QString> workspaceId;
    std::optional<QString> entity;
    std::optional<QString> companyId;
    std::optional<QString> locationId;
    std::optional<QString> productId;
    AssetKind kind = AssetKind::unknown;
    std::optional<AssetOwnership> ownership;
    QString name;
    std::optional<QString> sku;
    std::optional<QString> category;
    // May hold a fraction. Zero and negative numbers are not rejected while reading, so code that
    // divides by it must check first.
    double quantity = 1.0;
    std::optional<QString> unit;
    std::optional<QString> serialNumber;
    AssetStatus status = AssetStatus::unknown;
    std::optional<Date> startDate;
    std::optional<Date> endDate; // absent for an open-ended asset
    std::optional<qint64> termMonths;
    AssetRenewalMode renewalMode = AssetRenewalMode::unknown;
    // The 30 stands in only when no readable number was sent; a sent 0 stays 0.
    qint64 noticeDays = 30;
    std::optional<Date> warrantyEndDate;
    AssetRecurrence recurrence = AssetRecurrence::unknown;
    // Whole cents, so 12.50 is held as 1250. Empty means that no price is known, which is not the
    // same as a price of 0.
    std::optional<qint64> unitNetCents;
    // The cent amounts carry no currency of their own, so without a readable value here they count
    // as euros.
    QString currency = QStringLiteral("EUR");
    AssetTier tier = AssetTier::paid;
    std::optional<qint64> mrrCents;
    // Read apart from `deadline`: either can be present without the other, and their dates may
    // differ.
    std::optional<Date> deadlineAt;
    AssetSource source = AssetSource::unknown;
    std::optional<QString> originSoldLineId; // the units of one sold line form a serial group
    qint64 originUnit = 0;                   // orders the units of one sold line
    std::optional<QString> originQuoteId;
    std::optional<QString> originDealId;
    std::optional<QString> replacesAssetId;
    std::optional<QString> externalRef;
    std::optional<QString> importRef;
    std::optional<Date> lastConfirmedAt;
    std::optional<QString> confirmedByMemberId;
    std::optional<AssetEndReason> endReason;
    // Read independently of `status` and `endReason`, so a date here does not guarantee that the
    // status is `terminated`.
    std::optional<Date> terminatedAt;
    std::optional<Date> voidedAt;
    std::optional<QString> voidReason;
    std::optional<QString> notes;
    std::optional<QString> createdByMemberId;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;
    std::optional<QString> locationLabel;
    std::optional<QString> productName;
    // Not an optional: an asset sent without "flags" has them all false.
    AssetFlags flags;
    std::optional<AssetDeadline> deadline;
    // Sent separately from `replacesAssetId`. Nothing here keeps the two ends of a replacement in
    // step, so one asset may name the other without being named back.
    std::optional<QString> replacedByAssetId;
    std::optional<AssetPlatformPlan> platform;

    // `name` trimmed, else `productName` as stored, else "".
    QString displayName() const;
    // The serial number trimmed; nothing when absent or blank.
    std::optional<QString> trimmedSerialNumber() const;
    // Callers must handle an empty result. `mrrCents` itself is stored as sent, without a check of
    // its sign.
    std::optional<qint64> mrrCentsIfPositive() const;
    // A rented or lent item that has no end date and is not terminated.
    bool isOpenEndedRentalOrLoan() const;
    // A live, auto-renewing monthly subscription without an end date.
    bool isRollingMonthly() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Used for each field except `id`, so one bad value does not spoil its neighbours: with
        // "quantity": "two" and "unit": "kg", `quantity` is 1.0 and `unit` is still "kg".
        constexpr Options lax = Field::optional | Field::lenient;
        // Adding the lenient options here would let in assets with an empty id, which nothing
        // could tell apart by id.
        v(r.id, "id");
        v(r.workspaceId, "workspaceId", lax);
        v(r.entity, "entity", lax);
        v(r.companyId, "companyId", lax);
        v(r.locationId, "locationId", lax);
        v(r.productId, "productId", lax);
        v(r.kind, "kind", lax);
        v(r.ownership, "ownership", lax);
        v(r.name, "name", lax);
        v(r.sku, "sku", lax);
        v(r.category, "category", lax);
        v(r.quantity, "quantity", lax);
        v(r.unit, "unit", lax);
        v(r.serialNumber, "serialNumber", lax);
        v(r.status, "status", lax);
        v(r.startDate, "startDate", lax);
        v(r.endDate, "endDate", lax);
        v(r.termMonths, "termMonths", lax);
        v(r.renewalMode, "renewalMode", lax);
        v(r.noticeDays, "noticeDays", lax);
        v(r.warrantyEndDate, "warrantyEndDate", lax);
        v(r.recurrence, "recurrence", lax);
        v(r.unitNetCents, "unitNetCents", lax);
        v(r.currency, "currency", lax);
        v(r.tier, "tier", lax);
        v(r.mrrCents, "mrrCents", lax);
        v(r.deadlineAt, "deadlineAt", lax);
        v(r.source, "source", lax);
        v(r.originSoldLineId, "originSoldLineId", lax);
        v(r.originUnit, "originUnit", lax);
        v(r.originQuoteId, "originQuoteId", lax);
        v(r.originDealId, "originDealId", lax);
        v(r.replacesAssetId, "replacesAssetId", lax);
        v(r.externalRef, "externalRef", lax);
        v(r.importRef, "importRef", lax);
        v(r.lastConfirmedAt, "lastConfirmedAt", lax);
        v(r.confirmedByMemberId, "confirmedByMemberId", lax);
        v(r.endReason, "endReason", lax);
        v(r.terminatedAt, "terminatedAt", lax);
        v(r.voidedAt, "voidedAt", lax);
        v(r.voidReason, "voidReason", lax);
        v(r.notes, "notes", lax);
        v(r.createdByMemberId, "createdByMemberId", lax);
        v(r.createdAt, "createdAt", lax);
        v(r.updatedAt, "updatedAt", lax);
        v(r.locationLabel, "locationLabel", lax);
        v(r.productName, "productName", lax);
        // Lenience at this level covers the object as a whole: a "flags" sent as a text gives the
        // default flags instead of failing the asset.
        v(r.flags, "flags", lax);
        v(r.deadline, "deadline", lax);
        v(r.replacedByAssetId, "replacedByAssetId", lax);
        v(r.platform, "platform", lax);
    }
    // Compares every member, `updatedAt` included, so two copies of one asset differ once any
    // field does. `quantity` is compared exactly, without a tolerance.
    friend bool operator==(const CustomerAsset&, const CustomerAsset&) = default;
};

} // namespace talvo::models

// These lines stand outside the namespace and use full names. The nested records come before
// `CustomerAsset`, which contains them.
TALVO_DECLARE_JSON_CODEC(talvo::models::AssetFlags)
TALVO_DECLARE_JSON_CODEC(talvo::models::AssetDeadline)
TALVO_DECLARE_JSON_CODEC(talvo::models::AssetPlatformPlan)
TALVO_DECLARE_JSON_CODEC(talvo::models::CustomerAsset)
