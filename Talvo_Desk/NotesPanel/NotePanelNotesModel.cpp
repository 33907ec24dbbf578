/*
 * Sends edits to the meeting and fills the note lines only from the meeting's own list, so an
 * added or removed note appears once the meeting signals notesChanged.
 */
#include "Talvo_Desk/NotesPanel/NotePanelNotesModel.h"

#include "Talvo_Desk/MeetingDetail/TranscriptViewModels.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"

#include <QUuid>

namespace talvo::desk {

NotePanelNotesModel::NotePanelNotesModel(NotePanelSession* meeting, QObject* parent)
    : ViewPartModel(parent), meeting_(meeting), noteLines_(std::make_unique<MeetingNoteLinesModel>())
{
    if (meeting_) {
        noteLines_->setNotes(meeting_->notes());
        connect(meeting_, &NotePanelSession::notesChanged, this, &NotePanelNotesModel::takeNotes);
    }
    takeFirstLook();
}

NotePanelNotesModel::~NotePanelNotesModel() = default;

int NotePanelNotesModel::noteCount() const { return noteLines_->count(); }

void NotePanelNotesModel::takeNotes()
{
    // The lines and the count are updated before the signal, so a view that answers it finds the
    // new note in place. This runs only through the connection made for a given meeting.
    noteLines_->setNotes(meeting_->notes());
    refresh();
    Q_EMIT notesChanged();
}

void NotePanelNotesModel::setDraft(const QString& draft)
{
    if (draft == draft_)
        return;
    draft_ = draft;
    refresh();
}

void NotePanelNotesModel::submitDraft()
{
    if (meeting_)
        meeting_->addNote(draft_);
    setDraft(QString());
}

void NotePanelNotesModel::removeNote(const QString& id)
{
    // Text that is not a valid id parses to a null QUuid and is ignored.
    const QUuid uuid(id);
    if (meeting_ && !uuid.isNull())
        meeting_->removeNote(uuid);
}

} // namespace talvo::desk

#include "moc_NotePanelNotesModel.cpp"
