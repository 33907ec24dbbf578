/*
 * Follows a proposed follow-up from decoding to the answer after sending. A nested form and a flat
 * payload form both build a DiscoveryFollowup, and both give nothing without a non-blank body.
 * Channel, sendability, blocked reason and outcome then decide the primary action, the edit mode
 * and whether a subject is needed. followupSendOverrides compares edited values with the proposal
 * and keeps only the differences, and the send and snooze answers are read leniently.
 */
#include "Models/Discovery/DiscoveryFollowup.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

json::value followupParsed(const QByteArray& text) { return parseJson(text); }

std::optional<DiscoveryFollowup> followupNested(const QByteArray& text)
{
    return DiscoveryFollowup::fromNested(parseJson(text));
}

// The fallback is the contact name to use when the payload has no contactName key of its own.
std::optional<DiscoveryFollowup> followupFlat(const QByteArray& text, std::optional<QString> fallback = std::nullopt)
{
    return DiscoveryFollowup::fromPayload(parseJson(text), fallback);
}

// Builds a follow-up with a fixed body and, by default, the subject "Offerta"; pass std::nullopt
// as the last argument for one without a subject. The override tests compare their edits with
// these exact texts, so changing a default here changes what counts as an edit there.
DiscoveryFollowup followupWith(FollowupProposalChannel channel, std::optional<bool> sendable,
                               std::optional<QString> blockedReason, std::optional<FollowupSendOutcome> outcome,
                               bool withTemplate = false, std::optional<QString> subject = QStringLiteral("Offerta"))
{
    DiscoveryFollowup::Parts parts;
    parts.channel = channel;
    parts.subject = subject;
    parts.body = QStringLiteral("Buongiorno");
    parts.sendable = sendable;
    parts.blockedReason = blockedReason;
    parts.outcome = outcome;
    if (withTemplate)
        parts.templateRef = FollowupTemplateRef{QStringLiteral("promemoria"), std::nullopt, {QStringLiteral("Anna")}};
    return DiscoveryFollowup(parts);
}

} // namespace

TEST(DiscoveryFollowupForms, NestedFormNeedsABodyAndIgnoresOutcomeAndDates)
{
    // A blank body or a root that is not an object gives no follow-up instead of a decoding error.
    EXPECT_EQ(followupNested(R"({"body": "  \n "})"), std::nullopt);
    EXPECT_EQ(followupNested(R"("testo")"), std::nullopt);
    const auto followup = followupNested(
        R"({"body": "  Ciao Anna  ", "channel": 3, "subject": "  Offerta ", "recipient": "   ", "outcome": "handoff",
            "sentAt": 1760000000000, "template": {"name": "", "vars": ["a"]}, "sendable": "yes"})");
    ASSERT_TRUE(followup);
    // Blankness is judged without the spaces, but the body itself is stored with them; the subject
    // is stored trimmed.
    EXPECT_EQ(followup->body(), QStringLiteral("  Ciao Anna  "));
    // A channel of the wrong type defaults to email, while an unrecognised text such as "sms"
    // becomes unknown. The two must stay apart, because email can be sent and unknown cannot.
    EXPECT_EQ(followup->channel(), FollowupProposalChannel::email);
    EXPECT_EQ(followup->subject(), QStringLiteral("Offerta"));
    EXPECT_EQ(followup->recipient(), std::nullopt);
    // The nested form skips the outcome and sentAt even when filled in; the same millisecond value
    // is accepted by the flat form.
    EXPECT_EQ(followup->outcome(), std::nullopt);
    EXPECT_EQ(followup->sentAt(), std::nullopt);
    // A template without a name is dropped whole, its variables included.
    EXPECT_EQ(followup->templateRef(), std::nullopt);
    // The text "yes" is not a boolean, so sendability stays unset rather than false. The
    // difference matters because an explicit false blocks the follow-up and an unset value does
    // not.
    EXPECT_EQ(followup->sendable(), std::nullopt);
    EXPECT_EQ(followupNested(R"({"body": "x", "channel": "sms"})")->channel(), FollowupProposalChannel::unknown);
}

