#pragma once

// The event fields of a recording made at an event (a roundtable or a
// session) and the body of the transcript ingest call that carries them.
// A service that does not know sessions yet refuses one with 400; the
// recording upload then repeats it once as a roundtable (downgradedForOldServer).

#include "Models/Contacts/ContactBodies.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QString>

#include <optional>

namespace talvo::models {

enum class TranscriptEventKind { roundtable, session };

inline const EnumTable<TranscriptEventKind>& enumTable(TranscriptEventKind)
{
    // No unknown case: a kind the client does not know fails the record.
    static const auto table = EnumTable<TranscriptEventKind>::strict({
        {TranscriptEventKind::roundtable, "event_roundtable"},
        {TranscriptEventKind::session, "event_session"},
    });
    return table;
}

// The kind of an exact wire text, or nothing.
std::optional<TranscriptEventKind> transcriptEventKindFromWire(const QString& text);
QString eventKindWireText(TranscriptEventKind kind);

struct TranscriptRoundtableFields {
    TranscriptEventKind eventKind = TranscriptEventKind::roundtable; // absent or null reads as roundtable
    QString eventLabel;
    std::optional<QString> listId;
    qint64 startedAtMs = 0;

    // Milliseconds since 1970 of a date, truncated toward zero; nothing when
    // the date is not finite or does not fit 64 bits.
    static std::optional<qint64> millisecondsOf(Date date);

    // The fields of an upload: nothing without a kind, without a label or
    // with a label of only spaces and tabs. The label is kept as given; an
    // empty list id counts as none; the start is the recording's date, else
    // `now` (nothing when that date has no millisecond value).
    static std::optional<TranscriptRoundtableFields> forUpload(const std::optional<QString>& eventLabel,
                                                               const std::optional<QString>& listId,
                                                               std::optional<TranscriptEventKind> kind,
                                                               std::optional<Date> recordedAt, Date now);

    TranscriptRoundtableFields with(TranscriptEventKind kind) const;
    // A session as a roundtable, for a service that does not know sessions;
    // nothing for a roundtable.
    std::optional<TranscriptRoundtableFields> downgradedForOldServer() const;
    // {"event": label, "at": start}, no location.
    MetContext metContext() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.eventKind, "eventKind", Field::optional);
        v(r.eventLabel, "eventLabel");
        v(r.listId, "listId");
        v(r.startedAtMs, "startedAtMs");
    }
    friend bool operator==(const TranscriptRoundtableFields&, const TranscriptRoundtableFields&) = default;
};

// Body of POST "/api/transcripts/ingest"; absent members are left out, never null.
struct TranscriptIngestBody {
    QString r2Key;
    QString filename;
    std::optional<QString> title;
    QString source;
    QString language;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> transcriptionProvider;
    std::optional<QString> templateKey;
    std::optional<QString> userNotes;
    std::optional<QString> kind;
    std::optional<QString> listId;
    std::optional<MetContext> metContext;

    // Sets kind, listId and metContext from the event fields, or clears them.
    void setEvent(const std::optional<TranscriptRoundtableFields>& event);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.r2Key, "r2Key");
        v(r.filename, "filename");
        v(r.title, "title");
        v(r.source, "source");
        v(r.language, "language");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.transcriptionProvider, "transcriptionProvider");
        v(r.templateKey, "templateKey");
        v(r.userNotes, "userNotes");
        v(r.kind, "kind");
        v(r.listId, "listId");
        v(r.metContext, "metContext");
    }
    friend bool operator==(const TranscriptIngestBody&, const TranscriptIngestBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptRoundtableFields)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptIngestBody)
