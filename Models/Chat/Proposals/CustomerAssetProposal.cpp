/*
 * Turns an assistant's proposal of customer assets into the drafts sent to create them.
 * CustomerAssetProposal::fromJson reads the company and its drafts, keeping missing details empty
 * instead of guessing. The defaults are filled in later by wireDrafts, which also settles
 * combinations such as a sold item that must not renew. Days travel as milliseconds at midnight
 * UTC, whichever of the two day functions makes them. On the way back, CreateAssetsResponse
 * gathers the identifiers of the created assets.
 */
#include "Models/Chat/Proposals/CustomerAssetProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Models/Common/Graphemes.h"
#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::models::AssetDraftWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateAssetsBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateAssetsResponse::Entry)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateAssetsResponse)

namespace talvo::models {

namespace {

constexpr int assetProposalMaxDrafts = 10;
constexpr int assetProposalMaxName = 200;

// Reads an enum from its text; E{} serves only to pick the right table.
template <class E>
std::optional<E> assetProposalCase(const CodableJSON::Object& json, const QString& key)
{
    const auto text = ProposalField::text(json, key);
    if (!text)
        return std::nullopt;
    return enumTable(E{}).find(text->toStdString());
}

} // namespace

// Only the name is required. Other fields that are missing stay empty, so wireDrafts can tell "not
// given" from a given value.
std::optional<ProposedAsset> ProposedAsset::fromJson(const CodableJSON::Object& json)
{
    auto name = ProposalField::text(json, QStringLiteral("name"));
    if (!name)
        return std::nullopt;
    ProposedAsset asset;
    asset.name = firstGraphemes(*name, assetProposalMaxName);
    // Any other text, or none, leaves the default kind in place.
    const QString kind = ProposalField::text(json, QStringLiteral("kind")).value_or(QString());
    if (kind == QLatin1String("subscription"))
        asset.kind = AssetKind::subscription;
    else if (kind == QLatin1String("unknown"))
        asset.kind = AssetKind::unknown;
    asset.ownership = assetProposalCase<AssetOwnership>(json, QStringLiteral("ownership"));
    asset.recurrence = assetProposalCase<AssetRecurrence>(json, QStringLiteral("recurrence"));
    asset.renewalMode = assetProposalCase<AssetRenewalMode>(json, QStringLiteral("renewalMode"));
    asset.productId = ProposalField::entityId(json, QStringLiteral("productId"));
    asset.locationId = ProposalField::entityId(json, QStringLiteral("locationId"));
    asset.quantity = ProposalField::trimmedNumber(json, QStringLiteral("quantity"));
    asset.unit = ProposalField::text(json, QStringLiteral("unit"));
    asset.serialNumber = ProposalField::text(json, QStringLiteral("serialNumber"));
    asset.startDate = ProposalField::text(json, QStringLiteral("startDate"));
    asset.endDate = ProposalField::text(json, QStringLiteral("endDate"));
    if (const auto cents = ProposalField::trimmedNumber(json, QStringLiteral("unitNetCents")))
        asset.unitNetCents = roundedInteger<qint64>(*cents);
    if (const auto days = ProposalField::trimmedNumber(json, QStringLiteral("noticeDays")))
        asset.noticeDays = checkedInteger<qint64>(*days);
    return asset;
}

// Returns nothing unless there is a company and at least one usable draft.
std::optional<CustomerAssetProposal> CustomerAssetProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    if (!json)
        return std::nullopt;
    auto companyId = ProposalField::entityId(*json, QStringLiteral("companyId"));
    if (!companyId)
        return std::nullopt;
    CustomerAssetProposal proposal;
    proposal.companyId = std::move(*companyId);
    const CodableJSON drafts = json->value(QStringLiteral("drafts"));
    if (drafts.kind() == CodableJSON::Kind::array) {
        const CodableJSON::Array elements = drafts.arrayValue();
        // One element that is not an object rejects the whole list, even past the tenth place. The
        // check also lets the loop below dereference objectValue().
        const bool allObjects = std::all_of(elements.cbegin(), elements.cend(), [](const CodableJSON& element) {
            return element.kind() == CodableJSON::Kind::object;
        });
        // The limit counts elements before they are read: of 12 elements with the third nameless,
        // the first ten are taken and 9 drafts result.
        if (allObjects)
            for (const CodableJSON& element :
                 elements.first(std::min<qsizetype>(elements.size(), assetProposalMaxDrafts)))
                if (auto asset = ProposedAsset::fromJson(*element.objectValue()))
                    proposal.drafts.append(std::move(*asset));
    }
    if (proposal.drafts.isEmpty())
        return std::nullopt;
    return proposal;
}

