#pragma once

// One outreach flow of the service (a communication, a sequence, a campaign
// or an external one) with its audience counts, steps and linked campaigns.
// Read leniently throughout: only an unreadable `id` fails a record, a bad
// list element is dropped and every other bad field takes its fallback.

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class CommunicationKind { communication, sequence, campaign, external, unknown };

inline const EnumTable<CommunicationKind>& enumTable(CommunicationKind)
{
    static const auto table =
        EnumTable<CommunicationKind>::withUnknown(CommunicationKind::unknown,
                                                  {
                                                      {CommunicationKind::communication, "communication"},
                                                      {CommunicationKind::sequence, "sequence"},
                                                      {CommunicationKind::campaign, "campaign"},
                                                      {CommunicationKind::external, "external"},
                                                      {CommunicationKind::unknown, "unknown"},
                                                  });
    return table;
}

enum class CommunicationLifecycle { draft, scheduled, running, paused, done, cancelled, unknown };

inline const EnumTable<CommunicationLifecycle>& enumTable(CommunicationLifecycle)
{
    static const auto table = EnumTable<CommunicationLifecycle>::withUnknown(
        CommunicationLifecycle::unknown,
        {
            {CommunicationLifecycle::draft, "draft", QT_TRID_NOOP("models.communication.lifecycle.draft")},
            {CommunicationLifecycle::scheduled, "scheduled", QT_TRID_NOOP("models.communication.lifecycle.scheduled")},
            {CommunicationLifecycle::running, "running", QT_TRID_NOOP("models.communication.lifecycle.running")},
            {CommunicationLifecycle::paused, "paused", QT_TRID_NOOP("models.communication.lifecycle.paused")},
            {CommunicationLifecycle::done, "done", QT_TRID_NOOP("models.communication.lifecycle.done")},
            {CommunicationLifecycle::cancelled, "cancelled", QT_TRID_NOOP("models.communication.lifecycle.cancelled")},
            {CommunicationLifecycle::unknown, "unknown"},
        });
    return table;
}

// The lifecycle's label in the workspace language; none for `unknown`.
std::optional<QString> lifecycleLabel(CommunicationLifecycle lifecycle);
// Done or cancelled.
bool isFinished(CommunicationLifecycle lifecycle);

// The audience a communication drew from its list. Negative counts read as 0.
struct CommunicationAudienceStats {
    qint64 considered = 0;
    qint64 enrolled = 0;
    qint64 excluded = 0;
    std::optional<Date> startedAt;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.considered, "considered", Field::lenient);
        v(r.enrolled, "enrolled", Field::lenient);
        v(r.excluded, "excluded", Field::lenient);
        v(r.startedAt, "startedAt", Field::lenient);
    }
    friend bool operator==(const CommunicationAudienceStats&, const CommunicationAudienceStats&) = default;
};

// How many people the audience enrolled. It travels as the "enrolled" member
// of the audience statistics object, the one form that is read, and is
// written in that form so that a communication reads back as it was.
struct CommunicationEnrolledCount {
    qint64 value = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "enrolled");
    }
    friend bool operator==(const CommunicationEnrolledCount&, const CommunicationEnrolledCount&) = default;
};

struct CommunicationLinkedCampaign {
    QString id;
    QString name;
    QString status; // the service's free text
    std::optional<Date> scheduledAt;
    std::optional<qint64> seriesPosition;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.scheduledAt, "scheduledAt", Field::lenient);
        v(r.seriesPosition, "seriesPosition", Field::lenient);
    }
    friend bool operator==(const CommunicationLinkedCampaign&, const CommunicationLinkedCampaign&) = default;
};

struct CommunicationStep {
    std::optional<QString> id;
    qint64 stepNumber = 1;
    QString channel = QStringLiteral("email");
    std::optional<QString> templateId;
    std::optional<QString> title;
    qint64 delayDays = 0; // days of wait before the step
    QString condition = QStringLiteral("always");
    std::optional<QString> subjectTemplate;
    std::optional<QString> bodyTemplate;
    bool replyInThread = false; // sent as a reply in the earlier thread

