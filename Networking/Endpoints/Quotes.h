#pragma once

// The quote family: the quote list, one quote, its lifecycle actions
// (transition, share, revise, duplicate), the natural-language edit preview,
// the field patch, the quote's document and its recipients. Stateless: every
// call is one request. The idempotency key and the version guard are always
// the caller's own texts. Main thread, like the client.

#include "Models/Common/AnyCodable.h"
#include "Models/Quotes/QuoteDetail.h"
#include "Models/Quotes/QuoteEditPreview.h"
#include "Models/Quotes/QuoteList.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace talvo::net {

// Body of the status transition: {"status": <the target status>}.
struct MazzoQuoteTransitionBody {
    QString status;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
    }
};

// Body of the share action.
struct MazzoQuoteShareBody {
    bool markSent = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.markSent, "markSent");
    }
};

// Body of the natural-language edit.
struct MazzoQuoteNlEditBody {
    QString instruction;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.instruction, "instruction");
    }
};

class QuoteEndpoints {
public:
    explicit QuoteEndpoints(APIClient& client) : client_(client) {}

    // "view" = "summary" and "limit" always; the other items only when not empty.
    QCoro::Task<models::QuoteSummaryPage> quoteList(std::optional<QString> status, std::optional<QString> dealId,
                                                    std::optional<QString> companyId, std::optional<QString> query,
                                                    qint64 limit, std::optional<QString> cursor);
    QCoro::Task<models::QuoteDetail> quote(QString id);
    QCoro::Task<models::QuoteTransitionResponse> transitionQuote(QString id, QString status, QString idempotencyKey);
    QCoro::Task<models::QuoteShareResponse> shareQuote(QString id, bool markSent, QString idempotencyKey);
    QCoro::Task<models::QuoteReviseResponse> reviseQuote(QString id, QString idempotencyKey);
    // The quote of the mutation answer; its audit id is dropped.
    QCoro::Task<models::QuoteDetail> duplicateQuote(QString id, QString idempotencyKey);
    QCoro::Task<models::QuoteNlEditPreviewWire> nlEditQuote(QString id, QString instruction);
    // The fields go as one JSON object; "X-CRM-If-Match" only when ifMatch is given.
    QCoro::Task<models::QuoteDetail> patchQuote(QString id, models::AnyCodable::Map fields,
                                                std::optional<QString> ifMatch, QString idempotencyKey);
    // The document's bytes as they came; "format" always sent.
    QCoro::Task<QByteArray> quoteDocument(QString id, QString format);
    QCoro::Task<models::QuoteRecipientsResponse> quoteRecipients(QString id);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::MazzoQuoteTransitionBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::MazzoQuoteShareBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::MazzoQuoteNlEditBody)
