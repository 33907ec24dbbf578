/*
 * Checks the enums that classify a contact: how their wire texts decode, how outreach states are
 * grouped, how a free-text source is turned into an acquisition channel, and how the cases are
 * labelled in two languages. Decoding and inference follow different rules: decoding wants the
 * exact wire text, while inference searches loose text for keywords in a fixed order. Contact
 * channels, the value objects for addresses and numbers, are covered too.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Models/Contacts/ContactClassifications.h"

#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// One raw JSON value and what each of the three enums makes of it. The three results are either
// all set or all empty: the test looks at channel alone and then dereferences the other two.
struct ContactEnumDecodeCase {
    const char* json;
    std::optional<ContactAcquisitionChannel> channel;
    std::optional<ContactLifecycleStage> stage;
    std::optional<OutreachState> outreach;
};

} // namespace

TEST(ContactClassifications, DecodeWithTheirFallbacksAndFailOnNonText)
{
    using C = ContactAcquisitionChannel;
    using S = ContactLifecycleStage;
    using O = OutreachState;
    // The same text goes to three enums, so most rows hit one table and show the fallback of the
    // others: unknown for channel and outreach, contact for the stage. Case, a leading space and
    // the C++ spelling "callDone" each prevent a match. A number, an object or an array fails
    // instead of falling back.
    const ContactEnumDecodeCase cases[] = {
        {R"("business_card")", C::businessCard, S::contact, O::unknown},
        {R"("BUSINESS_CARD")", C::unknown, S::contact, O::unknown},
        {R"(" linkedin")", C::unknown, S::contact, O::unknown},
        {R"("prospect")", C::unknown, S::prospect, O::unknown},
        {R"("Prospect")", C::unknown, S::contact, O::unknown},
        {R"("contact")", C::unknown, S::contact, O::unknown},
        {R"("call_done")", C::unknown, S::contact, O::callDone},
        {R"("callDone")", C::unknown, S::contact, O::unknown},
        {R"("new")", C::unknown, S::contact, O::new_},
        {R"("in_sequence")", C::unknown, S::contact, O::inSequence},
        {R"(7)", std::nullopt, std::nullopt, std::nullopt},
        {R"({"a":1})", std::nullopt, std::nullopt, std::nullopt},
        {R"(["email"])", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the JSON value in a failure message, which would otherwise point to the same few
        // lines for each row.
        SCOPED_TRACE(c.json);
        if (c.channel) {
            EXPECT_EQ(decode<C>(c.json), *c.channel);
            EXPECT_EQ(decode<S>(c.json), *c.stage);
            EXPECT_EQ(decode<O>(c.json), *c.outreach);
        } else {
            decodeFailure<C>(c.json);
            decodeFailure<S>(c.json);
            decodeFailure<O>(c.json);
        }
    }
    EXPECT_EQ(encodeJson(C::businessCard), R"("business_card")");
    EXPECT_EQ(encodeJson(O::new_), R"("new")");
    // The table itself reports a miss; contact as the stage for an unfamiliar text is added by
    // decoding.
    EXPECT_EQ(enumTable(S::contact).find("lead"), std::nullopt) << "no case for a text outside the table";
    EXPECT_EQ(ContactAcquisitionChannelRules::symbolName(C::unknown), "questionmark.circle");
    EXPECT_EQ(ContactAcquisitionChannelRules::symbolName(C::google), "person.crop.circle.badge.checkmark");
}

TEST(ContactClassifications, OutreachGroupsAreDisjointAndLeaveFourStatesOut)
{
    using O = OutreachState;
    struct Row {
        O state;
        bool active, engaged, finished;
    };
    // No row has more than one flag set, so the three groups never overlap. Cold, new, paused and
    // unknown belong to none of them, and code that sorts states by group must handle that
    // remainder.
    const Row rows[] = {
        {O::cold, false, false, false},         {O::new_, false, false, false},    {O::inSequence, true, false, false},
        {O::waiting, true, false, false},       {O::ready, true, false, false},    {O::engaged, false, true, false},
        {O::callBooked, false, true, false},    {O::callDone, false, true, false}, {O::converted, false, false, true},
        {O::notInterested, false, false, true}, {O::bounced, false, false, true},  {O::paused, false, false, false},
        {O::unknown, false, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(wireText(r.state).data());
        EXPECT_EQ(OutreachStateRules::isActive(r.state), r.active);
        EXPECT_EQ(OutreachStateRules::isEngaged(r.state), r.engaged);
        EXPECT_EQ(OutreachStateRules::isFinished(r.state), r.finished);
    }
}

TEST(ContactChannelCoding, ValueIsRequiredAndAbsentPrimaryIsNotFalse)
{
    // A null label reads as absent and is not written back.
    const auto channel = decode<ContactChannel>(R"({"value":"a@b.it","label":null})");
    EXPECT_EQ(channel, (ContactChannel{QStringLiteral("a@b.it"), std::nullopt, std::nullopt}));
    EXPECT_EQ(encodeJson(channel), R"({"value":"a@b.it"})");
    // An unstated primary flag differs from an explicit false, both in equality and in the hash.
    // Merging the two would lose what the sender actually said.
    EXPECT_NE(channel, (ContactChannel{QStringLiteral("a@b.it"), std::nullopt, false}));
    EXPECT_NE(qHash(channel), qHash(ContactChannel{QStringLiteral("a@b.it"), std::nullopt, false}));
    // Value must be a text that is present and not null. The optional keys may be missing, but a
    // wrong type in them still fails the channel.
    for (const char* bad : {R"({"label":"work"})", R"({"value":null})", R"({"value":3})",
                            R"({"value":"x","primary":"yes"})", R"({"value":"x","label":4})"})
        decodeFailure<ContactChannel>(bad);
    const ContactChannel full{QStringLiteral("+39 02 1234"), QStringLiteral("ufficio"), true};
    EXPECT_EQ(encodeJson(full), R"({"value":"+39 02 1234","label":"ufficio","primary":true})");
    EXPECT_EQ(decode<ContactChannel>(encodeJson(full)), full);
}

TEST(AcquisitionChannelInference, FirstMatchingKeywordRowDecides)
{
    using C = ContactAcquisitionChannel;
    // Text is compared without case and outer white space, and a keyword may sit inside a word:
    // "postcards" gives businessCard, "hotmail" gives email. With several keywords the earlier row
    // wins whatever their order in the text: "card via gmail" is businessCard, "google csv" is
    // google, "import referral" is import. "UI", "Chat" and "mcp" mean manual, yet "manual entry"
    // gives other. Blank or absent input is unknown, while the word "unknown" is other.
    const std::pair<std::optional<QString>, C> cases[] = {
        {std::nullopt, C::unknown},
        {QString(), C::unknown},
        {QStringLiteral(" \n\t \r\n"), C::unknown},
        {QStringLiteral("Business Card"), C::businessCard},
        {QStringLiteral("  BUSINESS_CARD \n"), C::businessCard},
        {QStringLiteral("scansione"), C::businessCard},
        {QStringLiteral("postcards"), C::businessCard},
        {QStringLiteral("linkedin email"), C::linkedin},
        {QStringLiteral("card via gmail"), C::businessCard},
        {QStringLiteral("hotmail"), C::email},
        {QStringLiteral("mailchimp"), C::email},
        {QStringLiteral("google csv"), C::google},
        {QStringLiteral("import referral"), C::import},
        {QStringLiteral("HubSpot"), C::import},
        {QStringLiteral("export.CSV"), C::import},
        {QStringLiteral("Segnalazione di Marco"), C::referral},
        {QStringLiteral("UI"), C::manual},
        {QStringLiteral("Chat"), C::manual},
        {QStringLiteral(" mcp "), C::manual},
        {QStringLiteral("manual entry"), C::other},
        {QStringLiteral("email"), C::email},
        {QStringLiteral("google"), C::google},
        {QStringLiteral("import"), C::import},
        {QStringLiteral("referral"), C::referral},
        {QStringLiteral("linkedin"), C::linkedin},
        {QStringLiteral("other"), C::other},
        {QStringLiteral("unknown"), C::other},
        {QStringLiteral("fiera"), C::other},
    };
    for (const auto& [source, expected] : cases) {
        SCOPED_TRACE(source.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(ContactAcquisitionChannelRules::inferred(source), expected);
    }
}

// The locale rule itself is shared and tested with the interaction labels;
// here, that these tables carry both languages.
class ContactClassificationLabels : public DealLocaleTest {};

// The same label calls run under both locales, so a label must be looked up at the time of the
// call and not kept from an earlier one.
TEST_F(ContactClassificationLabels, FollowTheWorkspaceLocale)
{
    useEnglish(true);
    EXPECT_EQ(label(ContactAcquisitionChannel::unknown), "Unverified");
    EXPECT_EQ(label(ContactAcquisitionChannel::businessCard), "Business card");
    EXPECT_EQ(label(ContactLifecycleStage::contact), "Contact");
    EXPECT_EQ(label(OutreachState::callDone), "Call completed");
    useEnglish(false);
    EXPECT_EQ(label(ContactAcquisitionChannel::unknown), "Non verificata");
    EXPECT_EQ(label(ContactAcquisitionChannel::businessCard), "Biglietto da visita");
    EXPECT_EQ(label(ContactLifecycleStage::contact), "Contatto");
    EXPECT_EQ(label(OutreachState::new_), "Nuovo");
    // These labels read the same in both languages. Checking them twice shows that the Italian
    // table has them on purpose and not by falling back.
    for (bool english : {false, true}) {
        useEnglish(english);
        EXPECT_EQ(label(ContactLifecycleStage::prospect), "Prospect");
        EXPECT_EQ(label(OutreachState::engaged), "Engaged");
        EXPECT_EQ(label(OutreachState::bounced), "Bounced");
        EXPECT_EQ(label(OutreachState::cold), "Cold");
    }
}
