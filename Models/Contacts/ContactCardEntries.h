#pragma once

// The strip of a stored business card's contact details: one row per phone,
// e-mail, WhatsApp number and link, with the text to show, what opening it
// does and the contact field a card refresh may update; which details the
// strip shows when the card has none; and how a row compares with the
// contact's own data. Computed on demand, never coded.

#include "Models/Cards/CardRefresh.h"
#include "Models/Cards/ContactCardSnapshot.h"
#include "Models/Common/RecordHash.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

struct Contact;

struct ContactCardContactEntry {
    struct Kind {
        enum class Case { phone, email, whatsapp, link };
        Case value = Case::phone;
        ContactCardLinkKind linkKind = ContactCardLinkKind::other; // for `link` only

        static Kind phone() { return {Case::phone}; }
        static Kind email() { return {Case::email}; }
        static Kind whatsapp() { return {Case::whatsapp}; }
        static Kind link(ContactCardLinkKind kind) { return {Case::link, kind}; }

        friend bool operator==(const Kind& a, const Kind& b)
        {
            return a.value == b.value && (a.value != Case::link || a.linkKind == b.linkKind);
        }
    };

    QString id; // "phone", "email", "whatsapp" or "link-<position in the card's links>"
    Kind kind;
    QString value;        // as stored
    QString displayValue; // a link without its scheme and trailing "/"
    std::optional<QString> label;
    std::optional<QUrl> actionURL; // absent when the value cannot be acted on
    std::optional<QString> dialNumber;
    std::optional<CardRefreshField> refreshField;

    friend bool operator==(const ContactCardContactEntry&, const ContactCardContactEntry&) = default;
};

size_t qHash(const ContactCardContactEntry::Kind& kind, size_t seed = 0) noexcept;
size_t qHash(const ContactCardContactEntry& entry, size_t seed = 0) noexcept;

// What the strip shows, and whether it came from the contact rather than the card.
struct ContactCardStripContacts {
    ContactCardSnapshotContacts contacts;
    bool fromContact = false;

    friend bool operator==(const ContactCardStripContacts&, const ContactCardStripContacts&) = default;
};

// How a card row compares with the contact's own value of its field.
struct ContactCardContactMatch {
    enum class Kind { same, secondary, different, missing };
    Kind kind = Kind::missing;
    QString current; // the contact's main value, for `secondary` and `different`

    static ContactCardContactMatch same() { return {Kind::same, {}}; }
    static ContactCardContactMatch secondary(QString current) { return {Kind::secondary, std::move(current)}; }
    static ContactCardContactMatch different(QString current) { return {Kind::different, std::move(current)}; }
    static ContactCardContactMatch missing() { return {Kind::missing, {}}; }

    friend bool operator==(const ContactCardContactMatch&, const ContactCardContactMatch&) = default;
};

namespace ContactCardEntries {

// Phone, e-mail, WhatsApp, then each link that can be made safe, in that order.
QList<ContactCardContactEntry> entries(const ContactCardSnapshotContacts& contacts);
// The rows without phone and e-mail.
QList<ContactCardContactEntry> extraEntries(const ContactCardSnapshotContacts& contacts);
// The chat short link of a dial number: its digits only.
std::optional<QUrl> whatsAppURL(const QString& dialNumber);
// The card's own details, else the contact's valid e-mail and phone, else nothing.
std::optional<ContactCardStripContacts> stripContacts(const ContactCardSnapshot& snapshot,
                                                      const std::optional<QString>& contactEmail,
                                                      const std::optional<QString>& contactPhone);
std::optional<ContactCardSnapshotContacts> contactsFromContact(const std::optional<QString>& contactEmail,
                                                               const std::optional<QString>& contactPhone);
// Nothing for a row that corresponds to no comparable contact field.
std::optional<ContactCardContactMatch> match(const ContactCardContactEntry& entry, const Contact& contact);

} // namespace ContactCardEntries

} // namespace talvo::models
