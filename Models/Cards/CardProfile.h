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
        v(r.id, "id");
        v(r.label, "label");
        v(r.url, "url");
    }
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

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.role, "role");
        v(r.company, "company");
        v(r.avatarUrl, "avatarUrl");
        v(r.logoUrl, "logoUrl");
        v(r.email, "email");
        v(r.phone, "phone");
        v(r.whatsapp, "whatsapp");
        v(r.website, "website");
        v(r.linkedin, "linkedin");
        v(r.instagram, "instagram");
        v(r.calendly, "calendly");
        v(r.freeLinks, "freeLinks");
        v(r.headline, "headline");
        v(r.bio, "bio");
        v(r.accentColorHex, "accentColorHex");
        v(r.style, "style");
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
        v(r.handle, "handle");
        v(r.profile, "profile");
        v(r.eventLabel, "eventLabel");
        v(r.eventImageUrl, "eventImageUrl");
        v(r.eventBackgroundPreset, "eventBackgroundPreset");
    }
    friend bool operator==(const PublicCardResponse&, const PublicCardResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardProfileLink)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardProfileData)
TALVO_DECLARE_JSON_CODEC(talvo::models::PublicCardResponse)
