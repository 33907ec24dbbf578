/*
 * Turns what is known of a recording made at an event into checked event fields, then into the
 * ingest body. forUpload admits only a complete set of fields, setEvent copies them into the body,
 * and downgradedForOldServer yields the set for a repeat as a roundtable.
 */
#include "Models/Transcripts/TranscriptUploadEvent.h"
#include "Support/Coding/Checked.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

std::optional<TranscriptEventKind> transcriptEventKindFromWire(const QString& text)
{
    return enumTable(TranscriptEventKind{}).find(text.toStdString());
}

QString eventKindWireText(TranscriptEventKind kind) { return QString::fromLatin1(enumTable(kind).wire(kind)); }

std::optional<qint64> TranscriptRoundtableFields::millisecondsOf(Date date)
{
    // The range check comes before any conversion, since casting a double outside the target range
    // is undefined in C++. A date of 1.5 seconds gives 1500.
    return checkedInteger<qint64>(date.secondsSince1970 * 1000.0);
}

std::optional<TranscriptRoundtableFields>
TranscriptRoundtableFields::forUpload(const std::optional<QString>& eventLabel, const std::optional<QString>& listId,
                                      std::optional<TranscriptEventKind> kind, std::optional<Date> recordedAt, Date now)
{
    if (!kind || !eventLabel)
        return std::nullopt;
    // Spaces and tabs only: a label of line breaks still names an event.
    const bool blank =
        std::all_of(eventLabel->begin(), eventLabel->end(), [](QChar c) { return c == u' ' || c == u'\t'; });
    if (blank)
        return std::nullopt;
    // `now` stands in only for an absent date: a recorded date with no millisecond value ends in
    // nothing, not in `now`.
    const std::optional<qint64> start = millisecondsOf(recordedAt.value_or(now));
    if (!start)
        return std::nullopt;
    TranscriptRoundtableFields fields;
    fields.eventKind = *kind;
    fields.eventLabel = *eventLabel;
    if (listId && !listId->isEmpty())
        fields.listId = listId;
    fields.startedAtMs = *start;
    return fields;
}

TranscriptRoundtableFields TranscriptRoundtableFields::with(TranscriptEventKind kind) const
{
    TranscriptRoundtableFields copy = *this;
    copy.eventKind = kind;
    return copy;
}

std::optional<TranscriptRoundtableFields> TranscriptRoundtableFields::downgradedForOldServer() const
{
    // Nothing for a roundtable also ends the chain: a downgraded set cannot be downgraded again.
    if (eventKind != TranscriptEventKind::session)
        return std::nullopt;
    return with(TranscriptEventKind::roundtable);
}

MetContext TranscriptRoundtableFields::metContext() const { return MetContext{eventLabel, std::nullopt, startedAtMs}; }

void TranscriptIngestBody::setEvent(const std::optional<TranscriptRoundtableFields>& event)
{
    // All three members are cleared together, so a reused body keeps no trace of an earlier event.
    if (!event) {
        kind.reset();
        listId.reset();
        metContext.reset();
        return;
    }
    kind = eventKindWireText(event->eventKind);
    listId = event->listId;
    metContext = event->metContext();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptRoundtableFields)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptIngestBody)
