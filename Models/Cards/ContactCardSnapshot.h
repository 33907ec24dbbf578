#pragma once

// The copy of a person's business card kept with a CRM contact. A tolerant
// reader: a malformed field is dropped or defaulted, never fatal, and every
// link and contact value is cleaned with the card contact rules on the way
// in, so what is stored is safe to show and to open.

#include "Models/Cards/CardEventImages.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

// Decoded alone, only these two texts; inside a snapshot anything but "mini" is `full`.
enum class ContactCardSnapshotKind { full, mini };

inline const EnumTable<ContactCardSnapshotKind>& enumTable(ContactCardSnapshotKind)
{
    using K = ContactCardSnapshotKind;
    static const auto table = EnumTable<K>::strict({{K::full, "full"}, {K::mini, "mini"}});
    return table;
}

// Read trimmed and lower-cased; anything unknown is `other`.
enum class ContactCardLinkKind { website, linkedin, instagram, calendly, other };

inline const EnumTable<ContactCardLinkKind>& enumTable(ContactCardLinkKind)
{
    using K = ContactCardLinkKind;
    static const auto table = EnumTable<K>::withFallback(K::other,
                                                         {
                                                             {K::website, "website"},
                                                             {K::linkedin, "linkedin"},
                                                             {K::instagram, "instagram"},
                                                             {K::calendly, "calendly"},
                                                             {K::other, "other"},
                                                         });
    return table;
}

// One link of a card. Its address is normalised by kind (a handle becomes the
// profile address, a bare host gets "https://"); an unsafe address makes no link.
struct ContactCardSnapshotLink {
    ContactCardLinkKind kind = ContactCardLinkKind::other;
    std::optional<QString> label;
    QString url;

    static std::optional<ContactCardSnapshotLink> make(ContactCardLinkKind kind, const std::optional<QString>& label,
                                                       const QString& url);
    // The stored address normalised again by kind.
    std::optional<QUrl> resolvedURL() const;
    static std::optional<QString> normalizedAddress(ContactCardLinkKind kind, const QString& url);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient | Field::trimmedWire | Field::anyCase);
        v(r.label, "label", Field::lenient);
        v(r.url, "url", Field::lenient);
    }
    // The label cleaned, the address normalised by kind; "Link del biglietto assente o non
    // sicuro" (key "url") when there is none to keep.
    void afterDecode();
    friend bool operator==(const ContactCardSnapshotLink&, const ContactCardSnapshotLink&) = default;
};

struct ContactCardSnapshotContacts {
    static constexpr int maxEmailLength = 254; // characters
    static constexpr int maxPhoneLength = 40;  // characters, phone and WhatsApp
    static constexpr int maxLinks = 10;
    static constexpr int maxLinkURLLength = 500;  // as the card contact rules
    static constexpr int maxLinkLabelLength = 60; // as the card contact rules

    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> whatsapp;
    QList<ContactCardSnapshotLink> links;

    static ContactCardSnapshotContacts make(const std::optional<QString>& email, const std::optional<QString>& phone,
                                            const std::optional<QString>& whatsapp,
                                            QList<ContactCardSnapshotLink> links);
    bool isEmpty() const;
    // Trimmed; nothing when blank, holding a control or format scalar, or longer than `maxLength` characters.
    static std::optional<QString> cleanField(const std::optional<QString>& value, int maxLength);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.email, "email", Field::lenient);
        v(r.phone, "phone", Field::lenient);
        v(r.whatsapp, "whatsapp", Field::lenient);
        v(r.links, "links", Field::lenient | ListCoding::lossy);
    }
    // Read values are cleaned as `make` cleans them.
    void afterDecode();
    friend bool operator==(const ContactCardSnapshotContacts&, const ContactCardSnapshotContacts&) = default;
};

struct ContactCardSnapshot {
    static constexpr char defaultAccentColorHex[] = "#2563EB";

    ContactCardSnapshotKind kind = ContactCardSnapshotKind::full;
    QString name;
    std::optional<QString> role;
    std::optional<QString> company;
    std::optional<QString> headline;
    QString accentColorHex = QString::fromLatin1(defaultAccentColorHex);
    std::optional<QString> style;
    std::optional<QString> backgroundPreset;
    std::optional<QString> imageUrl;
    std::optional<QString> eventLabel;
    qint64 capturedAt = 0; // milliseconds since 1970
    std::optional<QString> sourceHandle;
    std::optional<qint64> refreshedAt;                   // milliseconds since 1970, above 0
    std::optional<ContactCardSnapshotContacts> contacts; // never empty

    // Empty contacts are stored as none.
    void setContacts(std::optional<ContactCardSnapshotContacts> value);

    std::optional<qint64> lastUpdatedAt() const;
    std::optional<Date> capturedAtDate() const;
    std::optional<Date> refreshedAtDate() const;
    bool hasName() const { return !name.isEmpty(); }
    // Role and company joined with " · ".
    std::optional<QString> roleAndCompany() const;
    std::optional<CardEventImagePreset> backgroundPresetValue() const;

    // Whether the card can be refreshed from its source, and when it is due (CardRefresh.cpp).
    static constexpr qint64 cardRefreshIntervalMs = 604'800'000; // seven days
    bool isCardRefreshable() const;
    bool needsCardContactsBackfill() const;
    bool isCardRefreshDue(Date now, qint64 intervalMs) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.kind, "kind", Field::lenient | Field::trimmedWire);
        v(r.name, "name", text);
        v(r.role, "role", text);
        v(r.company, "company", text);
        v(r.headline, "headline", text);
        v(r.accentColorHex, "accentColorHex", text);
        v(r.style, "style", text);
        v(r.backgroundPreset, "backgroundPreset", text);
        v(r.imageUrl, "imageUrl", text);
        v(r.eventLabel, "eventLabel", text);
        v(r.capturedAt, "capturedAt", Field::lenient | IntegerCoding::truncated);
        v(r.sourceHandle, "sourceHandle", text);
        v(r.refreshedAt, "refreshedAt", Field::lenient | Field::positive | IntegerCoding::truncated);
        v(r.contacts, "contacts", Field::lenient);
    }
    // Contacts without any value are none.
    void afterDecode() { setContacts(std::move(contacts)); }
    friend bool operator==(const ContactCardSnapshot&, const ContactCardSnapshot&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCardSnapshotLink)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCardSnapshotContacts)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCardSnapshot)
