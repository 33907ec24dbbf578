/*
 * Reads and changes the user's daily-moves settings, dismisses and restores action items, and
 * requests a message draft for a contact. Each method encodes its arguments into one of the
 * header's small body structs and returns callRoute's task directly. The three action-item calls
 * share one route, so only the members present in the body tell the service which change is meant.
 */
#include "Networking/Endpoints/DailyMoves.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route dailyMovesSettingsRoute{Method::get, "api/settings/daily-moves"};
constexpr Route movePolicyAcceptRoute{Method::post, "api/daily-moves/policy/accept"};
constexpr Route movePolicyRestoreRoute{Method::post, "api/daily-moves/policy/restore"};
// Serves dismissing, restoring and changing the reason; all three are a PATCH of the same item.
constexpr Route actionItemDismissRoute{Method::patch, "api/action-items/{}"};
// The wait is the last member of Route, so the answer rule and the empty member name have to be
// spelled out to reach it.
constexpr Route contactDraftRoute{Method::post, "api/contacts/{}/drafts", AnswerRule::whole, nullptr,
                                  contactDraftTimeout};

} // namespace

QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::dailyMovesSettings()
{
    return callRoute<DailyMovesSettings>(client_, dailyMovesSettingsRoute, {});
}

// The answer is the settings again, as in dailyMovesSettings, so no second read is needed to see
// the effect. A type of `call` is sent as {"moveType": "call"}.
QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::acceptMovePolicy(MovePolicyType type, QUuid idempotencyKey)
{
    return callRoute<DailyMovesSettings>(
        client_, movePolicyAcceptRoute,
        {.body = encodeJson(MovePolicyBody{type}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<DailyMovesSettings> DailyMoveEndpoints::restoreMovePolicy(MovePolicyType type, QUuid idempotencyKey)
{
    return callRoute<DailyMovesSettings>(
        client_, movePolicyRestoreRoute,
        {.body = encodeJson(MovePolicyBody{type}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::dismissActionItem(QString id, Date at,
                                                                                      std::optional<QString> reason)
{
    // Date and reason are written together, the date in milliseconds. value_or replaces only an
    // absent reason.
    const ActionItemDismissBody body{at, reason.value_or(QStringLiteral("undisclosed"))};
    return callRoute<models::ActionItemMutationResponse>(client_, actionItemDismissRoute,
                                                         {.holes = {id}, .body = encodeJson(body)});
}

// Relies on the flags of ActionItemDismissBody: dismissedAt is marked writeNull and dismissReason
// is not, so a default body writes the null date and leaves the reason out. Without that flag the
// body would not mention the date at all.
QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::restoreDismissedActionItem(QString id)
{
    return callRoute<models::ActionItemMutationResponse>(client_, actionItemDismissRoute,
                                                         {.holes = {id}, .body = encodeJson(ActionItemDismissBody{})});
}

QCoro::Task<models::ActionItemMutationResponse> DailyMoveEndpoints::updateActionItemDismissReason(QString id,
                                                                                                  QString reason)
{
    // Has its own struct on purpose: ActionItemDismissBody with only a reason set would also write
    // a null date, which is how an item is restored.
    const ActionItemDismissReasonBody body{std::move(reason)};
    return callRoute<models::ActionItemMutationResponse>(client_, actionItemDismissRoute,
                                                         {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<ContactDraftResponse>
DailyMoveEndpoints::createContactDraft(QString contactId, std::optional<QString> channel, std::optional<QString> dealId,
                                       std::optional<QString> moveId, std::optional<QString> intent, bool reuse,
                                       QUuid idempotencyKey)
{
    // Positional, so the order must follow the fields of ContactDraftBody; the first four have the
    // same type and a swap would compile. A false `reuse` becomes an absent optional and so
    // disappears from the body.
    const ContactDraftBody body{std::move(channel), std::move(dealId), std::move(moveId), std::move(intent),
                                reuse ? std::optional<bool>(true) : std::nullopt};
    return callRoute<ContactDraftResponse>(
        client_, contactDraftRoute,
        {.holes = {contactId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// Nested types need their own line too: ContactDraftRecipient is listed because
// ContactDraftResponse holds one.
TALVO_DEFINE_JSON_CODEC(talvo::net::DailyMovesSettings)
TALVO_DEFINE_JSON_CODEC(talvo::net::MovePolicyBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemDismissBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ActionItemDismissReasonBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftRecipient)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDraftResponse)
