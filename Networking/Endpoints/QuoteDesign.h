#pragma once

// The quote design family: the workspace's quote template and its logo, the
// drawn covers and their allowance, one quote's design and its override, the
// design suggestions, and the assets the service links to. Stateless: every
// call is one request. Main thread, like the client.

#include "Models/Quotes/QuoteCover.h"
#include "Models/Quotes/QuoteDesign.h"
#include "Models/Quotes/QuoteDesignSuggestion.h"
#include "Models/Quotes/QuoteDetail.h"
#include "Models/Quotes/QuoteTemplate.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace talvo::net {

// Body of the logo upload: the media type as given and the image in standard
// base64 on one line.
struct QuoteTemplateLogoBody {
    QString mediaType;
    QString imageBase64;

    QuoteTemplateLogoBody() = default;
    QuoteTemplateLogoBody(QString mediaType, const QByteArray& data);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mediaType, "mediaType");
        v(r.imageBase64, "imageBase64");
    }
};

// Body of a quote's design override. A design with none of its eight fields
// set goes as null, which hands the quote back to the workspace's design; a
// logo explicitly removed counts as set.
struct QuoteDesignOverrideBody {
    std::optional<models::QuoteDesign> designOverride;

    QuoteDesignOverrideBody() = default;
    explicit QuoteDesignOverrideBody(std::optional<models::QuoteDesign> design);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.designOverride, "designOverride", Field::writeNull);
    }
};

// A link the service handed out, as the request it names: the path's
// segments after "api" (percent-decoded) and the query, a repeated name
// keeping its last value, an item without value an empty one.
struct QuoteDesignLink {
    QStringList segments;
    QList<std::pair<QString, QString>> query;
};

// Only a link below "/api/" is followed, so the bearer token never leaves the
// API: an absolute link, one that does not parse, and one whose decoded path
// holds an empty, "." or ".." segment give nothing.
std::optional<QuoteDesignLink> quoteDesignRelativeRequest(const QString& link);

class QuoteDesignEndpoints {
public:
    explicit QuoteDesignEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::QuoteTemplateView> quoteTemplate();
    QCoro::Task<models::QuoteTemplateView> updateQuoteTemplate(models::QuoteTemplatePatch patch,
                                                               QString idempotencyKey);
    QCoro::Task<models::QuoteTemplateView> uploadQuoteTemplateLogo(QuoteTemplateLogoBody body, QString idempotencyKey);
    QCoro::Task<models::QuoteTemplateView> deleteQuoteTemplateLogo();
    QCoro::Task<models::QuoteCoverQuota> quoteCoverQuota();
    // Waits up to 120 s: drawing a cover is slow.
    QCoro::Task<models::QuoteCoverResult> generateQuoteCover(models::QuoteCoverRequest request, QString idempotencyKey);
    QCoro::Task<models::QuoteDesignLevelView> quoteDesign(QString id);
    // PATCH of the quote itself; "X-CRM-If-Match" only when ifMatch is given.
    QCoro::Task<models::QuoteDetail> patchQuoteDesign(QString id, std::optional<models::QuoteDesign> designOverride,
                                                      std::optional<QString> ifMatch, QString idempotencyKey);
    // Waits up to 90 s. The description is trimmed and cut to 300 characters.
    QCoro::Task<models::QuoteDesignSuggestResult> suggestQuoteDesigns(QString description, QString idempotencyKey);
    // The bytes behind a link of the service; a link that is refused fails with
    // unexpectedResponse before anything is sent.
    QCoro::Task<QByteArray> quoteDesignAsset(QString link);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::QuoteTemplateLogoBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::QuoteDesignOverrideBody)
