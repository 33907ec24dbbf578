#pragma once

// The notification family: push token registration, notification
// preferences, the inbox and its read marks, the merged timeline of a contact
// or deal, the deals worth reviving and the snooze of a deal's suggested
// action. Stateless: every call is one request. Main thread, like the client.

#include "Models/Account/NotificationPreferences.h"
#include "Models/Briefing/PreMeetingBrief.h"
#include "Models/Notifications/Notifications.h"
#include "Models/Timeline/RecordTimeline.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of the snooze of a deal's suggested action.
struct SnoozeDealActionBody {
    qint64 days = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.days, "days");
    }
};

class NotificationEndpoints {
public:
    explicit NotificationEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::RegisterTokenResponse> registerPushToken(QString token, QString platform,
                                                                 std::optional<QString> replaces);
    // The answer's "unregistered".
    QCoro::Task<bool> unregisterPushToken(QString token);
    QCoro::Task<models::NotificationPreferencesResponse> notificationPreferences();
    // The answer's "preference".
    QCoro::Task<models::EffectivePreference> updateNotificationPreference(models::NotificationCategory category,
                                                                          models::NotificationChannel channel,
                                                                          models::NotificationPreferencePatch patch);
    // "unreadOnly" is always sent, "false" included.
    QCoro::Task<models::NotificationInboxResponse> notifications(qint64 limit, bool unreadOnly);
    // The answer's "read".
    QCoro::Task<bool> markNotificationRead(QString id);
    // The answer's "updated".
    QCoro::Task<qint64> markAllNotificationsRead(QUuid idempotencyKey);
    // Lenient: items that do not decode are left out and counted in the log;
    // an answer that is not a list throws the coding layer's DecodeError.
    QCoro::Task<QList<models::TimelineItem>> timeline(std::optional<QString> contactId, std::optional<QString> dealId,
                                                      qint64 limit);
    // Strict: one bad candidate fails the answer.
    QCoro::Task<QList<models::ResurrectionCandidate>> resurrectionCandidates();
    // Any 2xx answer is success, whatever its body.
    QCoro::Task<> snoozeDealAction(QString dealId, qint64 days);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::SnoozeDealActionBody)
