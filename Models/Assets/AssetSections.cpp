/*
 * Turns a flat list of assets into headed sections of ordered rows and works out what a row shows
 * about price and urgency. CompanyAssets::sections sorts assets into buckets by location and hands
 * each bucket to AssetEntry::entries, which folds units of one sold line into groups and orders
 * the rows. The methods of AssetEntry branch on the payload, so the ordering treats single assets
 * and groups alike. The hash functions draw on the fields that equality compares.
 */
#include "Models/Assets/AssetSections.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace talvo::models {

namespace {

// Later than any real date, for rows without a deadline.
const Date assetDistantFuture = Date::fromSecondsSince2001(63113904000.0);

// Only an item with a quantity of exactly 1 and an origin sold line can join a group; an asset
// with quantity 3 stays a row of its own.
bool isSerialCandidate(const CustomerAsset& asset)
{
    return asset.kind == AssetKind::item && asset.quantity == 1.0 && asset.originSoldLineId.has_value();
}

std::optional<QString> firstLocationLabel(const QList<CustomerAsset>& assets)
{
    for (const CustomerAsset& asset : assets) {
        if (asset.locationLabel)
            return asset.locationLabel;
    }
    return std::nullopt;
}

// An invalid zone, as when the system's time zone data lacks the identifier, becomes a zero offset
// from UTC; rome() would then give the UTC day.
QTimeZone assetZoneOrUtc(const char* identifier)
{
    QTimeZone zone(identifier);
    return zone.isValid() ? zone : QTimeZone(0);
}

} // namespace

QString AssetSerialGroup::id() const
{
    // The emptiness test must come first, since first() needs a non-empty list. The location
    // belongs in the id because units of one sold line can sit in two sections and form a group in
    // each.
    const bool located = !assets.isEmpty() && assets.first().locationId;
    return QStringLiteral("serials:") + soldLineId + QLatin1Char(':')
        + (located ? *assets.first().locationId : QStringLiteral("-"));
}

QString AssetSerialGroup::title() const { return assets.isEmpty() ? QString() : assets.first().displayName(); }

std::optional<CustomerAsset> AssetSerialGroup::firstAsset() const
{
    if (assets.isEmpty())
        return std::nullopt;
    return assets.first();
}

std::optional<AssetDeadline> AssetSerialGroup::nextDeadline() const
{
    std::optional<AssetDeadline> earliest;
    for (const CustomerAsset& asset : assets) {
        if (asset.deadline && (!earliest || asset.deadline->at < earliest->at))
            earliest = asset.deadline;
    }
    return earliest;
}

QString AssetEntry::id() const
{
    if (const auto* asset = std::get_if<CustomerAsset>(&payload))
        return asset->id;
    return std::get<AssetSerialGroup>(payload).id();
}

QList<CustomerAsset> AssetEntry::assets() const
{
    if (const auto* asset = std::get_if<CustomerAsset>(&payload))
        return {*asset};
    return std::get<AssetSerialGroup>(payload).assets;
}

bool AssetEntry::isTerminated() const
{
    const QList<CustomerAsset> all = assets();
    return std::all_of(all.cbegin(), all.cend(),
                       [](const CustomerAsset& asset) { return asset.status == AssetStatus::terminated; });
}

Date AssetEntry::sortDate() const
{
    std::optional<AssetDeadline> deadline;
    if (const auto* asset = std::get_if<CustomerAsset>(&payload))
        deadline = asset->deadline;
    else
        deadline = std::get<AssetSerialGroup>(payload).nextDeadline();
    // Rows without a deadline share this one date, so they follow the dated rows of the same live
    // or ended part and are ordered among themselves by title.
    return deadline ? deadline->at : assetDistantFuture;
}

QString AssetEntry::title() const
{
    if (const auto* asset = std::get_if<CustomerAsset>(&payload))
        return asset->displayName();
    return std::get<AssetSerialGroup>(payload).title();
}

