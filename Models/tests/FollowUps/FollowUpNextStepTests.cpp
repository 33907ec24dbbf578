/*
 * Checks how follow-up next steps are read from JSON, how the plan, postpone and close bodies are
 * written, and how calendar days kept as text are validated and counted. JSON passes through the
 * shared decode, decodeFailure and encodeJson helpers, so a case is mostly one literal and one
 * expectation. The day rules are free functions reached through the alias Days. The one that finds
 * today takes the instant as an argument, so its result doesn't hang on the machine's clock.
 */
#include "Models/FollowUps/FollowUpNextStep.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;
namespace Days = talvo::models::FollowUpNextStepRules;

TEST(FollowUpNextStep, DecodesAndNormalises)
{
    // An empty object must equal a default-constructed step, so a changed member default and the
    // matching decoding fallback have to move together.
    const auto empty = decode<FollowUpNextStep>("{}");
    EXPECT_EQ(empty, FollowUpNextStep());
    EXPECT_EQ(empty.timezone, "Europe/Rome");

    struct Case {
        const char* json;
        std::function<bool(const FollowUpNextStep&)> holds;
    };
    // A follow-up with an empty id, or one that isn't an object, is dropped. The states due and
    // planned then become unknown, while none is kept even beside a valid follow-up.
    const std::vector<Case> cases = {
        {R"({"state": "due", "followUp": {"actionItemId": ""}})",
         [](const auto& s) { return !s.followUp && s.state == FollowUpNextStepState::unknown; }},
        {R"({"state": "none", "followUp": {"actionItemId": "a1"}})",
         [](const auto& s) { return s.followUp && s.state == FollowUpNextStepState::none; }},
        {R"({"state": "planned", "followUp": "a1"})",
         [](const auto& s) { return !s.followUp && s.state == FollowUpNextStepState::unknown; }},
        {R"({"state": 3})", [](const auto& s) { return s.state == FollowUpNextStepState::unknown; }},
        {R"({"suggestedDueDates": [{"date": "2025-03-07"}, {"date": "2025-02-30"}, {"date": "2025-3-07"},
                                   {"date": "2025-03-08", "kind": "later", "recommended": true, "label": "Sab"}]})",
         [](const auto& s) {
             // Four dates go in and two come out: 2025-02-30 isn't a real day and 2025-3-07 isn't
             // padded, so index 1 is the fourth entry. The next case is harsher: a plain string
             // among the objects empties the whole list.
             return s.suggestedDueDates.size() == 2 && s.suggestedDueDates[1].id() == "2025-03-08"
                 && s.suggestedDueDates[1].kind == FollowUpSuggestedDueDate::Kind::later;
         }},
        {R"({"suggestedDueDates": [{"date": "2025-03-07"}, "2025-03-08"]})",
         [](const auto& s) { return s.suggestedDueDates.isEmpty(); }},
        {R"({"timezone": "Mars/Olympus"})", [](const auto& s) { return s.timezone == "Europe/Rome"; }},
        {R"({"timezone": "America/New_York"})", [](const auto& s) { return s.timezone == "America/New_York"; }},
        {R"({"lastContact": {"channel": "call", "direction": "sideways", "at": 1741392000000}})",
         [](const auto& s) {
             // Unrecognised direction text is kept as unknown, whereas a direction that isn't
             // text, as in the next case, leaves no value.
             return s.lastContact->channel == FollowUpInteractionChannel::call
                 && s.lastContact->direction == FollowUpInteractionDirection::unknown
                 && s.lastContact->at == Date::fromMilliseconds(1741392000000);
         }},
        {R"({"lastContact": {"direction": 4}})", [](const auto& s) { return !s.lastContact->direction; }},
        {R"({"contactId": "c1", "extra": [1]})", [](const auto& s) { return s.contactId == "c1"; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.holds(decode<FollowUpNextStep>(c.json))) << c.json;

    const auto item = decode<FollowUpNextStepItem>(
        R"({"actionItemId": "a1", "overdueDays": -3, "sentCount": "2", "intentKey": "unknown",
            "dueDate": "2025-03-07T12:00:00Z", "draftPreview": {"body": "Ciao"}})");
    // The negative count is raised to 0, and the text "2" isn't converted to a number, so it falls
    // back to 0 as well.
    EXPECT_EQ(item.overdueDays, 0);
    EXPECT_EQ(item.sentCount, 0);
    EXPECT_EQ(item.attempt, 1);
    EXPECT_EQ(item.maxAttempts, 2);
    // In an item, the literal "unknown" and an unrecognised key both leave the intent unset. A
    // suggested intent differs: there "nope" becomes FollowUpIntent::unknown.
    EXPECT_EQ(item.intentKey, std::nullopt);
    EXPECT_EQ(item.dueDate, Date::fromIso8601(std::string_view("2025-03-07T12:00:00Z")));
    EXPECT_EQ(item.draftPreview, (FollowUpDraftPreview{std::nullopt, "Ciao"}));
    // Unlike overdueDays, attempt isn't clamped: -1 stays -1.
    EXPECT_EQ(decode<FollowUpNextStepItem>(R"({"attempt": -1, "intentKey": "nope"})").attempt, -1);
    EXPECT_EQ(decode<FollowUpNextStepItem>(R"({"intentKey": "nope"})").intentKey, std::nullopt);
    EXPECT_EQ(decode<FollowUpSuggestedIntent>(R"({"intentKey": "nope"})").intentKey, FollowUpIntent::unknown);
    EXPECT_EQ(decode<FollowUpNextStepItem>(encodeJson(item)), item);

    // An empty optional string as the first argument leaves dueDay unset, and the comparison with
    // the copy shows that no other field moves.
    const auto cleared = item.updating(std::optional<QString>());
    auto expected = item;
    expected.dueDay.reset();
    EXPECT_EQ(cleared, expected);
    EXPECT_EQ(item.updating(std::nullopt, 4).overdueDays, 4);
}

