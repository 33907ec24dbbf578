/*
 * Reads user profiles from JSON that may be wrong in places and checks that a bad value falls back
 * to its default without failing the rest. Encoding leaves out optional values that are not set
 * but writes lists even when empty. Mailboxes that arrive without an id are given one during
 * decoding, taken from the installed decode sources, which ProfileIds replaces for the length of a
 * test.
 */
#include "Models/Account/UserProfile.h"

#include "../KeyEdits.h"
#include "Support/Coding/DecodeSources.h"
#include "TestSupport/TestClock.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Installs numbered ids for the scope of a test.
class ProfileIds {
public:
    ProfileIds()
        : scope_(clock_, [this] {
            // Counting up before formatting makes the first id end in 000000000001. The number is
            // padded to twelve decimal digits, so the text stays a well-formed UUID.
            ++issued_;
            return QUuid::fromString(
                QStringLiteral("00000000-0000-4000-8000-%1").arg(issued_, 12, 10, QLatin1Char('0')));
        })
    {
    }

private:
    // The order of these members matters: scope_ is built from clock_ and its callback counts in
    // issued_. Members are destroyed in reverse, so the scope goes before the things it uses.
    talvo::testing::TestClock clock_;
    int issued_ = 0;
    coding::DecodeSourcesScope scope_;
};

} // namespace

TEST(UserProfileCoding, NothingFailsAndBadValuesTakeTheirDefaults)
{
    // An array or a number at the top reads like an object without keys.
    for (const char* json : {"{}", "[]", "7", R"({"identity":null,"mailboxes":{},"pendingCandidates":"x"})"}) {
        const auto empty = decode<UserProfile>(json);
        EXPECT_FALSE(empty.identity) << json;
        EXPECT_TRUE(empty.mailboxes.isEmpty() && empty.pendingCandidates.isEmpty()) << json;
        EXPECT_FALSE(empty.styleNotes || empty.currentContext || empty.profileUpdatedAt) << json;
    }
    EXPECT_EQ(encodeJson(UserProfile{}), R"({"mailboxes":[],"pendingCandidates":[]})");

    const auto dated = decode<UserProfile>(R"({"profileUpdatedAt":1700000000000,"identity":"Ada",
      "styleNotes":5,"currentContext":"Chiusura Q4"})");
    // The wire holds milliseconds: 1700000000000 becomes 1700000000 seconds.
    EXPECT_EQ(dated.profileUpdatedAt, Date::fromSecondsSince1970(1700000000));
    EXPECT_EQ(dated.identity, UserProfileIdentity{}) << "a non-object identity has no fields, but is there";
    EXPECT_FALSE(dated.styleNotes);
    EXPECT_EQ(encodeJson(dated),
              R"({"identity":{},"mailboxes":[],"currentContext":"Chiusura Q4","profileUpdatedAt":1700000000000,)"
              R"("pendingCandidates":[]})");
    // A fraction of a millisecond survives encoding.
    EXPECT_EQ(encodeJson(UserProfile{std::nullopt, {}, std::nullopt, std::nullopt, Date::fromMilliseconds(1.5), {}}),
              R"({"mailboxes":[],"profileUpdatedAt":1.5,"pendingCandidates":[]})");
    // Only a number is read as this date; an ISO text counts as absent.
    EXPECT_FALSE(decode<UserProfile>(R"({"profileUpdatedAt":"2026-12-01T10:00:00Z"})").profileUpdatedAt);

    const auto candidates = decode<UserProfile>(R"({"pendingCandidates":[{"title":"Prezzi"},
      {"path":"pricing.md","body":"Listino","excerpt":3},"testo"]})");
    // Unreadable entries are kept as empty candidates, so the list has the same length and
    // positions as the JSON. A wrong field, such as the excerpt of 3, empties that field alone.
    ASSERT_EQ(candidates.pendingCandidates.size(), 3);
    EXPECT_EQ(candidates.pendingCandidates.at(0).path, "");
    EXPECT_EQ(candidates.pendingCandidates.at(1),
              (MemoryCandidate{"pricing.md", std::nullopt, std::nullopt, "Listino"}));
    EXPECT_EQ(candidates.pendingCandidates.at(2), MemoryCandidate{});
}

TEST(UserProfileCoding, MailboxesWithoutAnIdGetAFreshOne)
{
    // Has to exist before the decode below, because the ids are drawn while the JSON is read.
    const ProfileIds ids;
    const auto profile = decode<UserProfile>(R"({"mailboxes":[
      {"id":"mb-1","emailAddress":"ada@ostrel.it","isPrimary":true,"hasSignature":true},
      4,
      {"emailAddress":"vendite@ostrel.it","isPrimary":"true"}]})");
    // The bare 4 still counts as a mailbox, with default fields and a generated id.
    ASSERT_EQ(profile.mailboxes.size(), 3);
    EXPECT_EQ(profile.mailboxes.at(0),
              (UserMailbox{"mb-1", QStringLiteral("ada@ostrel.it"), std::nullopt, true, true}));
    const UserMailbox& fromNumber = profile.mailboxes.at(1);
    EXPECT_FALSE(fromNumber.emailAddress || fromNumber.isPrimary || fromNumber.hasSignature);
    EXPECT_FALSE(profile.mailboxes.at(2).isPrimary) << "a text is no truth value";

    for (const UserMailbox* generated : {&profile.mailboxes.at(1), &profile.mailboxes.at(2)}) {
        EXPECT_TRUE(generated->id.startsWith(QLatin1String("00000000-0000-4000-8000-"))) << generated->id.toStdString();
        EXPECT_EQ(generated->id.size(), 36);
    }
    EXPECT_NE(profile.mailboxes.at(1).id, profile.mailboxes.at(2).id);
    // Such an id cannot be used to find the same mailbox again after a second read.
    const auto again = decode<UserProfile>(R"({"mailboxes":[{"emailAddress":"vendite@ostrel.it"}]})");
    EXPECT_NE(again.mailboxes.first().id, profile.mailboxes.at(2).id) << "a new id at every read";
    EXPECT_EQ(encodeJson(profile.mailboxes.at(0)),
              R"({"id":"mb-1","emailAddress":"ada@ostrel.it","isPrimary":true,"hasSignature":true})");
}

TEST(UserProfileCoding, EnrichResultsReadEachFieldOnItsOwn)
{
    // The count given as text reads as 0, while the two flags beside it keep their values.
    const struct {
        const char* json;
        ProfileEnrichResult result;
    } rows[] = {
        {"{}", {false, 0, false}},
        {R"({"updated":true,"candidates":"3","skipped":true})", {true, 0, true}},
        {R"({"updated":true,"candidates":2})", {true, 2, false}},
        {"[1]", {false, 0, false}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<ProfileEnrichResult>(row.json), row.result) << row.json;
    EXPECT_EQ(encodeJson(ProfileEnrichResult{}), R"({"updated":false,"candidates":0,"skipped":false})");
}
