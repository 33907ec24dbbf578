#pragma once

// The records the service keeps around a deal: value maps (the value a
// customer gets, per deal or for the ideal customer profile, and the copy of
// the profile's map), wow moments (planned surprises, their change and
// execution) and sales references (created, requested, received, declined,
// used in a deal). Stateless: every call is one request. Main thread, like
// the client.

#include "Models/DealInsights/DealInsights.h"
#include "Models/Deals/Qualification.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Body of POST "/api/value-maps/copy-icp": the scope and the identifier within
// it that receive a copy of the ideal customer profile's map.
struct CopyIcpBody {
    QString scope;
    QString scopeId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scope, "scope");
        v(r.scopeId, "scopeId");
    }
    friend bool operator==(const CopyIcpBody&, const CopyIcpBody&) = default;
};

class DealValueEndpoints {
public:
    explicit DealValueEndpoints(APIClient& client) : client_(client) {}

    // "scope" as its wire value and "scopeId" are always sent, even empty.
    QCoro::Task<models::ValueMapResponse> listValueMaps(models::ValueMapScope scope, QString scopeId);
    // Creations and changes answer the entity of the mutation answer; its audit id is dropped.
    QCoro::Task<models::ValueMap> createValueMap(models::ValueMapInsert insert);
    QCoro::Task<models::ValueMap> createValueMap(models::ValueMapInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::ValueMap> updateValueMap(QString id, models::ValueMapPatch patch);
    // Any accepted status is success; the answer is not read.
    QCoro::Task<> deleteValueMap(QString id);
    // The whole mutation answer, audit id included.
    QCoro::Task<models::ValueMapMutationResponse> copyIdealCustomerProfile(QString scope, QString scopeId);

    QCoro::Task<QList<models::WowMoment>> listWowMoments(QString dealId);
    QCoro::Task<models::WowMoment> createWowMoment(models::WowMomentInsert insert);
    QCoro::Task<models::WowMoment> createWowMoment(models::WowMomentInsert insert, QUuid idempotencyKey);
    // The whole mutation answer, audit id included.
    QCoro::Task<models::WowMomentMutationResponse> updateWowMoment(QString id, models::WowMomentPatch patch);
    // "clientReaction" only when given.
    QCoro::Task<models::WowMoment> executeWowMoment(QString id, std::optional<QString> clientReaction);
    QCoro::Task<> deleteWowMoment(QString id);

    QCoro::Task<QList<models::SalesReference>> listSalesReferences(QString dealId);
    QCoro::Task<models::SalesReference> createSalesReference(models::SalesReferenceInsert insert);
    QCoro::Task<models::SalesReference> createSalesReference(models::SalesReferenceInsert insert, QUuid idempotencyKey);
    // The actions answer the reference as the service now holds it; the
    // caller replaces its copy with it.
    QCoro::Task<models::SalesReference> requestSalesReference(QString id);
    QCoro::Task<models::SalesReference> receiveSalesReference(QString id, QString content);
    QCoro::Task<models::SalesReference> declineSalesReference(QString id);
    QCoro::Task<models::SalesReference> useSalesReference(QString id, QString dealId);
    QCoro::Task<> deleteSalesReference(QString id);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::CopyIcpBody)
