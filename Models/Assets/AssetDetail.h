#pragma once

// One asset as the service answers it: the asset, the changes of its life
// (movements), the asset it replaces, the state of the sold line it came
// from and whether amounts are hidden from the signed-in member.

#include "Models/Assets/CompanyPurchases.h"
#include "Models/Assets/CustomerAsset.h"

#include <QList>

namespace talvo::models {

struct AssetReference {
    QString id;
    QString name;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name", Field::optional | Field::lenient);
    }
    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

// One change of an asset with its values before and after.
struct AssetMovement {
    QString id;
    std::optional<QString> assetId;
    AssetMovementKind kind = AssetMovementKind::unknown;
    Date occurredAt;
    std::optional<AssetStatus> statusBefore;
    std::optional<AssetStatus> statusAfter;
    std::optional<double> quantityBefore;
    std::optional<double> quantityAfter;
    std::optional<qint64> unitNetCentsBefore;
    std::optional<qint64> unitNetCentsAfter;
    std::optional<AssetRecurrence> recurrenceBefore;
    std::optional<AssetRecurrence> recurrenceAfter;
    std::optional<qint64> mrrBeforeCents;
    std::optional<qint64> mrrAfterCents;
    std::optional<Date> endDateBefore;
    std::optional<Date> endDateAfter;
    std::optional<QString> soldLineId;
    std::optional<QString> proposalId;
    std::optional<QString> note;
    AssetMovementSource source = AssetMovementSource::unknown;
    std::optional<QString> actor;
    std::optional<QString> memberId;
    std::optional<Date> createdAt;

    // The change of monthly recurring revenue; nothing without both sides.
    std::optional<qint64> mrrDeltaCents() const;
    bool quantityChanged() const;
    bool priceChanged() const;
    // A newly set or moved end date; a cleared one is no change.
    bool endDateChanged() const;
    // A running cancellation taken back.
    bool isCancellationWithdrawn() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lax = Field::optional | Field::lenient;
        v(r.id, "id");
        v(r.assetId, "assetId", lax);
        v(r.kind, "kind", lax);
        v(r.occurredAt, "occurredAt");
        v(r.statusBefore, "statusBefore", lax);
        v(r.statusAfter, "statusAfter", lax);
        v(r.quantityBefore, "quantityBefore", lax);
        v(r.quantityAfter, "quantityAfter", lax);
        v(r.unitNetCentsBefore, "unitNetCentsBefore", lax);
        v(r.unitNetCentsAfter, "unitNetCentsAfter", lax);
        v(r.recurrenceBefore, "recurrenceBefore", lax);
        v(r.recurrenceAfter, "recurrenceAfter", lax);
        v(r.mrrBeforeCents, "mrrBeforeCents", lax);
        v(r.mrrAfterCents, "mrrAfterCents", lax);
        v(r.endDateBefore, "endDateBefore", lax);
        v(r.endDateAfter, "endDateAfter", lax);
        v(r.soldLineId, "soldLineId", lax);
        v(r.proposalId, "proposalId", lax);
        v(r.note, "note", lax);
        v(r.source, "source", lax);
        v(r.actor, "actor", lax);
        v(r.memberId, "memberId", lax);
        v(r.createdAt, "createdAt", lax);
    }
    friend bool operator==(const AssetMovement&, const AssetMovement&) = default;
};

struct CustomerAssetDetail {
    CustomerAsset asset;
    QList<AssetMovement> movements; // in the service's order
    std::optional<AssetReference> replaces;
    std::optional<SoldLineStatus> soldLineStatus;
    bool pricesHidden = false;

    // Newest first; movements of one instant in the reverse of the service's order.
    QList<AssetMovement> sortedMovements() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lax = Field::optional | Field::lenient;
        v(r.asset, "asset");
        v(r.movements, "movements", lax | ListCoding::lossy);
        v(r.replaces, "replaces", lax);
        v(r.soldLineStatus, "soldLineStatus", lax);
        v(r.pricesHidden, "pricesHidden", lax);
    }
    friend bool operator==(const CustomerAssetDetail&, const CustomerAssetDetail&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::AssetReference)
TALVO_DECLARE_JSON_CODEC(talvo::models::AssetMovement)
TALVO_DECLARE_JSON_CODEC(talvo::models::CustomerAssetDetail)
