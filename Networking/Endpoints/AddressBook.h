#pragma once

// The address-book review: its counts, one page of contacts to decide on, the
// user's decisions applied in one batch, the contacts removed so far and the
// restore of one of them. Stateless: each call reads or writes once, and no
// failure becomes an empty page or zero counts. Main thread, like the client.

#include "Models/AddressBook/AddressBookReview.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class AddressBookReviewEndpoints {
public:
    explicit AddressBookReviewEndpoints(APIClient& client) : client_(client) {}

    // The counts of a whole page read with "summary=1"; its items are dropped.
    QCoro::Task<models::AddressBookReviewCounts> addressBookReviewSummary();
    // "limit" always; "cursor" whenever given, even empty; "include=kept" only when asked.
    QCoro::Task<models::AddressBookReviewPage> addressBookReview(qint64 limit, std::optional<QString> cursor,
                                                                 bool includeKept);
    // 120 s.
    QCoro::Task<models::AddressBookReviewApplyResult>
    applyAddressBookReview(models::AddressBookReviewApplyRequest request, QUuid idempotencyKey);
    QCoro::Task<models::AddressBookRemovedList> removedAddressBookContacts();
    QCoro::Task<models::AddressBookRestoreResult> restoreAddressBookContact(models::AddressBookRestoreRequest request,
                                                                            QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net
