#pragma once

// The company family: the filtered list, one company with its contacts, deals
// and figures, keyed creation, keyed update under a version guard, the
// purchase history and the merge of one company into another. Timeline,
// prospecting and enrichment are the CompanyProspecting family. Stateless:
// every call is one request. Main thread, like the client.

#include "Models/Assets/CompanyPurchases.h"
#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyBodies.h"
#include "Models/Companies/CompanyLinks.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

struct CompanyMergeBody {
    QString sourceId; // the company that goes; the one in the path remains

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sourceId, "sourceId");
    }
};

class CompanyEndpoints {
public:
    explicit CompanyEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad row fails the list. "entity" goes whenever given (also
    // empty), "q" only when not empty.
    QCoro::Task<QList<models::CompanyListItem>>
    listCompanies(std::optional<QString> entity, std::optional<models::CompanyLifecycleStage> lifecycleStage,
                  std::optional<QString> query, qint64 limit);
    QCoro::Task<models::CompanyOverview> company(QString id);

    // Both writes answer the company of the mutation answer; its audit id
    // and duplicate notice are dropped.
    QCoro::Task<models::Company> createCompany(models::CompanyInsert insert, QUuid idempotencyKey);
    // "X-CRM-If-Match" only when a version is given (0 included).
    QCoro::Task<models::Company> updateCompany(QString id, models::CompanyPatch patch, QUuid idempotencyKey,
                                               std::optional<qint64> expectedUpdatedAt);

    QCoro::Task<models::CompanyPurchases> companyPurchases(QString id, std::optional<qint64> months);
    QCoro::Task<models::CompanyMergeResult> mergeCompany(QString id, QString sourceId, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::CompanyMergeBody)
