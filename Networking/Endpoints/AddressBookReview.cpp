/*
 * Carries out the address-book review calls in two visible steps: sendRoute delivers the raw bytes
 * and readAnswer decodes them by the rule of the same route. Every method is a coroutine that
 * waits for its own request, so its parameters and local values stay alive in its frame until the
 * answer has been read. The reads and the two writes share no state beyond the client, and the
 * writes carry a key chosen by the caller.
 */
#include "Networking/Endpoints/AddressBookReview.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route addressBookReviewRoute{Method::get, "api/contacts/address-book-review"};
// Applying a batch has its own timeout of 120 s; the other three routes name none and keep the
// default.
constexpr Route addressBookApplyRoute{Method::post, "api/contacts/address-book-review/apply", AnswerRule::whole,
                                      nullptr, 120s};
constexpr Route addressBookRemovedRoute{Method::get, "api/contacts/address-book-review/removed"};
constexpr Route addressBookRestoreRoute{Method::post, "api/contacts/address-book-review/restore"};

} // namespace

QCoro::Task<models::AddressBookReviewCounts> AddressBookReviewEndpoints::addressBookReviewSummary()
{
    Query query;
    query.text(QStringLiteral("summary"), QStringLiteral("1"));
    QCoro::Task<QByteArray> sent = sendRoute(client_, addressBookReviewRoute, {{}, query, {}, {}});
    // Summary and page come from one route and one model; "summary=1" is what sets this request
    // apart, and the counts are picked from the decoded page.
    co_return readAnswer<models::AddressBookReviewPage>(addressBookReviewRoute, co_await sent).counts;
}

QCoro::Task<models::AddressBookReviewPage>
AddressBookReviewEndpoints::addressBookReview(qint64 limit, std::optional<QString> cursor, bool includeKept)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("cursor"), cursor);
    if (includeKept)
        query.text(QStringLiteral("include"), QStringLiteral("kept"));
    QCoro::Task<QByteArray> sent = sendRoute(client_, addressBookReviewRoute, {{}, query, {}, {}});
    co_return readAnswer<models::AddressBookReviewPage>(addressBookReviewRoute, co_await sent);
}

QCoro::Task<models::AddressBookReviewApplyResult>
AddressBookReviewEndpoints::applyAddressBookReview(models::AddressBookReviewApplyRequest request, QUuid idempotencyKey)
{
    // The slots are path holes, query, body and headers, so the first two stay empty here.
    // Repeating the batch with the same idempotencyKey sends the same key again.
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, addressBookApplyRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::AddressBookReviewApplyResult>(addressBookApplyRoute, co_await sent);
}

QCoro::Task<models::AddressBookRemovedList> AddressBookReviewEndpoints::removedAddressBookContacts()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, addressBookRemovedRoute, {});
    co_return readAnswer<models::AddressBookRemovedList>(addressBookRemovedRoute, co_await sent);
}

QCoro::Task<models::AddressBookRestoreResult>
AddressBookReviewEndpoints::restoreAddressBookContact(models::AddressBookRestoreRequest request, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, addressBookRestoreRoute, {{}, {}, encodeJson(request), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::AddressBookRestoreResult>(addressBookRestoreRoute, co_await sent);
}

} // namespace talvo::net