namespace {

bool assetEntryBefore(const AssetEntry& a, const AssetEntry& b, const QCollator& collator)
{
    const bool aEnded = a.isTerminated();
    const bool bEnded = b.isTerminated();
    if (aEnded != bEnded)
        return !aEnded;
    const Date aDate = a.sortDate();
    const Date bDate = b.sortDate();
    if (aDate != bDate)
        return aDate < bDate;
    return collator.compare(a.title(), b.title()) < 0;
}

QCollator assetTitleCollator()
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool AssetEntry::displayOrder(const AssetEntry& a, const AssetEntry& b)
{
    return assetEntryBefore(a, b, assetTitleCollator());
}

QList<AssetEntry> AssetEntry::entries(const QList<CustomerAsset>& assets)
{
    // Groups are collected in a first pass because the second must know, on meeting the first
    // unit, whether its sold line has others.
    QHash<QString, QList<CustomerAsset>> groups;
    for (const CustomerAsset& asset : assets) {
        if (isSerialCandidate(asset))
            groups[*asset.originSoldLineId].append(asset);
    }

    QList<AssetEntry> rows;
    QSet<QString> emitted;
    for (const CustomerAsset& asset : assets) {
        if (isSerialCandidate(asset)) {
            const QString& line = *asset.originSoldLineId;
            QList<CustomerAsset> members = groups.value(line);
            // A sold line with one candidate falls through to a plain row. With units A1, B, A2 in
            // the input, the group of A1 and A2 is appended at A1, and A2 is then skipped through
            // the emitted set.
            if (members.size() >= 2) {
                if (emitted.contains(line))
                    continue;
                emitted.insert(line);
                // Units with equal originUnit keep their input order. The first member after this
                // sort supplies the group's title and the location in its id.
                std::stable_sort(members.begin(), members.end(), [](const CustomerAsset& a, const CustomerAsset& b) {
                    return a.originUnit < b.originUnit;
                });
                rows.append(serials(AssetSerialGroup{line, members}));
                continue;
            }
        }
        rows.append(single(asset));
    }

    const QCollator collator = assetTitleCollator();
    // One collator serves the whole sort. Stability leaves rows that tie on state, date and title,
    // such as titles differing only in case, in the order they were appended.
    std::stable_sort(rows.begin(), rows.end(), [&collator](const AssetEntry& a, const AssetEntry& b) {
        return assetEntryBefore(a, b, collator);
    });
    return rows;
}

QString AssetSection::id() const { return locationId.value_or(QStringLiteral("_none")); }

qsizetype AssetSection::assetCount() const
{
    qsizetype count = 0;
    for (const AssetEntry& entry : entries) {
        if (const auto* group = std::get_if<AssetSerialGroup>(&entry.payload))
            count += group->assets.size();
        else
            ++count;
    }
    return count;
}

QList<AssetSection> CompanyAssets::sections() const
{
    QSet<QString> known;
    for (const AssetLocation& location : locations)
        known.insert(location.id);

    QList<CustomerAsset> unlocated;
    QHash<QString, QList<CustomerAsset>> buckets;
    QList<QString> strays;
    for (const CustomerAsset& asset : assets) {
        if (!asset.locationId) {
            unlocated.append(asset);
            continue;
        }
        const QString& id = *asset.locationId;
        // This test has to run before the append below, which creates the bucket; afterwards the
        // id would be found and never be listed as a stray.
        if (!known.contains(id) && !buckets.contains(id))
            strays.append(id);
        buckets[id].append(asset);
    }

    QList<AssetSection> out;
    for (const AssetLocation& location : locations) {
        const auto bucket = buckets.constFind(location.id);
        if (bucket == buckets.cend() || bucket->isEmpty())
            continue;
        AssetSection section;
        section.locationId = location.id;
        // An empty location label gives way to the first label found on its assets, and the
        // section has no label if none of them carries one.
        section.label = location.label.isEmpty() ? firstLocationLabel(*bucket) : std::optional<QString>(location.label);
        section.archived = location.archived;
        section.entries = AssetEntry::entries(*bucket);
        out.append(section);
    }
    for (const QString& id : strays) {
        const QList<CustomerAsset>& bucket = buckets[id];
        out.append(AssetSection{id, firstLocationLabel(bucket), false, AssetEntry::entries(bucket)});
    }
    if (!unlocated.isEmpty())
        out.append(AssetSection{std::nullopt, std::nullopt, false, AssetEntry::entries(unlocated)});
    return out;
}

size_t qHash(const AssetSerialGroup& group, size_t seed) noexcept
{
    seed = hashing::hashValue(group.soldLineId, seed);
    return hashing::hashValue(group.assets, seed);
}

size_t qHash(const AssetEntry& entry, size_t seed) noexcept
{
    // Mixing in 0 for an asset and 1 for a group tells the two alternatives apart before their
    // contents are hashed.
    if (const auto* asset = std::get_if<CustomerAsset>(&entry.payload))
        return hashing::hashValue(*asset, hashing::combine(seed, 0));
    return qHash(std::get<AssetSerialGroup>(entry.payload), hashing::combine(seed, 1));
}

size_t qHash(const AssetSection& section, size_t seed) noexcept
{
    seed = hashing::hashValue(section.locationId, seed);
    seed = hashing::hashValue(section.label, seed);
    seed = hashing::combine(seed, section.archived ? 1 : 0);
    seed = hashing::combine(seed, static_cast<size_t>(section.entries.size()));
    for (const AssetEntry& entry : section.entries)
        seed = qHash(entry, seed);
    return seed;
}

AssetPriceDisplay priceDisplay(const CustomerAsset& asset, bool pricesHidden)
{
    // Hidden prices are tested first so that neither an amount nor the fact that one is missing
    // shows through.
    if (pricesHidden)
        return AssetPriceDisplay::hidden();
    if (asset.unitNetCents)
        return AssetPriceDisplay::amount(*asset.unitNetCents);
    if (asset.flags.priceMissing)
        return AssetPriceDisplay::missing();
    return AssetPriceDisplay::none();
}

AssetUrgency assetUrgency(qint64 daysLeft)
{
    // 30 days left is urgent and 31 is soon, 90 is soon and 91 is none; -5, five days past, is
    // urgent too.
    if (daysLeft <= 30)
        return AssetUrgency::urgent;
    if (daysLeft <= 90)
        return AssetUrgency::soon;
    return AssetUrgency::none;
}

AssetUrgency assetUrgency(const Date& deadline, const Date& now)
{
    return assetUrgency(AssetCalendar::daysUntil(deadline, now));
}

namespace AssetCalendar {

const QTimeZone& utc()
{
    static const QTimeZone zone = assetZoneOrUtc("UTC");
    return zone;
}

const QTimeZone& rome()
{
    static const QTimeZone zone = assetZoneOrUtc("Europe/Rome");
    return zone;
}

qint64 daysUntil(const Date& deadline, const Date& now)
{
    // Each instant is cut to a day in its own zone. With a deadline of 10 March 00:00 UTC and now
    // at 9 March 23:30 UTC, Rome already has 10 March, so the result is 0 and not 1.
    const QDate deadlineDay = deadline.toQDateTime().toTimeZone(utc()).date();
    const QDate today = now.toQDateTime().toTimeZone(rome()).date();
    // An invalid date yields 0 days, which assetUrgency ranks as urgent.
    if (!deadlineDay.isValid() || !today.isValid())
        return 0;
    return today.daysTo(deadlineDay);
}

} // namespace AssetCalendar

} // namespace talvo::models
