#pragma once

// Booking links: public pages through which a guest books a meeting of fixed
// length with a member; the service's choice of link for a contact or deal,
// and its answer to sending a link. Apart from a link's id and name, no field
// makes a record fail.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Any other text reads as `custom`.
enum class BookingLocation { googleMeet, phone, inPerson, custom };

inline const EnumTable<BookingLocation>& enumTable(BookingLocation)
{
    static const auto table =
        EnumTable<BookingLocation>::withFallback(BookingLocation::custom,
                                                 {
                                                     {BookingLocation::googleMeet, "google_meet", nullptr, "video"},
                                                     {BookingLocation::phone, "phone", nullptr, "phone"},
                                                     {BookingLocation::inPerson, "in_person", nullptr, "person.2"},
                                                     {BookingLocation::custom, "custom"},
                                                 });
    return table;
}

// Name of the location's symbol image.
QString systemImage(BookingLocation location);

// By which rule the service chose a link. Any other text reads as `explicit_`.
enum class BookingLinkSource { stage, ownerDefault, mine, explicit_ };

inline const EnumTable<BookingLinkSource>& enumTable(BookingLinkSource)
{
    static const auto table =
        EnumTable<BookingLinkSource>::withFallback(BookingLinkSource::explicit_,
                                                   {
                                                       {BookingLinkSource::stage, "stage"},
                                                       {BookingLinkSource::ownerDefault, "owner_default"},
                                                       {BookingLinkSource::mine, "mine"},
                                                       {BookingLinkSource::explicit_, "explicit"},
                                                   });
    return table;
}

// Per weekday key, the open slots as the service sends them.
using BookingAvailability = QMap<QString, QList<QStringList>>;

struct BookingLink {
    QString id;
    std::optional<QString> memberId;
    QString slug;
    QString name;
    bool active = true;
    qint64 durationMin = 30;
    std::optional<QString> timezone;
    // A missing or mistyped location is `googleMeet`; an unknown text is `custom`.
    BookingLocation location = BookingLocation::googleMeet;
    std::optional<QString> locationDetail;
    qint64 bookingCount = 0;
    std::optional<QString> url; // the public page
    // One malformed entry leaves the whole map absent.
    std::optional<BookingAvailability> availability;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.memberId, "memberId", Field::lenient);
        v(r.slug, "slug", Field::optional | Field::lenient);
        v(r.name, "name");
        v(r.active, "active", Field::optional | Field::lenient);
        v(r.durationMin, "durationMin", Field::optional | Field::lenient);
        v(r.timezone, "timezone", Field::lenient);
        v(r.location, "location", Field::optional | Field::lenient);
        v(r.locationDetail, "locationDetail", Field::lenient);
        v(r.bookingCount, "bookingCount", Field::optional | Field::lenient);
        v(r.url, "url", Field::lenient);
        v(r.availability, "availability", Field::lenient | ListCoding::strict);
    }
    friend bool operator==(const BookingLink&, const BookingLink&) = default;
};

struct BookingLinkResolution {
    std::optional<BookingLink> link; // a link that fails to decode is absent
    std::optional<QString> url;
    std::optional<QString> personalUrl;
    std::optional<BookingLinkSource> source;

    // `personalUrl` when present, even empty; else `url`.
    std::optional<QString> preferredUrl() const { return personalUrl ? personalUrl : url; }
    std::optional<QString> linkName() const { return link ? std::optional(link->name) : std::nullopt; }
    std::optional<qint64> linkDurationMin() const { return link ? std::optional(link->durationMin) : std::nullopt; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.link, "link", Field::lenient);
        v(r.url, "url", Field::lenient);
        v(r.personalUrl, "personalUrl", Field::lenient);
        v(r.source, "source", Field::lenient);
    }
    friend bool operator==(const BookingLinkResolution&, const BookingLinkResolution&) = default;
};

struct SendBookingLinkResult {
    bool ok = true;
    QString url;
    QString linkId;
    QString linkName;
    BookingLinkSource source = BookingLinkSource::explicit_;
    std::optional<QString> interactionId;   // records the sending
    std::optional<QString> outreachEmailId; // the e-mail sent

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::optional | Field::lenient);
        v(r.url, "url", Field::optional | Field::lenient);
        v(r.linkId, "linkId", Field::optional | Field::lenient);
        v(r.linkName, "linkName", Field::optional | Field::lenient);
        v(r.source, "source", Field::optional | Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.outreachEmailId, "outreachEmailId", Field::lenient);
    }
    friend bool operator==(const SendBookingLinkResult&, const SendBookingLinkResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::BookingLink)
TALVO_DECLARE_JSON_CODEC(talvo::models::BookingLinkResolution)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendBookingLinkResult)
