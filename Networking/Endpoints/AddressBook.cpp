/*
 * Reads the address-book review and sends back the user's decisions, with callRoute doing both the
 * request and the decoding. Most methods are plain functions that build the request and hand back
 * callRoute's own task; the summary is a coroutine, because it must wait for the page to take the
 * counts out of it. The routes are constants with static storage, so they outlive any task
 * returned from here.
 */
#include "Networking/Endpoints/AddressBook.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <chrono>

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route addressBookReviewRoute{Method::get, "api/contacts/address-book-review"};
// The answer rule and the null pointer are written out because the initialiser is positional and
// the 120 s timeout comes after them.
constexpr Route addressBookApplyRoute{Method::post, "api/contacts/address-book-review/apply", AnswerRule::whole,
                                      nullptr, 120s};
constexpr Route addressBookRemovedRoute{Method::get, "api/contacts/address-book-review/removed"};
constexpr Route addressBookRestoreRoute{Method::post, "api/contacts/address-book-review/restore"};

} // namespace

QCoro::Task<models::AddressBookReviewCounts> AddressBookReviewEndpoints::addressBookReviewSummary()
{
    Query query;
    query.text(QStringLiteral("summary"), QStringLiteral("1"));
    QCoro::Task<models::AddressBookReviewPage> read =
        callRoute<models::AddressBookReviewPage>(client_, addressBookReviewRoute, {.query = query});
    // The answer is decoded as a full page before the counts are taken, so it has to fit the page
    // model even though the items are not used.
    co_return (co_await read).counts;
}

QCoro::Task<models::AddressBookReviewPage>
AddressBookReviewEndpoints::addressBookReview(qint64 limit, std::optional<QString> cursor, bool includeKept)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("cursor"), cursor);
    // With limit 50, no cursor and includeKept true, the query holds limit=50 and include=kept.
    // When false, the name is left out rather than sent with another value.
    if (includeKept)
        query.text(QStringLiteral("include"), QStringLiteral("kept"));
    return callRoute<models::AddressBookReviewPage>(client_, addressBookReviewRoute, {.query = query});
}

QCoro::Task<models::AddressBookReviewApplyResult>
AddressBookReviewEndpoints::applyAddressBookReview(models::AddressBookReviewApplyRequest request, QUuid idempotencyKey)
{
    return callRoute<models::AddressBookReviewApplyResult>(
        client_, addressBookApplyRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::AddressBookRemovedList> AddressBookReviewEndpoints::removedAddressBookContacts()
{
    return callRoute<models::AddressBookRemovedList>(client_, addressBookRemovedRoute, {});
}

QCoro::Task<models::AddressBookRestoreResult>
AddressBookReviewEndpoints::restoreAddressBookContact(models::AddressBookRestoreRequest request, QUuid idempotencyKey)
{
    return callRoute<models::AddressBookRestoreResult>(
        client_, addressBookRestoreRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net
