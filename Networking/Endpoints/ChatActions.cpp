/*
 * Turns confirmed chat proposals and the lookups around them into single requests to the CRM
 * service. A method checks the id or name that fills its path, encodes its body, starts the
 * request through sendRoute and, once the bytes arrive, has readAnswer decode them under the same
 * Route row. Where a method takes an idempotency key, the key travels in the headers. Companies
 * and interactions made from chat also get a source mark in their body. Skill updates take a
 * detour through patch, which returns raw bytes for its caller to decode. The methods share only
 * client_, so no call depends on an earlier one.
 */
#include "Networking/Endpoints/ChatActions.h"

#include "Models/Chat/CrmEntityId.h"
#include "Models/Companies/CompanyAnswers.h"
#include "Models/Interaction/InteractionMutations.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

// The fields are positional: method, path, answer rule, answer member, time-out. The rule and the
// nullptr are written out here only to reach the time-out in fifth place. This row and the bulk
// row allow 120 s; rows that stop after the path leave the time-out at its default.
constexpr Route chatCrmActionRoute{Method::post, "api/chat/crm-action", AnswerRule::whole, nullptr, 120s};
constexpr Route chatCrmActionPreviewRoute{Method::post, "api/chat/crm-action-preview"};
constexpr Route chatListBulkRoute{Method::post, "api/lists/{}/bulk", AnswerRule::whole, nullptr, 120s};
constexpr Route chatUndoRoute{Method::post, "api/chat/proposals/undo"};
constexpr Route chatCompanyCreateRoute{Method::post, "api/companies"};
constexpr Route chatInteractionCreateRoute{Method::post, "api/interactions"};
constexpr Route chatSkillRoute{Method::get, "api/skills/{}"};
constexpr Route chatSkillCreateRoute{Method::post, "api/skills"};
// Only the path is kept, not a Route, because patch builds the row itself with the PATCH method
// and the raw answer rule.
constexpr char chatSkillPatchPath[] = "api/skills/{}";
constexpr Route chatAssetsCreateRoute{Method::post, "api/assets"};
constexpr Route chatListSharesRoute{Method::get, "api/lists/{}/shares"};
constexpr Route chatListShareCreateRoute{Method::post, "api/lists/{}/shares"};
constexpr Route chatDealBookingLinkRoute{Method::post, "api/deals/{}/send-booking-link"};
constexpr Route chatContactBookingLinkRoute{Method::post, "api/contacts/{}/send-booking-link"};
constexpr Route chatProposedDraftRoute{Method::post, "api/conversations/{}/proposed"};

// The record as its own codec writes it, with "__source": "chat" added
// last. Encoding the record first keeps what its codec leaves out (an insert
// without tags sends no "tags") out of the chat's body too.
template <class T>
QByteArray chatSourcedJson(const T& record)
{
    json::value encoded = encodeJsonValue(record);
    // A reference into encoded, so the edits below change the value that writeJson writes. The
    // record must therefore encode as a JSON object, not as an array or a plain value.
    json::object& object = encoded.as_object();
    // emplace leaves an existing key as it is, so the erase has to come first. A record that
    // already encodes "__source": "import" would otherwise keep "import"; with the erase it goes
    // out as "chat", and the key appears once.
    object.erase("__source");
    object.emplace("__source", "chat");
    return writeJson(encoded);
}

} // namespace

std::optional<ChatProposalUndoOp> chatProposalUndoOp(const QString& text)
{
    // The string_view below only points into these bytes, so they need a name that outlives the
    // lookup. The size is passed explicitly, so a null character inside the text counts as part of
    // it and does not cut it short.
    const QByteArray wire = text.toUtf8();
    return enumTable(ChatProposalUndoOp{}).find(std::string_view(wire.constData(), std::size_t(wire.size())));
}