TEST(FollowUpNextStep, BodiesAndResults)
{
    // A null contact string still counts as a contact: it is written as "" and the deal id is left
    // out. The unknown channel and the missing intent get no key.
    const FollowUpPlanBody contactOnly(QString(), QStringLiteral("deal-1"), QStringLiteral("2025-03-10"),
                                       FollowUpChannel::unknown, std::nullopt);
    EXPECT_EQ(encodeJson(contactOnly), R"({"contactId":"","dueDate":"2025-03-10"})");
    // With no contact at all, the deal id takes its place. The exact text is compared, so key
    // order is part of the check.
    const FollowUpPlanBody deal(std::nullopt, QStringLiteral("deal-1"), QStringLiteral("2025-03-10"),
                                FollowUpChannel::whatsapp, FollowUpIntent::gentleNudge);
    EXPECT_EQ(encodeJson(deal),
              R"({"dealId":"deal-1","dueDate":"2025-03-10","channel":"whatsapp","intentKey":"gentle_nudge"})");
    EXPECT_EQ(encodeJson(FollowUpPostponeBody{"2025-03-11"}), R"({"dueDate":"2025-03-11"})");
    EXPECT_EQ(encodeJson(FollowUpCloseBody{FollowUpCloseReason::replied}), R"({"reason":"replied"})");

    // The id is required, and both flags default to true when absent. An empty object therefore
    // fails here but decodes to the defaults for FollowUpPostponeResult.
    EXPECT_EQ(decode<FollowUpPlanResult>(R"({"actionItemId": "a1"})"),
              (FollowUpPlanResult{true, "a1", true, std::nullopt}));
    decodeFailure<FollowUpPlanResult>("{}");
    EXPECT_EQ(decode<FollowUpPostponeResult>("{}"), FollowUpPostponeResult{});
    EXPECT_EQ(decode<FollowUpCloseResult>(R"({"reason": "later", "ok": false})").reason, FollowUpCloseReason::unknown);
    EXPECT_EQ(channelLabel(FollowUpChannel::unknown, false), "Altro");
    EXPECT_EQ(channelLabel(FollowUpChannel::linkedin, false), "LinkedIn");
}

