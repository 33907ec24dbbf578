/*
 * Pins down how the timeline, overview and count answers for a deal are read from JSON, and which
 * damage they survive. The timeline tests wrap a fragment of JSON around a complete deal and
 * decode the result, so the fragment under test is the only thing that varies. Reading is tolerant
 * around a strict core: without a readable deal the timeline and overview answers fail, while a
 * bad event, count or side record is dropped or replaced by a default. A single event decoded on
 * its own is strict, which is how its error messages can be checked.
 */
#include "Models/Deals/DealOverview.h"
#include "Models/Deals/DealTimeline.h"

#include "DealTesting.h"
#include "Models/tests/ModelTesting.h"

#include <cmath>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The text in `rest` lands between the deal and the closing brace, so it must be empty or begin
// with a comma to keep the JSON valid.
QByteArray sheetTimeline(const QByteArray& rest) { return R"({"deal":)" + kDealJson + rest + "}"; }

} // namespace

TEST(DealTimelineCoding, KeepsTheEventsThatReadAndDropsTheRest)
{
    // Five entries go in and two come out: the unknown type, the entry without a type and the bare
    // number are skipped. The audit entry therefore moves from position 4 to index 1.
    const auto answer = decode<MazzoDealTimelineResponse>(sheetTimeline(R"(,"events":[
        {"type":"quote","kind":"opened","quoteId":"q-1"},
        {"type":"note","text":"x"},
        {"kind":"sent"},
        42,
        {"type":"audit","op":"update","before":null,"after":{"stage":"won"}}
    ])"));
    ASSERT_EQ(answer.events.size(), 2);
    ASSERT_TRUE(answer.events[0].quoteEvent());
    // "opened" is not a known kind, yet it costs only the kind and not the event.
    EXPECT_EQ(answer.events[0].quoteEvent()->kind, MazzoQuoteEventKind::unknown);
    EXPECT_EQ(answer.events[0].typeKey(), "quote");
    ASSERT_TRUE(answer.events[1].auditEvent());
    EXPECT_EQ(answer.events[1].auditEvent()->op, QStringLiteral("update"));
    EXPECT_FALSE(answer.events[1].auditEvent()->before);
    EXPECT_TRUE(answer.events[1].auditEvent()->after);
    EXPECT_EQ(answer.quoteEvents().size(), 1);
    EXPECT_FALSE(answer.hasMore);
}

TEST(DealTimelineCoding, SingleEventErrorsNameTheType)
{
    // Outside a list there is nothing to skip to, so the same two defects that are dropped above
    // become errors with a message.
    EXPECT_EQ(decodeFailure<MazzoTimelineEvent>(R"({"op":"x"})").message(), "Evento della timeline senza `type`");
    EXPECT_EQ(decodeFailure<MazzoTimelineEvent>(R"({"type":"note"})").message(), "Tipo evento sconosciuto: note");
    EXPECT_EQ(decode<MazzoTimelineEvent>(R"({"type":"transcript","title":"Demo"})").typeKey(), "transcript");
}

TEST(DealTimelineCoding, EventsThatAreNotAListReadEmpty)
{
    // The four shapes are an object, a null, a missing key and an empty list.
    for (const char* events : {R"(,"events":{})", R"(,"events":null)", "", R"(,"events":[])"}) {
        SCOPED_TRACE(events);
        const auto answer = decode<MazzoDealTimelineResponse>(sheetTimeline(events));
        EXPECT_TRUE(answer.events.isEmpty());
        EXPECT_TRUE(answer.quoteEvents().isEmpty());
    }
}

