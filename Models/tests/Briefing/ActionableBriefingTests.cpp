/*
 * Checks where a briefing is strict and where it is forgiving when read from JSON. A small valid
 * briefing serves as the base, and each test adds, replaces or removes keys in it before decoding.
 * Damage in the core or in most optional sections raises an error whose path points at the field,
 * while the look-ahead to the coming days and the agenda lose just the damaged part. The tests
 * also follow the "next busy day is known to be empty" answer through decoding and encoding, since
 * it can be expressed in more than one way.
 */
#include "Models/Briefing/ActionableBriefing.h"

#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

// Holds the eight core keys and no optional section, so whatever a test adds is the sole cause of
// a different result. Empty lists are valid here, as is an event with an empty link.
const QByteArray kBriefing = R"({"date":"2024-05-02","pipelineLine":"12 trattative, 240k",
  "stalled":[{"id":"d1","title":"Rinnovo Rossi","stage":"negotiation","probability":60}],
  "atRisk":[],"topNba":[],"overdueFollowups":[],
  "todayEvents":[{"id":"e1","title":"Demo","start":"10:00","end":"11:00","attendees":[],"link":""}],
  "calendarSkipped":false})";

// A complete event that passes the strict rules, used as the valid neighbour of damaged ones and
// inside a nested record.
const char* const kBriefingEvent = R"({"id":"e2","title":"Call","start":"9:00","end":"9:30","attendees":[],"link":""})";

// Optional sections that were not received stay unset and are not written. The ninth key is
// nextBusyDayKnownEmpty, which is a plain boolean and is written even when false.
TEST(ActionableBriefingDecoding, CoreAloneWritesNineKeys)
{
    const auto briefing = decode<ActionableBriefing>(kBriefing);
    EXPECT_EQ(briefing.stalled.size(), 1);
    EXPECT_FALSE(briefing.agenda || briefing.proposalWithoutBudget || briefing.meetingsWithoutObjectives
                 || briefing.pendingWowMoments || briefing.tomorrowEvents || briefing.tomorrowAgenda
                 || briefing.nextBusyDay);
    EXPECT_FALSE(briefing.nextBusyDayKnownEmpty);
    EXPECT_EQ(testing::encodedKeys(briefing),
              (QStringList{"date", "pipelineLine", "stalled", "atRisk", "topNba", "overdueFollowups", "todayEvents",
                           "calendarSkipped", "nextBusyDayKnownEmpty"}));
}

// An absent next busy day can mean "not known" or "looked and found none", and the flag keeps the
// two apart.
TEST(ActionableBriefingDecoding, NextBusyDayKnownEmpty)
{
    struct Case {
        const char* nextBusyDay;   // raw JSON, or nullptr for no key
        const char* knownEmptyRaw; // raw JSON, or nullptr for no key
        bool knownEmpty;
        bool hasNextBusyDay;
    };
    // A null nextBusyDay means known to be empty, and this wins even over a stated false. Without
    // the key, the flag must be a real true: the text "true" and null both count as false. An
    // object without a date or a plain text gives no day, but does not imply an empty one; it
    // needs the flag to say so. A valid day comes with the flag false.
    const Case cases[] = {
        {"null", "false", true, false},
        {"null", nullptr, true, false},
        {nullptr, "true", true, false},
        {nullptr, R"("true")", false, false},
        {nullptr, "null", false, false},
        {nullptr, nullptr, false, false},
        {R"({"events":[]})", "true", true, false},
        {R"({"events":[]})", nullptr, false, false},
        {R"({"date":"2024-05-06"})", "false", false, true},
        {R"("lunedì")", nullptr, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.nextBusyDay ? c.nextBusyDay : "-") + " / "
                     + (c.knownEmptyRaw ? c.knownEmptyRaw : "-"));
        // Starts again from the base for each row, so keys set by an earlier row cannot leak into
        // the next.
        QByteArray json = kBriefing;
        if (c.nextBusyDay)
            json = withKey(json, "nextBusyDay", c.nextBusyDay);
        if (c.knownEmptyRaw)
            json = withKey(json, "nextBusyDayKnownEmpty", c.knownEmptyRaw);
        const auto briefing = decode<ActionableBriefing>(json);
        EXPECT_EQ(briefing.nextBusyDayKnownEmpty, c.knownEmpty);
        EXPECT_EQ(briefing.nextBusyDay.has_value(), c.hasNextBusyDay);
    }
    // The contradictory pair, null with false, is settled while decoding. The output has no
    // nextBusyDay key, so the null that carried the meaning is gone and the flag must be written
    // as true, or reading it again would give "not known".
    const auto stated = decode<ActionableBriefing>(
        withKey(withKey(kBriefing, "nextBusyDay", "null"), "nextBusyDayKnownEmpty", "false"));
    const json::object written = parseJson(encodeJson(stated)).as_object();
    EXPECT_EQ(written.at("nextBusyDayKnownEmpty"), json::value(true));
    EXPECT_FALSE(written.contains("nextBusyDay"));
}

