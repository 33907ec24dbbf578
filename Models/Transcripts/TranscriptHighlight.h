#pragma once

// A passage of a meeting transcript that a workspace member has marked: the
// quoted words, where they are, an optional note and the task made from it.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct TranscriptHighlight {
    QString id;
    QString workspaceId;                // empty when the service leaves it out
    QString transcriptId;               // empty when the service leaves it out
    std::optional<qint64> segmentIndex; // in the transcript's list of segments
    QString quotedText;
    std::optional<double> startsAt; // the service's position, passed through unchanged
    std::optional<QString> note;
    std::optional<QString> actionItemId; // the task created from the highlight
    std::optional<QString> createdByMemberId;
    // Absent when the service leaves them out. Not filled with the time of
    // decoding: the same answer must decode to equal highlights.
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;

    // True for any action item id, an empty one included.
    bool hasActionItem() const { return actionItemId.has_value(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId", Field::optional);
        v(r.transcriptId, "transcriptId", Field::optional);
        v(r.segmentIndex, "segmentIndex");
        v(r.quotedText, "quotedText");
        v(r.startsAt, "startsAt");
        v(r.note, "note");
        v(r.actionItemId, "actionItemId");
        v(r.createdByMemberId, "createdByMemberId");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const TranscriptHighlight&, const TranscriptHighlight&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptHighlight)
