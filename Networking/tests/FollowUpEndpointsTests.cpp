/*
 * Checks the follow-up calls of the CRM client at two levels: the JSON their request bodies encode
 * to, and whole calls against a fake service. A call is a table row that pairs a coroutine with a
 * canned reply, the request it must produce, and the result or error it must end with; the
 * coroutine boils the answer down to a short text for comparison. The rows of one test run in
 * order against one service, whose request log is read by index afterwards, so the order of rows
 * and their idempotency keys matter. The last tests cover time limits and refused identifiers.
 */
#include "Networking/Endpoints/FollowUps.h"

#include "HeldAnswerTimeout.h"
#include "MethodLocalBodyTable.h"

#include "Models/Email/EmailDraftRules.h"
#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::EmailDraftAttachment;
using talvo::models::EmailDraftFrom;
using talvo::models::EmailDraftWidgetData;
using talvo::models::FollowUpChannel;
using talvo::models::FollowUpIntent;
using talvo::models::FollowUpTone;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using FollowUpsRow = EndpointRow<FollowUpEndpoints>;
using FollowUpsRefused = RefusedRow<FollowUpEndpoints>;

// One key per call: the fake service answers a repeated key with its first answer.
QUuid followUpsFreshKey() { return QUuid::createUuid(); }

// A fixed key for rows that check how a key is written, or whose path sees it once. A second row
// on the same path needs another key, since it would get the first row's answer.
const QUuid followUpsKey = QUuid::fromString(QStringLiteral("{a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d}"));
// The form expected in the header: capitals without braces, whereas QUuid::toString gives small
// letters in braces.
const QByteArray followUpsKeyText = "A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D";
// One complete scheduled item, used by itself inside an answer and as a list element, so that a
// test can put a broken element beside one known to be readable.
const QByteArray followUpsScheduled =
    R"({"id":"s1","channel":"email","contactId":"c1","toEmail":"a@b.it","subject":"Ciao",)"
    R"("scheduledAt":1700000000000,"updatedAt":1700000000000})";

// Type and size are the same for all, which leaves mode, state and key as the differences that
// decide whether an attachment is sent.
EmailDraftAttachment followUpsAttachment(QString fileName, EmailDraftAttachment::Mode mode,
                                         EmailDraftAttachment::State state, std::optional<QString> r2Key)
{
    EmailDraftAttachment attachment;
    // The name is copied into the id before the next line moves it away; in the other order the id
    // would be taken from a moved-from string.
    attachment.id = fileName;
    attachment.fileName = std::move(fileName);
    attachment.contentType = QStringLiteral("application/pdf");
    attachment.size = 100;
    attachment.mode = mode;
    attachment.state = state;
    attachment.r2Key = std::move(r2Key);
    return attachment;
}

// Fills the optional fields whatever the sender, so a field absent from an encoded body was left
// out by the body's own rule and not for want of a value.
EmailDraftWidgetData followUpsDraft(EmailDraftFrom::Kind sender)
{
    EmailDraftWidgetData draft;
    draft.draftId = QStringLiteral("d-1");
    draft.version = 4;
    draft.to.contactId = QStringLiteral("c-1");
    draft.to.email = QStringLiteral("anna@cliente.it");
    draft.subject = QStringLiteral("Offerta");
    draft.body = QStringLiteral("Testo");
    draft.dealId = QStringLiteral("deal-1");
    draft.todoId = QStringLiteral("t-1");
    draft.from.kind = sender;
    // Set for the resend and none senders too: their bodies must still come out without a mailbox
    // id.
    draft.from.mailboxId = QStringLiteral("mb-1");
    return draft;
}

class FollowUpEndpointsTable : public EndpointTableTest<FollowUpEndpoints> {
protected:
    // The client belongs to the base class, so it exists before this member is built and outlives
    // it.
    FollowUpEndpoints followUps{client};
};

