#pragma once

// A company's installed base as the service answers it: its customer assets,
// its locations, a summary for the company header and whether amounts are
// hidden from the signed-in member. Read leniently throughout; an asset or a
// location without its id is dropped from its list.

#include "Models/Assets/CustomerAsset.h"

#include <QList>

namespace talvo::models {

struct AssetSection;

struct AssetLocation {
    QString id;
    QString label;
    CompanyLocationKind kind = CompanyLocationKind::unknown;
    bool archived = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lax = Field::optional | Field::lenient;
        v(r.id, "id");
        v(r.label, "label", lax);
        v(r.kind, "kind", lax);
        v(r.archived, "archived", lax);
    }
    friend bool operator==(const AssetLocation&, const AssetLocation&) = default;
};

struct CompanyAssets {
    // The nearest coming deadline of the company's assets.
    struct NextDeadline {
        Date at;
        AssetDeadlineKind kind = AssetDeadlineKind::unknown;
        QString assetId;

        AssetDeadline assetDeadline() const { return AssetDeadline{at, kind}; }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.at, "at");
            v(r.kind, "kind", Field::optional | Field::lenient);
            v(r.assetId, "assetId");
        }
        friend bool operator==(const NextDeadline&, const NextDeadline&) = default;
    };

    struct Summary {
        qint64 activeCount = 0;
        std::optional<qint64> mrrCents;
        std::optional<NextDeadline> nextDeadline;
        qint64 pendingProposals = 0;
        qint64 staleCount = 0;

        template <class V>
        static void fields(V& v, auto& r)
        {
            constexpr Options lax = Field::optional | Field::lenient;
            v(r.activeCount, "activeCount", lax);
            v(r.mrrCents, "mrrCents", lax);
            v(r.nextDeadline, "nextDeadline", lax);
            v(r.pendingProposals, "pendingProposals", lax);
            v(r.staleCount, "staleCount", lax);
        }
        friend bool operator==(const Summary&, const Summary&) = default;
    };

    QList<CustomerAsset> assets;
    QList<AssetLocation> locations;
    Summary summary;
    bool pricesHidden = false; // amounts must not be shown to this member

    // No assets; locations and summary are not looked at.
    bool isEmpty() const { return assets.isEmpty(); }
    // The first asset with exactly this id.
    std::optional<CustomerAsset> asset(const QString& id) const;
    // The company's monthly recurring revenue when it may be shown and is above 0.
    std::optional<qint64> visibleMrrCents() const;
    // The assets split by location: listed locations in their order, then
    // location ids the list lacks in order of first appearance, then the
    // assets without a location.
    QList<AssetSection> sections() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lax = Field::optional | Field::lenient;
        v(r.assets, "assets", lax | ListCoding::lossy);
        v(r.locations, "locations", lax | ListCoding::lossy);
        v(r.summary, "summary", lax);
        v(r.pricesHidden, "pricesHidden", lax);
    }
    friend bool operator==(const CompanyAssets&, const CompanyAssets&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AssetLocation)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyAssets::NextDeadline)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyAssets::Summary)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyAssets)
