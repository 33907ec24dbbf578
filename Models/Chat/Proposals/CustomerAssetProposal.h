#pragma once

// Assets of a customer company that the assistant proposes to register (up
// to ten drafts), their wire form with every gap filled by fixed rules, the
// creation request and its answer.

#include "Models/Assets/CustomerAsset.h"
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct ProposedAsset {
    QString name; // at most 200 characters, never empty
    AssetKind kind = AssetKind::item;
    std::optional<AssetOwnership> ownership;
    std::optional<QString> productId;
    std::optional<double> quantity;
    std::optional<QString> unit;
    std::optional<QString> serialNumber;
    std::optional<AssetRecurrence> recurrence;
    // Rounded half away from zero; a figure without a 64-bit form is absent.
    std::optional<qint64> unitNetCents;
    std::optional<QString> startDate; // a day as written ("yyyy-MM-dd" expected)
    std::optional<QString> endDate;
    std::optional<AssetRenewalMode> renewalMode;
    // Truncated toward zero; a figure without a 64-bit form is absent.
    std::optional<qint64> noticeDays;
    std::optional<QString> locationId;

    // Nothing without a name.
    static std::optional<ProposedAsset> fromJson(const CodableJSON::Object& json);
    friend bool operator==(const ProposedAsset&, const ProposedAsset&) = default;
};

// One draft as sent: always the same twenty-one keys, absent values as null.
struct AssetDraftWire {
    QString draftKey;
    QString kind; // "item" or "subscription"
    std::optional<QString> ownership;
    QString name;
    std::optional<QString> productId;
    double quantity = 1;
    std::optional<QString> unit;
    std::optional<QString> serialNumber;
    QString recurrence; // "monthly", "quarterly", "annual" or "one_off"
    std::optional<qint64> unitNetCents;
    qint64 startDate = 0; // milliseconds since 1970, midnight UTC of the day
    std::optional<qint64> endDate;
    QString renewalMode; // "auto", "manual" or "none"
    qint64 noticeDays = 30;
    std::optional<QString> locationId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The keys the client never fills are written as null (and the
        // origin unit as 0): the service expects the full shape.
        std::optional<QString> none;
        qint64 originUnit = 0;
        v(r.draftKey, "draftKey");
        v(r.kind, "kind");
        v(r.ownership, "ownership", Field::writeNull);
        v(r.name, "name");
        v(r.productId, "productId", Field::writeNull);
        v(none, "sku", Field::writeNull | Field::encodeOnly);
        v(none, "category", Field::writeNull | Field::encodeOnly);
        v(r.quantity, "quantity");
        v(r.unit, "unit", Field::writeNull);
        v(r.serialNumber, "serialNumber", Field::writeNull);
        v(r.recurrence, "recurrence");
        v(r.unitNetCents, "unitNetCents", Field::writeNull);
        v(r.startDate, "startDate");
        v(r.endDate, "endDate", Field::writeNull);
        v(none, "termMonths", Field::writeNull | Field::encodeOnly);
        v(r.renewalMode, "renewalMode");
        v(r.noticeDays, "noticeDays");
        v(none, "warrantyEndDate", Field::writeNull | Field::encodeOnly);
        v(r.locationId, "locationId", Field::writeNull);
        v(none, "soldLineId", Field::writeNull | Field::encodeOnly);
        v(originUnit, "originUnit", Field::encodeOnly);
    }
    friend bool operator==(const AssetDraftWire&, const AssetDraftWire&) = default;
};

struct CustomerAssetProposal {
    QString companyId;
    QList<ProposedAsset> drafts; // one to ten

    // Nothing without a valid company identifier or without a usable draft
    // among the first ten elements of "drafts".
    static std::optional<CustomerAssetProposal> fromJson(const std::optional<CodableJSON::Object>& json);

    // One wire draft per draft, in order. `now` gives the start day of a
    // draft without a readable one: today in Europe/Rome.
    QList<AssetDraftWire> wireDrafts(bool omitPrices, const QSet<QString>& knownLocationIds, Date now) const;

    // Midnight UTC of the day written in the first ten characters ("yyyy-MM-dd"), in milliseconds.
    static std::optional<qint64> dayMillis(const QString& dayText);
    // Midnight UTC of the calendar day that `now` falls on in Europe/Rome, in milliseconds.
    static qint64 defaultDayMillis(Date now);

    friend bool operator==(const CustomerAssetProposal&, const CustomerAssetProposal&) = default;
};

struct CreateAssetsBody {
    QString companyId;
    QList<AssetDraftWire> drafts;
    QString status = QStringLiteral("active");

    CreateAssetsBody() = default;
    // Any status but "planned" is sent as "active".
    CreateAssetsBody(QString companyId, QList<AssetDraftWire> drafts, const QString& status);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.companyId, "companyId");
        v(r.drafts, "drafts");
        v(r.status, "status");
    }
    friend bool operator==(const CreateAssetsBody&, const CreateAssetsBody&) = default;
};

struct CreateAssetsResponse {
    struct Entry {
        std::optional<QString> id;
        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
        }
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    // One malformed element (an id that is not a text) empties the list.
    QList<Entry> assets;
    // The ids of the entries that have one, in order.
    QStringList assetIds;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.assets, "assets", Field::lenient | Field::decodeOnly | ListCoding::strict);
    }
    void afterDecode();
    friend bool operator==(const CreateAssetsResponse&, const CreateAssetsResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AssetDraftWire)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateAssetsBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateAssetsResponse::Entry)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateAssetsResponse)
