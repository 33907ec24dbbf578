/*
 * Checks calendar events and the request and answer used to create a meeting. Events need a source
 * and valid times but tolerate bad secondary fields, and their time rules are tested at the exact
 * boundaries. The request turns dates into UTC text when it is built, so what is encoded does not
 * depend on the device. Its answer is read leniently, as long as it is a JSON object.
 */
#include "Models/Calendar/CalendarEvent.h"
#include "Models/Calendar/CreateMeeting.h"
#include "Models/tests/ModelTesting.h"

#include <QUrl>

#include <cstdlib>

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::encodedKeys;
using testing::withKey;

const QByteArray kEvent = R"({"id":"e1","source":"google","title":"Demo Rossi","startAt":"2026-03-02T09:00:00Z",
    "endAt":"2026-03-02T10:00:00Z","attendees":["a@rossi.it","b@rossi.it"],"meetUrl":"https://meet.example/abc"})";

TEST(CalendarEventDecoding, SourceFallsBackToGoogle)
{
    // Words are matched with their case, so "Outlook" is as unfamiliar as "caldav" and both become
    // google.
    const std::pair<const char*, CalendarSource> cases[] = {
        {R"("outlook")", CalendarSource::outlook}, {R"("booking")", CalendarSource::booking},
        {R"("google")", CalendarSource::google},   {R"("caldav")", CalendarSource::google},
        {R"("Outlook")", CalendarSource::google},
    };
    for (const auto& [raw, source] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(decode<CalendarEvent>(withKey(kEvent, "source", raw)).source, source);
    }
    // The fallback covers unfamiliar words. A missing source or a number still fails the event.
    decodeFailure<CalendarEvent>(withKey(kEvent, "source", nullptr));
    decodeFailure<CalendarEvent>(withKey(kEvent, "source", "2"));
    EXPECT_TRUE(isNotOutlook(CalendarSource::booking));
    EXPECT_FALSE(isNotOutlook(CalendarSource::outlook));
}

TEST(CalendarEventDecoding, LenientFieldsNeverFailTheEvent)
{
    const auto withNumber = decode<CalendarEvent>(withKey(kEvent, "attendees", R"(["a@rossi.it", 4])"));
    EXPECT_TRUE(withNumber.attendees.isEmpty());
    EXPECT_TRUE(decode<CalendarEvent>(withKey(kEvent, "attendees", "null")).attendees.isEmpty());
    EXPECT_TRUE(encodedKeys(withNumber).contains(QStringLiteral("attendees")));
    // A quoted "true" is not a boolean and does not count as true.
    EXPECT_FALSE(decode<CalendarEvent>(withKey(kEvent, "allDay", R"("true")")).allDay);
    EXPECT_FALSE(decode<CalendarEvent>(withKey(kEvent, "status", "7")).status);
    decodeFailure<CalendarEvent>(withKey(kEvent, "endAt", "true"));

    const auto event = decode<CalendarEvent>(kEvent);
    EXPECT_EQ(decode<CalendarEvent>(encodeJson(event)), event);
    auto swapped = event;
    // Attendee order is part of equality, so swapping two addresses makes a different event.
    swapped.attendees = {event.attendees[1], event.attendees[0]};
    EXPECT_NE(swapped, event);
    EXPECT_EQ(qHash(event.withId(event.id)), qHash(event));
    EXPECT_EQ(event.withId(QStringLiteral("booking:1")).id, QStringLiteral("booking:1"));

    // The list of events is strict: the incomplete e2 fails the whole response, and the valid
    // first event is not returned alone.
    decodeFailure<CalendarEventsResponse>("{\"events\":[" + kEvent + R"(,{"id":"e2"}]})");
}

