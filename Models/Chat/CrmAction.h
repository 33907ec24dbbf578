#pragma once

// CRM actions that the assistant proposes in the chat: how a tool is
// classified, the proposal read from its loose payload, the service's refusal
// texts, and the key that makes a proposal idempotent.

#include "Models/Chat/CodableJSON.h"

#include <QSet>
#include <QString>
#include <QUuid>
#include <QVariantMap>

#include <optional>

namespace talvo::models {

enum class CrmActionKind { read, write, critical };

namespace CrmActionKinds {
QString rawValue(CrmActionKind kind);
std::optional<CrmActionKind> fromRawValue(const QString& raw);
// Critical by name, else read by its prefix ("get_", "list_"...), else write. Case-sensitive, untrimmed.
CrmActionKind forTool(const QString& tool);
} // namespace CrmActionKinds

namespace CrmActionCritical {
// The tools that are critical whatever their name looks like.
const QSet<QString>& tools();
} // namespace CrmActionCritical

struct CrmActionProposal {
    QString tool;
    QVariantMap args;
    std::optional<QString> summary;
    CrmActionKind kind = CrmActionKind::write;

    // Nothing without a textual, non-blank "tool".
    static std::optional<CrmActionProposal> fromPayload(const std::optional<QVariantMap>& payload);
    bool isCritical() const { return kind == CrmActionKind::critical; }
    // The arguments that convert to free-form values; the others are left out.
    CodableJSON::Object jsonArgs() const;
};

struct CrmActionFailure {
    enum class Kind { invalidArguments, other, unavailable, useDedicatedTool };
    Kind kind = Kind::other;
    // The problems of invalidArguments, the whole message of other.
    QString text;

    // Reads the service's refusal text; never fails.
    static CrmActionFailure fromMessage(const QString& message);
    friend bool operator==(const CrmActionFailure&, const CrmActionFailure&) = default;
};

namespace ProposalIdempotency {
// A name-based UUID (version 5 layout, SHA-256 in place of SHA-1) of
// "crm-proposal:" and the text: the same text always gives the same key.
QUuid key(const QString& text);
} // namespace ProposalIdempotency

} // namespace talvo::models
