/*
 * Defines the records exchanged with the service about suggested contacts, together with the wire
 * texts of their enums. Each record lists its members and JSON keys once, in fields(), and the
 * codecs declared at the end of the header and defined in the .cpp are built on that list. A
 * suggestion is the core record: the version with details extends it, and the accept and resolve
 * answers contain it.
 */
#pragma once

// Contacts the service proposes from logged interactions: an existing contact
// or a new one, with why and how sure it is, and the answers of the count,
// generate, accept and resolve calls.

#include "Models/Contacts/Contact.h"
#include "Models/Interactions/Interaction.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// The case unknown is also the default of a new record, so code that switches on the status has to
// handle it.
enum class ContactSuggestionStatus { pending, accepted, rejected, modified, unknown };

// The unnamed parameter serves only to select the overload for this enum; its value is not used.
inline const EnumTable<ContactSuggestionStatus>& enumTable(ContactSuggestionStatus)
{
    using S = ContactSuggestionStatus;
    // Built on the first call and shared from then on; the language makes this initialization safe
    // across threads.
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::pending, "pending"},
                                                            {S::accepted, "accepted"},
                                                            {S::rejected, "rejected"},
                                                            {S::modified, "modified"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

// Stored as a wire text; the text shown to the user comes from the translation ids in the table
// below.
enum class ContactSuggestionMatchReason { exactEmail, fuzzyName, sameDomain, aiInferred, createNew, unknown };

inline const EnumTable<ContactSuggestionMatchReason>& enumTable(ContactSuggestionMatchReason)
{
    using R = ContactSuggestionMatchReason;
    // The third entry is a translation id. QT_TRID_NOOP only marks it for Qt's translation tools
    // and returns it unchanged, so no text is looked up while the table is built.
    static const auto table = EnumTable<R>::withUnknown(
        R::unknown,
        {
            {R::exactEmail, "exact_email", QT_TRID_NOOP("models.contactSuggestion.reason.exactEmail")},
            {R::fuzzyName, "fuzzy_name", QT_TRID_NOOP("models.contactSuggestion.reason.fuzzyName")},
            {R::sameDomain, "same_domain", QT_TRID_NOOP("models.contactSuggestion.reason.sameDomain")},
            {R::aiInferred, "ai_inferred", QT_TRID_NOOP("models.contactSuggestion.reason.aiInferred")},
            {R::createNew, "create_new", QT_TRID_NOOP("models.contactSuggestion.reason.createNew")},
            {R::unknown, "unknown", QT_TRID_NOOP("models.contactSuggestion.reason.unknown")},
        });
    return table;
}

struct ContactSuggestion {
    QString id;
    QString workspaceId;
    QString interactionId;
    // Nothing here ties this to matchReason, so test for a value whatever the reason says.
    std::optional<QString> suggestedContactId;
    std::optional<QString> extractedEmail;
    std::optional<QString> extractedName;
    std::optional<QString> extractedCompany;
    // The range is not enforced here; confidenceLabel() copes with any value.
    double confidence = 0; // 0 to 1
    ContactSuggestionMatchReason matchReason = ContactSuggestionMatchReason::unknown;
    ContactSuggestionStatus status = ContactSuggestionStatus::unknown;
    // Separate from suggestedContactId, so the contact finally chosen can differ from the one
    // proposed.
    std::optional<QString> resolvedContactId;
    std::optional<Date> resolvedAt;
    Date createdAt;
    Date updatedAt;

    // Because r is deduced, the same list accepts a const record for reading and a mutable one for
    // filling. The strings are the keys of the service's JSON: a member can be renamed freely, a
    // key cannot.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.interactionId, "interactionId");
        v(r.suggestedContactId, "suggestedContactId");
        v(r.extractedEmail, "extractedEmail");
        v(r.extractedName, "extractedName");
        v(r.extractedCompany, "extractedCompany");
        v(r.confidence, "confidence");
        v(r.matchReason, "matchReason");
        v(r.status, "status");
        v(r.resolvedContactId, "resolvedContactId");
        v(r.resolvedAt, "resolvedAt");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const ContactSuggestion&, const ContactSuggestion&) = default;
};

// The suggestion with its interaction and suggested contact, when attached.
struct ContactSuggestionWithDetails : ContactSuggestion {
    // Held as whole records beside the ids of the base, and nothing here checks that the two
    // agree.
    std::optional<Interaction> interaction;
    std::optional<Contact> suggestedContact;

    // The extracted name, else the extracted e-mail, else "unknown e-mail".
    QString displayName() const;
    // High from 0.8, medium from 0.5, low below (and for a confidence that is no number).
    QString confidenceLabel() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // This fields() hides the one of the base, so the base has to be called explicitly or its
        // keys would be lost. Both use the same visitor, which puts the details beside the
        // suggestion's own keys, not in a nested object.
        ContactSuggestion::fields(v, r);
        v(r.interaction, "interaction");
        v(r.suggestedContact, "suggestedContact");
    }
    // The defaulted comparison includes the base, so two values are equal only if the suggestion
    // and both attachments are.
    friend bool operator==(const ContactSuggestionWithDetails&, const ContactSuggestionWithDetails&) = default;
};

struct ContactSuggestionCountResponse {
    qint64 count = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.count, "count");
    }
};

// Three independent counters; no total is kept or checked against them.
struct ContactSuggestionGenerateResponse {
    qint64 created = 0;
    qint64 skipped = 0;
    qint64 cleaned = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.created, "created");
        v(r.skipped, "skipped");
        v(r.cleaned, "cleaned");
    }
};

// Both records are held by value, so a default-constructed answer contains empty ones rather than
// none.
struct ContactSuggestionAcceptResponse {
    ContactSuggestion suggestion;
    Interaction interaction;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.suggestion, "suggestion");
        v(r.interaction, "interaction");
    }
};

struct ContactSuggestionResolveResponse {
    ContactSuggestion suggestion;
    Interaction interaction;
    // Unlike the other two records this one may be absent, so test it before use.
    std::optional<Contact> contact;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.suggestion, "suggestion");
        v(r.interaction, "interaction");
        v(r.contact, "contact");
    }
};

} // namespace talvo::models

// These stand outside the namespace and so use full names. A new record needs a line here and its
// counterpart in the .cpp.
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestion)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestionWithDetails)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestionCountResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestionGenerateResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestionAcceptResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSuggestionResolveResponse)
