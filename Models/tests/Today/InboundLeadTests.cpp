/*
 * Checks how an unanswered inbound lead is read from JSON and how its waiting time and call
 * attempts are turned into what a person sees. The coding tests build small JSON texts, decode
 * them and compare members, separating input that falls back to a default from input that raises a
 * DecodeError. The rule tests call the LeadWaitRules functions with plain numbers, so no clock is
 * read and every boundary can be stated exactly. Tables of rows drive most cases, and the failing
 * row's input is printed with the mismatch.
 */
#include "Models/Today/InboundLead.h"

#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

#include <limits>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::decodeFailure;

namespace {

// Lets a DecodeError pass through to the caller, which the EXPECT_THROW on a top-level array
// depends on.
UnansweredInboundLead leadFrom(const char* json) { return decodeJson<UnansweredInboundLead>(QByteArray(json)); }

} // namespace

TEST(InboundLeadCoding, MinimalLeadTakesDefaults)
{
    const UnansweredInboundLead lead = leadFrom(R"({"inboundLeadId":"L1","createdAt":1700000000000})");
    EXPECT_EQ(lead.id(), "L1");
    EXPECT_EQ(lead.source, "web_form");
    // The three optionals are joined with ||, so this fails as soon as one of them holds a value.
    EXPECT_FALSE(lead.contactId || lead.contactName || lead.company);
    EXPECT_EQ(lead.attempts, 0);
    EXPECT_EQ(lead.maxAttempts, 6);
    // createdAt counts milliseconds since the Unix epoch: 1700000000000 is 1700000000 seconds,
    // which is 22:13:20 UTC on 14 November 2023.
    EXPECT_EQ(lead.createdAt.toQDateTime(), QDateTime::fromString("2023-11-14T22:13:20Z", Qt::ISODate));
}

TEST(InboundLeadCoding, LenientMembers)
{
    // Optional members of the wrong form must not cost the whole lead. A maxAttempts of -2 becomes
    // 0, while the string "9" gives the default 6. An attempts of 2.5 gives 0 because it is no
    // whole number, yet 8.0 is accepted as 8. A source or contactId that is a number is treated as
    // if it were absent.
    const struct {
        const char* members;
        const char* source;
        qint64 attempts;
        qint64 maxAttempts;
        bool hasContact;
    } rows[] = {
        {R"("maxAttempts":-2)", "web_form", 0, 0, false},
        {R"("attempts":2.5)", "web_form", 0, 6, false},
        {R"("attempts":-3,"maxAttempts":"9")", "web_form", 0, 6, false},
        {R"("attempts":3,"maxAttempts":8.0)", "web_form", 3, 8, false},
        {R"("source":"meta_leadgen","contactId":"c1","contactName":"Ada","company":"Acme")", "meta_leadgen", 0, 6,
         true},
        {R"("source":7,"contactId":7)", "web_form", 0, 6, false},
        {R"("source":null,"extra":[1])", "web_form", 0, 6, false},
    };
    for (const auto& row : rows) {
        // The two required members come first and end in a comma, so each row must supply at least
        // one member or the text would not be valid JSON.
        const QByteArray json = QByteArray(R"({"inboundLeadId":"L1","createdAt":1,)") + row.members + "}";
        const UnansweredInboundLead lead = leadFrom(json.constData());
        EXPECT_EQ(lead.source, QString::fromUtf8(row.source)) << row.members;
        EXPECT_EQ(lead.attempts, row.attempts) << row.members;
        EXPECT_EQ(lead.maxAttempts, row.maxAttempts) << row.members;
        EXPECT_EQ(lead.contactId.has_value(), row.hasContact) << row.members;
    }
}

TEST(InboundLeadCoding, FailsWithoutIdOrArrival)
{
    // An absent, empty or non-string id and an absent, null, textual or out-of-range createdAt all
    // end in the same message. An ISO date string is refused here even though it names a valid
    // moment.
    for (const char* json :
         {R"({"createdAt":1})", R"({"inboundLeadId":"","createdAt":1})", R"({"inboundLeadId":5,"createdAt":1})",
          R"({"inboundLeadId":"L1"})", R"({"inboundLeadId":"L1","createdAt":"2023-11-14T22:13:20Z"})",
          R"({"inboundLeadId":"L1","createdAt":null})", R"({"inboundLeadId":"L1","createdAt":1e300})"}) {
        const DecodeError error = decodeFailure<UnansweredInboundLead>(QByteArray(json));
        EXPECT_EQ(error.message(), "lead senza id o arrivo") << json;
    }
    EXPECT_THROW(leadFrom("[]"), DecodeError);
}

TEST(InboundLeadCoding, ResponseSkipsBadLeads)
{
    // Of the four elements just the first has both an id and an arrival. L2 lacks createdAt, and 3
    // and null are not objects, so they are dropped while the rest of the list survives.
    const auto response = decodeJson<UnansweredInboundLeadsResponse>(
        QByteArray(R"({"items":[{"inboundLeadId":"L1","createdAt":1},{"inboundLeadId":"L2"},3,null]})"));
    ASSERT_EQ(response.items.size(), 1);
    EXPECT_EQ(response.items[0].inboundLeadId, "L1");
    // A missing, null or non-array items yields an empty list. The last input holds a complete
    // lead as a bare object, and it is not taken as a list of one.
    for (const char* json : {"{}", R"({"items":null})", R"({"items":{"inboundLeadId":"L1","createdAt":1}})"})
        EXPECT_TRUE(decodeJson<UnansweredInboundLeadsResponse>(QByteArray(json)).items.isEmpty()) << json;
    // Leniency stops at the root: a response that is not an object is an error, not an empty list.
    EXPECT_THROW(decodeJson<UnansweredInboundLeadsResponse>(QByteArray("[]")), DecodeError);
}