// Sections about the coming days are extras, so damage in them must not cost the user today's
// briefing.
TEST(ActionableBriefingDecoding, LookAheadNeverFails)
{
    // The second event has no link and is dropped, leaving e2. The joined text is a temporary that
    // lives until the end of the full expression, so the pointer from constData stays valid during
    // the call.
    const auto lossy = decode<ActionableBriefing>(
        withKey(kBriefing, "tomorrowEvents",
                (QByteArray("[") + kBriefingEvent
                 + R"(,{"id":"e3","title":"Senza link","start":"1","end":"2","attendees":[]}])")
                    .constData()));
    ASSERT_TRUE(lossy.tomorrowEvents);
    ASSERT_EQ(lossy.tomorrowEvents->size(), 1);
    EXPECT_EQ(lossy.tomorrowEvents->at(0).id, QStringLiteral("e2"));

    // A value that is not a list leaves the section unset, while an empty list is kept as present
    // and empty. Encoding preserves the difference by writing [] for the second.
    EXPECT_FALSE(decode<ActionableBriefing>(withKey(kBriefing, "tomorrowEvents", "{}")).tomorrowEvents);
    const auto emptyTomorrow = decode<ActionableBriefing>(withKey(kBriefing, "tomorrowEvents", "[]"));
    ASSERT_TRUE(emptyTomorrow.tomorrowEvents);
    EXPECT_TRUE(emptyTomorrow.tomorrowEvents->isEmpty());
    EXPECT_EQ(parseJson(encodeJson(emptyTomorrow)).as_object().at("tomorrowEvents"), json::value(json::array_kind));

    // An empty object is a valid agenda for tomorrow with nothing in it; a text is not an agenda
    // and leaves the section unset.
    const auto emptyAgenda = decode<ActionableBriefing>(withKey(kBriefing, "tomorrowAgenda", "{}"));
    EXPECT_EQ(emptyAgenda.tomorrowAgenda, BriefingTomorrowAgenda{});
    EXPECT_FALSE(decode<ActionableBriefing>(withKey(kBriefing, "tomorrowAgenda", R"("domani")")).tomorrowAgenda);
    // Today's agenda behaves differently from tomorrow's: a value of the wrong type gives an empty
    // agenda that is present, not an unset one.
    const auto numberAgenda = decode<ActionableBriefing>(withKey(kBriefing, "agenda", "5"));
    EXPECT_EQ(numberAgenda.agenda, BriefingAgenda{});
    // The entry with an empty title is dropped and the fair beside it survives.
    const auto droppedEntry = decode<ActionableBriefing>(
        withKey(kBriefing, "agenda", R"({"allDay":[{"title":""},{"title":"Fiera","isFair":true}]})"));
    ASSERT_TRUE(droppedEntry.agenda);
    EXPECT_EQ(droppedEntry.agenda->allDay.size(), 1);
}

