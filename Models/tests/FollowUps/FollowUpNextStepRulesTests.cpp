/*
 * Pins down the rules that turn a follow-up step into what its card shows and offers: the counter,
 * the date chips, the last contact line, and the choice between planning and postponing. It also
 * covers applying, which predicts the step after an action, and undoStep, which derives the
 * reverse action from the step as it was before. Two builders supply the steps, with or without a
 * follow-up item. The current moment is passed in, and days are counted in the step's own time
 * zone, so results do not depend on the machine's clock.
 */
#include "Models/FollowUps/FollowUpNextStepRules.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;
namespace NextStepCard = talvo::models::FollowUpNextStepRules;

namespace {

// 2025-03-07 10:00 in Rome (a Friday): today is "2025-03-07" for a step in Europe/Rome.
const Date nextStepRulesNow = Date::fromMilliseconds(1741338000000);

// The day is stored unchecked, so rows can pass dates that do not exist. The fixed id "ai-1" and
// the user's own intent matter later: undo rows show whether they are carried over.
FollowUpNextStep nextStepRulesStep(FollowUpNextStepState state, std::optional<QString> dueDay, qint64 overdueDays = 0)
{
    FollowUpNextStep step;
    step.state = state;
    step.contactId = QStringLiteral("c-1");
    step.dealId = QStringLiteral("d-1");
    step.timezone = QStringLiteral("Europe/Rome");
    // One suggestion is enough to make the later check that suggestions are kept meaningful, since
    // two empty lists would match anyway.
    step.suggestedDueDates = {FollowUpSuggestedDueDate{"2025-03-10", FollowUpSuggestedDueDate::Kind::tomorrow}};
    FollowUpNextStepItem item;
    item.actionItemId = QStringLiteral("ai-1");
    item.dueDay = std::move(dueDay);
    item.overdueDays = overdueDays;
    item.channel = FollowUpChannel::email;
    item.intentKey = FollowUpIntent::callProposal;
    item.intentSource = FollowUpIntentSource::user;
    item.intentReason = QStringLiteral("Ha chiesto una chiamata");
    step.followUp = item;
    return step;
}

// Gives the mismatched case where the state speaks of a follow-up but the step holds no item.
FollowUpNextStep nextStepRulesWithoutItem(FollowUpNextStepState state)
{
    auto step = nextStepRulesStep(state, std::nullopt);
    step.followUp.reset();
    return step;
}

} // namespace

TEST(FollowUpNextStepRules, DayInZoneRollsOverAndUtcDayString)
{
    const QTimeZone rome("Europe/Rome");
    // A day stands for noon in the zone, and excess days roll over: 30 February 2025 is two days
    // past the 28th, so 2 March, and noon in Rome is 11:00 UTC in winter. In July the offset is
    // two hours, hence 10:00.
    EXPECT_EQ(NextStepCard::date("2025-02-30", rome), Date::fromIso8601(QStringLiteral("2025-03-02T11:00:00Z")));
    EXPECT_EQ(NextStepCard::date("2025-07-01", rome), Date::fromIso8601(QStringLiteral("2025-07-01T10:00:00Z")));
    // The month needs two digits; a shorter form is rejected, not padded.
    EXPECT_EQ(NextStepCard::date("2025-7-01", rome), std::nullopt);
    // The day is read in UTC: 23:30 UTC on the 8th is already 00:30 on the 9th in Rome, but the
    // result stays on the 8th.
    EXPECT_EQ(NextStepCard::dayString(Date::fromIso8601(QStringLiteral("2025-03-08T23:30:00Z")).value()), "2025-03-08");
    // Noon keeps the Rome day and the UTC day equal, so the leap day survives the way there and
    // back.
    EXPECT_EQ(NextStepCard::dayString(*NextStepCard::date("2024-02-29", rome)), "2024-02-29");
}

