/*
 * Feeds short JSON texts to the decoders of ChatOpening and AwaySummary and pins which malformed
 * parts are tolerated. A member of the wrong type falls back to an empty or zero value, while a
 * top level that is not an object throws DecodeError. Objects built through the constructors are
 * checked separately, because they keep values that decoding would drop or turn to zero.
 */
#include "Models/Today/ChatOpening.h"

#include "Models/tests/ModelTesting.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::sameJson;

TEST(ChatOpeningCoding, TextAndDate)
{
    // A date text needs a zone: 2023-11-14T22:13:20 without one gives no date, although the text
    // next to it is still read. A bad date therefore costs only the date.
    const struct {
        const char* json;
        const char* text;
        bool hasDate;
    } rows[] = {
        {"{}", "", false},
        {R"({"text":42})", "", false},
        {R"({"text":null})", "", false},
        {R"({"text":" \n\t "})", "", false},
        {R"({"text":"  Buongiorno!\n"})", "Buongiorno!", false},
        {R"({"text":"Ciao","generatedAt":1700000000000})", "Ciao", true},
        {R"({"text":"Ciao","generatedAt":"2023-11-14T22:13:20.5Z"})", "Ciao", true},
        {R"({"text":"Ciao","generatedAt":"2023-11-14T22:13:20"})", "Ciao", false},
        {R"({"text":"Ciao","generatedAt":"ieri"})", "Ciao", false},
    };
    for (const auto& row : rows) {
        const auto opening = decodeJson<ChatOpening>(QByteArray(row.json));
        EXPECT_EQ(opening.text, QString::fromUtf8(row.text)) << row.json;
        // The expected flag comes from the text column: a first byte of zero means the expected
        // text is empty, so hasText() must be false.
        EXPECT_EQ(opening.hasText(), row.text[0] != '\0') << row.json;
        EXPECT_EQ(opening.generatedAt.has_value(), row.hasDate) << row.json;
        EXPECT_TRUE(opening.quickReplies.isEmpty()) << row.json;
    }
    EXPECT_THROW(decodeJson<ChatOpening>(QByteArray("\"Ciao\"")), DecodeError);
}

TEST(ChatOpeningCoding, QuickRepliesAreFiltered)
{
    const auto opening = decodeJson<ChatOpening>(
        QByteArray(R"({"text":"Ciao","quickReplies":[{"label":"Pipeline","prompt":"Mostrami la pipeline"},)"
                   R"({"label":"Solo label"},{"label":"  ","prompt":"p"},{"label":"x","prompt":"\n"},7,)"
                   R"({"label":" Oggi ","prompt":" Cosa ho oggi? "}]})"));
    // Two of six entries survive. A reply needs a label and a prompt that are both more than
    // whitespace, and the stray 7 is skipped without failing the list. Kept strings are not
    // trimmed, as the spaces around Oggi show, whereas the opening's own text is.
    ASSERT_EQ(opening.quickReplies.size(), 2);
    EXPECT_EQ(opening.quickReplies[0], (ChatQuickReply{"Pipeline", "Mostrami la pipeline"}));
    EXPECT_EQ(opening.quickReplies[1], (ChatQuickReply{" Oggi ", " Cosa ho oggi? "}));
    EXPECT_EQ(decodeJson<ChatOpening>(encodeJson(opening)), opening);
    // A lone object where the list belongs is not wrapped into a list of one; it yields no
    // replies.
    EXPECT_TRUE(
        decodeJson<ChatOpening>(QByteArray(R"({"quickReplies":{"label":"a","prompt":"b"}})")).quickReplies.isEmpty());

    // The constructor keeps what it is given.
    const ChatOpening built{QStringLiteral(" x "), {ChatQuickReply{"  ", "p"}}, std::nullopt};
    EXPECT_EQ(built.quickReplies.size(), 1);
    EXPECT_TRUE(sameJson(encodeJson(built), R"({"text":" x ","quickReplies":[{"label":"  ","prompt":"p"}]})"));
}

TEST(AwaySummaryCoding, CountersReadLeniently)
{
    const auto summary = decodeJson<AwaySummary>(
        QByteArray(R"({"contactsEnriched":-3,"draftsPrepared":"2","mailLogged":4,"meetingsLogged":1.5,)"
                   R"("discoveries":true,"since":"2025-03-04T08:00:00Z"})"));
    // The last argument sets total. Decoding without a total gives 0 and does not add up the
    // counters, so total is 0 beside a mailLogged of 4. Without that argument the constructor
    // would sum to 4 and the comparison would fail.
    EXPECT_EQ(summary, AwaySummary(summary.since, 0, 0, 0, 4, 0, 0, 0));
    ASSERT_TRUE(summary.since);
    EXPECT_EQ(summary.total, 0);
    EXPECT_EQ(summary.nonZeroCounts(), (QList<QPair<AwayCountKind, qint64>>{{AwayCountKind::mailLogged, 4}}));
    EXPECT_FALSE(summary.isEmpty());

    const auto onlyTotal = decodeJson<AwaySummary>(QByteArray(R"({"total":5})"));
    EXPECT_EQ(onlyTotal.total, 5);
    // isEmpty() looks at the counters and not at total: 5 with no counters is empty, while the
    // summary above with total 0 is not.
    EXPECT_TRUE(onlyTotal.isEmpty());
    EXPECT_TRUE(sameJson(encodeJson(onlyTotal),
                         R"({"contactsEnriched":0,"draftsPrepared":0,"transcriptsLinked":0,)"
                         R"("mailLogged":0,"meetingsLogged":0,"discoveries":0,"total":5})"));
    EXPECT_THROW(decodeJson<AwaySummary>(QByteArray("[]")), DecodeError);
}

TEST(AwaySummaryCoding, ConstructorAndOrder)
{
    const AwaySummary summary(std::nullopt, 1, 2, 3, 0, 0, 1);
    // With no total given the constructor adds the counters: 1 + 2 + 3 + 0 + 0 + 1 = 7. An
    // explicit total, 2 in the next check, is kept even where it disagrees with them.
    EXPECT_EQ(summary.total, 7);
    EXPECT_EQ(AwaySummary(std::nullopt, 1, 2, 3, 0, 0, 1, 2).total, 2);
    EXPECT_EQ(AwaySummary(std::nullopt, -1, 0, 0, 0, 0, 0).contactsEnriched, -1);
    const auto counts = summary.nonZeroCounts();
    ASSERT_EQ(counts.size(), 4);
    EXPECT_EQ(counts[0].first, AwayCountKind::contactsEnriched);
    EXPECT_EQ(counts[3], (QPair<AwayCountKind, qint64>{AwayCountKind::discoveries, 1}));
    // The sum stops at LLONG_MAX instead of overflowing, which would be undefined behaviour for a
    // signed integer.
    EXPECT_EQ(AwaySummary(std::nullopt, LLONG_MAX, LLONG_MAX, 0, 0, 0, 0).total, LLONG_MAX);

    EXPECT_EQ(allCases<AwayCountKind>().size(), 6);
    EXPECT_EQ(caseFromWire<AwayCountKind>("mailLogged"), AwayCountKind::mailLogged);
    EXPECT_EQ(caseFromWire<AwayCountKind>("MailLogged"), std::nullopt);
}
