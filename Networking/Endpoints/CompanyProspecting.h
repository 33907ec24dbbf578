#pragma once

// The company side beyond plain records: a company's timeline, the
// prospecting list with its outreach state, the links between a contact and
// its companies, enrichment (by an outside provider or from the company
// registry), applying or dismissing the enrichment's proposal, and the
// registry search. Stateless: every call is one request. Main thread, like
// the client.

#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyAnswers.h"
#include "Models/Companies/CompanyEnrichment.h"
#include "Models/Companies/CompanyRegistry.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

struct CompanyLinkBody {
    QString companyId;
    std::optional<bool> isPrimary; // false is written; none leaves the key out
    std::optional<QString> roleAtCompany;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.companyId, "companyId");
        v(r.isPrimary, "isPrimary");
        v(r.roleAtCompany, "roleAtCompany");
    }
};

// Body of both enrichments; the registry form carries only "mode": "registry".
struct CompanyEnrichBody {
    QString mode;
    std::optional<QString> vatNumber;
    std::optional<QString> ceoName;
    std::optional<QString> provider;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mode, "mode");
        v(r.vatNumber, "vatNumber");
        v(r.ceoName, "ceoName");
        v(r.provider, "provider");
    }
};

// Per proposed field, whether it is accepted; an empty map is written as {}.
struct CompanyEnrichmentAcceptanceBody {
    QMap<QString, bool> accepted;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accepted, "accepted");
    }
};

struct CompanyEnrichmentDismissalBody {
    bool dismiss = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dismiss, "dismiss");
    }
};

class CompanyProspectingEndpoints {
public:
    explicit CompanyProspectingEndpoints(APIClient& client) : client_(client) {}

    // Lists are strict: one bad element fails the answer.
    QCoro::Task<QList<models::CompanyTimelineEvent>> companyTimeline(QString id, qint64 limit);
    // "entity" goes whenever given, also empty.
    QCoro::Task<QList<models::CompanyProspectingItem>>
    companyProspecting(std::optional<QString> entity, std::optional<models::CompanyLifecycleStage> lifecycleStage,
                       qint64 limit);
    QCoro::Task<QList<models::ContactCompanyAssociation>> contactCompanies(QString contactId);
    QCoro::Task<models::CompanyAssociationResponse> linkContactToCompany(QString contactId, QString companyId,
                                                                         std::optional<bool> isPrimary,
                                                                         std::optional<QString> roleAtCompany,
                                                                         QUuid idempotencyKey);

    // The mode "tessor" (exactly that text) is allowed 220 s, every other mode 60 s.
    QCoro::Task<models::CompanyEnrichmentResponse> enrichCompany(QString id, QString mode,
                                                                 std::optional<QString> vatNumber,
                                                                 std::optional<QString> ceoName,
                                                                 std::optional<QString> provider);
    QCoro::Task<models::CompanyRegistryEnrichResponse> enrichCompanyFromRegistry(QString id);
    QCoro::Task<models::CompanyMutationResponse> applyCompanyEnrichment(QString id, QMap<QString, bool> accepted,
                                                                        QUuid idempotencyKey);
    QCoro::Task<models::CompanyDismissResponse> dismissCompanyEnrichment(QString id, QUuid idempotencyKey);
    // "q" always goes, also empty.
    QCoro::Task<models::RegistrySearchResponse> searchCompanyRegistry(QString query);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::CompanyLinkBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::CompanyEnrichBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::CompanyEnrichmentAcceptanceBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::CompanyEnrichmentDismissalBody)
