/*
 * Pins the JSON of several account bodies and the reading of their answers. Bodies differ in how
 * they treat a missing value: some omit the key, one writes an empty text and one writes null, so
 * each case states its exact bytes. Answers differ too, as the terms answer is strict while the
 * streak answer drops or replaces what it cannot read. Where a body can also be decoded, the tests
 * read it back and compare it with the first one.
 */
#include "Models/Account/Profile.h"
#include "Models/ContactSuggestions/ContactSuggestionBodies.h"
#include "Models/Goals/GoalBodies.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(ProfileCoding, ContactSuggestionResolutionIsTaggedByType)
{
    struct Case {
        ResolveContactSuggestionBody body;
        const char* json;
    };
    // The type tag decides which fields belong to the body: existing carries a contact id, new
    // carries a company with optional contact details. The factory is called new_ because new is a
    // reserved word in C++.
    const Case cases[] = {
        {ResolveContactSuggestionBody::existing("c-1"), R"({"type":"existing","contactId":"c-1"})"},
        {ResolveContactSuggestionBody::new_("Ostrel"), R"({"type":"new","company":"Ostrel"})"},
        {ResolveContactSuggestionBody::new_("Ostrel", QStringLiteral("Anna Neri"), QStringLiteral("anna@ostrel.it")),
         R"({"type":"new","company":"Ostrel","contactName":"Anna Neri","email":"anna@ostrel.it"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeJson(c.body), QByteArray(c.json));
        EXPECT_EQ(decode<ResolveContactSuggestionBody>(c.json), c.body) << c.json;
    }
    // An unknown tag, a known tag without its contact id, and a contact id without a tag all
    // throw; the kind is not inferred from the fields present.
    EXPECT_THROW(decode<ResolveContactSuggestionBody>(R"({"type":"merge","contactId":"c-1"})"), DecodeError);
    EXPECT_THROW(decode<ResolveContactSuggestionBody>(R"({"type":"existing"})"), DecodeError);
    EXPECT_THROW(decode<ResolveContactSuggestionBody>(R"({"contactId":"c-1"})"), DecodeError);
    EXPECT_EQ(encodeJson(GenerateContactSuggestionsBody{5}), R"({"limit":5})");
}

TEST(ProfileCoding, CurrentContextIsSentOnlyWhenGiven)
{
    struct Case {
        const char* name;
        // The outer optional says whether the context was given, the inner one whether it has a
        // text. Not given omits the key, while given but empty sends an empty text, which lets a
        // caller clear the stored context.
        std::optional<std::optional<QString>> context;
        const char* json;
    };
    const Case cases[] = {
        {"not given", std::nullopt, R"({"name":"Anna"})"},
        {"given empty", std::optional<QString>(), R"({"name":"Anna","currentContext":""})"},
        {"given a text", std::optional<QString>(QStringLiteral("Q3: rinnovi")),
         R"({"name":"Anna","currentContext":"Q3: rinnovi"})"},
    };
    for (const Case& c : cases) {
        const UpdateUserProfileBody body(QStringLiteral("Anna"), std::nullopt, std::nullopt, std::nullopt, c.context);
        EXPECT_EQ(encodeJson(body), QByteArray(c.json)) << c.name;
        // The middle case matters most: the empty text must read back as a body equal to the one
        // given an empty context, and not as one where it was not given.
        EXPECT_EQ(decode<UpdateUserProfileBody>(encodeJson(body)), body) << c.name;
    }
    EXPECT_EQ(encodeJson(UpdateUserProfileBody("A", "AE", "Ostrel", "diretto")),
              R"({"name":"A","role":"AE","company":"Ostrel","styleNotes":"diretto"})");
}

TEST(ProfileCoding, StreakPauseRoundsMillisecondsHalfAwayFromZero)
{
    struct Case {
        std::optional<Date> until;
        const char* json;
    };
    // The half values tell rounding modes apart: rounding to even would turn 2.5 into 2, and
    // rounding upwards would turn -1.5 into -1. A missing date is written as null instead of being
    // left out.
    const Case cases[] = {
        {Date::fromMilliseconds(1.5), R"({"pausedUntil":2})"},
        {Date::fromMilliseconds(2.5), R"({"pausedUntil":3})"},
        {Date::fromMilliseconds(-1.5), R"({"pausedUntil":-2})"},
        {Date::fromMilliseconds(1714642200000), R"({"pausedUntil":1714642200000})"},
        {std::nullopt, R"({"pausedUntil":null})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeJson(StreakPauseBody{c.until}), QByteArray(c.json));
    // The value is far beyond the range of a 64-bit integer, so encoding must throw rather than
    // write a meaningless number.
    EXPECT_THROW(encodeJson(StreakPauseBody{Date{1e300}}), EncodeError) << "no integer holds it";
}

TEST(ProfileCoding, StreakPauseAnswerFallsBackToTheEmptyStreak)
{
    // Entries are salvaged one by one. A bare text becomes a state without a day, date is accepted
    // in place of day, a numeric state turns into unknown, and the 7 is dropped. Among the used
    // shields, an entry counts only if it yields a non-empty day, so two of the five remain.
    const auto full = decode<StreakPauseResponse>(R"({"streak":{"current":5,"todayDone":true,
        "weekDays":["done",{"day":"2024-05-02","weekday":4,"state":"shield"},{"date":"2024-05-03","state":"off"},7,
                    {"day":"2024-05-04","state":3}],
        "shields":2,"shieldsUsed":["2024-04-30",{"day":"2024-05-01","usedAt":"ieri"},{"usedAt":1},"",9],
        "pausedUntil":1714642200000,"nextShieldIn":"x"}})");
    EXPECT_EQ(full.streak.current, 5);
    EXPECT_TRUE(full.streak.todayDone);
    const QList<MomentumStreakDay> days{
        {QString(), std::nullopt, MomentumDayState::done},
        {"2024-05-02", 4, MomentumDayState::shield},
        {"2024-05-03", std::nullopt, MomentumDayState::off},
        {"2024-05-04", std::nullopt, MomentumDayState::unknown},
    };
    EXPECT_EQ(full.streak.weekDays, days);
    EXPECT_EQ(full.streak.shields, 2);
    EXPECT_EQ(full.streak.shieldsUsed, (QStringList{"2024-04-30", "2024-05-01"}));
    EXPECT_EQ(full.streak.pausedUntil, Date::fromMilliseconds(1714642200000));
    EXPECT_EQ(full.streak.nextShieldIn, std::nullopt);
    // Reading and writing are not symmetrical: the state came in as shield but goes out as
    // shielded.
    EXPECT_TRUE(
        sameJson(encodeJson(full.streak.weekDays[1]), R"({"day":"2024-05-02","weekday":4,"state":"shielded"})"));

    // An answer without a usable streak object gives the empty streak instead of an error, so
    // callers cannot tell the two apart.
    for (const char* answer : {R"({"streak":"x"})", "{}", R"({"streak":null})", R"({"streak":[]})"})
        EXPECT_EQ(decode<StreakPauseResponse>(answer).streak, MomentumStreak{}) << answer;
}

TEST(ProfileCoding, TermsAndMissionRecords)
{
    // The clause acceptance is written as true although the caller supplies only the version.
    EXPECT_EQ(encodeJson(AcceptTermsBody{"2024-05"}), R"({"version":"2024-05","acceptSpecificClauses":true})");
    expectEdits<AcceptTermsResponse>(R"({"ok":true,"termsAcceptedVersion":"2024-05"})",
                                     {{"ok", nullptr, false},
                                      {"ok", R"("true")", false},
                                      {"termsAcceptedVersion", nullptr, true},
                                      {"termsAcceptedVersion", "5", false}});
    EXPECT_EQ(encodeJson(MissionProgressBody{}), "{}");
    // The middle field is unset and leaves no trace, so the evidence follows the mission id
    // directly.
    EXPECT_EQ(encodeJson(MissionProgressBody{QStringLiteral("m-1"), std::nullopt, QStringLiteral("chiamata")}),
              R"({"missionId":"m-1","evidence":"chiamata"})");
}
