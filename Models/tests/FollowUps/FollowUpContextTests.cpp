/*
 * Checks how a follow-up context is read from JSON, queried by channel and written back. One full
 * payload covers the case where the data is rich, and a payload with just a contact id shows the
 * defaults. A table then spoils or replaces one key at a time on a minimal base. The dividing line
 * is the contact: without a usable contact id the whole decode fails, while a defect in another
 * tested key costs that key or part of it. The last test builds contexts through the constructor,
 * so the encoder and the constructor's own fallback are checked apart from the decoder.
 */
#include "Models/FollowUps/FollowUpContext.h"
#include "Support/Coding/Json.h"

#include "Models/tests/FollowUps/FollowUpContextTesting.h"
#include "Models/tests/ModelTesting.h"

#include <functional>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

TEST(FollowUpContext, DecodesAFullContextAndLooksUpChannels)
{
    const auto context = decode<FollowUpContext>(kFollowUpContextJson);
    EXPECT_EQ(context.contact,
              (FollowUpContext::Contact{"c-1", QString("Giulia Ferri"), QString("Ostrel"), QString("CFO"),
                                        QString("person")}));
    ASSERT_TRUE(context.deal);
    EXPECT_EQ(*context.deal, (FollowUpContext::DealRef{"d-9", "Rinnovo", "open", 12500.5}));
    ASSERT_EQ(context.lastContact.size(), 3);
    EXPECT_EQ(context.suggestedChannel, FollowUpChannel::whatsapp);
    EXPECT_TRUE(context.emailSenderReady);
    // The payload has no emailScheduleReady key, so this true is taken over from emailSenderReady.
    EXPECT_TRUE(context.emailScheduleReady);
    EXPECT_TRUE(context.whatsappBusinessConnected);
    EXPECT_FALSE(context.businessInfo.complete);
    EXPECT_EQ(context.businessInfo.missing, QStringList{"vat"});
    ASSERT_EQ(context.scheduled.size(), 1);
    EXPECT_EQ(context.scheduled[0].scheduledAt, Date::fromMilliseconds(1760100000000));
    ASSERT_TRUE(context.signature);
    EXPECT_EQ(context.signature->text, "Marco\nKinde");
    EXPECT_EQ(context.signature->source, EmailSignatureSource::card);
    ASSERT_TRUE(context.suggestedIntent);
    EXPECT_EQ(context.suggestedIntent->intentKey, FollowUpIntent::gentleNudge);
    EXPECT_EQ(context.suggestedIntent->source, FollowUpIntentSource::rule);

    // The first entry of a channel wins; an entry without address gives none.
    EXPECT_EQ(context.lastAddressFor(FollowUpChannel::email), "giulia@ostrel.it");
    // Both email entries could match, but the later one has no daysAgo, so the 3 can come from the
    // first alone.
    EXPECT_EQ(context.lastContactFor(FollowUpChannel::email)->daysAgo, 3);
    // A contact can exist where its address does not: an empty result from lastAddressFor does not
    // mean the channel was never used.
    EXPECT_TRUE(context.lastContactFor(FollowUpChannel::whatsapp));
    EXPECT_EQ(context.lastAddressFor(FollowUpChannel::whatsapp), std::nullopt);
    EXPECT_EQ(context.lastContactFor(FollowUpChannel::linkedin), std::nullopt);
    EXPECT_EQ(context.lastAddressFor(FollowUpChannel::linkedin), std::nullopt);

    // The comparison is between values, not bytes. The unknown key "extra" is gone after the first
    // decode, and the schedule flag that was derived is now written out.
    EXPECT_EQ(decode<FollowUpContext>(encodeJson(context)), context);
}