// Three drafts cover the rules: one with copies and a usable file, one whose attachments are all
// unusable, and one without its optional fields. Each row sets an encoded body beside the exact
// text expected.
TEST(FollowUpEmailBodies, BuiltFromTheDraft)
{
    using Mode = EmailDraftAttachment::Mode;
    using State = EmailDraftAttachment::State;
    EmailDraftWidgetData withFiles = followUpsDraft(EmailDraftFrom::Kind::mailbox);
    withFiles.cc = {{QStringLiteral("b@c.it"), QStringLiteral("Bea")}};
    // An attachment is sent when it is a file, is ready and has a key. ok.pdf meets all three;
    // each of the others breaks just one: up.pdf is still uploading, link.pdf is a link, nokey.pdf
    // has no key.
    withFiles.attachments = {
        followUpsAttachment(QStringLiteral("ok.pdf"), Mode::file, State::ready, QStringLiteral("k1")),
        followUpsAttachment(QStringLiteral("up.pdf"), Mode::file, State::uploading, QStringLiteral("k2")),
        followUpsAttachment(QStringLiteral("link.pdf"), Mode::link, State::ready, QStringLiteral("k3")),
        followUpsAttachment(QStringLiteral("nokey.pdf"), Mode::file, State::ready, std::nullopt),
    };
    EmailDraftWidgetData unusable = followUpsDraft(EmailDraftFrom::Kind::resend);
    // None of these can be sent, each for one reason, with the states tooBig and error added. The
    // body must then have no attachments field at all, not an empty list.
    unusable.attachments = {
        followUpsAttachment(QStringLiteral("up.pdf"), Mode::file, State::uploading, QStringLiteral("k2")),
        followUpsAttachment(QStringLiteral("big.pdf"), Mode::file, State::tooBig, QStringLiteral("k4")),
        followUpsAttachment(QStringLiteral("err.pdf"), Mode::file, State::error, QStringLiteral("k5")),
        followUpsAttachment(QStringLiteral("link.pdf"), Mode::link, State::ready, QStringLiteral("k3")),
        followUpsAttachment(QStringLiteral("nokey.pdf"), Mode::file, State::ready, std::nullopt),
    };
    // Absent address, deal and task must vanish from the JSON rather than appear as null. The
    // contact id remains to say who is meant.
    EmailDraftWidgetData bare = followUpsDraft(EmailDraftFrom::Kind::none);
    bare.to.email.reset();
    bare.dealId.reset();
    bare.todoId.reset();

    // The start shared by the send and schedule bodies of a full draft. It ends without a comma,
    // so each expected text goes on with its own.
    const QByteArray common = R"("contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                              R"("body":"Testo")";
    // Without a stated preference a mailbox sender gets true and a resend sender gets no field; a
    // stated one is sent either way, as false and true show. Scheduling takes "via" from its
    // argument, not from the draft's sender: the mailbox draft goes out via resend and the resend
    // draft via the mailbox. The time is sent in whole milliseconds, 1700000000000.4 becoming
    // 1700000000000. Confirming sends the task as actionItemId and leaves out the version.
    expectMethodLocalBodies({
        {"mailbox sender: mailbox id, preference true, copies, ready files only",
         encodeJson(EmailDraftSendBody::fromDraft(withFiles, std::nullopt)),
         "{" + common
             + R"(,"mailboxId":"mb-1","cc":[{"email":"b@c.it","name":"Bea"}],)"
               R"("attachments":[{"r2Key":"k1","fileName":"ok.pdf","contentType":"application/pdf","size":100}],)"
               R"("preferMailbox":true,"todoId":"t-1","draftId":"d-1","version":4})"},
        {"mailbox sender, the caller's preference wins",
         encodeJson(EmailDraftSendBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::mailbox), false)),
         "{" + common + R"(,"mailboxId":"mb-1","preferMailbox":false,"todoId":"t-1","draftId":"d-1","version":4})"},
        {"resend sender, unusable attachments, no copies: no mailbox, no preference, no attachments",
         encodeJson(EmailDraftSendBody::fromDraft(unusable, std::nullopt)),
         "{" + common + R"(,"todoId":"t-1","draftId":"d-1","version":4})"},
        {"resend sender with a preference", encodeJson(EmailDraftSendBody::fromDraft(unusable, true)),
         "{" + common + R"(,"preferMailbox":true,"todoId":"t-1","draftId":"d-1","version":4})"},
        {"no recipient address, deal or task", encodeJson(EmailDraftSendBody::fromDraft(bare, std::nullopt)),
         R"({"contactId":"c-1","subject":"Offerta","body":"Testo","draftId":"d-1","version":4})"},
        {"schedule through resend",
         encodeJson(EmailDraftScheduleBody::fromDraft(withFiles, Date::fromMilliseconds(1700000000000.4),
                                                      models::EmailDraftSchedule::Via::resend)),
         "{" + common
             + R"(,"scheduledAt":1700000000000,"cc":[{"email":"b@c.it","name":"Bea"}],)"
               R"("attachments":[{"r2Key":"k1","fileName":"ok.pdf","contentType":"application/pdf","size":100}],)"
               R"("draftId":"d-1","version":4,"via":"resend"})"},
        {"schedule through the mailbox: no mailbox id, preference or task",
         encodeJson(EmailDraftScheduleBody::fromDraft(unusable, Date::fromMilliseconds(1000),
                                                      models::EmailDraftSchedule::Via::mailbox)),
         "{" + common + R"(,"scheduledAt":1000,"draftId":"d-1","version":4,"via":"mailbox"})"},
        {"confirm sent elsewhere", encodeJson(EmailDraftConfirmSentBody::fromDraft(withFiles)),
         R"({"contactId":"c-1","dealId":"deal-1","channel":"email","body":"Testo","actionItemId":"t-1",)"
         R"("draftId":"d-1"})"},
        {"confirm without deal or task", encodeJson(EmailDraftConfirmSentBody::fromDraft(bare)),
         R"({"contactId":"c-1","channel":"email","body":"Testo","draftId":"d-1"})"},
        {"revise",
         encodeJson(EmailDraftReviseBody(QStringLiteral("c-1"), std::nullopt, QStringLiteral("formal"), std::nullopt,
                                         QStringLiteral("d-1"), 4)),
         R"({"contactId":"c-1","channel":"email","tone":"formal","draftId":"d-1","version":4})"},
    });
}

