#pragma once

// Calls on one stored transcript: applying its AI extraction to the CRM,
// revising its text and speakers, keeping highlights and asking about it.

#include "Models/Common/RecordHash.h"
#include "Models/Transcripts/Transcript.h"
#include "Models/Transcripts/TranscriptHighlight.h"
#include "Support/Coding/Record.h"
#include "Support/Coding/WireText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct ApplyExtractionBody {
    bool acceptAll = false; // apply every extracted item

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.acceptAll, "acceptAll");
    }
    friend bool operator==(const ApplyExtractionBody&, const ApplyExtractionBody&) = default;
};

// A CRM record that applying the extraction created or changed.
struct AppliedTranscriptItem {
    QString type; // kind of the record
    QString entityId;
    QString auditId;

    // The record's identity: two applications of one record share it.
    QString id() const { return type + QLatin1Char(':') + entityId; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.entityId, "entityId");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const AppliedTranscriptItem&, const AppliedTranscriptItem&) = default;
};

struct ApplyExtractionResponse {
    std::optional<QList<AppliedTranscriptItem>> applied;
    std::optional<QString> auditId;
    std::optional<bool> skipped; // the service skipped the apply

    qint64 appliedCount() const { return applied ? applied->size() : 0; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.applied, "applied");
        v(r.auditId, "auditId");
        v(r.skipped, "skipped");
    }
    friend bool operator==(const ApplyExtractionResponse&, const ApplyExtractionResponse&) = default;
};

// Never decoded: no catch-all case.
enum class ApplyItemType { contact, deal, interaction };

inline const EnumTable<ApplyItemType>& enumTable(ApplyItemType)
{
    static const auto table = EnumTable<ApplyItemType>::strict({{ApplyItemType::contact, "contact"},
                                                                {ApplyItemType::deal, "deal"},
                                                                {ApplyItemType::interaction, "interaction"}});
    return table;
}

struct ApplyItemBody {
    ApplyItemType type = ApplyItemType::contact;
    qint64 index = 0; // position of the extracted item

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.index, "index");
    }
    friend bool operator==(const ApplyItemBody&, const ApplyItemBody&) = default;
};

using ApplyItemResponse = AppliedTranscriptItem;

struct TranscriptSegmentEdit {
    qint64 index = 0; // position of the segment
    QString text;     // the corrected text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.index, "index");
        v(r.text, "text");
    }
    friend bool operator==(const TranscriptSegmentEdit&, const TranscriptSegmentEdit&) = default;
};

struct TranscriptSpeakerRename {
    // What the rename does to the speaker's link with a contact: a value sets
    // it, null clears it, absent leaves it unchanged.
    using ContactMapping = Patch<QString>;

    QString from; // the speaker label to replace
    QString to;
    ContactMapping contact;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.from, "from");
        v(r.to, "to");
        v(r.contact, "contactId");
    }
    friend bool operator==(const TranscriptSpeakerRename&, const TranscriptSpeakerRename&) = default;
};

struct TranscriptReviseBody {
    std::optional<QList<TranscriptSegmentEdit>> edits;
    std::optional<TranscriptSpeakerRename> renameSpeaker;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.edits, "edits");
        v(r.renameSpeaker, "renameSpeaker");
    }
    friend bool operator==(const TranscriptReviseBody&, const TranscriptReviseBody&) = default;
};

struct TranscriptReviseResponse {
    std::optional<Transcript> transcript; // after the revision
    std::optional<QString> auditId;
    std::optional<qint64> editedSegments;  // segments whose text changed
    std::optional<qint64> renamedSegments; // segments whose speaker changed

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.transcript, "transcript");
        v(r.auditId, "auditId");
        v(r.editedSegments, "editedSegments");
        v(r.renamedSegments, "renamedSegments");
    }
    friend bool operator==(const TranscriptReviseResponse&, const TranscriptReviseResponse&) = default;
};

struct TranscriptHighlightsResponse {
    QList<TranscriptHighlight> highlights;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.highlights, "highlights");
    }
    friend bool operator==(const TranscriptHighlightsResponse&, const TranscriptHighlightsResponse&) = default;
};

