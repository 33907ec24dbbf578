/*
 * Backs the focus panel by joining a transcript view model it owns with the session's marks and a
 * quick note. Session signals tell the view to read the moments again, as they are rebuilt on each
 * read and not cached. Notes and closing go out through the host's callbacks, and a close request
 * from the transcript, from QML or from the end of a recording takes the same path through
 * close().
 */
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptFollowModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"

#include <QVariantMap>

namespace talvo::desk {

FocusTranscriptViewModel::FocusTranscriptViewModel(Dependencies deps, QObject* parent)
    : QObject(parent)
    , session_(*deps.session)
    , onClose_(std::move(deps.onClose))
    , addNote_(std::move(deps.addNote))
    , flags_(*deps.clock, this, [this](const QString&) { Q_EMIT didAddNoteChanged(); })
    , wasRecording_(deps.session->isRecording())
{
    LiveTranscriptViewModel::Dependencies view;
    view.session = deps.session;
    view.preferences = deps.preferences;
    view.clipboard = deps.clipboard;
    view.clock = deps.clock;
    view.variant = LiveTranscriptViewModel::Focus;
    view.onClose = [this] { close(); };
    transcript_ = std::make_unique<LiveTranscriptViewModel>(std::move(view));

    connect(&session_, &LiveSessionView::marksChanged, this, &FocusTranscriptViewModel::momentsChanged);
    // A marked turn's text can change without its mark changing, so transcript changes refresh the
    // moments too.
    connect(&session_, &LiveSessionView::transcriptChanged, this, &FocusTranscriptViewModel::momentsChanged);
    connect(&session_, &LiveSessionView::recordingChanged, this, [this] {
        const bool recording = session_.isRecording();
        const bool stopped = wasRecording_ && !recording;
        // Updated before close(), so this handler touches no member after the host's callback has
        // run. Only true to false closes; false to false does not.
        wasRecording_ = recording;
        if (stopped)
            close();
    });
}

// Defined here because the unique_ptr needs the complete LiveTranscriptViewModel, which the header
// only declares.
FocusTranscriptViewModel::~FocusTranscriptViewModel() = default;

QVariantList FocusTranscriptViewModel::moments() const
{
    const QSet<QString> marked = session_.markedTurnIDs();
    QVariantList rows;
    if (marked.isEmpty())
        return rows;
    // Walking the turns rather than the set gives transcript order. A mark whose turn is not in
    // this list yields no row.
    for (const capture::LiveTurn& turn : session_.visibleTurns(true)) {
        if (!marked.contains(turn.id))
            continue;
        rows.append(QVariantMap{
            {QStringLiteral("id"), turn.id},
            {QStringLiteral("stamp"), formatClock(turn.start) + QStringLiteral(" · ") + live::speakerLabel(turn)},
            {QStringLiteral("text"), turn.displayText()},
        });
    }
    return rows;
}

// Counts rows, not marks, so it stays false when no marked turn is visible.
bool FocusTranscriptViewModel::hasMoments() const { return !moments().isEmpty(); }

void FocusTranscriptViewModel::setQuickNote(const QString& note)
{
    // Setting an equal text emits nothing, which keeps a two-way binding from echoing.
    if (note == quickNote_)
        return;
    quickNote_ = note;
    Q_EMIT quickNoteChanged();
}

QString FocusTranscriptViewModel::notePlaceholder() const
{
    return didAddNote() ? text("mac.live.quickNote.added") : text("mac.notes.composerPlaceholder");
}

void FocusTranscriptViewModel::jumpToMoment(const QString& turnID) { transcript_->follow()->setScrollRequest(turnID); }

void FocusTranscriptViewModel::addQuickNote()
{
    const QString note = quickNote_.trimmed();
    if (note.isEmpty())
        return;
    if (addNote_)
        addNote_(note);
    // Clearing through the setter also notifies canAddNote; the trimmed copy in note is
    // unaffected.
    setQuickNote(QString());
    flags_.raise();
}

void FocusTranscriptViewModel::close()
{
    if (onClose_)
        onClose_();
}

} // namespace talvo::desk

#include "moc_FocusTranscriptViewModel.cpp"