// Uses the first ten characters alone, so a time or offset after them has no effect:
// "1970-01-02T18:30" gives 86400000.
std::optional<qint64> CustomerAssetProposal::dayMillis(const QString& dayText)
{
    if (dayText.size() < 10)
        return std::nullopt;
    const QDate day = QDate::fromString(dayText.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return std::nullopt;
    return day.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch();
}

// The calendar day comes from the clock in Rome but is stored as midnight UTC, like dayMillis. In
// winter 23:30 UTC is already 00:30 in Rome, so the next day is used.
qint64 CustomerAssetProposal::defaultDayMillis(Date now)
{
    // The zone is invalid where the system's time zone data lacks it; the system zone then decides
    // the day.
    QTimeZone zone(QByteArrayLiteral("Europe/Rome"));
    if (!zone.isValid())
        zone = QTimeZone::systemTimeZone();
    const QDate day = now.toQDateTime().toTimeZone(zone).date();
    if (!day.isValid())
        return 0;
    return day.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch();
}

QList<AssetDraftWire> CustomerAssetProposal::wireDrafts(bool omitPrices, const QSet<QString>& knownLocationIds,
                                                        Date now) const
{
    QList<AssetDraftWire> wires;
    for (qsizetype i = 0; i < drafts.size(); ++i) {
        const ProposedAsset& draft = drafts[i];
        const bool subscription = draft.kind == AssetKind::subscription;
        AssetDraftWire wire;
        // Made from the position in drafts, as in "chat:0", so the keys are unique within one call
        // and stay the same while the order does.
        wire.draftKey = QStringLiteral("chat:") + QString::number(i);
        wire.kind = subscription ? QStringLiteral("subscription") : QStringLiteral("item");
        // Subscriptions carry no ownership. A kind of unknown goes out as an item, and so gets
        // one, with sale as the default.
        if (!subscription)
            wire.ownership = QString::fromLatin1(wireText(draft.ownership.value_or(AssetOwnership::sale)).data());
        wire.name = draft.name;
        wire.productId = draft.productId;
        wire.unit = draft.unit;
        wire.serialNumber = draft.serialNumber;

        // A serial number identifies a single piece, so it overrides any proposed quantity.
        // Otherwise a missing, zero or negative quantity becomes 1.
        if (draft.serialNumber)
            wire.quantity = 1;
        else
            wire.quantity = draft.quantity && *draft.quantity > 0 ? *draft.quantity : 1;

        const AssetRecurrence recurrence =
            draft.recurrence.value_or(subscription ? AssetRecurrence::annual : AssetRecurrence::oneOff);
        if (recurrence == AssetRecurrence::unknown)
            wire.recurrence = subscription ? QStringLiteral("annual") : QStringLiteral("one_off");
        else
            wire.recurrence = QString::fromLatin1(wireText(recurrence).data());

        // `unknown` is written as one-off for an item but does not count as one here.
        const bool oneOff = recurrence == AssetRecurrence::oneOff;
        // Without a proposed mode, a one-off gets none and anything recurring gets manual.
        AssetRenewalMode renewal =
            draft.renewalMode.value_or(oneOff ? AssetRenewalMode::none : AssetRenewalMode::manual);
        // Missing ownership counts as a sale, matching the default written above.
        const bool sold = !draft.ownership || *draft.ownership == AssetOwnership::sale;
        // Overrides even an explicit mode: a sold one-off item proposed with automatic renewal
        // goes out as "none".
        if (!subscription && sold && oneOff)
            renewal = AssetRenewalMode::none;
        switch (renewal) {
        case AssetRenewalMode::automatic:
            wire.renewalMode = QStringLiteral("auto");
            break;
        case AssetRenewalMode::none:
            wire.renewalMode = QStringLiteral("none");
            break;
        case AssetRenewalMode::manual:
        case AssetRenewalMode::unknown:
            wire.renewalMode = QStringLiteral("manual");
            break;
        }

        // A negative price becomes 0, while an omitted or missing one stays unset.
        if (!omitPrices && draft.unitNetCents)
            wire.unitNetCents = std::max<qint64>(*draft.unitNetCents, 0);
        // An unreadable start falls back to the current day, but an unreadable end is left empty.
        const auto start = draft.startDate ? dayMillis(*draft.startDate) : std::nullopt;
        wire.startDate = start ? *start : defaultDayMillis(now);
        wire.endDate = draft.endDate ? dayMillis(*draft.endDate) : std::nullopt;
        // Missing notice gives 30 days; 5000 is cut to 3650 and -1 raised to 0.
        wire.noticeDays = draft.noticeDays ? std::clamp<qint64>(*draft.noticeDays, 0, 3650) : 30;
        // An identifier outside the known set is dropped, and the draft is still sent without a
        // location.
        if (draft.locationId && knownLocationIds.contains(*draft.locationId))
            wire.locationId = draft.locationId;
        wires.append(std::move(wire));
    }
    return wires;
}

// Any status but "planned", an empty one included, becomes "active".
CreateAssetsBody::CreateAssetsBody(QString companyId, QList<AssetDraftWire> drafts, const QString& status)
    : companyId(std::move(companyId))
    , drafts(std::move(drafts))
    , status(status == QLatin1String("planned") ? status : QStringLiteral("active"))
{
}

void CreateAssetsResponse::afterDecode()
{
    // Cleared first so that a second call can't duplicate identifiers. Entries without one are
    // skipped, so positions in assetIds need not match those in assets.
    assetIds.clear();
    for (const Entry& entry : assets)
        if (entry.id)
            assetIds.append(*entry.id);
}

} // namespace talvo::models
