/*
 * Checks the rules that turn a contact's history and sync status into what its detail view can
 * offer: a follow-up suggestion, a sync action, the latest real contact and the activity filters.
 * Each rule is a static function fed with plain values, and the current time and zone are passed
 * in, so results do not depend on the machine's clock. Small builders create the timeline items,
 * and most tests walk a table of inputs and expected answers.
 */
#include "Models/ContactHygiene/ContactDetailRules.h"
#include "Support/Coding/WireText.h"

#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

// Takes wall-clock time in Rome. The named zone picks the offset valid on that date, +1 hour
// before the March change and +2 after it, which a fixed offset could not do.
Date romeTime(int year, int month, int day, int hour, int minute)
{
    return Date::fromQDateTime(
        QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone(QByteArrayLiteral("Europe/Rome"))));
}

// Sets just the id, type and time; other fields keep their defaults. The timeline item reports its
// id with an "i_" prefix, as the latest-contact test shows.
TimelineItem detailInteraction(const char* id, InteractionType type, double seconds)
{
    TimelineInteraction row;
    row.id = QString::fromUtf8(id);
    row.type = type;
    row.occurredAt = Date::fromSecondsSince1970(seconds);
    return TimelineItem{row};
}

// A transcript carries no interaction type, and its item id gets the prefix "t_".
TimelineItem detailTranscript(const char* id, double seconds)
{
    TimelineTranscript row;
    row.id = QString::fromUtf8(id);
    row.occurredAt = Date::fromSecondsSince1970(seconds);
    return TimelineItem{row};
}

} // namespace