TEST(FollowUpNextStepRules, CounterFollowsStateAndDueDay)
{
    using S = FollowUpNextStepState;
    struct Row {
        FollowUpNextStep step;
        std::optional<NextStepCard::Cap> cap;
    };
    // The counter does not use the rollover seen above. Rolled to 2 March, this planned step would
    // show today; as an unreadable day it gets the same one-day default as a missing one.
    auto unreadable = nextStepRulesStep(S::planned, QStringLiteral("2025-02-30"));
    // A planned step counts forward from 7 March, so 10 March gives 3, and a past day stops at
    // today instead of turning overdue. A due step takes the larger of the days elapsed and the
    // stored overdueDays: from 3 March that is 4 against 1, or 4 against 5. If its day is
    // unreadable the stored 2 stands alone, and with nothing overdue it shows today. Waiting shows
    // sent whatever the day, while none and unknown have no counter.
    const Row rows[] = {
        {nextStepRulesStep(S::planned, QStringLiteral("2025-03-10")), NextStepCard::Cap::inDays(3)},
        {nextStepRulesStep(S::planned, QStringLiteral("2025-03-07")), NextStepCard::Cap::today()},
        {nextStepRulesStep(S::planned, QStringLiteral("2025-03-01")), NextStepCard::Cap::today()},
        {nextStepRulesStep(S::planned, std::nullopt), NextStepCard::Cap::inDays(1)},
        {nextStepRulesWithoutItem(S::planned), NextStepCard::Cap::inDays(1)},
        {unreadable, NextStepCard::Cap::inDays(1)},
        {nextStepRulesStep(S::due, QStringLiteral("2025-03-03"), 1), NextStepCard::Cap::overdue(4)},
        {nextStepRulesStep(S::due, QStringLiteral("2025-03-03"), 5), NextStepCard::Cap::overdue(5)},
        {nextStepRulesStep(S::due, QStringLiteral("2025-03-07"), 0), NextStepCard::Cap::today()},
        {nextStepRulesStep(S::due, QStringLiteral("2025-03-09"), 0), NextStepCard::Cap::today()},
        {nextStepRulesStep(S::due, QStringLiteral("2025-02-30"), 2), NextStepCard::Cap::overdue(2)},
        {nextStepRulesWithoutItem(S::due), NextStepCard::Cap::today()},
        {nextStepRulesStep(S::waiting, QStringLiteral("2025-03-01")), NextStepCard::Cap::sent()},
        {nextStepRulesStep(S::none, QStringLiteral("2025-03-10")), std::nullopt},
        {nextStepRulesStep(S::unknown, QStringLiteral("2025-03-10")), std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NextStepCard::cap(row.step, nextStepRulesNow), row.cap)
            << "state " << int(row.step.state) << " due "
            << (row.step.followUp && row.step.followUp->dueDay ? qPrintable(*row.step.followUp->dueDay) : "-");

    // Today is the step's own: at 2025-03-08 03:00 UTC it is still the 7th in Los Angeles.
    const Date early = Date::fromIso8601(QStringLiteral("2025-03-08T03:00:00Z")).value();
    // In Rome it is already 04:00 on the 8th, so the 9th is one day away; in Los Angeles it is
    // two.
    auto rome = nextStepRulesStep(S::planned, QStringLiteral("2025-03-09"));
    auto losAngeles = rome;
    losAngeles.timezone = QStringLiteral("America/Los_Angeles");
    EXPECT_EQ(NextStepCard::cap(rome, early), NextStepCard::Cap::inDays(1));
    EXPECT_EQ(NextStepCard::cap(losAngeles, early), NextStepCard::Cap::inDays(2));
}

TEST(FollowUpNextStepRules, SuggestionsAndChips)
{
    using K = FollowUpSuggestedDueDate::Kind;
    const QList<FollowUpSuggestedDueDate> raw = {
        {"2025-03-08", K::tomorrow, false, "Domani"}, {"2025-03-08", K::recommended, true, "Consigliato"},
        {"2025-02-30", K::later, true, "Mai"},        {"2025-03-14", K::later, false, "Tra una settimana"},
        {"2025-03-14", K::later, false, "Doppio"},
    };
    // Entries for the same day merge: the first keeps its kind and label, and a recommended flag
    // on a later one is added to it. So 8 March stays "Domani" but becomes recommended. The
    // impossible 30 February and the second 14 March drop out, taking five entries to two.
    const auto normalized = NextStepCard::normalizedSuggestions(raw);
    ASSERT_EQ(normalized.size(), 2);
    EXPECT_EQ(normalized[0], (FollowUpSuggestedDueDate{"2025-03-08", K::tomorrow, true, "Domani"}));
    EXPECT_EQ(normalized[1], raw[3]);
    EXPECT_EQ(NextStepCard::recommendedSuggestion(raw), normalized[0]);
    // The recommendation is looked for after this cleaning: raw[2] is marked recommended, but its
    // day does not exist, and raw[3] is not marked.
    EXPECT_EQ(NextStepCard::recommendedSuggestion({raw[2], raw[3]}), std::nullopt);
    EXPECT_TRUE(NextStepCard::normalizedSuggestions({}).isEmpty());

    struct Row {
        FollowUpSuggestedDueDate suggestion;
        NextStepCard::ChipLabel label;
    };
    // Distance comes first: 0 and 1 days give today and tomorrow whatever the kind. After that, a
    // later suggestion at a whole number of weeks ahead shows weeks, so 14 days give 2, while a
    // recommended one at the same distance shows the weekday. Other distances show the weekday
    // too, as does 28 February, which is exactly seven days back and must not become a week count.
    // An unreadable day leaves the server's label.
    const Row rows[] = {
        {{"2025-03-07", K::recommended, true, "Oggi"}, NextStepCard::ChipLabel::today()},
        {{"2025-03-08", K::later, false, "Sab"}, NextStepCard::ChipLabel::tomorrow()},
        {{"2025-03-21", K::later, false, "x"}, NextStepCard::ChipLabel::inWeeks(2)},
        {{"2025-03-21", K::recommended, false, "x"}, NextStepCard::ChipLabel::weekday("2025-03-21")},
        {{"2025-03-14", K::later, false, "x"}, NextStepCard::ChipLabel::inWeeks(1)},
        {{"2025-03-12", K::later, false, "x"}, NextStepCard::ChipLabel::weekday("2025-03-12")},
        {{"2025-03-06", K::later, false, "x"}, NextStepCard::ChipLabel::weekday("2025-03-06")},
        {{"2025-02-28", K::later, false, "x"}, NextStepCard::ChipLabel::weekday("2025-02-28")},
        {{"2025-02-30", K::later, false, "Fine mese"}, NextStepCard::ChipLabel::server("Fine mese")},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NextStepCard::chipLabel(row.suggestion, "2025-03-07"), row.label) << qPrintable(row.suggestion.date);
}

TEST(FollowUpNextStepRules, LastContactLineAndRoutes)
{
    using C = FollowUpInteractionChannel;
    using D = FollowUpInteractionDirection;
    using L = NextStepCard::LastContactLine;
    const auto at = Date::fromMilliseconds(1741000000000);
    struct Row {
        std::optional<FollowUpNextStepLastContact> contact;
        L line;
    };
    // An inbound contact counts as a reply even on a call. An outbound one reads as sent for
    // WhatsApp and LinkedIn, but a call or an unknown channel is merely touched, and so is a
    // contact whose direction is missing or unknown. A missing time does not change the kind of
    // line.
    const Row rows[] = {
        {std::nullopt, L{L::Kind::never, C::unknown, std::nullopt}},
        {FollowUpNextStepLastContact{C::call, D::inbound, at}, L{L::Kind::replied, C::call, at}},
        {FollowUpNextStepLastContact{C::whatsapp, D::outbound, at}, L{L::Kind::lastSent, C::whatsapp, at}},
        {FollowUpNextStepLastContact{C::linkedin, D::outbound, std::nullopt}, L{L::Kind::lastSent, C::linkedin, {}}},
        {FollowUpNextStepLastContact{C::call, D::outbound, at}, L{L::Kind::touched, C::call, at}},
        {FollowUpNextStepLastContact{C::unknown, D::outbound, at}, L{L::Kind::touched, C::unknown, at}},
        {FollowUpNextStepLastContact{C::email, std::nullopt, at}, L{L::Kind::touched, C::email, at}},
        {FollowUpNextStepLastContact{C::email, D::unknown, at}, L{L::Kind::touched, C::email, at}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(NextStepCard::lastContactLine(row.contact), row.line);

    using S = FollowUpNextStepState;
    auto exhausted = nextStepRulesStep(S::waiting, QStringLiteral("2025-03-01"));
    // This step still has an item with an id, so the flag alone moves it from postponing to
    // planning.
    exhausted.followUp->exhausted = true;
    EXPECT_EQ(NextStepCard::rescheduleRoute(exhausted), NextStepCard::RescheduleRoute::plan());
    EXPECT_EQ(NextStepCard::rescheduleRoute(nextStepRulesStep(S::waiting, std::nullopt)),
              NextStepCard::RescheduleRoute::postpone("ai-1"));
    EXPECT_EQ(NextStepCard::rescheduleRoute(nextStepRulesStep(S::due, std::nullopt)),
              NextStepCard::RescheduleRoute::postpone("ai-1"));
    EXPECT_EQ(NextStepCard::rescheduleRoute(nextStepRulesStep(S::planned, std::nullopt)),
              NextStepCard::RescheduleRoute::postpone("ai-1"));
    // The builder puts an item in this step as well; the state none outweighs it.
    EXPECT_EQ(NextStepCard::rescheduleRoute(nextStepRulesStep(S::none, std::nullopt)),
              NextStepCard::RescheduleRoute::plan());
    EXPECT_EQ(NextStepCard::rescheduleRoute(nextStepRulesWithoutItem(S::due)), NextStepCard::RescheduleRoute::plan());

    // All five steps carry an item, so the answers differ by state alone: planned and due are
    // open, waiting is not.
    EXPECT_TRUE(NextStepCard::isOpen(nextStepRulesStep(S::planned, std::nullopt)));
    EXPECT_TRUE(NextStepCard::isOpen(nextStepRulesStep(S::due, std::nullopt)));
    EXPECT_FALSE(NextStepCard::isOpen(nextStepRulesStep(S::waiting, std::nullopt)));
    EXPECT_FALSE(NextStepCard::isOpen(nextStepRulesStep(S::none, std::nullopt)));
    EXPECT_FALSE(NextStepCard::isOpen(nextStepRulesStep(S::unknown, std::nullopt)));
}

TEST(FollowUpNextStepRules, ApplyingPredictsTheStepAfterEachAction)
{
    using S = FollowUpNextStepState;
    // The four days overdue are there to be cleared; starting from 0, a forgotten reset would go
    // unseen.
    const auto due = nextStepRulesStep(S::due, QStringLiteral("2025-03-03"), 4);

    // Whatever the action, the step keeps what is not its follow-up.
    auto keepsFrame = [&](const FollowUpNextStep& after) {
        return after.contactId == due.contactId && after.dealId == due.dealId
            && after.suggestedDueDates == due.suggestedDueDates && after.timezone == due.timezone;
    };

    const auto closed =
        NextStepCard::applying(NextStepCard::Action::close(FollowUpCloseReason::replied), due, nextStepRulesNow);
    EXPECT_EQ(closed.state, S::none);
    EXPECT_FALSE(closed.followUp);
    EXPECT_TRUE(keepsFrame(closed));

    const auto postponed = NextStepCard::applying(NextStepCard::Action::postpone("2025-03-10"), due, nextStepRulesNow);
    EXPECT_EQ(postponed.state, S::planned);
    // Postponing changes the day and sets overdueDays from 4 to 0; intent, channel and id stay as
    // they were.
    EXPECT_EQ(postponed.followUp, due.followUp->updating(QString("2025-03-10"), 0));
    EXPECT_TRUE(keepsFrame(postponed));
    // The new day decides the state: today or earlier is due, later is planned. Thus 7 and 5 March
    // stay due, where 10 March above became planned.
    EXPECT_EQ(NextStepCard::applying(NextStepCard::Action::postpone("2025-03-07"), due, nextStepRulesNow).state,
              S::due);
    EXPECT_EQ(NextStepCard::applying(NextStepCard::Action::postpone("2025-03-05"), due, nextStepRulesNow).state,
              S::due);

    const auto bare = nextStepRulesWithoutItem(S::planned);
    // With no item there is nothing to move, so the step comes back unchanged, and no item is
    // created for it.
    EXPECT_EQ(NextStepCard::applying(NextStepCard::Action::postpone("2025-03-10"), bare, nextStepRulesNow), bare);

    // Fields that a new attempt has to clear are filled in here, since a field left at its default
    // could not show whether it was reset.
    auto waiting = nextStepRulesStep(S::waiting, QStringLiteral("2025-03-01"), 6);
    waiting.followUp->sentCount = 2;
    waiting.followUp->maxAttempts = 2;
    waiting.followUp->attempt = 2;
    waiting.followUp->lastSentAt = Date::fromMilliseconds(1741000000000);
    waiting.followUp->nextDueDate = Date::fromMilliseconds(1742000000000);
    waiting.followUp->draftPreview = FollowUpDraftPreview{QString("Re"), "Ciao"};
    waiting.followUp->exhausted = true;

    const auto movedWhileWaiting =
        NextStepCard::applying(NextStepCard::Action::postpone("2025-03-10"), waiting, nextStepRulesNow);
    EXPECT_EQ(movedWhileWaiting.state, S::waiting);
    // While waiting, the day moves but the state does not, and overdueDays is left at 6 instead of
    // being reset.
    EXPECT_EQ(movedWhileWaiting.followUp, waiting.followUp->updating(QString("2025-03-10")));
    EXPECT_EQ(movedWhileWaiting.followUp->overdueDays, 6);

    const auto nextAttempt =
        NextStepCard::applying(NextStepCard::Action::plan("2025-03-10"), waiting, nextStepRulesNow);
    EXPECT_EQ(nextAttempt.state, S::planned);
    // Planning from waiting opens the next attempt instead of moving the old one. Its number is
    // sentCount + 1, so 3, and maxAttempts rises from 2 to 3 to make room for it. The id, channel
    // and sending history carry over, but the user's call intent gives way to a gentle nudge
    // chosen by rule. Fields not set here, such as the draft preview, nextDueDate and the
    // exhausted flag, must be back at their defaults.
    FollowUpNextStepItem expected;
    expected.actionItemId = "ai-1";
    expected.channel = FollowUpChannel::email;
    expected.sentCount = 2;
    expected.lastSentAt = waiting.followUp->lastSentAt;
    expected.dueDay = QString("2025-03-10");
    expected.attempt = 3;
    expected.maxAttempts = 3;
    expected.intentKey = FollowUpIntent::gentleNudge;
    expected.intentSource = FollowUpIntentSource::rule;
    EXPECT_EQ(nextAttempt.followUp, expected);
    EXPECT_TRUE(keepsFrame(nextAttempt));

    // Adding 1 to the largest qint64 would overflow, so the attempt stops at that maximum, and the
    // limit of 5 is raised to match. As attempt is still 2 here, this also shows that the number
    // is derived from sentCount.
    waiting.followUp->sentCount = std::numeric_limits<qint64>::max();
    waiting.followUp->maxAttempts = 5;
    const auto saturated = NextStepCard::applying(NextStepCard::Action::plan("2025-03-07"), waiting, nextStepRulesNow);
    EXPECT_EQ(saturated.state, S::due);
    EXPECT_EQ(saturated.followUp->attempt, std::numeric_limits<qint64>::max());
    EXPECT_EQ(saturated.followUp->maxAttempts, std::numeric_limits<qint64>::max());

    const auto fresh = NextStepCard::applying(NextStepCard::Action::plan("2025-03-07"),
                                              nextStepRulesWithoutItem(S::none), nextStepRulesNow);
    EXPECT_EQ(fresh.state, S::due);
    // Without an earlier item, planning creates one that holds the day and defaults, with no
    // channel or intent made up for it.
    FollowUpNextStepItem defaults;
    defaults.dueDay = QString("2025-03-07");
    EXPECT_EQ(fresh.followUp, defaults);
    EXPECT_EQ(NextStepCard::applying(NextStepCard::Action::plan("2025-03-10"), nextStepRulesWithoutItem(S::none),
                                     nextStepRulesNow)
                  .state,
              S::planned);

    // On a step that is already open, planning acts like postponing: the same item moves, and its
    // attempt and intent are kept.
    const auto replanned = NextStepCard::applying(NextStepCard::Action::plan("2025-03-12"), due, nextStepRulesNow);
    EXPECT_EQ(replanned.state, S::planned);
    EXPECT_EQ(replanned.followUp, due.followUp->updating(QString("2025-03-12"), 0));
}

TEST(FollowUpNextStepRules, UndoStepsNeverMoveBeforeToday)
{
    using S = FollowUpNextStepState;
    using U = NextStepCard::UndoStep;
    // Undoing a plan depends on the step before it. If nothing was open (none or waiting), the new
    // item is dropped; if a step was open, it moves back to its old day. Both need the id passed
    // in, and an empty id counts as missing.
    const auto plan = NextStepCard::Action::plan("2025-03-12");
    // Undoing a postponement uses the id passed in, or the item's own "ai-1" when that is missing
    // or empty. Without an item or an old day there is nowhere to go back to.
    const auto postpone = NextStepCard::Action::postpone("2025-03-12");
    // Undoing a close plans the follow-up again, so it works without an id. It needs the old day
    // and an item that is not exhausted.
    const auto close = NextStepCard::Action::close(FollowUpCloseReason::done);
    // Differs from the builder's "ai-1", so the expected values show which of the two ids was
    // used.
    const auto id = std::optional<QString>("ai-9");

    auto exhausted = nextStepRulesStep(S::waiting, QStringLiteral("2025-03-01"));
    exhausted.followUp->exhausted = true;
    // 10 March lies after today and must come back as it is, while the rows with 1 March are
    // lifted to 7 March.
    auto fromRule = nextStepRulesStep(S::due, QStringLiteral("2025-03-10"));
    // Channel and intent return with a close when the user chose the intent. Here the intent came
    // from a rule and the channel is unknown, so the undo names neither.
    fromRule.followUp->intentSource = FollowUpIntentSource::rule;
    fromRule.followUp->channel = FollowUpChannel::unknown;

    struct Row {
        const char* name;
        NextStepCard::Action action;
        FollowUpNextStep step;
        std::optional<QString> id;
        // An empty value means that no undo is available for the row.
        std::optional<U> undo;
    };
    const Row rows[] = {
        {"plan on none", plan, nextStepRulesWithoutItem(S::none), id, U::drop("ai-9")},
        {"plan without id", plan, nextStepRulesWithoutItem(S::none), std::nullopt, std::nullopt},
        {"plan with empty id", plan, nextStepRulesWithoutItem(S::none), QString(), std::nullopt},
        {"plan on waiting", plan, nextStepRulesStep(S::waiting, QStringLiteral("2025-03-01")), id, U::drop("ai-9")},
        {"plan on due", plan, nextStepRulesStep(S::due, QStringLiteral("2025-03-01")), id,
         U::postpone("ai-9", "2025-03-07")},
        {"plan on planned", plan, nextStepRulesStep(S::planned, QStringLiteral("2025-03-09")), id,
         U::postpone("ai-9", "2025-03-09")},
        {"plan on planned without day", plan, nextStepRulesStep(S::planned, std::nullopt), id, std::nullopt},
        {"postpone past due", postpone, nextStepRulesStep(S::due, QStringLiteral("2025-03-01")), id,
         U::postpone("ai-9", "2025-03-07")},
        {"postpone without id", postpone, nextStepRulesStep(S::due, QStringLiteral("2025-03-09")), std::nullopt,
         U::postpone("ai-1", "2025-03-09")},
        {"postpone with empty id", postpone, nextStepRulesStep(S::due, QStringLiteral("2025-03-09")), QString(),
         U::postpone("ai-1", "2025-03-09")},
        {"postpone without day", postpone, nextStepRulesStep(S::due, std::nullopt), id, std::nullopt},
        {"postpone without item", postpone, nextStepRulesWithoutItem(S::due), id, std::nullopt},
        {"close user intent", close, nextStepRulesStep(S::due, QStringLiteral("2025-03-01")), id,
         U::plan("2025-03-07", FollowUpChannel::email, FollowUpIntent::callProposal)},
        {"close rule intent", close, fromRule, id, U::plan("2025-03-10", std::nullopt, std::nullopt)},
        {"close exhausted", close, exhausted, id, std::nullopt},
        {"close waiting", close, nextStepRulesStep(S::waiting, QStringLiteral("2025-03-09")), std::nullopt,
         U::plan("2025-03-09", FollowUpChannel::email, FollowUpIntent::callProposal)},
        {"close without day", close, nextStepRulesStep(S::due, std::nullopt), id, std::nullopt},
        {"close without item", close, nextStepRulesWithoutItem(S::due), id, std::nullopt},
    };
    // The step passed in is the one from before the action, because its day is where the undo has
    // to lead.
    for (const auto& row : rows)
        EXPECT_EQ(NextStepCard::undoStep(row.action, row.step, row.id, nextStepRulesNow), row.undo) << row.name;
}
