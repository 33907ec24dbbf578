/*
 * Sends what the user accepted in the assistant chat to the service, along with a few related
 * reads. A typical method checks the value bound for the path, encodes its body, adds the caller's
 * idempotency key as headers and lets callRoute send and decode. The check has to come before
 * callRoute, since that is what keeps a bad id from being sent. Company and interaction bodies go
 * through chatSourcedJson, which marks them as coming from the chat, while a bulk action carries
 * the same mark as a member of its body type. The patch method stands apart: it takes a ready
 * path, body and headers and returns undecoded bytes.
 */
#include "Networking/Endpoints/Chat.h"

#include "Models/Chat/CrmEntityId.h"
#include "Models/Companies/CompanyAnswers.h"
#include "Models/Interactions/InteractionMutations.h"
#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

// The values are positional, so the answer rule and the null pointer have to be written out to
// reach the 120 s limit at the end. Routes that stop after the path keep the defaults.
constexpr Route chatCrmActionRoute{Method::post, "api/chat/crm-action", AnswerRule::whole, nullptr, 120s};
constexpr Route chatCrmActionPreviewRoute{Method::post, "api/chat/crm-action-preview"};
constexpr Route chatListBulkRoute{Method::post, "api/lists/{}/bulk", AnswerRule::whole, nullptr, 120s};
// No hole here: the entity to undo is named in the body, which is why undoChatProposal runs no id
// check.
constexpr Route chatUndoRoute{Method::post, "api/chat/proposals/undo"};
constexpr Route chatCompanyCreateRoute{Method::post, "api/companies"};
constexpr Route chatInteractionCreateRoute{Method::post, "api/interactions"};
constexpr Route chatSkillRoute{Method::get, "api/skills/{}"};
constexpr Route chatSkillCreateRoute{Method::post, "api/skills"};
constexpr Route chatSkillPatchRoute{Method::patch, "api/skills/{}"};
constexpr Route chatAssetsCreateRoute{Method::post, "api/assets"};
constexpr Route chatListSharesRoute{Method::get, "api/lists/{}/shares"};
constexpr Route chatListShareCreateRoute{Method::post, "api/lists/{}/shares"};
// The two booking-link routes differ in whose id fills the hole, the deal's or the contact's;
// sendBookingLinkFromChat picks one per call.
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
    // A reference into the encoded value, not a copy, so the two edits below show up in what
    // writeJson writes. The record must encode to a JSON object.
    json::object& object = encoded.as_object();
    // Emplace leaves an existing key alone, so a "__source" the record wrote itself is removed
    // first and "chat" always wins. For example, {"a":1} becomes {"a":1,"__source":"chat"}.
    object.erase("__source");
    object.emplace("__source", "chat");
    return writeJson(encoded);
}

} // namespace

std::optional<ChatProposalUndoOp> chatProposalUndoOp(const QString& text)
{
    // The bytes need a name of their own: the view below points into them and would dangle if it
    // were made from a temporary.
    const QByteArray wire = text.toUtf8();
    // The default-made value merely selects the right enumTable overload; its own value plays no
    // part. "create" and "update" are found, while "Create" or "create " gives nothing.
    return enumTable(ChatProposalUndoOp{}).find(std::string_view(wire.constData(), std::size_t(wire.size())));
}

