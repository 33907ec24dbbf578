#pragma once

// Which review sections a meeting's detail shows, by the meeting's state:
// the deal and its call stage, the AI notes once delivered, the chat about
// the remote transcript, the user's notes, the transcript, or the line that
// sends the reader to the transcript on the web. What each section holds is
// the review's own (ReviewSectionsModel). It tells its view only when one of
// its values reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class MeetingDetailViewModel;

class MeetingDetailSectionsModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail")
    Q_PROPERTY(bool showsDealAndStage READ showsDealAndStage NOTIFY changed)
    Q_PROPERTY(bool dealSectionHasCallStage READ dealSectionHasCallStage NOTIFY changed)
    Q_PROPERTY(bool showsAiNotes READ showsAiNotes NOTIFY changed)
    // Empty when the chat has no transcript to talk about.
    Q_PROPERTY(QString chatTranscriptID READ chatTranscriptID NOTIFY changed)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
    Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY changed)
    Q_PROPERTY(bool showsTranscriptOnWeb READ showsTranscriptOnWeb NOTIFY changed)

public:
    // The detail must outlive the model.
    explicit MeetingDetailSectionsModel(MeetingDetailViewModel& detail, QObject* parent = nullptr);

    bool showsDealAndStage() const;
    bool dealSectionHasCallStage() const;
    bool showsAiNotes() const;
    QString chatTranscriptID() const;
    bool showsNotes() const;
    bool showsTranscript() const;
    bool showsTranscriptOnWeb() const;

private:
    MeetingDetailViewModel& detail_;
};

} // namespace talvo::desk
