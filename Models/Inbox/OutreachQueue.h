#pragma once

// The outreach queue: pending tasks of sequence steps, each with the contact
// to reach, the sequence it comes from and the prepared message; and the
// draft the service prepares for a sequence step. An entry reads strictly
// (the queue skips one that fails); a draft leniently, but never without its task.

#include "Models/Common/RecordHash.h"
#include "Models/Tasks/ActionItem.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct OutreachQueueEntry {
    struct QueueContact {
        QString id;
        QString company;
        std::optional<QString> contactName;
        std::optional<QString> linkedinUrl; // as stored
        std::optional<QString> email;
        std::optional<QString> hookPersonalized; // an opening line written for this contact
        std::optional<QStringList> specializations;
        std::optional<QString> leadPriority;  // kept as received
        std::optional<QString> outreachState; // kept as received
        std::optional<QString> ownerId;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.company, "company");
            v(r.contactName, "contactName");
            v(r.linkedinUrl, "linkedinUrl");
            v(r.email, "email");
            v(r.hookPersonalized, "hookPersonalized");
            v(r.specializations, "specializations");
            v(r.leadPriority, "leadPriority");
            v(r.outreachState, "outreachState");
            v(r.ownerId, "ownerId");
        }
        friend bool operator==(const QueueContact&, const QueueContact&) = default;
    };

    struct QueueSequence {
        QString id;
        QString name;
        qint64 stepNumber = 0;
        QString channel; // kept as received
        std::optional<qint64> totalSteps;
        std::optional<QString> enrollmentId;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.name, "name");
            v(r.stepNumber, "stepNumber");
            v(r.channel, "channel");
            v(r.totalSteps, "totalSteps");
            v(r.enrollmentId, "enrollmentId");
        }
        friend bool operator==(const QueueSequence&, const QueueSequence&) = default;
    };

    struct QueueMessage {
        std::optional<QString> subject; // for e-mail
        QString body;
        std::optional<bool> personalized;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.subject, "subject");
            v(r.body, "body");
            v(r.personalized, "personalized");
        }
        friend bool operator==(const QueueMessage&, const QueueMessage&) = default;
    };

    QString taskId;
    QString title;
    TaskType channel = TaskType::generic; // any other text reads as `generic`
    std::optional<Date> dueDate;
    bool isHot = false;
    std::optional<QString> assigneeId;
    std::optional<QueueContact> contact;
    std::optional<QueueSequence> sequence;
    std::optional<QueueMessage> message;

    const QString& id() const { return taskId; }
    // The contact's name, else its company, else the task's title. An empty name is shown as it is.
    QString displayName() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.taskId, "taskId");
        v(r.title, "title");
        v(r.channel, "channel");
        v(r.dueDate, "dueDate");
        v(r.isHot, "isHot");
        v(r.assigneeId, "assigneeId");
        v(r.contact, "contact");
        v(r.sequence, "sequence");
        v(r.message, "message");
    }
    friend bool operator==(const OutreachQueueEntry&, const OutreachQueueEntry&) = default;
};

// The message the service prepared for a sequence step, tied to the task the step created.
struct SequenceDraft {
    QString actionItemId; // trimmed; a draft without it fails ("Bozza senza task")
    std::optional<QString> contactId;
    std::optional<QString> channel;
    std::optional<QString> to; // recipient address
    std::optional<QString> contactName;
    QString subject;
    QString bodyHtml;
    QString bodyText;
    std::optional<QString> stepTitle;
    std::optional<QString> sequenceId;
    std::optional<QString> templateId;
    std::optional<qint64> stepNumber;
    std::optional<QString> enrollmentId;
    std::optional<QString> variantId;
    bool personalized = false;

    // An e-mail draft (no channel, or exactly "email") with a recipient that is not blank.
    bool canSendAsEmail() const;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.actionItemId, "actionItemId", Field::lenient | Field::trim);
        v(r.contactId, "contactId", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.bodyHtml, "bodyHtml", Field::lenient);
        v(r.bodyText, "bodyText", Field::lenient);
        v(r.stepTitle, "stepTitle", Field::lenient);
        v(r.sequenceId, "sequenceId", Field::lenient);
        v(r.templateId, "templateId", Field::lenient);
        v(r.stepNumber, "stepNumber", Field::lenient);
        v(r.enrollmentId, "enrollmentId", Field::lenient);
        v(r.variantId, "variantId", Field::lenient);
        v(r.personalized, "personalized", Field::lenient);
    }
    friend bool operator==(const SequenceDraft&, const SequenceDraft&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueSequence)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueMessage)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutreachQueueEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::SequenceDraft)