// Covers the bodies that are filled field by field instead of from a draft. The texts here are
// what the service reads, so renaming an enumerator must not change them: gentleNudge stays
// "gentle_nudge".
TEST(FollowUpBodies, EnumerationsBecomeWireTexts)
{
    // The two unknown values differ: an unknown channel is sent as "unknown", an unknown intent is
    // left out. Absence means nullopt and not an empty or false value, so an empty templateId is
    // sent as "" and reuse as false. A patch carries just the fields that are set, which makes an
    // empty one "{}".
    expectMethodLocalBodies({
        {"draft with the unknown intent and channel",
         encodeJson(FollowUpDraftBody(QStringLiteral("c1"), std::nullopt, FollowUpChannel::unknown,
                                      FollowUpIntent::unknown, std::nullopt, std::nullopt, std::nullopt, std::nullopt)),
         R"({"contactId":"c1","channel":"unknown"})"},
        {"draft with intent, tone, template, instruction and reuse",
         encodeJson(FollowUpDraftBody(std::nullopt, QStringLiteral("d1"), FollowUpChannel::whatsapp,
                                      FollowUpIntent::gentleNudge, QStringLiteral(""), FollowUpTone::shorter,
                                      QStringLiteral("breve"), false)),
         R"({"dealId":"d1","channel":"whatsapp","intentKey":"gentle_nudge","templateId":"","tone":"shorter",)"
         R"("instruction":"breve","reuse":false})"},
        {"draft intents",
         encodeJson(FollowUpDraftBody(std::nullopt, std::nullopt, FollowUpChannel::linkedin,
                                      FollowUpIntent::sendMaterial, std::nullopt, FollowUpTone::informal, std::nullopt,
                                      std::nullopt)),
         R"({"channel":"linkedin","intentKey":"send_material","tone":"informal"})"},
        {"reminder",
         encodeJson(FollowUpReminderBody(QStringLiteral("c1"), std::nullopt, FollowUpChannel::email, std::nullopt,
                                         QStringLiteral("Richiama"), Date::fromMilliseconds(1700000000000))),
         R"({"contactId":"c1","channel":"email","body":"Richiama","dueAt":1700000000000})"},
        {"confirm sent",
         encodeJson(FollowUpConfirmSentBody(std::nullopt, QStringLiteral("d1"), FollowUpChannel::linkedin, std::nullopt,
                                            QStringLiteral("a1"), Date::fromMilliseconds(5))),
         R"({"dealId":"d1","channel":"linkedin","actionItemId":"a1","occurredAt":5})"},
        {"reschedule with nothing", encodeJson(FollowUpReschedulePatch{}), "{}"},
        {"template patch", encodeJson(FollowUpTemplatePatch{std::nullopt, QStringLiteral("Ogg"), std::nullopt, 3}),
         R"({"subject":"Ogg","sortOrder":3})"},
        {"send",
         encodeJson(FollowUpSendBody{QStringLiteral("c1"), std::nullopt, std::nullopt, QStringLiteral("S"),
                                     QStringLiteral("B")}),
         R"({"contactId":"c1","subject":"S","body":"B"})"},
    });
}

