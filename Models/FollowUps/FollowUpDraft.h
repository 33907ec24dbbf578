/*
 * Names the JSON keys of each record in a static `fields` template, which hands a visitor the
 * members with their keys and reading options. Templates arrive in a response together with the
 * business information, a draft carries its recipient and sources, and the schedule result wraps a
 * `ScheduledFollowUp`. A member added to a record must be added to its `fields` as well, or the
 * visitor never meets it; the defaulted comparison picks it up by itself.
 */
#pragma once

// The service's answers to the follow-up composer: the workspace's templates,
// a generated draft and the results of sending, scheduling, setting a reminder
// and confirming a sent message. Templates and drafts read leniently; the
// results read strictly, since a malformed answer is an error for the action
// that asked for it. Plain values, safe on any thread.

#include "Models/FollowUps/FollowUpComposerParts.h"

namespace talvo::models {

// A template whose channel or intent cannot be read stays usable, with `unknown` in that place.
struct FollowUpTemplate {
    QString id;
    std::optional<QString> verticalId;
    FollowUpChannel channel = FollowUpChannel::unknown;
    FollowUpIntent intentKey = FollowUpIntent::unknown;
    QString name;
    std::optional<QString> subject;
    QString body;
    qint64 sortOrder = 0;
    bool generatedByAi = false;
    std::optional<Date> editedAt;
    std::optional<Date> archivedAt;
    std::optional<Date> updatedAt;

    // Presence alone decides; the time is not compared with now, so one in the future counts as
    // archived too.
    bool isArchived() const { return archivedAt.has_value(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The one strict key: a template without an id fails to decode and, since the response
        // reads its list whole, takes the other templates with it.
        v(r.id, "id");
        v(r.verticalId, "verticalId", Field::lenient);
        v(r.channel, "channel", Field::lenient | Field::optional);
        v(r.intentKey, "intentKey", Field::lenient | Field::optional);
        v(r.name, "name", Field::lenient | Field::optional);
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::lenient | Field::optional);
        v(r.sortOrder, "sortOrder", Field::lenient | Field::optional);
        v(r.generatedByAi, "generatedByAi", Field::lenient | Field::optional);
        v(r.editedAt, "editedAt", Field::lenient);
        v(r.archivedAt, "archivedAt", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
    }
    // Compares all members, so two copies of one template that differ only in `updatedAt` are
    // unequal.
    friend bool operator==(const FollowUpTemplate&, const FollowUpTemplate&) = default;
};

struct FollowUpTemplatesResponse {
    QList<FollowUpTemplate> templates; // read whole: one unreadable template empties it
    // Keeps its default when it cannot be read, which says complete with nothing missing.
    FollowUpBusinessInfo businessInfo;
    bool fallback = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.templates, "templates", Field::lenient | Field::optional | ListCoding::wholeOrEmpty);
        v(r.businessInfo, "businessInfo", Field::lenient | Field::optional);
        v(r.fallback, "fallback", Field::lenient | Field::optional);
    }
    friend bool operator==(const FollowUpTemplatesResponse&, const FollowUpTemplatesResponse&) = default;
};

// No key is strict, so even an empty JSON object gives a draft: empty body, unknown channel, no
// recipient and `canSend` false.
struct FollowUpDraft {
    struct Recipient {
        std::optional<QString> name;
        // Empty when unreadable, so having a recipient does not yet mean having an address.
        QString address;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.name, "name", Field::lenient);
            v(r.address, "address", Field::lenient | Field::optional);
        }
        friend bool operator==(const Recipient&, const Recipient&) = default;
    };

    std::optional<QString> conversationId;
    std::optional<QString> messageId;
    FollowUpChannel channel = FollowUpChannel::unknown;
    std::optional<Recipient> to;
    std::optional<QString> subject;
    QString body;
    std::optional<QString> generatedBy;
    bool canSend = false;
    std::optional<double> whatsappWindowExpiresAt; // the service's number, never interpreted here
    std::optional<QString> phone;
    std::optional<QString> templateId;
    std::optional<FollowUpIntent> intentKey; // never `unknown`
    QList<FollowUpSource> sources;           // read whole: one unreadable source empties it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conversationId, "conversationId", Field::lenient);
        v(r.messageId, "messageId", Field::lenient);
        v(r.channel, "channel", Field::lenient | Field::optional);
        v(r.to, "to", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::lenient | Field::optional);
        v(r.generatedBy, "generatedBy", Field::lenient);
        v(r.canSend, "canSend", Field::lenient | Field::optional);
        v(r.whatsappWindowExpiresAt, "whatsappWindowExpiresAt", Field::lenient);
        v(r.phone, "phone", Field::lenient);
        v(r.templateId, "templateId", Field::lenient);
        // A text outside the intent table is read as unknown and then cleared in `afterDecode`, so
        // it ends up like a missing key.
        v(r.intentKey, "intentKey", Field::lenient);
        v(r.sources, "sources", Field::lenient | Field::optional | ListCoding::wholeOrEmpty);
    }
    void afterDecode();
    friend bool operator==(const FollowUpDraft&, const FollowUpDraft&) = default;
};

// ---------------------------------------------------------------- results, read strictly

struct FollowUpSendResult {
    // The default serves only results built in code, as `fields` demands the key.
    bool ok = false;
    std::optional<QString> interactionId;
    std::optional<QString> outreachEmailId;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        // Without Field::lenient a value of the wrong type fails the whole result instead of being
        // passed over.
        v(r.interactionId, "interactionId");
        v(r.outreachEmailId, "outreachEmailId");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const FollowUpSendResult&, const FollowUpSendResult&) = default;
};

struct FollowUpScheduleResult {
    bool ok = false;
    ScheduledFollowUp scheduled;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        // Strict from the outside only: the nested record needs just its id and has fallbacks for
        // its other keys, so an unreadable send time does not fail the result.
        v(r.scheduled, "scheduled");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const FollowUpScheduleResult&, const FollowUpScheduleResult&) = default;
};

struct FollowUpReminderResult {
    bool ok = false;
    // Not optional, unlike `auditId`: an answer without it fails to decode.
    QString actionItemId;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.actionItemId, "actionItemId");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const FollowUpReminderResult&, const FollowUpReminderResult&) = default;
};

// Both ids are optional, so `ok` alone can make a complete answer.
struct FollowUpConfirmSentResult {
    bool ok = false;
    std::optional<QString> interactionId;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.interactionId, "interactionId");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const FollowUpConfirmSentResult&, const FollowUpConfirmSentResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpTemplate)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpTemplatesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpDraft::Recipient)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpSendResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpScheduleResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpReminderResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpConfirmSentResult)
