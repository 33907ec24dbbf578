/*
 * Binds sequence records to their JSON keys through one fields template per type. The flags beside
 * a key decide whether a missing or unreadable value is tolerated, and the member initialisers
 * supply what remains in that case. Summary and definition share no base, so a key added to one is
 * not picked up by the other.
 */
#pragma once

// Outreach sequences: the short summaries the service lists, strict, and the
// full definition with its steps, lenient, so that one odd step costs the
// steps and never the sequence.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct CrmSequenceSummary {
    QString key;
    QString name;
    QString engine;
    // When absent, id() returns the key; a value that is present but empty is returned as it is.
    std::optional<QString> sequenceId;
    std::optional<QString> description;
    bool active = false;
    qint64 stepCount = 0;
    std::optional<qint64> activeCount;

    // The stored sequence's id, else its key.
    QString id() const { return sequenceId.value_or(key); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key");
        v(r.name, "name");
        v(r.engine, "engine");
        v(r.sequenceId, "sequenceId");
        v(r.description, "description");
        v(r.active, "active");
        v(r.stepCount, "stepCount");
        v(r.activeCount, "activeCount");
    }
    friend bool operator==(const CrmSequenceSummary&, const CrmSequenceSummary&) = default;
};

// The list has no lossy coding, so one unreadable summary fails the whole response.
struct CrmSequenceSummariesResponse {
    QList<CrmSequenceSummary> sequences;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sequences, "sequences");
    }
};

// A step that leaves out channel, delayDays and condition is an email with a delay of 0 and the
// condition "always".
struct SequenceDefinitionStep {
    std::optional<QString> id;
    qint64 stepNumber = 0;
    QString channel = QStringLiteral("email");
    std::optional<QString> templateId;
    std::optional<QString> title;
    qint64 delayDays = 0;
    QString condition = QStringLiteral("always");
    std::optional<QString> subjectTemplate;
    std::optional<QString> bodyTemplate;
    bool replyInThread = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.stepNumber, "stepNumber", Field::optional);
        v(r.channel, "channel", Field::optional);
        v(r.templateId, "templateId");
        v(r.title, "title");
        v(r.delayDays, "delayDays", Field::optional);
        v(r.condition, "condition", Field::optional);
        // An unreadable template text is dropped here rather than failing the step, which would
        // empty the whole list of steps.
        v(r.subjectTemplate, "subjectTemplate", Field::lenient);
        v(r.bodyTemplate, "bodyTemplate", Field::lenient);
        v(r.replyInThread, "replyInThread", Field::optional | Field::lenient);
    }
    friend bool operator==(const SequenceDefinitionStep&, const SequenceDefinitionStep&) = default;
};

struct SequenceDefinition {
    QString id;
    QString name;
    std::optional<QString> description;
    // A definition without this key counts as active, whereas the summary requires the key.
    bool active = true;
    // Empty when the service's list cannot be read whole.
    QList<SequenceDefinitionStep> steps;
    Date updatedAt;
    std::optional<QString> draftMode;

    // Exact match only: "AI" or an absent mode gives false.
    bool usesAiDrafts() const { return draftMode == QStringLiteral("ai"); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.description, "description");
        v(r.active, "active", Field::optional);
        // One unreadable step among five leaves none, not four, so a partial list never passes for
        // the complete sequence.
        v(r.steps, "steps", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
        v(r.updatedAt, "updatedAt");
        v(r.draftMode, "draftMode", Field::lenient);
    }
    friend bool operator==(const SequenceDefinition&, const SequenceDefinition&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CrmSequenceSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::CrmSequenceSummariesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::SequenceDefinitionStep)
TALVO_DECLARE_JSON_CODEC(talvo::models::SequenceDefinition)
