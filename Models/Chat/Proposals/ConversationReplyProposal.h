#pragma once

// A reply to an inbox conversation that the assistant proposes, saved as a
// proposed draft; the body that saves it and the outputs text of how it ended.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct ConversationReplyProposal {
    QString conversationId;
    QString draft;                    // 1 to 20000 characters
    std::optional<QString> rationale; // at most 2000 characters

    // Nothing without a valid conversation identifier or without a draft.
    static std::optional<ConversationReplyProposal> fromJson(const std::optional<CodableJSON::Object>& json);
    friend bool operator==(const ConversationReplyProposal&, const ConversationReplyProposal&) = default;
};

struct SaveProposedDraftBody {
    QString body;
    std::optional<QString> rationale;

    SaveProposedDraftBody() = default;
    SaveProposedDraftBody(QString body, std::optional<QString> rationale);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.body, "body");
        v(r.rationale, "rationale", Field::writeNull);
    }
    friend bool operator==(const SaveProposedDraftBody&, const SaveProposedDraftBody&) = default;
};

struct ConversationReplyChatOutcome {
    enum class Kind { sent, saved };
    Kind kind = Kind::saved;
    std::optional<QString> messageId;

    // The confirmed outputs of a "conversation_reply".
    QString outputsJSON(const QString& conversationId, const CodableJSON::Object& values) const;
    friend bool operator==(const ConversationReplyChatOutcome&, const ConversationReplyChatOutcome&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SaveProposedDraftBody)
