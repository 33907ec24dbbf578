#pragma once

// Card refresh: bringing a card owner's later changes to the contact made from
// the card. A check answers with how the card stands and one proposal per
// differing field; an apply sends back the accepted fields with the
// expectation under which each was accepted.

#include "Models/Cards/ContactCardSnapshot.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

enum class CardRefreshField { contactName, email, phone, role, company, linkedinUrl, websiteUrl };

inline const EnumTable<CardRefreshField>& enumTable(CardRefreshField)
{
    using F = CardRefreshField;
    static const auto table = EnumTable<F>::strict({
        {F::contactName, "contactName"},
        {F::email, "email"},
        {F::phone, "phone"},
        {F::role, "role"},
        {F::company, "company"},
        {F::linkedinUrl, "linkedinUrl"},
        {F::websiteUrl, "websiteUrl"},
    });
    return table;
}

// Made from a text without failing: anything but the five known texts is `unknown`.
enum class CardRefreshStatus { fresh, notApplicable, unavailable, unchanged, changed, unknown };

inline const EnumTable<CardRefreshStatus>& enumTable(CardRefreshStatus)
{
    using S = CardRefreshStatus;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::fresh, "fresh"},
                                                            {S::notApplicable, "not_applicable"},
                                                            {S::unavailable, "unavailable"},
                                                            {S::unchanged, "unchanged"},
                                                            {S::changed, "changed"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}
CardRefreshStatus cardRefreshStatus(const QString& text);

// A text the client does not know reads as `unchanged`.
enum class CardRefreshApplyOutcome { applied, unchanged, unavailable, stale };

inline const EnumTable<CardRefreshApplyOutcome>& enumTable(CardRefreshApplyOutcome)
{
    using O = CardRefreshApplyOutcome;
    static const auto table = EnumTable<O>::withFallback(O::unchanged,
                                                         {
                                                             {O::applied, "applied"},
                                                             {O::unchanged, "unchanged"},
                                                             {O::unavailable, "unavailable"},
                                                             {O::stale, "stale"},
                                                         });
    return table;
}

// The proposed value the user accepted and the lock flag they saw, when the
// service reported one. Read strictly.
struct CardRefreshExpectation {
    QString proposed;
    std::optional<bool> locked;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposed, "proposed");
        v(r.locked, "locked");
    }
    friend bool operator==(const CardRefreshExpectation&, const CardRefreshExpectation&) = default;
};

// One proposal of a check. An empty proposal is no proposal: it fails.
struct CardRefreshChange {
    CardRefreshField field = CardRefreshField::contactName;
    std::optional<QString> current;
    QString proposed;
    bool locked = true;
    bool isLockReported = false; // whether `locked` came from the service

    // A lock flag the answer did not carry is not sent back.
    CardRefreshExpectation expectation() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::decodeOnly | Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.field, "field", Field::decodeOnly);
        v(r.current, "current", text);
        v(r.proposed, "proposed", text);
        v(r.locked, "locked", Field::decodeOnly | Field::lenient);
    }
    // "Un campo proposto vuoto non è una proposta" (key "proposed") without a proposed text.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const CardRefreshChange&, const CardRefreshChange&) = default;
};

// What the client offers for one field after a check.
struct CardFieldRefreshPlan {
    enum class Kind { propose, alreadyAligned, unavailable, notApplicable };
    Kind kind = Kind::notApplicable;
    std::optional<CardRefreshChange> change; // only with `propose`

    static CardFieldRefreshPlan propose(CardRefreshChange change) { return {Kind::propose, std::move(change)}; }
    static CardFieldRefreshPlan of(Kind kind) { return {kind, std::nullopt}; }
    friend bool operator==(const CardFieldRefreshPlan&, const CardFieldRefreshPlan&) = default;
};

struct CardRefreshCheckInput {
    bool force = false; // compare now even when the snapshot is recent

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.force, "force", Field::encodeOnly);
    }
    friend bool operator==(const CardRefreshCheckInput&, const CardRefreshCheckInput&) = default;
};

struct CardRefreshCheckResult {
    CardRefreshStatus status = CardRefreshStatus::unknown;
    std::optional<QString> ownerName;
    std::optional<ContactCardSnapshot> snapshot;
    QList<CardRefreshChange> changes;

    CardFieldRefreshPlan plan(CardRefreshField field) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status", Field::decodeOnly | Field::lenient);
        v(r.ownerName, "ownerName", Field::decodeOnly | Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.snapshot, "snapshot", Field::decodeOnly | Field::lenient);
        v(r.changes, "changes", Field::decodeOnly | Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const CardRefreshCheckResult&, const CardRefreshCheckResult&) = default;
};

struct CardRefreshApplyInput {
    static constexpr int maxExpectedProposedLength = 2048; // user-perceived characters

    std::optional<QList<CardRefreshField>> acceptedFields;         // written as "fields"
    std::optional<QMap<QString, CardRefreshExpectation>> expected; // keyed by the field's wire text

    // Expectations whose proposal is longer than 2048 characters are left out.
    static CardRefreshApplyInput make(std::optional<QList<CardRefreshField>> fields,
                                      const std::optional<QMap<CardRefreshField, CardRefreshExpectation>>& expected);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.acceptedFields, "fields", Field::encodeOnly);
        v(r.expected, "expected", Field::encodeOnly);
    }
    friend bool operator==(const CardRefreshApplyInput&, const CardRefreshApplyInput&) = default;
};

struct CardRefreshApplyResult {
    bool ok = true;
    QList<CardRefreshField> applied;
    std::optional<ContactCardSnapshot> snapshot;
    std::optional<CardRefreshApplyOutcome> outcome;
    QList<CardRefreshChange> changes;

    // What happened to one requested field.
    CardRefreshApplyOutcome outcomeFor(CardRefreshField field) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::decodeOnly | Field::lenient);
        v(r.applied, "applied", Field::decodeOnly | Field::lenient | ListCoding::lossy);
        v(r.snapshot, "snapshot", Field::decodeOnly | Field::lenient);
        v(r.outcome, "outcome", Field::decodeOnly | Field::lenient);
        v(r.changes, "changes", Field::decodeOnly | Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const CardRefreshApplyResult&, const CardRefreshApplyResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshExpectation)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshChange)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshCheckInput)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshCheckResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshApplyInput)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardRefreshApplyResult)
