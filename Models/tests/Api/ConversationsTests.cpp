/*
 * Decodes sample JSON answers into the conversation models and encodes the request bodies, pinning
 * which malformed values are tolerated and which raise DecodeError. Most checks start from a valid
 * answer, swap or remove one key, and state whether the result must still decode. Secondary data
 * tends to fall back to an empty value, while identifying fields and the main records are
 * required. Bodies are mostly compared as exact text, so key order and the difference between
 * unset and empty count too.
 */
#include "Models/Api/Conversations.h"

#include "ApiTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

// A bad value costs its own key and nothing else, so one odd count can't blank the others. The
// three leading counts fall back to 0, whereas the groups and the later counts fall back to
// nullopt, which keeps "not sent" apart from zero.
TEST(ConversationsCoding, CountsReadEveryKeyOnItsOwn)
{
    using Counts = ConversationCountsResponse;
    struct Case {
        const char* answer;
        Counts expected;
    };
    // Expected values are positional: needsReply, draftsReady, unread, categories, channels,
    // sharedWithMe, closed. In the second row the text "3" is not converted, so needsReply becomes
    // 0 while 2 and 5 survive. In the fourth row channels lacks linkedin, so the whole group is
    // nullopt rather than partly filled; the fifth row supplies linkedin as 0 and the group is
    // read.
    const Case cases[] = {
        {"{}", {}},
        {R"({"needsReply":"3","draftsReady":2,"unread":5})", {0, 2, 5}},
        {R"({"needsReply":4,"draftsReady":null,"unread":1.5,"sharedWithMe":"2","closed":7})",
         {4, 0, 0, std::nullopt, std::nullopt, std::nullopt, 7}},
        {R"({"categories":{"primary":3,"other":1},"channels":{"email":2,"whatsapp":1}})",
         {0, 0, 0, Counts::Categories{3, 1}, std::nullopt}},
        {R"({"categories":[],"channels":{"email":2,"whatsapp":1,"linkedin":0},"sharedWithMe":1})",
         {0, 0, 0, std::nullopt, Counts::Channels{2, 1, 0}, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<Counts>(c.answer), c.expected) << c.answer;
    // Tolerance stops at the top level: an answer that is not an object throws instead of giving
    // zero counts.
    EXPECT_THROW(decode<Counts>("[]"), DecodeError);
    EXPECT_THROW(decode<Counts>("3"), DecodeError);
}

TEST(ConversationsCoding, SharesAreWholeOrEmpty)
{
    const char* share = R"({"memberId":"m1","name":"Luca","sharedBy":"m2","createdAt":1714642200000})";
    // The second share has nothing but a memberId and still counts, so name, sharedBy and
    // createdAt may be missing.
    const auto shares =
        decode<ConversationSharesResponse>(QByteArray(R"({"shares":[)") + share + R"(,{"memberId":"m3"}]})");
    ASSERT_EQ(shares.shares.size(), 2);
    EXPECT_EQ(shares.shares[0].createdAt, Date::fromMilliseconds(1714642200000));
    // One share without a memberId empties the whole list, so the readable m1 is dropped too. A
    // null, missing or non-list value also gives an empty list.
    for (const char* answer : {R"({"shares":[{"memberId":"m1"},{"name":"senza id"}]})", R"({"shares":null})", "{}",
                               R"({"shares":{"memberId":"m1"}})"})
        EXPECT_TRUE(decode<ConversationSharesResponse>(answer).shares.isEmpty()) << answer;
    // A date that cannot be read leaves the share without its date, not the list empty.
    const auto undated = decode<ConversationSharesResponse>(R"({"shares":[{"memberId":"m1","createdAt":"x"}]})");
    ASSERT_EQ(undated.shares.size(), 1);
    EXPECT_EQ(undated.shares[0].createdAt, std::nullopt);
    // Null is accepted as the value of "shares" but not as the answer itself.
    EXPECT_THROW(decode<ConversationSharesResponse>("null"), DecodeError);
    EXPECT_THROW(decode<ConversationSharesResponse>("[]"), DecodeError);
}

TEST(ConversationsCoding, RecipientsQuoteAndComposeAnswers)
{
    EXPECT_EQ(decode<ConversationReplyRecipients>(R"({"to":["a@b.it"]})").cc, QStringList());
    EXPECT_EQ(decode<ConversationReplyRecipients>(R"({"to":["a@b.it"],"cc":["c@d.it",3]})").cc, QStringList());
    EXPECT_EQ(decode<ConversationReplyRecipients>(R"({"to":["a@b.it"],"cc":["c@d.it"]})").cc, QStringList{"c@d.it"});
    // Recipients without "to" are an error. The thread test below relies on this, since there the
    // same error turns into a missing replyRecipients.
    EXPECT_THROW(decode<ConversationReplyRecipients>(R"({"cc":[]})"), DecodeError);

    const QByteArray quote = R"({"quoteId":"q-1","quoteNumber":"2024-017","warning":"IVA da verificare",
        "attachment":{"r2Key":"ws/q.pdf","fileName":"q.pdf","contentType":"application/pdf","size":12}})";
    EXPECT_EQ(decode<ConversationQuoteResponse>(quote).attachment->fileName, "q.pdf");
    // The attachment now has a file name but no r2Key, so it reads as nullopt while the quote
    // around it keeps its number.
    const auto badAttachment =
        decode<ConversationQuoteResponse>(withKey(quote, "attachment", R"({"fileName":"q.pdf"})"));
    EXPECT_EQ(badAttachment.attachment, std::nullopt);
    EXPECT_EQ(badAttachment.quoteNumber, "2024-017");
    // Each row gives a key, the raw JSON put in its place (nullptr removes the key) and whether
    // the answer must still decode. The raw 17 is a JSON number, so quoteNumber is refused for its
    // type, while a wrongly typed warning is let through.
    expectEdits<ConversationQuoteResponse>(quote,
                                           {{"warning", "5", true},
                                            {"attachment", R"("q.pdf")", true},
                                            {"quoteId", nullptr, false},
                                            {"quoteNumber", "17", false}});

    // The match on generatedBy is exact and case sensitive: "Blocked" does not block. The first
    // row also shows that body alone is enough to decode.
    const std::pair<const char*, bool> blocked[] = {{R"({"body":"x"})", false},
                                                    {R"({"body":"x","generatedBy":"Blocked"})", false},
                                                    {R"({"body":"x","generatedBy":"blocked"})", true},
                                                    {R"({"body":"x","generatedBy":"model"})", false}};
    for (const auto& [answer, isBlocked] : blocked)
        EXPECT_EQ(decode<ConversationComposeDraftResponse>(answer).isBlocked(), isBlocked) << answer;
    // Subject may be absent, as in the base text here, but once present it must be a string.
    expectEdits<ConversationComposeDraftResponse>(R"({"body":"x","channel":"email"})",
                                                  {{"body", nullptr, false}, {"subject", "1", false}});
    EXPECT_EQ(decode<ConversationMarkReadResponse>(R"({"marked":3})").marked, 3);
    EXPECT_THROW(decode<ConversationMarkReadResponse>("{}"), DecodeError);
}

