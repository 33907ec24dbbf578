#pragma once

// How a list shows a company's installed base: sections by location, the
// units of one sold line folded into one row, rows in display order (live
// before ended, nearest deadline first, then by title), how close a deadline
// is, and what stands in place of an asset's unit price. Client-side values
// only: none of them travels on the wire.

#include "Models/Assets/CompanyAssets.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <variant>

namespace talvo::models {

// The units of one sold line shown as one row.
struct AssetSerialGroup {
    QString soldLineId;
    QList<CustomerAsset> assets; // ordered by originUnit

    // "serials:<sold line>:<location of the first member, or ->".
    QString id() const;
    QString title() const;
    std::optional<CustomerAsset> firstAsset() const;
    // The earliest deadline among the members; the earliest member's among equal ones.
    std::optional<AssetDeadline> nextDeadline() const;

    friend bool operator==(const AssetSerialGroup&, const AssetSerialGroup&) = default;
};

// One row of a section: an asset on its own or the units of one sold line.
struct AssetEntry {
    std::variant<CustomerAsset, AssetSerialGroup> payload;

    static AssetEntry single(CustomerAsset asset) { return AssetEntry{std::move(asset)}; }
    static AssetEntry serials(AssetSerialGroup group) { return AssetEntry{std::move(group)}; }

    bool isSingle() const { return payload.index() == 0; }
    QString id() const;
    QList<CustomerAsset> assets() const;
    // Every asset terminated; a group without members counts as terminated.
    bool isTerminated() const;
    // The deadline that orders the row; the distant future without one.
    Date sortDate() const;
    QString title() const;

    // The rows of one section: serial groups formed, in display order.
    static QList<AssetEntry> entries(const QList<CustomerAsset>& assets);
    // Whether `a` belongs before `b`.
    static bool displayOrder(const AssetEntry& a, const AssetEntry& b);

    friend bool operator==(const AssetEntry&, const AssetEntry&) = default;
};

// One heading of the list with its rows.
struct AssetSection {
    std::optional<QString> locationId; // absent only for the assets without a location
    std::optional<QString> label;
    bool archived = false;
    QList<AssetEntry> entries;

    // The location id, or "_none" for the assets without a location.
    QString id() const;
    qsizetype assetCount() const;

    friend bool operator==(const AssetSection&, const AssetSection&) = default;
};

size_t qHash(const AssetSerialGroup& group, size_t seed = 0) noexcept;
size_t qHash(const AssetEntry& entry, size_t seed = 0) noexcept;
size_t qHash(const AssetSection& section, size_t seed = 0) noexcept;

// What stands in place of an asset's unit price.
struct AssetPriceDisplay {
    enum class Kind { amount, hidden, missing, none };
    Kind kind = Kind::none;
    qint64 cents = 0; // only for `amount`

    static AssetPriceDisplay amount(qint64 cents) { return {Kind::amount, cents}; }
    static AssetPriceDisplay hidden() { return {Kind::hidden, 0}; }
    static AssetPriceDisplay missing() { return {Kind::missing, 0}; }
    static AssetPriceDisplay none() { return {Kind::none, 0}; }

    friend bool operator==(const AssetPriceDisplay& a, const AssetPriceDisplay& b)
    {
        return a.kind == b.kind && (a.kind != Kind::amount || a.cents == b.cents);
    }
};

// First match wins: hidden prices, a recorded unit price (0 and negative
// included), a price flagged missing, nothing.
AssetPriceDisplay priceDisplay(const CustomerAsset& asset, bool pricesHidden);

enum class AssetUrgency { none, soon, urgent };

// Urgent up to 30 days (past deadlines included), soon up to 90, else none.
AssetUrgency assetUrgency(qint64 daysLeft);
AssetUrgency assetUrgency(const Date& deadline, const Date& now);

// The deadline is a calendar date in UTC; today is the calendar date in Italy.
namespace AssetCalendar {
const QTimeZone& utc();
const QTimeZone& rome();
// Whole calendar days from today to the deadline's day; negative when past.
qint64 daysUntil(const Date& deadline, const Date& now);
} // namespace AssetCalendar

} // namespace talvo::models