struct CreateTranscriptHighlightBody {
    QString quotedText;
    std::optional<qint64> segmentIndex;
    std::optional<double> startsAt;
    std::optional<QString> note;
    std::optional<bool> createTask; // also make a task from the highlight
    std::optional<QString> taskTitle;
    std::optional<QString> taskDueDate; // as text, passed through

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.quotedText, "quotedText");
        v(r.segmentIndex, "segmentIndex");
        v(r.startsAt, "startsAt");
        v(r.note, "note");
        v(r.createTask, "createTask");
        v(r.taskTitle, "taskTitle");
        v(r.taskDueDate, "taskDueDate");
    }
    friend bool operator==(const CreateTranscriptHighlightBody&, const CreateTranscriptHighlightBody&) = default;
};

// No note is sent as null, which removes the note.
struct UpdateTranscriptHighlightBody {
    std::optional<QString> note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note", Field::writeNull);
    }
    friend bool operator==(const UpdateTranscriptHighlightBody&, const UpdateTranscriptHighlightBody&) = default;
};

struct TranscriptHighlightResponse {
    TranscriptHighlight highlight; // after the change
    std::optional<QString> auditId;
    std::optional<QString> actionItemId; // the task made with the highlight

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.highlight, "highlight");
        v(r.auditId, "auditId");
        v(r.actionItemId, "actionItemId");
    }
    friend bool operator==(const TranscriptHighlightResponse&, const TranscriptHighlightResponse&) = default;
};

struct TranscriptHighlightDeleteResponse {
    std::optional<bool> deleted;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deleted, "deleted");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const TranscriptHighlightDeleteResponse&,
                           const TranscriptHighlightDeleteResponse&) = default;
};

// A question about the transcript, with the conversation so far.
struct TranscriptChatBody {
    struct Message {
        QString role; // who wrote the turn
        QString content;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.role, "role");
            v(r.content, "content");
        }
        friend bool operator==(const Message&, const Message&) = default;
    };

    QList<Message> messages;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.messages, "messages");
    }
    friend bool operator==(const TranscriptChatBody&, const TranscriptChatBody&) = default;
};

struct TranscriptChatResponse {
    // An excerpt of the transcript the answer rests on.
    struct Passage {
        qint64 index = 0;
        QString excerpt;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.index, "index");
            v(r.excerpt, "excerpt");
        }
        friend bool operator==(const Passage&, const Passage&) = default;
    };

    QString answer;
    std::optional<QString> contextMode; // what the answer was made from
    std::optional<QList<Passage>> passages;

    // The answer rests on excerpts (the exact text "passages").
    bool answeredFromExcerpts() const { return contextMode == QStringLiteral("passages"); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.answer, "answer");
        v(r.contextMode, "contextMode");
        v(r.passages, "passages");
    }
    friend bool operator==(const TranscriptChatResponse&, const TranscriptChatResponse&) = default;
};

// The answer to a question about a transcript as the meeting's chat reads
// it: only the answer and how it was made. Unlike TranscriptChatResponse it
// never looks at "passages", so an answer whose excerpts the service wrote
// in another shape is still an answer.
struct MeetingChatAnswer {
    QString answer;                     // required: a missing or non-text answer fails the decoding
    std::optional<QString> contextMode; // "passages": made from excerpts of the transcript

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.answer, "answer");
        v(r.contextMode, "contextMode");
    }
    friend bool operator==(const MeetingChatAnswer&, const MeetingChatAnswer&) = default;
};

// The service's translation of a transcript's AI note. A member that is
// absent or null reads as absent; only "lang" is required.
struct TranscriptNoteTranslation {
    QString lang; // the language the service answered in
    std::optional<QString> title;
    std::optional<QString> summary;
    QStringList actionItems;           // absent: none
    std::optional<bool> cached;        // read, not used
    std::optional<Date> generatedAt;   // milliseconds since 1970 or ISO 8601
    std::optional<QString> sourceHash; // opaque

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lang, "lang");
        v(r.title, "title");
        v(r.summary, "summary");
        v(r.actionItems, "actionItems", Field::optional);
        v(r.cached, "cached");
        v(r.generatedAt, "generatedAt");
        v(r.sourceHash, "sourceHash");
    }
    friend bool operator==(const TranscriptNoteTranslation&, const TranscriptNoteTranslation&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ApplyExtractionBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::AppliedTranscriptItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::ApplyExtractionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ApplyItemBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSegmentEdit)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSpeakerRename)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptReviseBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptReviseResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptHighlightsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateTranscriptHighlightBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateTranscriptHighlightBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptHighlightResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptHighlightDeleteResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptChatBody::Message)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptChatBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptChatResponse::Passage)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptChatResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MeetingChatAnswer)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptNoteTranslation)
