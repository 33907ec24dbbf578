/*
 * Checks how one calendar meeting is read from JSON and written back. The tests start from one
 * complete sample and use withKey to replace or drop a single key, so each row isolates the effect
 * of that key. The rules fall into two groups: a bad id or start time rejects the meeting, while a
 * bad title, end time, link or attendee list falls back to a default. The later tests cover lists
 * of meetings, equality and hashing, and which keys a sparse meeting writes.
 */
#include "Models/Today/UpcomingMeeting.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The two times use different forms on purpose: startAt is ISO 8601 text and endAt is epoch
// milliseconds, one hour later. The second attendee has no status, and extra is a key that
// decoding has to tolerate.
const QByteArray kUpcomingMeeting = R"({
    "id": "ev1", "title": "Demo con Ostrel", "startAt": "2025-03-10T09:00:00Z", "endAt": 1741600800000,
    "externalUrl": "https://meet.example.com/abc-def", "contactId": "c1", "dealId": "d1",
    "attendees": [{"email": "anna@ostrel.it", "status": "accepted"}, {"email": "luca@ostrel.it"}],
    "extra": true
})";

} // namespace

TEST(UpcomingMeeting, DecodesAndEncodesBack)
{
    const auto meeting = decode<UpcomingCalendarMeeting>(kUpcomingMeeting);
    EXPECT_EQ(meeting.title, "Demo con Ostrel");
    EXPECT_DOUBLE_EQ(meeting.startAt.milliseconds(), 1741597200000.0);
    ASSERT_TRUE(meeting.endAt);
    ASSERT_EQ(meeting.attendees.size(), 2);
    EXPECT_EQ(meeting.attendees[0].status, QStringLiteral("accepted"));
    EXPECT_FALSE(meeting.attendees[1].status);
    EXPECT_EQ(meeting.externalURL(), QUrl(QStringLiteral("https://meet.example.com/abc-def")));
    // Compares decoded models, not JSON text, because the sample's spacing and its extra key need
    // not survive encoding.
    EXPECT_EQ(decode<UpcomingCalendarMeeting>(encodeJson(meeting)), meeting);
}

TEST(UpcomingMeeting, FieldRows)
{
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const UpcomingCalendarMeeting&)> holds;
    };
    // A null raw drops the key. A missing, null or numeric title becomes "Meeting", but an empty
    // string is a real value and stays empty. Attendees are all or nothing: one entry without an
    // email, or with a numeric status, empties the whole list, while a null status just counts as
    // no status.
    const Case cases[] = {
        {"title", nullptr, [](const UpcomingCalendarMeeting& m) { return m.title == "Meeting"; }},
        {"title", "null", [](const UpcomingCalendarMeeting& m) { return m.title == "Meeting"; }},
        {"title", "12", [](const UpcomingCalendarMeeting& m) { return m.title == "Meeting"; }},
        {"title", "\"\"", [](const UpcomingCalendarMeeting& m) { return m.title.isEmpty(); }},
        {"endAt", "\"presto\"", [](const UpcomingCalendarMeeting& m) { return !m.endAt; }},
        {"externalUrl", "5", [](const UpcomingCalendarMeeting& m) { return !m.externalUrl; }},
        {"attendees", R"([{"email": "a@b.it"}, {"status": "accepted"}])",
         [](const UpcomingCalendarMeeting& m) { return m.attendees.isEmpty(); }},
        {"attendees", R"([{"email": "a@b.it", "status": 2}])",
         [](const UpcomingCalendarMeeting& m) { return m.attendees.isEmpty(); }},
        {"attendees", R"([{"email": "a@b.it", "status": null}])",
         [](const UpcomingCalendarMeeting& m) { return m.attendees.size() == 1 && !m.attendees[0].status; }},
        {"attendees", R"({"email": "a@b.it"})", [](const UpcomingCalendarMeeting& m) { return m.attendees.isEmpty(); }},
        {"attendees", nullptr, [](const UpcomingCalendarMeeting& m) { return m.attendees.isEmpty(); }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<UpcomingCalendarMeeting>(withKey(kUpcomingMeeting, c.key, c.raw))))
            << c.key << " = " << (c.raw ? c.raw : "missing");

    // These two fields have no fallback. A start given as a date without a time is refused too,
    // and a numeric id is not turned into text.
    const std::pair<const char*, const char*> failures[] = {
        {"startAt", nullptr},
        {"startAt", "\"domani alle 9\""},
        {"startAt", "\"2025-03-10\""},
        {"startAt", "null"},
        {"id", "42"},
        {"id", nullptr},
    };
    for (const auto& [key, raw] : failures)
        EXPECT_THROW(decode<UpcomingCalendarMeeting>(withKey(kUpcomingMeeting, key, raw)), DecodeError)
            << key << " = " << (raw ? raw : "missing");
}

TEST(UpcomingMeeting, ALenientListKeepsTheGoodMeetings)
{
    // ev2 has no startAt, so lossy coding drops just that element. Three entries go in and two
    // come out, which moves ev3 to index 1.
    const QByteArray list = "[" + kUpcomingMeeting + R"(, {"id": "ev2"}, {"id": "ev3", "startAt": 1741600800000}])";
    const auto meetings = decodeJson<QList<UpcomingCalendarMeeting>>(list, ListCoding::lossy);
    ASSERT_EQ(meetings.size(), 2);
    EXPECT_EQ(meetings[1].id, "ev3");
    EXPECT_EQ(meetings[1].title, "Meeting");
}

TEST(UpcomingMeeting, EqualityHashingAndMinimalEncoding)
{
    const auto meeting = decode<UpcomingCalendarMeeting>(kUpcomingMeeting);
    UpcomingCalendarMeeting swapped = meeting;
    std::swap(swapped.attendees[0], swapped.attendees[1]);
    EXPECT_NE(swapped, meeting) << "attendees compare as an ordered list";
    // Hashes two separately decoded objects, so the hash has to depend on the values and not on
    // the instance.
    EXPECT_EQ(qHash(meeting), qHash(decode<UpcomingCalendarMeeting>(kUpcomingMeeting)));

    // A start of 0 is a valid time and must not be mistaken for a missing one. The defaulted title
    // and the empty attendee list are written out, while the absent end time and link leave no key
    // behind.
    const auto bare = decode<UpcomingCalendarMeeting>(R"({"id": "x", "startAt": 0})");
    EXPECT_EQ(encodedKeys(bare), (QStringList{"id", "title", "startAt", "attendees"}));
    EXPECT_TRUE(sameJson(encodeJson(bare), R"({"id": "x", "title": "Meeting", "startAt": 0, "attendees": []})"));
    EXPECT_FALSE(bare.externalURL());
    UpcomingCalendarMeeting empty = bare;
    // A link that is present but empty yields no URL, just like an absent one.
    empty.externalUrl = QString();
    EXPECT_FALSE(empty.externalURL());
}
