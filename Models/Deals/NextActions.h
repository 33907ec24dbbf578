#pragma once

// Small calls of the deal and contact pages: the deals' next actions, the
// statistics per contact, an e-mail sent as an interaction, the Google
// calendar and Drive synchronisations, and objectives.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// One element of the next-actions answer, a JSON array of them.
struct DealNextAction {
    QString dealId;
    QString dealTitle;
    std::optional<QString> contactCompany;
    QString nextAction;
    std::optional<Date> nextActionDate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
        v(r.contactCompany, "contactCompany");
        v(r.nextAction, "nextAction");
        v(r.nextActionDate, "nextActionDate");
    }
    friend bool operator==(const DealNextAction&, const DealNextAction&) = default;
};

// One value of the statistics answer, a JSON object keyed by contact.
struct ContactStat {
    std::optional<Date> lastInteractionAt;
    qint64 interactionCount = 0;
    qint64 openDealCount = 0;
    double openValue = 0; // value of the open deals
    double lifetimeValue = 0;
    qint64 totalDealCount = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lastInteractionAt, "lastInteractionAt");
        v(r.interactionCount, "interactionCount");
        v(r.openDealCount, "openDealCount");
        v(r.openValue, "openValue");
        v(r.lifetimeValue, "lifetimeValue");
        v(r.totalDealCount, "totalDealCount");
    }
    friend bool operator==(const ContactStat&, const ContactStat&) = default;
};

using ContactStats = QMap<QString, ContactStat>;

struct SendEmailBody {
    QString to;
    QString subject;
    QString html;
    QString contactId;
    std::optional<QString> dealId;
    std::optional<QStringList> cc; // an empty list is still written
    std::optional<QStringList> bcc;
    std::optional<QString> sequenceId;
    std::optional<qint64> stepNumber; // the e-mail's step in the sequence
    std::optional<QString> enrollmentId;
    std::optional<QString> actionItemId; // a task linked to the e-mail

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.to, "to");
        v(r.subject, "subject");
        v(r.html, "html");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.cc, "cc");
        v(r.bcc, "bcc");
        v(r.sequenceId, "sequenceId");
        v(r.stepNumber, "stepNumber");
        v(r.enrollmentId, "enrollmentId");
        v(r.actionItemId, "actionItemId");
    }
    friend bool operator==(const SendEmailBody&, const SendEmailBody&) = default;
};

struct SendEmailResponse {
    std::optional<QString> interactionId;
    std::optional<bool> actionItemCompleted;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.interactionId, "interactionId");
        v(r.actionItemCompleted, "actionItemCompleted");
    }
    friend bool operator==(const SendEmailResponse&, const SendEmailResponse&) = default;
};

struct CalendarSyncSummary {
    std::optional<qint64> eventsProcessed;
    std::optional<qint64> eventsLinked;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.eventsProcessed, "eventsProcessed");
        v(r.eventsLinked, "eventsLinked");
    }
    friend bool operator==(const CalendarSyncSummary&, const CalendarSyncSummary&) = default;
};

struct DriveSyncSummary {
    std::optional<qint64> filesProcessed;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.filesProcessed, "filesProcessed");
    }
    friend bool operator==(const DriveSyncSummary&, const DriveSyncSummary&) = default;
};

struct CreateObjectiveBody {
    struct KeyResult {
        QString kind; // what is counted: "contacts", "meetings" or "proposals"
        qint64 targetCount = 0;
        bool derivedFromRate = false; // the target was worked out from a rate

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.kind, "kind");
            v(r.targetCount, "targetCount");
            v(r.derivedFromRate, "derivedFromRate");
        }
        friend bool operator==(const KeyResult&, const KeyResult&) = default;
    };

    QString kind; // "revenue", "deals_won" or "customers"
    qint64 targetValue = 0;
    QString period; // "month" or "quarter"
    std::optional<QList<KeyResult>> keyResults;
    QString tz; // time zone identifier

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
        v(r.targetValue, "targetValue");
        v(r.period, "period");
        v(r.keyResults, "keyResults");
        v(r.tz, "tz");
    }
    friend bool operator==(const CreateObjectiveBody&, const CreateObjectiveBody&) = default;
};

struct ArchiveObjectiveBody {
    bool archive = true; // the archive call always sends true

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.archive, "archive");
    }
    friend bool operator==(const ArchiveObjectiveBody&, const ArchiveObjectiveBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealNextAction)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactStat)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendEmailBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendEmailResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CalendarSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::DriveSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateObjectiveBody::KeyResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateObjectiveBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ArchiveObjectiveBody)