TEST(ConversationsCoding, BodiesWriteOnlyWhatIsSet)
{
    ConversationMarkReadBody filter;
    EXPECT_EQ(encodeJson(filter), "{}");
    // An optional holding false is still set, so it must be written; testing the value instead of
    // its presence would lose this filter.
    filter.needsReply = false;
    EXPECT_EQ(encodeJson(filter), R"({"needsReply":false})");

    EXPECT_EQ(encodeJson(ConversationReplyBody{}), "{}");
    // The nullopt second field leaves no key, while the empty cc list is written as "cc":[]. A
    // receiver can therefore tell "no copies" from "cc not given".
    ConversationReplyBody reply{QStringLiteral("Grazie"), std::nullopt,
                                QList<InteractionAttachment>{{"ws/a.pdf", "a.pdf", "application/pdf", 10}},
                                QStringList{}, QStringList{"a@b.it"}};
    EXPECT_EQ(encodeJson(reply),
              R"({"body":"Grazie","attachments":[{"r2Key":"ws/a.pdf","fileName":"a.pdf",)"
              R"("contentType":"application/pdf","size":10}],"cc":[],"expectedTo":["a@b.it"]})");
    EXPECT_EQ(encodeJson(ConversationForwardBody{"msg-1", {"x@y.it"}}), R"({"messageId":"msg-1","to":["x@y.it"]})");
    EXPECT_EQ(encodeJson(ConversationDraftBody{std::nullopt, QStringLiteral("follow_up"), QStringLiteral("cordiale")}),
              R"({"intent":"follow_up","tone":"cordiale"})");
    // The accented letter goes out as plain UTF-8, not as an escape, and the unset third field is
    // skipped.
    EXPECT_EQ(encodeJson(ConversationComposeDraftBody{"email", "Proponi martedì", std::nullopt, QStringLiteral("d-1")}),
              R"({"channel":"email","instruction":"Proponi martedì","dealId":"d-1"})");
    EXPECT_EQ(encodeJson(ConversationFollowUpBody{QStringLiteral("Richiamare"), std::nullopt}),
              R"({"title":"Richiamare"})");
}