TEST(FollowUpContext, OnlyAContactIdIsRequired)
{
    const auto minimal = decode<FollowUpContext>(R"({"contact": {"id": "c-1"}})");
    EXPECT_EQ(minimal.contact, FollowUpContext::Contact{"c-1"});
    EXPECT_EQ(minimal.deal, std::nullopt);
    EXPECT_TRUE(minimal.lastContact.isEmpty());
    EXPECT_TRUE(minimal.scheduled.isEmpty());
    EXPECT_EQ(minimal.suggestedChannel, std::nullopt);
    EXPECT_FALSE(minimal.emailSenderReady);
    // Scheduling falls back on the sender flag, which is itself missing and false here, so both
    // end up false.
    EXPECT_FALSE(minimal.emailScheduleReady);
    EXPECT_FALSE(minimal.whatsappBusinessConnected);
    EXPECT_EQ(minimal.businessInfo, FollowUpBusinessInfo{});
    // Missing business info counts as complete. The equality above would hold for either default,
    // so this line pins the value itself.
    EXPECT_TRUE(minimal.businessInfo.complete);
    EXPECT_EQ(minimal.signature, std::nullopt);
    EXPECT_EQ(minimal.suggestedIntent, std::nullopt);

    // These break the one requirement in different ways: the contact is absent, null, not an
    // object, without an id or with a numeric id, and finally the root is an array.
    for (const char* bad : {R"({})", R"({"contact": null})", R"({"contact": "c-1"})", R"({"contact": {}})",
                            R"({"contact": {"id": 7}})", R"({"contact": {"name": "Giulia"}})", R"([])"})
        decodeFailure<FollowUpContext>(bad);
}

TEST(FollowUpContext, EachDefectFallsBackOnItsOwn)
{
    // The sender flag is true on purpose. With false, a schedule flag that follows it could not be
    // told from one that merely defaults to false.
    const QByteArray base = R"({"contact": {"id": "c-1"}, "emailSenderReady": true})";
    struct Row {
        const char* key;
        // A null pointer stands for a key that is left out, while the text "null" puts a JSON null
        // under the key.
        const char* raw;
        std::function<bool(const FollowUpContext&)> holds;
    };
    // Lists are read whole or not at all: one bad entry after a good one gives an empty list, not
    // a list of one. Objects such as the deal need their id, but their other fields fall back one
    // by one.
    const Row rows[] = {
        {"deal", R"({"title": "Senza id"})", [](const auto& c) { return !c.deal; }},
        {"deal", R"("d-1")", [](const auto& c) { return !c.deal; }},
        {"deal", R"({"id": "d-1"})",
         [](const auto& c) {
             // An id alone keeps the deal: title and status become empty text, while value stays
             // absent rather than 0.
             return c.deal == FollowUpContext::DealRef{"d-1", "", "", std::nullopt};
         }},
        {"deal", R"({"id": "d-1", "title": 4, "value": "12"})",
         [](const auto& c) { return c.deal && c.deal->title.isEmpty() && !c.deal->value; }},
        {"lastContact", R"([{"channel": "email"}, "email"])", [](const auto& c) { return c.lastContact.isEmpty(); }},
        {"lastContact", R"({"channel": "email"})", [](const auto& c) { return c.lastContact.isEmpty(); }},
        {"scheduled", R"([{"id": "s-1"}, {"subject": "senza id"}])",
         [](const auto& c) { return c.scheduled.isEmpty(); }},
        {"suggestedChannel", R"("unknown")", [](const auto& c) { return !c.suggestedChannel; }},
        {"suggestedChannel", R"("fax")", [](const auto& c) { return !c.suggestedChannel; }},
        {"suggestedChannel", R"(3)", [](const auto& c) { return !c.suggestedChannel; }},
        {"suggestedChannel", R"("linkedin")",
         [](const auto& c) { return c.suggestedChannel == FollowUpChannel::linkedin; }},
        // Missing or unreadable, scheduling follows sending.
        {"emailScheduleReady", nullptr, [](const auto& c) { return c.emailScheduleReady; }},
        {"emailScheduleReady", "null", [](const auto& c) { return c.emailScheduleReady; }},
        {"emailScheduleReady", R"("no")", [](const auto& c) { return c.emailScheduleReady; }},
        {"emailScheduleReady", "false", [](const auto& c) { return !c.emailScheduleReady; }},
        {"whatsappBusinessConnected", R"("yes")", [](const auto& c) { return !c.whatsappBusinessConnected; }},
        {"businessInfo", "null", [](const auto& c) { return c.businessInfo == FollowUpBusinessInfo{}; }},
        {"businessInfo", "{}", [](const auto& c) { return c.businessInfo == FollowUpBusinessInfo{}; }},
        {"businessInfo", "[1]", [](const auto& c) { return c.businessInfo == FollowUpBusinessInfo{}; }},
        {"signature", R"("Marco")", [](const auto& c) { return !c.signature; }},
        {"signature", R"({"html": "  "})", [](const auto& c) { return c.signature && !c.signature->html; }},
        {"suggestedIntent", "{}", [](const auto& c) { return !c.suggestedIntent; }},
        {"suggestedIntent", R"({"intentKey": "unknown", "reason": "x"})",
         [](const auto& c) { return !c.suggestedIntent; }},
        {"suggestedIntent", R"({"intentKey": "teleport"})", [](const auto& c) { return !c.suggestedIntent; }},
        {"suggestedIntent", R"({"intentKey": "send_material"})",
         [](const auto& c) {
             // A missing source reads as unknown and the intent survives, whereas an unknown
             // intentKey drops the whole suggestion.
             return c.suggestedIntent && c.suggestedIntent->intentKey == FollowUpIntent::sendMaterial
                 && c.suggestedIntent->source == FollowUpIntentSource::unknown;
         }},
    };
    for (const auto& row : rows) {
        // Each row starts again from the base, so defects do not add up.
        const auto context = decode<FollowUpContext>(withKey(base, row.key, row.raw));
        EXPECT_TRUE(row.holds(context)) << row.key << " = " << (row.raw ? row.raw : "(missing)");
        // The untouched neighbour must survive, which catches a decoder that resets the whole
        // context on one bad key.
        EXPECT_TRUE(context.emailSenderReady) << row.key;
    }
}

