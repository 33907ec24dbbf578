#pragma once

// The business-card family: the user's event links (list, create, change,
// delete, the exchanges made through one, a generated event image), another
// person's public card and the connection with it, and the refresh of a
// contact's data from the contact's own card. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Cards/CardConnect.h"
#include "Models/Cards/CardEventImages.h"
#include "Models/Cards/CardEventLinks.h"
#include "Models/Cards/CardProfile.h"
#include "Models/Cards/CardRefresh.h"
#include "Networking/APIClient.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// Answer of the event-link listing. A plain list: one link that does not
// decode fails the answer.
struct CardEventLinksResponse {
    QList<models::CardEventLink> links;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.links, "links");
    }
    friend bool operator==(const CardEventLinksResponse&, const CardEventLinksResponse&) = default;
};

// Answer of a change of one event link.
struct CardEventLinkResponse {
    models::CardEventLink link;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.link, "link");
    }
    friend bool operator==(const CardEventLinkResponse&, const CardEventLinkResponse&) = default;
};

class CardLinkEndpoints {
public:
    explicit CardLinkEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<QList<models::CardEventLink>> cardEventLinks();
    // The writes that can create something carry the caller's key; a repeated
    // attempt reuses it only when the caller passes it again.
    QCoro::Task<models::CardEventLinkCreateResponse> createCardEventLinkResult(models::CardEventLinkInsert insert,
                                                                               QUuid idempotencyKey);
    QCoro::Task<models::CardEventLink> createCardEventLink(models::CardEventLinkInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::CardEventLink> updateCardEventLink(QString id, models::CardEventLinkPatch patch);
    // "cursor" only when given and not empty.
    QCoro::Task<models::CardEventExchangesPage> cardEventExchanges(QString linkId, qint64 limit,
                                                                   std::optional<QString> cursor);
    // The answer's body is not read.
    QCoro::Task<> deleteCardEventLink(QString id);
    QCoro::Task<models::CardEventImageResponse>
    generateCardEventImage(QString linkId, QString preset, std::optional<QString> prompt, QUuid idempotencyKey);

    // "e" only when given and not empty.
    QCoro::Task<models::PublicCardResponse> publicCard(QString handle, std::optional<QString> event);
    // Always sent as from the app.
    QCoro::Task<models::CardConnectResult> connectCard(QString handle, std::optional<QString> eventSlug,
                                                       std::optional<QString> metLocation, QUuid idempotencyKey);

    QCoro::Task<models::CardRefreshCheckResult> checkCardRefresh(QString contactId, bool force);
    // Expectations whose proposal is longer than 2048 characters are left out.
    QCoro::Task<models::CardRefreshApplyResult>
    applyCardRefresh(QString contactId, std::optional<QList<models::CardRefreshField>> fields,
                     std::optional<QMap<models::CardRefreshField, models::CardRefreshExpectation>> expected,
                     QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::CardEventLinksResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::CardEventLinkResponse)
