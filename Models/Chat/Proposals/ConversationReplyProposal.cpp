/*
 * Reads a proposed conversation reply from loosely typed JSON and writes the outputs text for its
 * outcome. The identifier and the draft are required, while a missing rationale is simply left
 * empty.
 */
#include "Models/Chat/Proposals/ConversationReplyProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Models/Common/Graphemes.h"
#include "Models/Quotes/ProposalOutputs.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::SaveProposedDraftBody)

namespace talvo::models {

std::optional<ConversationReplyProposal>
ConversationReplyProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    if (!json)
        return std::nullopt;
    auto conversationId = ProposalField::entityId(*json, QStringLiteral("conversationId"));
    const auto draft = ProposalField::text(*json, QStringLiteral("draft"));
    if (!conversationId || !draft)
        return std::nullopt;
    ConversationReplyProposal proposal;
    proposal.conversationId = std::move(*conversationId);
    // An overlong draft is cut to the limit rather than refused, and so is the rationale below.
    proposal.draft = firstGraphemes(*draft, 20000);
    if (const auto rationale = ProposalField::text(*json, QStringLiteral("rationale")))
        proposal.rationale = firstGraphemes(*rationale, 2000);
    return proposal;
}

SaveProposedDraftBody::SaveProposedDraftBody(QString body, std::optional<QString> rationale)
    : body(std::move(body)), rationale(std::move(rationale))
{
}

// Reports success and saved for both kinds, since a sent reply counts as saved too; only "sent"
// tells them apart.
QString ConversationReplyChatOutcome::outputsJSON(const QString& conversationId,
                                                  const CodableJSON::Object& values) const
{
    // The messageId key is present even without an identifier and then holds a null, so readers
    // can rely on the key.
    const QVariantMap extra{
        {QStringLiteral("success"), true},
        {QStringLiteral("saved"), true},
        {QStringLiteral("conversationId"), conversationId},
        {QStringLiteral("sent"), kind == Kind::sent},
        {QStringLiteral("messageId"), messageId ? QVariant(*messageId) : QVariant::fromValue(nullptr)},
    };
    return ProposalOutputs::confirmedJSON(false, false, QStringLiteral("conversation_reply"), QString(),
                                          foundationMap(values), extra);
}

} // namespace talvo::models
