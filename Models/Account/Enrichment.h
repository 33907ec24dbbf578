#pragma once

// The outside data providers a workspace can enrich contacts and companies
// with. Amounts are US dollars. Lenient records: only a missing provider id
// fails one.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct EnrichmentProvider {
    QString id;          // the provider word, such as "apollo"
    QString label;       // the id when the service gives none
    QString description; // empty when the service gives none
    std::optional<double> priceUsd;
    bool chargedOnlyOnHit = false;
    bool slow = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label", Field::optional | Field::lenient);
        v(r.description, "description", Field::optional | Field::lenient);
        v(r.priceUsd, "priceUsd", Field::lenient);
        v(r.chargedOnlyOnHit, "chargedOnlyOnHit", Field::optional | Field::lenient);
        v(r.slow, "slow", Field::optional | Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const EnrichmentProvider&, const EnrichmentProvider&) = default;
};

// The providers offered for one kind of record; a provider that cannot be read is left out.
struct EnrichmentProvidersResponse {
    QString entity = QStringLiteral("contact");
    bool available = false;
    QList<EnrichmentProvider> providers;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entity, "entity", Field::optional | Field::lenient);
        v(r.available, "available", Field::optional | Field::lenient);
        v(r.providers, "providers", Field::optional | Field::lenient | ListCoding::lossy);
    }
};

// The attempts of an enrichment and the Tessor summary are the contact
// enrichment's own records (Models/Contacts/ContactEnrichment.h).

namespace EnrichmentProviderNames {

// The automatic choice of provider.
inline QString autoProvider() { return QStringLiteral("auto"); }
bool isAuto(const QString& provider);
// The known providers by their names; any other word with its first character capitalised.
QString displayName(const QString& provider);

} // namespace EnrichmentProviderNames

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EnrichmentProvider)
TALVO_DECLARE_JSON_CODEC(talvo::models::EnrichmentProvidersResponse)