TEST(DealTimelineCoding, CountsRoundHalfAwayFromZeroAndFallBackToZero)
{
    struct Case {
        const char* counts;
        MazzoTimelineCounts expected;
    };
    // Halves move away from zero, so 3.5 gives 4 and -1.5 gives -2, while 2.4999 gives 2. Text
    // such as "2" is not converted, and 1e300 does not fit an integer, so both give 0.
    const Case cases[] = {
        {R"(,"counts":{"interactions":3.5,"transcripts":"2","quotes":-1.5})", {4, 0, 0, -2}},
        {R"(,"counts":{"interactions":2.4999,"audits":1e300})", {2, 0, 0, 0}},
        {R"(,"counts":"many")", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        EXPECT_EQ(decode<MazzoDealTimelineResponse>(sheetTimeline(c.counts)).counts, c.expected);
    }
}

TEST(DealTimelineCoding, QuoteEventFieldsReadLeniently)
{
    struct Case {
        const char* event;
        MazzoQuoteEventKind kind;
        std::optional<qint64> version;
        std::optional<qint64> viewCount;
        std::optional<double> atSeconds;
    };
    // A numeric `at` is in milliseconds, so 500 becomes 0.5 seconds, while text must be an ISO
    // date. Version 2.5 rounds to 3, but 1e300 leaves the version absent instead of zero. Kinds
    // are case-sensitive: "SENT" reads as unknown.
    const Case cases[] = {
        {R"({"type":"quote","kind":"viewed","version":2.5,"viewCount":"7","at":500})", MazzoQuoteEventKind::viewed, 3,
         std::nullopt, 0.5},
        {R"({"type":"quote","kind":"SENT","at":"2024-05-01T10:00:00.250Z"})", MazzoQuoteEventKind::unknown,
         std::nullopt, std::nullopt, 1714557600.25},
        {R"({"type":"quote","at":"2024-05-01T10:00:00Z","version":1e300})", MazzoQuoteEventKind::unknown, std::nullopt,
         std::nullopt, 1714557600.0},
        {R"({"type":"quote","kind":"revised","at":"01/05/2024","viewCount":4})", MazzoQuoteEventKind::revised,
         std::nullopt, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        const auto answer =
            decode<MazzoDealTimelineResponse>(sheetTimeline(QByteArray(R"(,"events":[)") + c.event + "]"));
        ASSERT_EQ(answer.events.size(), 1);
        const MazzoTimelineQuoteEvent* quote = answer.events[0].quoteEvent();
        ASSERT_TRUE(quote);
        EXPECT_EQ(quote->kind, c.kind);
        EXPECT_EQ(quote->version, c.version);
        EXPECT_EQ(quote->viewCount, c.viewCount);
        // Presence is compared first, so a date that is missing on one side only still fails the
        // test when the block below is skipped.
        EXPECT_EQ(quote->at.has_value(), c.atSeconds.has_value());
        if (quote->at && c.atSeconds) {
            EXPECT_NEAR(quote->at->secondsSince1970, *c.atSeconds, 1e-6);
        }
    }
}

TEST(DealTimelineCoding, OneBadAttachmentLeavesTheListAbsentAndKeepsTheEvent)
{
    // The second attachment has text for its size. The whole list becomes absent, not shortened to
    // the one good entry.
    const auto answer = decode<MazzoDealTimelineResponse>(sheetTimeline(R"(,"hasMore":true,"events":[
        {"type":"interaction","intType":"email","summary":"Offerta","attachments":[
            {"r2Key":"k","fileName":"a.pdf","contentType":"application/pdf","size":10},
            {"r2Key":"k2","fileName":"b.pdf","contentType":"application/pdf","size":"big"}]}])"));
    ASSERT_EQ(answer.events.size(), 1);
    const MazzoTimelineInteractionEvent* interaction = answer.events[0].interactionEvent();
    ASSERT_TRUE(interaction);
    EXPECT_FALSE(interaction->attachments);
    EXPECT_EQ(interaction->intType, QStringLiteral("email"));
    EXPECT_EQ(interaction->summary, QStringLiteral("Offerta"));
    EXPECT_TRUE(answer.hasMore);
}

TEST(DealTimelineCoding, WithoutTheDealTheAnswerFails)
{
    decodeFailure<MazzoDealTimelineResponse>(R"({"events":[]})");
    decodeFailure<MazzoDealTimelineResponse>("[]");
}

TEST(DealOverviewCoding, OnlyTheDealIsRequired)
{
    // The text in `quote` and the number in `progress` have the wrong type and read as absent. The
    // contact lacks an id but is kept, with an empty one.
    const auto overview = decode<DealOverviewMazzo>(
        R"({"deal":)" + kDealJson
        + R"(,"quote":"q","contact":{"contactName":"Giulia"},"company":{"id":"co-3","name":"Ferretti"},"progress":7})");
    EXPECT_EQ(overview.deal.id, "deal-7");
    EXPECT_FALSE(overview.quote);
    EXPECT_FALSE(overview.progress);
    ASSERT_TRUE(overview.contact);
    EXPECT_EQ(overview.contact->id, QString());
    EXPECT_EQ(overview.contact->contactName, QStringLiteral("Giulia"));
    ASSERT_TRUE(overview.company);
    EXPECT_EQ(overview.company->name, QStringLiteral("Ferretti"));

    decodeFailure<DealOverviewMazzo>(R"({"contact":{"id":"c"}})");
    // A deal holding only an id is incomplete, and that fails the overview just as a missing deal
    // does.
    decodeFailure<DealOverviewMazzo>(R"({"deal":{"id":"d"}})");
}

TEST(DealOverviewCoding, ContactLinesWriteOnlyWhatTheyHold)
{
    EXPECT_EQ(encodeJson(MazzoOverviewContact{QStringLiteral("c-1"), std::nullopt, QStringLiteral("Ferretti")}),
              R"({"id":"c-1","company":"Ferretti"})");
    EXPECT_EQ(encodeJson(MazzoOverviewCompany{QStringLiteral("co-1"), std::nullopt}), R"({"id":"co-1"})");
}

TEST(DealOverviewCoding, CountReadsARoundedTotal)
{
    // 12.5 rounds up to 13; a total given as text or left out reads as 0. Only an answer that is
    // not an object fails.
    EXPECT_EQ(decode<MazzoDealCountResponse>(R"({"total":12.5,"items":[]})").total, 13);
    EXPECT_EQ(decode<MazzoDealCountResponse>(R"({"total":"12"})").total, 0);
    EXPECT_EQ(decode<MazzoDealCountResponse>("{}").total, 0);
    decodeFailure<MazzoDealCountResponse>("[1]");
}
