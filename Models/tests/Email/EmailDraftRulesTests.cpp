/*
 * Fixes the rules for sending and scheduling an e-mail draft: the ordered checks of the send gate,
 * attachment limits, size labels, highlighted excerpts, suggested send times, scheduling routes,
 * idempotency keys and the countdown before sending. Helpers build a draft that passes the gate,
 * attachments, and instants in Rome time, and each case changes what it needs. Time is passed in
 * as an argument, so the results do not depend on the machine's clock. Most tests are tables in
 * which the order of rows does not matter.
 */
#include "Models/Email/EmailDraftRules.h"
#include "Models/FollowUps/FollowUpComposerRules.h"

#include "Models/tests/ModelTesting.h"

#include <QDateTime>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::EmailDraftRules;

namespace {

using Attachment = EmailDraftAttachment;

// Dereferences the parsed result without a check, so pass valid ISO 8601 text.
Date utcInstant(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

// Takes wall-clock time in Rome, so the offset from UTC depends on the date. The time zone data
// must include Europe/Rome.
Date romeInstant(int y, int m, int d, int h, int min, int s = 0)
{
    return Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone("Europe/Rome")));
}

// The format stops at minutes, so two instants a few seconds apart can print the same text.
QString romeText(Date date)
{
    return date.toQDateTime().toTimeZone(QTimeZone("Europe/Rome")).toString(QStringLiteral("ddd yyyy-MM-dd HH:mm"));
}

// The mode keeps its default, which the limit rules count as a file. The name goes through
// Latin-1, so keep it plain ASCII, and it doubles as the id.
Attachment fileOf(const char* name, qint64 size, Attachment::State state = Attachment::State::ready)
{
    Attachment a;
    a.id = QString::fromLatin1(name);
    a.fileName = a.id;
    a.size = size;
    a.state = state;
    return a;
}

// A permission of std::nullopt means that the choice is still open, which blocks sending.
// Permission::none is a choice already made and does not.
Attachment linkOf(std::optional<Attachment::Permission> permission, qint64 size = 0)
{
    Attachment a = fileOf("link", size);
    a.mode = Attachment::Mode::link;
    a.permission = permission;
    return a;
}

// Sets just enough to pass the gate: an editable status, a sender and a recipient address. Tests
// then break one condition at a time; if the gate gains a new check, this draft has to satisfy it
// too.
EmailDraftWidgetData sendableDraft()
{
    EmailDraftWidgetData draft;
    draft.draftId = "d1";
    draft.status = EmailDraftStatus::draft;
    draft.from.kind = EmailDraftFrom::Kind::mailbox;
    draft.to.email = "giulia@ferretti.it";
    return draft;
}

// Fits blockers that carry no detail. Cases that also report a status, a limit or a warning code
// build the SendGate in full, because the comparison covers those fields.
SendGate blockedBy(SendBlocker::Kind kind) { return SendGate{SendGate::Kind::blocked, SendBlocker::of(kind)}; }

} // namespace

