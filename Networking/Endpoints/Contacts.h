#pragma once

// The contact family: the filtered list, one contact, creation (plain, keyed,
// from the assistant chat), update (plain, keyed under a version guard), the
// prospect score, business-card and chat-screenshot reading, duplicates, the
// merge of two contacts and the workspace-wide identity reorganisation.
// Deleting a contact and changing its owner live with the deals. Stateless:
// every call is one request. Main thread, like the client.

#include "Models/Chat/ChatScanResult.h"
#include "Models/Contacts/Contact.h"
#include "Models/Contacts/ContactBodies.h"
#include "Models/Contacts/ContactClassifications.h"
#include "Models/Contacts/ContactDuplicates.h"
#include "Models/DealInsights/ProspectScore.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

// One picture sent for reading: an entry of the card scan's "images", and the
// whole body of the chat-screenshot scan.
struct ScanImage {
    QString imageBase64; // the image bytes in standard Base64
    QString mediaType;   // the caller's text, passed through

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.imageBase64, "imageBase64");
        v(r.mediaType, "mediaType");
    }
    friend bool operator==(const ScanImage&, const ScanImage&) = default;
};

// Body of the card scan from pictures; an empty list is written as [].
struct ScanCardImagesBody {
    QList<ScanImage> images;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.images, "images");
    }
};

// Body of the card scan from pasted text.
struct ScanCardTextBody {
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
    }
};

struct ContactMergeBody {
    QString sourceId;
    QString targetId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sourceId, "sourceId");
        v(r.targetId, "targetId");
    }
};

struct IdentityReorganizeBody {
    bool dryRun = false;
    bool includeContacts = false;
    bool includeCompanies = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dryRun, "dryRun");
        v(r.includeContacts, "includeContacts");
        v(r.includeCompanies, "includeCompanies");
    }
};

// The contact list's filters; each is left out of the query when absent
// ("metEvent" and "query" also when empty).
struct ContactListFilter {
    std::optional<models::ContactAcquisitionChannel> acquisitionChannel;
    std::optional<QString> metEvent;
    // Sent as milliseconds truncated toward zero; a moment that is not finite
    // or does not fit 64 bits fails with invalidURL before anything is sent.
    std::optional<Date> acquiredFrom;
    std::optional<Date> acquiredTo;
    std::optional<QString> query;
};

class ContactEndpoints {
public:
    explicit ContactEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad contact fails the list. "limit" and "sort" always go.
    QCoro::Task<QList<models::Contact>> listContacts(qint64 limit, ContactListFilter filter, QString sort);
    QCoro::Task<models::Contact> contact(QString id);

    // The writes answer the contact of the mutation answer; its audit id is dropped.
    QCoro::Task<models::Contact> createContact(models::ContactInsert insert);
    QCoro::Task<models::Contact> createContact(models::ContactInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::Contact> createContactFromChat(models::ContactInsert insert);
    QCoro::Task<models::Contact> updateContact(QString id, models::ContactPatch patch);
    // "X-CRM-If-Match" only when a version is given (0 included).
    QCoro::Task<models::Contact> updateContact(QString id, models::ContactPatch patch, QUuid idempotencyKey,
                                               std::optional<qint64> expectedUpdatedAt);

    QCoro::Task<models::PciResult> contactPci(QString id);
    QCoro::Task<models::PciResult> recomputeContactPci(QString id);

    // The three card scans answer the "draft" of the service's answer.
    QCoro::Task<models::ContactCardDraft> scanCard(QString imageBase64, QString mediaType);
    // One entry per picture, in the given order, each with the same media type.
    QCoro::Task<models::ContactCardDraft> scanCard(QStringList imagesBase64, QString mediaType);
    QCoro::Task<models::ContactCardDraft> scanCardText(QString text);
    QCoro::Task<models::ChatScanResult> scanChat(QString imageBase64, QString mediaType);

    QCoro::Task<models::ContactDuplicatesResponse> contactDuplicates(qint64 limit);
    QCoro::Task<models::ContactMergeResult> mergeContacts(QString sourceId, QString targetId, QUuid idempotencyKey);
    QCoro::Task<models::IdentityReorganizeResult> reorganizeIdentity(bool dryRun, bool includeContacts,
                                                                     bool includeCompanies, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ScanImage)
TALVO_DECLARE_JSON_CODEC(talvo::net::ScanCardImagesBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ScanCardTextBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ContactMergeBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::IdentityReorganizeBody)
