/*
 * Describes request bodies and answers as plain records whose `fields` function pairs each member
 * with its JSON key. As `r` is `auto&`, one list accepts both a const record and one being filled.
 * In the patches an empty optional means "leave unchanged" and its key is not sent, while
 * StakeholderPatchBody sends null instead. The answers carry the changed record together with an
 * audit id.
 */
#pragma once

// Changes of a deal's qualification, value map entries, wow moments and
// customer references, and the stakeholder change. The patches send only what
// is set; none of them can clear a value on the service.

#include "Models/Common/RecordHash.h"
#include "Models/DealInsights/DealInsights.h"
#include "Models/DealInsights/DealStakeholders.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Each member is independent: with only budgetAmount set to 5000, the body holds that one key.
// Nothing here ties the amount to budgetCurrency, so a caller that changes both must set both.
struct DealAskPatch {
    std::optional<QList<AskObjective>> objectives;
    std::optional<QStringList> decisionCriteria; // an empty list is sent as []
    std::optional<Date> timelineAt;
    std::optional<AskUrgencyLevel> urgencyLevel;
    std::optional<AskBudgetStatus> budgetStatus;
    std::optional<double> budgetAmount;
    std::optional<QString> budgetCurrency;
    std::optional<QList<AskCompetitor>> competitors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.objectives, "objectives");
        v(r.decisionCriteria, "decisionCriteria");
        // The coding is named for this key, so the date travels as milliseconds; dropping the
        // argument would hand the choice to the codec's default.
        v(r.timelineAt, "timelineAt", DateCoding::millis);
        v(r.urgencyLevel, "urgencyLevel");
        v(r.budgetStatus, "budgetStatus");
        v(r.budgetAmount, "budgetAmount");
        v(r.budgetCurrency, "budgetCurrency");
        v(r.competitors, "competitors");
    }
    friend bool operator==(const DealAskPatch&, const DealAskPatch&) = default;
};

// An optional that holds an empty text or 0 still counts as set and is sent; only an empty
// optional is left out. That keeps "the value is 0" apart from "not touched".
struct ValueMapPatch {
    std::optional<QString> description;
    std::optional<double> quantifiedValue;
    std::optional<QString> currency;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.description, "description");
        v(r.quantifiedValue, "quantifiedValue");
        v(r.currency, "currency");
        v(r.notes, "notes");
    }
    friend bool operator==(const ValueMapPatch&, const ValueMapPatch&) = default;
};

struct WowMomentPatch {
    // Being a plain QString, it is not checked against a table of values, unlike the enum members
    // of DealAskPatch.
    std::optional<QString> category; // as text
    std::optional<QString> description;
    std::optional<Date> plannedFor;
    std::optional<QString> clientReaction;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.category, "category");
        v(r.description, "description");
        // Milliseconds, as for timelineAt in DealAskPatch.
        v(r.plannedFor, "plannedFor", DateCoding::millis);
        v(r.clientReaction, "clientReaction");
    }
    friend bool operator==(const WowMomentPatch&, const WowMomentPatch&) = default;
};

// Without a reaction no key is written, and the body is an empty object.
struct ExecuteWowBody {
    std::optional<QString> clientReaction;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.clientReaction, "clientReaction");
    }
    friend bool operator==(const ExecuteWowBody&, const ExecuteWowBody&) = default;
};

struct ReceiveReferenceBody {
    // Not optional, so the record cannot tell a text never filled in from an empty one; the caller
    // has to check before sending.
    QString content; // the text of the reference

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.content, "content");
    }
    friend bool operator==(const ReceiveReferenceBody&, const ReceiveReferenceBody&) = default;
};

struct UseReferenceBody {
    // The deal in which the reference is used. The body has no key for the reference itself, so
    // the caller must identify it elsewhere in the request.
    QString usedInDealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.usedInDealId, "usedInDealId");
    }
    friend bool operator==(const UseReferenceBody&, const UseReferenceBody&) = default;
};

struct ValueMapMutationResponse {
    ValueMap valueMap;
    // Optional, so an answer without an audit id can still be read and the changed entry is not
    // lost with it.
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.valueMap, "valueMap");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const ValueMapMutationResponse&, const ValueMapMutationResponse&) = default;
};

struct WowMomentMutationResponse {
    WowMoment wowMoment;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.wowMoment, "wowMoment");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const WowMomentMutationResponse&, const WowMomentMutationResponse&) = default;
};

struct SalesReferenceMutationResponse {
    // The key is "reference", shorter than the type's name; the type is the full record, not an
    // id.
    SalesReference reference;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reference, "reference");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const SalesReferenceMutationResponse&, const SalesReferenceMutationResponse&) = default;
};

// The stakeholder row added to a deal; the audit record is required here.
struct AddStakeholderResponse {
    DealContact stakeholder;
    QString auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stakeholder, "stakeholder");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const AddStakeholderResponse&, const AddStakeholderResponse&) = default;
};

// All three keys always go out, null for a field not given, which is the form
// the service receives: callers pass all three current values, so that a
// change of one field clears nothing by accident.
struct StakeholderPatchBody {
    std::optional<StakeholderRole> role;
    std::optional<StakeholderSentiment> sentiment;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The flag is needed on each of the three keys. Without it an empty member would be left
        // out, as in the patches above, and the body would no longer have its fixed shape.
        v(r.role, "role", Field::writeNull);
        v(r.sentiment, "sentiment", Field::writeNull);
        v(r.notes, "notes", Field::writeNull);
    }
    friend bool operator==(const StakeholderPatchBody&, const StakeholderPatchBody&) = default;
};

} // namespace talvo::models

// These lines stand outside the namespace and use full names. Each is paired with a
// TALVO_DEFINE_JSON_CODEC line in Qualification.cpp, so a new record needs both.
TALVO_DECLARE_JSON_CODEC(talvo::models::DealAskPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMapPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::WowMomentPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::ExecuteWowBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReceiveReferenceBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::UseReferenceBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ValueMapMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::WowMomentMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::SalesReferenceMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddStakeholderResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::StakeholderPatchBody)
