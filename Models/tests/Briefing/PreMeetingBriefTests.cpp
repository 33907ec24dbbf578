/*
 * Checks the decoding of PreMeetingBrief and ResurrectionCandidate, again by altering one valid
 * JSON sample per test. In a brief, the discovery questions and the likely objection are read
 * leniently, so bad content there is dropped while the rest survives. Its core fields are strict,
 * and a failure carries the path of the offending key. Candidates are strict about types, but keep
 * unfamiliar status words and map unfamiliar health words to unknown.
 */
#include "Models/Briefing/PreMeetingBrief.h"

#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::withKey;

const QByteArray kBrief =
    R"({"dealId":"d1","dealTitle":"Rinnovo Rossi","generatedAt":"2024-05-02T08:00:00Z","markdown":"# Rossi"})";
const char* const kBriefQuestion = R"({"id":"q1","text":"Chi firma?","askField":"decisionMaker"})";

const QByteArray kCandidate = R"({"id":"d9","title":"Bianchi","status":"closed_lost","valueFormatted":"12.000 €",
  "probability":10,"daysSinceLastActivity":94,"resurrectHint":"Nuovo budget a giugno"})";

TEST(PreMeetingBriefDecoding, DiscoveryQuestionsMissingDiffersFromNull)
{
    // Without the key the list is an empty optional and is not encoded, which is a different state
    // from a present list with no questions.
    const auto bare = decode<PreMeetingBrief>(kBrief);
    EXPECT_FALSE(bare.discoveryQuestions);
    EXPECT_FALSE(bare.likelyObjection);
    EXPECT_EQ(testing::encodedKeys(bare), (QStringList{"dealId", "dealTitle", "generatedAt", "markdown"}));

    struct Case {
        const char* raw;
        qsizetype questions;
    };
    // Null, a text and an object are each read as a present, empty list.
    const Case cases[] = {
        {"null", 0},
        {R"("nessuna")", 0},
        {"{}", 0},
        {"[]", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        const auto brief = decode<PreMeetingBrief>(withKey(kBrief, "discoveryQuestions", c.raw));
        ASSERT_TRUE(brief.discoveryQuestions);
        EXPECT_EQ(brief.discoveryQuestions->size(), c.questions);
        // The encoder writes [] whatever the input was, so a null does not come back as null after
        // a round trip.
        EXPECT_EQ(parseJson(encodeJson(brief)).as_object().at("discoveryQuestions"), json::value(json::array_kind));
    }
    // Of the three entries the middle one has no id and is skipped. The other two keep their
    // order, so q2 moves from index 2 to index 1.
    const auto mixed = decode<PreMeetingBrief>(withKey(
        kBrief, "discoveryQuestions",
        (QByteArray("[") + kBriefQuestion + R"(,{"text":"senza id"},{"id":"q2","text":"Budget?"}])").constData()));
    ASSERT_EQ(mixed.discoveryQuestions->size(), 2);
    EXPECT_EQ(mixed.discoveryQuestions->at(0).askField, AskFieldKey::decisionMaker);
    EXPECT_EQ(mixed.discoveryQuestions->at(1).id, QStringLiteral("q2"));
    EXPECT_EQ(mixed.extras(), (PreMeetingBriefExtras{mixed.discoveryQuestions, std::nullopt}));
}

TEST(PreMeetingBriefDecoding, LikelyObjectionNeverFailsTheBrief)
{
    // An objection with no type, a blank question or the wrong JSON shape is treated as absent
    // instead of failing the brief.
    for (const char* raw : {"{}", R"({"type":"price","question":"  "})", R"("prezzo")", "null"}) {
        SCOPED_TRACE(raw);
        EXPECT_FALSE(decode<PreMeetingBrief>(withKey(kBrief, "likelyObjection", raw)).likelyObjection);
    }
    const auto brief =
        decode<PreMeetingBrief>(withKey(kBrief, "likelyObjection", R"({"type":"price","question":"Budget?"})"));
    ASSERT_TRUE(brief.likelyObjection);
    // The input has no label, so the type's wire word stands in for it.
    EXPECT_EQ(brief.likelyObjection->label, QStringLiteral("price"));
    EXPECT_EQ(brief.extras().likelyObjection, brief.likelyObjection);

    // The path must name the key that broke decoding, whether it is missing, as here, or has the
    // wrong type, as below.
    EXPECT_EQ(decodeFailure<PreMeetingBrief>(withKey(kBrief, "generatedAt", nullptr)).path(),
              QStringLiteral("generatedAt"));
    EXPECT_EQ(decodeFailure<PreMeetingBrief>(withKey(kBrief, "contactName", "3")).path(),
              QStringLiteral("contactName"));
    // An optional text accepts null as absent, although a number in the same place fails.
    EXPECT_EQ(decode<PreMeetingBrief>(withKey(kBrief, "contactName", "null")).contactName, std::nullopt);
}

TEST(ResurrectionCandidateDecoding, StrictWithUnknownWordsKept)
{
    const auto candidate = decode<ResurrectionCandidate>(kCandidate);
    EXPECT_EQ(candidate.status, DealStatus::closedLost());
    EXPECT_FALSE(candidate.value || candidate.healthLabel || candidate.contactName);
    // Equality and hash must both survive a round trip, or a decoded copy would not be found in a
    // hashed container.
    EXPECT_EQ(decode<ResurrectionCandidate>(encodeJson(candidate)), candidate);
    EXPECT_EQ(qHash(decode<ResurrectionCandidate>(encodeJson(candidate))), qHash(candidate));

    EXPECT_TRUE(decode<ResurrectionCandidate>(withKey(kCandidate, "status", R"("in_pausa")")).status.isCustom());
    EXPECT_FALSE(decode<ResurrectionCandidate>(withKey(kCandidate, "healthLabel", "null")).healthLabel);
    EXPECT_EQ(decode<ResurrectionCandidate>(withKey(kCandidate, "healthLabel", R"("critico")")).healthLabel,
              DealHealthLabel::unknown);
    // The first two rows remove required keys, the others supply a wrong type. Numbers are not
    // parsed from text, so "12000" fails as a value.
    for (const auto& [key, raw] :
         std::initializer_list<std::pair<const char*, const char*>>{{"valueFormatted", nullptr},
                                                                    {"daysSinceLastActivity", nullptr},
                                                                    {"value", R"("12000")"},
                                                                    {"healthScore", R"("alto")"},
                                                                    {"healthLabel", "3"},
                                                                    {"status", "3"}}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(decodeFailure<ResurrectionCandidate>(withKey(kCandidate, key, raw)).path(), QString::fromLatin1(key));
    }
}

} // namespace
} // namespace talvo::models
