/*
 * Checks the inbox rules with plain value tables: which views a conversation falls into, how views
 * and channels are counted, how search folds text, when a reply may be sent, and how due dates and
 * meeting messages are written and read. The helpers at the top build a bare conversation, collect
 * its views and turn Rome wall-clock times into instants; the tests then change only the fields a
 * rule depends on. Most tests loop over rows and stream the row's name or input, so a failure
 * shows which row broke. Instants and time zones are passed in explicitly, so the results do not
 * depend on the machine's clock. The search test is different: it reads a workspace locale that
 * must be set before matching.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/Inbox/ConversationInbox.h"
#include "Models/Inbox/ConversationScheduling.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Account/AccountTesting.h"
#include "Models/tests/Inbox/InboxTesting.h"
#include "Models/tests/ModelTesting.h"

#include <QDateTime>
#include <QTimeZone>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Sets only id, workspace, channel, status and sender kind; owner, deal, draft and reply flag keep
// their defaults until a test fills them in. The id is fixed, so tests that put several
// conversations in one list assign their own.
Conversation inboxConversation(ConversationStatus status, std::optional<InboundMessageKind> kind = std::nullopt)
{
    Conversation c;
    c.id = QStringLiteral("conv");
    c.workspaceId = QStringLiteral("ws-1");
    c.channel = ConversationChannel::email;
    c.status = status;
    c.lastInboundKind = kind;
    return c;
}

using InboxView = ConversationInboxView;

// Asks includes() about each view in turn, so the result follows the order of allCases. QList
// comparison is order-sensitive: expected lists must be written in that same order, for example
// drafts before primary and other before closed.
QList<InboxView> inboxViewsOf(const Conversation& c, const std::optional<QString>& member)
{
    QList<InboxView> views;
    for (const InboxView view : allCases<InboxView>())
        if (includes(view, c, member))
            views.append(view);
    return views;
}

// Reads the arguments as wall-clock time in Rome, so the UTC offset depends on the date: one hour
// on 5 March 2025, two hours on 31 March.
Date inboxRomeTime(int year, int month, int day, int hour, int minute)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Rome")));
}

} // namespace

TEST(ConversationInboxViews, MembershipMatrix)
{
    const auto open = ConversationStatus::open;
    const auto closed = ConversationStatus::closed;
    const auto unknown = ConversationStatus::unknown;
    const auto human = InboundMessageKind::human;
    const std::optional<QString> me = QStringLiteral("m-1");
    // The optional flags have three states, because an absent needsReply or draft must be covered
    // as well as false. An empty member means that nobody is known as the current user.
    struct Case {
        const char* name;
        ConversationStatus status;
        std::optional<InboundMessageKind> kind;
        std::optional<bool> needsReply;
        std::optional<bool> draft;
        bool deal;
        std::optional<QString> owner;
        std::optional<QString> member;
        QList<InboxView> views;
    };
    // Open status with a human or absent kind gives primary; bulk, automated and unknown kinds
    // give other, whatever the status. A closed human conversation is in other only while it has
    // no deal. Needing a reply is not enough for needsReply: the open bulk row has the flag set
    // and still lands in other alone. Drafts, primary and shared drop out once the status is
    // closed or unknown, so the unknown human row with a deal, a draft and another owner ends up
    // in no view.
    const Case cases[] = {
        {"open human needing a reply with a draft",
         open,
         human,
         true,
         true,
         false,
         {},
         me,
         {InboxView::needsReply, InboxView::drafts, InboxView::primary}},
        {"needsReply absent", open, human, std::nullopt, std::nullopt, false, {}, me, {InboxView::primary}},
        {"needsReply false", open, std::nullopt, false, false, false, {}, me, {InboxView::primary}},
        {"bulk sender needing a reply",
         open,
         InboundMessageKind::bulk,
         true,
         std::nullopt,
         false,
         {},
         me,
         {InboxView::other}},
        {"unknown sender with a draft",
         open,
         InboundMessageKind::unknown,
         std::nullopt,
         true,
         false,
         {},
         me,
         {InboxView::drafts, InboxView::other}},
        {"closed human without deal",
         closed,
         human,
         std::nullopt,
         std::nullopt,
         false,
         {},
         me,
         {InboxView::other, InboxView::closed}},
        {"closed human with deal", closed, human, true, true, true, {}, me, {InboxView::closed}},
        {"closed automated with deal",
         closed,
         InboundMessageKind::automated,
         std::nullopt,
         std::nullopt,
         true,
         {},
         me,
         {InboxView::other, InboxView::closed}},
        {"owned by another member",
         open,
         human,
         std::nullopt,
         std::nullopt,
         false,
         QStringLiteral("m-2"),
         me,
         {InboxView::primary, InboxView::shared}},
        {"owned by me",
         open,
         human,
         std::nullopt,
         std::nullopt,
         false,
         QStringLiteral("m-1"),
         me,
         {InboxView::primary}},
        {"owned, no current member",
         open,
         human,
         std::nullopt,
         std::nullopt,
         false,
         QStringLiteral("m-2"),
         std::nullopt,
         {InboxView::primary}},
        {"closed and owned by another",
         closed,
         human,
         std::nullopt,
         std::nullopt,
         true,
         QStringLiteral("m-2"),
         me,
         {InboxView::closed}},
        {"unknown status human with deal", unknown, human, true, true, true, QStringLiteral("m-2"), me, {}},
        {"unknown status bulk",
         unknown,
         InboundMessageKind::bulk,
         std::nullopt,
         std::nullopt,
         false,
         {},
         me,
         {InboxView::other}},
    };
    for (const Case& c : cases) {
        Conversation conversation = inboxConversation(c.status, c.kind);
        conversation.needsReply = c.needsReply;
        conversation.hasProposedDraft = c.draft;
        // Only the presence of a deal varies between rows, so one fixed id is enough.
        conversation.dealId = c.deal ? std::optional<QString>(QStringLiteral("d-1")) : std::nullopt;
        conversation.ownerMemberId = c.owner;
        // Being true in each row, the flag would add the shared view to rows such as "owned by me"
        // if the rule read it; shared has to come from the owner and the current member.
        conversation.isSharedWithMe = true; // never consulted
        EXPECT_EQ(inboxViewsOf(conversation, c.member), c.views) << c.name;
    }
    // View names on the wire are camelCase, and an unrecognised spelling yields no value instead
    // of falling back to some view.
    EXPECT_EQ(caseFromWire<InboxView>(QStringLiteral("needsReply")), InboxView::needsReply);
    EXPECT_EQ(caseFromWire<InboxView>(QStringLiteral("needs_reply")), std::nullopt);
}

// Ownership by itself does not look at the status: this closed conversation counts as owned by
// another member, although the matrix above keeps closed ones out of the shared view. With either
// the owner or the current member absent, the answer is false.
TEST(ConversationInboxViews, OwnershipIgnoresTheStatus)
{
    Conversation c = inboxConversation(ConversationStatus::closed);
    c.ownerMemberId = QStringLiteral("m-2");
    EXPECT_TRUE(ConversationInbox::isOwnedByOtherMember(c, QStringLiteral("m-1")));
    EXPECT_FALSE(ConversationInbox::isOwnedByOtherMember(c, QStringLiteral("m-2")));
    EXPECT_FALSE(ConversationInbox::isOwnedByOtherMember(c, std::nullopt));
    c.ownerMemberId.reset();
    EXPECT_FALSE(ConversationInbox::isOwnedByOtherMember(c, QStringLiteral("m-1")));
}

TEST(ConversationInboxCounting, ViewsCountTheChosenChannelAndTheTallyCoversAll)
{
    QList<Conversation> all;
    for (int i = 0; i < 3; ++i) {
        Conversation mail = inboxConversation(ConversationStatus::open, InboundMessageKind::human);
        mail.id = QStringLiteral("mail-%1").arg(i);
        mail.needsReply = true;
        all.append(mail);
    }
    Conversation chat = inboxConversation(ConversationStatus::open, InboundMessageKind::human);
    chat.id = QStringLiteral("chat");
    chat.channel = ConversationChannel::whatsapp;
    chat.hasProposedDraft = true;
    all.append(chat);
    // The copy keeps the proposed draft and the human kind, so the counts below show that closing
    // alone takes it out of drafts and primary.
    Conversation closedChat = chat;
    closedChat.id = QStringLiteral("chat-closed");
    closedChat.status = ConversationStatus::closed;
    all.append(closedChat);

    // The channel argument narrows the view counts but not the channel tally, which still reports
    // the three emails. The tally leaves out the closed chat, so WhatsApp stands at 1 although the
    // list holds two such conversations.
    const ConversationInboxCounts whatsapp = ConversationInbox::counts(all, ConversationChannel::whatsapp, {});
    ConversationInboxCounts expected;
    expected.drafts = 1;
    expected.primary = 1;
    expected.other = 1; // the closed one, without a deal
    expected.closed = 1;
    expected.channels = {{ConversationChannel::email, 3}, {ConversationChannel::whatsapp, 1}};
    EXPECT_EQ(whatsapp, expected);
    EXPECT_EQ(whatsapp.countOfChannel(ConversationChannel::email), 3);
    // A channel with no entry in the tally reads as zero.
    EXPECT_EQ(whatsapp.countOfChannel(ConversationChannel::linkedin), 0);
    EXPECT_EQ(whatsapp.count(InboxView::drafts), 1);
    EXPECT_EQ(whatsapp.count(InboxView::needsReply), 0);

    // Without a channel, primary is the three emails plus the open chat, 4 in total, and the tally
    // stays the same as with the filter.
    const ConversationInboxCounts every = ConversationInbox::counts(all, std::nullopt, {});
    EXPECT_EQ(every.needsReply, 3);
    EXPECT_EQ(every.primary, 4);
    EXPECT_EQ(every.channels, expected.channels);
    EXPECT_EQ(ConversationInbox::counts({}, std::nullopt, {}), ConversationInboxCounts{});

    const auto replies = ConversationInbox::conversations(all, InboxView::needsReply, std::nullopt, {});
    // Must be an ASSERT: the lines below index up to replies[2], which would be out of range on a
    // shorter list. They also check that the input order is kept.
    ASSERT_EQ(replies.size(), 3);
    EXPECT_EQ(replies[0].id, "mail-0");
    EXPECT_EQ(replies[2].id, "mail-2");
    EXPECT_TRUE(
        ConversationInbox::conversations(all, InboxView::needsReply, ConversationChannel::whatsapp, {}).isEmpty());
}

TEST(ConversationInboxFilters, ClosedAndUnknownAreKeptOnlyOnRequest)
{
    QList<Conversation> all;
    const ConversationStatus statuses[] = {ConversationStatus::open, ConversationStatus::closed,
                                           ConversationStatus::unknown};
    // Status is the outer loop, so the list runs email-open, linkedin-open, email-closed and so
    // on, six in all. The expected id lists rely on this order, since filtering keeps it.
    for (const ConversationStatus status : statuses) {
        for (const ConversationChannel channel : {ConversationChannel::email, ConversationChannel::linkedin}) {
            Conversation c = inboxConversation(status);
            c.channel = channel;
            c.id = wireString(channel) + QLatin1Char('-') + wireString(status);
            all.append(c);
        }
    }
    auto ids = [](const QList<Conversation>& list) {
        QStringList out;
        for (const auto& c : list)
            out.append(c.id);
        return out;
    };
    // This overload selects by channel and a flag instead of a view. With false only open
    // conversations remain; with true both closed and unknown ones come back.
    EXPECT_EQ(ids(ConversationInbox::conversations(all, ConversationChannel::email, false)),
              (QStringList{"email-open"}));
    EXPECT_EQ(ids(ConversationInbox::conversations(all, ConversationChannel::email, true)),
              (QStringList{"email-open", "email-closed", "email-unknown"}));
    EXPECT_EQ(ids(ConversationInbox::conversations(all, std::nullopt, false)),
              (QStringList{"email-open", "linkedin-open"}));
    EXPECT_EQ(ConversationInbox::conversations(all, std::nullopt, true).size(), 6);
}

// TEST_F takes its suite name from the class, so this empty subclass gives the shared fixture a
// name of its own.
class ConversationInboxSearch : public WorkspaceLanguageTest {};

TEST_F(ConversationInboxSearch, CandidatesFoldAccentsAndCase)
{
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    Conversation c = inboxConversation(ConversationStatus::open);
    c.subject = QStringLiteral("Perché il RINNOVO?");
    c.lastMessagePreview = QStringLiteral("Ci vediamo a Forlì");
    struct Case {
        const char* query;
        std::optional<QString> displayName;
        ConversationChannel channel;
        bool matches;
    };
    // Subject, preview, display name and channel label are all searched, after folding case and
    // accents on both sides: "FORLÌ" and "forli" both find "Forlì". Outer blanks are trimmed, and
    // a query of blanks alone matches nothing. Words are matched as one phrase, so "il rinnovo" is
    // found inside "Perché il RINNOVO?". "link" matches through the LinkedIn label only, which is
    // why the same query fails on email.
    const Case cases[] = {
        {"rinnovo", {}, ConversationChannel::email, true},
        {"PERCHE", {}, ConversationChannel::email, true},
        {"forli", {}, ConversationChannel::email, true},
        {"FORLÌ", {}, ConversationChannel::email, true},
        {"giulia", QStringLiteral("Giulia Fèrri"), ConversationChannel::email, true},
        {"ferri", QStringLiteral("Giulia Fèrri"), ConversationChannel::email, true},
        {"giulia", {}, ConversationChannel::email, false},
        {"link", {}, ConversationChannel::linkedin, true},
        {"link", {}, ConversationChannel::email, false},
        {"altro", {}, ConversationChannel::unknown, true},
        {"whats", {}, ConversationChannel::whatsapp, true},
        {"", QStringLiteral("Giulia"), ConversationChannel::email, false},
        {"preventivo", {}, ConversationChannel::email, false},
        {"  rinnovo ", {}, ConversationChannel::email, true},
        {"   ", {}, ConversationChannel::email, false},
        {"il rinnovo", {}, ConversationChannel::email, true},
    };
    for (const Case& row : cases) {
        c.channel = row.channel;
        EXPECT_EQ(ConversationInbox::matchesSearch(c, QString::fromUtf8(row.query), row.displayName), row.matches)
            << row.query;
    }
    // The channel's label follows the workspace language.
    c.channel = ConversationChannel::unknown;
    // matchesSearch takes no locale argument, so the switch has to come before the calls; the same
    // conversation then answers to "other" and no longer to "altro".
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_TRUE(ConversationInbox::matchesSearch(c, QStringLiteral("other"), std::nullopt));
    EXPECT_FALSE(ConversationInbox::matchesSearch(c, QStringLiteral("altro"), std::nullopt));
    // A lone combining accent folds to nothing: still no match for everything.
    EXPECT_FALSE(ConversationInbox::matchesSearch(c, QString(QChar(0x0301)), std::nullopt));
}

TEST(ConversationReplyWindow, WhatsAppAcceptsAFreeReplyFor24Hours)
{
    const Date inbound = isoInstant("2025-03-05T10:00:00Z");
    Conversation c = inboxConversation(ConversationStatus::open);
    c.channel = ConversationChannel::whatsapp;
    c.lastInboundAt = inbound;
    struct Case {
        double secondsLater;
        bool open;
    };
    // The end is exclusive: 86399 seconds after the inbound message the window is open, at exactly
    // 86400 it is shut.
    const Case cases[] = {{0, true}, {23 * 3600 + 59 * 60, true}, {86399, true}, {86400, false}, {90000, false}};
    for (const Case& row : cases)
        EXPECT_EQ(ConversationInbox::isReplyWindowOpen(c, inbound.addingSeconds(row.secondsLater)), row.open)
            << row.secondsLater;
    // With no inbound message, WhatsApp has no window at all. The field stays empty for the loop
    // below, so the other channels are shown to be open without one, and at a time some 115 days
    // later.
    c.lastInboundAt.reset();
    EXPECT_FALSE(ConversationInbox::isReplyWindowOpen(c, inbound));
    for (const ConversationChannel channel :
         {ConversationChannel::email, ConversationChannel::linkedin, ConversationChannel::unknown}) {
        c.channel = channel;
        EXPECT_TRUE(ConversationInbox::isReplyWindowOpen(c, inbound.addingSeconds(1e7)))
            << wireString(channel).toStdString();
    }
}

// ---------------------------------------------------------------- due dates and scheduling

TEST(ConversationFollowUpDueDates, CalendarDaysInRome)
{
    const QTimeZone rome("Europe/Rome");
    // Stops the test when the system has no data for this zone, since each expectation below is
    // built on it.
    ASSERT_TRUE(rome.isValid());
    const Date wednesday = inboxRomeTime(2025, 3, 5, 15, 0);
    const Date monday = inboxRomeTime(2025, 3, 10, 8, 0);
    struct Case {
        const char* name;
        ConversationFollowUpDue due;
        Date now;
        Date expected;
    };
    // Results are midnight in Rome at the start of the due day, so the 18:45 of a chosen date is
    // dropped. Next week means the first Monday strictly after today: from Wednesday 5 March it is
    // the 10th, from Monday the 10th it is the 17th, and from Sunday the 9th at 23:30 it is only
    // half an hour away.
    const Case cases[] = {
        {"today", ConversationFollowUpDue::today(), wednesday, inboxRomeTime(2025, 3, 5, 0, 0)},
        {"tomorrow", ConversationFollowUpDue::tomorrow(), wednesday, inboxRomeTime(2025, 3, 6, 0, 0)},
        {"next week from Wednesday", ConversationFollowUpDue::nextWeek(), wednesday, inboxRomeTime(2025, 3, 10, 0, 0)},
        {"next week from Monday", ConversationFollowUpDue::nextWeek(), monday, inboxRomeTime(2025, 3, 17, 0, 0)},
        {"next week from Sunday", ConversationFollowUpDue::nextWeek(), inboxRomeTime(2025, 3, 9, 23, 30),
         inboxRomeTime(2025, 3, 10, 0, 0)},
        {"a date at 18:45", ConversationFollowUpDue::on(inboxRomeTime(2025, 3, 20, 18, 45)), wednesday,
         inboxRomeTime(2025, 3, 20, 0, 0)},
        // The clocks go forward on 30 March 2025: that day has 23 hours.
        {"tomorrow across the change", ConversationFollowUpDue::tomorrow(), inboxRomeTime(2025, 3, 30, 12, 0),
         inboxRomeTime(2025, 3, 31, 0, 0)},
        {"today on the change", ConversationFollowUpDue::today(), inboxRomeTime(2025, 3, 30, 12, 0),
         inboxRomeTime(2025, 3, 30, 0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.due.resolvedDate(c.now, rome), c.expected) << c.name;

    const Date tomorrowAfterChange =
        ConversationFollowUpDue::tomorrow().resolvedDate(inboxRomeTime(2025, 3, 30, 12, 0), rome);
    // 82800 seconds instead of 86400. Adding a fixed 24 hours to midnight on the 30th would give
    // 01:00 on the 31st, so the day has to be advanced on the calendar.
    EXPECT_EQ(tomorrowAfterChange.secondsSince(inboxRomeTime(2025, 3, 30, 0, 0)), 23 * 3600);

    // 23:30 on 5 March in Rome is 22:30 UTC: the same instant is another day in Tokyo.
    const Date lateEvening = inboxRomeTime(2025, 3, 5, 23, 30);
    // A chosen date is held as an instant and becomes a day only in the zone passed here, so
    // callers must pass the zone whose calendar they mean.
    EXPECT_EQ(ConversationFollowUpDue::on(lateEvening).dueDateText(wednesday, rome), "2025-03-05");
    EXPECT_EQ(ConversationFollowUpDue::on(lateEvening).dueDateText(wednesday, QTimeZone("Asia/Tokyo")), "2025-03-06");
    EXPECT_EQ(ConversationFollowUpDue::today().dueDateText(wednesday, rome), "2025-03-05");
    EXPECT_EQ(ConversationFollowUpDue::nextWeek().dueDateText(wednesday, rome), "2025-03-10");

    EXPECT_EQ(ConversationFollowUpDue::on(wednesday), ConversationFollowUpDue::on(wednesday));
    EXPECT_NE(ConversationFollowUpDue::on(wednesday), ConversationFollowUpDue::on(monday));
    EXPECT_NE(ConversationFollowUpDue::today(), ConversationFollowUpDue::tomorrow());
    // Equal values must hash alike, or lookups in a QHash or QSet would miss them.
    EXPECT_EQ(qHash(ConversationFollowUpDue::on(wednesday)), qHash(ConversationFollowUpDue::on(wednesday)));
}

TEST(ConversationMeetingRequest, StartIsWrittenInUtcWithWholeSeconds)
{
    const Date utc = isoInstant("2025-03-05T09:30:00Z");
    const ScheduleConversationMeetingRequest bare(utc);
    // Options that were not given are left out of the JSON altogether, not written as null.
    EXPECT_EQ(encodeJson(bare), R"({"startTime":"2025-03-05T09:30:00Z"})");

    // The offset is converted to UTC and the fraction is cut, not rounded: 11:15:42.750 at +02:00
    // becomes 09:15:42Z, where rounding would give 43.
    const Date plusTwo = isoInstant("2025-06-10T11:15:42.750+02:00");
    const ScheduleConversationMeetingRequest full(plusTwo, 45, QStringLiteral("Demo"), QStringLiteral("Agenda"), false,
                                                  QStringLiteral("A presto"));
    EXPECT_EQ(full.startTime, "2025-06-10T09:15:42Z");
    EXPECT_EQ(
        encodedKeys(full),
        (QStringList{"startTime", "durationMinutes", "title", "description", "sendConfirmation", "confirmationBody"}));
    // An explicit false must still be written, because leaving the key out is how an option that
    // was not given looks.
    EXPECT_TRUE(encodeJson(full).contains(R"("sendConfirmation":false)"));
    const ScheduleConversationMeetingRequest onTheMinute(isoInstant("2025-06-10T11:15:00+02:00"));
    EXPECT_EQ(onTheMinute.startTime, "2025-06-10T09:15:00Z");
}

TEST(ConversationMeetingResponse, OnlyANonObjectFails)
{
    using Response = ScheduleConversationMeetingResponse;
    struct Case {
        const char* answer;
        Response expected;
    };
    // Decoding is lenient field by field: a missing or wrongly typed value takes its default
    // without spoiling the rest. So "ok":"no" reads as true, "sent":"yes" as false, and a
    // calendarUrl of 7 as absent, while the meetUrl beside it is kept. A confirmation that is null
    // or a string counts as not sent with no error, and an error made of two blanks is kept as it
    // came.
    const Case cases[] = {
        {"{}", {true, std::nullopt, std::nullopt, false, std::nullopt}},
        {R"({"ok":false,"confirmation":{"sent":false,"error":""}})", {false, std::nullopt, std::nullopt, false, {}}},
        {R"({"ok":"no","meetUrl":"https://meet.example/abc","calendarUrl":7,"confirmation":"sent"})",
         {true, QStringLiteral("https://meet.example/abc"), std::nullopt, false, std::nullopt}},
        {R"({"confirmation":{"sent":true,"error":"  "}})", {true, {}, {}, true, QStringLiteral("  ")}},
        {R"({"confirmation":{"sent":"yes","error":"Numero non valido"}})",
         {true, {}, {}, false, QStringLiteral("Numero non valido")}},
        {R"({"confirmation":null,"calendarUrl":"https://cal.example/e/1"})",
         {true, {}, QStringLiteral("https://cal.example/e/1"), false, {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decode<Response>(c.answer), c.expected) << c.answer;
    // These are valid JSON but not objects, so there are no fields to fall back on and decoding
    // throws.
    for (const char* bad : {"[]", "\"ok\"", "true"})
        EXPECT_THROW(decode<Response>(bad), DecodeError) << bad;
}