TEST(FollowUpNextStep, DayStrings)
{
    struct Case {
        const char* day;
        bool valid;
    };
    // 2024 is a leap year and 2025 isn't, which decides the two 29 February rows. A plus sign may
    // fill one of the year's four places, yet full-width digits are refused, so swapping the digit
    // check can change these results.
    const std::vector<Case> cases = {
        {"2024-02-29", true},   {"2025-02-29", false},     {"2025-02-30", false}, {"2025-04-31", false},
        {"2025-13-01", false},  {"2025-00-10", false},     {"2025-01-32", false}, {"25-01-01", false},
        {"2025-01-01-", false}, {"2025/01/01", false},     {"2025-3-07", false},  {"+025-03-07", true},
        {"2025-03-07", true},   {"２０２５-03-07", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Days::isValidDay(QString::fromUtf8(c.day)), c.valid) << c.day;
    // A day stands for noon UTC, an instant that falls on the same calendar day in both Rome and
    // New York.
    EXPECT_EQ(Days::date(QStringLiteral("2025-03-07")), Date::fromIso8601(std::string_view("2025-03-07T12:00:00Z")));
    EXPECT_EQ(Days::dayComponents(QStringLiteral("2025-03-07")), (Days::DayComponents{2025, 3, 7}));
}

TEST(FollowUpNextStep, DayArithmetic)
{
    // This instant is 19:00 on 7 March in Los Angeles but 04:00 on 8 March in Rome, so the step's
    // time zone alone decides the day.
    const Date now = *Date::fromIso8601(std::string_view("2025-03-08T03:00:00Z"));
    FollowUpNextStep step;
    step.timezone = "America/Los_Angeles";
    EXPECT_EQ(Days::today(step, now), "2025-03-07");
    step.timezone = "Europe/Rome";
    EXPECT_EQ(Days::today(step, now), "2025-03-08");
    step.timezone = "Nowhere/Else"; // as decoding never keeps it, but a caller may build one
    EXPECT_EQ(Days::today(step, now), "2025-03-08");

    EXPECT_EQ(Days::daysBetween("2025-03-07", "2025-03-14"), 7);
    EXPECT_EQ(Days::daysBetween("2025-03-14", "2025-03-07"), -7);
    // Clocks in Rome go forward on 30 March 2025, so these two local days last 47 hours. Dividing
    // local elapsed time by 24 hours would give 1.
    EXPECT_EQ(Days::daysBetween("2025-03-29", "2025-03-31"), 2);
    EXPECT_EQ(Days::daysBetween("2024-02-28", "2024-03-01"), 2);
    // An impossible day on either side gives no value; it isn't rolled over to 2 March.
    EXPECT_EQ(Days::daysBetween("2025-02-30", "2025-03-01"), std::nullopt);
    EXPECT_EQ(Days::daysBetween("2025-03-01", "2025-02-30"), std::nullopt);

    // The second argument is the offset of the first day and the third is how many days to list.
    // Offset -1 with two days gives the day before and the base day itself.
    EXPECT_EQ(Days::days("2025-03-07", 1, 3), (QStringList{"2025-03-08", "2025-03-09", "2025-03-10"}));
    EXPECT_EQ(Days::days("2025-03-07", -1, 2), (QStringList{"2025-03-06", "2025-03-07"}));
    EXPECT_TRUE(Days::days("2025-03-07", 1, 0).isEmpty());
    EXPECT_TRUE(Days::days("2025-02-30", 1, 3).isEmpty());
    // Offsets at the integer limit stop instead of wrapping round.
    EXPECT_TRUE(Days::days("2025-03-07", std::numeric_limits<qint64>::max(), 3).isEmpty());
    // The offset comes first here and the day second, the reverse of days().
    EXPECT_EQ(Days::addingDays(1, "2024-02-28"), "2024-02-29");

    EXPECT_TRUE(Days::isWeekend("2025-03-08"));
    EXPECT_TRUE(Days::isWeekend("2025-03-09"));
    EXPECT_FALSE(Days::isWeekend("2025-03-10"));
    // An impossible day counts as no weekend and raises no error.
    EXPECT_FALSE(Days::isWeekend("2025-03-32"));
    // The argument plays the part of today: 7 March 2025 is a Friday, so tomorrow is Saturday,
    // while the day after Sunday 9 March is a Monday.
    EXPECT_TRUE(Days::isTomorrowWeekend("2025-03-07"));
    EXPECT_FALSE(Days::isTomorrowWeekend("2025-03-09"));
    EXPECT_EQ(Days::laterDay("2025-03-01", "2025-03-07"), "2025-03-07");
}
