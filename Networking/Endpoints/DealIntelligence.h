#pragma once

// The deal intelligence family: hot and overdue deals, a deal's timeline
// summary, the health and next-best-action refresh (one deal or the whole
// workspace), the next best action's status, the pre-meeting briefing, the
// deal's stakeholders (list, add, change, remove) and its qualification.
// Stateless: every call is one request. Main thread, like the client.

#include "Models/Briefing/PreMeetingBrief.h"
#include "Models/DealInsights/DealStakeholders.h"
#include "Models/Deals/Deal.h"
#include "Models/Deals/DealAskRules.h"
#include "Models/Deals/DealHealth.h"
#include "Models/Deals/Intelligence.h"
#include "Models/Deals/Qualification.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::net {

class DealIntelligenceEndpoints {
public:
    explicit DealIntelligenceEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad deal fails the list.
    QCoro::Task<QList<models::Deal>> hotDeals(qint64 limit);
    QCoro::Task<QList<models::Deal>> overdueDeals(qint64 daysAhead);
    QCoro::Task<models::DealTimelineResponse> dealTimelineSummary(QString id);

    QCoro::Task<models::RefreshIntelligenceResponse> refreshDealIntelligence(QString id, bool generateNba);
    // Every deal of the workspace: the one request of the family given 300 s.
    QCoro::Task<models::BatchRefreshResponse> refreshAllDealIntelligence();
    // "reason" and "snoozeUntil" go out only when given.
    QCoro::Task<models::NbaPatchResponse> updateDealNba(QString id, models::NbaStatus status,
                                                        std::optional<QString> reason, std::optional<Date> snoozeUntil);
    QCoro::Task<models::PreMeetingBrief> dealBriefing(QString id);

    QCoro::Task<QList<models::StakeholderWithContact>> dealStakeholders(QString id);
    // Posted to the deal the insert names.
    QCoro::Task<models::AddStakeholderResponse> addDealStakeholder(models::DealContactInsert insert);
    // All three values are written, null when not given: pass the current
    // ones to keep them. Any accepted status is success; the answer is not read.
    QCoro::Task<> updateDealStakeholder(QString dealId, QString stakeholderId,
                                        std::optional<models::StakeholderRole> role,
                                        std::optional<models::StakeholderSentiment> sentiment,
                                        std::optional<QString> notes);
    QCoro::Task<> removeDealStakeholder(QString dealId, QString stakeholderId);

    QCoro::Task<models::DealAskResponse> dealAsk(QString id);
    QCoro::Task<models::DealAskResponse> updateDealAsk(QString id, models::DealAskPatch patch);

private:
    APIClient& client_;
};

} // namespace talvo::net
