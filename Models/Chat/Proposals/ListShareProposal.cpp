/*
 * Reads a proposed list share, builds the body that asks for the link and flattens the service's
 * answer into plain members. Only the list identifier can reject a proposal; a missing flag counts
 * as true and a missing message stays absent.
 */
#include "Models/Chat/Proposals/ListShareProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CreateListShareBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListShareStatus)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateListShareResult::Share)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateListShareResult)

namespace talvo::models {

std::optional<ListShareProposal> ListShareProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    if (!json)
        return std::nullopt;
    auto listId = ProposalField::entityId(*json, QStringLiteral("listId"));
    if (!listId)
        return std::nullopt;
    ListShareProposal proposal;
    proposal.listId = std::move(*listId);
    proposal.includeContactDetails = ProposalField::flag(*json, QStringLiteral("includeContactDetails")).value_or(true);
    // The limit counts graphemes, not QChars, so a character made of several code units is not cut
    // in half.
    if (const auto message = ProposalField::text(*json, QStringLiteral("message")))
        proposal.message = firstGraphemes(*message, 500);
    return proposal;
}

CreateListShareBody::CreateListShareBody(bool confirmRightToShare, bool includeContactDetails,
                                         const std::optional<QString>& message)
    : confirmRightToShare(confirmRightToShare)
    , includeContactDetails(includeContactDetails)
    , message(ProposalField::filled(message))
{
}

// Has to run after the fields are decoded: until then the values sit in share_ and topUrl_, which
// the equality operator ignores.
void CreateListShareResult::afterDecode()
{
    shareId = share_.id;
    // Only an absent top-level URL falls back to the share's; an empty text that is present wins.
    url = topUrl_.value_or(share_.url.value_or(QString()));
    people = share_.people;
    includesContactDetails = share_.includesContactDetails;
    expiresAt = share_.expiresAt;
}

} // namespace talvo::models