TEST(InboundLeadRules, DisplayNameAndSource)
{
    // The contact's name wins over the company, but a name of nothing but whitespace counts as
    // absent, and the chosen text is trimmed. With both gone the result is nullopt, not an empty
    // string.
    UnansweredInboundLead lead;
    lead.contactName = QStringLiteral("   ");
    lead.company = QStringLiteral(" Acme ");
    EXPECT_EQ(lead.displayName(), "Acme");
    lead.contactName = QStringLiteral(" Ada ");
    EXPECT_EQ(lead.displayName(), "Ada");
    lead.contactName = QStringLiteral("\n");
    lead.company.reset();
    EXPECT_EQ(lead.displayName(), std::nullopt);
    // The source is compared with case, so the upper-case spelling does not count.
    lead.source = QStringLiteral("META_LEADGEN");
    EXPECT_FALSE(lead.isMetaLeadgen());
    lead.source = QStringLiteral("meta_leadgen");
    EXPECT_TRUE(lead.isMetaLeadgen());
}

TEST(InboundLeadRules, Level)
{
    using L = LeadWaitRules::Level;
    // Both limits belong to the higher level: 300 seconds is already warn and 1800 already hot. A
    // negative wait is ok, while NaN must be hot, although every ordered comparison with it is
    // false.
    const struct {
        double elapsed;
        L level;
    } rows[] = {
        {299.9, L::ok},
        {300, L::warn},
        {1799.9, L::warn},
        {1800, L::hot},
        {-5, L::ok},
        {std::numeric_limits<double>::quiet_NaN(), L::hot},
        {std::numeric_limits<double>::infinity(), L::hot},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LeadWaitRules::level(row.elapsed), row.level) << row.elapsed;
}

TEST(InboundLeadRules, Clock)
{
    using C = LeadWaitRules::Clock;
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut, not rounded, so 3599.5 stays at 59:59 instead of showing 60 minutes. From
    // 3600 on the clock shows hours and minutes, and hours do not wrap at a day: 25 * 3600 + 61
    // seconds gives 25 and "01". Negative, non-finite and huge values such as 1e30 fall back to 0
    // and "00".
    const struct {
        double elapsed;
        C clock;
    } rows[] = {
        {59.9, {C::Kind::minutesSeconds, 0, "59"}},
        {61, {C::Kind::minutesSeconds, 1, "01"}},
        {3599.5, {C::Kind::minutesSeconds, 59, "59"}},
        {3600, {C::Kind::hoursMinutes, 1, "00"}},
        {2 * 3600 + 2 * 60 + 5, {C::Kind::hoursMinutes, 2, "02"}},
        {25 * 3600 + 61, {C::Kind::hoursMinutes, 25, "01"}},
        {-5, {C::Kind::minutesSeconds, 0, "00"}},
        {inf, {C::Kind::minutesSeconds, 0, "00"}},
        {std::numeric_limits<double>::quiet_NaN(), {C::Kind::minutesSeconds, 0, "00"}},
        {1e30, {C::Kind::minutesSeconds, 0, "00"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LeadWaitRules::clock(row.elapsed), row.clock) << row.elapsed;
}

TEST(InboundLeadRules, RelativeAge)
{
    using A = LeadWaitRules::Ago;
    // Each unit is cut down to whole steps: 86399 / 3600 is 23 hours, and one second more is one
    // day. Infinity and NaN read as now, unlike in the level rule, where both are hot.
    const struct {
        double elapsed;
        A ago;
    } rows[] = {
        {59, {A::Kind::now, 0}},
        {60, {A::Kind::minutes, 1}},
        {3599, {A::Kind::minutes, 59}},
        {3600, {A::Kind::hours, 1}},
        {86399, {A::Kind::hours, 23}},
        {86400, {A::Kind::days, 1}},
        {-30, {A::Kind::now, 0}},
        {std::numeric_limits<double>::infinity(), {A::Kind::now, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {A::Kind::now, 0}},
        {1e300, {A::Kind::now, 0}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LeadWaitRules::ago(row.elapsed), row.ago) << row.elapsed;
}

TEST(InboundLeadRules, AttemptMarks)
{
    // The maximum sets the list's length and the attempts set how many leading entries are true.
    // Seven attempts out of 6 fill 6 marks, -1 fills none, and a zero or negative maximum gives an
    // empty list.
    const struct {
        qint64 attempts;
        qint64 maximum;
        QList<bool> dots;
    } rows[] = {
        {2, 6, {true, true, false, false, false, false}},
        {7, 6, {true, true, true, true, true, true}},
        {-1, 3, {false, false, false}},
        {3, 0, {}},
        {3, -4, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(LeadWaitRules::attemptDots(row.attempts, row.maximum), row.dots)
            << row.attempts << '/' << row.maximum;

    // A maximum from the service far beyond any real one is held at the cap instead of exhausting memory.
    const QList<bool> capped = LeadWaitRules::attemptDots(3, 1000000000000);
    ASSERT_EQ(capped.size(), LeadWaitRules::maximumAttemptDots);
    EXPECT_EQ(capped.count(true), 3);
    // Filling 100 marks from 500 attempts also requires the cap to be at least 100.
    EXPECT_EQ(LeadWaitRules::attemptDots(500, 100).count(true), 100);
}
