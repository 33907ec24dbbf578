/*
 * Checks how a meeting time is found in an Italian e-mail reply, chosen by default, worded in a
 * confirmation and stored as JSON. The current time is passed in as an argument, so results do not
 * depend on the day the tests run. Slots are instants but are written and compared as Rome
 * wall-clock times, which makes the daylight saving change part of the rules. Quoted history is
 * cut before a reply is searched, and the tests check both the cutting and its effect on the
 * suggestion.
 */
#include "Models/Today/MeetingSlot.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;

namespace {

// Names Rome explicitly so the expected instants are the same on a machine in another time zone.
// The day must exist, since QDate does not carry 30 February over into March; the overflow checks
// therefore pass the real date here.
Date meetingSlotRome(int year, int month, int day, int hour, int minute = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Rome")));
}

// "2025-03-06 15:00 time" or "none", for readable table rows.
std::string describeMeetingSlot(const std::optional<MeetingSlotSuggestion>& suggestion)
{
    if (!suggestion)
        return "none";
    // Converts to Rome before formatting, so the text does not depend on the zone in which the
    // date is handed back.
    const QDateTime local = suggestion->startAt.toQDateTime().toTimeZone(QTimeZone("Europe/Rome"));
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString() + (suggestion->hasTime ? " time" : " day");
}

} // namespace

