#pragma once

// The running recording as the tray window shows it: its card, who speaks on
// each track, the copy of the transcript so far with its short-lived
// "copied" label, the session's warning, and the finish. The clock, which
// moves every second, tells its changes on a signal of its own; the rest
// signals `changed` only when a value reads differently. Main thread only.

#include "Support/Clock.h"
#include "Support/Date.h"
#include "Talvo_Desk/MenuBar/MenuBarPartModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class MenuBarEnvironment;
class RecordingInProgressCardModel;

class MenuBarRecordingModel final : public talvo::desk::MenuBarPartModel {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/RecordingInProgressCardModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    // The card of the meeting being recorded; none where the app shows no card.
    Q_PROPERTY(talvo::desk::RecordingInProgressCardModel* recordingCard READ recordingCard NOTIFY recordingCardChanged)
    Q_PROPERTY(QString recordingTitle READ recordingTitle NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(bool showsSpeakers READ showsSpeakers NOTIFY changed)
    Q_PROPERTY(QString microphoneSpeaker READ microphoneSpeaker NOTIFY changed)
    Q_PROPERTY(QString systemSpeaker READ systemSpeaker NOTIFY changed)
    Q_PROPERTY(QString counterpartDisclosure READ counterpartDisclosure NOTIFY changed)
    Q_PROPERTY(bool canCopyTranscript READ canCopyTranscript NOTIFY changed)
    Q_PROPERTY(bool didCopyTranscript READ didCopyTranscript NOTIFY changed)
    Q_PROPERTY(QString sessionWarningText READ sessionWarningText NOTIFY changed)

public:
    // How long the copied label stays after a copy of the transcript.
    static constexpr double copiedFeedbackSeconds = 1.6;
    // Speaker turns closer than this join when the transcript is copied.
    static constexpr double transcriptJoinGap = 1.5;

    // Both must outlive the model.
    MenuBarRecordingModel(MenuBarEnvironment& environment, const Clock& clock, QObject* parent = nullptr);
    ~MenuBarRecordingModel() override;

    // Also signals `clockChanged` when the clock reads differently.
    void refresh() override;
    // The moment the clock is told at.
    void setTick(Date tick);

    RecordingInProgressCardModel* recordingCard() const { return recordingCard_; }
    // The card must outlive the model.
    void setRecordingCard(RecordingInProgressCardModel* card);
    QString recordingTitle() const;
    QString clockText() const;
    bool showsSpeakers() const;
    QString microphoneSpeaker() const;
    QString systemSpeaker() const;
    QString counterpartDisclosure() const;
    bool canCopyTranscript() const;
    bool didCopyTranscript() const { return didCopyTranscript_; }
    QString sessionWarningText() const;

    // Copies the transcript to the clipboard; the copied label shows for 1.6 s.
    Q_INVOKABLE void copyTranscript();
    // Opens the library and stops the recording.
    Q_INVOKABLE void finish();

signals:
    void clockChanged();
    void recordingCardChanged();

private:
    const Clock& clock_;
    Date tick_;
    QString shownClock_;
    bool didCopyTranscript_ = false;
    RecordingInProgressCardModel* recordingCard_ = nullptr;
};

} // namespace talvo::desk
