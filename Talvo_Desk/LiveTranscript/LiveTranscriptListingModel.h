#pragma once

// The live transcript's list of turns: the turns shown (partial ones as the
// preferences say), how they read in this place (rows beside a speaker
// column in the focus panel, bubbles elsewhere, their spacing, the column's
// greatest width, the text size), the inks of their search marks, and what a
// row's buttons do (add to the notes, with its 1.6 s confirmation, mark,
// copy). It tells its view only when one of its values reads differently.
// Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"
#include "Talvo_Desk/LiveTranscript/LiveTurnListModel.h"

#include <QColor>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTranscriptViewModel;

class LiveTranscriptListingModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(talvo::desk::LiveTurnListModel* turns READ turns CONSTANT)
    Q_PROPERTY(bool readingLayout READ readingLayout CONSTANT)
    Q_PROPERTY(double turnSpacing READ turnSpacing CONSTANT)
    Q_PROPERTY(double maximumColumnWidth READ maximumColumnWidth CONSTANT)
    Q_PROPERTY(double rowTextSize READ rowTextSize NOTIFY changed)
    Q_PROPERTY(int rowLineGap READ rowLineGap NOTIFY changed)
    Q_PROPERTY(QColor hitInk READ hitInk WRITE setHitInk NOTIFY changed)
    Q_PROPERTY(QColor currentHitInk READ currentHitInk WRITE setCurrentHitInk NOTIFY changed)
    Q_PROPERTY(QColor pendingInk READ pendingInk WRITE setPendingInk NOTIFY changed)

public:
    // The transcript's model must outlive the list's.
    explicit LiveTranscriptListingModel(LiveTranscriptViewModel& view, QObject* parent = nullptr);

    LiveTurnListModel* turns() { return &turns_; }
    // The focus panel reads the turns as rows beside a speaker column; the
    // notes panel shows them as bubbles, the user's own on the far side.
    bool readingLayout() const;
    double turnSpacing() const;
    // 0: the whole width.
    double maximumColumnWidth() const;
    double rowTextSize() const;
    // Pixels between the lines of a turn's words (which the text also adds under its last line).
    int rowLineGap() const;

    QColor hitInk() const { return inks_.hit; }
    void setHitInk(const QColor& color);
    QColor currentHitInk() const { return inks_.currentHit; }
    void setCurrentHitInk(const QColor& color);
    QColor pendingInk() const { return inks_.pending; }
    void setPendingInk(const QColor& color);

    Q_INVOKABLE void addToNotes(int row);
    Q_INVOKABLE void toggleMark(int row);
    Q_INVOKABLE void copyTurn(int row);

private:
    void setInks(const LiveTurnListModel::Inks& inks);

    LiveTranscriptViewModel& view_;
    LiveTurnListModel turns_;
    LiveTurnListModel::Inks inks_;
    // Keyed by the id of the turn just added to the notes.
    FeedbackFlags added_;
};

} // namespace talvo::desk
