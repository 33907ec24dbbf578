#pragma once

// The meeting's notes in the notes panel and the composer under them: each
// note with the time it was taken, the draft being typed and whether it can
// be added (not while blank), the note's deletion. It tells its view only
// when one of its values reads differently, and apart from that each time
// the notes change, so that the view brings the composer back into sight.
// Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QtQmlIntegration>

#include <memory>

namespace talvo::desk {

class MeetingNoteLinesModel;
class NotePanelSession;

class NotePanelNotesModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/TranscriptViewModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel's model")
    Q_PROPERTY(talvo::desk::MeetingNoteLinesModel* noteLines READ noteLines CONSTANT)
    Q_PROPERTY(int noteCount READ noteCount NOTIFY changed)
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY changed)
    Q_PROPERTY(bool canSubmitDraft READ canSubmitDraft NOTIFY changed)

public:
    // The meeting, when given, must outlive the model; none: no notes, and
    // a submitted draft goes nowhere.
    explicit NotePanelNotesModel(NotePanelSession* meeting, QObject* parent = nullptr);
    ~NotePanelNotesModel() override;

    MeetingNoteLinesModel* noteLines() const { return noteLines_.get(); }
    int noteCount() const;
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool canSubmitDraft() const { return !draft_.trimmed().isEmpty(); }

    // Adds the trimmed draft as a note (nothing when blank) and empties the composer.
    Q_INVOKABLE void submitDraft();
    Q_INVOKABLE void removeNote(const QString& id);

signals:
    void notesChanged();

private:
    void takeNotes();

    NotePanelSession* meeting_;
    std::unique_ptr<MeetingNoteLinesModel> noteLines_;
    QString draft_;
};

} // namespace talvo::desk
