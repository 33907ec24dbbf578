#pragma once

// The three tabs of the finished meeting's review and what each shows: the
// AI note with its next steps (or why it is not there yet), the transcript
// (its turns, its raw text, or a note that it is pending) and the user's
// notes. It owns the tab shown and whether the user picked it: another
// meeting opens on its default tab, and an AI note that arrives later comes
// to the front unless the user chose a tab. Signals only when a value reads
// differently. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <memory>

namespace talvo::desk {

class FinishedMeetingEnvironment;
class MeetingNoteLinesModel;
class RawTranscriptModel;
class TranscriptTurnsModel;

class FinishedMeetingTabsModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/TranscriptViewModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the finished meeting's review")
    Q_PROPERTY(int tab READ tabValue NOTIFY changed)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(QString aiSummary READ aiSummary NOTIFY changed)
    Q_PROPERTY(QStringList actionItems READ actionItems NOTIFY changed)
    // Delivered, the AI note not there yet and on its way.
    Q_PROPERTY(bool showsWritingNote READ showsWritingNote NOTIFY changed)
    // Delivered, and the asking for the AI note ended without it.
    Q_PROPERTY(bool noteMissing READ noteMissing NOTIFY changed)
    Q_PROPERTY(int transcriptContent READ transcriptContentValue NOTIFY changed)
    // What comes of a note not there yet, and of a transcript still to come:
    // after the sending, or what happens instead where nothing is ever sent.
    Q_PROPERTY(QString noteToComeText READ noteToComeText NOTIFY changed)
    Q_PROPERTY(QString transcriptToComeText READ transcriptToComeText NOTIFY changed)
    Q_PROPERTY(talvo::desk::TranscriptTurnsModel* turns READ turns CONSTANT)
    Q_PROPERTY(talvo::desk::RawTranscriptModel* rawTranscript READ rawTranscript CONSTANT)
    Q_PROPERTY(talvo::desk::MeetingNoteLinesModel* noteLines READ noteLines CONSTANT)

public:
    enum class Tab { aiNote, transcript, myNotes };
    Q_ENUM(Tab)
    // What the transcript tab shows.
    enum class TranscriptContent { turns, rawText, pending, nothing };
    Q_ENUM(TranscriptContent)
    // The tabs and the transcript tab's contents as QML names them.
    enum QmlTab { AiNote, Transcript, MyNotes };
    Q_ENUM(QmlTab)
    enum QmlTranscriptContent { Turns, RawText, Pending, Nothing };
    Q_ENUM(QmlTranscriptContent)

    // The environment must outlive the model.
    explicit FinishedMeetingTabsModel(FinishedMeetingEnvironment& environment, QObject* parent = nullptr);
    ~FinishedMeetingTabsModel() override;

    // The meeting the tabs show; `another` (not the one shown before) opens
    // it on its default tab, the user's pick forgotten. The review refreshes
    // the tabs after it.
    void setMeeting(library::StoredMeetingPtr meeting, bool another);
    // A property of the meeting shown changed.
    void meetingPropertyChanged(library::StoredMeeting::Property property);
    // The lists read the meeting again; `changed` when a value reads differently.
    void refresh();

    // Text segments, or a raw text that holds more than its notes section.
    static bool hasTranscript(const library::StoredMeeting& meeting);
    static Tab defaultTab(const library::StoredMeeting& meeting);
    static QString tabTitle(Tab tab);
    // The AI note when it has text; empty otherwise.
    static QString shownAiSummary(const library::StoredMeeting& meeting);
    static bool isWritingNote(const library::StoredMeeting& meeting, const FinishedMeetingEnvironment& environment);
    static bool isNoteMissing(const library::StoredMeeting& meeting, const FinishedMeetingEnvironment& environment);

    Tab tab() const { return tab_; }
    int tabValue() const { return static_cast<int>(tab_); }
    bool tabPickedByHand() const { return tabPickedByHand_; }
    QVariantList tabs() const;
    QString aiSummary() const;
    QStringList actionItems() const;
    bool showsWritingNote() const;
    bool noteMissing() const;
    TranscriptContent transcriptContent() const;
    int transcriptContentValue() const { return static_cast<int>(transcriptContent()); }
    QString noteToComeText() const;
    QString transcriptToComeText() const;
    TranscriptTurnsModel* turns() const { return turns_.get(); }
    RawTranscriptModel* rawTranscript() const { return rawTranscript_.get(); }
    MeetingNoteLinesModel* noteLines() const { return noteLines_.get(); }

    Q_INVOKABLE void pickTab(int tab);

signals:
    void changed();

private:
    void resetTab();

    FinishedMeetingEnvironment& environment_;
    library::StoredMeetingPtr meeting_;
    Tab tab_ = Tab::transcript;
    bool tabPickedByHand_ = false;
    std::unique_ptr<TranscriptTurnsModel> turns_;
    std::unique_ptr<RawTranscriptModel> rawTranscript_;
    std::unique_ptr<MeetingNoteLinesModel> noteLines_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