TEST(EmailDraftSendGate, ChecksRunInOrder)
{
    using K = SendBlocker::Kind;
    // The edit changes a fresh draft before the check. The attachments are optional because an
    // empty list has its own meaning: it replaces the draft's list, so an attachment in error
    // inside the draft no longer blocks.
    struct Case {
        const char* name;
        std::function<void(EmailDraftWidgetData&)> edit;
        bool online;
        std::optional<QList<Attachment>> attachments;
        SendGate expected;
    };
    // Several rows break two rules at once to fix which one is reported. A scheduled draft while
    // offline reports the status, being offline beats a missing sender, and an upload in progress
    // beats an oversized file that stands earlier in the list.
    const std::vector<Case> cases = {
        {"ready", [](auto&) {}, true, std::nullopt, SendGate{}},
        {"failed may be sent again", [](auto& d) { d.status = EmailDraftStatus::failed; }, true, std::nullopt,
         SendGate{}},
        {"scheduled while offline", [](auto& d) { d.status = EmailDraftStatus::scheduled; }, false, std::nullopt,
         SendGate{SendGate::Kind::blocked, SendBlocker{K::notEditable, EmailDraftStatus::scheduled, {}, {}}}},
        {"offline without sender", [](auto& d) { d.from.kind = EmailDraftFrom::Kind::none; }, false, std::nullopt,
         blockedBy(K::offline)},
        {"unknown sender", [](auto& d) { d.from.kind = EmailDraftFrom::Kind::unknown; }, true, std::nullopt,
         blockedBy(K::noSender)},
        {"no recipient e-mail", [](auto& d) { d.to.email.reset(); }, true, std::nullopt,
         blockedBy(K::noRecipientEmail)},
        {"empty recipient e-mail passes", [](auto& d) { d.to.email = QString(); }, true, std::nullopt, SendGate{}},
        {"uploading before too big", [](auto&) {}, true,
         QList<Attachment>{fileOf("a", 1, Attachment::State::tooBig), fileOf("b", 1, Attachment::State::uploading)},
         blockedBy(K::uploading)},
        {"error", [](auto&) {}, true, QList<Attachment>{fileOf("a", 1, Attachment::State::error)},
         blockedBy(K::attachmentProblem)},
        {"link without permission", [](auto&) {}, true, QList<Attachment>{linkOf(std::nullopt)},
         blockedBy(K::permissionPending)},
        {"link with permission none", [](auto&) {}, true, QList<Attachment>{linkOf(Attachment::Permission::none)},
         SendGate{}},
        {"given empty list overrides the draft's",
         [](auto& d) { d.attachments = {fileOf("a", 1, Attachment::State::error)}; }, true, QList<Attachment>{},
         SendGate{}},
        {"limit", [](auto& d) { d.limits.maxFiles = 1; }, true, QList<Attachment>{fileOf("a", 1), fileOf("b", 1)},
         SendGate{SendGate::Kind::blocked, SendBlocker{K::limit, EmailDraftStatus::unknown, TooManyFiles{1}, {}}}},
        {"blocking warning after an overridable one",
         [](auto& d) {
             // Both warnings are flagged as blocking, but mentionsAttachment can be overridden and
             // priceMissing cannot. The gate must look past the first one; stopping there would
             // wrongly give readyAnyway.
             d.warnings = {EmailDraftWarning(EmailDraftWarning::Code::mentionsAttachment, "a", true),
                           EmailDraftWarning(EmailDraftWarning::Code::priceMissing, "b", true)};
         },
         true, std::nullopt,
         SendGate{
             SendGate::Kind::blocked,
             SendBlocker{K::blockingWarning, EmailDraftStatus::unknown, {}, EmailDraftWarning::Code::priceMissing}}},
        {"only overridable warnings",
         [](auto& d) { d.warnings = {EmailDraftWarning(EmailDraftWarning::Code::mentionsAttachment, "a", true)}; },
         true, std::nullopt, SendGate{SendGate::Kind::readyAnyway, std::nullopt}},
        {"non-blocking warning",
         [](auto& d) { d.warnings = {EmailDraftWarning(EmailDraftWarning::Code::priceMissing, "a", false)}; }, true,
         std::nullopt, SendGate{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new draft for each case keeps one edit from leaking into the next.
        EmailDraftWidgetData draft = sendableDraft();
        c.edit(draft);
        const SendGate gate = sendGate(draft, c.attachments, c.online);
        EXPECT_EQ(gate, c.expected);
        // readyAnyway counts as sendable, so canSend() alone does not tell a caller that a warning
        // needs confirming.
        EXPECT_EQ(gate.canSend(), c.expected.kind != SendGate::Kind::blocked);
    }
}

TEST(EmailDraftSendGate, AttachmentLimits)
{
    // The limits are 100 bytes in total, 3 files and 40 bytes per file.
    const EmailDraftLimits three{100, 3, 40};
    // The link adds neither to the number of files nor to the total, despite its size of
    // 1,000,000, so this list stays within the limits.
    const QList<Attachment> threeFiles = {fileOf("a", 10), fileOf("b", 10), fileOf("c", 10), linkOf({}, 1'000'000)};
    EXPECT_EQ(attachmentViolation(threeFiles, three), std::nullopt);
    // The fourth file is also too large, but the number of files is checked first.
    EXPECT_EQ(attachmentViolation(threeFiles + QList<Attachment>{fileOf("d", 500)}, three),
              AttachmentViolation(TooManyFiles{3}));
    // File "a" is reported because it is the first one over 40. The total of 131 is too high as
    // well, but single files are checked before the sum.
    EXPECT_EQ(attachmentViolation({fileOf("a", 41), fileOf("big", 90)}, three),
              AttachmentViolation(FileTooLarge{"a", 40}));
    // 40 + 40 + 21 = 101 is over the total; the next check with exactly 100 passes, so the limits
    // are inclusive.
    EXPECT_EQ(attachmentViolation({fileOf("a", 40), fileOf("b", 40), fileOf("c", 21)}, three),
              AttachmentViolation(TotalTooLarge{100}));
    EXPECT_EQ(attachmentViolation({fileOf("a", 40), fileOf("b", 40), fileOf("c", 20)}, three), std::nullopt);
    // A sum with no 64-bit form is over every limit, never a small negative number.
    const qint64 huge = std::numeric_limits<qint64>::max();
    const EmailDraftLimits unlimited{huge, 10, std::nullopt};
    EXPECT_EQ(totalFileBytes({fileOf("a", huge), fileOf("b", huge)}), std::nullopt);
    EXPECT_EQ(attachmentViolation({fileOf("a", huge), fileOf("b", huge)}, unlimited),
              AttachmentViolation(TotalTooLarge{huge}));
    // Adding 1 to the largest 64-bit value overflows, so the file is refused even though the limit
    // is that same value.
    EXPECT_FALSE(canAddFile(huge, {fileOf("a", 1)}, unlimited));

    // 30 + 30 + 40 reaches exactly 100 and is allowed. The next checks are refused in turn for the
    // file's own size, for a total of 101 without a limit per file, and for a fourth file.
    EXPECT_TRUE(canAddFile(40, {fileOf("a", 30), fileOf("b", 30)}, three));
    EXPECT_FALSE(canAddFile(41, {}, three));
    EXPECT_FALSE(canAddFile(41, {fileOf("a", 30), fileOf("b", 30)}, EmailDraftLimits{100, 3, std::nullopt}));
    EXPECT_FALSE(canAddFile(1, {fileOf("a", 1), fileOf("b", 1), fileOf("c", 1)}, three));
}

TEST(EmailDraftSendGate, ByteSizeLabels)
{
    struct Case {
        qint64 bytes;
        const char* italian;
        const char* english;
    };
    // The smallest label is 1 KB, even for 0 bytes. Megabytes divide by 1,048,576: 2,621,440 gives
    // 2.5, and 1,000,000 gives about 0.95, shown as 1.0. The decimal is dropped in the rows from
    // 10 MB up, and the locale decides between comma and point.
    const std::vector<Case> cases = {
        {0, "1 KB", "1 KB"},
        {512, "1 KB", "1 KB"},
        {1'000, "1 KB", "1 KB"},
        {1'536, "2 KB", "2 KB"},
        {1'000'000, "1,0 MB", "1.0 MB"},
        {2'621'440, "2,5 MB", "2.5 MB"},
        {10'485'760, "10 MB", "10 MB"},
        {15'728'640, "15 MB", "15 MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(byteSizeLabel(c.bytes, QLocale(QLocale::Italian, QLocale::Italy)), c.italian) << c.bytes;
        EXPECT_EQ(byteSizeLabel(c.bytes, QLocale(QLocale::English, QLocale::UnitedStates)), c.english) << c.bytes;
    }
}

TEST(EmailDraftSendGate, ExcerptRangesIgnoreCaseAndAccents)
{
    const QString body = QStringLiteral("Perché il PREZZO è fisso. Il prezzo scade: Straße ok, il prezzo.");
    const QList<EmailDraftWarning> warnings = {
        EmailDraftWarning(EmailDraftWarning::Code::priceMentioned, "p", false, QStringLiteral("il prezzo")),
        EmailDraftWarning(EmailDraftWarning::Code::unknown, "a", false, QStringLiteral("PERCHE")),
        EmailDraftWarning(EmailDraftWarning::Code::unknown, "b", false, std::nullopt),
        EmailDraftWarning(EmailDraftWarning::Code::unknown, "c", false, QStringLiteral("assente")),
        EmailDraftWarning(EmailDraftWarning::Code::unknown, "d", false, QStringLiteral("È FISSO")),
    };
    // Five warnings give three ranges, since one has no excerpt and another is not in the text.
    // Ranges follow the order of the warnings, not their position in the body, and a repeated
    // phrase is marked at its first match.
    const auto ranges = excerptRanges(body, warnings);
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_EQ(body.mid(ranges[0].start, ranges[0].length), "il PREZZO");
    EXPECT_EQ(body.mid(ranges[1].start, ranges[1].length), "Perché");
    EXPECT_EQ(body.mid(ranges[2].start, ranges[2].length), "è fisso");
    // A text written with combining accents maps back to whole characters.
    const QString decomposed = QStringLiteral("Perche\u0301 no");
    const auto accented = excerptRanges(decomposed, {warnings[1]});
    ASSERT_EQ(accented.size(), 1);
    EXPECT_EQ(decomposed.mid(accented[0].start, accented[0].length), "Perche");
}

TEST(EmailDraftSchedule, ChoicesOfTheWeek)
{
    const QTimeZone rome("Europe/Rome");
    struct Case {
        const char* name;
        Date now;
        std::optional<EmailDraftSuggestedTime> suggested;
        QStringList expected; // kind then local time
    };
    const Date wednesday = romeInstant(2025, 10, 8, 10, 0);
    const Date tomorrowNine = romeInstant(2025, 10, 9, 9, 0);
    // Choices come in a fixed order of kinds, not by time: on Monday at 08:00, tomorrow is listed
    // before today's 09:00. That 09:00 is offered an hour ahead but not at 08:59. On Sunday,
    // tomorrow and Monday are the same instant, so one entry remains. A suggestion that is past,
    // 90 seconds away or 31 days away is left out. One 30 seconds from tomorrow 09:00 replaces
    // that choice, while at 60 seconds both stay.
    const std::vector<Case> cases = {
        {"Wednesday 10:00",
         wednesday,
         std::nullopt,
         {"tomorrowMorning Thu 2025-10-09 09:00", "mondayMorning Mon 2025-10-13 09:00",
          "inTwoHours Wed 2025-10-08 12:00"}},
        {"Sunday",
         romeInstant(2025, 10, 12, 10, 0),
         std::nullopt,
         {"tomorrowMorning Mon 2025-10-13 09:00", "inTwoHours Sun 2025-10-12 12:00"}},
        {"Monday 08:00",
         romeInstant(2025, 10, 13, 8, 0),
         std::nullopt,
         {"tomorrowMorning Tue 2025-10-14 09:00", "mondayMorning Mon 2025-10-13 09:00",
          "inTwoHours Mon 2025-10-13 10:00"}},
        {"Monday 08:59",
         romeInstant(2025, 10, 13, 8, 59),
         std::nullopt,
         {"tomorrowMorning Tue 2025-10-14 09:00", "inTwoHours Mon 2025-10-13 10:59"}},
        {"suggestion kept first",
         wednesday,
         EmailDraftSuggestedTime{romeInstant(2025, 10, 10, 15, 0), "Venerdì"},
         {"suggested Fri 2025-10-10 15:00", "tomorrowMorning Thu 2025-10-09 09:00",
          "mondayMorning Mon 2025-10-13 09:00", "inTwoHours Wed 2025-10-08 12:00"}},
        {"suggestion in 90 s",
         wednesday,
         EmailDraftSuggestedTime{wednesday.addingSeconds(90), "x"},
         {"tomorrowMorning Thu 2025-10-09 09:00", "mondayMorning Mon 2025-10-13 09:00",
          "inTwoHours Wed 2025-10-08 12:00"}},
        {"suggestion in 31 days",
         wednesday,
         EmailDraftSuggestedTime{romeInstant(2025, 11, 8, 10, 0), "x"},
         {"tomorrowMorning Thu 2025-10-09 09:00", "mondayMorning Mon 2025-10-13 09:00",
          "inTwoHours Wed 2025-10-08 12:00"}},
        {"suggestion in the past",
         wednesday,
         EmailDraftSuggestedTime{wednesday.addingSeconds(-3600), "x"},
         {"tomorrowMorning Thu 2025-10-09 09:00", "mondayMorning Mon 2025-10-13 09:00",
          "inTwoHours Wed 2025-10-08 12:00"}},
        {"suggestion 30 s after tomorrow 09:00",
         wednesday,
         EmailDraftSuggestedTime{tomorrowNine.addingSeconds(30), "x"},
         {"suggested Thu 2025-10-09 09:00", "mondayMorning Mon 2025-10-13 09:00", "inTwoHours Wed 2025-10-08 12:00"}},
        {"suggestion 60 s after tomorrow 09:00",
         wednesday,
         EmailDraftSuggestedTime{tomorrowNine.addingSeconds(60), "x"},
         {"suggested Thu 2025-10-09 09:01", "tomorrowMorning Thu 2025-10-09 09:00",
          "mondayMorning Mon 2025-10-13 09:00", "inTwoHours Wed 2025-10-08 12:00"}},
        // Clocks move forward on 30 March 2025: Monday 31 is still 09:00 in Rome.
        {"week across summer time",
         romeInstant(2025, 3, 26, 10, 0),
         std::nullopt,
         {"tomorrowMorning Thu 2025-03-27 09:00", "mondayMorning Mon 2025-03-31 09:00",
          "inTwoHours Wed 2025-03-26 12:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList got;
        // Flattens each choice to its kind and Rome time, so a failed row shows the whole list in
        // readable form and the order is checked as well.
        for (const ScheduleChoice& choice : scheduleChoices(c.now, c.suggested, rome))
            got.append(QString::fromLatin1(wireText(choice.kind)) + u' ' + romeText(choice.at));
        EXPECT_EQ(got, c.expected);
    }
    const auto withReason =
        scheduleChoices(wednesday, EmailDraftSuggestedTime{romeInstant(2025, 10, 10, 15, 0), "Venerdì"}, rome);
    // The reason belongs to the suggested choice; the computed ones have none.
    EXPECT_EQ(withReason[0].reason, "Venerdì");
    EXPECT_EQ(withReason[1].reason, std::nullopt);
    // 09:00 in Rome is 07:00 UTC after the change to summer time. This also checks the helper that
    // the table relies on.
    EXPECT_EQ(romeInstant(2025, 3, 31, 9, 0), utcInstant("2025-03-31T07:00:00Z"));
}

TEST(EmailDraftSchedule, IdsRoutesScopesAndKeys)
{
    // The id joins the kind and the instant in seconds. Whole seconds keep ".0" and fractions are
    // preserved, so choices that differ by part of a second have different ids.
    EXPECT_EQ((ScheduleChoice{ScheduleChoice::Kind::inTwoHours, Date{1760000000.0}, {}}).id(),
              "inTwoHours|1760000000.0");
    EXPECT_EQ((ScheduleChoice{ScheduleChoice::Kind::suggested, Date{1760000000.25}, {}}).id(),
              "suggested|1760000000.25");

    struct RouteCase {
        EmailDraftFrom::Kind kind;
        bool mailbox;
        bool resend;
        ScheduleRoute expected;
    };
    using Kind = EmailDraftFrom::Kind;
    // The fallback goes one way: a mailbox draft may be scheduled through resend, but a resend
    // draft does not use the mailbox. Without a known sender the route is unavailable, even with
    // both flags set.
    const std::vector<RouteCase> routes = {
        {Kind::none, true, true, ScheduleRoute::unavailable},
        {Kind::unknown, true, true, ScheduleRoute::unavailable},
        {Kind::mailbox, true, false, ScheduleRoute::mailbox},
        {Kind::mailbox, false, true, ScheduleRoute::resendInsteadOfMailbox},
        {Kind::mailbox, false, false, ScheduleRoute::unavailable},
        {Kind::resend, false, true, ScheduleRoute::resend},
        {Kind::resend, true, false, ScheduleRoute::unavailable},
    };
    for (const RouteCase& c : routes) {
        EmailDraftWidgetData draft = sendableDraft();
        draft.from.kind = c.kind;
        draft.canSchedule = {c.mailbox, c.resend};
        EXPECT_EQ(scheduleRoute(draft), c.expected) << static_cast<int>(c.kind) << c.mailbox << c.resend;
    }

    EXPECT_EQ(sendKeyScope("d1", 3), "send|d1|3");
    EXPECT_EQ(confirmKeyScope("d1", 3), "confirm|d1|3");
    // A schedule scope also holds the route and the instant in milliseconds, so changing either
    // one leads to a different key.
    EXPECT_EQ(scheduleKeyScope("d1", 3, EmailDraftSchedule::Via::resend, utcInstant("2026-01-05T09:00:00Z")),
              "schedule|d1|3|resend|1767603600000");
    // Half a millisecond is rounded up, giving a final 1, and not cut off.
    EXPECT_EQ(scheduleKeyScope("d1", 3, EmailDraftSchedule::Via::mailbox, Date{1767603600.0005}),
              "schedule|d1|3|mailbox|1767603600001");

    int made = 0;
    // Stands in for random ids: each call counts up and returns a different value, so the test can
    // tell a stored key from a new one. The hex letters make the upper-case check below
    // meaningful.
    const auto uuids = [&made] { return QUuid(0xabcdef00u + ++made, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xab); };
    EmailDraftIdempotencyKeys keys;
    const QString first = keys.key("send|d1|3", uuids);
    // 36 characters are 32 hex digits and 4 hyphens, so the key has no braces.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_EQ(keys.key("send|d1|3", uuids), first);
    // The second request for the same scope did not call the generator, so a repeated send reuses
    // its key.
    EXPECT_EQ(made, 1);
    const QString rotated = keys.rotateKey("send|d1|3", uuids);
    EXPECT_NE(rotated, first);
    // Rotation replaces the stored key; later requests return the new one until the next rotation
    // or reset.
    EXPECT_EQ(keys.key("send|d1|3", uuids), rotated);
    keys.reset();
    EXPECT_TRUE(keys.keys.isEmpty());
}

TEST(EmailDraftSchedule, SendCountdown)
{
    const Date t{1760000000.0};
    const EmailDraftSendCountdown countdown{"d1", 3, t, sendCountdownSeconds};
    EXPECT_EQ(countdown.remainingSeconds(t), 5);
    // Remaining time is rounded up: 5 - 2.2 = 2.8 shows as 3, so the display reaches 0 when the
    // time is really over. Later instants stay at 0.
    EXPECT_EQ(countdown.remainingSeconds(t.addingSeconds(2.2)), 3);
    EXPECT_EQ(countdown.remainingSeconds(t.addingSeconds(5)), 0);
    EXPECT_EQ(countdown.remainingSeconds(t.addingSeconds(60)), 0);
    EXPECT_DOUBLE_EQ(countdown.progress(t.addingSeconds(2.5)), 0.5);
    // Progress is held between 0 and 1, also when the given time lies before the start.
    EXPECT_DOUBLE_EQ(countdown.progress(t.addingSeconds(-1)), 0);
    EXPECT_DOUBLE_EQ(countdown.progress(t.addingSeconds(9)), 1);
    EXPECT_FALSE(countdown.isExpired(t.addingSeconds(4.999)));
    // The end is inclusive: the countdown has expired at exactly 5 seconds.
    EXPECT_TRUE(countdown.isExpired(t.addingSeconds(5)));
    // With a length of zero there is nothing to divide by, so progress is defined as 1 and the
    // countdown is over at once.
    const EmailDraftSendCountdown instant{"d1", 3, t, 0};
    EXPECT_DOUBLE_EQ(instant.progress(t), 1);
    EXPECT_TRUE(instant.isExpired(t));
}
