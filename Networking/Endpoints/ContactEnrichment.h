#pragma once

// The contact enrichment family: per-contact activity statistics, the
// enrichment of one contact through outside providers (start, providers,
// apply or dismiss the proposal) and the push of a contact to the user's
// Google contacts. Stateless: every call is one request. Main thread, like
// the client.

#include "Models/Account/Enrichment.h"
#include "Models/Companies/CompanyAnswers.h"
#include "Models/Contacts/Contact.h"
#include "Models/Contacts/ContactEnrichment.h"
#include "Models/Deals/NextActions.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/ContactSharing.h" // the push body, shared with the Microsoft push
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>

#include <chrono>
#include <optional>

namespace talvo::net {

// The "tessor" enrichment asks outside providers and may take minutes.
inline constexpr Duration tessorEnrichTimeout = std::chrono::seconds(220);

// Body of the enrichment; the provider travels only in the "tessor" mode.
struct ContactEnrichBody {
    QString mode;
    std::optional<QString> provider;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mode, "mode");
        v(r.provider, "provider");
    }
};

// Body that takes the proposal: which fields to apply, and from where.
struct ContactApplyEnrichmentBody {
    QMap<QString, bool> choices; // "fields": `fields` names the coding list
    QString source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.choices, "fields");
        v(r.source, "source");
    }
};

// Body that drops the proposal: always {"dismiss": true}.
struct ContactDismissEnrichmentBody {
    bool dismiss = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dismiss, "dismiss");
    }
};

class ContactEnrichmentEndpoints {
public:
    explicit ContactEnrichmentEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::ContactStats> contactStats();
    // Exactly "tessor" waits `tessorEnrichTimeout` and sends the provider;
    // any other mode (another letter case included) sends {"mode"} and waits 60 s.
    QCoro::Task<models::ContactEnrichmentResponse> enrichContact(QString id, QString mode,
                                                                 std::optional<QString> provider);
    QCoro::Task<models::EnrichmentProvidersResponse> enrichmentProviders(QString entity);
    // The contact of the answer; its audit id is dropped.
    QCoro::Task<models::Contact> applyContactEnrichment(QString id, QMap<QString, bool> fields, QString source);
    QCoro::Task<models::CompanyDismissResponse> dismissContactEnrichment(QString id);
    // Reads nothing: any 2xx answer is success.
    QCoro::Task<> pushContactToGoogle(QString id, std::optional<QString> connectionId);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ContactEnrichBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactApplyEnrichmentBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactDismissEnrichmentBody)