// The calls that work on an email draft. Most answers here are read leniently: a field that cannot
// be read counts as absent or takes its default, and the call still succeeds.
TEST_F(FollowUpEndpointsTable, EmailDraftSendingCalls)
{
    // Built from the draft's id and version, and kept outside the rows because the first one sends
    // it and the check after the loop compares the header with it.
    const QString sendKey = models::EmailDraftRules::sendKeyScope(QStringLiteral("d-1"), 4);
    // Two checks after the loop pick requests by position: 0 is the first send and 7 the
    // confirmation. A row added or moved before those shifts the positions.
    const QList<FollowUpsRow> rows{
        {.name = "send: an empty answer is sent, nothing else",
         .call = [sendKey](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             const EmailDraftSendResponse answer = co_await e.sendFollowUpEmail(
                 EmailDraftSendBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::resend), std::nullopt), sendKey);
             // The last word reads "more" as soon as either optional field is present, so "none"
             // proves both absent at once.
             co_return QStringLiteral("%1 %2 %3")
                 .arg(int(answer.ok))
                 .arg(int(answer.todoCompleted))
                 .arg(answer.emailDraft || answer.interactionId ? QStringLiteral("more") : QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/follow-up/send",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                            R"("body":"Testo","todoId":"t-1","draftId":"d-1","version":4})"),
         .result = QStringLiteral("1 0 none")},
        {.name = "send: unreadable fields fall back",
         .call = [sendKey](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The key is for version 5 while the body still says 4. It has to differ from the key
             // of the row before, or the service would repeat that row's answer on this path.
             const EmailDraftSendResponse answer = co_await e.sendFollowUpEmail(
                 EmailDraftSendBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::resend), std::nullopt),
                 models::EmailDraftRules::sendKeyScope(QStringLiteral("d-1"), 5));
             // "yes" is not a boolean, so ok falls back to true. The readable fields beside it are
             // kept, and a draft without a draftId counts as no draft: "1 1 resend -".
             co_return QStringLiteral("%1 %2 %3 %4")
                 .arg(int(answer.ok))
                 .arg(int(answer.todoCompleted))
                 .arg(answer.transport.value_or(QStringLiteral("-")))
                 .arg(answer.emailDraft ? answer.emailDraft->draftId : QStringLiteral("-"));
         },
         .reply =
             FakeReply::json(200, R"({"ok":"yes","todoCompleted":true,"transport":"resend","emailDraft":{"x":1}})"),
         .method = "POST",
         .path = "/api/follow-up/send",
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                            R"("body":"Testo","todoId":"t-1","draftId":"d-1","version":4})"),
         .result = QStringLiteral("1 1 resend -")},
        {.name = "send refused as already sent",
         .call = [sendKey](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The 409 makes the await throw, so the number is not produced and the row expects an
             // http error instead of a result. Version 6 again gives a key not yet used on this
             // path.
             co_return QString::number(
                 (co_await e.sendFollowUpEmail(
                      EmailDraftSendBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::none), std::nullopt),
                      models::EmailDraftRules::sendKeyScope(QStringLiteral("d-1"), 6)))
                     .ok);
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"draft_already_sent"}})"),
         .method = "POST",
         .path = "/api/follow-up/send",
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                            R"("body":"Testo","todoId":"t-1","draftId":"d-1","version":4})"),
         .error = APIError::Kind::http},
        {.name = "schedule: scheduled id and a numeric time",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Draft, time and way of sending are named once and given to both the body and the
             // key, so the two describe the same scheduling.
             const EmailDraftWidgetData draft = followUpsDraft(EmailDraftFrom::Kind::resend);
             const Date at = Date::fromMilliseconds(2000);
             const EmailDraftScheduleResponse answer = co_await e.scheduleFollowUpEmail(
                 EmailDraftScheduleBody::fromDraft(draft, at, models::EmailDraftSchedule::Via::resend),
                 models::EmailDraftRules::scheduleKeyScope(draft.draftId, draft.version,
                                                           models::EmailDraftSchedule::Via::resend, at));
             // One decimal is printed to show that a fraction in the answer survives:
             // 1700000000000.5 comes back whole, unlike the request, which carries whole
             // milliseconds. A missing time would print as -1.0.
             co_return answer.resendScheduledId().value_or(QStringLiteral("-")) + QLatin1Char(' ')
                 + QString::number(answer.scheduledAt ? answer.scheduledAt->milliseconds() : -1, 'f', 1);
         },
         .reply = FakeReply::json(200, R"({"scheduled":{"id":"rs-1"},"scheduledAt":1700000000000.5})"),
         .method = "POST",
         .path = "/api/follow-up/schedule",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                            R"("body":"Testo","scheduledAt":2000,"draftId":"d-1","version":4,"via":"resend"})"),
         .result = QStringLiteral("rs-1 1700000000000.5")},
        {.name = "schedule: an ISO time and a scheduled that is not an object give none",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The time is accepted as a number and the id inside an object. Here the time is ISO
             // text and "scheduled" a plain string, so both come out absent and the call does not
             // fail.
             const EmailDraftScheduleResponse answer = co_await e.scheduleFollowUpEmail(
                 EmailDraftScheduleBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::mailbox),
                                                   Date::fromMilliseconds(2000),
                                                   models::EmailDraftSchedule::Via::mailbox),
                 QStringLiteral("k"));
             co_return answer.resendScheduledId().value_or(QStringLiteral("-"))
                 + (answer.scheduledAt ? QStringLiteral(" date") : QStringLiteral(" none"));
         },
         .reply = FakeReply::json(200, R"({"scheduled":"rs-1","scheduledAt":"2026-01-01T10:00:00Z"})"),
         .method = "POST",
         .path = "/api/follow-up/schedule",
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","to":"anna@cliente.it","subject":"Offerta",)"
                            R"("body":"Testo","scheduledAt":2000,"draftId":"d-1","version":4,"via":"mailbox"})"),
         .result = QStringLiteral("- none")},
        {.name = "revise: a broken draft gives none",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The answer's draft has a subject but no draftId, which makes it unreadable. The
             // result is then no draft rather than a decoding error, and a caller has to check for
             // it.
             const auto draft = co_await e.reviseEmailDraft(
                 EmailDraftReviseBody(QStringLiteral("c-1"), {}, {}, {}, QStringLiteral("d-1"), 4), followUpsKey);
             co_return draft ? draft->draftId : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"emailDraft":{"subject":"x"}})"),
         .method = "POST",
         .path = "/api/follow-up/draft",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","channel":"email","draftId":"d-1","version":4})"),
         .result = QStringLiteral("none")},
        {.name = "revise: the new draft",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // A new key, because the row before used the fixed one on the same path and its
             // answer would be repeated. An id and a version are enough for a draft to be read,
             // hence "d-1@5".
             const auto draft = co_await e.reviseEmailDraft(
                 EmailDraftReviseBody(QStringLiteral("c-1"), {}, {}, {}, QStringLiteral("d-1"), 4),
                 followUpsFreshKey());
             co_return draft ? draft->draftId + QLatin1Char('@') + QString::number(draft->version)
                             : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"emailDraft":{"draftId":"d-1","version":5}})"),
         .method = "POST",
         .path = "/api/follow-up/draft",
         .body = QByteArray(R"({"contactId":"c-1","channel":"email","draftId":"d-1","version":4})"),
         .result = QStringLiteral("d-1@5")},
        {.name = "confirm: a 2xx answer that is not JSON",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The call returns nothing, so the answer's body is not needed: an empty 204 counts
             // as success, where parsing it as JSON would fail.
             co_await e.confirmEmailSent(
                 EmailDraftConfirmSentBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::none)),
                 models::EmailDraftRules::confirmKeyScope(QStringLiteral("d-1"), 4));
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::text(204, ""),
         .method = "POST",
         .path = "/api/follow-up/confirm-sent",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-1","dealId":"deal-1","channel":"email","body":"Testo",)"
                            R"("actionItemId":"t-1","draftId":"d-1"})"),
         .result = QStringLiteral("done")},
        {.name = "send-time suggestion, contact unchanged",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The identifier holds a space and must reach the service as it was given, "c 1",
             // after being encoded into the query and decoded again.
             const auto suggested = co_await e.sendTimeSuggestion(QStringLiteral("c 1"));
             co_return suggested ? suggested->reason : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"suggested":{"at":1700000000000,"reason":"Mattina"}})"),
         .method = "GET",
         .path = "/api/follow-up/send-time-suggestion",
         .query = {{"contactId", "c 1"}},
         .result = QStringLiteral("Mattina")},
        {.name = "send-time suggestion unreadable",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // A suggestion without its time is of no use, so a reason alone gives none, again
             // without an error.
             const auto suggested = co_await e.sendTimeSuggestion(QStringLiteral("c1"));
             co_return suggested ? suggested->reason : QStringLiteral("none");
         },
         .reply = FakeReply::json(200, R"({"suggested":{"reason":"x"}})"),
         .method = "GET",
         .path = "/api/follow-up/send-time-suggestion",
         .query = {{"contactId", "c1"}},
         .result = QStringLiteral("none")},
    };
    for (const FollowUpsRow& row : rows)
        runRow(followUps, row);
    // Email drafts use a readable text as their key, not a UUID. The header must carry it
    // unchanged, so that sending the same version of a draft again is recognised as the same send.
    EXPECT_EQ(crm.requests().at(0).header("Idempotency-Key"), sendKey.toUtf8());
    // Position 7 also shows that the seven rows before made one request each: a second attempt
    // after the 409 would have moved the confirmation further on.
    EXPECT_EQ(crm.requests().at(7).header("Idempotency-Key"), "confirm|d-1|4");
}