TEST(ConversationsCoding, ListAndThreadNeedTheConversationAndItsMessages)
{
    const QByteArray list = R"({"conversations":[)" + kApiConversation + R"(],"needsReplyCount":3})";
    const auto listed = decode<ConversationListResponse>(list);
    ASSERT_EQ(listed.conversations.size(), 1);
    EXPECT_EQ(listed.conversations[0].id, "conv-1");
    EXPECT_EQ(listed.needsReplyCount, 3);
    // Here needsReplyCount is strict: the text "3" throws, although the counts answer reads the
    // same text as 0. A single incomplete conversation also fails the whole list instead of being
    // skipped.
    expectEdits<ConversationListResponse>(list,
                                          {{"needsReplyCount", nullptr, false},
                                           {"needsReplyCount", R"("3")", false},
                                           {"conversations", R"([{"id":"conv-2"}])", false}});

    const QByteArray thread = R"({"conversation":)" + kApiConversation + R"(,"messages":[)" + kApiMessage +
        R"(],"suggestedIntent":"reply","mailboxSignatureHtml":"<p>Ada</p>",
      "shares":[{"memberId":"m1","name":"Luca","sharedBy":"m2","createdAt":1714642200000}],
      "suggestedMeeting":{"startAt":"2025-03-10T10:00:00Z","hasTime":true},
      "replyRecipients":{"to":["giulia@ferri.it"],"cc":["ufficio@ferri.it"]},
      "signature":{"html":"<p>Ada</p>","source":"gmail"}})";
    const auto read = decode<ConversationThreadResponse>(thread);
    EXPECT_EQ(read.conversation.id, "conv-1");
    ASSERT_EQ(read.messages.size(), 1);
    EXPECT_EQ(read.shares.size(), 1);
    ASSERT_TRUE(read.suggestedMeeting.has_value());
    EXPECT_TRUE(read.suggestedMeeting->hasTime);
    EXPECT_EQ(read.replyRecipients, (ConversationReplyRecipients{{"giulia@ferri.it"}, {"ufficio@ferri.it"}}));
    ASSERT_TRUE(read.signature.has_value());
    EXPECT_EQ(read.signature->html, QStringLiteral("<p>Ada</p>"));

    // The composer's extras fall away on their own; the thread stays usable.
    struct Case {
        const char* key;
        // Raw JSON for the key; nullptr takes the key out of the thread.
        const char* raw;
        bool decodes;
    };
    // The first six rows damage extras and must decode; the last four must throw. Note that
    // suggestedIntent and mailboxSignatureHtml belong to the strict side despite being secondary
    // text. The suggestedMeeting row has a startAt without a zone and no hasTime.
    const Case cases[] = {
        {"shares", "null", true},
        {"shares", nullptr, true},
        {"shares", R"([{"memberId":"m1"},{"name":"senza id"}])", true},
        {"suggestedMeeting", R"({"startAt":"2025-03-10T10:00:00"})", true},
        {"replyRecipients", R"({"cc":["x@y.it"]})", true},
        {"signature", "7", true},
        {"suggestedIntent", "5", false},
        {"mailboxSignatureHtml", "true", false},
        {"messages", R"([{"id":"msg-2"}])", false},
        {"conversation", nullptr, false},
    };
    for (const Case& c : cases) {
        const QByteArray edited = withKey(thread, c.key, c.raw);
        if (!c.decodes) {
            EXPECT_THROW(decode<ConversationThreadResponse>(edited), DecodeError) << c.key;
            // A row that must throw has no decoded thread to compare, so the checks below are
            // skipped.
            continue;
        }
        const auto lenient = decode<ConversationThreadResponse>(edited);
        // Whatever extra was damaged, the messages must equal those of the intact thread.
        EXPECT_EQ(lenient.messages, read.messages) << c.key;
        // Wrapping the key in QByteArray compares the characters; two plain char pointers would
        // compare addresses.
        if (QByteArray(c.key) == "shares") {
            EXPECT_TRUE(lenient.shares.isEmpty()) << (c.raw ? c.raw : "absent");
        }
        if (QByteArray(c.key) == "suggestedMeeting") {
            EXPECT_EQ(lenient.suggestedMeeting, std::nullopt);
        }
        if (QByteArray(c.key) == "replyRecipients") {
            EXPECT_EQ(lenient.replyRecipients, std::nullopt);
        }
        if (QByteArray(c.key) == "signature") {
            EXPECT_EQ(lenient.signature, std::nullopt);
        }
    }
}

