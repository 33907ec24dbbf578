#include "Networking/Endpoints/DailyMoves.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route dailyMovesSettingsRoute{Method::get, "api/settings/daily-moves"};
constexpr Route movePolicyAcceptRoute{Method::post, "api/daily-moves/policy/accept"};
constexpr Route movePolicyRestoreRoute{Method::post, "api/daily-moves/policy/restore"};
constexpr Route actionItemDismissRoute{Method::patch, "api/action-items/{}"};
constexpr Route contactDraftRoute{Method::post, "api/contacts/{}/drafts", AnswerRule::whole, nullptr,
                                  contactDraftTimeout};

} // namespace

QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::dailyMovesSettings()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dailyMovesSettingsRoute, {});
    co_return readAnswer<DailyMovesSettings>(dailyMovesSettingsRoute, co_await sent);
}

QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::acceptMovePolicy(MovePolicyType type, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, movePolicyAcceptRoute, {{}, {}, encodeJson(MovePolicyBody{type}), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<DailyMovesSettings>(movePolicyAcceptRoute, co_await sent);
}

QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::restoreMovePolicy(MovePolicyType type, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, movePolicyRestoreRoute,
                  {{}, {}, encodeJson(MovePolicyBody{type}), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<DailyMovesSettings>(movePolicyRestoreRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::dismissActionItem(QString id, Date at,
                                                                                      std::optional<QString> reason)
{
    const ActionItemDismissBody body{at, reason.value_or(QStringLiteral("undisclosed"))};
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemDismissRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemDismissRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::restoreDismissedActionItem(QString id)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, actionItemDismissRoute, {{id}, {}, encodeJson(ActionItemDismissBody{}), {}});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemDismissRoute, co_await sent);
}

QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::updateActionItemDismissReason(QString id,
                                                                                                  QString reason)
{
    const ActionItemDismissReasonBody body{std::move(reason)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, actionItemDismissRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ActionItemMutationResponse>(actionItemDismissRoute, co_await sent);
}

QCoro::Task<ContactDraftResponse>
DailyMoveEndpoints::createContactDraft(QString contactId, std::optional<QString> channel, std::optional<QString> dealId,
                                       std::optional<QString> moveId, std::optional<QString> intent, bool reuse,
                                       QUuid idempotencyKey)
{
    const ContactDraftBody body{std::move(channel), std::move(dealId), std::move(moveId), std::move(intent),
                                reuse ? std::optional<bool>(true) : std::nullopt};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactDraftRoute, {{contactId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<ContactDraftResponse>(contactDraftRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::DailyMovesSettings)
TALVO_DEFINE_JSON_CODEC(talvo::net::MovePolicyBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemDismissBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemDismissReasonBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftRecipient)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftResponse)