TEST(CalendarEventRules, TimesAndAddresses)
{
    auto event = decode<CalendarEvent>(kEvent);
    EXPECT_EQ(event.duration(), 3600.0);
    // The interval includes its start and excludes its end, so of two back-to-back events just one
    // contains the shared instant.
    EXPECT_TRUE(event.contains(event.startAt));
    EXPECT_FALSE(event.contains(event.endAt));
    // At the exact end the event is neither contained nor ended. It counts as ended one second
    // later.
    EXPECT_FALSE(event.hasEnded(event.endAt));
    EXPECT_TRUE(event.hasEnded(event.endAt.addingSeconds(1)));

    auto backwards = event;
    // With the end before the start, the duration is held at 0 and does not become -3600.
    std::swap(backwards.startAt, backwards.endAt);
    EXPECT_EQ(backwards.duration(), 0.0);

    // A day after the end, time is no longer in question, so the three cases isolate the other
    // conditions: an all-day event is left out, and so is one already tied to an interaction.
    const Date nextDay = event.endAt.addingSeconds(86400);
    struct Case {
        bool allDay;
        std::optional<QString> interactionId;
        bool expected;
    };
    for (const Case& c :
         {Case{true, std::nullopt, false}, Case{false, std::nullopt, true}, Case{false, QStringLiteral("i1"), false}}) {
        event.allDay = c.allDay;
        event.interactionId = c.interactionId;
        EXPECT_EQ(event.endedWithoutInteraction(nextDay), c.expected);
    }

    EXPECT_EQ(event.meetURL(), QUrl(QStringLiteral("https://meet.example/abc")));
    event.meetUrl = QString();
    EXPECT_FALSE(event.meetURL());
    // Text that cannot be parsed as a URL gives no value, the same answer as an empty text.
    event.url = QStringLiteral("http://exa mple.com/%zz");
    EXPECT_FALSE(event.eventURL());
}

TEST(CreateMeetingCoding, RequestTimestampsAreUtcWithoutFraction)
{
    // The device's zone must never show in the text.
    qputenv("TZ", "Asia/Tokyo");
    // The quarter second is there to show that the fraction is dropped from the text.
    const Date start = Date::fromMilliseconds(1772442000250.0); // 2026-03-02T09:00:00.250Z
    EXPECT_EQ(CreateMeetingRequest::isoTimestamp(start), QStringLiteral("2026-03-02T09:00:00Z"));
    qunsetenv("TZ");

    // The constructor formats both dates itself. Adding 1800 seconds to 09:00:00.250 gives
    // 09:30:00 once the fraction is gone.
    const CreateMeetingRequest request(QStringLiteral("Demo"), QStringLiteral("c1"), std::nullopt, start,
                                       start.addingSeconds(1800), std::nullopt, true);
    EXPECT_EQ(request.endTime, QStringLiteral("2026-03-02T09:30:00Z"));
    // The nullopt arguments leave no key behind, and neither does the attendee list while it is
    // unset.
    EXPECT_EQ(encodedKeys(request),
              (QStringList{QStringLiteral("title"), QStringLiteral("contactId"), QStringLiteral("startTime"),
                           QStringLiteral("endTime"), QStringLiteral("conference")}));
    auto invited = request;
    // A list that is set but empty is written as [], and it makes the request unequal to one
    // without the list.
    invited.attendeeContactIds = QStringList();
    EXPECT_TRUE(testing::sameJson(encodeJson(invited), R"({"title":"Demo","contactId":"c1","attendeeContactIds":[],
        "startTime":"2026-03-02T09:00:00Z","endTime":"2026-03-02T09:30:00Z","conference":true})"));
    EXPECT_NE(invited, request);
    EXPECT_EQ(decode<CreateMeetingRequest>(encodeJson(invited)), invited);
    // The conference flag has no default, so leaving it out fails. In the next case the flag is
    // there and the numeric dealId is what fails.
    decodeFailure<CreateMeetingRequest>(R"({"title":"Demo","contactId":"c1","startTime":"x","endTime":"y"})");
    decodeFailure<CreateMeetingRequest>(
        R"({"title":"Demo","contactId":"c1","startTime":"x","endTime":"y","conference":true,"dealId":5})");
}

TEST(CreateMeetingCoding, AnswerNeverFailsOnItsFields)
{
    // A quoted "false" gives the same result as an empty answer, and a null ok reads as true. It
    // takes a real boolean false to report a refusal. The numeric interactionId is dropped while
    // the link beside it survives.
    const std::pair<const char*, CreateMeetingResponse> cases[] = {
        {"{}", CreateMeetingResponse{}},
        {R"({"ok":"false"})", CreateMeetingResponse{}},
        {R"({"ok":false})", CreateMeetingResponse{false}},
        {R"({"ok":null,"interactionId":4,"hangoutLink":"https://meet.example/x"})",
         CreateMeetingResponse{true, std::nullopt, std::nullopt, std::nullopt,
                               QStringLiteral("https://meet.example/x")}},
    };
    for (const auto& [raw, expected] : cases) {
        SCOPED_TRACE(raw);
        EXPECT_EQ(decode<CreateMeetingResponse>(raw), expected);
    }
    decodeFailure<CreateMeetingResponse>("[]");
}

} // namespace
} // namespace talvo::models