// The calls that do not start from an email draft. Their answers are read more strictly than the
// draft answers: an item without its required fields is a decoding error.
TEST_F(FollowUpEndpointsTable, FollowUpCalls)
{
    // Positions 4, 5, 15 and 20 are looked up after the loop: the written message, the immediate
    // send, the template change with a version and the postponement. Keep them in step when adding
    // rows.
    const QList<FollowUpsRow> rows{
        {.name = "context: empty contact dropped",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // An empty identifier is treated like an absent one. The query must then hold the
             // deal alone, without "contactId=" and nothing after it.
             co_return (co_await e.followUpContext(QString(), QStringLiteral("d1"))).contact.id;
         },
         .reply = FakeReply::json(200, R"({"contact":{"id":"c9"}})"),
         .method = "GET",
         .path = "/api/follow-up/context",
         .query = {{"dealId", "d1"}},
         .result = QStringLiteral("c9")},
        {.name = "context: both sent",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The context call sends both identifiers when it has both, unlike the next-step call
             // further down, which chooses one.
             co_return (co_await e.followUpContext(QStringLiteral("c1"), QStringLiteral("d1"))).contact.id;
         },
         .reply = FakeReply::json(200, R"({"contact":{"id":"c1"}})"),
         .method = "GET",
         .path = "/api/follow-up/context",
         .query = {{"contactId", "c1"}, {"dealId", "d1"}},
         .result = QStringLiteral("c1")},
        {.name = "templates: unknown channel, not archived, empty vertical",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Each of the three arguments stands for "no filter" here, so the request has no
             // query. Archived templates are left out by omitting the parameter, not by sending
             // false.
             co_return QString::number(
                 (co_await e.followUpTemplates(QString(), FollowUpChannel::unknown, false)).templates.size());
         },
         .reply = FakeReply::json(200, R"({"templates":[]})"),
         .method = "GET",
         .path = "/api/follow-up/templates",
         .result = QStringLiteral("0")},
        {.name = "templates: vertical, channel, archived",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The counterpart of the row above: with real values each of the three filters
             // appears in the query, the flag as the text "true".
             co_return QString::number(
                 (co_await e.followUpTemplates(QStringLiteral("v1"), FollowUpChannel::whatsapp, true))
                     .templates.size());
         },
         .reply = FakeReply::json(200, R"({"templates":[{"id":"t1"}]})"),
         .method = "GET",
         .path = "/api/follow-up/templates",
         .query = {{"verticalId", "v1"}, {"channel", "whatsapp"}, {"includeArchived", "true"}},
         .result = QStringLiteral("1")},
        {.name = "written message",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The contact is given and the deal is not, so the expected body has no dealId. The
             // absent template and instruction are left out in the same way.
             const FollowUpDraftBody body(QStringLiteral("c1"), std::nullopt, FollowUpChannel::email,
                                          FollowUpIntent::afterEvent, std::nullopt, FollowUpTone::formal, std::nullopt,
                                          true);
             // This shares its path with reviseEmailDraft but reads another shape: the message
             // itself is the answer, not wrapped in an emailDraft field.
             co_return (co_await e.draftFollowUp(body, followUpsKey)).body;
         },
         .reply = FakeReply::json(200, R"({"channel":"email","body":"Gentile Anna"})"),
         .method = "POST",
         .path = "/api/follow-up/draft",
         .present = {"Idempotency-Key"},
         .body = QByteArray(
             R"({"contactId":"c1","channel":"email","intentKey":"after_event","tone":"formal","reuse":true})"),
         .result = QStringLiteral("Gentile Anna")},
        {.name = "send now",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The fields go by position: contact, deal, address, subject, text. Subject and text
             // are both strings, so a swap would compile; the expected JSON is what catches it.
             const FollowUpSendBody body{std::nullopt, QStringLiteral("d1"), QStringLiteral("a@b.it"),
                                         QStringLiteral("S"), QStringLiteral("B")};
             // The same fixed key as the written message above. That is allowed here because the
             // two go to different paths, and each still gets its own answer.
             co_return (co_await e.sendFollowUp(body, followUpsKey)).interactionId.value_or(QStringLiteral("-"));
         },
         .reply = FakeReply::json(200, R"({"ok":true,"interactionId":"i1"})"),
         .method = "POST",
         .path = "/api/follow-up/send",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dealId":"d1","to":"a@b.it","subject":"S","body":"B"})"),
         .result = QStringLiteral("i1")},
        {.name = "schedule",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The time follows the text as the last field, and is sent as a number of
             // milliseconds. The absent deal and address leave no trace in the body.
             const FollowUpScheduleBody body{QStringLiteral("c1"), std::nullopt,
                                             std::nullopt,         QStringLiteral("S"),
                                             QStringLiteral("B"),  Date::fromMilliseconds(1700000000000)};
             co_return (co_await e.scheduleFollowUp(body, followUpsFreshKey())).scheduled.id;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"scheduled":)" + followUpsScheduled + "}"),
         .method = "POST",
         .path = "/api/follow-up/schedule",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c1","subject":"S","body":"B","scheduledAt":1700000000000})"),
         .result = QStringLiteral("s1")},
        {.name = "scheduled list",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The empty deal identifier is dropped, as in the context call, so the list is asked
             // for by contact alone.
             co_return QString::number((co_await e.scheduledFollowUps(QStringLiteral("c1"), QString())).size());
         },
         .reply = FakeReply::json(200, "[" + followUpsScheduled + "]"),
         .method = "GET",
         .path = "/api/follow-up/scheduled",
         .query = {{"contactId", "c1"}},
         .result = QStringLiteral("1")},
        {.name = "scheduled list: one bad element fails it",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The second element has a channel but no id. The whole list fails with a decoding
             // error; the good element is not returned without its neighbour, so a caller cannot
             // take a shortened list for a complete one.
             co_return QString::number((co_await e.scheduledFollowUps(std::nullopt, std::nullopt)).size());
         },
         .reply = FakeReply::json(200, "[" + followUpsScheduled + R"(,{"channel":"email"}])"),
         .method = "GET",
         .path = "/api/follow-up/scheduled",
         .error = APIError::Kind::decoding},
        {.name = "reschedule with nothing sends {}, identifier with / space é % ?",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The identifier must stay one path segment: the slash becomes %2F, the space %20, é
             // its two UTF-8 bytes %C3%A9, the percent sign %25 and the question mark %3F. A raw
             // slash would name another path, and a raw question mark would begin a query. A patch
             // with nothing set still sends "{}" as its body.
             co_return (co_await e.rescheduleFollowUp(QStringLiteral("a/b c\u00e9%?"), {}, followUpsFreshKey()))
                 .scheduled.id;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"scheduled":)" + followUpsScheduled + "}"),
         .method = "PATCH",
         .path = "/api/follow-up/scheduled/a%2Fb%20c%C3%A9%25%3F",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("s1")},
        {.name = "cancel carries {} and takes an empty 2xx",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The DELETE carries a JSON body of "{}", and an answer without content is a success.
             co_await e.cancelScheduledFollowUp(QStringLiteral("s1"), followUpsFreshKey());
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/follow-up/scheduled/s1",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("done")},
        {.name = "cancel takes any JSON",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Same path as the row before, hence a new key. An array is not an answer one would
             // expect, yet it passes: the call does not read the content of a 2xx answer.
             co_await e.cancelScheduledFollowUp(QStringLiteral("s1"), followUpsFreshKey());
             co_return QStringLiteral("done");
         },
         .reply = FakeReply::json(200, "[1,2]"),
         .method = "DELETE",
         .path = "/api/follow-up/scheduled/s1",
         .body = QByteArray("{}"),
         .result = QStringLiteral("done")},
        {.name = "reminder",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Given by deal instead of contact. The due time is milliseconds since the epoch, so
             // 10 is sent as the bare number 10, not as a date text.
             const FollowUpReminderBody body(std::nullopt, QStringLiteral("d1"), FollowUpChannel::whatsapp,
                                             std::nullopt, QStringLiteral("B"), Date::fromMilliseconds(10));
             co_return (co_await e.createFollowUpReminder(body, followUpsFreshKey())).actionItemId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"actionItemId":"a1"})"),
         .method = "POST",
         .path = "/api/follow-up/reminder",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dealId":"d1","channel":"whatsapp","body":"B","dueAt":10})"),
         .result = QStringLiteral("a1")},
        {.name = "confirm sent",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Everything beyond contact and channel is absent, which gives the shortest body this
             // row can send: two fields.
             const FollowUpConfirmSentBody body(QStringLiteral("c1"), std::nullopt, FollowUpChannel::email,
                                                std::nullopt, std::nullopt, std::nullopt);
             co_return QString::number((co_await e.confirmFollowUpSent(body, followUpsFreshKey())).ok);
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/follow-up/confirm-sent",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c1","channel":"email"})"),
         .result = QStringLiteral("1")},
        {.name = "template change without a version",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Without a version the X-CRM-If-Match header must not be sent at all, so the change
             // is made without a condition. The audit id is optional in the answer, shown as "-",
             // while the template is required.
             const FollowUpTemplateMutationResponse answer = co_await e.updateFollowUpTemplate(
                 QStringLiteral("t1"), {QStringLiteral("N"), {}, {}, {}}, std::nullopt, followUpsFreshKey());
             co_return answer.followUpTemplate.id + QLatin1Char(' ') + answer.auditId.value_or(QStringLiteral("-"));
         },
         .reply = FakeReply::json(200, R"({"template":{"id":"t1"}})"),
         .method = "PATCH",
         .path = "/api/follow-up/templates/t1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"name":"N"})"),
         .result = QStringLiteral("t1 -")},
        {.name = "template change with a version; an answer without template fails",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // A version adds the X-CRM-If-Match header; its value is checked after the loop. The
             // answer has an audit id but no template, and that is a decoding error although the
             // service reported success.
             co_return (co_await e.updateFollowUpTemplate(QStringLiteral("t1"), {}, 1700000000000, followUpsFreshKey()))
                 .followUpTemplate.id;
         },
         .reply = FakeReply::json(200, R"({"auditId":"x"})"),
         .method = "PATCH",
         .path = "/api/follow-up/templates/t1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "next step: the contact wins",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // With both identifiers given, the contact alone is sent. The answer names no time
             // zone, so the result shows the default, Europe/Rome.
             co_return (co_await e.followUpNextStep(QStringLiteral("c1"), QStringLiteral("d1"))).timezone;
         },
         .reply = FakeReply::json(200, R"({"state":"none"})"),
         .method = "GET",
         .path = "/api/follow-up/next",
         .query = {{"contactId", "c1"}},
         .result = QStringLiteral("Europe/Rome")},
        {.name = "next step: an empty contact gives way to the deal",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The choice looks at content, not just presence: an empty contact does not win over
             // a real deal. The time zone in the answer replaces the default here.
             co_return (co_await e.followUpNextStep(QString(), QStringLiteral("d1"))).timezone;
         },
         .reply = FakeReply::json(200, R"({"timezone":"Europe/London"})"),
         .method = "GET",
         .path = "/api/follow-up/next",
         .query = {{"dealId", "d1"}},
         .result = QStringLiteral("Europe/London")},
        {.name = "next step with neither",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // One argument is absent and the other empty, and both count as none: the request
             // goes out without a query. Even "{}" can be read, with the default time zone.
             co_return (co_await e.followUpNextStep(std::nullopt, QString())).timezone;
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/follow-up/next",
         .result = QStringLiteral("Europe/Rome")},
        {.name = "plan",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The due date is a calendar day in text form and is sent as it stands, unlike the
             // reminder's dueAt in milliseconds, so no time zone can move it to another day.
             const models::FollowUpPlanBody body(std::nullopt, QStringLiteral("d1"), QStringLiteral("2026-03-02"),
                                                 FollowUpChannel::email, FollowUpIntent::callProposal);
             co_return (co_await e.planFollowUp(body, followUpsFreshKey())).actionItemId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"actionItemId":"a1","created":true})"),
         .method = "POST",
         .path = "/api/follow-up/plan",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"dealId":"d1","dueDate":"2026-03-02","channel":"email","intentKey":"call_proposal"})"),
         .result = QStringLiteral("a1")},
        {.name = "postpone with a version, identifier one segment",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The slash in the identifier is encoded in the path, a%2F1, but comes back plain in
             // the answer. The version is negative on purpose of the check below: it must be
             // passed on as given, not taken for "no version".
             co_return (co_await e.postponeFollowUp(QStringLiteral("a/1"), {QStringLiteral("2026-03-09")}, -5,
                                                    followUpsFreshKey()))
                 .actionItemId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"actionItemId":"a/1"})"),
         .method = "PATCH",
         .path = "/api/follow-up/a%2F1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray(R"({"dueDate":"2026-03-09"})"),
         .result = QStringLiteral("a/1")},
        {.name = "close",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The identifier sits in the middle of the path, before "/close". Closing takes no
             // version, so the row also requires that the X-CRM-If-Match header is absent.
             co_return (co_await e.closeFollowUp(QStringLiteral("a1"), {models::FollowUpCloseReason::replied},
                                                 followUpsFreshKey()))
                 .actionItemId;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"actionItemId":"a1","reason":"replied"})"),
         .method = "POST",
         .path = "/api/follow-up/a1/close",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"reason":"replied"})"),
         .result = QStringLiteral("a1")},
    };
    // All rows use the one service of this test, so the log read below holds their requests in row
    // order.
    for (const FollowUpsRow& row : rows)
        runRow(followUps, row);
    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Both fixed-key requests must show the key in capitals without braces, the form held in
    // followUpsKeyText.
    EXPECT_EQ(requests.at(4).header("Idempotency-Key"), followUpsKeyText);
    EXPECT_EQ(requests.at(5).header("Idempotency-Key"), followUpsKeyText);
    // Versions are written as plain decimal digits: a large one must not turn into an exponent
    // form such as 1.7e+12, and a negative one keeps its sign.
    EXPECT_EQ(requests.at(15).header("X-CRM-If-Match"), "1700000000000");
    EXPECT_EQ(requests.at(20).header("X-CRM-If-Match"), "-5");
}

