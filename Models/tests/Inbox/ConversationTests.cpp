/*
 * Checks how conversations, their messages, shares and patches are read from JSON, which rules and
 * labels they derive, and what they write back. Two realistic samples serve as bases: withKey
 * replaces or removes one key, so a changed result can be traced to that key. Conversations and
 * messages reject wrong types in their core fields and tolerate them in some supplementary ones,
 * while quote proposals accept nearly anything. The patch tests work mainly in the other
 * direction, since there it matters whether a key is left out, written as null or written with a
 * value.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Conversations/ConversationShare.h"
#include "Models/Inbox/Conversation.h"
#include "Models/Inbox/ConversationMessage.h"
#include "Models/Inbox/ConversationPatch.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Account/AccountTesting.h"
#include "Models/tests/Inbox/InboxTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Dates appear as milliseconds, as ISO text and as ISO text with a fraction, so one decode covers
// the three forms. The last inbound time is an hour after the last reading, which makes the thread
// unread, and dealId is an explicit null.
const QByteArray kInboxConversation = R"({
  "id": "conv-1",
  "workspaceId": "ws-1",
  "channel": "email",
  "contactId": "c-7",
  "dealId": null,
  "subject": "Rinnovo contratto 2025",
  "externalThreadId": "thr-88",
  "status": "open",
  "lastMessageAt": 1741180800000,
  "lastInboundAt": "2025-03-05T12:00:00Z",
  "assigneeMemberId": "m-2",
  "createdAt": "2025-03-01T08:00:00.250Z",
  "updatedAt": 1741180800000,
  "needsReply": true,
  "lastReadAt": "2025-03-05T11:00:00Z",
  "lastMessagePreview": "Ci sentiamo giovedì?",
  "ownerMemberId": "m-1",
  "lastInboundKind": "human",
  "hasProposedDraft": false,
  "isSharedWithMe": true,
  "unreadCount": 4
})";

// Leaves out metadata and attachments so that tests can add them with withKey. sentAt in
// milliseconds and createdAt as text name the same instant, 12:00 UTC on 5 March 2025.
const QByteArray kInboxMessage = R"({
  "id": "msg-1",
  "workspaceId": "ws-1",
  "conversationId": "conv-1",
  "direction": "inbound",
  "state": "received",
  "authorLabel": "Giulia Ferri",
  "body": "Buongiorno, ci mandate il preventivo?",
  "bodyHtml": "<p>Buongiorno</p>",
  "externalMessageId": "<abc@mail>",
  "sentAt": 1741176000000,
  "deliveryStatus": "delivered",
  "createdAt": "2025-03-05T12:00:00Z",
  "updatedAt": "2025-03-05T12:00:00Z"
})";

// A single attachment object rather than a list. Tests wrap it in brackets to build lists, and
// also use it bare as a value of the wrong shape.
const char* kInboxAttachment =
    R"({"r2Key":"k/1","fileName":"offerta.pdf","contentType":"application/pdf","size":1200})";

} // namespace

TEST(ConversationDecoding, ReadsEveryFieldOfARealisticThread)
{
    const Conversation c = decode<Conversation>(kInboxConversation);
    EXPECT_EQ(c.id, "conv-1");
    EXPECT_EQ(c.channel, ConversationChannel::email);
    EXPECT_EQ(c.contactId, QStringLiteral("c-7"));
    // An explicit null reads the same as a missing key for this optional field.
    EXPECT_EQ(c.dealId, std::nullopt);
    EXPECT_EQ(c.status, ConversationStatus::open);
    EXPECT_EQ(c.lastMessageAt, Date::fromMilliseconds(1741180800000));
    EXPECT_EQ(c.lastInboundAt, isoInstant("2025-03-05T12:00:00Z"));
    // The fraction .250 must survive as 250 milliseconds; reading whole seconds only would give
    // 1740816000000.
    EXPECT_EQ(c.createdAt, Date::fromMilliseconds(1740816000250));
    EXPECT_EQ(c.needsReply, true);
    EXPECT_EQ(c.lastInboundKind, InboundMessageKind::human);
    EXPECT_EQ(c.hasProposedDraft, false);
    EXPECT_EQ(c.isSharedWithMe, true);
    EXPECT_TRUE(c.isUnread());
    EXPECT_EQ(c.category(), ConversationCategory::primary);
    // Goes through the written form, where dates are milliseconds, so the ISO inputs must give the
    // same instants after the change of format. The hash is checked as well because equal values
    // must hash equally.
    const Conversation back = decode<Conversation>(encodeJson(c));
    EXPECT_EQ(back, c);
    EXPECT_EQ(qHash(back), qHash(c));
}

// Separates strict keys from lenient ones. A failing key rejects the whole conversation, so moving
// a key from one group to the other changes which server answers can be shown at all.
TEST(ConversationDecoding, KeysThatFailAndKeysThatDoNot)
{
    struct Case {
        const char* key;
        const char* raw; // nullptr removes the key
        bool fails;
    };
    // Being optional does not mean being lenient. needsReply, lastInboundKind and contactId may be
    // null or missing, as their rows show, yet "true" for needsReply or 3 for lastInboundKind
    // still throws. hasProposedDraft and isSharedWithMe put up with a wrong type.
    const Case cases[] = {
        {"status", nullptr, true},
        {"status", "null", true},
        {"status", "1", true},
        {"channel", nullptr, true},
        {"channel", "true", true},
        {"id", "42", true},
        {"lastMessageAt", R"("ieri")", true},
        {"needsReply", R"("true")", true},
        {"subject", "12", true},
        {"lastInboundKind", "3", true},
        {"lastInboundAt", R"("non una data")", true},
        {"contactId", nullptr, false},
        {"needsReply", "null", false},
        {"hasProposedDraft", R"("sì")", false},
        {"hasProposedDraft", "1", false},
        {"isSharedWithMe", "{}", false},
        {"lastInboundKind", "null", false},
    };
    for (const Case& c : cases) {
        const QByteArray json = withKey(kInboxConversation, c.key, c.raw);
        if (c.fails)
            EXPECT_THROW(decode<Conversation>(json), DecodeError) << c.key << '=' << (c.raw ? c.raw : "missing");
        else
            EXPECT_NO_THROW(decode<Conversation>(json)) << c.key << '=' << (c.raw ? c.raw : "missing");
    }
    // The tolerated bad value becomes nullopt and not false, so "not known" stays distinct from
    // "no draft".
    EXPECT_EQ(decode<Conversation>(withKey(kInboxConversation, "hasProposedDraft", R"("sì")")).hasProposedDraft,
              std::nullopt);
    EXPECT_THROW(decode<Conversation>("[]"), DecodeError);
}

// Enumeration texts are matched without trimming or changing case. A text that does not match is
// no error: the field becomes unknown, whereas a value that is not text makes the conversation
// fail.
TEST(ConversationDecoding, EnumerationTextsCompareExactly)
{
    struct Case {
        const char* channel;
        ConversationChannel expected;
    };
    const Case channels[] = {
        {R"("email")", ConversationChannel::email},       {R"("linkedin")", ConversationChannel::linkedin},
        {R"("whatsapp")", ConversationChannel::whatsapp}, {R"("Email")", ConversationChannel::unknown},
        {R"("sms")", ConversationChannel::unknown},       {R"("")", ConversationChannel::unknown},
        {R"(" email")", ConversationChannel::unknown},    {R"("unknown")", ConversationChannel::unknown},
    };
    for (const Case& c : channels)
        EXPECT_EQ(decode<Conversation>(withKey(kInboxConversation, "channel", c.channel)).channel, c.expected)
            << c.channel;

    // The original text is not remembered. A conversation read with "sms" is written with
    // "unknown", so encoding does not give back what was received.
    const Conversation sms = decode<Conversation>(withKey(kInboxConversation, "channel", R"("sms")"));
    EXPECT_TRUE(encodeJson(sms).contains(R"("channel":"unknown")"));
    // The unknown channel has an icon of its own, so callers need no special case before asking
    // for one.
    EXPECT_EQ(iconName(sms.channel), "bubble.left.fill");
    EXPECT_EQ(decode<Conversation>(withKey(kInboxConversation, "status", R"("archived")")).status,
              ConversationStatus::unknown);
    // The list leaves out unknown, and its order is part of the expectation because QList compares
    // element by element.
    EXPECT_EQ(knownConversationChannels(),
              (QList<ConversationChannel>{ConversationChannel::email, ConversationChannel::linkedin,
                                          ConversationChannel::whatsapp}));
    // Used directly, caseFromWire is just as exact about case, but it gives nullopt where decoding
    // a field would give unknown.
    EXPECT_EQ(caseFromWire<ConversationCategory>(QStringLiteral("other")), ConversationCategory::other);
    EXPECT_EQ(caseFromWire<ConversationCategory>(QStringLiteral("Primary")), std::nullopt);
    EXPECT_EQ(caseFromWire<ConversationChannel>(QStringLiteral("Email")), std::nullopt);
}

TEST(ConversationRules, CategoryFollowsTheLastInboundSender)
{
    struct Case {
        const char* kind;
        ConversationCategory expected;
    };
    // With no kind at all the thread is primary, as it is for a human sender. Kinds that are
    // present but not human go to other, including unrecognised ones such as "newsletter", which
    // decode as unknown.
    const Case cases[] = {
        {nullptr, ConversationCategory::primary},        {"null", ConversationCategory::primary},
        {R"("human")", ConversationCategory::primary},   {R"("bulk")", ConversationCategory::other},
        {R"("automated")", ConversationCategory::other}, {R"("newsletter")", ConversationCategory::other},
        {R"("unknown")", ConversationCategory::other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<Conversation>(withKey(kInboxConversation, "lastInboundKind", c.kind)).category(), c.expected)
            << (c.kind ? c.kind : "missing");
}

TEST(ConversationRules, UnreadOnlyWhenSomethingArrivedAfterTheLastReading)
{
    const Date read = isoInstant("2025-03-05T11:00:00Z");
    struct Case {
        std::optional<Date> inbound;
        std::optional<Date> lastRead;
        bool unread;
    };
    // The comparison is strict: one second after the reading is unread, the same instant is read.
    // Without an inbound message nothing can be unread, and with an inbound message but no reading
    // the thread is unread.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false}, {std::nullopt, read, false},
        {read, std::nullopt, true},          {read, read, false},
        {read.addingSeconds(1), read, true}, {read.addingSeconds(-1), read, false},
    };
    // Only the two times matter to the rule, so a single decoded thread is reused and both are
    // overwritten for each row. Setting just one would carry a value over from the row before.
    Conversation c = decode<Conversation>(kInboxConversation);
    for (const Case& row : cases) {
        c.lastInboundAt = row.inbound;
        c.lastReadAt = row.lastRead;
        EXPECT_EQ(c.isUnread(), row.unread) << (row.inbound ? row.inbound->secondsSince1970 : -1);
    }
}

TEST(ConversationCoding, MinimalConversationWritesOnlyItsRequiredKeys)
{
    Conversation c;
    c.id = QStringLiteral("conv-9");
    c.workspaceId = QStringLiteral("ws-1");
    c.channel = ConversationChannel::whatsapp;
    c.status = ConversationStatus::closed;
    c.lastMessageAt = Date::fromMilliseconds(1000);
    c.createdAt = Date::fromMilliseconds(2000);
    c.updatedAt = Date::fromMilliseconds(3000);
    // encodedKeys is compared as a list, so this fixes the order of the keys as well as the
    // absence of unset optional ones.
    EXPECT_EQ(encodedKeys(c),
              (QStringList{"id", "workspaceId", "channel", "status", "lastMessageAt", "createdAt", "updatedAt"}));
    // The expected text contains a line break and indentation, so it is compared as JSON and not
    // byte for byte. Dates are written as plain milliseconds.
    EXPECT_TRUE(sameJson(encodeJson(c), R"({"id":"conv-9","workspaceId":"ws-1","channel":"whatsapp",
        "status":"closed","lastMessageAt":1000,"createdAt":2000,"updatedAt":3000})"));
}

TEST(ConversationShareDecoding, OnlyTheMemberIsNeeded)
{
    const auto bare = decode<ConversationShare>(R"({"memberId":"m-3"})");
    EXPECT_EQ(bare.memberId, "m-3");
    EXPECT_EQ(bare.name, std::nullopt);
    EXPECT_EQ(bare.sharedBy, std::nullopt);
    EXPECT_EQ(bare.createdAt, std::nullopt);

    // Wrongly typed optional fields are left out one by one, which makes this share equal to the
    // one holding only the member id. The member id itself has no fallback, as the throwing cases
    // below show.
    const auto odd = decode<ConversationShare>(R"({"memberId":"m-3","name":7,"sharedBy":[],"createdAt":"ieri"})");
    EXPECT_EQ(odd, bare);
    const auto full =
        decode<ConversationShare>(R"({"memberId":"m-3","name":"Anna","sharedBy":"m-1","createdAt":1700000000000})");
    EXPECT_EQ(full.createdAt, Date::fromMilliseconds(1700000000000));
    EXPECT_EQ(decode<ConversationShare>(encodeJson(full)), full);
    for (const char* bad : {R"({"name":"Anna"})", R"({"memberId":null})", R"({"memberId":5})", "\"m-3\""})
        EXPECT_THROW(decode<ConversationShare>(bad), DecodeError) << bad;
}

class ConversationLabels : public WorkspaceLanguageTest {};

// Status texts and the name of the unknown channel are translated, while the three channel names
// are expected unchanged in both languages.
TEST_F(ConversationLabels, FollowTheWorkspaceLanguage)
{
    struct Case {
        const char* locale;
        const char* closed;
        const char* open;
        const char* unknownStatus;
        const char* otherChannel;
    };
    const Case cases[] = {
        {"en-US", "Closed", "Open", "Unknown", "Other"},
        {"it-IT", "Chiusa", "Aperta", "Sconosciuto", "Altro"},
    };
    for (const Case& c : cases) {
        // Must come before the label calls, which take no language argument and read the current
        // workspace setting.
        ModelLocalization::useWorkspaceLocale(QString::fromUtf8(c.locale));
        EXPECT_EQ(label(ConversationStatus::closed), c.closed) << c.locale;
        EXPECT_EQ(label(ConversationStatus::open), c.open) << c.locale;
        EXPECT_EQ(label(ConversationStatus::unknown), c.unknownStatus) << c.locale;
        EXPECT_EQ(label(ConversationChannel::unknown), c.otherChannel) << c.locale;
        EXPECT_EQ(label(ConversationChannel::linkedin), "LinkedIn") << c.locale;
        EXPECT_EQ(label(ConversationChannel::whatsapp), "WhatsApp") << c.locale;
        EXPECT_EQ(label(ConversationChannel::email), "Email") << c.locale;
    }
    EXPECT_EQ(iconName(ConversationChannel::email), "envelope.fill");
    EXPECT_EQ(iconName(ConversationChannel::linkedin), "link");
    EXPECT_EQ(iconName(ConversationChannel::whatsapp), "message.fill");
}

TEST_F(ConversationLabels, WithNothingStoredTheDefaultLocaleDecides)
{
    // No locale is chosen here, so the right text depends on the machine running the test. Asking
    // isEnglish for the expected word keeps the test valid on either, and ties the label to the
    // same decision.
    EXPECT_EQ(label(ConversationStatus::closed), ModelLocalization::isEnglish() ? "Closed" : "Chiusa");
}

// ---------------------------------------------------------------- messages

TEST(ConversationMessageDecoding, ReadsARealisticMessage)
{
    const ConversationMessage m = decode<ConversationMessage>(kInboxMessage);
    EXPECT_EQ(m.direction, InteractionDirection::inbound);
    EXPECT_EQ(m.state, ConversationMessageState::received);
    EXPECT_EQ(m.deliveryStatus, MessageDeliveryStatus::delivered);
    EXPECT_EQ(m.sentAt, Date::fromMilliseconds(1741176000000));
    // The sample has neither key, and both stay nullopt rather than becoming an empty object or an
    // empty list.
    EXPECT_EQ(m.metadata, std::nullopt);
    EXPECT_EQ(m.attachments, std::nullopt);
    EXPECT_EQ(decode<ConversationMessage>(encodeJson(m)), m);
}

TEST(ConversationMessageDecoding, StateDirectionAndDeliveryRules)
{
    struct Case {
        const char* key;
        const char* raw;
        bool fails;
    };
    // The table mixes both outcomes, and the last column tells them apart. The last three rows
    // must decode: delivery status and delivery error tolerate a wrong type, and bodyHtml may be
    // null although a list there throws.
    const Case failing[] = {
        {"state", nullptr, true},       {"state", "2", true},           {"direction", nullptr, true},
        {"direction", "false", true},   {"body", nullptr, true},        {"conversationId", "null", true},
        {"bodyHtml", "[]", true},       {"sentAt", R"("x")", true},     {"authorLabel", "5", true},
        {"deliveryStatus", "3", false}, {"deliveryError", "{}", false}, {"bodyHtml", "null", false},
    };
    for (const Case& c : failing) {
        const QByteArray json = withKey(kInboxMessage, c.key, c.raw);
        if (c.fails)
            EXPECT_THROW(decode<ConversationMessage>(json), DecodeError) << c.key;
        else
            EXPECT_NO_THROW(decode<ConversationMessage>(json)) << c.key;
    }
    // An unrecognised state becomes unknown, so a new state on the server does not hide the
    // message.
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "state", R"("queued")")).state,
              ConversationMessageState::unknown);
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "state", R"("proposed")")).state,
              ConversationMessageState::proposed);
    // Direction has no such fallback to unknown. Text that does not match exactly reads as
    // outbound, so even "Inbound" with a capital letter turns into an outgoing message.
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "direction", R"("Inbound")")).direction,
              InteractionDirection::outbound);
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "direction", R"("sideways")")).direction,
              InteractionDirection::outbound);

    struct Delivery {
        const char* raw;
        std::optional<MessageDeliveryStatus> expected;
    };
    // Three outcomes: a recognised text gives its case, an unrecognised text such as "bounced"
    // gives unknown, and a number, null or missing key gives nullopt. The first two mean that a
    // status was reported, the last that none was.
    const Delivery deliveries[] = {
        {R"("read")", MessageDeliveryStatus::read},
        {R"("failed")", MessageDeliveryStatus::failed},
        {R"("bounced")", MessageDeliveryStatus::unknown},
        {"3", std::nullopt},
        {"null", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Delivery& d : deliveries)
        EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "deliveryStatus", d.raw)).deliveryStatus,
                  d.expected)
            << (d.raw ? d.raw : "missing");
}

TEST(ConversationMessageDecoding, OneBadAttachmentLeavesTheListOut)
{
    // The same object appears twice and both copies are kept, so the size of 2 also shows that
    // duplicates are not merged.
    const QByteArray two = QByteArray("[") + kInboxAttachment + "," + kInboxAttachment + "]";
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "attachments", two.constData())).attachments->size(),
              2);
    // The second object lacks its r2Key. The whole list is then left out, including the valid
    // first attachment, but the message itself still decodes.
    const QByteArray oneBad = QByteArray("[") + kInboxAttachment + R"(,{"fileName":"senza chiave.pdf"}])";
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "attachments", oneBad.constData())).attachments,
              std::nullopt);
    // The bare object is not read as a list of one.
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "attachments", kInboxAttachment)).attachments,
              std::nullopt);
}

// Null means no metadata. Another value of the wrong shape gives metadata that is present but
// empty, so code that only tests for presence must still expect unset fields.
TEST(ConversationMessageDecoding, MetadataNeverFailsTheMessage)
{
    EXPECT_EQ(decode<ConversationMessage>(withKey(kInboxMessage, "metadata", "null")).metadata, std::nullopt);
    for (const char* raw : {R"("testo")", "[1,2]", "42", "true"}) {
        const auto m = decode<ConversationMessage>(withKey(kInboxMessage, "metadata", raw));
        // Stops before the dereference on the next line, which would be undefined on an empty
        // optional.
        ASSERT_TRUE(m.metadata) << raw;
        EXPECT_EQ(*m.metadata, ConversationMessageMetadata{}) << raw;
    }

    // Each plain field falls back by itself: the number in tone and the list in cc are left out
    // while intent and quoteNumber remain. The second context source has no kind, and that costs
    // the complete list of sources.
    const auto meta = decode<ConversationMessageMetadata>(R"({
      "intent": "send_quote", "tone": 3, "quoteId": "q-1", "quoteNumber": "2025/014",
      "from": "giulia@ferri.it", "to": "me@talvo.it", "cc": ["a"],
      "contextSources": [{"kind": "deal", "label": "Rinnovo", "count": 2}, {"label": "senza kind"}]
    })");
    EXPECT_EQ(meta.intent, QStringLiteral("send_quote"));
    EXPECT_EQ(meta.tone, std::nullopt);
    EXPECT_EQ(meta.contextSources, std::nullopt) << "one bad source leaves the sources out";
    EXPECT_EQ(meta.quoteNumber, QStringLiteral("2025/014"));
    EXPECT_EQ(meta.to, QStringLiteral("me@talvo.it"));
    EXPECT_EQ(meta.cc, std::nullopt);

    // Here both sources have a kind, so the list survives. Their wrongly typed label and count are
    // left out individually: 5 is no text and "due" is no number.
    const auto sources = decode<ConversationMessageMetadata>(
        R"({"contextSources":[{"kind":"deal","label":5,"count":"due"},{"kind":"email","count":3}]})");
    ASSERT_TRUE(sources.contextSources);
    EXPECT_EQ(*sources.contextSources,
              (QList<ConversationContextSource>{{QStringLiteral("deal"), std::nullopt, std::nullopt},
                                                {QStringLiteral("email"), std::nullopt, 3}}));
    // An element that is not an object spoils the list in the same way as a source without a kind.
    EXPECT_EQ(decode<ConversationMessageMetadata>(R"({"contextSources":[{"kind":"deal"},7]})").contextSources,
              std::nullopt);
}

// Quotes are the most tolerant part of a message. Fields of the wrong type are left out, and a
// line item is produced for each element of the list, whatever the element is.
TEST(ProposedQuoteDecoding, EveryFieldIsLenientAndLinesComeFromAnyValue)
{
    const auto quote = decode<ConversationMessageMetadata>(R"({"proposedQuote": {
      "title": "Offerta rinnovo", "currency": "EUR", "validUntil": "2025-04-30", "notes": null, "dealId": 9,
      "lineItems": [
        {"description": "Licenza annuale", "quantity": 2, "unitPrice": 1200, "vatRate": 22, "discountPct": 10.5},
        {"description": 4, "quantity": "due", "unitPrice": 12.5, "vatRate": 22.0},
        {"unitPrice": 99},
        7,
        null
      ]}})")
                           .proposedQuote;
    ASSERT_TRUE(quote);
    EXPECT_EQ(quote->title, QStringLiteral("Offerta rinnovo"));
    EXPECT_EQ(quote->validUntil, QStringLiteral("2025-04-30"));
    EXPECT_EQ(quote->notes, std::nullopt);
    EXPECT_EQ(quote->dealId, std::nullopt);
    ASSERT_TRUE(quote->lineItems);
    // Five elements give five items. The 7 and the null become empty items instead of being
    // dropped, so positions still correspond to those in the JSON.
    ASSERT_EQ(quote->lineItems->size(), 5);
    // Quantity, VAT rate and discount are fractional numbers, while the unit price is a whole one.
    // Members are given by position: description, quantity, unit price, VAT rate, discount.
    const ProposedQuoteLineItem first{QStringLiteral("Licenza annuale"), 2.0, 1200, 22.0, 10.5};
    EXPECT_EQ(quote->lineItems->at(0), first);
    // Only the VAT rate of the second item is usable. The price of 12.5 is left out rather than
    // rounded to 12 or 13, which would change the amount unnoticed.
    const ProposedQuoteLineItem fractional{std::nullopt, std::nullopt, std::nullopt, 22.0, std::nullopt};
    EXPECT_EQ(quote->lineItems->at(1), fractional) << "12.5 is no whole unit price";
    EXPECT_EQ(quote->lineItems->at(2).unitPrice, 99);
    EXPECT_EQ(quote->lineItems->at(3), ProposedQuoteLineItem{});
    EXPECT_EQ(quote->lineItems->at(4), ProposedQuoteLineItem{});
    // The validity is held and written as text, so the calendar day is not turned into an instant
    // in milliseconds.
    EXPECT_TRUE(encodeJson(*quote).contains(R"("validUntil":"2025-04-30")"));

    struct Case {
        const char* lineItems;
        std::optional<qsizetype> count;
    };
    // An empty list is kept as a list of 0 items, whereas an object, a number or null leaves the
    // items unset. Comparing optional counts keeps the two apart.
    const Case lists[] = {{R"({"a":1})", std::nullopt}, {"3", std::nullopt}, {"null", std::nullopt}, {"[]", 0}};
    for (const Case& c : lists) {
        const auto q = decode<ProposedQuote>(QByteArray(R"({"lineItems":)") + c.lineItems + "}");
        EXPECT_EQ(q.lineItems ? std::optional<qsizetype>(q.lineItems->size()) : std::nullopt, c.count) << c.lineItems;
    }
    // Even a value that is not an object decodes to an empty quote without throwing.
    for (const char* raw : {R"("preventivo")", "[1]", "12"})
        EXPECT_EQ(decode<ProposedQuote>(raw), ProposedQuote{}) << raw;
    // Only null leaves the quote out of the metadata. The text "x" gives a quote that is present
    // and empty, the same split that the metadata shows inside a message.
    EXPECT_EQ(decode<ConversationMessageMetadata>(R"({"proposedQuote":null})").proposedQuote, std::nullopt);
    EXPECT_EQ(decode<ConversationMessageMetadata>(R"({"proposedQuote":"x"})").proposedQuote, ProposedQuote{});
}

TEST(ConversationMessageCoding, MinimalMessageWritesOnlyWhatItHas)
{
    ConversationMessage m;
    m.id = QStringLiteral("msg-2");
    m.workspaceId = QStringLiteral("ws-1");
    m.conversationId = QStringLiteral("conv-1");
    m.direction = InteractionDirection::outbound;
    m.state = ConversationMessageState::proposed;
    m.body = QStringLiteral("Ecco la proposta");
    m.createdAt = Date::fromMilliseconds(5000);
    m.updatedAt = Date::fromMilliseconds(6000);
    // Optional members that were not set do not appear, not even as null.
    EXPECT_TRUE(sameJson(encodeJson(m), R"({"id":"msg-2","workspaceId":"ws-1","conversationId":"conv-1",
        "direction":"outbound","state":"proposed","body":"Ecco la proposta","createdAt":5000,"updatedAt":6000})"));

    // Metadata and quote are created empty first, because assigning through an empty optional
    // would be undefined.
    m.metadata = ConversationMessageMetadata{};
    m.metadata->proposedQuote = ProposedQuote{};
    // Only the first three members are given, so VAT rate and discount stay unset and must be
    // missing again after the round trip.
    m.metadata->proposedQuote->lineItems = QList<ProposedQuoteLineItem>{{QStringLiteral("Setup"), 1.0, 500}};
    m.attachments = QList<InteractionAttachment>{decode<InteractionAttachment>(kInboxAttachment)};
    const QByteArray written = encodeJson(m);
    // Checks the nesting and that no unset key is written before proposedQuote, lineItems or
    // description.
    EXPECT_TRUE(written.contains(R"("metadata":{"proposedQuote":{"lineItems":[{"description":"Setup","quantity":1)"))
        << written.constData();
    const ConversationMessage back = decode<ConversationMessage>(written);
    EXPECT_EQ(back, m);
    EXPECT_EQ(qHash(back), qHash(m));
}

// ---------------------------------------------------------------- patch

TEST(ConversationPatchCoding, BothTimesHaveThreeStatesOfTheirOwn)
{
    const Date at = Date::fromMilliseconds(1741176000000);
    // Pairs a patch field with the JSON expected for it. The three states tell the server
    // different things: a missing key leaves the time alone, null clears it and a number sets it.
    struct State {
        PatchField<Date> value;
        const char* json; // nullptr: the key is left out
    };
    const State states[] = {{PatchField<Date>::absent(), nullptr},
                            {PatchField<Date>::null(), "null"},
                            {PatchField<Date>(at), "1741176000000"}};
    // Runs all 3 × 3 = 9 combinations, so a mix-up between the two fields or one state affecting
    // the other would show.
    for (const State& read : states) {
        for (const State& dismissed : states) {
            ConversationPatch patch;
            patch.lastReadAt = read.value;
            patch.replyDismissedAt = dismissed.value;
            // Built key by key, so that an absent state adds nothing. With both states absent it
            // stays an empty object, which the patch must produce as well.
            json::object expected;
            if (read.json)
                expected["lastReadAt"] = parseJson(std::string_view(read.json));
            if (dismissed.json)
                expected["replyDismissedAt"] = parseJson(std::string_view(dismissed.json));
            // Compared as parsed values, so the order in which the two keys are written does not
            // matter.
            EXPECT_EQ(parseJson(encodeJson(patch)), json::value(expected))
                << (read.json ? read.json : "-") << ' ' << (dismissed.json ? dismissed.json : "-");
        }
    }
}

// These fields have two states only, set or left out. An untouched patch is therefore an empty
// object and asks for no change.
TEST(ConversationPatchCoding, PlainFieldsAreWrittenOnlyWhenSet)
{
    ConversationPatch patch;
    EXPECT_EQ(encodeJson(patch), "{}");
    patch.status = ConversationStatus::closed;
    EXPECT_EQ(encodeJson(patch), R"({"status":"closed"})");
    patch.assigneeMemberId = QStringLiteral("m-4");
    patch.dealId = QStringLiteral("d-1");
    // The written order belongs to the encoder and not to the assignments: the assignee was set
    // before the deal but comes after it.
    EXPECT_EQ(encodedKeys(patch), (QStringList{"status", "dealId", "assigneeMemberId"}));
    EXPECT_FALSE(encodeJson(patch).contains("subject"));
}

// Reading a patch is not the reverse of writing one. A null time comes back as absent, so a patch
// that clears lastReadAt loses that instruction when it is encoded, decoded and sent on.
TEST(ConversationPatchCoding, DecodingReadsNullTimesAsLeftOut)
{
    const auto patch = decode<ConversationPatch>(
        R"({"status":"snoozed","subject":null,"lastReadAt":null,"replyDismissedAt":"2025-03-05T12:00:00Z"})");
    // An unrecognised status text becomes unknown, as in a conversation, and being set it is
    // written again below.
    EXPECT_EQ(patch.status, ConversationStatus::unknown);
    EXPECT_EQ(patch.subject, std::nullopt);
    EXPECT_TRUE(patch.lastReadAt.isAbsent());
    // The value is read on the next line, which needs a field that holds one.
    ASSERT_TRUE(patch.replyDismissedAt.hasValue());
    EXPECT_EQ(patch.replyDismissedAt.value(), isoInstant("2025-03-05T12:00:00Z"));
    // Neither null key returns: subject is unset and lastReadAt is absent, so two of the four keys
    // remain.
    EXPECT_EQ(encodedKeys(patch), (QStringList{"status", "replyDismissedAt"}));

    // Null is tolerated, but a wrong type is not. Unreadable dates, a boolean for a time, numbers
    // for texts and a top-level list all throw.
    for (const char* bad :
         {R"({"replyDismissedAt":"domani"})", R"({"lastReadAt":true})", R"({"subject":4})", R"({"status":1})", "[]"})
        EXPECT_THROW(decode<ConversationPatch>(bad), DecodeError) << bad;
}

// On its own the field keeps null as the cleared state. The reading of null as left out, seen in
// the previous test, therefore comes from the patch and not from PatchField.
TEST(ConversationPatchCoding, APatchFieldOnItsOwnReadsNullAsCleared)
{
    EXPECT_TRUE(decodeJson<PatchField<Date>>(QByteArray("null")).isNull());
    // A field with a value accepts the same two date forms as a plain date, milliseconds or ISO
    // text, and throws on unreadable text instead of becoming absent.
    const auto set = decodeJson<PatchField<Date>>(QByteArray("1741176000000"));
    ASSERT_TRUE(set.hasValue());
    EXPECT_EQ(set.value(), Date::fromMilliseconds(1741176000000));
    EXPECT_EQ(decodeJson<PatchField<Date>>(QByteArray(R"("2025-03-05T12:00:00Z")")).value(),
              isoInstant("2025-03-05T12:00:00Z"));
    EXPECT_THROW(decodeJson<PatchField<Date>>(QByteArray(R"("oggi")")), DecodeError);
    // Writes null for the cleared state and bare milliseconds for a value. Leaving the key out is
    // up to the enclosing object, so the absent state is covered by the patch tests above.
    EXPECT_EQ(encodeJson(PatchField<Date>::null()), "null");
    EXPECT_EQ(encodeJson(PatchField<Date>(Date::fromMilliseconds(1000))), "1000");
}
