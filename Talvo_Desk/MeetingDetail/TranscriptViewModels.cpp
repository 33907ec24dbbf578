/*
 * Feeds a meeting's transcript turns, its notes and its raw text to views. The two list models
 * work alike: a setter replaces the whole list within a model reset, and data() answers by role
 * from that copy. RawTranscriptModel holds a single string and signals only when the text it shows
 * changes.
 */
#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"

#include "Models/Meeting/TranscriptText.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/MeetingLabels.h"

namespace talvo::desk {

TranscriptTurnsModel::TranscriptTurnsModel(QObject* parent) : QAbstractListModel(parent) {}

void TranscriptTurnsModel::setTurns(const QList<meeting::TranscriptSegment>& segments, const QString& selfSpeakerLabel)
{
    // Compared before the old list is overwritten; the signal waits until the reset has ended, so
    // a listener that asks for rowCount() gets the new number.
    const bool countChanges = segments.size() != segments_.size();
    beginResetModel();
    segments_ = segments;
    selfSpeakerLabel_ = selfSpeakerLabel;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int TranscriptTurnsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(segments_.size());
}

QVariant TranscriptTurnsModel::data(const QModelIndex& index, int role) const
{
    // Turns away invalid, out-of-range and foreign indexes before the row is used to reach into
    // the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const meeting::TranscriptSegment& segment = segments_[index.row()];
    switch (role) {
    case TimeTextRole:
        return formatClock(segment.start);
    case SpeakerRole:
        // A segment without a speaker shows an em dash, and below it is never the user's own.
        return segment.speaker ? speakerName(*segment.speaker) : QString(QChar(0x2014));
    case IsOwnRole:
        // Compares the stored label, not the name that speakerName makes for display.
        return segment.speaker.has_value() && *segment.speaker == selfSpeakerLabel_;
    case TextRole:
        return segment.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> TranscriptTurnsModel::roleNames() const
{
    // Delegates bind to these names, so renaming one breaks them without a compile error.
    return {{TimeTextRole, "timeText"}, {SpeakerRole, "speaker"}, {IsOwnRole, "isOwn"}, {TextRole, "text"}};
}

MeetingNoteLinesModel::MeetingNoteLinesModel(QObject* parent) : QAbstractListModel(parent) {}

void MeetingNoteLinesModel::setNotes(const QList<meeting::MeetingNote>& notes)
{
    // New text in the same number of notes resets the rows but emits no countChanged.
    const bool countChanges = notes.size() != notes_.size();
    beginResetModel();
    notes_ = notes;
    endResetModel();
    if (countChanges)
        emit countChanged();
}

int MeetingNoteLinesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(notes_.size());
}

QVariant MeetingNoteLinesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const meeting::MeetingNote& note = notes_[index.row()];
    switch (role) {
    case TimeTextRole:
        return formatClock(note.offset);
    case TextRole:
        return note.text;
    case NoteIdRole:
        return note.id.toString(QUuid::WithoutBraces);
    default:
        return {};
    }
}

QHash<int, QByteArray> MeetingNoteLinesModel::roleNames() const
{
    return {{TimeTextRole, "timeText"}, {TextRole, "text"}, {NoteIdRole, "noteId"}};
}

RawTranscriptModel::RawTranscriptModel(QObject* parent) : QObject(parent) {}

void RawTranscriptModel::setRawText(const QString& rawText)
{
    const QString shown = meeting::transcriptTextWithoutNotes(rawText);
    // The comparison is on the filtered text, so raw texts that differ only in what the filter
    // drops emit nothing.
    if (shown == text_)
        return;
    text_ = shown;
    emit textChanged();
}

} // namespace talvo::desk

#include "moc_TranscriptViewModels.cpp"