TEST(FollowUpContext, EncodesListsAlwaysAndOptionalsWhenPresent)
{
    // The sixth argument is the optional schedule flag. Passing nullopt makes it follow the sender
    // flag just before it, here true.
    const FollowUpContext bare(FollowUpContext::Contact{"c-1"}, std::nullopt, {}, std::nullopt, true, std::nullopt,
                               false, FollowUpBusinessInfo{}, {}, std::nullopt, std::nullopt);
    EXPECT_TRUE(bare.emailScheduleReady);
    // Empty lists and false flags still get a key; the absent deal, channel, signature and intent
    // get none.
    EXPECT_EQ(encodedKeys(bare),
              (QStringList{"contact", "lastContact", "emailSenderReady", "emailScheduleReady",
                           "whatsappBusinessConnected", "businessInfo", "scheduled"}));
    EXPECT_TRUE(sameJson(encodeJson(bare.contact), R"({"id": "c-1"})"));

    const FollowUpContext refused(FollowUpContext::Contact{"c-1"}, std::nullopt, {}, std::nullopt, true, false, false,
                                  FollowUpBusinessInfo{}, {}, std::nullopt, std::nullopt);
    EXPECT_FALSE(refused.emailScheduleReady);
    // The false must be written out: if the encoder dropped it, decoding would fall back on the
    // sender flag and return true.
    EXPECT_FALSE(decode<FollowUpContext>(encodeJson(refused)).emailScheduleReady);

    const auto full = decode<FollowUpContext>(kFollowUpContextJson);
    EXPECT_EQ(
        encodedKeys(full),
        (QStringList{"contact", "deal", "lastContact", "suggestedChannel", "emailSenderReady", "emailScheduleReady",
                     "whatsappBusinessConnected", "businessInfo", "scheduled", "signature", "suggestedIntent"}));
    EXPECT_EQ(encodedKeys(*full.deal), (QStringList{"id", "title", "status", "value"}));
    // Title and status are written even when empty, value just when it is set.
    EXPECT_EQ(encodedKeys(FollowUpContext::DealRef{"d-1"}), (QStringList{"id", "title", "status"}));
    EXPECT_EQ(encodedKeys(full.contact), (QStringList{"id", "name", "company", "role", "entity"}));
}
