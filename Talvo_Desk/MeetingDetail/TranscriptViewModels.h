#pragma once

// What the read-only transcript views of a meeting show: its transcript
// segments as speaker turns, its notes as timed lines, and a transcript kept
// only as text. Each row carries its clock text ("mm:ss", minutes not
// wrapped); every text is plain. Main thread only.

#include "Models/Meeting/TranscriptRecords.h"

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

// One row per segment, in list order, never merged. A turn is the user's own
// when its speaker is exactly `selfSpeakerLabel` (case and spaces count); a
// segment without speaker is never the user's and shows an EM DASH.
class TranscriptTurnsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the transcript")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TimeTextRole = Qt::UserRole + 1, SpeakerRole, IsOwnRole, TextRole };

    explicit TranscriptTurnsModel(QObject* parent = nullptr);

    void setTurns(const QList<meeting::TranscriptSegment>& segments, const QString& selfSpeakerLabel);
    int count() const { return int(segments_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<meeting::TranscriptSegment> segments_;
    QString selfSpeakerLabel_;
};

// One row per note, in list order.
class MeetingNoteLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the notes")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TimeTextRole = Qt::UserRole + 1, TextRole, NoteIdRole };

    explicit MeetingNoteLinesModel(QObject* parent = nullptr);

    void setNotes(const QList<meeting::MeetingNote>& notes);
    int count() const { return int(notes_.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<meeting::MeetingNote> notes_;
};

// The text shown for a transcript kept only as text: the part before its
// notes section, trimmed.
class RawTranscriptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view that shows the transcript")
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit RawTranscriptModel(QObject* parent = nullptr);

    void setRawText(const QString& rawText);
    QString text() const { return text_; }

signals:
    void textChanged();

private:
    QString text_;
};

} // namespace talvo::desk
