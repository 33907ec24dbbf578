/*
 * Checks how loosely written JSON input becomes typed chat proposals, and which JSON the request
 * bodies and outcomes produce. fromJson trims texts, replaces unusable optional values with
 * nothing or a default, and gives no proposal when a required id or draft is missing; only the
 * objective has nothing required. Outgoing JSON is compared character for character, so key order,
 * nulls and escaping are fixed here too.
 */
#include "Models/Chat/Proposals/BookingLinkChatProposal.h"
#include "Models/Chat/Proposals/ConversationReplyProposal.h"
#include "Models/Chat/Proposals/FollowUpChatProposal.h"
#include "Models/Chat/Proposals/ObjectiveChatProposal.h"
#include "Models/tests/ModelTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using talvo::encodeJson;

namespace {

// Turns a row's text into the optional object that fromJson takes. The result of parse is
// dereferenced directly, so the text must be well-formed JSON.
std::optional<CodableJSON::Object> chatActionInput(const QString& json)
{
    return CodableJSON::parse(json)->objectValue();
}

// Sets the three fields that the link rows vary and leaves the rest at their defaults.
BookingLink chatActionLink(const char* id, std::optional<QString> member, bool active)
{
    BookingLink link;
    link.id = QString::fromUtf8(id);
    link.memberId = std::move(member);
    link.active = active;
    return link;
}

} // namespace

