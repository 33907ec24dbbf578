/*
 * Covers the calendar parts that a briefing is built from: all-day entries, the agendas that hold
 * them, the next busy day and timed events. Entries and agendas are read leniently, with a title
 * or a date as the one thing they may insist on, while timed events reject a wrong type in the
 * fields tried here. The agenda's answers, such as what to list or whether the day is quiet, are
 * derived from its entries each test supplies. Round trips confirm that defaults filled in while
 * reading survive writing.
 */
#include "Models/Briefing/BriefingCalendar.h"

#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

// Has no matched deal, so the tests can add one or damage a single field and know what caused the
// result.
const QByteArray kCalendarEvent = R"({"id":"e1","title":"Demo Rossi","start":"2024-05-02T10:00:00+02:00",
  "end":"2024-05-02T11:00:00+02:00","attendees":["anna@rossi.it"],"link":"https://meet.example/abc"})";

// An entry needs a title; its other fields fall back separately, and the default of listed depends
// on the kind.
TEST(BriefingAllDayEntryDecoding, FieldsFallBackOneByOne)
{
    struct Case {
        const char* json;
        BriefingAllDayEntry expected;
    };
    using K = BriefingAllDayKind;
    // The expected values are positional: kind, title, dealId, day, of, isFair, listed, quietDay.
    // Without a boolean listed, noise is hidden and the other kinds tried here are shown, so the
    // text "true" on a noise entry still gives false, while null on a holiday gives true. A stated
    // boolean wins over the kind. Numbers must be whole and booleans real: day "2", day 1.5 and
    // isFair 1 all end up unset, while of 3 is kept.
    const Case cases[] = {
        {R"({"title":"Ferragosto","kind":"holiday"})",
         {K::holiday, "Ferragosto", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":"Promemoria","kind":"noise"})",
         {K::noise, "Promemoria", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}},
        {R"({"title":"Promemoria","kind":"noise","listed":true})",
         {K::noise, "Promemoria", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":"Promemoria","kind":"noise","listed":"true"})",
         {K::noise, "Promemoria", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}},
        {R"({"title":"Ferie","kind":"holiday","listed":null})",
         {K::holiday, "Ferie", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":"Altro","kind":"other","listed":false})",
         {K::other, "Altro", std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt}},
        {R"({"title":"Solo titolo"})",
         {K::unknown, "Solo titolo", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":"Numero","kind":5})",
         {K::unknown, "Numero", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":"Maiuscole","kind":"Holiday"})",
         {K::unknown, "Maiuscole", std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt}},
        {R"({"title":" ","kind":"multi_day","day":"2","of":3,"isFair":true,"quietDay":"sì"})",
         {K::multiDay, " ", std::nullopt, std::nullopt, 3, true, true, std::nullopt}},
        {R"({"title":"Scadenza","kind":"deal_deadline","dealId":"d1","day":1.5,"isFair":1,"quietDay":false})",
         {K::dealDeadline, "Scadenza", "d1", std::nullopt, std::nullopt, std::nullopt, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto entry = decode<BriefingAllDayEntry>(QByteArray(c.json));
        EXPECT_EQ(entry, c.expected);
        // The listed value worked out from the kind is written as a plain boolean, so the second
        // reading takes it as stated and reaches the same entry.
        EXPECT_EQ(decode<BriefingAllDayEntry>(encodeJson(entry)), entry);
    }
    // Even an entry with nothing but a title writes its kind and listed, while the unset optional
    // fields leave no key.
    EXPECT_EQ(testing::encodedKeys(decode<BriefingAllDayEntry>(R"({"title":"Ferie"})")),
              (QStringList{"kind", "title", "listed"}));

    // An empty, missing, null or numeric title gives the same path and message, so a caller need
    // not tell the cases apart. A title of one space is accepted, as the table above shows.
    for (const char* json : {R"({"title":"","kind":"holiday"})", R"({"kind":"holiday","listed":true})",
                             R"({"title":null})", R"({"title":7})"}) {
        SCOPED_TRACE(json);
        const DecodeError error = decodeFailure<BriefingAllDayEntry>(QByteArray(json));
        EXPECT_EQ(error.path(), QStringLiteral("title"));
        EXPECT_EQ(error.message(), QStringLiteral("evento senza titolo"));
    }
}

// Both parts are required: the deadline kind and a deal id that is not empty. An empty id is
// treated like a missing one, since it could not lead to a deal.
TEST(BriefingAllDayEntryRules, LinkedDealDeadlineNeedsADeal)
{
    using K = BriefingAllDayKind;
    // Fixes the other fields so that the kind and the deal id are the only things that vary.
    const auto entry = [](K kind, std::optional<QString> dealId) {
        return BriefingAllDayEntry{kind, "x", dealId, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt};
    };
    EXPECT_TRUE(entry(K::dealDeadline, "d1").isLinkedDealDeadline());
    EXPECT_FALSE(entry(K::dealDeadline, "").isLinkedDealDeadline());
    EXPECT_FALSE(entry(K::dealDeadline, std::nullopt).isLinkedDealDeadline());
    EXPECT_FALSE(entry(K::holiday, "d1").isLinkedDealDeadline());
}

// The reads below are computed from the entries that survive decoding, so a dropped entry has no
// influence on them.
TEST(BriefingAgendaReads, DerivedFromTheEntries)
{
    const auto agenda = decode<BriefingAgenda>(R"({"allDay":[
        {"title":"Nascosto","kind":"other","listed":false},
        {"title":"","kind":"holiday"},
        {"title":"Mostrato","kind":"other","listed":true},
        {"title":"Festa","kind":"holiday","listed":false}]})");
    // The entry with the empty title is dropped, leaving three. One is listed, "Mostrato". Two are
    // hidden, but hiddenOtherCount is 1 because "Festa" is a holiday and not of kind other.
    ASSERT_EQ(agenda.allDay.size(), 3);
    ASSERT_EQ(agenda.listedEntries().size(), 1);
    EXPECT_EQ(agenda.listedEntries().at(0).title, QStringLiteral("Mostrato"));
    EXPECT_EQ(agenda.hiddenOtherCount(), 1);
    // No entry states quietDay, yet the day is quiet with the holiday "Festa" in it, although that
    // entry is not listed. Hiding an entry does not cancel its effect on the day.
    EXPECT_TRUE(agenda.isQuietDay());
    EXPECT_FALSE(agenda.fairEntry());

    const auto fair = decode<BriefingAgenda>(R"({"allDay":[
        {"title":"Senza"},{"title":"No","isFair":false},{"title":"Fiera A","isFair":true,"quietDay":false},
        {"title":"Fiera B","isFair":true}]})");
    // The first entry whose isFair is true wins in list order: "Senza" has no value and "No" has
    // false, so "Fiera A" is chosen before "Fiera B".
    ASSERT_TRUE(fair.fairEntry());
    EXPECT_EQ(fair.fairEntry()->title, QStringLiteral("Fiera A"));
    // Being a fair does not make a day quiet; a stated quietDay of true does, as the next check
    // shows with an entry of no known kind.
    EXPECT_FALSE(fair.isQuietDay());
    EXPECT_TRUE(decode<BriefingAgenda>(R"({"allDay":[{"title":"Calma","quietDay":true}]})").isQuietDay());

    // Whatever the shape of the value, an agenda decodes to an empty one instead of failing. This
    // is why a briefing with the number 5 as its agenda still has an agenda.
    for (const char* json : {"[]", R"("oggi")", "5", R"({"allDay":"nessuno"})", R"({"allDay":null})", "{}"}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(decode<BriefingAgenda>(QByteArray(json)), BriefingAgenda{});
    }
    EXPECT_EQ(encodeJson(BriefingAgenda{}), R"({"allDay":[]})");
}

// Compares the two look-ahead records: tomorrow's date may be missing, but a next busy day means
// nothing without its date.
TEST(BriefingLookAheadDecoding, TomorrowAndNextBusyDay)
{
    // The numeric date is not converted to text and is left unset, while the entry beside it is
    // kept.
    const auto tomorrow = decode<BriefingTomorrowAgenda>(R"({"date":20240503,"allDay":[{"title":"Solo"}]})");
    EXPECT_FALSE(tomorrow.date);
    ASSERT_EQ(tomorrow.allDay.size(), 1);
    EXPECT_EQ(tomorrow.allDay.at(0).kind, BriefingAllDayKind::unknown);
    EXPECT_EQ(decode<BriefingTomorrowAgenda>("{}"), BriefingTomorrowAgenda{});
    // Unlike BriefingAgenda, this type throws when the value is not an object, which lets the
    // enclosing briefing leave the section unset.
    decodeFailure<BriefingTomorrowAgenda>(R"("domani")");

    // A date alone is enough. Both lists default to empty and are written as [] and not left out.
    const auto busy = decode<BriefingNextBusyDay>(R"({"date":"2024-05-06"})");
    EXPECT_EQ(busy, (BriefingNextBusyDay{"2024-05-06", {}, {}}));
    EXPECT_EQ(encodeJson(busy), R"({"date":"2024-05-06","events":[],"allDay":[]})");
    // The event holding just an id is dropped from the list, and the object given for allDay does
    // not make the day fail.
    const auto withEvents = decode<BriefingNextBusyDay>(QByteArray(R"({"date":"2024-05-06","events":[)")
                                                        + kCalendarEvent + R"(,{"id":"e2"}],"allDay":{}})");
    ASSERT_EQ(withEvents.events.size(), 1);
    EXPECT_EQ(withEvents.events.at(0).id, QStringLiteral("e1"));
    EXPECT_EQ(decodeFailure<BriefingNextBusyDay>(R"({"events":[]})").path(), QStringLiteral("date"));
}

// A timed event does not fall back: one bad field rejects it, and the list that contains it
// decides whether to drop it or to fail.
TEST(BriefingCalendarEventDecoding, StrictFields)
{
    const auto event = decode<BriefingCalendarEvent>(kCalendarEvent);
    EXPECT_FALSE(event.matchedDealId);
    EXPECT_FALSE(testing::encodedKeys(event).contains("matchedDealId"));
    EXPECT_EQ(decode<BriefingCalendarEvent>(encodeJson(event)), event);
    EXPECT_EQ(qHash(decode<BriefingCalendarEvent>(encodeJson(event))), qHash(event));
    // The deal id is part of equality, so an event that later gains a match is seen as different
    // from the unmatched one.
    const auto matched = decode<BriefingCalendarEvent>(withKey(kCalendarEvent, "matchedDealId", R"("d1")"));
    EXPECT_EQ(matched.matchedDealId, QStringLiteral("d1"));
    EXPECT_NE(matched, event);
    // Covers a wrong element inside a list, a wrong type for the list, a missing key and a null.
    // The last row shows that an optional field is strict too: matchedDealTitle may be absent, but
    // a number in it fails.
    for (const auto& [key, raw] :
         std::initializer_list<std::pair<const char*, const char*>>{{"attendees", R"(["a", 3])"},
                                                                    {"attendees", "3"},
                                                                    {"end", nullptr},
                                                                    {"link", "null"},
                                                                    {"matchedDealTitle", "7"}}) {
        SCOPED_TRACE(key);
        // Keeps the part of the path before the first bracket, so an error at one element of
        // attendees still compares equal to the key that was changed.
        EXPECT_EQ(decodeFailure<BriefingCalendarEvent>(withKey(kCalendarEvent, key, raw)).path().section('[', 0, 0),
                  QString::fromLatin1(key));
    }
}

} // namespace
} // namespace talvo::models