// Sending and rewriting are allowed 90 seconds, scheduling and confirming 60. A send that is given
// up too early leaves the user not knowing whether the email went out, so the limits are fixed
// here call by call.
TEST_F(FollowUpEndpointsTable, SendingAndRewritingWaitLongerThanScheduling)
{
    using namespace std::chrono_literals;
    // The limit is part of each case, so a change to one call's time limit shows up under that
    // call's name.
    struct Case {
        const char* name;
        std::function<QCoro::Task<QString>(FollowUpEndpoints&)> call;
        QString path;
        std::chrono::seconds limit;
    };
    const QList<Case> cases{
        {.name = "send",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The call is expected to time out, so the value is there to give the coroutine its
             // type. The key is free text here; the email calls do not require the form that the
             // key rules produce.
             co_return QString::number(
                 (co_await e.sendFollowUpEmail(
                      EmailDraftSendBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::resend), std::nullopt),
                      QStringLiteral("send|slow|1")))
                     .ok);
         },
         .path = QStringLiteral("/api/follow-up/send"),
         .limit = 90s},
        {.name = "rewrite",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // A rewrite uses the draft path and shares the longer limit of the send.
             const auto draft = co_await e.reviseEmailDraft(
                 EmailDraftReviseBody(QStringLiteral("c-1"), {}, {}, {}, QStringLiteral("d-1"), 4),
                 followUpsFreshKey());
             co_return draft ? draft->draftId : QString();
         },
         .path = QStringLiteral("/api/follow-up/draft"),
         .limit = 90s},
        {.name = "schedule",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Scheduling has the shorter limit even though its body is built from the same draft
             // as the send's.
             const EmailDraftScheduleResponse answer = co_await e.scheduleFollowUpEmail(
                 EmailDraftScheduleBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::resend),
                                                   Date::fromMilliseconds(1000),
                                                   models::EmailDraftSchedule::Via::resend),
                 QStringLiteral("schedule|slow"));
             co_return answer.resendScheduledId().value_or(QString());
         },
         .path = QStringLiteral("/api/follow-up/schedule"),
         .limit = 60s},
        {.name = "confirm",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // The confirmation returns nothing, so the lambda adds an empty text to fit the type
             // that the cases share.
             co_await e.confirmEmailSent(
                 EmailDraftConfirmSentBody::fromDraft(followUpsDraft(EmailDraftFrom::Kind::none)),
                 QStringLiteral("confirm|slow"));
             co_return QString();
         },
         .path = QStringLiteral("/api/follow-up/confirm-sent"),
         .limit = 60s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test clock is passed along with the limit, so a limit of 90 seconds does not take 90
        // seconds to test. The lambda holds the case by reference and is used within this turn of
        // the loop.
        expectTimeOutAt(
            crm, network, clock, [&] { return c.call(followUps); }, c.limit);
        // The cases share one service, so the last request is the current case's. Checking its
        // method and path makes sure that the call that timed out was the intended one.
        EXPECT_EQ(crm.requests().last().method, "POST");
        EXPECT_EQ(crm.requests().last().path, c.path);
    }
}

