#pragma once

// One change to the CRM that the service proposes from the user's e-mails and
// meeting transcripts, with the record it is about, where it came from, its
// explanation and, for a follow-up, the message it proposes.

#include "Models/Common/RecordHash.h"
#include "Models/Discovery/DiscoveryExplanations.h"
#include "Models/Discovery/DiscoveryFollowup.h"
#include "Models/Discovery/DiscoveryKinds.h"
#include "Models/Discovery/DiscoverySuggestionPayload.h"
#include "Models/Discovery/ReviewMergeCard.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct DiscoverySubject {
    DiscoverySubjectKind kind = DiscoverySubjectKind::unknown;
    std::optional<QString> id;
    std::optional<QString> label;
    std::optional<QString> company;
    std::optional<QString> contactName;
    std::optional<QString> email;
    std::optional<QString> stage;
    std::optional<double> value;
    std::optional<QString> healthLabel;
    std::optional<Date> lastContactAt;
    std::optional<Date> nextActionAt;
    // Kept as sent; a blank name is absent.
    std::optional<QString> ownerName;
    bool ownedByMe = false;

    bool hasLabel() const { return label && !label->isEmpty(); }
    // The line under the label: a contact's company (or e-mail), or a deal's
    // company and contact that do not repeat the label.
    std::optional<QString> secondaryLine() const;
    // Up to three short health texts at `now`, in the workspace language.
    QStringList healthParts(Date now) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::optional);
        v(r.id, "id");
        v(r.label, "label");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.email, "email");
        v(r.stage, "stage");
        v(r.value, "value");
        v(r.healthLabel, "healthLabel");
        v(r.lastContactAt, "lastContactAt");
        v(r.nextActionAt, "nextActionAt");
        v(r.ownerName, "ownerName", Field::lenient | Field::blankIsAbsent);
        v(r.ownedByMe, "ownedByMe", Field::lenient);
    }
    friend bool operator==(const DiscoverySubject&, const DiscoverySubject&) = default;
};

struct DiscoverySourceRef {
    QString kind = QStringLiteral("agent");
    std::optional<QString> label;
    std::optional<Date> occurredAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::optional);
        v(r.label, "label");
        v(r.occurredAt, "occurredAt");
    }
    friend bool operator==(const DiscoverySourceRef&, const DiscoverySourceRef&) = default;
};

struct DiscoverySuggestion {
    QString id;
    QString workspaceId;
    DiscoverySuggestionType type = DiscoverySuggestionType::unknown;
    DiscoverySuggestionStatus status = DiscoverySuggestionStatus::unknown;
    DiscoverySuggestionPayload payload;
    qint64 confidence = 0;
    std::optional<QString> reasoning;
    QString sourceType;
    QString sourceId;
    std::optional<QString> sourceSnippet;
    std::optional<QString> appliedEntityId;
    std::optional<Date> appliedAt;
    std::optional<Date> dismissedAt;
    Date createdAt;
    Date updatedAt;
    std::optional<DiscoverySubject> subject;
    std::optional<DiscoverySourceRef> sourceRef;
    std::optional<DiscoveryConfidenceLabel> confidenceLabel;
    // Without effects whose text is empty.
    QList<DiscoveryEffect> effects;
    // Only evidence that says something (a quote, a why, a source or a subject).
    std::optional<DiscoveryEvidence> evidence;
    // Only a preview with a title.
    std::optional<DiscoveryTaskPreview> taskPreview;
    std::optional<QList<DiscoverySimilarContact>> similarContacts;
    std::optional<QString> primaryVerb;
    std::optional<QString> reason;
    // Trimmed, blank codes left out.
    std::optional<QStringList> reasonCodes;
    std::optional<QString> note;
    // Only for follow-up suggestions: from the nested "followup" object, else
    // from the payload's flat keys. Read, never written.
    std::optional<DiscoveryFollowup> followup;
    // The card under the suggestion's own "merge" key.
    std::optional<ReviewMergeCard> mergeBlock;

    QString displayTitle() const;
    // The usable card a merge suggestion acts on: its own, else the payload's.
    std::optional<ReviewMergeCard> mergeCard() const;
    std::optional<QString> effectSummary() const;
    // The effects after the first; task effects give way to a task preview.
    QList<DiscoveryEffect> secondaryEffects() const;
    bool hasStructuredDetail() const;
    // Seven days after creation, whatever the status.
    Date expiresAt() const { return createdAt.addingSeconds(7 * 86400.0); }

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.type, "type");
        v(r.status, "status");
        v(r.payload, "payload");
        v(r.confidence, "confidence");
        v(r.reasoning, "reasoning");
        v(r.sourceType, "sourceType");
        v(r.sourceId, "sourceId");
        v(r.sourceSnippet, "sourceSnippet");
        v(r.appliedEntityId, "appliedEntityId");
        v(r.appliedAt, "appliedAt");
        v(r.dismissedAt, "dismissedAt");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        v(r.subject, "subject");
        v(r.sourceRef, "sourceRef");
        v(r.confidenceLabel, "confidenceLabel", Field::lenient);
        v(r.effects, "effects", Field::lenient | ListCoding::lossy);
        v(r.evidence, "evidence", Field::lenient);
        v(r.taskPreview, "taskPreview", Field::lenient);
        v(r.similarContacts, "similarContacts", Field::lenient | ListCoding::lossy);
        v(r.primaryVerb, "primaryVerb", text);
        v(r.reason, "reason", text);
        v(r.reasonCodes, "reasonCodes", Field::lenient | Field::trim | Field::blankIsAbsent | ListCoding::lossy);
        v(r.note, "note", text);
        v(r.mergeBlock, "merge", Field::lenient);
    }
    friend bool operator==(const DiscoverySuggestion&, const DiscoverySuggestion&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySubject)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySourceRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySuggestion)
