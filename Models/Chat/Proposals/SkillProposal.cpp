/*
 * Builds a skill proposal from a tool call's input, tells why it cannot be accepted, and
 * constructs the request bodies. Reading and judging are separate steps: fromToolInput() accepts
 * incomplete input and leaves gaps empty, and problem() must then be asked before the proposal is
 * used. The kind of proposal, create or update, decides which checks apply.
 */
#include "Models/Chat/Proposals/SkillProposal.h"

#include "Models/Chat/CrmEntityId.h"
#include "Models/Chat/Proposals/ProposalField.h"
#include "Support/Coding/Json.h"

#include <QRegularExpression>

TALVO_DEFINE_JSON_CODEC(talvo::models::CreateSkillBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::UpdateSkillBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::SkillDetail)
TALVO_DEFINE_JSON_CODEC(talvo::models::SkillWriteResponse)

namespace talvo::models {

const QStringList& SkillProposal::allowedScopes()
{
    static const QStringList scopes{QStringLiteral("chat"), QStringLiteral("voice"), QStringLiteral("mcp"),
                                    QStringLiteral("proactive"), QStringLiteral("copilot")};
    return scopes;
}

SkillProposal SkillProposal::fromToolInput(const QString& toolName, const std::optional<CodableJSON::Object>& input)
{
    const CodableJSON::Object object = input.value_or(CodableJSON::Object());
    SkillProposal proposal;
    proposal.isUpdate = toolName == QLatin1String("propose_update_skill");
    proposal.name = ProposalField::text(object, QStringLiteral("name")).value_or(QString());
    proposal.description = ProposalField::text(object, QStringLiteral("description"));
    // Scopes match exactly, case included, and keep their order and duplicates. ["voice", "Chat"]
    // gives ["voice"], while ["Chat"] alone leaves nothing and falls to the default below.
    for (const QString& scope : ProposalField::textList(object, QStringLiteral("scope")))
        if (allowedScopes().contains(scope))
            proposal.scope.append(scope);
    if (proposal.scope.isEmpty())
        proposal.scope = {QStringLiteral("chat")};
    // An empty list leaves the member unset, so absent, malformed and all-blank triggers look the
    // same to later code.
    const QStringList triggers = ProposalField::textList(object, QStringLiteral("triggers"));
    if (!triggers.isEmpty())
        proposal.triggers = triggers;
    // Read in place: QMap::value would hand back a copy that is gone before its text is read.
    if (const auto found = object.constFind(QStringLiteral("body")); found != object.cend())
        if (const QString* body = found->stringPayload())
            proposal.body = body->trimmed();
    proposal.reason = ProposalField::text(object, QStringLiteral("reason"));
    return proposal;
}

bool SkillProposal::isValidName(const QString& name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    // "lead-follow-up" matches; "Lead", "-lead" and "lead--up" do not. The pattern is static so
    // that it is built just once.
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(?:-[a-z0-9]+)*$"));
    return pattern.match(name).hasMatch();
}

// Checks run in the order name, description, body, and stop at the first failure. An update needs
// no description, and its name is held to the entity identifier rule instead of the skill name
// pattern.
std::optional<SkillProposal::Problem> SkillProposal::problem() const
{
    if (!isUpdate) {
        if (!isValidName(name))
            return Problem::invalidName;
        // Trimmed again because the members are public and may have been set without
        // fromToolInput().
        if (!description || description->trimmed().isEmpty())
            return Problem::missingDescription;
    } else if (!CrmEntityId::isValid(name)) {
        return Problem::invalidName;
    }
    if (body.trimmed().isEmpty())
        return Problem::missingBody;
    return std::nullopt;
}

// source is not a parameter and keeps its default. In the initialiser list each parameter hides
// the member of the same name, so std::move acts on the argument.
CreateSkillBody::CreateSkillBody(QString name, QString description, QStringList scope,
                                 std::optional<QStringList> triggers, QString body)
    : name(std::move(name))
    , description(std::move(description))
    , scope(std::move(scope))
    , triggers(std::move(triggers))
    , body(std::move(body))
{
}

UpdateSkillBody::UpdateSkillBody(QString body, std::optional<QString> reason)
    : body(std::move(body)), reason(std::move(reason))
{
}

} // namespace talvo::models