    // Both a subject and a body that say something, whatever the channel.
    bool isComplete() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.stepNumber, "stepNumber", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.templateId, "templateId", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.delayDays, "delayDays", Field::lenient);
        v(r.condition, "condition", Field::lenient);
        v(r.subjectTemplate, "subjectTemplate", Field::lenient);
        v(r.bodyTemplate, "bodyTemplate", Field::lenient);
        v(r.replyInThread, "replyInThread", Field::lenient);
    }
    friend bool operator==(const CommunicationStep&, const CommunicationStep&) = default;
};

struct Communication {
    QString id;
    CommunicationKind kind = CommunicationKind::unknown;
    QString name;
    std::optional<QString> description;
    CommunicationLifecycle lifecycle = CommunicationLifecycle::unknown;
    // When unreadable: true for a campaign or an external flow, which the user may not change.
    bool readOnly = false;
    qint64 stepCount = 0;
    QStringList channels; // one element that is not a text empties the list
    std::optional<QString> sendMode;
    bool active = false;
    std::optional<QString> audienceListId; // the CRM list that forms the audience
    std::optional<QString> audienceListName;
    std::optional<Date> startAt;
    std::optional<QString> presetKey;
    std::optional<QString> legacyCampaignId;
    std::optional<QString> legacySeriesId;
    qint64 enrolledTotal = 0;
    qint64 activeCount = 0;
    qint64 repliedCount = 0;
    std::optional<Date> archivedAt;
    std::optional<Date> updatedAt;
    std::optional<QString> brief;
    QStringList manualExclusions;  // identifiers
    std::optional<QString> chatId; // the related assistant chat
    std::optional<QString> ownerId;
    std::optional<QString> draftMode;
    QList<CommunicationStep> steps;
    std::optional<CommunicationEnrolledCount> audienceEnrolled;
    QList<CommunicationLinkedCampaign> campaigns;

    // An audience count came with the flow (0 included), or someone is enrolled.
    bool hasAudience() const;
    // Not read-only, and a communication or a sequence.
    bool isEditable() const;

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind", Field::lenient);
        v(r.name, "name", Field::lenient);
        v(r.description, "description", Field::lenient);
        v(r.lifecycle, "lifecycle", Field::lenient);
        v(r.readOnly, "readOnly", Field::lenient);
        v(r.stepCount, "stepCount", Field::lenient);
        v(r.channels, "channels", Field::lenient);
        v(r.sendMode, "sendMode", Field::lenient);
        v(r.active, "active", Field::lenient);
        v(r.audienceListId, "audienceListId", Field::lenient);
        v(r.audienceListName, "audienceListName", Field::lenient);
        v(r.startAt, "startAt", Field::lenient);
        v(r.presetKey, "presetKey", Field::lenient);
        v(r.legacyCampaignId, "legacyCampaignId", Field::lenient);
        v(r.legacySeriesId, "legacySeriesId", Field::lenient);
        v(r.enrolledTotal, "enrolledTotal", Field::lenient);
        v(r.activeCount, "activeCount", Field::lenient);
        v(r.repliedCount, "repliedCount", Field::lenient);
        v(r.archivedAt, "archivedAt", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient);
        v(r.brief, "brief", Field::lenient);
        v(r.manualExclusions, "manualExclusions", Field::lenient);
        v(r.chatId, "chatId", Field::lenient);
        v(r.ownerId, "ownerId", Field::lenient);
        v(r.draftMode, "draftMode", Field::lenient);
        v(r.steps, "steps", Field::lenient | ListCoding::lossy);
        v(r.audienceEnrolled, "audienceStats", Field::lenient);
        v(r.campaigns, "campaigns", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const Communication&, const Communication&) = default;
};

struct CommunicationListResponse {
    QList<Communication> items; // a communication without a readable id is dropped

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const CommunicationListResponse&, const CommunicationListResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationAudienceStats)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationEnrolledCount)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationLinkedCampaign)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationStep)
TALVO_DECLARE_JSON_CODEC(talvo::models::Communication)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationListResponse)