QCoro::Task<ChatCrmActionResponse> ChatActionEndpoints::chatCrmAction(ChatCrmActionRequest request,
                                                                      QUuid idempotencyKey)
{
    return callRoute<ChatCrmActionResponse>(
        client_, chatCrmActionRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CrmActionPreviewResponse> ChatActionEndpoints::chatCrmActionPreview(ChatCrmActionRequest request)
{
    // Takes the same request type as chatCrmAction, so a caller can preview a call and then run it
    // with the same value.
    return callRoute<models::CrmActionPreviewResponse>(client_, chatCrmActionPreviewRoute,
                                                       {.body = encodeJson(request)});
}

QCoro::Task<models::ListBulkChunkResponse>
ChatActionEndpoints::bulkListActionFromChat(QString listId, models::CodableJSON action,
                                            std::optional<QStringList> memberIds, QUuid idempotencyKey)
{
    models::CrmEntityId::validate(listId);
    // The constructor turns an empty id list into none, so [] and no list at all send the same
    // body: the action and the source mark. Callers that mean "no members" must not make this
    // call, as the body cannot say so.
    const ListBulkChatRequest body(std::move(action), std::move(memberIds));
    QCoro::Task<models::ListBulkChunkResponse> read = callRoute<models::ListBulkChunkResponse>(
        client_, chatListBulkRoute,
        {.holes = {listId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    // Awaiting here, rather than returning callRoute's task, makes this a coroutine. An exception
    // from validate is then kept in the task and thrown where the caller awaits it; in a plain
    // function it would leave from the call itself. The other methods that validate follow the
    // same pattern.
    co_return co_await read;
}

QCoro::Task<ChatProposalUndoResponse> ChatActionEndpoints::undoChatProposal(ChatProposalUndoRequest request,
                                                                            QUuid idempotencyKey)
{
    return callRoute<ChatProposalUndoResponse>(
        client_, chatUndoRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Company> ChatActionEndpoints::createCompanyFromChat(models::CompanyInsert insert)
{
    // No key goes with this request, unlike the interaction below, so a caller cannot mark a
    // second call as a repeat of the first.
    QCoro::Task<models::CompanyMutationResponse> read =
        callRoute<models::CompanyMutationResponse>(client_, chatCompanyCreateRoute, {.body = chatSourcedJson(insert)});
    co_return (co_await read).company;
}

QCoro::Task<models::Interaction> ChatActionEndpoints::createInteractionFromChat(models::InteractionInsert insert,
                                                                                QUuid idempotencyKey)
{
    QCoro::Task<models::InteractionMutationResponse> read = callRoute<models::InteractionMutationResponse>(
        client_, chatInteractionCreateRoute,
        {.body = chatSourcedJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).interaction;
}

QCoro::Task<models::SkillDetail> ChatActionEndpoints::skill(QString name)
{
    // A skill is addressed by name, and that name fills the path's hole, so it passes the same
    // check as an entity id.
    models::CrmEntityId::validate(name);
    QCoro::Task<models::SkillDetail> read = callRoute<models::SkillDetail>(client_, chatSkillRoute, {.holes = {name}});
    co_return co_await read;
}

QCoro::Task<models::SkillWriteResponse> ChatActionEndpoints::createSkill(models::CreateSkillBody body,
                                                                         QUuid idempotencyKey)
{
    // Nothing of the body goes into the path, so there is no id to check, in contrast to
    // updateSkill.
    return callRoute<models::SkillWriteResponse>(
        client_, chatSkillCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::SkillWriteResponse> ChatActionEndpoints::updateSkill(QString name, models::UpdateSkillBody body,
                                                                         QUuid idempotencyKey)
{
    // Checks the name in the path; the contents of the body are not looked at here.
    models::CrmEntityId::validate(name);
    QCoro::Task<models::SkillWriteResponse> read = callRoute<models::SkillWriteResponse>(
        client_, chatSkillPatchRoute,
        {.holes = {name}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return co_await read;
}

QCoro::Task<models::CreateAssetsResponse> ChatActionEndpoints::createAssets(models::CreateAssetsBody body,
                                                                            QUuid idempotencyKey)
{
    return callRoute<models::CreateAssetsResponse>(
        client_, chatAssetsCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ListShareStatus> ChatActionEndpoints::listShareStatus(QString listId)
{
    models::CrmEntityId::validate(listId);
    QCoro::Task<models::ListShareStatus> read =
        callRoute<models::ListShareStatus>(client_, chatListSharesRoute, {.holes = {listId}});
    co_return co_await read;
}

QCoro::Task<models::CreateListShareResult>
ChatActionEndpoints::createListShare(QString listId, models::CreateListShareBody body, QUuid idempotencyKey)
{
    models::CrmEntityId::validate(listId);
    QCoro::Task<models::CreateListShareResult> read = callRoute<models::CreateListShareResult>(
        client_, chatListShareCreateRoute,
        {.holes = {listId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return co_await read;
}

QCoro::Task<models::SendBookingLinkResult>
ChatActionEndpoints::sendBookingLinkFromChat(QString contactId, std::optional<QString> dealId,
                                             std::optional<QString> linkId, std::optional<QString> templateId,
                                             QUuid idempotencyKey)
{
    // On the deal's path the contact id is only body data, so it is not checked.
    const bool onDeal = dealId.has_value();
    // One variable holds the id that is checked and the id that is sent, so they cannot drift
    // apart. With contact c1 and deal d7 the path is api/deals/d7/send-booking-link and the body
    // names c1; without a deal it is api/contacts/c1/send-booking-link. A deal id that is present
    // but empty still selects the deal's path and does not fall back to the contact.
    const QString pathId = onDeal ? *dealId : contactId;
    models::CrmEntityId::validate(pathId);
    // Binds to one of the constants above without a copy, and those live as long as the program,
    // so the reference holds across the await.
    const Route& route = onDeal ? chatDealBookingLinkRoute : chatContactBookingLinkRoute;
    const models::ChatSendBookingLinkBody body(onDeal ? std::optional<QString>(contactId) : std::nullopt,
                                               std::move(linkId), std::move(templateId));
    QCoro::Task<models::SendBookingLinkResult> read = callRoute<models::SendBookingLinkResult>(
        client_, route, {.holes = {pathId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return co_await read;
}

QCoro::Task<ConversationProposedDraftResponse>
ChatActionEndpoints::saveProposedDraft(QString conversationId, models::SaveProposedDraftBody body, QUuid idempotencyKey)
{
    // The conversation id is the path's hole; the draft itself travels in the body.
    models::CrmEntityId::validate(conversationId);
    QCoro::Task<ConversationProposedDraftResponse> read = callRoute<ConversationProposedDraftResponse>(
        client_, chatProposedDraftRoute,
        {.holes = {conversationId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return co_await read;
}

QCoro::Task<QByteArray> ChatActionEndpoints::patch(const char* pathTemplate, QStringList holes, QByteArray body,
                                                   APIRequest::Headers headers)
{
    // The raw rule matches the QByteArray answer: the bytes come back undecoded. The holes are not
    // run through CrmEntityId here, so a caller that puts entity ids in them has to validate them
    // first. No key is added either; one that is wanted must already be in the headers.
    const Route route{Method::patch, pathTemplate, AnswerRule::raw};
    return callRoute<QByteArray>(client_, route,
                                 {.holes = std::move(holes), .body = std::move(body), .headers = std::move(headers)});
}

} // namespace talvo::net

// One line for each request and answer struct that the header declares a codec for. Types from the
// models namespace have no line here.
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatCrmActionRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatCrmActionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ListBulkChatRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatProposalUndoRequest)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatProposalUndoResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ConversationProposedDraftResponse)
