#pragma once

// The user's digital business card: its profile, its free links and the
// public card a visitor opens by handle. Tolerant throughout: a missing,
// blank or mistyped field gives its default; only a value that is not an
// object fails.

#include "Models/Cards/ContactCardSnapshot.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct CardProfileLink {
    QString id; // a link read without one gets a fresh upper-case UUID
    QString label;
    QString url;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.label, "label", Field::lenient);
        v(r.url, "url", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const CardProfileLink&, const CardProfileLink&) = default;
};

// Contact values and links as the owner entered them; the card contact rules
// check them where they are shown.
struct CardProfileData {
    static constexpr char defaultAccentColorHex[] = "#2563EB";
    static constexpr char defaultStyle[] = "gradient";

    QString name;
    QString role;
    QString company;
    std::optional<QString> avatarUrl;
    std::optional<QString> logoUrl;
    QString email;
    QString phone;
    QString whatsapp;
    QString website;
    QString linkedin;
    QString instagram;
    QString calendly;
    QList<CardProfileLink> freeLinks;
    QString headline;
    QString bio;
    QString accentColorHex = QString::fromLatin1(defaultAccentColorHex);
    QString style = QString::fromLatin1(defaultStyle);

    // Up to two initials of the name, upper-cased.
    QString initials() const;
    // Role and company joined with " · ".
    std::optional<QString> roleAndCompany() const;

    // Texts are trimmed; a blank one keeps its default. The links are taken whole or not at all.
    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.name, "name", text);
        v(r.role, "role", text);
        v(r.company, "company", text);
        v(r.avatarUrl, "avatarUrl", text);
        v(r.logoUrl, "logoUrl", text);
        v(r.email, "email", text);
        v(r.phone, "phone", text);
        v(r.whatsapp, "whatsapp", text);
        v(r.website, "website", text);
        v(r.linkedin, "linkedin", text);
        v(r.instagram, "instagram", text);
        v(r.calendly, "calendly", text);
        v(r.freeLinks, "freeLinks", Field::lenient);
        v(r.headline, "headline", text);
        v(r.bio, "bio", text);
        v(r.accentColorHex, "accentColorHex", text);
        v(r.style, "style", text);
    }
    friend bool operator==(const CardProfileData&, const CardProfileData&) = default;
};

struct PublicCardResponse {
    QString handle;
    CardProfileData profile; // the empty profile when missing or unreadable
    std::optional<QString> eventLabel;
    std::optional<QString> eventImageUrl;
    std::optional<QString> eventBackgroundPreset;

    // The card as a contact's snapshot, captured at `capturedAtMs`.
    ContactCardSnapshot snapshot(qint64 capturedAtMs) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.handle, "handle", text);
        v(r.profile, "profile", Field::lenient);
        v(r.eventLabel, "eventLabel", text);
        v(r.eventImageUrl, "eventImageUrl", text);
        v(r.eventBackgroundPreset, "eventBackgroundPreset", text);
    }
    friend bool operator==(const PublicCardResponse&, const PublicCardResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardProfileLink)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardProfileData)
TALVO_DECLARE_JSON_CODEC(talvo::models::PublicCardResponse)