// The counterpart of the lenient test: here a single bad field rejects the whole briefing, and the
// path must say where.
TEST(ActionableBriefingDecoding, CoreAndOptionalSectionsFailStrictly)
{
    struct Case {
        const char* key;
        const char* raw;
        const char* path; // the start of the failing path; nullptr when the briefing decodes
    };
    // Null separates the two groups: it fails for the core list atRisk, but means "not there" for
    // the optional pendingWowMoments and agenda. Once an optional section is present, its content
    // is read strictly, so a wow moment without a dealId fails with its index in the path, as in
    // pendingWowMoments[0].dealId.
    const Case cases[] = {
        {"stalled", R"([{"id":"d1","title":"x","stage":"lead"}])", "stalled[0].probability"},
        {"todayEvents", R"([{"id":"e1","title":"x","start":"1","attendees":[],"link":""}])", "todayEvents[0].end"},
        {"calendarSkipped", R"("true")", "calendarSkipped"},
        {"date", nullptr, "date"},
        {"atRisk", "null", "atRisk"},
        {"pendingWowMoments", "null", nullptr},
        {"pendingWowMoments", R"([{"id":"w1"}])", "pendingWowMoments[0].dealId"},
        {"pendingWowMoments",
         R"([{"id":"w1","dealId":"d1","dealTitle":"R","description":"Cesto","category":"regalo"}])", nullptr},
        {"meetingsWithoutObjectives", R"([{"event":{"id":"e"}}])", "meetingsWithoutObjectives[0].event"},
        {"proposalWithoutBudget", R"({})", "proposalWithoutBudget"},
        {"agenda", "null", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.raw ? c.raw : "(missing)"));
        const QByteArray json = withKey(kBriefing, c.key, c.raw);
        // Compares the beginning of the path, because a row may name the enclosing record while
        // the error points at a field inside it, as with the incomplete event of a meeting.
        if (c.path)
            EXPECT_TRUE(decodeFailure<ActionableBriefing>(json).path().startsWith(QLatin1String(c.path)));
        else
            EXPECT_NO_THROW(decode<ActionableBriefing>(json));
    }
    // The table shows that null does not throw; this adds that the section is then unset and not
    // an empty list.
    EXPECT_FALSE(decode<ActionableBriefing>(withKey(kBriefing, "pendingWowMoments", "null")).pendingWowMoments);
}

// Covers records that contain other records, an event and a deal inside a meeting warning, through
// a full cycle of decoding and encoding.
TEST(ActionableBriefingDecoding, NestedRecordsRoundTrip)
{
    const QByteArray full =
        withKey(withKey(kBriefing, "meetingsWithoutObjectives",
                        (QByteArray(R"([{"event":)") + kBriefingEvent
                         + R"(,"deal":{"id":"d2","title":"Nuovo","stage":"demo_booked","probability":20}}])")
                            .constData()),
                "pendingWowMoments",
                R"([{"id":"w1","dealId":"d1","dealTitle":"R","description":"Cesto","category":"regalo",)"
                R"("plannedFor":"venerdì"}])");
    const auto briefing = decode<ActionableBriefing>(full);
    ASSERT_TRUE(briefing.meetingsWithoutObjectives && briefing.pendingWowMoments);
    // A reference into briefing, which must therefore stay alive and unmodified until the hash
    // comparison below.
    const auto& warning = briefing.meetingsWithoutObjectives->at(0);
    EXPECT_EQ(warning.deal.stage, DealStatus::demoBooked());
    // plannedFor is optional, since a row of the strict test decodes without it, so its value is
    // checked before the cycle to prove it was read at all.
    EXPECT_EQ(briefing.pendingWowMoments->at(0).plannedFor, QStringLiteral("venerdì"));
    const auto again = decode<ActionableBriefing>(encodeJson(briefing));
    EXPECT_EQ(again.meetingsWithoutObjectives, briefing.meetingsWithoutObjectives);
    EXPECT_EQ(again.pendingWowMoments, briefing.pendingWowMoments);
    // Equal records must have equal hashes, otherwise a QSet or QHash would treat the decoded copy
    // as a different entry.
    EXPECT_EQ(qHash(again.pendingWowMoments->at(0)), qHash(briefing.pendingWowMoments->at(0)));
    EXPECT_EQ(qHash(again.meetingsWithoutObjectives->at(0)), qHash(warning));
    EXPECT_EQ(again.stalled, briefing.stalled);
}

} // namespace
} // namespace talvo::models
