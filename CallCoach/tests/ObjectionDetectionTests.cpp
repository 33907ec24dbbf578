/*
 * Checks what a detection request contains once its texts are tidied and cut, and how an answer is
 * read when its fields are missing or odd. Requests are built with make and compared as encoded
 * JSON or field by field, so key order and the leaving out of absent fields are part of the
 * expectation. In an answer a bad field falls back on its own, while a wrong top-level type fails
 * the whole decode.
 */
#include "CallCoach/Protocol/ObjectionDetection.h"

#include "CoachTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;

TEST(ObjectionDetection, RequestKeepsTheEndOfTheCounterpartAndTheStartOfTheSeller)
{
    // Spaces, tabs and newlines all count as whitespace: runs shrink to one space and both ends
    // are trimmed.
    const auto spaced = ObjectionDetectRequest::make(
        QStringLiteral("d-9"), CopilotLanguage::it, QStringLiteral("  troppo\n\n caro   davvero\t"),
        QStringLiteral("  Capisco,   mi dica "), CopilotObjectionType::price, CopilotObjectionType::timing);
    EXPECT_EQ(encoded(spaced),
              QStringLiteral(R"({"dealId":"d-9","language":"it","counterpartText":"troppo caro davvero",)"
                             R"("sellerText":"Capisco, mi dica","hint":"price",)"
                             R"("openObjectionType":"timing"})"));

    // 5000 units whose cut at 1200 falls inside a character of two units: it is left out.
    const QString smile = QStringLiteral("\U0001F600");
    // The last 1200 of 5000 units start at index 3800, which is the second half of the emoji
    // stored at 3799 and 3800. Keeping it would leave a lone surrogate, so 1199 units remain.
    const QString counterpart = QString(3799, u'a') + smile + QString(1199, u'b');
    ASSERT_EQ(counterpart.size(), 5000);
    // A seller text of blanks only is treated like no seller text: the key is missing from the
    // JSON, not sent as an empty string.
    const auto cut = ObjectionDetectRequest::make(std::nullopt, CopilotLanguage::en, counterpart, QStringLiteral("   "),
                                                  std::nullopt, std::nullopt);
    EXPECT_EQ(encoded(cut),
              QStringLiteral(R"({"language":"en","counterpartText":")") + QString(1199, u'b')
                  + QStringLiteral(R"("})"));
    const auto plain = ObjectionDetectRequest::make(std::nullopt, CopilotLanguage::it, QString(5000, u'x'),
                                                    std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(plain.counterpartText, QString(1200, u'x'));

    // 300 units is the longest seller text that passes unchanged. At 301 the ellipsis takes one of
    // the 300 places, so 299 original units are kept, from the start this time.
    const auto whole = ObjectionDetectRequest::make(std::nullopt, CopilotLanguage::it, QStringLiteral("x"),
                                                    QString(300, u's'), std::nullopt, std::nullopt);
    EXPECT_EQ(whole.sellerText, QString(300, u's'));
    const auto longer = ObjectionDetectRequest::make(std::nullopt, CopilotLanguage::it, QStringLiteral("x"),
                                                     QString(301, u's'), std::nullopt, std::nullopt);
    EXPECT_EQ(encoded(longer),
              QStringLiteral(R"({"language":"it","counterpartText":"x","sellerText":")") + QString(299, u's')
                  + QStringLiteral("\u2026\"}"));
}

TEST(ObjectionDetection, AnswerAbsorbsOddValuesFieldByField)
{
    const auto empty = decode<ObjectionDetectResponse>("{}");
    EXPECT_EQ(empty, ObjectionDetectResponse{});
    EXPECT_EQ(empty.decision, ObjectionDecision::unavailable);
    // An unknown decision word reads as unavailable, so the result equals the default answer.
    EXPECT_EQ(decode<ObjectionDetectResponse>(R"({"decision":"maybe"})"), ObjectionDetectResponse{});

    struct Case {
        const char* json;
        std::function<bool(const ObjectionDetectResponse&)> check;
    };
    // An unknown type name becomes other, but a value of the wrong JSON type is dropped:
    // ["price",3,"xyz"] gives price and other. Confidence is clamped to 0..1, a negative latency
    // is discarded, and style names are case-sensitive. The confidence sent as a string also shows
    // that one bad field leaves its neighbours intact.
    const Case cases[] = {
        {R"({"decision":"objection","type":"trust","resolved":true})",
         [](const auto& r) {
             return r.decision == ObjectionDecision::objection && r.type == CopilotObjectionType::trust && r.resolved;
         }},
        {R"({"decision":"none","type":"budgetary"})",
         [](const auto& r) { return r.decision == ObjectionDecision::none && r.type == CopilotObjectionType::other; }},
        {R"({"confidence":1.7})", [](const auto& r) { return r.confidence == 1.0; }},
        {R"({"confidence":-0.2})", [](const auto& r) { return r.confidence == 0.0; }},
        {R"({"confidence":"0.5","decision":"objection"})",
         [](const auto& r) { return !r.confidence && r.decision == ObjectionDecision::objection; }},
        {R"({"candidates":["price",3,"xyz"]})",
         [](const auto& r) {
             return r.candidates
                 == QList<CopilotObjectionType>{CopilotObjectionType::price, CopilotObjectionType::other};
         }},
        {R"({"candidates":"price"})", [](const auto& r) { return !r.candidates; }},
        {R"({"style":"smokescreen"})", [](const auto& r) { return r.style == ObjectionStyle::smokescreen; }},
        {R"({"style":"Smokescreen"})", [](const auto& r) { return !r.style; }},
        {R"({"latencyMs":-3})", [](const auto& r) { return !r.latencyMs; }},
        {R"({"latencyMs":412.5})", [](const auto& r) { return r.latencyMs == 412.5; }},
        {R"({"resolved":"yes"})", [](const auto& r) { return !r.resolved; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(decode<ObjectionDetectResponse>(c.json))) << c.json;
    EXPECT_EQ(decodeFailure<ObjectionDetectResponse>("[]").kind(), DecodeError::Kind::wrongType);
    EXPECT_EQ(encoded(ObjectionDetectResponse{}), QStringLiteral(R"({"decision":"unavailable","resolved":false})"));
}
