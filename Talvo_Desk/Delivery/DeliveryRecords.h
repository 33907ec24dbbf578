#pragma once

// The request bodies that a meeting delivery sends beside the shared
// transcript records, and the call echo the service writes on a transcript.

#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/CallPrep/CallStages.h"
#include "Models/Meeting/StoredMeetingValues.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::desk {

// A text import: every key of `base` at the top level and, with a call
// stage, its stage keys (each only when set) and its objectives (only when
// there are any). Labels, outcomes and the move decision stay in the app.
struct TranscriptImportCallBody {
    models::TranscriptImportBody base;
    std::optional<meeting::MeetingCallStage> callStage;

    QByteArray toJson() const;
};

// The ingest of a recording already placed in storage.
struct TranscriptIngestCallBody {
    struct Objective {
        QString id;
        QString text;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.text, "text");
        }
        friend bool operator==(const Objective&, const Objective&) = default;
    };

    QString r2Key;
    QString filename;
    QString source;
    QString language;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> transcriptionProvider;
    std::optional<QString> templateKey;
    std::optional<QString> userNotes;
    std::optional<QString> callStageKey;
    std::optional<QString> suggestedStageKey;
    std::optional<QList<Objective>> objectives;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.r2Key, "r2Key");
        v(r.filename, "filename");
        v(r.source, "source");
        v(r.language, "language");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.transcriptionProvider, "transcriptionProvider");
        v(r.templateKey, "templateKey");
        v(r.userNotes, "userNotes");
        v(r.callStageKey, "callStageKey");
        v(r.suggestedStageKey, "suggestedStageKey");
        v(r.objectives, "objectives");
    }
    friend bool operator==(const TranscriptIngestCallBody&, const TranscriptIngestCallBody&) = default;
};

// What the service read of the call's stage and objectives. Elements that do
// not decode are left out; a missing list is empty. An objective needs a text
// id and a text, and its text comes back as one line of at most 140
// characters, as the app's own objectives are.
struct TranscriptCallEcho {
    std::optional<coach::CallStageRef> callStage;
    std::optional<coach::CallStageRef> suggestedStage;
    QList<coach::CallObjectiveInput> objectives;
    QList<coach::CallObjectiveOutcome> objectivesStatus;

    bool isEmpty() const { return !callStage && !suggestedStage && objectives.isEmpty() && objectivesStatus.isEmpty(); }

    // The echo of a transcript answer: under "aiExtraction", else under
    // "ai_extraction"; empty when neither holds one that decodes.
    static TranscriptCallEcho fromTranscriptAnswer(const QByteArray& answer);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.callStage, "callStage", Field::lenient);
        v(r.suggestedStage, "suggestedStage", Field::lenient);
        v(r.objectives, "objectives", Field::optional | Field::lenient | ListCoding::lossy);
        v(r.objectivesStatus, "objectivesStatus", Field::optional | Field::lenient | ListCoding::lossy);
    }
    void afterDecode();
    friend bool operator==(const TranscriptCallEcho&, const TranscriptCallEcho&) = default;
};

} // namespace talvo::desk

TALVO_DECLARE_JSON_CODEC(talvo::desk::TranscriptIngestCallBody::Objective)
TALVO_DECLARE_JSON_CODEC(talvo::desk::TranscriptIngestCallBody)
TALVO_DECLARE_JSON_CODEC(talvo::desk::TranscriptCallEcho)
