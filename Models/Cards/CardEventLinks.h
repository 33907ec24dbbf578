#pragma once

// Event links: dedicated addresses of the user's card for one event, with
// their own look, counters, list and time window; the bodies that create and
// change them, and the slug rules.

#include "Models/Cards/CardEventImages.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <utility>

namespace talvo::models {

// The event's look for visitors who arrive through the link. Texts as received.
struct CardEventLinkOverrides {
    std::optional<QString> accentColorHex;
    std::optional<QString> headline;
    std::optional<QString> imageUrl;
    std::optional<QString> backgroundPreset;

    // No field present; an empty text counts as present.
    bool isEmpty() const { return !accentColorHex && !headline && !imageUrl && !backgroundPreset; }
    std::optional<CardEventImagePreset> backgroundPresetValue() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accentColorHex, "accentColorHex", Field::lenient);
        v(r.headline, "headline", Field::lenient);
        v(r.imageUrl, "imageUrl", Field::lenient);
        v(r.backgroundPreset, "backgroundPreset", Field::lenient);
    }
    friend bool operator==(const CardEventLinkOverrides&, const CardEventLinkOverrides&) = default;
};

struct CardEventLink {
    static constexpr int minSlugLength = 3;
    static constexpr int maxSlugLength = 60;

    QString id;
    QString slug;
    QString label;
    std::optional<QString> listId;
    bool active = true; // a missing or unreadable flag reads as switched on
    qint64 scanCount = 0;
    qint64 exchangeCount = 0;
    std::optional<CardEventLinkOverrides> overrides;
    std::optional<Date> archivedAt;
    std::optional<Date> startsAt;
    std::optional<Date> endsAt;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;

    bool isArchived() const { return archivedAt.has_value(); }
    // Start and end when both are set, as given (even reversed).
    std::optional<std::pair<Date, Date>> scheduleWindow() const;
    // Active, not archived and inside its window, both ends included.
    bool isLive(Date now) const;

    // Lower-case ASCII letters and digits with single hyphens between runs, at most 60 characters.
    static QString normalizedSlug(const QString& text);
    static bool isValidSlug(const QString& text);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.slug, "slug");
        v(r.label, "label", Field::lenient);
        v(r.listId, "listId", Field::lenient);
        v(r.active, "active", Field::lenient);
        v(r.scanCount, "scanCount", Field::lenient);
        v(r.exchangeCount, "exchangeCount", Field::lenient);
        v(r.overrides, "overrides", Field::lenient);
        v(r.archivedAt, "archivedAt", Field::lenient);
        v(r.startsAt, "startsAt", Field::lenient);
        v(r.endsAt, "endsAt", Field::lenient);
        v(r.createdAt, "createdAt", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
    }
    friend bool operator==(const CardEventLink&, const CardEventLink&) = default;
};

struct CardEventLinkInsert {
    QString label;
    QString slug;
    std::optional<QString> listId;
    std::optional<Date> startsAt;
    std::optional<Date> endsAt;
    std::optional<bool> harvestList; // asks the service for a list of the people met

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label", Field::encodeOnly);
        v(r.slug, "slug", Field::encodeOnly);
        v(r.listId, "listId", Field::encodeOnly);
        v(r.startsAt, "startsAt", Field::encodeOnly);
        v(r.endsAt, "endsAt", Field::encodeOnly);
        v(r.harvestList, "harvestList", Field::encodeOnly);
    }
    friend bool operator==(const CardEventLinkInsert&, const CardEventLinkInsert&) = default;
};

struct CardEventLinkCreateResponse {
    struct HarvestList {
        QString id;
        QString name;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id", Field::decodeOnly);
            v(r.name, "name", Field::decodeOnly);
        }
        friend bool operator==(const HarvestList&, const HarvestList&) = default;
    };

    CardEventLink link;
    std::optional<HarvestList> list;
    std::optional<bool> listCreated;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.link, "link", Field::decodeOnly);
        v(r.list, "list", Field::decodeOnly | Field::lenient);
        v(r.listCreated, "listCreated", Field::decodeOnly | Field::lenient);
    }
    friend bool operator==(const CardEventLinkCreateResponse&, const CardEventLinkCreateResponse&) = default;
};

// The complete set of overrides of a change: an absent field is written as
// null and clears that override.
struct CardEventLinkOverridesPatch {
    std::optional<QString> accentColorHex;
    std::optional<QString> headline;
    std::optional<QString> imageUrl;
    std::optional<QString> backgroundPreset;

    static CardEventLinkOverridesPatch from(const CardEventLinkOverrides& overrides);
    // Each argument left out keeps its field, null clears it, a text sets it.
    CardEventLinkOverridesPatch updating(Patch<QString> accentColorHex = {}, Patch<QString> headline = {},
                                         Patch<QString> imageUrl = {}, Patch<QString> backgroundPreset = {}) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accentColorHex, "accentColorHex", Field::encodeOnly | Field::writeNull);
        v(r.headline, "headline", Field::encodeOnly | Field::writeNull);
        v(r.imageUrl, "imageUrl", Field::encodeOnly | Field::writeNull);
        v(r.backgroundPreset, "backgroundPreset", Field::encodeOnly | Field::writeNull);
    }
    friend bool operator==(const CardEventLinkOverridesPatch&, const CardEventLinkOverridesPatch&) = default;
};

struct CardEventLinkPatch {
    std::optional<QString> label;
    Patch<QString> listId;
    std::optional<QString> createListNamed;
    std::optional<bool> active;
    std::optional<CardEventLinkOverridesPatch> overrides;
    std::optional<bool> archived;
    Patch<Date> startsAt;
    Patch<Date> endsAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label", Field::encodeOnly);
        v(r.listId, "listId", Field::encodeOnly);
        v(r.createListNamed, "createListNamed", Field::encodeOnly);
        v(r.active, "active", Field::encodeOnly);
        v(r.overrides, "overrides", Field::encodeOnly);
        v(r.archived, "archived", Field::encodeOnly);
        v(r.startsAt, "startsAt", Field::encodeOnly);
        v(r.endsAt, "endsAt", Field::encodeOnly);
    }
    friend bool operator==(const CardEventLinkPatch&, const CardEventLinkPatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkOverrides)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLink)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkCreateResponse::HarvestList)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkCreateResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkOverridesPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventLinkPatch)