QCoro::Task<ChatCrmActionResponse> ChatActionEndpoints::chatCrmAction(ChatCrmActionRequest request,
                                                                      QUuid idempotencyKey)
{
    // The braces hold path values, query, body and headers, in that order; empty braces mean the
    // call has none of that part. The request is taken by value because a coroutine may outlive
    // its caller's arguments, while its own parameters stay in its frame until the answer is read.
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, chatCrmActionRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ChatCrmActionResponse>(chatCrmActionRoute, co_await sent);
}

QCoro::Task<models::CrmActionPreviewResponse> ChatActionEndpoints::chatCrmActionPreview(ChatCrmActionRequest request)
{
    // Takes the same request type as chatCrmAction, so one request can be previewed and then run.
    // The preview sends no idempotency key and has its own path and answer type.
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatCrmActionPreviewRoute, {{}, {}, encodeJson(request), {}});
    co_return readAnswer<models::CrmActionPreviewResponse>(chatCrmActionPreviewRoute, co_await sent);
}

QCoro::Task<models::ListBulkChunkResponse>
ChatActionEndpoints::bulkListActionFromChat(QString listId, models::CodableJSON action,
                                            std::optional<QStringList> memberIds, QUuid idempotencyKey)
{
    // The check comes before the body is built and before anything is sent, so a rejected id never
    // gets into the path. An exception thrown here does not leave the call itself: the task
    // carries it to whoever awaits it.
    models::CrmEntityId::validate(listId);
    // memberIds is handed on as an optional, so "no list given" and "an empty list" are still two
    // different values when the body is made.
    const ListBulkChatRequest body(std::move(action), std::move(memberIds));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, chatListBulkRoute, {{listId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::ListBulkChunkResponse>(chatListBulkRoute, co_await sent);
}

QCoro::Task<ChatProposalUndoResponse> ChatActionEndpoints::undoChatProposal(ChatProposalUndoRequest request,
                                                                            QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, chatUndoRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    // The same row has to serve both the sending and the reading, since it also says how the
    // answer is to be taken apart.
    co_return readAnswer<ChatProposalUndoResponse>(chatUndoRoute, co_await sent);
}

QCoro::Task<models::Company> ChatActionEndpoints::createCompanyFromChat(models::CompanyInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatCompanyCreateRoute, {{}, {}, chatSourcedJson(insert), {}});
    // This row yields the whole mutation answer, and the company is picked out after decoding. The
    // other parts of the answer are dropped here, so a caller that needs them must get a different
    // return type.
    co_return readAnswer<models::CompanyMutationResponse>(chatCompanyCreateRoute, co_await sent).company;
}

QCoro::Task<models::Interaction> ChatActionEndpoints::createInteractionFromChat(models::InteractionInsert insert,
                                                                                QUuid idempotencyKey)
{
    // chatSourcedJson replaces the plain encodeJson, so the body is the record plus the mark. The
    // key goes in the headers and leaves that body unchanged.
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatInteractionCreateRoute,
                                             {{}, {}, chatSourcedJson(insert), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::InteractionMutationResponse>(chatInteractionCreateRoute, co_await sent).interaction;
}

QCoro::Task<models::SkillDetail> ChatActionEndpoints::skill(QString name)
{
    // A skill is addressed by name, and that name fills a path hole just as an id does, so it
    // passes the same check.
    models::CrmEntityId::validate(name);
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatSkillRoute, {{name}, {}, {}, {}});
    co_return readAnswer<models::SkillDetail>(chatSkillRoute, co_await sent);
}

QCoro::Task<models::SkillWriteResponse> ChatActionEndpoints::createSkill(models::CreateSkillBody body,
                                                                         QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, chatSkillCreateRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SkillWriteResponse>(chatSkillCreateRoute, co_await sent);
}

QCoro::Task<models::SkillWriteResponse> ChatActionEndpoints::updateSkill(QString name, models::UpdateSkillBody body,
                                                                         QUuid idempotencyKey)
{
    models::CrmEntityId::validate(name);
    QCoro::Task<QByteArray> sent =
        patch(chatSkillPatchPath, {name}, encodeJson(body), idempotencyHeaders(idempotencyKey));
    // patch has already applied its row's answer rule and returns bytes, so only the decoding is
    // left. That is why decodeAnswer, which takes no route, is used here in place of readAnswer.
    co_return decodeAnswer<models::SkillWriteResponse>(co_await sent);
}

QCoro::Task<models::CreateAssetsResponse> ChatActionEndpoints::createAssets(models::CreateAssetsBody body,
                                                                            QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, chatAssetsCreateRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CreateAssetsResponse>(chatAssetsCreateRoute, co_await sent);
}

QCoro::Task<models::ListShareStatus> ChatActionEndpoints::listShareStatus(QString listId)
{
    models::CrmEntityId::validate(listId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatListSharesRoute, {{listId}, {}, {}, {}});
    co_return readAnswer<models::ListShareStatus>(chatListSharesRoute, co_await sent);
}

QCoro::Task<models::CreateListShareResult>
ChatActionEndpoints::createListShare(QString listId, models::CreateListShareBody body, QUuid idempotencyKey)
{
    models::CrmEntityId::validate(listId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, chatListShareCreateRoute,
                                             {{listId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CreateListShareResult>(chatListShareCreateRoute, co_await sent);
}

QCoro::Task<models::SendBookingLinkResult>
ChatActionEndpoints::sendBookingLinkFromChat(QString contactId, std::optional<QString> dealId,
                                             std::optional<QString> linkId, std::optional<QString> templateId,
                                             QUuid idempotencyKey)
{
    // On the deal's path the contact id is only body data, so it is not checked.
    const bool onDeal = dealId.has_value();
    // One id is chosen for the path, and only that one is checked. With contact "c1" and deal "d1"
    // the call posts to api/deals/d1/send-booking-link; without a deal it posts to
    // api/contacts/c1/send-booking-link. An empty deal text still counts as given, so it is the
    // empty text that gets checked, with no falling back to the contact.
    const QString pathId = onDeal ? *dealId : contactId;
    models::CrmEntityId::validate(pathId);
    const Route& route = onDeal ? chatDealBookingLinkRoute : chatContactBookingLinkRoute;
    // The contact goes into the body only on the deal's path, where the URL does not name it. On
    // the contact's path the URL already does, so the body gets none.
    const models::ChatSendBookingLinkBody body(onDeal ? std::optional<QString>(contactId) : std::nullopt,
                                               std::move(linkId), std::move(templateId));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, route, {{pathId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SendBookingLinkResult>(route, co_await sent);
}

QCoro::Task<ConversationProposedDraftResponse>
ChatActionEndpoints::saveProposedDraft(QString conversationId, models::SaveProposedDraftBody body, QUuid idempotencyKey)
{
    models::CrmEntityId::validate(conversationId);
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, chatProposedDraftRoute, {{conversationId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ConversationProposedDraftResponse>(chatProposedDraftRoute, co_await sent);
}

QCoro::Task<QByteArray> ChatActionEndpoints::patch(const char* pathTemplate, QStringList holes, QByteArray body,
                                                   APIRequest::Headers headers)
{
    // The row lives in this coroutine's frame, so it is still there for readAnswer after the wait.
    // The path text is only pointed to and must last as long; chatSkillPatchPath does, being a
    // constant at namespace scope.
    const Route route{Method::patch, pathTemplate, AnswerRule::raw};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, route, {std::move(holes), {}, std::move(body), std::move(headers)});
    co_return readAnswer<QByteArray>(route, co_await sent);
}

} // namespace talvo::net

// Codecs for the bodies and answers of the chat calls. They stand outside the namespace and
// therefore use fully qualified names.
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatCrmActionRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatCrmActionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkChatRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatProposalUndoRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatProposalUndoResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ConversationProposedDraftResponse)
