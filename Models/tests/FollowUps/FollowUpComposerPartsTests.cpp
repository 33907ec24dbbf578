/*
 * Checks the small records of the follow-up composer: enumerations, last contacts, sources,
 * business information and scheduled follow-ups. Each is decoded from short JSON texts, and
 * several are encoded again to prove that nothing is lost. Most bad fields fall back one at a
 * time, while a wrong outer shape or a missing id of a scheduled follow-up is an error. Scheduled
 * follow-ups also depend on a clock, which their test replaces for as long as a scope object
 * lives.
 */
#include "Models/FollowUps/FollowUpComposerParts.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/ModelTesting.h"
#include "TestSupport/TestClock.h"

#include <QUuid>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(FollowUpComposerParts, EnumerationsReadExactRawValues)
{
    // The plain lookup reports no match, and it is the record's decoding that turns this into the
    // unknown channel. Callers of the lookup have to tell the two apart, since "unknown" is itself
    // a valid raw value.
    EXPECT_EQ(caseFromWire<FollowUpChannel>("Email"), std::nullopt);
    EXPECT_EQ(decode<FollowUpLastContact>(R"({"channel": "Email"})").channel, FollowUpChannel::unknown);
    EXPECT_EQ(caseFromWire<FollowUpChannel>("unknown"), FollowUpChannel::unknown);
    // Raw values are the snake case wire names, not the C++ names.
    EXPECT_EQ(caseFromWire<FollowUpIntent>("call_proposal"), FollowUpIntent::callProposal);
    EXPECT_EQ(caseFromWire<FollowUpIntent>("callProposal"), std::nullopt);
    EXPECT_EQ(caseFromWire<FollowUpSource::Kind>("transcript"), FollowUpSource::Kind::transcript);

    // A tone has no fallback when decoded by itself: wrong case or wrong type fails. It is read
    // from and written as a bare JSON string, quotes included.
    EXPECT_EQ(decode<FollowUpTone>(R"("formal")"), FollowUpTone::formal);
    decodeFailure<FollowUpTone>(R"("Formal")");
    decodeFailure<FollowUpTone>("3");
    EXPECT_EQ(encodeJson(FollowUpTone::shorter), R"("shorter")");

    EXPECT_EQ(allCases<FollowUpChannel>(),
              (QList<FollowUpChannel>{FollowUpChannel::email, FollowUpChannel::whatsapp, FollowUpChannel::linkedin,
                                      FollowUpChannel::unknown}));
    // Same order as above, without the placeholder for unrecognised channels.
    EXPECT_EQ(casesWithoutUnknown<FollowUpChannel>(),
              (QList<FollowUpChannel>{FollowUpChannel::email, FollowUpChannel::whatsapp, FollowUpChannel::linkedin}));
    EXPECT_EQ(channelSystemImage(FollowUpChannel::email), "envelope");
    EXPECT_EQ(channelSystemImage(FollowUpChannel::whatsapp), "message");
    EXPECT_EQ(channelSystemImage(FollowUpChannel::linkedin), "link");
    EXPECT_EQ(channelSystemImage(FollowUpChannel::unknown), "circle");
}

