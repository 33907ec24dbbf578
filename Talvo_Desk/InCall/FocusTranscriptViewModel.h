#pragma once

// What the focus panel shows beside the live transcript in its large focus
// layout: the moments the user marked, in transcript order, each a way to
// bring its turn to the middle of the transcript; and a quick note, stored
// trimmed in the meeting's notes, after which the field's placeholder says
// the note was added for 1.6 s. When the meeting stops recording the panel
// is closed (a change only: a panel opened while not recording stays until
// closed). Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>

class QClipboard;

namespace talvo::desk {

class LiveSessionView;
class LiveTranscriptPreferences;
class LiveTranscriptViewModel;

class FocusTranscriptViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the focus panel")
    Q_PROPERTY(talvo::desk::LiveTranscriptViewModel* transcript READ transcript CONSTANT)
    Q_PROPERTY(QVariantList moments READ moments NOTIFY momentsChanged)
    Q_PROPERTY(bool hasMoments READ hasMoments NOTIFY momentsChanged)
    Q_PROPERTY(QString quickNote READ quickNote WRITE setQuickNote NOTIFY quickNoteChanged)
    Q_PROPERTY(bool canAddNote READ canAddNote NOTIFY quickNoteChanged)
    Q_PROPERTY(bool didAddNote READ didAddNote NOTIFY didAddNoteChanged)
    Q_PROPERTY(QString notePlaceholder READ notePlaceholder NOTIFY didAddNoteChanged)

public:
    struct Dependencies {
        LiveSessionView* session = nullptr;
        LiveTranscriptPreferences* preferences = nullptr;
        QClipboard* clipboard = nullptr;
        const Clock* clock = &Clock::system();
        // Closes the panel.
        std::function<void()> onClose;
        // Adds a note to the meeting at the time since it started.
        std::function<void(const QString&)> addNote;
    };

    // Everything given must outlive the model.
    explicit FocusTranscriptViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~FocusTranscriptViewModel() override;

    LiveTranscriptViewModel* transcript() const { return transcript_.get(); }
    // Each marked turn as {id, stamp, text}: the stamp is its clock time and
    // its speaker.
    QVariantList moments() const;
    bool hasMoments() const;
    QString quickNote() const { return quickNote_; }
    void setQuickNote(const QString& note);
    bool canAddNote() const { return !quickNote_.trimmed().isEmpty(); }
    bool didAddNote() const { return flags_.isOn(); }
    QString notePlaceholder() const;

    // Brings the moment's turn to the middle of the transcript.
    Q_INVOKABLE void jumpToMoment(const QString& turnID);
    // Stores the note without the blanks around it; a blank note stays in
    // the field and is not stored.
    Q_INVOKABLE void addQuickNote();
    Q_INVOKABLE void close();

signals:
    void momentsChanged();
    void quickNoteChanged();
    void didAddNoteChanged();

private:
    LiveSessionView& session_;
    std::function<void()> onClose_;
    std::function<void(const QString&)> addNote_;
    FeedbackFlags flags_;
    std::unique_ptr<LiveTranscriptViewModel> transcript_;
    QString quickNote_;
    bool wasRecording_;
};

} // namespace talvo::desk
