/*
 * Checks the JSON of call debriefs in both directions. Extras from a transcript are read so that
 * no input fails: bad parts are dropped and the good ones kept. A single objection or likely
 * objection is strict about its type, and the surrounding list relies on that failure to skip the
 * entry. The manual debrief is tested for encoding alone, and there the exact text, key order
 * included, is compared.
 */
#include "Models/CallLearning/Debrief.h"

#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;

TEST(TranscriptDebriefCoding, NeverFails)
{
    struct Case {
        const char* json;
        TranscriptDebriefExtras expected;
    };
    const DebriefObjection price{ObjectionType::price, QStringLiteral("Troppo caro"), std::nullopt};
    // Entries that are null, numbers or without a known type are skipped, leaving the one valid
    // price objection. Its responseUsed is not picked up, because this type reads the key
    // response_used.
    const Case cases[] = {
        {R"({"objections": [{"type": "price", "quote": "Troppo caro"}, {"type": "cost"}]})",
         {std::nullopt, {price}, std::nullopt}},
        {R"({"objections": [null, 3, {"quote": "x"}, {"type": "price", "quote": "Troppo caro",)"
         R"( "responseUsed": "no"}]})",
         {std::nullopt, {price}, std::nullopt}},
        {R"({"generatedAt": 12.9})", {std::nullopt, {}, QStringLiteral("12")}},
        {R"({"generatedAt": -12.9})", {std::nullopt, {}, QStringLiteral("-12")}},
        {R"({"generatedAt": 1714642200000})", {std::nullopt, {}, QStringLiteral("1714642200000")}},
        {R"({"generatedAt": 1e300})", {}},
        {R"({"generatedAt": 18446744073709551615})", {}},
        {R"({"generatedAt": ""})", {std::nullopt, {}, QString()}},
        {R"({"generatedAt": "2024-05-02T10:00:00Z"})", {std::nullopt, {}, QStringLiteral("2024-05-02T10:00:00Z")}},
        {R"({"generatedAt": true})", {}},
        {R"("debrief")", {}},
        {"[]", {}},
        {"7", {}},
        {R"({"objections": "nessuna", "learning": 3})", {}},
        {R"({"learning": {"callKey": "  ", "objectionsRecorded": 2.9,
             "discoveryResolvedIds": ["q1", "", 7, null, " ", {}, "q2"], "discoveryStillOpenIds": "q3"}})",
         {DebriefLearning{std::nullopt, 2, {"q1", " ", "q2"}, {}}, {}, std::nullopt}},
        {R"({"learning": {"callKey": " call-1 ", "objectionsRecorded": -2}})",
         {DebriefLearning{QStringLiteral(" call-1 "), 0, {}, {}}, {}, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<TranscriptDebriefExtras>(QByteArray(c.json)), c.expected) << c.json;
}

TEST(TranscriptDebriefCoding, ObjectionWithoutAKnownTypeIsRejected)
{
    // The wire word is the camel-case noNeed, so no_need and Price are as unknown as cost. All
    // these inputs report the same path and message.
    for (const char* json : {R"({"quote": "x"})", R"({"type": null})", R"({"type": "Price"})", R"({"type": "cost"})",
                             R"({"type": "no_need"})", R"({"type": 1})"}) {
        SCOPED_TRACE(json);
        const DecodeError error = decodeFailure<DebriefObjection>(QByteArray(json));
        EXPECT_EQ(error.path(), QStringLiteral("type"));
        EXPECT_EQ(error.message(), QStringLiteral("obiezione del debrief senza tipo"));
    }
    EXPECT_EQ(decode<DebriefObjection>(R"({"type": "noNeed", "response_used": "Capisco"})").responseUsed,
              QStringLiteral("Capisco"));
    EXPECT_EQ(decode<DebriefObjection>(R"({"type": "other", "quote": " no "})"),
              (DebriefObjection{ObjectionType::other, QStringLiteral(" no "), std::nullopt}));
}

TEST(TranscriptDebriefCoding, EncodesAndFlagsUpdates)
{
    const DebriefLearning none{std::nullopt, 0, {}, {}};
    // The absent callKey is left out, but zero and empty lists are written. Reading the lists
    // therefore does not depend on whether something was recorded.
    EXPECT_EQ(encodeJson(none), R"({"objectionsRecorded":0,"discoveryResolvedIds":[],"discoveryStillOpenIds":[]})");
    EXPECT_FALSE(none.hasDiscoveryUpdates());
    // One id in either list is enough to count as a discovery update, whichever way the question
    // went.
    EXPECT_TRUE((DebriefLearning{std::nullopt, 0, {}, {"q1"}}.hasDiscoveryUpdates()));
    EXPECT_TRUE((DebriefLearning{std::nullopt, 0, {"q1"}, {}}.hasDiscoveryUpdates()));

    const TranscriptDebriefExtras debrief{
        DebriefLearning{QStringLiteral("k"), 1, {"q1"}, {}},
        {DebriefObjection{ObjectionType::noNeed, std::nullopt, QStringLiteral("Capisco")}},
        QStringLiteral("12")};
    // A transcript objection writes response_used, the same key it reads. The manual body further
    // down writes responseUsed, so the two objection types cannot share an encoder.
    EXPECT_EQ(encodeJson(debrief),
              R"({"learning":{"callKey":"k","objectionsRecorded":1,"discoveryResolvedIds":["q1"],)"
              R"("discoveryStillOpenIds":[]},"objections":[{"type":"noNeed","response_used":"Capisco"}],)"
              R"("generatedAt":"12"})");
    EXPECT_EQ(decode<TranscriptDebriefExtras>(encodeJson(debrief)), debrief);
    EXPECT_EQ(qHash(decode<TranscriptDebriefExtras>(encodeJson(debrief))), qHash(debrief));
    // Empty extras still carry the objections list, while learning and generatedAt disappear.
    EXPECT_EQ(encodeJson(TranscriptDebriefExtras{}), R"({"objections":[]})");
}

