/*
 * Checks the two steps of a live transcript's verdict: decide turns the facts of a recording into
 * a pair of flags, partial and deliver as text, and applyTo writes that pair onto a meeting. The
 * rules are tried in order, so the cases pair facts that would lead to different verdicts if the
 * order changed.
 */
#include "MeetingLibrary/LiveTranscriptVerdict.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <gtest/gtest.h>

namespace talvo::library {

TEST(LiveTranscriptVerdictRules, FirstMatchingRuleWins)
{
    using Facts = LiveTranscriptVerdict::Facts;
    // No rule against the transcript matches these facts; each case copies them and changes just
    // what its name says.
    const Facts whole{true, true, true, false, false, {}};
    auto with = [&](auto change) {
        Facts facts = whole;
        change(facts);
        return facts;
    };
    struct Case {
        const char* name;
        Facts facts;
        LiveTranscriptVerdict expected;
    };
    const Case cases[] = {
        {"whole on-device transcript", whole, {false, true}},
        {"server engine, even whole", with([](Facts& f) { f.onDeviceEngine = false; }), {false, false}},
        {"server engine without segments",
         with([](Facts& f) {
             // Without segments an on-device transcript is partial, {true, false}. The engine rule
             // comes first, so here the result stays {false, false}.
             f.onDeviceEngine = false;
             f.hasSegments = false;
         }),
         {false, false}},
        {"no segment", with([](Facts& f) { f.hasSegments = false; }), {true, false}},
        {"live transcription timed out", with([](Facts& f) { f.liveTimedOut = true; }), {true, false}},
        {"a track ended early", with([](Facts& f) { f.trackEndedEarly = true; }), {true, false}},
        {"losses of exactly one second",
         with([](Facts& f) {
             // 0.25 + 0.5 + 0.25 is exactly 1.0 in binary, so this tests the limit itself: one
             // second of loss in total is still accepted.
             f.losses = {0.25, 0.5, 0.25};
         }),
         {false, true}},
        {"losses of 1.01 s",
         with([](Facts& f) {
             f.losses = {0.5, 0.5, 0.01};
         }),
         {true, false}},
        {"losses without a live session are not looked at",
         with([](Facts& f) {
             // The losses add up to 15 s, far over the limit, and still do not count.
             f.liveSessionRan = false;
             f.losses = {5, 5, 5};
         }),
         {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LiveTranscriptVerdict::decide(c.facts), c.expected);
    }
}

TEST(LiveTranscriptVerdictRules, ApplyingClearsAnEarlierPartialAndAlwaysWritesDelivery)
{
    const StoredMeetingPtr meeting =
        StoredMeeting::make(QStringLiteral("6F1C2B0E-3D4A-4E5B-8C9D-0A1B2C3D4E5F"), QStringLiteral("Demo"),
                            Date::fromMilliseconds(1'700'000'000'000), QStringLiteral("it"), std::nullopt);

    // Sets partial first, so that the second verdict has something to clear.
    LiveTranscriptVerdict{true, false}.applyTo(*meeting);
    EXPECT_EQ(meeting->liveTranscriptPartial(), std::optional<bool>(true));
    EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(false));

    LiveTranscriptVerdict{false, true}.applyTo(*meeting);
    EXPECT_EQ(meeting->liveTranscriptPartial(), std::nullopt); // cleared, never written as false
    EXPECT_EQ(meeting->deliverAsText(), std::optional<bool>(true));
}

} // namespace talvo::library