TEST(FollowUpComposerParts, SourcesAndLastContactsFallBackFieldByField)
{
    const auto empty = decode<FollowUpLastContact>("{}");
    EXPECT_EQ(empty, FollowUpLastContact{});
    // The string "3" is not taken as a number, so daysAgo is absent, while the neighbouring fields
    // are still read. Times are milliseconds since 1970.
    const auto partial = decode<FollowUpLastContact>(
        R"({"channel": "whatsapp", "daysAgo": "3", "at": 1760000000000, "address": "+39 333", "extra": 1})");
    EXPECT_EQ(partial.channel, FollowUpChannel::whatsapp);
    EXPECT_EQ(partial.daysAgo, std::nullopt);
    EXPECT_EQ(partial.at, Date::fromMilliseconds(1760000000000));
    EXPECT_EQ(partial.address, "+39 333");
    // Absent optionals are left out, not written as null.
    EXPECT_EQ(encodedKeys(FollowUpLastContact{FollowUpChannel::email}), QStringList{"channel"});

    struct Row {
        const char* json;
        FollowUpSource::Kind kind;
        const char* id;
        bool navigable;
    };
    // A source can be navigated to when its kind is known and its id is not empty. The id is not
    // trimmed, so two spaces still count as one; an unrecognised kind rules it out even with a
    // good id.
    const Row rows[] = {
        {R"({"kind": "deal", "id": "d-1", "label": "Yacht"})", FollowUpSource::Kind::deal, "d-1", true},
        {R"({"kind": "mail", "id": "m-1"})", FollowUpSource::Kind::unknown, "m-1", false},
        {R"({"kind": "card", "id": ""})", FollowUpSource::Kind::card, "", false},
        {R"({"kind": "card", "id": "  "})", FollowUpSource::Kind::card, "  ", true},
        {R"({"kind": 4, "id": 7, "at": "ieri"})", FollowUpSource::Kind::unknown, "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const auto source = decode<FollowUpSource>(row.json);
        EXPECT_EQ(source.kind, row.kind);
        EXPECT_EQ(source.id, row.id);
        EXPECT_EQ(source.isNavigable(), row.navigable);
        // Holds for all rows: four send no time, and the last sends a word where a number is
        // needed.
        EXPECT_EQ(source.at, std::nullopt);
    }
    decodeFailure<FollowUpSource>("[]");
}

TEST(FollowUpComposerParts, BusinessInfoReadsItsListWhole)
{
    struct Row {
        const char* json;
        FollowUpBusinessInfo expected;
    };
    // Information is complete unless a real boolean says otherwise, so "no" leaves it true. One
    // bad element empties the whole missing list: ["prezzi", 3] gives no entries, not one. An
    // empty vertical object is present with defaults, whereas a string in its place counts as
    // absent.
    const Row rows[] = {
        {"{}", FollowUpBusinessInfo{}},
        {R"({"complete": "no"})", FollowUpBusinessInfo{}},
        {R"({"complete": false, "missing": ["prezzi", 3]})", FollowUpBusinessInfo{false, {}, {}, {}}},
        {R"({"missing": ["prezzi", "listino"], "settingsPath": "/settings/business"})",
         FollowUpBusinessInfo{true, {"prezzi", "listino"}, QStringLiteral("/settings/business"), {}}},
        {R"({"vertical": {}})", FollowUpBusinessInfo{true, {}, {}, FollowUpBusinessInfo::Vertical{}}},
        {R"({"vertical": {"applicable": true, "id": "nautica", "label": "Nautica", "complete": 1}})",
         FollowUpBusinessInfo{
             true, {}, {}, FollowUpBusinessInfo::Vertical{true, QStringLiteral("nautica"), QStringLiteral("Nautica")}}},
        {R"({"vertical": "nautica"})", FollowUpBusinessInfo{}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const auto info = decode<FollowUpBusinessInfo>(row.json);
        EXPECT_EQ(info, row.expected);
        // The round trip must keep an empty vertical distinct from an absent one.
        EXPECT_EQ(decode<FollowUpBusinessInfo>(encodeJson(info)), info);
    }
}

TEST(FollowUpComposerParts, ScheduledFollowUpTakesItsTimesFromTheDecodeClock)
{
    const Date now = Date::fromSecondsSince1970(1760000000.0);
    talvo::testing::TestClock clock(now);
    // While this object lives, decoding takes the current time from the test clock, so missing
    // times can be compared exactly. It has to be in place before the first decode.
    coding::DecodeSourcesScope scope(clock, [] { return QUuid(); });

    const auto bare = decode<ScheduledFollowUp>(R"({"id": "s-1"})");
    // A missing channel means email, and both missing times become the clock's present.
    EXPECT_EQ(bare, (ScheduledFollowUp{"s-1", FollowUpChannel::email, "", std::nullopt, "", "", now, now}));
    EXPECT_FALSE(encodedKeys(bare).contains("dealId"));

    const auto scheduled =
        decode<ScheduledFollowUp>(R"({"id": "s-2", "channel": "fax", "scheduledAt": 1760090000000, "updatedAt": "x"})");
    // A channel string that is not recognised becomes unknown; compare the number further down,
    // which is treated like a missing channel.
    EXPECT_EQ(scheduled.channel, FollowUpChannel::unknown);
    EXPECT_EQ(scheduled.scheduledAt, Date::fromMilliseconds(1760090000000));
    // An unreadable update time follows the scheduled time, here 90,000 seconds after the clock,
    // and not the clock itself.
    EXPECT_EQ(scheduled.updatedAt, scheduled.scheduledAt);

    // The dependence runs one way: a readable update time does not supply the missing scheduled
    // time, which comes from the clock.
    const auto numbered = decode<ScheduledFollowUp>(R"({"id": "s-3", "channel": 2, "updatedAt": 1760000500000})");
    EXPECT_EQ(numbered.channel, FollowUpChannel::email);
    EXPECT_EQ(numbered.scheduledAt, now);
    EXPECT_EQ(numbered.updatedAt, Date::fromMilliseconds(1760000500000));
    EXPECT_EQ(decode<ScheduledFollowUp>(encodeJson(numbered)), numbered);

    // The id has to be a string; no replacement is generated for a missing, null or numeric one.
    for (const char* failing : {R"({"subject": "x"})", R"({"id": null})", R"({"id": 5})", "\"s-1\""}) {
        SCOPED_TRACE(failing);
        decodeFailure<ScheduledFollowUp>(failing);
    }
}