// The suffix in the expected text tells whether an hour was understood. A day alone is put at
// 10:00 and marked "day", whereas a time or a part of the day such as "pomeriggio" gives "time".
// "oggi" by itself gives nothing at noon, when 10:00 has already gone by.
TEST(MeetingSlotSuggestions, ReadsItalianDaysAndTimes)
{
    ASSERT_EQ(MeetingSlot::timeZone().id(), QByteArray("Europe/Rome"));
    // Every relative day below is counted from this Wednesday noon, so changing it would
    // invalidate the whole table.
    const Date now = meetingSlotRome(2025, 3, 5, 12); // a Wednesday
    // "alle 3" is taken as 15:00 unless the morning is named, while "alle 8" stays 08:00. A past
    // date without a year moves to the next one, so 4/3 becomes 2026, but with its year given it
    // yields none. 31/4 rolls over to 1 May, while 32/4 is rejected and the search goes on to
    // "venerdì". 31 February becomes 3 March, which is past in 2025 and so lands on 3 March 2026.
    // The current weekday means a week later. An impossible hour such as 25 is ignored, and the
    // day or part of day still counts.
    const struct {
        const char* text;
        const char* slot;
    } rows[] = {
        {"", "none"},
        {"ci sentiamo presto", "none"},
        {"Domani va bene", "2025-03-06 10:00 day"},
        {"domani alle 3", "2025-03-06 15:00 time"},
        {"domani alle 3 di mattina", "2025-03-06 03:00 time"},
        {"domani alle 8", "2025-03-06 08:00 time"},
        {"dopodomani pomeriggio", "2025-03-07 15:00 time"},
        {"domani sera", "2025-03-06 18:00 time"},
        {"stasera", "2025-03-05 15:00 time"},
        {"oggi", "none"},
        {"oggi alle 17:30", "2025-03-05 17:30 time"},
        {"il 4/3", "2026-03-04 10:00 day"},
        {"il 4/3/25", "none"},
        {"10-03-2025 alle 9.30", "2025-03-10 09:30 time"},
        {"31/4", "2025-05-01 10:00 day"},
        {"32/4 oppure venerdì", "2025-03-07 10:00 day"},
        {"12 marzo", "2025-03-12 10:00 day"},
        {"3 marzo", "2026-03-03 10:00 day"},
        {"31 febbraio", "2026-03-03 10:00 day"},
        {"mercoledì", "2025-03-12 10:00 day"},
        {"lunedi", "2025-03-10 10:00 day"},
        {"LUNEDÌ alle 11", "2025-03-10 11:00 time"},
        {"domenica o lunedì", "2025-03-09 10:00 day"},
        {"lunedìx", "none"},
        {"sabato alle 10 e mezza", "2025-03-08 10:30 time"},
        {"giovedì alle 10 e un quarto", "2025-03-06 10:15 time"},
        {"giovedì ore 15.45", "2025-03-06 15:45 time"},
        {"giovedì alle 25", "2025-03-06 10:00 day"},
        {"giovedì alle 25 pomeriggio", "2025-03-06 15:00 time"},
        {"giovedì 9:75 mattina", "2025-03-06 10:00 time"},
        {"giovedì verso le 9", "2025-03-06 09:00 time"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(describeMeetingSlot(MeetingSlot::suggestion(QString::fromUtf8(row.text), now)), row.slot) << row.text;
    // No text at all behaves like text without a date.
    EXPECT_EQ(MeetingSlot::suggestion(std::nullopt, now), std::nullopt);
}

TEST(MeetingSlotSuggestions, CutsTheQuotedHistory)
{
    const Date now = meetingSlotRome(2025, 3, 5, 12);
    // The cut falls at the start of the line that opens the quotation, so the newlines before it
    // stay in the kept text. The spaces in front of an indented ">" go with the quote. Text
    // without a quotation comes back unchanged.
    const struct {
        const char* text;
        const char* kept;
    } rows[] = {
        {"Va bene giovedì.\n\nIl giorno mar 4 mar 2025 alle 10:00 Anna ha scritto:\n> domani?", "Va bene giovedì.\n\n"},
        {"Ok\nOn Tue, Mar 4, 2025 Anna wrote:\nsee you", "Ok\n"},
        {"Perfetto\nDa: Anna\nA: Luca", "Perfetto\n"},
        {"Sì\n----- Messaggio originale -----\ndomani", "Sì\n"},
        {"Sì\n  > citato", "Sì\n"},
        {"nessuna citazione", "nessuna citazione"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MeetingSlot::stripQuotedReply(QString::fromUtf8(row.text)), QString::fromUtf8(row.kept)) << row.text;
    // Both the "4 marzo" in the header line and the "domani" below it would match if the history
    // were searched, so nullopt shows that it is removed first.
    EXPECT_EQ(MeetingSlot::suggestion(QStringLiteral("Grazie.\nIl giorno 4 marzo Anna ha scritto:\ndomani"), now),
              std::nullopt);
}

TEST(MeetingSlotDefaults, NextWorkingDayAtTen)
{
    // Friday, Saturday and Sunday all lead to Monday at 10:00, and the hour of now has no
    // influence. In the last row the clocks go forward on Sunday 30 March; adding fixed 24-hour
    // days would arrive at 11:00 instead of 10:00.
    const struct {
        Date now;
        Date slot;
    } rows[] = {
        {meetingSlotRome(2025, 3, 5, 12), meetingSlotRome(2025, 3, 6, 10)},
        {meetingSlotRome(2025, 3, 7, 18), meetingSlotRome(2025, 3, 10, 10)},
        {meetingSlotRome(2025, 3, 8, 9), meetingSlotRome(2025, 3, 10, 10)},
        {meetingSlotRome(2025, 3, 9, 23, 30), meetingSlotRome(2025, 3, 10, 10)},
        {meetingSlotRome(2025, 3, 28, 12), meetingSlotRome(2025, 3, 31, 10)}, // across the clock change
    };
    for (const auto& row : rows)
        EXPECT_EQ(MeetingSlot::defaultSlot(row.now), row.slot) << row.now.iso8601().toStdString();
    EXPECT_EQ(MeetingSlot::date(2025, 3, 30, 10, 0), meetingSlotRome(2025, 3, 30, 10));
    EXPECT_EQ(MeetingSlot::date(2025, 3, 30, 2, 30), meetingSlotRome(2025, 3, 30, 3, 30)); // the skipped hour
    // Days past the end of a month carry over: February 2024 has 29 days, so the 30th is 1 March,
    // and 32 December is 1 January of the next year.
    EXPECT_EQ(MeetingSlot::date(2024, 2, 30, 9, 0), meetingSlotRome(2024, 3, 1, 9));
    EXPECT_EQ(MeetingSlot::date(2025, 12, 32, 9, 0), meetingSlotRome(2026, 1, 1, 9));
}

TEST(MeetingSlotConfirmation, WordsTheMessageInBothLanguages)
{
    const Date slot = meetingSlotRome(2025, 3, 10, 15);
    // The flag selects English. Both languages use the 24-hour clock, and the weekday follows from
    // the date.
    EXPECT_EQ(MeetingSlot::slotText(slot, false), QStringLiteral("lunedì 10 marzo alle 15:00"));
    EXPECT_EQ(MeetingSlot::slotText(slot, true), QStringLiteral("Monday, March 10 at 15:00"));
    // The name is trimmed before it is used. The bracketed link text is part of the expected
    // message exactly as written.
    EXPECT_EQ(MeetingSlot::confirmationText(QStringLiteral(" Mario\n"), slot, false),
              QStringLiteral("Ciao Mario,\n\nti confermo la call di lunedì 10 marzo alle 15:00. Ti ho mandato "
                             "l'invito sul calendario, questo è il link per collegarti: [link Meet]\n\nA presto,"));
    EXPECT_EQ(MeetingSlot::confirmationText(QStringLiteral("Mario"), slot, true),
              QStringLiteral("Hi Mario,\n\nconfirming our call on Monday, March 10 at 15:00 (Italian time). I've sent "
                             "you the calendar invite; here is the link to join: [link Meet]\n\nTalk soon,"));
    // With a blank or missing name the greeting closes up to "Ciao," or "Hi,", leaving no space
    // before the comma.
    EXPECT_TRUE(MeetingSlot::confirmationText(QStringLiteral("   "), slot, false).startsWith(QLatin1String("Ciao,\n")));
    EXPECT_TRUE(MeetingSlot::confirmationText(std::nullopt, slot, true).startsWith(QLatin1String("Hi,\n")));
}

TEST(MeetingSlotSuggestionRecord, ReadsStartAtStrictly)
{
    using talvo::models::testing::decode;
    using talvo::models::testing::decodeFailure;
    const Date expected = Date::fromSecondsSince1970(1741604400); // 2025-03-10T11:00:00Z
    // The same instant is accepted in UTC, with a fraction, with an offset (12:00+01:00 is 11:00
    // UTC) and as milliseconds. hasTime is lenient: missing, null or of the wrong type, it counts
    // as true.
    const struct {
        const char* json;
        bool hasTime;
    } accepted[] = {
        {R"({"startAt":"2025-03-10T11:00:00Z","hasTime":false})", false},
        {R"({"startAt":"2025-03-10T11:00:00.000Z"})", true},
        {R"({"startAt":"2025-03-10T12:00:00+01:00","hasTime":null})", true},
        {R"({"startAt":1741604400000,"hasTime":"no","extra":1})", true},
        {R"({"startAt":"2025-03-10T11:00:00Z","hasTime":true})", true},
    };
    for (const auto& row : accepted) {
        const auto value = decode<MeetingSlotSuggestion>(row.json);
        EXPECT_EQ(value.startAt, expected) << row.json;
        EXPECT_EQ(value.hasTime, row.hasTime) << row.json;
    }
    // Text without a zone is refused because it does not name one instant, and so are a bare date,
    // a slashed date and a space in place of the T.
    for (const char* json : {R"({"startAt":"2025-03-10T11:00:00"})", R"({"startAt":"2025-03-10"})",
                             R"({"startAt":"10/03/2025 11:00"})", R"({"startAt":"2025-03-10 11:00:00Z"})"}) {
        const auto error = decodeFailure<MeetingSlotSuggestion>(json);
        EXPECT_EQ(error.message(), QStringLiteral("startAt non ISO8601")) << json;
        EXPECT_TRUE(error.path().contains(QLatin1String("startAt"))) << json;
    }
    // An explicit null is reported as missing, while a value of another type is reported as
    // wrongType.
    EXPECT_EQ(decodeFailure<MeetingSlotSuggestion>(R"({"hasTime":true})").kind(), DecodeError::Kind::missing);
    EXPECT_EQ(decodeFailure<MeetingSlotSuggestion>(R"({"startAt":null})").kind(), DecodeError::Kind::missing);
    EXPECT_EQ(decodeFailure<MeetingSlotSuggestion>(R"({"startAt":true})").kind(), DecodeError::Kind::wrongType);
    EXPECT_EQ(decodeFailure<MeetingSlotSuggestion>(R"([1])").kind(), DecodeError::Kind::wrongType);

    const MeetingSlotSuggestion value{expected, false};
    // Writing uses milliseconds, not ISO text, so reading must go on accepting numbers for the
    // round trip below to hold.
    EXPECT_EQ(encodeJson(value), QByteArray(R"({"startAt":1741604400000,"hasTime":false})"));
    EXPECT_EQ(decode<MeetingSlotSuggestion>(encodeJson(value)), value);
}
