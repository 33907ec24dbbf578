/*
 * Pairs each record with a static fields() that hands its members and their JSON keys to a
 * visitor. The same list serves the JSON coding and the generic qHash of RecordHash.h, while
 * equality is defaulted and compares the members directly. A new member therefore has to be added
 * to fields() too, or it would count in equality but be neither coded nor hashed.
 */
#pragma once

// Answers of the create and change calls: the changed record under its own
// key and the service's audit record of the change. The calls hand on only
// the record.

#include "Models/Account/Verticals.h"
#include "Models/Common/RecordHash.h"
#include "Models/Contacts/Contact.h"
#include "Models/CustomFields/CustomFieldDefinition.h"
#include "Models/Deals/Deal.h"
#include "Models/Interaction/Interaction.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct DealMutationResponse {
    Deal deal;
    std::optional<QString> auditId;

    // `r` is deduced, so one list serves a const record, as the hasher passes it, and one that a
    // visitor fills.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deal, "deal");
        v(r.auditId, "auditId");
    }
    // The audit id counts as well: two answers with the same deal but different audit ids are
    // unequal.
    friend bool operator==(const DealMutationResponse&, const DealMutationResponse&) = default;
};

struct VerticalMutationResponse {
    Vertical vertical;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.vertical, "vertical");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const VerticalMutationResponse&, const VerticalMutationResponse&) = default;
};

struct CustomFieldMutationResponse {
    CustomFieldDefinition definition;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.definition, "definition");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const CustomFieldMutationResponse&, const CustomFieldMutationResponse&) = default;
};

struct ContactMutationResponse {
    Contact contact;
    std::optional<QString> auditId;
    // Absent and an empty text are different values here, in equality and in the hash.
    std::optional<QString> followUpId; // a follow-up the service created with the contact

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contact, "contact");
        v(r.auditId, "auditId");
        v(r.followUpId, "followUpId");
    }
    friend bool operator==(const ContactMutationResponse&, const ContactMutationResponse&) = default;
};

struct InteractionMutationResponse {
    Interaction interaction;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.interaction, "interaction");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const InteractionMutationResponse&, const InteractionMutationResponse&) = default;
};

// Recomputes one deal's health and, when asked, its next best action.
struct RefreshIntelligenceBody {
    // Stays false unless the caller sets it, so a default body does not ask for the next best
    // action.
    bool generateNba = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.generateNba, "generateNba");
    }
    friend bool operator==(const RefreshIntelligenceBody&, const RefreshIntelligenceBody&) = default;
};

} // namespace talvo::models

// Declared at global scope with full type names, so that files including this header see the
// codecs before they use them.
TALVO_DECLARE_JSON_CODEC(talvo::models::DealMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::VerticalMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CustomFieldMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::InteractionMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::RefreshIntelligenceBody)
