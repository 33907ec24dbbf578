#include "Models/Cards/ContactCardSnapshot.h"

#include "Models/Cards/CardContactRules.h"
#include "Models/Cards/CardReading.h"
#include "Models/Common/Graphemes.h"
#include "Models/Common/WireEnum.h"

namespace talvo {

namespace models {

std::optional<QString> ContactCardSnapshotLink::normalizedAddress(ContactCardLinkKind kind, const QString& url)
{
    switch (kind) {
    case ContactCardLinkKind::linkedin:
        return CardContactRules::socialProfileURL(CardContactRules::SocialKind::linkedin, url);
    case ContactCardLinkKind::instagram:
        return CardContactRules::socialProfileURL(CardContactRules::SocialKind::instagram, url);
    case ContactCardLinkKind::website:
    case ContactCardLinkKind::calendly:
    case ContactCardLinkKind::other:
        break;
    }
    return CardContactRules::safeLinkURL(url);
}

std::optional<ContactCardSnapshotLink>
ContactCardSnapshotLink::make(ContactCardLinkKind kind, const std::optional<QString>& label, const QString& url)
{
    auto address = normalizedAddress(kind, url);
    if (!address)
        return std::nullopt;
    return ContactCardSnapshotLink{kind, CardContactRules::cleanLabel(label), *address};
}

std::optional<QUrl> ContactCardSnapshotLink::resolvedURL() const
{
    auto address = normalizedAddress(kind, url);
    if (!address)
        return std::nullopt;
    QUrl resolved(*address, QUrl::StrictMode);
    if (!resolved.isValid())
        return std::nullopt;
    return resolved;
}

ContactCardSnapshotContacts ContactCardSnapshotContacts::make(const std::optional<QString>& email,
                                                              const std::optional<QString>& phone,
                                                              const std::optional<QString>& whatsapp,
                                                              QList<ContactCardSnapshotLink> links)
{
    if (links.size() > maxLinks)
        links.resize(maxLinks);
    return ContactCardSnapshotContacts{cleanField(email, maxEmailLength), cleanField(phone, maxPhoneLength),
                                       cleanField(whatsapp, maxPhoneLength), std::move(links)};
}

bool ContactCardSnapshotContacts::isEmpty() const { return !email && !phone && !whatsapp && links.isEmpty(); }

std::optional<QString> ContactCardSnapshotContacts::cleanField(const std::optional<QString>& value, int maxLength)
{
    if (!value || CardContactRules::containsControlCharacters(*value))
        return std::nullopt;
    QString cleaned = CardContactRules::trimmed(*value);
    if (cleaned.isEmpty() || graphemeCount(cleaned) > maxLength)
        return std::nullopt;
    return cleaned;
}

void ContactCardSnapshot::setContacts(std::optional<ContactCardSnapshotContacts> value)
{
    contacts = value && !value->isEmpty() ? std::move(value) : std::nullopt;
}

std::optional<qint64> ContactCardSnapshot::lastUpdatedAt() const
{
    if (refreshedAt && *refreshedAt > 0)
        return refreshedAt;
    if (capturedAt > 0)
        return capturedAt;
    return std::nullopt;
}

std::optional<Date> ContactCardSnapshot::capturedAtDate() const
{
    if (capturedAt < 1)
        return std::nullopt;
    return Date::fromSecondsSince1970(static_cast<double>(capturedAt) / 1000.0);
}

std::optional<Date> ContactCardSnapshot::refreshedAtDate() const
{
    if (!refreshedAt || *refreshedAt < 1)
        return std::nullopt;
    return Date::fromSecondsSince1970(static_cast<double>(*refreshedAt) / 1000.0);
}

std::optional<QString> ContactCardSnapshot::roleAndCompany() const
{
    QStringList parts;
    if (role && !role->isEmpty())
        parts.append(*role);
    if (company && !company->isEmpty())
        parts.append(*company);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<CardEventImagePreset> ContactCardSnapshot::backgroundPresetValue() const
{
    if (!backgroundPreset)
        return std::nullopt;
    return caseFromWire<CardEventImagePreset>(*backgroundPreset);
}

} // namespace models

using namespace models::cardreading;

bool JsonCodec<models::ContactCardSnapshotLink>::decode(const json::value& v, models::ContactCardSnapshotLink& out,
                                                        const Options&, DecodeContext& ctx)
{
    using models::ContactCardLinkKind;
    const json::object& object = objectOf(v, ctx);
    const QString url = text(object, "url").value_or(QString());
    const QString kindText = text(object, "kind").value_or(QString()).trimmed().toLower();
    const ContactCardLinkKind kind =
        models::caseFromWire<ContactCardLinkKind>(kindText).value_or(ContactCardLinkKind::other);
    auto address = models::ContactCardSnapshotLink::normalizedAddress(kind, url);
    if (!address) {
        KeyGuard guard(ctx.path, std::string_view("url"));
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Link del biglietto assente o non sicuro"));
    }
    out = models::ContactCardSnapshotLink{kind, models::CardContactRules::cleanLabel(text(object, "label")), *address};
    return true;
}

json::value JsonCodec<models::ContactCardSnapshotLink>::encode(const models::ContactCardSnapshotLink& value,
                                                               const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::ContactCardSnapshotContacts>::decode(const json::value& v,
                                                            models::ContactCardSnapshotContacts& out, const Options&,
                                                            DecodeContext& ctx)
{
    const json::object& object = objectOf(v, ctx);
    out = models::ContactCardSnapshotContacts::make(text(object, "email"), text(object, "phone"),
                                                    text(object, "whatsapp"),
                                                    lossyList<models::ContactCardSnapshotLink>(object, "links", ctx));
    return true;
}

json::value JsonCodec<models::ContactCardSnapshotContacts>::encode(const models::ContactCardSnapshotContacts& value,
                                                                   const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<models::ContactCardSnapshot>::decode(const json::value& v, models::ContactCardSnapshot& out,
                                                    const Options&, DecodeContext& ctx)
{
    using models::ContactCardSnapshot;
    const json::object& object = objectOf(v, ctx);
    ContactCardSnapshot snapshot;
    snapshot.kind = trimmedText(object, "kind") == QStringLiteral("mini") ? models::ContactCardSnapshotKind::mini
                                                                          : models::ContactCardSnapshotKind::full;
    snapshot.name = trimmedText(object, "name").value_or(QString());
    snapshot.role = trimmedText(object, "role");
    snapshot.company = trimmedText(object, "company");
    snapshot.headline = trimmedText(object, "headline");
    snapshot.accentColorHex =
        trimmedText(object, "accentColorHex").value_or(QString::fromLatin1(ContactCardSnapshot::defaultAccentColorHex));
    snapshot.style = trimmedText(object, "style");
    snapshot.backgroundPreset = trimmedText(object, "backgroundPreset");
    snapshot.imageUrl = trimmedText(object, "imageUrl");
    snapshot.eventLabel = trimmedText(object, "eventLabel");
    snapshot.capturedAt = lenientTimestamp(object, "capturedAt");
    snapshot.sourceHandle = trimmedText(object, "sourceHandle");
    if (const qint64 refreshed = lenientTimestamp(object, "refreshedAt"); refreshed > 0)
        snapshot.refreshedAt = refreshed;
    snapshot.setContacts(lenientRecord<models::ContactCardSnapshotContacts>(object, "contacts", ctx));
    out = std::move(snapshot);
    return true;
}

json::value JsonCodec<models::ContactCardSnapshot>::encode(const models::ContactCardSnapshot& value, const Options&,
                                                           EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
