/*
 * Turns a card's contact details into displayable rows and tells how one row stands against a
 * contact's stored value. stripContacts picks the details, entries turns such details into rows,
 * and match takes a single row together with a Contact. What ties the last two is refreshField:
 * entries sets it on a row, and match uses it to choose the contact field and the way of
 * comparing. The functions defined here keep no state of their own between calls.
 */
#include "Models/Contacts/ContactCardEntries.h"

#include "Models/Cards/CardContactRules.h"
#include "Models/Cards/ServiceDomains.h"
#include "Models/Contacts/Contact.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

namespace {

using namespace CardContactRules;

// The contact's e-mail or phone channels: its list when not empty, else its
// single value as the only channel.
QStringList stripChannelValues(const std::optional<QList<ContactChannel>>& channels,
                               const std::optional<QString>& single)
{
    QStringList values;
    if (channels && !channels->isEmpty()) {
        for (const ContactChannel& channel : *channels)
            values.append(channel.value);
    } else if (single) {
        values.append(*single);
    }
    return values;
}

// Makes blank text count as absent, so a contact field holding only spaces is reported as missing
// and not as a different, empty value.
std::optional<QString> stripTrimmedValue(const std::optional<QString>& value)
{
    if (!value)
        return std::nullopt;
    const QString text = trimmed(*value);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<ContactCardContactMatch> matchLink(const ContactCardContactEntry& entry,
                                                 const std::optional<QString>& contactValue, bool ignoringQuery)
{
    const auto current = stripTrimmedValue(contactValue);
    if (!current)
        return ContactCardContactMatch::missing();
    // Both sides go through comparisonKey with the same flag, so neither is compared raw. The key
    // serves the comparison only: a differing result carries the contact's trimmed text.
    if (comparisonKey(*current, ignoringQuery) == comparisonKey(entry.value, ignoringQuery))
        return ContactCardContactMatch::same();
    return ContactCardContactMatch::different(*current);
}

} // namespace

size_t qHash(const ContactCardContactEntry::Kind& kind, size_t seed) noexcept
{
    seed = hashing::combine(seed, static_cast<size_t>(kind.value));
    // Equality ignores linkKind unless the kind is a link, so it is hashed under the same
    // condition. Mixing it in for other kinds could give two equal values different hashes and
    // break lookups in a QSet or QHash.
    if (kind.value == ContactCardContactEntry::Kind::Case::link)
        seed = hashing::combine(seed, qHash(wireString(kind.linkKind)));
    return seed;
}

size_t qHash(const ContactCardContactEntry& entry, size_t seed) noexcept
{
    seed = hashing::hashValue(entry.id, seed);
    seed = qHash(entry.kind, seed);
    seed = hashing::hashValue(entry.value, seed);
    seed = hashing::hashValue(entry.displayValue, seed);
    seed = hashing::hashValue(entry.label, seed);
    // The 1 or 0 mixed in records whether a URL is present, which keeps an absent one apart from a
    // present one in the hash input.
    seed = entry.actionURL ? hashing::combine(hashing::combine(seed, 1), qHash(*entry.actionURL))
                           : hashing::combine(seed, 0);
    seed = hashing::hashValue(entry.dialNumber, seed);
    return hashing::hashValue(entry.refreshField, seed);
}

namespace ContactCardEntries {

std::optional<QUrl> whatsAppURL(const QString& dialNumber)
{
    QString digits;
    for (const QChar c : dialNumber) {
        // Tests for ASCII digits because QChar::isDigit would also let digits of other scripts
        // into the address. "+39 333-12" leaves "3933312".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    const QUrl url(QStringLiteral("https://") + QLatin1String(CardServiceDomains::whatsappShortLink) + QLatin1Char('/')
                       + digits,
                   QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QList<ContactCardContactEntry> entries(const ContactCardSnapshotContacts& contacts)
{
    using Entry = ContactCardContactEntry;
    QList<Entry> rows;
    if (contacts.phone) {
        const auto dial = dialNumber(contacts.phone);
        std::optional<QUrl> action;
        // Without a dial number the row is still added, only with no action, so the stored text
        // stays visible.
        if (dial)
            action = QUrl(QStringLiteral("tel:") + *dial);
        rows.append(Entry{QStringLiteral("phone"), Entry::Kind::phone(), *contacts.phone, *contacts.phone, std::nullopt,
                          action, dial, CardRefreshField::phone});
    }
    if (contacts.email) {
        rows.append(Entry{QStringLiteral("email"), Entry::Kind::email(), *contacts.email, *contacts.email, std::nullopt,
                          mailtoURL(contacts.email), std::nullopt, CardRefreshField::email});
    }
    if (contacts.whatsapp) {
        // The dial number only serves to build the chat link here. The row leaves dialNumber and
        // refreshField empty, so match returns nothing for it.
        const auto dial = dialNumber(contacts.whatsapp);
        rows.append(Entry{QStringLiteral("whatsapp"), Entry::Kind::whatsapp(), *contacts.whatsapp, *contacts.whatsapp,
                          std::nullopt, dial ? whatsAppURL(*dial) : std::nullopt, std::nullopt, std::nullopt});
    }
    // Only the first usable link of each of these two kinds is tied to a contact field. For
    // website A, website B and linkedin C, A gets websiteUrl, B gets no field and C gets
    // linkedinUrl. B still becomes a row. The flags are set after the address checks below, so a
    // skipped link does not use up the place.
    bool websiteTaken = false;
    bool linkedinTaken = false;
    for (qsizetype i = 0; i < contacts.links.size(); ++i) {
        const ContactCardSnapshotLink& link = contacts.links[i];
        const auto address = ContactCardSnapshotLink::normalizedAddress(link.kind, link.url);
        if (!address)
            continue;
        const QUrl url(*address, QUrl::StrictMode);
        if (!url.isValid() || url.isEmpty())
            continue;
        std::optional<CardRefreshField> field;
        if (link.kind == ContactCardLinkKind::website && !websiteTaken) {
            field = CardRefreshField::websiteUrl;
            websiteTaken = true;
        } else if (link.kind == ContactCardLinkKind::linkedin && !linkedinTaken) {
            field = CardRefreshField::linkedinUrl;
            linkedinTaken = true;
        }
        // The id takes the position in contacts.links, not in rows, so skipped links leave gaps:
        // if the second of three is unusable, the ids are "link-0" and "link-2". The row keeps the
        // stored URL as its value, while the action opens the normalized address.
        rows.append(Entry{QStringLiteral("link-") + QString::number(i), Entry::Kind::link(link.kind), link.url,
                          displayLink(link.url), link.label, url, std::nullopt, field});
    }
    return rows;
}

QList<ContactCardContactEntry> extraEntries(const ContactCardSnapshotContacts& contacts)
{
    // Filtering the full list, instead of building a shorter one, keeps ids and refresh fields
    // identical to those from entries.
    QList<ContactCardContactEntry> rows = entries(contacts);
    rows.removeIf([](const ContactCardContactEntry& row) {
        return row.kind == ContactCardContactEntry::Kind::phone() || row.kind == ContactCardContactEntry::Kind::email();
    });
    return rows;
}

std::optional<ContactCardSnapshotContacts> contactsFromContact(const std::optional<QString>& contactEmail,
                                                               const std::optional<QString>& contactPhone)
{
    // The e-mail is validated as given, whereas the phone is cleaned first and the cleaned text is
    // both validated and kept. cleanField runs last and may still leave either one empty, which is
    // why the test for having neither comes after it.
    std::optional<QString> email = isValidEmail(contactEmail) ? contactEmail : std::nullopt;
    const QString phoneText = cleanedPhone(contactPhone);
    std::optional<QString> phone = isValidPhone(phoneText) ? std::optional<QString>(phoneText) : std::nullopt;
    email = ContactCardSnapshotContacts::cleanField(email, ContactCardSnapshotContacts::maxEmailLength);
    phone = ContactCardSnapshotContacts::cleanField(phone, ContactCardSnapshotContacts::maxPhoneLength);
    if (!email && !phone)
        return std::nullopt;
    ContactCardSnapshotContacts contacts;
    contacts.email = email;
    contacts.phone = phone;
    return contacts;
}

std::optional<ContactCardStripContacts> stripContacts(const ContactCardSnapshot& snapshot,
                                                      const std::optional<QString>& contactEmail,
                                                      const std::optional<QString>& contactPhone)
{
    // The choice is all or nothing: a card that has contacts but no phone in them does not borrow
    // the contact's phone.
    if (snapshot.contacts)
        return ContactCardStripContacts{*snapshot.contacts, false};
    if (auto own = contactsFromContact(contactEmail, contactPhone))
        return ContactCardStripContacts{*own, true};
    return std::nullopt;
}

std::optional<ContactCardContactMatch> match(const ContactCardContactEntry& entry, const Contact& contact)
{
    if (!entry.refreshField)
        return std::nullopt;
    switch (*entry.refreshField) {
    case CardRefreshField::email: {
        const QString card = trimmed(entry.value).toLower();
        const auto current = stripTrimmedValue(contact.email);
        // A blank main value ends the comparison here, before the list of channels is looked at.
        if (card.isEmpty() || !current)
            return ContactCardContactMatch::missing();
        if (current->toLower() == card)
            return ContactCardContactMatch::same();
        // Reached only when the main value differs. With an empty list the sole candidate is that
        // same main value, so the loop finds nothing and the result is different. On a hit, the
        // main value is what gets reported, not the matching channel.
        for (const QString& value : stripChannelValues(contact.emails, contact.email)) {
            if (trimmed(value).toLower() == card)
                return ContactCardContactMatch::secondary(*current);
        }
        return ContactCardContactMatch::different(*current);
    }
    case CardRefreshField::phone: {
        const QString card = digitsOnly(entry.value);
        const auto current = stripTrimmedValue(contact.phone);
        if (card.isEmpty() || !current)
            return ContactCardContactMatch::missing();
        // Card, main value and listed channels all pass through digitsOnly, so the stored texts
        // are never compared directly.
        if (digitsOnly(*current) == card)
            return ContactCardContactMatch::same();
        for (const QString& value : stripChannelValues(contact.phones, contact.phone)) {
            if (digitsOnly(value) == card)
                return ContactCardContactMatch::secondary(*current);
        }
        return ContactCardContactMatch::different(*current);
    }
    case CardRefreshField::linkedinUrl:
        // The last argument is ignoringQuery: true for the linkedin field, false for the website.
        return matchLink(entry, contact.linkedinUrl, true);
    case CardRefreshField::websiteUrl:
        return matchLink(entry, contact.websiteUrl, false);
    // entries never assigns these fields. Listing them without a default lets a compiler warn when
    // a new field is left unhandled.
    case CardRefreshField::contactName:
    case CardRefreshField::role:
    case CardRefreshField::company:
        break;
    }
    return std::nullopt;
}

} // namespace ContactCardEntries

} // namespace talvo::models