TEST(ContactFollowUpSuggestion, CountsCalendarDaysInTheGivenZoneAcrossDaylightSaving)
{
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    // Summer time begins on 30 March 2025: the days before "now" are one hour short.
    talvo::testing::TestClock clock(romeTime(2025, 4, 2, 0, 1));
    using Anchor = ContactFollowUpSuggestion::Anchor;
    struct Case {
        const char* label;
        Date last;
        std::optional<ContactFollowUpSuggestion> expected;
    };
    // Five calendar days is the smallest gap that yields a suggestion. From 28 March 23:59 to 2
    // April 00:01 only 3 days, 23 hours and 2 minutes pass, yet five dates are crossed, so
    // dividing elapsed seconds by 24 hours would miss it. Today and future dates give nothing.
    const Case cases[] = {
        {"23:59 five days ago", romeTime(2025, 3, 28, 23, 59), ContactFollowUpSuggestion{5, Anchor::call}},
        {"00:00 five days ago", romeTime(2025, 3, 28, 0, 0), ContactFollowUpSuggestion{5, Anchor::call}},
        {"23:59 four days ago", romeTime(2025, 3, 29, 23, 59), std::nullopt},
        {"00:01 today", romeTime(2025, 4, 2, 0, 1), std::nullopt},
        {"ten days ago", romeTime(2025, 3, 23, 12, 0), ContactFollowUpSuggestion{10, Anchor::call}},
        {"in the future", romeTime(2025, 4, 20, 12, 0), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContactFollowUpSuggestion::make(c.last, InteractionType::call, false, clock.now(), rome), c.expected)
            << c.label;

    // 23:30 UTC on 27 March is already the 28th in Rome.
    EXPECT_EQ(ContactFollowUpSuggestion::make(
                  Date::fromQDateTime(QDateTime(QDate(2025, 3, 27), QTime(23, 30), QTimeZone::utc())),
                  InteractionType::call, false, clock.now(), rome),
              (ContactFollowUpSuggestion{5, Anchor::call}));
    // Without a last contact there is nothing to count from, so even the forced meeting flag, true
    // here, produces no suggestion.
    EXPECT_EQ(ContactFollowUpSuggestion::make(std::nullopt, InteractionType::call, true, clock.now(), rome),
              std::nullopt);

    // The clock now reads 3 April 00:01. The contact of 29 March 23:59, four days old in the table
    // above, reaches five without any change to the contact itself.
    clock.advance(std::chrono::hours(24));
    EXPECT_EQ(
        ContactFollowUpSuggestion::make(romeTime(2025, 3, 29, 23, 59), InteractionType::call, false, clock.now(), rome),
        (ContactFollowUpSuggestion{5, Anchor::call}));
}

TEST(ContactFollowUpSuggestion, AnchorFollowsTheLastTypeUnlessAMeetingIsForced)
{
    using Anchor = ContactFollowUpSuggestion::Anchor;
    const QTimeZone rome(QByteArrayLiteral("Europe/Rome"));
    // Nine days lie between the two dates, well past the threshold. The loop below dereferences
    // the result unchecked and relies on that.
    const Date now = romeTime(2025, 6, 10, 9, 0);
    const Date last = romeTime(2025, 6, 1, 9, 0);
    // WhatsApp and LinkedIn share the message anchor, while a note falls back to the general
    // contact anchor.
    const std::pair<InteractionType, Anchor> cases[] = {
        {InteractionType::call, Anchor::call},        {InteractionType::meeting, Anchor::meeting},
        {InteractionType::email, Anchor::email},      {InteractionType::whatsapp, Anchor::message},
        {InteractionType::linkedin, Anchor::message}, {InteractionType::note, Anchor::contact},
    };
    for (const auto& [type, anchor] : cases) {
        EXPECT_EQ(ContactFollowUpSuggestion::make(last, type, false, now, rome)->anchor, anchor) << wireText(type);
        // The flag wins over every type in the table, including those that have an anchor of their
        // own.
        EXPECT_EQ(ContactFollowUpSuggestion::make(last, type, true, now, rome)->anchor, Anchor::meeting)
            << wireText(type);
    }
}

TEST(ContactSyncActions, ActionByStateAndErrorCode)
{
    using S = ContactSyncState;
    using A = ContactSyncAction;
    using E = ContactSyncErrorCode;
    struct Case {
        S state;
        std::optional<E> code;
        std::optional<A> sync;
        std::optional<A> attention;
        bool pushes;
    };
    // The error code matters only in the error state: scopeMissing turns retry into reconnect
    // there but has no effect under unknown. An account mismatch offers no action at all. In sync
    // is the one row where the two actions differ, since an update is possible but needs no
    // attention. Send, update and retry push the contact; connect and reconnect do not.
    const Case cases[] = {
        {S::notConnected, std::nullopt, A::connect, A::connect, false},
        {S::unlinked, std::nullopt, A::send, A::send, true},
        {S::inSync, std::nullopt, A::update, std::nullopt, true},
        {S::pendingLocal, std::nullopt, A::update, A::update, true},
        {S::needsReconnect, std::nullopt, A::reconnect, A::reconnect, false},
        {S::error, std::nullopt, A::retry, A::retry, true},
        {S::error, E::rateLimited, A::retry, A::retry, true},
        {S::error, E::unknown, A::retry, A::retry, true},
        {S::error, E::scopeMissing, A::reconnect, A::reconnect, false},
        {S::error, E::needsReconnect, A::reconnect, A::reconnect, false},
        {S::error, E::accountMismatch, std::nullopt, std::nullopt, false},
        {S::off, std::nullopt, std::nullopt, std::nullopt, false},
        {S::syncing, std::nullopt, std::nullopt, std::nullopt, false},
        {S::conflict, std::nullopt, std::nullopt, std::nullopt, false},
        {S::remoteDeleted, std::nullopt, std::nullopt, std::nullopt, false},
        {S::unknown, E::scopeMissing, std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        ContactSyncStatus status;
        status.state = c.state;
        // Rows without a code leave the error unset, so the first error row also proves that a
        // missing error detail still leads to retry.
        if (c.code)
            status.error = ContactSyncError{*c.code, QString(), std::nullopt};
        EXPECT_EQ(ContactSyncActions::syncAction(status), c.sync) << wireText(c.state);
        EXPECT_EQ(ContactSyncActions::attentionAction(status), c.attention) << wireText(c.state);
        EXPECT_EQ(ContactSyncActions::actionPushesContact(status), c.pushes) << wireText(c.state);
    }
}

TEST(ContactLastContact, LatestRealContactFirstOfTies)
{
    EXPECT_EQ(ContactLastContact::latest({}), std::nullopt);
    // Notes are not contact with the person, so a timeline holding nothing else has no latest
    // contact.
    EXPECT_EQ(ContactLastContact::latest({detailInteraction("n1", InteractionType::note, 900),
                                          detailInteraction("n2", InteractionType::note, 100)}),
              std::nullopt);

    // The note at 900 is the newest entry but is passed over, leaving the transcript and the mail
    // tied at 500.
    const QList<TimelineItem> timeline{
        detailInteraction("old", InteractionType::call, 100),
        detailTranscript("t", 500),
        detailInteraction("mail", InteractionType::email, 500),
        detailInteraction("note", InteractionType::note, 900),
    };
    EXPECT_EQ(ContactLastContact::latest(timeline)->id(), QStringLiteral("t_t"));
    // Reversing the tied pair changes the winner, which shows that list position decides and not
    // the kind of item.
    const QList<TimelineItem> swapped{timeline[2], timeline[1], timeline[0]};
    EXPECT_EQ(ContactLastContact::latest(swapped)->id(), QStringLiteral("i_mail"));
}

TEST(ContactActivityFilter, MatchesAndAvailableFilters)
{
    using F = ContactActivityFilter;
    const auto transcript = detailTranscript("t", 1);
    struct Case {
        TimelineItem item;
        QList<F> matching;
    };
    // An item matches the all filter plus exactly one other. A transcript counts as a meeting.
    const Case cases[] = {
        {transcript, {F::all, F::meeting}},
        {detailInteraction("a", InteractionType::email, 1), {F::all, F::email}},
        {detailInteraction("a", InteractionType::call, 1), {F::all, F::call}},
        {detailInteraction("a", InteractionType::meeting, 1), {F::all, F::meeting}},
        {detailInteraction("a", InteractionType::note, 1), {F::all, F::note}},
        {detailInteraction("a", InteractionType::whatsapp, 1), {F::all, F::message}},
        {detailInteraction("a", InteractionType::linkedin, 1), {F::all, F::message}},
    };
    for (const auto& c : cases) {
        QList<F> matching;
        // Matches are gathered in the order of allCases and compared as a list, so that order is
        // part of the expectation, also for available below.
        for (const F filter : allCases<F>())
            if (ContactActivityFilters::matches(filter, c.item))
                matching.append(filter);
        EXPECT_EQ(matching, c.matching) << c.item.id().toStdString();
        EXPECT_EQ(ContactActivityFilters::available({c.item}), c.matching) << c.item.id().toStdString();
    }
    // The all filter is offered even for an empty timeline.
    EXPECT_EQ(ContactActivityFilters::available({}), QList<F>{F::all});
    // The result follows filter order, not timeline order: linkedin comes first in the input, but
    // message comes last in the answer.
    EXPECT_EQ(ContactActivityFilters::available({detailInteraction("a", InteractionType::linkedin, 1), transcript,
                                                 detailInteraction("b", InteractionType::email, 1)}),
              (QList<F>{F::all, F::email, F::meeting, F::message}));
    EXPECT_EQ(caseFromWire<F>(QStringLiteral("message")), F::message);
    // Wire text must match exactly, including case.
    EXPECT_EQ(caseFromWire<F>(QStringLiteral("All")), std::nullopt);
}
