#pragma once

// The type-specific data of a discovery suggestion: each suggestion type
// fills the fields it needs. Every field is optional, but a present value of
// the wrong type fails the payload, and with it the suggestion. Nothing is
// trimmed or converted; keys the client does not know are dropped.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Discovery/DiscoveryExplanations.h"
#include "Models/Discovery/ReviewMergeCard.h"
#include "Models/Quotes/QuoteProposal.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct DiscoverySuggestionPayload {
    std::optional<QString> dealTitle;
    std::optional<double> dealValue;
    std::optional<QString> dealNotes;
    std::optional<QString> dealStatus;
    std::optional<QString> existingDealId;
    std::optional<QString> existingDealTitle;
    std::optional<AnyCodable::Map> enrichmentChanges;
    std::optional<QString> contactCompany;
    std::optional<QString> company;
    std::optional<QString> contactName;
    std::optional<QString> contactEmail;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> role;
    std::optional<QString> matchedDealId;
    std::optional<qint64> matchConfidence;
    std::optional<QString> matchReason;
    std::optional<QString> kind;
    std::optional<QString> followupDraft;
    std::optional<QString> followupChannel;
    std::optional<QString> dealHealthLabel;
    // Sent back as it came; the client does not read it.
    std::optional<double> nextActionDate;
    std::optional<AnyCodable::Map> agentAction;
    std::optional<QString> skillName;
    std::optional<QString> title;
    std::optional<QString> suggestedAction;
    std::optional<QString> conversationId;
    std::optional<QString> linkDealId;
    std::optional<QString> linkDealTitle;
    std::optional<QList<DiscoveryLinkAlternative>> linkAlternatives;
    std::optional<QString> actionItemTitle;
    // Milliseconds since 1970.
    std::optional<double> actionItemDueDate;
    std::optional<QString> contactId;
    // The quote to prepare: any object reads (the quote reads its own fields
    // leniently), any other value fails the payload.
    std::optional<QuoteProposal> quoteProposal;
    std::optional<ReviewMergeCard> merge;

    // The contact's company when sent, even empty; else the company.
    std::optional<QString> companyName() const { return contactCompany ? contactCompany : company; }
    std::optional<QString> quoteTitle() const
    {
        return quoteProposal ? std::optional<QString>(quoteProposal->title) : std::nullopt;
    }
    std::optional<QString> quoteDealId() const { return quoteProposal ? quoteProposal->dealId : std::nullopt; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealTitle, "dealTitle");
        v(r.dealValue, "dealValue");
        v(r.dealNotes, "dealNotes");
        v(r.dealStatus, "dealStatus");
        v(r.existingDealId, "existingDealId");
        v(r.existingDealTitle, "existingDealTitle");
        v(r.enrichmentChanges, "enrichmentChanges");
        v(r.contactCompany, "contactCompany");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.contactEmail, "contactEmail");
        v(r.email, "email");
        v(r.phone, "phone");
        v(r.role, "role");
        v(r.matchedDealId, "matchedDealId");
        v(r.matchConfidence, "matchConfidence");
        v(r.matchReason, "matchReason");
        v(r.kind, "kind");
        v(r.followupDraft, "followupDraft");
        v(r.followupChannel, "followupChannel");
        v(r.dealHealthLabel, "dealHealthLabel");
        v(r.nextActionDate, "nextActionDate");
        v(r.agentAction, "agentAction");
        v(r.skillName, "skillName");
        v(r.title, "title");
        v(r.suggestedAction, "suggestedAction");
        v(r.conversationId, "conversationId");
        v(r.linkDealId, "linkDealId");
        v(r.linkDealTitle, "linkDealTitle");
        v(r.linkAlternatives, "linkAlternatives");
        v(r.actionItemTitle, "actionItemTitle");
        v(r.actionItemDueDate, "actionItemDueDate");
        v(r.contactId, "contactId");
        v(r.quoteProposal, "quoteProposal");
        v(r.merge, "merge");
    }
    friend bool operator==(const DiscoverySuggestionPayload&, const DiscoverySuggestionPayload&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySuggestionPayload)