// Percent-encoding does not help with these three, because dots are left as they are. Resolving
// "/api/follow-up/../close" gives "/api/close", and a lone dot or an empty identifier leaves the
// address of the collection instead of one item.
TEST_F(FollowUpEndpointsTable, IdentifiersThatWouldLeaveTheirSegmentAreRefused)
{
    // The rows hold just a name and a call: with no request expected, there is no reply, path or
    // body to describe.
    const QList<FollowUpsRefused> rows{
        {.name = "empty scheduled",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // With an empty identifier the path would end in "/scheduled/", so a DELETE meant for
             // one item would be aimed at the whole list.
             co_await e.cancelScheduledFollowUp(QString(), followUpsKey);
             co_return QString();
         }},
        {.name = "dot template",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // A single dot stands for the current level, so the change would land on
             // "/templates/" and not on a template.
             co_return (co_await e.updateFollowUpTemplate(QStringLiteral("."), {}, std::nullopt, followUpsKey))
                 .followUpTemplate.id;
         }},
        {.name = "dot dot action item",
         .call = [](FollowUpEndpoints& e) -> QCoro::Task<QString> {
             // Here the identifier has a segment after it, so the two dots would remove
             // "follow-up" and keep "close", which names a different call altogether.
             co_return (co_await e.closeFollowUp(QStringLiteral(".."), {}, followUpsKey)).actionItemId;
         }},
    };
    for (const FollowUpsRefused& row : rows)
        runRefused(followUps, row);
}

} // namespace
} // namespace talvo::net::testing
