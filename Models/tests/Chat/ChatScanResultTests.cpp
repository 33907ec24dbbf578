/*
 * Checks the result of a scan: a draft plus a match holding contact and deal candidates. Decoding
 * here is strict, so a value of the wrong type throws DecodeError even in an optional field, and
 * one bad candidate fails the whole result. Null or absent is accepted for the optional texts and
 * the candidate lists. The remaining tests pin which keys encoding writes and that candidates
 * compare and hash by value.
 */
#include "Models/Chat/ChatScanResult.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;

namespace {

template <class T>
T scanJson(const QByteArray& text)
{
    return decodeJson<T>(text);
}

// Just the "draft" member, without the outer braces; scanWith adds those. On its own it therefore
// makes a valid object that lacks "match".
const char kScanDraft[] = R"("draft":{"channel":"whatsapp","summary":"Rinnovo","transcriptText":"Ciao"})";

// Takes the members as raw JSON text, commas between them included, and wraps them in braces.
QByteArray scanWith(const char* draftAndMatch) { return QByteArray("{") + draftAndMatch + "}"; }

// A row of input that must be refused; name says why and is printed on failure.
struct ScanFailureCase {
    const char* name;
    QByteArray json;
};

class ChatScanResultRefuses : public ::testing::TestWithParam<ScanFailureCase> {};

} // namespace

TEST(ChatScanResultDecoding, FullAndBareMatch)
{
    // The key "extra" is unknown and is ignored. The second candidate's null company reads as no
    // value, not as an empty text.
    const auto full = scanJson<ChatScanResult>(
        R"({"draft":{"personName":"Anna","phone":"+39 333","channel":"whatsapp","summary":"Rinnovo",)"
        R"("transcriptText":"Ciao","extra":1},"match":{"contactId":"c1","contactCandidates":[{"id":"c1",)"
        R"("name":"Anna","company":"Ostrel"},{"id":"c2","name":"Bea","company":null}],"dealId":"d1",)"
        R"("dealCandidates":[{"id":"d1","title":"Rinnovo 2027"}]}})");
    EXPECT_EQ(full.draft.personName, "Anna");
    EXPECT_EQ(full.draft.phone, "+39 333");
    EXPECT_EQ(full.draft.channel, "whatsapp");
    EXPECT_EQ(full.match.contactId, "c1");
    ASSERT_EQ(full.match.contactCandidates.size(), 2);
    EXPECT_EQ(full.match.contactCandidates.at(0).company, "Ostrel");
    EXPECT_FALSE(full.match.contactCandidates.at(1).company.has_value());
    EXPECT_EQ(full.match.dealCandidates, (QList<DealCandidate>{{"d1", "Rinnovo 2027"}}));
    // Encoding leaves out the absent company instead of writing null, and decoding must still give
    // an equal result.
    EXPECT_EQ(scanJson<ChatScanResult>(encodeJson(full)), full);

    // The smallest accepted shape: required texts may be empty, a null personName is the same as
    // none, and a candidate list that is null or absent becomes an empty list.
    const auto bare = scanJson<ChatScanResult>(
        scanWith(R"("draft":{"personName":null,"channel":"sms","summary":"","transcriptText":""},)"
                 R"("match":{"contactCandidates":null})"));
    EXPECT_FALSE(bare.draft.personName.has_value());
    EXPECT_FALSE(bare.match.contactId.has_value());
    EXPECT_FALSE(bare.match.dealId.has_value());
    EXPECT_TRUE(bare.match.contactCandidates.isEmpty());
    EXPECT_TRUE(bare.match.dealCandidates.isEmpty());
}

TEST_P(ChatScanResultRefuses, WrongOrMissingValues)
{
    EXPECT_THROW(scanJson<ChatScanResult>(GetParam().json), DecodeError) << GetParam().name;
}

// Each row has one defect in otherwise valid input, so a row that stops throwing points at one
// rule. The phone row shows that optional means absent or null, not any type: 39 is refused. In
// "candidate without name" the first candidate is good, yet the result is refused rather than
// shortened.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChatScanResultRefuses,
    ::testing::Values(
        ScanFailureCase{"no match", scanWith(kScanDraft)},
        ScanFailureCase{"match null",
                        scanWith(R"("draft":{"channel":"a","summary":"b","transcriptText":"c"},"match":null)")},
        ScanFailureCase{"no draft", R"({"match":{}})"},
        ScanFailureCase{"draft without summary", R"({"draft":{"channel":"a","transcriptText":"c"},"match":{}})"},
        ScanFailureCase{"numeric channel", R"({"draft":{"channel":3,"summary":"b","transcriptText":"c"},"match":{}})"},
        ScanFailureCase{"numeric optional phone",
                        R"({"draft":{"phone":39,"channel":"a","summary":"b","transcriptText":"c"},"match":{}})"},
        ScanFailureCase{"candidate without name",
                        scanWith(R"("draft":{"channel":"a","summary":"b","transcriptText":"c"},)"
                                 R"("match":{"contactCandidates":[{"id":"c1","name":"A"},{"id":"c2"}]})")},
        ScanFailureCase{"deal candidates not a list",
                        scanWith(R"("draft":{"channel":"a","summary":"b","transcriptText":"c"},)"
                                 R"("match":{"dealCandidates":{"id":"d1","title":"x"}})")},
        ScanFailureCase{"numeric deal id",
                        scanWith(R"("draft":{"channel":"a","summary":"b","transcriptText":"c"},)"
                                 R"("match":{"dealId":7})")},
        ScanFailureCase{"not an object", "[]"}),
    [](const ::testing::TestParamInfo<ScanFailureCase>& info) { return std::to_string(info.index); });

TEST(ChatScanResultEncoding, OptionalKeysOnlyWhenPresentListsAlways)
{
    // Lists are written even when empty, whereas an absent contactId or dealId gets no key. The
    // text is compared exactly, so key order counts too.
    EXPECT_EQ(encodeJson(ChatScanMatch{}), R"({"contactCandidates":[],"dealCandidates":[]})");
    ChatScanDraft draft;
    draft.channel = "email";
    draft.summary = "s";
    draft.transcriptText = "t";
    EXPECT_EQ(encodeJson(draft), R"({"channel":"email","summary":"s","transcriptText":"t"})");
    EXPECT_EQ(encodeJson(ContactCandidate{"c1", "Anna", std::nullopt}), R"({"id":"c1","name":"Anna"})");
}

// Candidates with the same id still differ when another field does. Hashes are checked just for
// equal values, because unequal ones are allowed to collide.
TEST(ChatScanCandidates, EqualityAndHashOverEveryField)
{
    const ContactCandidate withCompany{"c1", "Anna", QStringLiteral("Ostrel")};
    const ContactCandidate otherCompany{"c1", "Anna", QStringLiteral("Kinde")};
    const ContactCandidate noCompany{"c1", "Anna", std::nullopt};
    EXPECT_NE(withCompany, otherCompany);
    EXPECT_NE(withCompany, noCompany);
    // The second candidate is built separately, so the equal hash must come from the contents and
    // not from shared string data.
    EXPECT_EQ(qHash(withCompany), qHash(ContactCandidate{"c1", "Anna", QStringLiteral("Ostrel")}));
    EXPECT_NE(DealCandidate({"d1", "A"}), DealCandidate({"d1", "B"}));
    EXPECT_EQ(qHash(DealCandidate{"d1", "A"}), qHash(DealCandidate{"d1", "A"}));
}
