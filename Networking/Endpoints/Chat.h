#pragma once

// The assistant chat's writes to the CRM: running a proposed tool call
// (preview, execute, a bulk action on a list, undo), and the records the user
// accepted from a proposal (company, interaction, skill, assets, list share,
// booking link, a saved reply), with the generic PATCH they share. Every
// identifier that goes into a path is checked with CrmEntityId first: an
// invalid one throws InvalidEntityIdError and nothing is sent. Stateless;
// main thread, like the client.

#include "Models/Calendar/BookingLink.h"
#include "Models/Chat/CodableJSON.h"
#include "Models/Chat/Proposals/BookingLinkChatProposal.h"
#include "Models/Chat/Proposals/ConversationReplyProposal.h"
#include "Models/Chat/Proposals/CrmActionPreview.h"
#include "Models/Chat/Proposals/CustomerAssetProposal.h"
#include "Models/Chat/Proposals/ListShareProposal.h"
#include "Models/Chat/Proposals/SkillProposal.h"
#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyBodies.h"
#include "Models/Inbox/ConversationMessage.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Tasks/ListBulkRun.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

// A tool call proposed by the chat: "tool", then "args" (always an object).
struct ChatCrmActionRequest {
    QString tool;
    models::CodableJSON::Object args;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tool, "tool");
        v(r.args, "args");
    }
    friend bool operator==(const ChatCrmActionRequest&, const ChatCrmActionRequest&) = default;
};

// What the service did with the call. Lenient: a member that does not read
// leaves its field empty; only an answer that is not an object fails.
struct ChatCrmActionResponse {
    std::optional<QString> tool;
    std::optional<models::CodableJSON> result;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tool, "tool", Field::lenient);
        v(r.result, "result", Field::lenient);
    }
    friend bool operator==(const ChatCrmActionResponse&, const ChatCrmActionResponse&) = default;
};

// A bulk action on a list's members, run for the chat: "action", the member
// ids only when there are some, and "__source": "chat" last.
struct ListBulkChatRequest {
    models::CodableJSON action;
    std::optional<QStringList> memberIds;    // an empty list is left out too
    QString source = QStringLiteral("chat"); // not the caller's: every body says so

    ListBulkChatRequest() = default;
    ListBulkChatRequest(models::CodableJSON action, std::optional<QStringList> memberIds)
        : action(std::move(action)), memberIds(std::move(memberIds))
    {
        if (this->memberIds && this->memberIds->isEmpty())
            this->memberIds.reset();
    }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action", Field::required);
        v(r.memberIds, "memberIds");
        v(r.source, "__source");
    }
    friend bool operator==(const ListBulkChatRequest&, const ListBulkChatRequest&) = default;
};

enum class ChatProposalUndoOp { create, update };

inline const EnumTable<ChatProposalUndoOp>& enumTable(ChatProposalUndoOp)
{
    static const auto table = EnumTable<ChatProposalUndoOp>::strict({
        {ChatProposalUndoOp::create, "create"},
        {ChatProposalUndoOp::update, "update"},
    });
    return table;
}

// The exact lower-case word; any other text gives nothing.
std::optional<ChatProposalUndoOp> chatProposalUndoOp(const QString& text);

struct ChatProposalUndoRequest {
    QString entityType;
    QString entityId; // travels in the body, as the service sent it
    ChatProposalUndoOp op = ChatProposalUndoOp::create;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.entityId, "entityId");
        v(r.op, "op");
    }
    friend bool operator==(const ChatProposalUndoRequest&, const ChatProposalUndoRequest&) = default;
};

// "undone" is required; "alreadyUndone" of another type than a boolean fails.
struct ChatProposalUndoResponse {
    bool undone = false;
    std::optional<bool> alreadyUndone;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.undone, "undone");
        v(r.alreadyUndone, "alreadyUndone");
    }
    friend bool operator==(const ChatProposalUndoResponse&, const ChatProposalUndoResponse&) = default;
};

// Answer of a reply saved on a conversation: its message, required.
struct ConversationProposedDraftResponse {
    models::ConversationMessage message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.message, "message");
    }
    friend bool operator==(const ConversationProposedDraftResponse&,
                           const ConversationProposedDraftResponse&) = default;
};

class ChatActionEndpoints {
public:
    explicit ChatActionEndpoints(APIClient& client) : client_(client) {}

    // 120 s; the caller's key.
    QCoro::Task<ChatCrmActionResponse> chatCrmAction(ChatCrmActionRequest request, QUuid idempotencyKey);
    // 60 s; no key: a preview changes nothing.
    QCoro::Task<models::CrmActionPreviewResponse> chatCrmActionPreview(ChatCrmActionRequest request);
    // 120 s. A run already going on fails with an http 409 that
    // isBulkInProgress (ErrorReaders.h) recognises.
    QCoro::Task<models::ListBulkChunkResponse> bulkListActionFromChat(QString listId, models::CodableJSON action,
                                                                      std::optional<QStringList> memberIds,
                                                                      QUuid idempotencyKey);
    QCoro::Task<ChatProposalUndoResponse> undoChatProposal(ChatProposalUndoRequest request, QUuid idempotencyKey);

    // The company of the mutation answer; its audit id and duplicate notice are dropped.
    QCoro::Task<models::Company> createCompanyFromChat(models::CompanyInsert insert);
    // The interaction of the mutation answer; its audit id is dropped.
    QCoro::Task<models::Interaction> createInteractionFromChat(models::InteractionInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::SkillDetail> skill(QString name);
    QCoro::Task<models::SkillWriteResponse> createSkill(models::CreateSkillBody body, QUuid idempotencyKey);
    QCoro::Task<models::SkillWriteResponse> updateSkill(QString name, models::UpdateSkillBody body,
                                                        QUuid idempotencyKey);
    QCoro::Task<models::CreateAssetsResponse> createAssets(models::CreateAssetsBody body, QUuid idempotencyKey);
    QCoro::Task<models::ListShareStatus> listShareStatus(QString listId);
    QCoro::Task<models::CreateListShareResult> createListShare(QString listId, models::CreateListShareBody body,
                                                               QUuid idempotencyKey);
    // On the deal's path when a deal id is given (the contact id then travels
    // in the body, unchecked); else on the contact's path, with no contact id
    // in the body.
    QCoro::Task<models::SendBookingLinkResult> sendBookingLinkFromChat(QString contactId, std::optional<QString> dealId,
                                                                       std::optional<QString> linkId,
                                                                       std::optional<QString> templateId,
                                                                       QUuid idempotencyKey);
    QCoro::Task<ConversationProposedDraftResponse>
    saveProposedDraft(QString conversationId, models::SaveProposedDraftBody body, QUuid idempotencyKey);

    // PATCH with an encoded JSON body and the caller's headers, 60 s; the
    // answer's bytes for the caller to decode. `pathTemplate` is a route path
    // below the base address whose "{}" holes each take one of `holes` as one
    // encoded segment.
    QCoro::Task<QByteArray> patch(const char* pathTemplate, QStringList holes, QByteArray body,
                                  APIRequest::Headers headers);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ChatCrmActionRequest)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatCrmActionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListBulkChatRequest)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatProposalUndoRequest)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatProposalUndoResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::ConversationProposedDraftResponse)
