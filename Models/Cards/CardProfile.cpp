#include "Models/Cards/CardProfile.h"

#include "Models/Cards/CardReading.h"
#include "Models/Common/Initials.h"
#include "Support/Coding/DecodeSources.h"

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

} // namespace models

using namespace models::cardreading;

bool JsonCodec<models::CardProfileLink>::decode(const json::value& v, models::CardProfileLink& out, const Options&,
                                                DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    auto id = text(object, "id");
    out.id = id ? *id : coding::freshUuid().toString(QUuid::WithoutBraces).toUpper();
    out.label = text(object, "label").value_or(QString());
    out.url = text(object, "url").value_or(QString());
    return true;
}

json::value JsonCodec<models::CardProfileLink>::encode(const models::CardProfileLink& value, const Options&,
                                                       EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::CardProfileData>::decode(const json::value& v, models::CardProfileData& out, const Options&,
                                                DecodeContext& ctx)
{
    using models::CardProfileData;
    const json::object& object = objectOf(v, ctx);
    const auto textOr = [&](std::string_view key, const char* fallback = "") {
        return trimmedText(object, key).value_or(QString::fromLatin1(fallback));
    };
    CardProfileData profile;
    profile.name = textOr("name");
    profile.role = textOr("role");
    profile.company = textOr("company");
    profile.avatarUrl = trimmedText(object, "avatarUrl");
    profile.logoUrl = trimmedText(object, "logoUrl");
    profile.email = textOr("email");
    profile.phone = textOr("phone");
    profile.whatsapp = textOr("whatsapp");
    profile.website = textOr("website");
    profile.linkedin = textOr("linkedin");
    profile.instagram = textOr("instagram");
    profile.calendly = textOr("calendly");
    // The list is taken whole or not at all.
    profile.freeLinks = lenientRecord<QList<models::CardProfileLink>>(object, "freeLinks", ctx)
                            .value_or(QList<models::CardProfileLink>());
    profile.headline = textOr("headline");
    profile.bio = textOr("bio");
    profile.accentColorHex = textOr("accentColorHex", CardProfileData::defaultAccentColorHex);
    profile.style = textOr("style", CardProfileData::defaultStyle);
    out = std::move(profile);
    return true;
}

json::value JsonCodec<models::CardProfileData>::encode(const models::CardProfileData& value, const Options&,
                                                       EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::PublicCardResponse>::decode(const json::value& v, models::PublicCardResponse& out,
                                                   const Options&, DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out.handle = trimmedText(object, "handle").value_or(QString());
    out.profile = lenientRecord<models::CardProfileData>(object, "profile", ctx).value_or(models::CardProfileData());
    out.eventLabel = trimmedText(object, "eventLabel");
    out.eventImageUrl = trimmedText(object, "eventImageUrl");
    out.eventBackgroundPreset = trimmedText(object, "eventBackgroundPreset");
    return true;
}

json::value JsonCodec<models::PublicCardResponse>::encode(const models::PublicCardResponse& value, const Options&,
                                                          EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