TEST(ObjectiveChatProposalBuilder, TargetsKindsAndPeriods)
{
    // Targets are rounded, then raised to at least 1: 2.5 gives 3, while 0.4 rounds to 0 and
    // becomes 1. Text is read with a decimal comma too, so " 7,6 " gives 8. Unusable values fall
    // back to 3, among them true, "1e400", which exceeds a double, and 1e30, which exceeds qint64.
    // Kind and period match by exact case: Revenue falls back to customers and Month to quarter.
    const struct {
        QString json;
        ObjectiveKind kind;
        qint64 target;
        ObjectivePeriod period;
    } rows[] = {
        {QStringLiteral("{}"), ObjectiveKind::customers, 3, ObjectivePeriod::quarter},
        {QStringLiteral(R"({"kind":"revenue","targetValue":0,"period":"month"})"), ObjectiveKind::revenue, 1,
         ObjectivePeriod::month},
        {QStringLiteral(R"({"kind":"deals_won","targetValue":-4,"period":"Month"})"), ObjectiveKind::dealsWon, 1,
         ObjectivePeriod::quarter},
        {QStringLiteral(R"({"kind":"Revenue","targetValue":0.4})"), ObjectiveKind::customers, 1,
         ObjectivePeriod::quarter},
        {QStringLiteral(R"({"targetValue":2.5})"), ObjectiveKind::customers, 3, ObjectivePeriod::quarter},
        {QStringLiteral(R"({"targetValue":" 7,6 "})"), ObjectiveKind::customers, 8, ObjectivePeriod::quarter},
        {QStringLiteral(R"({"targetValue":"1e400"})"), ObjectiveKind::customers, 3, ObjectivePeriod::quarter},
        {QStringLiteral(R"({"targetValue":1e30})"), ObjectiveKind::customers, 3, ObjectivePeriod::quarter},
        {QStringLiteral(R"({"targetValue":true})"), ObjectiveKind::customers, 3, ObjectivePeriod::quarter},
    };
    for (const auto& row : rows) {
        const auto proposal = ObjectiveChatProposal::fromJson(chatActionInput(row.json));
        EXPECT_EQ(proposal.kind, row.kind) << row.json.toStdString();
        EXPECT_EQ(proposal.targetValue, row.target) << row.json.toStdString();
        EXPECT_EQ(proposal.period, row.period) << row.json.toStdString();
    }
    // No input at all is no error: it gives a proposal made of defaults.
    EXPECT_EQ(ObjectiveChatProposal::fromJson(std::nullopt), ObjectiveChatProposal{});
    // In the raw string \n is a JSON escape, so the parser makes the newline that trimming then
    // removes.
    EXPECT_EQ(
        ObjectiveChatProposal::fromJson(chatActionInput(QStringLiteral(R"({"rationale":" Perché \n"})"))).rationale,
        QStringLiteral("Perché"));

    // targetValueFromText is stricter than fromJson. "0.4" rounds to 0 and gives no value, where a
    // JSON 0.4 is raised to 1, and unusable text gives nothing instead of 3.
    const struct {
        std::optional<QString> text;
        std::optional<qint64> target;
    } textRows[] = {
        {QStringLiteral("0.4"), std::nullopt}, {QStringLiteral("1.5"), 2},
        {QStringLiteral(" 3,5 "), 4},          {QStringLiteral("tre"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt}, {QStringLiteral("1e300"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : textRows)
        EXPECT_EQ(ObjectiveChatProposal::targetValueFromText(row.text), row.target);
}

TEST(BookingLinkChatProposalBuilder, ProposalAndLinkChoice)
{
    // A booking link needs a contact, so a deal alone gives no proposal.
    EXPECT_EQ(BookingLinkChatProposal::fromJson(chatActionInput(QStringLiteral(R"({"dealId":"d1"})"))), std::nullopt);
    // "d 1" has a blank inside and is dropped without refusing the whole proposal, while " c1 " is
    // valid once trimmed.
    const auto proposal = BookingLinkChatProposal::fromJson(chatActionInput(
        QStringLiteral(R"({"contactId":" c1 ","dealId":"d 1","linkId":"l2","templateId":"t1","note":" n "})")));
    EXPECT_EQ(proposal,
              (BookingLinkChatProposal{QStringLiteral("c1"), std::nullopt, QStringLiteral("l2"), QStringLiteral("t1"),
                                       QStringLiteral("n")}));

    // m1 owns the inactive l2 and the active l3, so the rows can tell ownership from activity. l1
    // comes first and belongs to m2.
    const QList<BookingLink> links{chatActionLink("l1", QStringLiteral("m2"), true),
                                   chatActionLink("l2", QStringLiteral("m1"), false),
                                   chatActionLink("l3", QStringLiteral("m1"), true)};
    const QList<BookingLink> inactive{chatActionLink("x1", std::nullopt, false),
                                      chatActionLink("x2", std::nullopt, false)};
    // A proposed id found in the list wins even if inactive, as l2 does; for the unknown zz the
    // fallback l1 is next. Then comes the member's first active link, l3 for m1, and then the
    // first active link of anyone, l1 for m9. If none is active, the first in the list is taken,
    // x1. An empty list gives nothing, even when an id was proposed.
    const struct {
        std::optional<QString> proposed;
        std::optional<QString> fallback;
        QList<BookingLink> links;
        std::optional<QString> member;
        std::optional<QString> chosen;
    } rows[] = {
        {QStringLiteral("l2"), QStringLiteral("l1"), links, QStringLiteral("m1"), QStringLiteral("l2")},
        {QStringLiteral("zz"), QStringLiteral("l1"), links, QStringLiteral("m1"), QStringLiteral("l1")},
        {QStringLiteral("zz"), std::nullopt, links, QStringLiteral("m1"), QStringLiteral("l3")},
        {std::nullopt, std::nullopt, links, QStringLiteral("m9"), QStringLiteral("l1")},
        {std::nullopt, std::nullopt, links, std::nullopt, QStringLiteral("l1")},
        {std::nullopt, std::nullopt, inactive, QStringLiteral("m1"), QStringLiteral("x1")},
        {QStringLiteral("l1"), std::nullopt, {}, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(BookingLinkChatProposal::resolveLinkId(row.proposed, row.fallback, row.links, row.member),
                  row.chosen);

    // An absent contactId is left out, while an absent linkId or templateId is written as null.
    EXPECT_EQ(encodeJson(ChatSendBookingLinkBody(std::nullopt, std::nullopt, std::nullopt)),
              QByteArray(R"({"linkId":null,"templateId":null,"__source":"chat"})"));
    EXPECT_EQ(encodeJson(ChatSendBookingLinkBody(QStringLiteral("c1"), QStringLiteral("l1"), std::nullopt)),
              QByteArray(R"({"contactId":"c1","linkId":"l1","templateId":null,"__source":"chat"})"));
}

TEST(FollowUpChatProposalBuilder, Rows)
{
    // An id for the contact or the deal is enough, but "c 1" and "d/1" are both invalid, so that
    // row gives no proposal. Channel and intent match exact keys: unknown, Email and afterEvent
    // leave the defaults. A blank note becomes no note.
    const struct {
        QString json;
        std::optional<FollowUpChatProposal> expected;
    } rows[] = {
        {QStringLiteral(R"({"dealId":"d1"})"), FollowUpChatProposal{std::nullopt, QStringLiteral("d1")}},
        {QStringLiteral(R"({"contactId":"c 1","dealId":"d/1"})"), std::nullopt},
        {QStringLiteral(R"({})"), std::nullopt},
        {QStringLiteral(R"({"contactId":"c1","channel":"whatsapp","intentKey":"gentle_nudge","instruction":" i ",
                          "note":" "})"),
         FollowUpChatProposal{QStringLiteral("c1"), std::nullopt, FollowUpChannel::whatsapp,
                              FollowUpIntent::gentleNudge, QStringLiteral("i"), std::nullopt}},
        {QStringLiteral(R"({"contactId":"c1","channel":"unknown","intentKey":"unknown"})"),
         FollowUpChatProposal{QStringLiteral("c1")}},
        {QStringLiteral(R"({"contactId":"c1","channel":"Email","intentKey":"afterEvent"})"),
         FollowUpChatProposal{QStringLiteral("c1")}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(FollowUpChatProposal::fromJson(chatActionInput(row.json)), row.expected) << row.json.toStdString();
    EXPECT_EQ(FollowUpChatProposal::fromJson(std::nullopt), std::nullopt);
}

TEST(FollowUpChatOutcomeText, EachOutcome)
{
    using O = FollowUpChatOutcome;
    // note is listed before n and holds a slash, because the expected text has its keys sorted and
    // the slash written as \/.
    const CodableJSON::Object values{{QStringLiteral("note"), CodableJSON::string(QStringLiteral("a/b"))},
                                     {QStringLiteral("n"), CodableJSON::number(2)}};
    const talvo::Date at = talvo::Date::fromMilliseconds(1741338000000.0); // 2025-03-07T09:00:00Z
    // Keys come out in alphabetical order, so flags, entity and tail are runs of neighbouring keys
    // and each row puts its own keys between them. conversationId and dueAt go before entity;
    // messageId, ok and scheduledAt go after it.
    const QString flags = QStringLiteral(R"("autoApplied":false,"confirmed":true,)");
    const QString entity = QStringLiteral(R"("entityId":"","entityType":"follow_up",)");
    const QString tail = QStringLiteral(R"("userEdited":false,"values":{"n":2,"note":"a\/b"}})");
    const struct {
        O outcome;
        // Closed reports only the cancellation and drops the values. Saved writes a missing
        // message id as null instead of leaving the key out.
        QString text;
    } rows[] = {
        {O{O::Closed{}}, QStringLiteral(R"({"cancelled":true})")},
        {O{O::Scheduled{at}},
         QStringLiteral(R"({"action":"scheduled",)") + flags + entity
             + QStringLiteral(R"("ok":true,"scheduledAt":"2025-03-07T09:00:00.000Z",)") + tail},
        {O{O::Reminder{at}},
         QStringLiteral(R"({"action":"reminder",)") + flags + QStringLiteral(R"("dueAt":"2025-03-07T09:00:00.000Z",)")
             + entity + QStringLiteral(R"("ok":true,)") + tail},
        {O{O::Saved{QStringLiteral("cv1"), std::nullopt}},
         QStringLiteral(R"({"action":"saved",)") + flags + QStringLiteral(R"("conversationId":"cv1",)") + entity
             + QStringLiteral(R"("messageId":null,"ok":true,)") + tail},
        {O{O::Saved{QStringLiteral("cv1"), QStringLiteral("m1")}},
         QStringLiteral(R"({"action":"saved",)") + flags + QStringLiteral(R"("conversationId":"cv1",)") + entity
             + QStringLiteral(R"("messageId":"m1","ok":true,)") + tail},
        {O{O::Sent{}},
         QStringLiteral(R"({"action":"sent",)") + flags + entity + QStringLiteral(R"("ok":true,)") + tail},
        {O{O::Confirmed{}},
         QStringLiteral(R"({"action":"confirmed",)") + flags + entity + QStringLiteral(R"("ok":true,)") + tail},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.outcome.outputsJSON(values), row.text);
}

TEST(ConversationReplyProposalBuilder, DraftsBodiesAndOutcomes)
{
    // A reply needs both a draft that isn't blank and a valid conversation id.
    EXPECT_EQ(
        ConversationReplyProposal::fromJson(chatActionInput(QStringLiteral(R"({"conversationId":"cv1","draft":" "})"))),
        std::nullopt);
    EXPECT_EQ(
        ConversationReplyProposal::fromJson(chatActionInput(QStringLiteral(R"({"conversationId":"c v","draft":"x"})"))),
        std::nullopt);
    // Overlong texts are cut, not refused: the draft from 25000 to 20000 characters and the
    // rationale from 2500 to 2000.
    const auto cut = ConversationReplyProposal::fromJson(
        chatActionInput(QStringLiteral(R"({"conversationId":"cv1","draft":")") + QString(25000, 'd')
                        + QStringLiteral(R"(","rationale":")") + QString(2500, 'r') + QStringLiteral(R"("})")));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->draft.size(), 20000);
    EXPECT_EQ(cut->rationale->size(), 2000);

    EXPECT_EQ(encodeJson(SaveProposedDraftBody(QStringLiteral("Ciao"), std::nullopt)),
              QByteArray(R"({"body":"Ciao","rationale":null})"));

    using K = ConversationReplyChatOutcome::Kind;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. A sent reply counts as saved as well, while a merely saved one has sent false.
    EXPECT_EQ((ConversationReplyChatOutcome{K::sent, QStringLiteral("m1")}.outputsJSON(QStringLiteral("cv1"), {})),
              QStringLiteral(R"({"autoApplied":false,"confirmed":true,"conversationId":"cv1","entityId":"",)"
                             R"("entityType":"conversation_reply","messageId":"m1","saved":true,"sent":true,)"
                             R"("success":true,"userEdited":false,"values":{}})"));
    EXPECT_EQ((ConversationReplyChatOutcome{K::saved, std::nullopt}.outputsJSON(QStringLiteral("cv1"), {})),
              QStringLiteral(R"({"autoApplied":false,"confirmed":true,"conversationId":"cv1","entityId":"",)"
                             R"("entityType":"conversation_reply","messageId":null,"saved":true,"sent":false,)"
                             R"("success":true,"userEdited":false,"values":{}})"));
}
