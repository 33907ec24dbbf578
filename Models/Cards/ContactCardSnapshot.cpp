/*
 * Turns raw card links and contact values into the form kept with a contact, and derives dates and
 * display values from a stored snapshot. Building through `make` and reading through `afterDecode`
 * share the same normalising and cleaning steps, so both ways end in the same form. A link without
 * an acceptable address yields nothing from `make` but throws from `afterDecode`. The getters
 * compute their results from the stored fields on each call and keep no state.
 */
#include "Models/Cards/ContactCardSnapshot.h"

#include "Models/Cards/CardContactRules.h"
#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo {

namespace models {

std::optional<QString> ContactCardSnapshotLink::normalizedAddress(ContactCardLinkKind kind, const QString& url)
{
    switch (kind) {
    case ContactCardLinkKind::linkedin:
        return CardContactRules::socialProfileURL(CardContactRules::SocialKind::linkedin, url);
    case ContactCardLinkKind::instagram:
        return CardContactRules::socialProfileURL(CardContactRules::SocialKind::instagram, url);
    // Listed by name rather than under a default, so that a compiler can point out a new kind that
    // nobody has routed.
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
    // `url` is a public member and may have been set without `make`, so the stored text is not
    // taken as already normalised.
    auto address = normalizedAddress(kind, url);
    if (!address)
        return std::nullopt;
    // Strict mode makes Qt refuse a malformed address instead of repairing it into a different
    // one.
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
    // The surplus is cut from the end: of 12 links the first 10 stay, in their order.
    if (links.size() > maxLinks)
        links.resize(maxLinks);
    return ContactCardSnapshotContacts{cleanField(email, maxEmailLength), cleanField(phone, maxPhoneLength),
                                       cleanField(whatsapp, maxPhoneLength), std::move(links)};
}

bool ContactCardSnapshotContacts::isEmpty() const { return !email && !phone && !whatsapp && links.isEmpty(); }

std::optional<QString> ContactCardSnapshotContacts::cleanField(const std::optional<QString>& value, int maxLength)
{
    // Tested on the raw value, before trimming: a phone number followed by a line break is
    // refused, not quietly trimmed.
    if (!value || CardContactRules::containsControlCharacters(*value))
        return std::nullopt;
    QString cleaned = CardContactRules::trimmed(*value);
    // A value over the limit is dropped whole, since a shortened address or number would reach
    // someone else. The limit itself is allowed: a phone of 40 characters stays, one of 41 goes.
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
    // A refresh time above zero wins without being compared with the capture time. With
    // `refreshedAt` 0 and `capturedAt` 5000 the result is 5000.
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
    // Dividing by a floating-point 1000 keeps the fraction: 1500 ms becomes 1.5 s.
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
    // The separator appears only between two parts, so a role alone comes out bare.
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<CardEventImagePreset> ContactCardSnapshot::backgroundPresetValue() const
{
    if (!backgroundPreset)
        return std::nullopt;
    return caseFromWire<CardEventImagePreset>(*backgroundPreset);
}

void ContactCardSnapshotLink::afterDecode()
{
    auto address = normalizedAddress(kind, url);
    // The list of links is read as lossy, so this failure costs the one link and not the whole
    // card.
    if (!address)
        throw DecodeFailure(QStringLiteral("Link del biglietto assente o non sicuro"), "url",
                            DecodeError::Kind::invalidValue);
    label = CardContactRules::cleanLabel(label);
    url = *address;
}

// `make` receives references to this object's own members; that works because it returns a
// complete new value before the assignment overwrites them.
void ContactCardSnapshotContacts::afterDecode() { *this = make(email, phone, whatsapp, std::move(links)); }

} // namespace models

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCardSnapshotLink)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCardSnapshotContacts)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCardSnapshot)