TEST(DiscoveryFollowupForms, FlatFormReadsMillisecondsAndTheContactName)
{
    const auto followup = followupFlat(
        R"({"followupDraft": "Ciao", "followupChannel": "whatsapp", "sentAt": 1760000000000,
            "snoozedUntil": "2026-01-01T00:00:00Z", "contactName": "  ", "outcome": "sent_edited",
            "followupTemplate": {"name": "promemoria", "vars": ["Anna", 3, "lunedì"]}})",
        QStringLiteral("Anna Neri"));
    ASSERT_TRUE(followup);
    EXPECT_EQ(followup->channel(), FollowupProposalChannel::whatsapp);
    EXPECT_EQ(followup->sentAt(), Date::fromMilliseconds(1760000000000.0));
    // The flat form takes this date only as milliseconds, so ISO text is dropped;
    // DiscoverySnoozeResult accepts both.
    EXPECT_EQ(followup->snoozedUntil(), std::nullopt);
    // A contactName that is present but blank gives no name and also suppresses the fallback,
    // which applies only when the key is missing.
    EXPECT_EQ(followup->contactName(), std::nullopt);
    EXPECT_EQ(followup->outcome(), FollowupSendOutcome::sentEdited);
    ASSERT_TRUE(followup->templateRef());
    // The number among the variables is skipped and the texts around it keep their order.
    EXPECT_EQ(followup->templateRef()->vars, (QStringList{"Anna", "lunedì"}));
    EXPECT_EQ(followupFlat(R"({"followupDraft": "Ciao"})", QStringLiteral("Anna Neri"))->contactName(),
              QStringLiteral("Anna Neri"));
    EXPECT_EQ(followupFlat(R"({"followupDraft": "Ciao"})")->channel(), FollowupProposalChannel::email);
    EXPECT_EQ(followupFlat(R"({"followupDraft": " "})"), std::nullopt);
    EXPECT_EQ(followupFlat(R"({"followupSubject": "x"})"), std::nullopt);
}

