/*
 * Checks the JSON of next actions, contact statistics, e-mail sending, sync summaries and
 * objectives. Reading is tested largely by changing one key of a well-formed record at a time and
 * stating whether it must still decode. Writing is tested on exact text or key order, where an
 * unset optional field leaves no key.
 */
#include "Models/Deals/NextActions.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

const QByteArray kNextAction = R"({"dealId":"d-1","dealTitle":"Rinnovo","contactCompany":"Ostrel",
  "nextAction":"Inviare offerta","nextActionDate":"2024-05-10T09:00:00Z"})";
// Leaves out lastInteractionAt, which is optional; the last edit of this record adds it.
const QByteArray kContactStat =
    R"({"interactionCount":0,"openDealCount":0,"openValue":0,"lifetimeValue":0,"totalDealCount":0})";

} // namespace

TEST(NextActionsCoding, NextActionsAndStatisticsDecodeAllOrNothing)
{
    const auto actions =
        decode<QList<DealNextAction>>("[" + kNextAction + "," + withKey(kNextAction, "nextActionDate", nullptr) + "]");
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[1].nextActionDate, std::nullopt);
    EXPECT_EQ(decode<DealNextAction>(encodeJson(actions[0])), actions[0]);
    // One record without nextAction makes the whole list fail, while the missing date above does
    // not.
    EXPECT_THROW(
        decode<QList<DealNextAction>>("[" + kNextAction + "," + withKey(kNextAction, "nextAction", nullptr) + "]"),
        DecodeError);
    // Each row gives a key, its new raw JSON and whether decoding succeeds; nullptr removes the
    // key. The date is accepted as ISO text or as milliseconds.
    expectEdits<DealNextAction>(kNextAction,
                                {{"dealTitle", nullptr, false},
                                 {"contactCompany", "1", false},
                                 {"nextActionDate", "1715331600000", true},
                                 {"nextActionDate", "{}", false}});

    const auto stats = decode<ContactStats>(R"({"c1":)" + kContactStat + "}");
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(stats["c1"].lastInteractionAt, std::nullopt);
    EXPECT_EQ(decode<ContactStat>(encodeJson(stats["c1"])), stats["c1"]);
    EXPECT_THROW(decode<ContactStats>(R"({"c1":)" + kContactStat + R"(,"c2":{"openValue":1}})"), DecodeError);
    // An amount may have a fraction but a count may not, and a number written as text is refused,
    // not converted.
    expectEdits<ContactStat>(kContactStat,
                             {{"openValue", "1250.5", true},
                              {"openValue", R"("1250")", false},
                              {"interactionCount", "1.5", false},
                              {"totalDealCount", nullptr, false},
                              {"lastInteractionAt", "1714642200000", true}});
}

TEST(NextActionsCoding, SendEmailBodyAndAnswer)
{
    SendEmailBody body{"anna@ostrel.it", "Offerta", "<p>Ciao</p>", "c-1"};
    EXPECT_EQ(encodedKeys(body), (QStringList{"to", "subject", "html", "contactId"}));
    // An empty list counts as set: cc is written as [], whereas the unset cc above left out its
    // key.
    body.cc = QStringList{};
    EXPECT_EQ(encodeJson(body),
              R"({"to":"anna@ostrel.it","subject":"Offerta","html":"<p>Ciao</p>","contactId":"c-1","cc":[]})");
    body.stepNumber = 2;
    body.actionItemId = "t-1";
    EXPECT_EQ(encodedKeys(body),
              (QStringList{"to", "subject", "html", "contactId", "cc", "stepNumber", "actionItemId"}));

    EXPECT_EQ(decode<SendEmailResponse>("{}"), SendEmailResponse{});
    // Both keys may be absent, as in the empty object above, but a present one of the wrong type
    // fails.
    expectEdits<SendEmailResponse>(R"({"interactionId":"i-1","actionItemCompleted":true})",
                                   {{"interactionId", "1", false}, {"actionItemCompleted", R"("true")", false}});
}

TEST(NextActionsCoding, SyncSummariesAndObjectiveBodies)
{
    // Null is read like an absent count, but a number in quotes still fails below.
    EXPECT_EQ(decode<DriveSyncSummary>(R"({"filesProcessed":null})"), DriveSyncSummary{});
    EXPECT_EQ(decode<CalendarSyncSummary>("{}"), CalendarSyncSummary{});
    const CalendarSyncSummary calendar{12, 3};
    EXPECT_EQ(decode<CalendarSyncSummary>(encodeJson(calendar)), calendar);
    EXPECT_THROW(decode<DriveSyncSummary>(R"({"filesProcessed":"4"})"), DecodeError);

    CreateObjectiveBody objective{"revenue", 50000, "quarter", std::nullopt, "Europe/Rome"};
    EXPECT_EQ(encodeJson(objective), R"({"kind":"revenue","targetValue":50000,"period":"quarter","tz":"Europe/Rome"})");
    // Once set, keyResults is written between period and tz, not at the end.
    objective.keyResults = QList<CreateObjectiveBody::KeyResult>{{"meetings", 12, true}};
    EXPECT_EQ(encodeJson(objective),
              R"({"kind":"revenue","targetValue":50000,"period":"quarter",)"
              R"("keyResults":[{"kind":"meetings","targetCount":12,"derivedFromRate":true}],)"
              R"("tz":"Europe/Rome"})");
    EXPECT_EQ(encodeJson(ArchiveObjectiveBody{}), R"({"archive":true})");
}
