/*
 * Checks Booking, BookingLink and the results of resolving or sending a link. Decoding falls back
 * field by field where a default makes sense, and fails where identity or the start time is at
 * stake. The rule tests then work on a decoded booking: whether it is upcoming, how it turns into
 * a CalendarEvent, and which texts and icon its status gets. Changing the shared kBooking or kLink
 * samples affects the expectations of several tests.
 */
#include "Models/Calendar/Booking.h"
#include "Models/Calendar/BookingLink.h"
#include "Models/tests/ModelTesting.h"

#include "TestSupport/TestClock.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

const QByteArray kBooking = R"({"id":"b1","linkId":"l1","status":"confirmed","source":"manual",
    "startAt":"2026-03-02T09:00:00Z","endAt":"2026-03-02T09:30:00Z","guestName":"Anna Rossi",
    "guestEmail":"anna@rossi.it","meetUrl":"https://meet.example/b1","contactId":"c1","memberId":"m1"})";

TEST(BookingDecoding, EnumerationsAndFieldsFallBack)
{
    struct Case {
        const char* key;
        const char* raw;
        BookingStatus status;
        BookingSource source;
    };
    // An unreadable status becomes confirmed. An unfamiliar source becomes public_, not the manual
    // of the sample, which shows that the fallback is a fixed default.
    const Case cases[] = {
        {"status", R"("pending")", BookingStatus::confirmed, BookingSource::manual},
        {"status", "3", BookingStatus::confirmed, BookingSource::manual},
        {"status", "null", BookingStatus::confirmed, BookingSource::manual},
        {"status", R"("no_show")", BookingStatus::noShow, BookingSource::manual},
        {"source", R"("widget")", BookingStatus::confirmed, BookingSource::public_},
        {"source", R"("chat")", BookingStatus::confirmed, BookingSource::chat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto booking = decode<Booking>(withKey(kBooking, c.key, c.raw));
        EXPECT_EQ(booking.status, c.status);
        EXPECT_EQ(booking.source, c.source);
    }

    // These texts are plain strings, not optionals. A missing key becomes an empty string, and
    // that empty string is encoded again, so the round trip gives an equal booking.
    QByteArray bare = kBooking;
    for (const char* key : {"linkId", "guestName", "guestEmail"})
        bare = withKey(bare, key, nullptr);
    const auto empty = decode<Booking>(bare);
    EXPECT_TRUE(empty.linkId.isEmpty() && empty.guestName.isEmpty() && empty.guestEmail.isEmpty());
    EXPECT_TRUE(testing::encodedKeys(empty).contains(QStringLiteral("guestEmail")));
    EXPECT_EQ(decode<Booking>(encodeJson(empty)), empty);

    // An unreadable cancelledAt is dropped, but the same text in startAt fails the booking, since
    // no default could replace the start time.
    EXPECT_FALSE(decode<Booking>(withKey(kBooking, "cancelledAt", R"("ieri sera")")).cancelledAt);
    decodeFailure<Booking>(withKey(kBooking, "startAt", R"("ieri sera")"));
    decodeFailure<Booking>(withKey(kBooking, "id", nullptr));
}

TEST(BookingRules, UpcomingAndCalendarEvent)
{
    auto booking = decode<Booking>(kBooking);
    // The clock is set exactly to the start, so the next two checks pin the boundary: a booking
    // starting now is still upcoming, one second later it is not.
    talvo::testing::TestClock clock(booking.startAt);
    EXPECT_TRUE(booking.isUpcoming(clock.now()));
    EXPECT_FALSE(booking.isUpcoming(clock.now().addingSeconds(1)));
    // A rescheduled booking is not upcoming even a full day before its start, so the status counts
    // as well as the time.
    booking.status = BookingStatus::rescheduled;
    EXPECT_FALSE(booking.isUpcoming(clock.now().addingSeconds(-86400)));

    booking.status = BookingStatus::noShow;
    const CalendarEvent event = booking.calendarEvent();
    // The prefix marks the event id as derived from a booking, while the bare id stays available
    // in bookingId.
    EXPECT_EQ(event.id, QStringLiteral("booking:b1"));
    EXPECT_EQ(event.bookingId, QStringLiteral("b1"));
    EXPECT_EQ(event.source, CalendarSource::booking);
    // CalendarEvent holds the status as text, so it gets the wire word no_show and not the name of
    // the enumerator.
    EXPECT_EQ(event.status, QStringLiteral("no_show"));
    EXPECT_EQ(event.title, QStringLiteral("Anna Rossi"));
    EXPECT_EQ(event.contactName, QStringLiteral("Anna Rossi"));
    EXPECT_EQ(event.attendees, QStringList{QStringLiteral("anna@rossi.it")});
    EXPECT_EQ(event.meetUrl, booking.meetUrl);
    EXPECT_EQ(event.contactId, QStringLiteral("c1"));
    EXPECT_EQ(event.memberId, QStringLiteral("m1"));
    // A title passed in replaces the guest name even when it is empty.
    EXPECT_EQ(booking.calendarEvent(QString()).title, QString());
    EXPECT_TRUE(booking.meetURL().has_value());

    // With no guest name or address, the contact name must be absent and the attendee list empty,
    // not a list holding one empty string.
    booking.guestName.clear();
    booking.guestEmail.clear();
    const CalendarEvent anonymous = booking.calendarEvent();
    EXPECT_TRUE(anonymous.title.isEmpty());
    EXPECT_FALSE(anonymous.contactName);
    EXPECT_TRUE(anonymous.attendees.isEmpty());
    // An empty link text gives no URL at all, so callers can test the optional alone.
    booking.meetUrl = QString();
    EXPECT_FALSE(booking.meetURL());
}

TEST(BookingRules, StatusTextsFollowTheWorkspaceLanguage)
{
    // The label function takes no language, so the locale set beforehand decides the text. Each
    // expectation needs its own call first.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_EQ(label(BookingStatus::noShow), "No show");
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(label(BookingStatus::rescheduled), "Riprogrammata");
    EXPECT_EQ(systemImage(BookingStatus::noShow), "person.fill.xmark");
}

const QByteArray kLink = R"({"id":"l1","name":"Demo 30'","slug":"demo"})";

TEST(BookingLinkDecoding, DefaultsPerField)
{
    // The sample has just id, name and slug, so the four values below are defaults. They are
    // written out on encoding, unlike absent optional fields.
    const auto bare = decode<BookingLink>(kLink);
    EXPECT_TRUE(bare.active);
    EXPECT_EQ(bare.durationMin, 30);
    EXPECT_EQ(bare.location, BookingLocation::googleMeet);
    EXPECT_EQ(bare.bookingCount, 0);
    for (const char* key : {"active", "durationMin", "location", "bookingCount"})
        EXPECT_TRUE(testing::encodedKeys(bare).contains(QString::fromLatin1(key))) << key;

    // An unfamiliar word means custom, since some location was given. A value that is not text
    // counts as no location and gets the default googleMeet.
    EXPECT_EQ(decode<BookingLink>(withKey(kLink, "location", R"("zoom")")).location, BookingLocation::custom);
    EXPECT_EQ(decode<BookingLink>(withKey(kLink, "location", "1")).location, BookingLocation::googleMeet);
    // A number inside a text is not parsed, so "45" yields the default 30 and not 45.
    EXPECT_EQ(decode<BookingLink>(withKey(kLink, "durationMin", R"("45")")).durationMin, 30);
    EXPECT_EQ(decode<BookingLink>(withKey(kLink, "durationMin", "45")).durationMin, 45);

    const auto good = decode<BookingLink>(withKey(kLink, "availability", R"({"mon":[["09:00","12:00"]]})"));
    ASSERT_TRUE(good.availability);
    EXPECT_EQ(good.availability->value(QStringLiteral("mon")),
              (QList<QStringList>{{QStringLiteral("09:00"), QStringLiteral("12:00")}}));
    EXPECT_EQ(decode<BookingLink>(encodeJson(good)), good);
    // Malformed hours discard the whole map, including its other day, but the link itself still
    // decodes.
    EXPECT_FALSE(
        decode<BookingLink>(withKey(kLink, "availability", R"({"mon":[["09:00"]],"tue":[["09:00",5]]})")).availability);

    decodeFailure<BookingLink>(withKey(kLink, "name", nullptr));
    decodeFailure<BookingLink>(withKey(kLink, "id", "7"));
}

TEST(BookingLinkDecoding, ResolutionAndSendResult)
{
    // The nested link lacks its required name. The resolution then has no link instead of failing,
    // and the name and duration taken from that link are absent too.
    const auto resolution = decode<BookingLinkResolution>(
        R"({"link":{"id":"l1"},"url":"https://book.example/demo","personalUrl":"","source":"stadium"})");
    EXPECT_FALSE(resolution.link);
    EXPECT_FALSE(resolution.linkName());
    EXPECT_FALSE(resolution.linkDurationMin());
    EXPECT_EQ(resolution.url, QStringLiteral("https://book.example/demo"));
    // A personalUrl that is present wins even when empty, so the result is empty although url is
    // filled. Without the key, url is used, as the "u" case below shows.
    EXPECT_EQ(resolution.preferredUrl(), QString());
    // An unfamiliar source word becomes explicit_, but a number leaves the source empty.
    EXPECT_EQ(resolution.source, BookingLinkSource::explicit_);
    EXPECT_FALSE(decode<BookingLinkResolution>(R"({"source":4})").source);
    EXPECT_EQ(decode<BookingLinkResolution>(R"({"url":"u"})").preferredUrl(), QStringLiteral("u"));
    const auto withLink = decode<BookingLinkResolution>("{\"link\":" + kLink + "}");
    EXPECT_EQ(withLink.linkName(), QStringLiteral("Demo 30'"));
    EXPECT_EQ(withLink.linkDurationMin(), 30);

    EXPECT_EQ(decode<SendBookingLinkResult>("{}"), SendBookingLinkResult{});
    EXPECT_EQ(decode<SendBookingLinkResult>(R"({"source":"owner_default"})").source, BookingLinkSource::ownerDefault);
    // Every field may be missing, yet the top level must still be an object.
    decodeFailure<SendBookingLinkResult>("[]");
}

} // namespace
} // namespace talvo::models