TEST(DiscoveryFollowupRules, ActionAndEditModeFollowChannelSendabilityAndOutcome)
{
    using C = FollowupProposalChannel;
    using A = FollowupPrimaryAction;
    using M = FollowupEditMode;
    const QString missing = DiscoveryFollowup::missingSubjectReason();
    // An empty mode means that no editing is offered for that follow-up.
    struct Row {
        const char* name;
        DiscoveryFollowup followup;
        A action;
        std::optional<M> mode;
        bool needsSubject;
    };
    // The outcome comes first: handed off, sent or uncertain leaves only approve, without editing
    // or a subject request, while an unknown outcome still counts as pending. Next, sendable false
    // also leads to approve, except for an email whose reason mentions the subject in any letter
    // case, since editing can supply it. Call and unknown channels stay at approve even when
    // sendable is true.
    const Row rows[] = {
        {"email blocked for its subject", followupWith(C::email, false, missing, std::nullopt), A::send,
         M::subjectAndBody, true},
        {"email blocked, SUBJECT in capitals", followupWith(C::email, false, QStringLiteral("No SUBJECT"), {}), A::send,
         M::subjectAndBody, true},
        {"email blocked otherwise", followupWith(C::email, false, QStringLiteral("Nessun indirizzo"), {}), A::approve,
         std::nullopt, false},
        {"email without subject", followupWith(C::email, std::nullopt, {}, {}, false, std::nullopt), A::send,
         M::subjectAndBody, true},
        {"email ready", followupWith(C::email, true, {}, {}), A::send, M::subjectAndBody, false},
        {"linkedin", followupWith(C::linkedin, std::nullopt, {}, {}), A::linkedinHandoff, M::body, false},
        {"linkedin blocked", followupWith(C::linkedin, false, {}, {}), A::approve, std::nullopt, false},
        {"whatsapp with template", followupWith(C::whatsapp, true, {}, {}, true), A::send, M::bodyAndTemplateVars,
         false},
        {"whatsapp plain", followupWith(C::whatsapp, std::nullopt, {}, {}), A::send, M::body, false},
        {"whatsapp blocked", followupWith(C::whatsapp, false, {}, {}), A::approve, std::nullopt, false},
        {"call", followupWith(C::call, true, {}, {}), A::approve, std::nullopt, false},
        {"unknown channel", followupWith(C::unknown, true, {}, {}), A::approve, std::nullopt, false},
        {"handed off", followupWith(C::email, true, {}, FollowupSendOutcome::handoff, false, std::nullopt), A::approve,
         std::nullopt, false},
        {"sent", followupWith(C::linkedin, true, {}, FollowupSendOutcome::sentUnedited), A::approve, std::nullopt,
         false},
        {"uncertain", followupWith(C::whatsapp, true, {}, FollowupSendOutcome::sendUncertain), A::approve, std::nullopt,
         false},
        {"unknown outcome is pending", followupWith(C::email, true, {}, FollowupSendOutcome::unknown), A::send,
         M::subjectAndBody, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.followup.primaryAction(), row.action);
        EXPECT_EQ(row.followup.editMode(), row.mode);
        EXPECT_EQ(row.followup.needsSubject(), row.needsSubject);
    }
    EXPECT_TRUE(followupWith(C::email, true, {}, FollowupSendOutcome::sentEdited).isClosed());
    EXPECT_TRUE(followupWith(C::email, true, {}, FollowupSendOutcome::unknown).isPending());
    EXPECT_TRUE(DiscoveryFollowup::mentionsSubject(missing));
    EXPECT_FALSE(DiscoveryFollowup::mentionsSubject(std::nullopt));
}

TEST(DiscoveryFollowupRules, BlockingTrimsTheReason)
{
    // Starts from a sendable follow-up, so the false below can only come from blocked(). A blank
    // reason still blocks; just the reason is dropped.
    const auto blocked = followupWith(FollowupProposalChannel::email, true, {}, {}).blocked(QStringLiteral("  "));
    EXPECT_EQ(blocked.sendable(), false);
    EXPECT_EQ(blocked.blockedReason(), std::nullopt);
    EXPECT_EQ(
        followupWith(FollowupProposalChannel::email, true, {}, {}).blocked(QStringLiteral(" Limite ")).blockedReason(),
        QStringLiteral("Limite"));
}

TEST(DiscoveryFollowupOverrides, OnlyRealEditsAreSent)
{
    const auto noSubject = followupWith(FollowupProposalChannel::email, true, {}, {}, false, std::nullopt);
    // With no subject proposed, a blank entry is no change.
    EXPECT_EQ(followupSendOverrides(noSubject, QStringLiteral("  "), {}, {}).subject, std::nullopt);
    const auto withSubject = followupWith(FollowupProposalChannel::email, true, {}, {});
    // Values are compared after trimming, so added spaces alone are not an edit.
    EXPECT_EQ(followupSendOverrides(withSubject, QStringLiteral(" Offerta "), {}, {}).subject, std::nullopt);
    // Clearing a subject that existed is a real edit and must be sent as an empty string, distinct
    // from no override.
    EXPECT_EQ(followupSendOverrides(withSubject, QStringLiteral("  "), {}, {}).subject, QString());
    EXPECT_EQ(followupSendOverrides(withSubject, {}, QStringLiteral(" Buongiorno\n"), {}).body, std::nullopt);
    const auto bodyOnly = followupSendOverrides(withSubject, {}, QStringLiteral(" Salve "), {});
    // The changed body is sent trimmed, and untouched fields leave no key behind.
    EXPECT_EQ(encodeJson(bodyOnly), QByteArray(R"({"body":"Salve"})"));
    // Variables are ignored when the follow-up has no template to fill.
    EXPECT_EQ(followupSendOverrides(withSubject, {}, {}, QStringList{"x"}).templateVars, std::nullopt);
    const auto templated = followupWith(FollowupProposalChannel::whatsapp, true, {}, {}, true);
    EXPECT_EQ(followupSendOverrides(templated, {}, {}, QStringList{" Anna "}).templateVars, std::nullopt);
    // The extra entry makes the list differ from {"Anna"}. It stays as an empty string, so the
    // list keeps its length and each variable its position.
    EXPECT_EQ(followupSendOverrides(templated, {}, {}, QStringList{" Anna ", ""}).templateVars,
              (QStringList{"Anna", ""}));
    const auto none = followupSendOverrides(withSubject, {}, {}, {});
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(encodeJson(none), QByteArray("{}"));
    decodeFailure<DiscoveryFollowupSendOverrides>(R"({"body": 3})");
}