TEST(ConversationsCoding, MessageAnswersOfReplyForwardDraftDiscardAndChange)
{
    const QByteArray reply = R"({"ok":true,"message":)" + kApiMessage + R"(,"outreachEmailId":"oe-1"})";
    EXPECT_EQ(decode<ConversationReplyResponse>(reply).outreachEmailId, QStringLiteral("oe-1"));
    // outreachEmailId may be missing but not mistyped, whereas ok and message are required.
    expectEdits<ConversationReplyResponse>(reply,
                                           {{"outreachEmailId", nullptr, true},
                                            {"outreachEmailId", "1", false},
                                            {"ok", nullptr, false},
                                            {"message", nullptr, false}});

    const QByteArray forward = R"({"ok":true,"message":)" + kApiMessage + "}";
    EXPECT_EQ(decode<ConversationForwardResponse>(forward).message.id, "msg-1");
    expectEdits<ConversationForwardResponse>(forward, {{"ok", R"("true")", false}, {"message", "[]", false}});

    // The base draft answer carries neither ok nor canSend, so the rows below add each one to an
    // otherwise plain answer.
    const QByteArray draft = R"({"message":)" + kApiMessage + "}";
    struct DraftCase {
        const char* key;
        const char* raw;
        bool ok;
        std::optional<bool> canSend;
    };
    // A missing or unreadable ok reads as true, and false comes from a real JSON false. canSend
    // has no such default: "yes", null and absence all give nullopt, so callers can tell unknown
    // from refused.
    const DraftCase drafts[] = {
        {"ok", nullptr, true, std::nullopt},   {"ok", "false", false, std::nullopt},
        {"ok", R"("no")", true, std::nullopt}, {"canSend", R"("yes")", true, std::nullopt},
        {"canSend", "true", true, true},       {"canSend", "null", true, std::nullopt},
    };
    for (const DraftCase& c : drafts) {
        const auto read = decode<ConversationDraftResponse>(withKey(draft, c.key, c.raw));
        EXPECT_EQ(read.ok, c.ok) << c.key << " " << (c.raw ? c.raw : "absent");
        EXPECT_EQ(read.canSend, c.canSend) << c.key << " " << (c.raw ? c.raw : "absent");
    }
    // The default for ok does not extend to message, which is required.
    EXPECT_THROW(decode<ConversationDraftResponse>(R"({"ok":true})"), DecodeError);

    const QByteArray discarded = R"({"ok":true,"message":)" + kApiMessage + R"(,"auditId":"au-2"})";
    EXPECT_EQ(decode<ConversationDiscardResponse>(discarded).auditId, QStringLiteral("au-2"));
    // Unlike the draft answer, a discard without ok is an error.
    expectEdits<ConversationDiscardResponse>(discarded, {{"auditId", nullptr, true}, {"ok", nullptr, false}});

    const QByteArray changed = R"({"conversation":)" + kApiConversation + R"(,"auditId":"au-3"})";
    EXPECT_EQ(decode<ConversationMutationResponse>(changed).conversation.id, "conv-1");
    // A null auditId counts as absent, but a number is refused.
    expectEdits<ConversationMutationResponse>(
        changed, {{"auditId", "null", true}, {"auditId", "3", false}, {"conversation", nullptr, false}});
}

TEST(ConversationsCoding, QuoteBodyWritesTheLinesAlwaysAndTheRestWhenGiven)
{
    // The line ids are random and appear nowhere in the expected JSON, so they must stay out of
    // the body.
    const QuoteLineItemInput line(QUuid::createUuid(), QStringLiteral("Licenza annuale"), 3, 125000, 22, 10);
    const QuoteLineItemInput plain(QUuid::createUuid(), QStringLiteral("Installazione"), 1, 40000, 22, 0);
    struct Case {
        ConversationQuoteBody body;
        const char* expected;
    };
    // An empty lineItems list is still written, while unset fields leave no key. A discount of 0
    // is left out too: the first line writes discountPct 10, the second has no such key. The
    // expected text is spread over several lines, hence encodesAs instead of the byte comparison
    // used for the other bodies.
    const Case cases[] = {
        {{}, R"({"lineItems":[]})"},
        {{{line, plain},
          QStringLiteral("Rinnovo 2026"),
          QStringLiteral("EUR"),
          QStringLiteral("2026-12-31"),
          QStringLiteral("Prezzi IVA esclusa"),
          QStringLiteral("deal-7")},
         R"({"lineItems":[{"description":"Licenza annuale","quantity":3,"unitPrice":125000,"vatRate":22,
             "discountPct":10},{"description":"Installazione","quantity":1,"unitPrice":40000,"vatRate":22}],
             "title":"Rinnovo 2026","currency":"EUR","validUntil":"2026-12-31","notes":"Prezzi IVA esclusa",
             "dealId":"deal-7"})"},
        {{{plain}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("deal-7")},
         R"({"lineItems":[{"description":"Installazione","quantity":1,"unitPrice":40000,"vatRate":22}],
             "dealId":"deal-7"})"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(encodesAs(c.body, c.expected)) << encodeJson(c.body).constData();
}
