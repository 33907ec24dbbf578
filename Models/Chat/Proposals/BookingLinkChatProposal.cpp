/*
 * Reads a booking link proposal from JSON, picks the link to send and fills the request body. Only
 * the contact is required; the link may be missing or unknown to the workspace, which is why
 * resolveLinkId works down a series of fallbacks over the given list.
 */
#include "Models/Chat/Proposals/BookingLinkChatProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Support/Coding/Json.h"

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatSendBookingLinkBody)

namespace talvo::models {

std::optional<BookingLinkChatProposal> BookingLinkChatProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    if (!json)
        return std::nullopt;
    auto contactId = ProposalField::entityId(*json, QStringLiteral("contactId"));
    if (!contactId)
        return std::nullopt;
    BookingLinkChatProposal proposal;
    proposal.contactId = std::move(*contactId);
    proposal.dealId = ProposalField::entityId(*json, QStringLiteral("dealId"));
    proposal.linkId = ProposalField::entityId(*json, QStringLiteral("linkId"));
    proposal.templateId = ProposalField::entityId(*json, QStringLiteral("templateId"));
    proposal.note = ProposalField::text(*json, QStringLiteral("note"));
    return proposal;
}

std::optional<QString> BookingLinkChatProposal::resolveLinkId(const std::optional<QString>& proposed,
                                                              const std::optional<QString>& fallback,
                                                              const QList<BookingLink>& links,
                                                              const std::optional<QString>& memberId)
{
    // Looks only at the identifier, not at whether the link is active, so a proposed or fallback
    // link that is inactive still wins over an active one.
    const auto listed = [&](const std::optional<QString>& id) {
        return id && std::any_of(links.cbegin(), links.cend(), [&](const BookingLink& link) { return link.id == *id; });
    };
    if (listed(proposed))
        return proposed;
    if (listed(fallback))
        return fallback;
    // Skipped without a member. Among several matches the order of the list decides.
    if (memberId)
        for (const BookingLink& link : links)
            if (link.active && link.memberId == memberId)
                return link.id;
    for (const BookingLink& link : links)
        if (link.active)
            return link.id;
    // Reached only when no link is active, so the identifier returned here belongs to an inactive
    // one.
    if (!links.isEmpty())
        return links.first().id;
    return std::nullopt;
}

// Leaves source at its default, "chat".
ChatSendBookingLinkBody::ChatSendBookingLinkBody(std::optional<QString> contactId, std::optional<QString> linkId,
                                                 std::optional<QString> templateId)
    : contactId(std::move(contactId)), linkId(std::move(linkId)), templateId(std::move(templateId))
{
}

} // namespace talvo::models
