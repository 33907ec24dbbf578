#pragma once

// The discovery and review family: scanning for suggestions, the pending
// list and its counters, the source behind a suggestion, the decisions on a
// suggestion (apply as proposed or corrected, confirm a review item, dismiss,
// route to Vorm, snooze, restore, undo), the follow-up a suggestion proposes,
// the review queue with its learning statistics and the merge routes.
// Stateless: every call is one request. Main thread, like the client.
//
// Four decisions share "/api/discovery/{id}/apply" and differ only in body:
// "{}" applies as proposed, "overrides" alone applies corrected, "overrides"
// with "linkDealId" confirms a review item and "action" sends or hands off a
// follow-up.

#include "Models/Discovery/Discovery.h"
#include "Models/Discovery/DiscoveryFollowup.h"
#include "Models/Discovery/DiscoveryRecords.h"
#include "Models/Discovery/DiscoveryResponses.h"
#include "Models/Discovery/DiscoverySourceDetail.h"
#include "Models/Discovery/ReviewLearningStats.h"
#include "Models/Discovery/ReviewMergeCard.h"
#include "Models/Discovery/ReviewQueue.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <optional>

namespace talvo::net {

// The "include" value the discovery reads send, so that merge suggestions
// come with their cards.
namespace ReviewIncludes {
inline constexpr QLatin1String merge{"merge"};
} // namespace ReviewIncludes

// The paths of the family's rows for one suggestion or merge, as they are
// sent: the identifier is one percent-encoded segment. An empty identifier,
// "." or ".." throws APIError invalidURL.
namespace DiscoveryFollowupRoutes {
QString apply(const QString& suggestionId);
QString snooze(const QString& suggestionId);
} // namespace DiscoveryFollowupRoutes

namespace MergeRoutes {
QString discoveryUndo(const QString& suggestionId);
QString mergeUndo(const QString& mergeId);
} // namespace MergeRoutes

// The deal a confirmed review item is linked to instead of the proposed one.
struct ReviewOverrides {
    QString linkDealId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.linkDealId, "linkDealId");
    }
    friend bool operator==(const ReviewOverrides&, const ReviewOverrides&) = default;
};

struct ReviewConfirmBody {
    std::optional<ReviewOverrides> overrides;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.overrides, "overrides");
    }
    friend bool operator==(const ReviewConfirmBody&, const ReviewConfirmBody&) = default;
};

// An empty code list is written as [], an absent one not at all.
struct ReviewDismissBody {
    std::optional<QString> note;
    std::optional<QStringList> reasonCodes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note");
        v(r.reasonCodes, "reasonCodes");
    }
    friend bool operator==(const ReviewDismissBody&, const ReviewDismissBody&) = default;
};

struct ReviewRouteVormBody {
    std::optional<QString> note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note");
    }
    friend bool operator==(const ReviewRouteVormBody&, const ReviewRouteVormBody&) = default;
};

// "success" is required: missing, null or not a Boolean fails the answer.
struct ReviewRouteVormResponse {
    bool success = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.success, "success");
    }
    friend bool operator==(const ReviewRouteVormResponse&, const ReviewRouteVormResponse&) = default;
};

// Applies a merge suggestion, optionally naming the record the duplicate is
// merged into. An absent or empty target sends "{}"; a set one goes out
// unchanged, untrimmed.
class MergeApplyBody {
public:
    struct Overrides {
        QString mergeTargetId;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.mergeTargetId, "mergeTargetId");
        }
        friend bool operator==(const Overrides&, const Overrides&) = default;
    };

    explicit MergeApplyBody(std::optional<QString> mergeTargetId = std::nullopt);
    const std::optional<Overrides>& overrides() const { return overrides_; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.overrides_, "overrides");
    }
    friend bool operator==(const MergeApplyBody&, const MergeApplyBody&) = default;

private:
    std::optional<Overrides> overrides_;
};

class DiscoveryEndpoints {
public:
    explicit DiscoveryEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::DiscoveryScanResult> scanDiscovery(qint64 daysBack, qint64 maxItems);
    // "limit", "accept" and "include" always; each filter only when given.
    QCoro::Task<models::DiscoveryListResponse> listDiscoverySuggestions(qint64 limit, std::optional<QString> contactId,
                                                                        std::optional<QString> sourceType,
                                                                        std::optional<QString> sourceId);
    QCoro::Task<models::DiscoveryPendingByContact> pendingDiscoveryByContact();
    QCoro::Task<models::DiscoverySourceDetail> discoverySource(QString id);
    QCoro::Task<models::DiscoveryDismissedResponse> listDismissedDiscovery(qint64 days);

    // As proposed: the body is "{}".
    QCoro::Task<models::DiscoveryApplyResult> applyDiscoverySuggestion(QString id);
    // Overrides that are nil or hold no field apply as proposed.
    QCoro::Task<models::DiscoveryApplyResult>
    applyDiscoverySuggestion(QString id, std::optional<models::DiscoveryApplyOverrides> overrides);
    // The service's answer is checked, not returned. An empty 2xx answer
    // completes: the service has dismissed the suggestion.
    QCoro::Task<> dismissDiscoverySuggestion(QString id);
    QCoro::Task<models::DiscoveryDismissResponse> dismissDiscoverySuggestion(QString id, std::optional<QString> note,
                                                                             std::optional<QStringList> reasonCodes);
    // Any 2xx answer is success, whatever its body.
    QCoro::Task<> restoreDiscoverySuggestion(QString id, QUuid idempotencyKey);
    // The answer's "success".
    QCoro::Task<bool> routeDiscoveryToVorm(QString id, std::optional<QString> note);
    // Checked like the plain dismissal: an empty 2xx answer completes.
    QCoro::Task<> confirmReviewItem(QString id, std::optional<ReviewOverrides> overrides);
    // Overrides with nothing in them go out as none. Waits up to 45 s.
    QCoro::Task<models::DiscoveryApplyResult>
    sendDiscoveryFollowup(QString id, std::optional<models::DiscoveryFollowupSendOverrides> overrides,
                          QUuid idempotencyKey);
    // The message as the user sent it elsewhere, when given, is its only override.
    QCoro::Task<models::DiscoveryApplyResult>
    markDiscoveryFollowupHandedOff(QString id, std::optional<QString> sentBody, QUuid idempotencyKey);
    // The days are brought into 1...30 before sending.
    QCoro::Task<models::DiscoverySnoozeResult> snoozeDiscoverySuggestion(QString id, qint64 days, QUuid idempotencyKey);
    QCoro::Task<models::ReviewUndoResponse> undoDiscoveryDecision(QString id);

    QCoro::Task<models::ReviewQueueResponse> reviewQueue(qint64 limit);
    // "tz" is the zone's IANA identifier, such as "Europe/Rome".
    QCoro::Task<models::ReviewLearningStats> reviewLearningStats(QTimeZone timeZone);

    QCoro::Task<models::DiscoveryApplyResult> applyMergeSuggestion(QString id, std::optional<QString> keepId,
                                                                   QUuid idempotencyKey);
    QCoro::Task<models::ReviewUndoResponse> undoMergeSuggestion(QString id, QUuid idempotencyKey);
    QCoro::Task<models::MergeUndoResult> undoMerge(QString mergeId, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ReviewOverrides)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReviewConfirmBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReviewDismissBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReviewRouteVormBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReviewRouteVormResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::MergeApplyBody::Overrides)
TALVO_DECLARE_JSON_CODEC(talvo::net::MergeApplyBody)
