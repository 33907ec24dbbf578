#pragma once

// The rows of the live transcript list: one per visible turn, kept in step
// with the meeting's turns by their ids. A new turn is inserted, a turn that
// went away is removed, a turn whose words grow changes in place: the list
// is never reset while people talk, so the rows keep their state and the
// view its scroll position. Each row carries what its view shows: the
// speaker, the clock time, the words as rich text made of escaped runs
// (search hits on a tinted background, the words still being recognised in
// the pale ink, at the end, so that the view can underline them), the mark,
// the search hit and the added confirmation.
// Main thread only.

#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Talvo_Desk/Common/KeyedRows.h"

#include <QColor>
#include <QSet>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTurnListModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TurnIdRole = Qt::UserRole + 1,
        IsOwnRole,
        SpeakerLabelRole,
        TimeTextRole,
        ShownTextRole,
        FinalTextRole,
        HasFinalTextRole,
        // The length (in UTF-16 units) of the words still being recognised, which end the shown text.
        PendingLengthRole,
        HasVolatileTextRole,
        IsMarkedRole,
        IsCurrentHitRole,
        DidAddRole,
        AccessibleLabelRole,
        AccessibleValueRole,
    };

    // The inks of the rich text; an invalid colour leaves the run in the text's own colour.
    struct Inks {
        QColor hit;        // a search hit
        QColor currentHit; // the hit the reader is on
        QColor pending;    // words still being recognised
        friend bool operator==(const Inks&, const Inks&) = default;
    };

    explicit LiveTurnListModel(QObject* parent = nullptr);

    // Brings the rows in line with `turns`, row by row.
    void setTurns(const QList<capture::LiveTurn>& turns);
    // The searched text (already trimmed; empty: no search), the hit the
    // reader is on and the marked turns.
    void setDecorations(const QString& needle, const QString& currentHitID, const QSet<QString>& marked);
    void setAdded(const QString& turnID, bool added);
    void setInks(const Inks& inks);
    // Pixels between the lines of a turn's words.
    void setLineGap(int pixels);

    const QList<capture::LiveTurn>& turns() const { return turns_; }
    int count() const { return int(turns_.size()); }
    // The row of a turn; -1 when it is not shown.
    int rowOf(const QString& turnID) const;
    // The rich text of a row as it is shown now.
    QString shownText(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    void changedRow(int row, const QList<int>& roles = {});

    QList<capture::LiveTurn> turns_;
    QString needle_;
    QString currentHitID_;
    QSet<QString> marked_;
    QSet<QString> added_;
    Inks inks_;
    int lineGap_ = 0;
};

} // namespace talvo::desk
