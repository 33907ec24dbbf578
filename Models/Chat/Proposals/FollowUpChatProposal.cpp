/*
 * Turns the loosely typed object of a proposed follow-up into a checked value, and an ended
 * follow-up into its outputs text. Reading settles the two identifiers first, because a proposal
 * with neither is dropped before its other fields are looked at. The other fields are optional:
 * one that can't be read stays absent and doesn't fail the proposal. Writing picks the action name
 * and its entries from the variant alternative held, then hands them to ProposalOutputs together
 * with the edited values.
 */
#include "Models/Chat/Proposals/FollowUpChatProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Models/Quotes/ProposalOutputs.h"

namespace talvo::models {

namespace {

// Absent text, a text the table does not list and one that maps to `unknown` all give an empty
// optional, which is what keeps `unknown` out of the proposal's fields.
template <class E>
std::optional<E> followUpProposalCase(const CodableJSON::Object& json, const QString& key)
{
    const auto text = ProposalField::text(json, key);
    if (!text)
        return std::nullopt;
    const auto found = enumTable(E{}).find(text->toStdString());
    if (!found || *found == E::unknown)
        return std::nullopt;
    return found;
}

QString followUpOutcomeInstant(Date date) { return date.toQDateTime().toUTC().toString(Qt::ISODateWithMs); }

} // namespace

std::optional<FollowUpChatProposal> FollowUpChatProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    const CodableJSON::Object object = json.value_or(CodableJSON::Object());
    FollowUpChatProposal proposal;
    proposal.contactId = ProposalField::entityId(object, QStringLiteral("contactId"));
    proposal.dealId = ProposalField::entityId(object, QStringLiteral("dealId"));
    if (!proposal.contactId && !proposal.dealId)
        return std::nullopt;
    proposal.channel = followUpProposalCase<FollowUpChannel>(object, QStringLiteral("channel"));
    proposal.intentKey = followUpProposalCase<FollowUpIntent>(object, QStringLiteral("intentKey"));
    proposal.instruction = ProposalField::text(object, QStringLiteral("instruction"));
    proposal.note = ProposalField::text(object, QStringLiteral("note"));
    return proposal;
}

QString FollowUpChatOutcome::outputsJSON(const CodableJSON::Object& values) const
{
    // Leaves before the map is built, since that map already claims "ok".
    if (std::holds_alternative<Closed>(outcome))
        return QString::fromLatin1(ProposalOutputs::cancelledJSON);
    QVariantMap extra{{QStringLiteral("ok"), true}};
    const QString action = QStringLiteral("action");
    if (const auto* scheduled = std::get_if<Scheduled>(&outcome)) {
        extra.insert(action, QStringLiteral("scheduled"));
        extra.insert(QStringLiteral("scheduledAt"), followUpOutcomeInstant(scheduled->at));
    } else if (const auto* reminder = std::get_if<Reminder>(&outcome)) {
        extra.insert(action, QStringLiteral("reminder"));
        extra.insert(QStringLiteral("dueAt"), followUpOutcomeInstant(reminder->dueAt));
    } else if (const auto* saved = std::get_if<Saved>(&outcome)) {
        extra.insert(action, QStringLiteral("saved"));
        extra.insert(QStringLiteral("conversationId"), saved->conversationId);
        // A missing message id keeps its key with a null value, so the saved entries have the same
        // shape either way.
        extra.insert(QStringLiteral("messageId"),
                     saved->messageId ? QVariant(*saved->messageId) : QVariant::fromValue(nullptr));
    } else if (std::holds_alternative<Sent>(outcome)) {
        extra.insert(action, QStringLiteral("sent"));
    } else {
        // Reached only by Confirmed, as Closed has returned above; an alternative added to the
        // variant without its own branch would land here too.
        extra.insert(action, QStringLiteral("confirmed"));
    }
    return ProposalOutputs::confirmedJSON(false, false, QStringLiteral("follow_up"), QString(), foundationMap(values),
                                          extra);
}

} // namespace talvo::models