TEST(DiscoveryFollowupSendResult, ReadsLenientlyFromTheAnswer)
{
    // An object counts as a send answer only if it carries something about the sending; an entity
    // id alone gives no result.
    EXPECT_EQ(DiscoveryFollowupSendResult::read(followupParsed(R"({"entityId": "x"})")), std::nullopt);
    EXPECT_EQ(DiscoveryFollowupSendResult::read(followupParsed("[]")), std::nullopt);
    const auto unknownOutcome = DiscoveryFollowupSendResult::read(followupParsed(R"({"outcome": "queued"})"));
    ASSERT_TRUE(unknownOutcome);
    EXPECT_EQ(unknownOutcome->outcome, FollowupSendOutcome::unknown);
    // A handoff without an outcome is still a result. Its outcome reads as unknown, so isHandoff()
    // has to rest on the handoff text instead.
    const auto handoff = DiscoveryFollowupSendResult::read(
        followupParsed(R"({"handoff": " linkedin ", "text": " Ciao ", "profileUrl": "  ", "channelUsed": "fax"})"));
    ASSERT_TRUE(handoff);
    EXPECT_EQ(handoff->outcome, FollowupSendOutcome::unknown);
    EXPECT_EQ(handoff->handoff, QStringLiteral("linkedin"));
    EXPECT_TRUE(handoff->isHandoff());
    // The text to hand over keeps its spaces, while the handoff name is trimmed and a blank
    // profile link becomes absent.
    EXPECT_EQ(handoff->text, QStringLiteral(" Ciao "));
    EXPECT_EQ(handoff->profileUrl, std::nullopt);
    // An unrecognised channel text reads as unknown, but a number, as in the next check, reads as
    // no channel at all.
    EXPECT_EQ(handoff->channelUsed, FollowupProposalChannel::unknown);
    EXPECT_EQ(DiscoveryFollowupSendResult::read(followupParsed(R"({"outcome": "sent_edited", "channelUsed": 2})"))
                  ->channelUsed,
              std::nullopt);
}

TEST(DiscoverySnoozeResult, ReadsMillisecondsOrDatesAndNeverFailsOnTheField)
{
    EXPECT_EQ(decode<DiscoverySnoozeResult>(R"({"snoozedUntil": 1760000000000})").snoozedUntil,
              Date::fromMilliseconds(1760000000000.0));
    EXPECT_EQ(decode<DiscoverySnoozeResult>(R"({"snoozedUntil": "2026-01-02T10:00:00Z"})").snoozedUntil,
              Date::fromIso8601(QStringLiteral("2026-01-02T10:00:00Z")));
    // A value of the wrong type only loses the date; the root must still be an object.
    EXPECT_EQ(decode<DiscoverySnoozeResult>(R"({"snoozedUntil": true})").snoozedUntil, std::nullopt);
    decodeFailure<DiscoverySnoozeResult>("[]");
}
