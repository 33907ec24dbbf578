/*
 * Checks the meeting context and the bodies sent to create, draft or change a contact. The common
 * thread is presence: an unset optional is not written, while an empty text, an empty list or a
 * zero time is a value of its own. Insert and draft also have required keys, whereas a patch may
 * be empty.
 */
#include "Models/Contacts/ContactBodies.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(MetContextRules, SummaryJoinsTheNonBlankPartsAndKeepsLineBreaks)
{
    using Text = std::optional<QString>;
    // Parts are trimmed of spaces and tabs, blank ones are skipped, and the rest is joined with a
    // comma and a space. A line break is not trimmed, so "SMAU\n" comes back unchanged. When
    // nothing remains the result is nullopt, not an empty text.
    const std::tuple<Text, Text, Text> cases[] = {
        {QStringLiteral("  SMAU \t"), std::nullopt, QStringLiteral("SMAU")},
        {QStringLiteral("   "), QStringLiteral("Milano"), QStringLiteral("Milano")},
        {QStringLiteral("SMAU"), QStringLiteral(" Milano "), QStringLiteral("SMAU, Milano")},
        {std::nullopt, std::nullopt, std::nullopt},
        {QStringLiteral(" "), QStringLiteral("\t"), std::nullopt},
        {QStringLiteral("SMAU\n"), std::nullopt, QStringLiteral("SMAU\n")},
    };
    for (const auto& [event, location, expected] : cases)
        EXPECT_EQ((MetContext{event, location, std::nullopt}.summary()), expected);

    // Looks at presence, not content: an empty event counts here, although summary() would skip
    // it. A time alone does not count.
    EXPECT_TRUE((MetContext{QString(), std::nullopt, std::nullopt}.hasEventOrPlace()));
    EXPECT_FALSE((MetContext{std::nullopt, std::nullopt, 1760000000000}.hasEventOrPlace()));
    // Time 0 is a real value and must stay distinct from no time, in equality, in the hash and
    // across a round trip.
    const MetContext withTime{QStringLiteral("SMAU"), std::nullopt, 0};
    const MetContext withoutTime{QStringLiteral("SMAU"), std::nullopt, std::nullopt};
    EXPECT_NE(withTime, withoutTime);
    EXPECT_NE(qHash(withTime), qHash(withoutTime));
    EXPECT_EQ(decode<MetContext>(encodeJson(withTime)), withTime);
    decodeFailure<MetContext>(R"({"at":"ieri"})");
}

TEST(ContactBodies, InsertAndDraftWriteOnlyWhatTheyHoldAndRequireTheirKeys)
{
    ContactInsert insert;
    insert.company = QStringLiteral("Ferretti Srl");
    // Tags are written even when empty, because decoding an insert requires the key.
    EXPECT_EQ(encodeJson(insert), R"({"company":"Ferretti Srl","tags":[]})");
    insert.acquisitionChannel = ContactAcquisitionChannel::businessCard;
    insert.metContext = MetContext{QStringLiteral("SMAU"), std::nullopt, 1760000000000};
    insert.createFollowUp = true;
    insert.linkedinUrl = QStringLiteral("https://linkedin.com/in/g");
    // Keys follow the order fixed by the type, not the order of assignment: linkedinUrl is set
    // last but comes before createFollowUp.
    EXPECT_EQ(encodedKeys(insert),
              (QStringList{"company", "acquisitionChannel", "tags", "linkedinUrl", "createFollowUp", "metContext"}));
    EXPECT_TRUE(encodeJson(insert).contains(R"("acquisitionChannel":"business_card")"));

    decodeFailure<ContactInsert>(R"({"company":"x"})");
    decodeFailure<ContactInsert>(R"({"company":"x","tags":[],"followUpDueInDays":"3"})");
    EXPECT_EQ(decode<ContactInsert>(R"({"company":"x","tags":[]})").acquisitionChannel, std::nullopt)
        << "no channel is inferred for a body";
    // A missing channel stays nullopt, while a text without a matching case becomes unknown, so
    // the two remain distinguishable.
    EXPECT_EQ(decode<ContactInsert>(R"({"company":"x","tags":[],"acquisitionChannel":"fax"})").acquisitionChannel,
              ContactAcquisitionChannel::unknown);

    decodeFailure<ContactCardDraft>(R"({"contactName":"Giulia"})");
    // One e-mail without a value makes the whole draft fail; the bad entry is not dropped.
    decodeFailure<ContactCardDraft>(R"({"company":"x","emails":[{"value":"a@b.it"},{"label":"casa"}]})");
    const auto draft = decode<ContactCardDraft>(R"({"company":"x","website":"https://x.it","role":null})");
    // The null role was read as absent, so it disappears when the draft is written again.
    EXPECT_EQ(encodeJson(draft), R"({"company":"x","website":"https://x.it"})");
}

TEST(ContactBodies, PatchSendsOnlyWhatChanged)
{
    ContactPatch patch;
    EXPECT_EQ(encodeJson(patch), "{}");
    patch.role = QStringLiteral("CFO");
    EXPECT_EQ(encodeJson(patch), R"({"role":"CFO"})");
    // An empty list, an empty text and a null inside the custom fields are changes like any other,
    // and the patch must carry them. Leaving them out would make them look untouched.
    patch.tags = QStringList{};
    patch.contactName = QString();
    patch.customFields = AnyCodable::Map{{QStringLiteral("settore"), AnyCodable(std::nullopt)}};
    patch.acquisitionChannel = ContactAcquisitionChannel::businessCard;
    patch.lifecycleStage = ContactLifecycleStage::prospect;
    EXPECT_EQ(encodeJson(patch),
              R"({"contactName":"","acquisitionChannel":"business_card","role":"CFO",)"
              R"("customFields":{"settore":null},"tags":[],"lifecycleStage":"prospect"})");

    // Decoding does not tell a null from a missing key: both give nullopt.
    EXPECT_EQ(decode<ContactPatch>(R"({"email":null})").email, std::nullopt);
    decodeFailure<ContactPatch>(R"({"email":5})");
    decodeFailure<ContactPatch>(R"({"outreachState":1})");
    // The lifecycle stage has no unknown case to fall back on here; an unfamiliar text such as
    // "lead" becomes contact.
    EXPECT_EQ(decode<ContactPatch>(R"({"lifecycleStage":"lead"})").lifecycleStage, ContactLifecycleStage::contact);
}