TEST(ManualDebriefBodyCoding, WritesEveryListAndTheDateInMilliseconds)
{
    // A debrief without a call date omits callAt, but both lists appear even when empty.
    const ManualDebriefBody empty{QStringLiteral("transcript:t1"), std::nullopt, {}, {}};
    EXPECT_EQ(encodeJson(empty), R"({"callKey":"transcript:t1","resolved":[],"objections":[]})");

    // The half millisecond shows that the date is written as a number without rounding. The second
    // answer and the first text are unset, and their keys must be missing from the output.
    const ManualDebriefBody full{QStringLiteral("c9"),
                                 Date::fromMilliseconds(1714642200000.5),
                                 {{QStringLiteral("q1"), QStringLiteral("50k")}, {QStringLiteral("q2"), std::nullopt}},
                                 {{ObjectionType::noNeed, std::nullopt, QStringLiteral("Capisco")},
                                  {ObjectionType::price, QStringLiteral("Caro"), QStringLiteral("Sconto")}}};
    EXPECT_EQ(encodeJson(full),
              R"({"callKey":"c9","callAt":1714642200000.5,)"
              R"("resolved":[{"id":"q1","answer":"50k"},{"id":"q2"}],)"
              R"("objections":[{"type":"noNeed","responseUsed":"Capisco"},)"
              R"({"type":"price","text":"Caro","responseUsed":"Sconto"}]})");
    EXPECT_NE(full, empty);
}

TEST(LikelyObjectionCoding, FallsBackFieldByFieldAndNeedsTypeAndQuestion)
{
    // With just a type and a question the other fields take their defaults: count 0, workspace
    // scope, the type's word as label and an empty answer. The absent underlying is the one field
    // not encoded.
    const auto timing = decode<LikelyObjection>(R"({"type": "timing", "question": "Quando?"})");
    EXPECT_EQ(timing,
              (LikelyObjection{ObjectionType::timing, 0, LikelyObjection::Scope::workspace, QStringLiteral("timing"),
                               QStringLiteral("Quando?"), QString(), std::nullopt}));
    EXPECT_EQ(encodeJson(timing),
              R"({"type":"timing","count":0,"scope":"workspace","label":"timing",)"
              R"("question":"Quando?","answer":""})");

    struct Case {
        const char* json;
        LikelyObjection expected;
    };
    // The first case sets every field, and its count of 3.7 is cut to 3. In the others a quoted
    // "4" and a negative count both give 0, a capitalised or numeric scope falls back to
    // workspace, and a blank label becomes the type's word. The question " ? " keeps its spaces,
    // as it is not blank.
    const Case cases[] = {
        {R"({"type": "price", "question": "Budget?", "scope": "deal", "count": 3.7, "label": "Prezzo",
             "answer": "Valore", "underlying": "cassa"})",
         {ObjectionType::price, 3, LikelyObjection::Scope::deal, QStringLiteral("Prezzo"), QStringLiteral("Budget?"),
          QStringLiteral("Valore"), QStringLiteral("cassa")}},
        {R"({"type": "noNeed", "question": "Perché?", "scope": "Deal", "count": "4", "label": "  ",
             "underlying": ""})",
         {ObjectionType::noNeed, 0, LikelyObjection::Scope::workspace, QStringLiteral("noNeed"),
          QStringLiteral("Perché?"), QString(), std::nullopt}},
        {R"({"type": "trust", "question": " ? ", "scope": 1, "count": -2})",
         {ObjectionType::trust, 0, LikelyObjection::Scope::workspace, QStringLiteral("trust"), QStringLiteral(" ? "),
          QString(), std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode<LikelyObjection>(QByteArray(c.json)), c.expected) << c.json;

    // A card needs a known type and a question with visible text. Either one missing gives the
    // same error, with type as the path even when the question is at fault, so the path alone does
    // not tell which it was.
    for (const char* json : {R"({"type": "timing", "question": "   "})", R"({"type": "timing"})",
                             R"({"type": "cost", "question": "Quanto?"})", R"({"question": "Quanto?"})",
                             R"({"type": 3, "question": "Quanto?"})"}) {
        SCOPED_TRACE(json);
        const DecodeError error = decodeFailure<LikelyObjection>(QByteArray(json));
        EXPECT_EQ(error.path(), QStringLiteral("type"));
        EXPECT_EQ(error.message(), QStringLiteral("scheda senza tipo o domanda"));
    }
}

} // namespace
} // namespace talvo::models
