/*
 * Derives display texts from a decoded profile, copies a public card into a contact's snapshot and
 * completes links after decoding. The profile marks most missing texts by an empty string while
 * the snapshot uses an absent value, so the copy translates between the two.
 */
#include "Models/Cards/CardProfile.h"

#include "Models/Common/Initials.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

#include <QStringList>

namespace talvo {

namespace models {

QString CardProfileData::initials() const { return initialsOf(name); }

std::optional<QString> CardProfileData::roleAndCompany() const
{
    QStringList parts;
    if (!role.isEmpty())
        parts.append(role);
    if (!company.isEmpty())
        parts.append(company);
    // Role "Designer" with company "Studio" gives "Designer · Studio"; one alone stands without
    // the separator.
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

ContactCardSnapshot PublicCardResponse::snapshot(qint64 capturedAtMs) const
{
    const auto unlessEmpty = [](const QString& text) {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    ContactCardSnapshot snapshot;
    snapshot.kind = ContactCardSnapshotKind::full;
    snapshot.name = profile.name;
    // Accent colour and style below are copied unconverted, since a blank one has already kept its
    // default in decoding.
    snapshot.role = unlessEmpty(profile.role);
    snapshot.company = unlessEmpty(profile.company);
    snapshot.headline = unlessEmpty(profile.headline);
    snapshot.accentColorHex = profile.accentColorHex;
    snapshot.style = profile.style;
    snapshot.backgroundPreset = eventBackgroundPreset;
    snapshot.imageUrl = eventImageUrl;
    snapshot.eventLabel = eventLabel;
    snapshot.capturedAt = capturedAtMs;
    snapshot.sourceHandle = unlessEmpty(handle);
    return snapshot;
}

void CardProfileLink::afterDecode(const DecodedKeys& keys)
{
    // Decoding the same answer twice gives such a link two different ids, so the two results
    // compare unequal.
    if (!keys.wasRead("id"))
        id = coding::freshUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace models

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::CardProfileLink)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardProfileData)
TALVO_DEFINE_JSON_CODEC(talvo::models::PublicCardResponse)
