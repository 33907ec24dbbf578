#pragma once

// The card of the meeting being recorded, on the blue hero surface of the
// library's sidebar and of the tray window: the badge (recording, live
// transcription or closing), the title with the running clock, the levels
// of both tracks, the microphone-only notice, the capture health, the latest
// final line of the live transcript, the notes count and the time the
// recording guard still allows, one line of the coach's signal, and the
// buttons that finish the recording, show the notes panel and open the focus
// panel. It keeps no state of its own beyond its two display flags and
// whether the finish button has just come to its place: all else is read
// afresh from the environment and the live session, and the clock is
// refreshed once a second on the Clock while the card is shown.
//
// The card grows while it stands (the transcript button, the first live
// line, the coach's line), and a button that moves under a pointer on its
// way to another takes a click meant for that one: a stop cannot be undone.
// So the places of the parts that come and go with live transcription and
// with the coach are kept for them while they may come, the notices of the
// capture come under the buttons, and the finish button takes no press from
// the pointer until it has stood still for a moment: after the card appears
// and after every move of the button. Main thread.

#include "CallCoach/State/CopilotState.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

class CaptureHealthBannerModel;
class LiveSessionView;
class RecordingCardEnvironment;

// One line of the coach on the card: its text and its symbol.
struct CopilotSignal {
    QString text;
    QString symbol;
    friend bool operator==(const CopilotSignal&, const CopilotSignal&) = default;
};

// What the coach's signal depends on, read once.
struct CopilotSignalReading {
    coach::CopilotState state;
    bool canTranscribeLive = true;
    bool stoppedForAccountChange = false;
    bool recording = false;
    bool liveTranscribing = false;
};

namespace recordingcard {

inline constexpr int liveLineLength = 120;

// The signal of the first rule that applies; none when the coach has nothing to say.
std::optional<CopilotSignal> copilotSignal(const CopilotSignalReading& reading);
// A final text as the card shows it: whole up to 120 characters, else "… "
// and its last 120 characters from after their first space. Characters are
// user-perceived ones: an emoji or an accented letter is never cut in two.
QString liveLineText(const QString& finalText);

} // namespace recordingcard

class RecordingInProgressCardModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/CaptureHealthBannerModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the window that shows the card")
    Q_PROPERTY(bool isShown READ isShown NOTIFY sessionChanged)
    Q_PROPERTY(bool isFinishing READ isFinishing NOTIFY sessionChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY sessionChanged)
    Q_PROPERTY(QString title READ title NOTIFY sessionChanged)
    Q_PROPERTY(QString clockText READ clockText NOTIFY clockChanged)
    Q_PROPERTY(QString clockAccessibleText READ clockAccessibleText NOTIFY clockChanged)
    Q_PROPERTY(QList<float> microphoneLevels READ microphoneLevels NOTIFY levelsChanged)
    Q_PROPERTY(QList<float> systemLevels READ systemLevels NOTIFY levelsChanged)
    Q_PROPERTY(double microphoneCurrent READ microphoneCurrent NOTIFY levelsChanged)
    Q_PROPERTY(bool systemAudioMissing READ systemAudioMissing NOTIFY sessionChanged)
    Q_PROPERTY(talvo::desk::CaptureHealthBannerModel* health READ health CONSTANT)
    Q_PROPERTY(bool showsLiveLine READ showsLiveLine NOTIFY sessionChanged)
    Q_PROPERTY(QString liveSpeaker READ liveSpeaker NOTIFY sessionChanged)
    Q_PROPERTY(QString liveText READ liveText NOTIFY sessionChanged)
    Q_PROPERTY(QString notesText READ notesText NOTIFY sessionChanged)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY sessionChanged)
    Q_PROPERTY(bool showsCopilotSignal READ showsCopilotSignal NOTIFY copilotChanged)
    Q_PROPERTY(QString copilotSignalText READ copilotSignalText NOTIFY copilotChanged)
    Q_PROPERTY(QString copilotSignalSymbol READ copilotSignalSymbol NOTIFY copilotChanged)
    Q_PROPERTY(bool showsTranscriptButton READ showsTranscriptButton NOTIFY sessionChanged)
    Q_PROPERTY(bool keepsLivePlaces READ keepsLivePlaces NOTIFY sessionChanged)
    Q_PROPERTY(bool keepsCopilotPlace READ keepsCopilotPlace NOTIFY copilotChanged)
    Q_PROPERTY(bool finishTakesPointer READ finishTakesPointer NOTIFY finishTakesPointerChanged)
    Q_PROPERTY(QString finishHelp READ finishHelp CONSTANT)
    Q_PROPERTY(QString notesHelp READ notesHelp CONSTANT)

public:
    // How long the finish button stands still before the pointer may press
    // it: longer than the card's arrival (the spring, about half a second),
    // and what a click already under way when the button moved still takes.
    static constexpr Duration finishSettle = std::chrono::milliseconds(600);

    struct Options {
        // What the finish button runs; the environment's stop when absent.
        std::function<QCoro::Task<>()> finish;
        bool showsCopilotSignal = true;
        bool showsLiveTranscript = true;
    };

    // Both given must outlive the model.
    RecordingInProgressCardModel(RecordingCardEnvironment& environment, LiveSessionView& live, Options options,
                                 const Clock& clock = Clock::system(), QObject* parent = nullptr);
    ~RecordingInProgressCardModel() override;

    // The setting that shows the signal may change while the card stands.
    void setShowsCopilotSignal(bool shows);

    // Recording or finishing: the card stands in its window.
    bool isShown() const;
    bool isFinishing() const;
    QString badgeText() const;
    QString title() const;
    QString clockText() const;
    QString clockAccessibleText() const;
    QList<float> microphoneLevels() const;
    QList<float> systemLevels() const;
    double microphoneCurrent() const;
    bool systemAudioMissing() const;
    CaptureHealthBannerModel* health() const { return health_.get(); }
    bool showsLiveLine() const { return options_.showsLiveTranscript && latestLiveTurn().has_value(); }
    QString liveSpeaker() const;
    QString liveText() const;
    QString notesText() const;
    // Empty unless the guard warns.
    QString remainingText() const;
    bool showsCopilotSignal() const { return options_.showsCopilotSignal && copilotSignal().has_value(); }
    std::optional<CopilotSignal> copilotSignal() const;
    QString copilotSignalText() const;
    QString copilotSignalSymbol() const;
    bool showsTranscriptButton() const;
    // The live line and the transcript button keep their places while live
    // transcription runs or may still start in this recording.
    bool keepsLivePlaces() const;
    // The coach's line keeps its place while the coach is on: its signal
    // comes and goes with the coach's phase.
    bool keepsCopilotPlace() const;
    // False from the card's appearance, and from each move of the finish
    // button, until it has stood still for finishSettle.
    bool finishTakesPointer() const { return finishTakesPointer_; }
    QString finishHelp() const;
    QString notesHelp() const;

    // Starts the finish action and returns at once.
    Q_INVOKABLE void finishRecording();
    Q_INVOKABLE void openNotes();
    // Nothing unless recording.
    Q_INVOKABLE void openTranscript();
    // The view moved or resized the finish button.
    Q_INVOKABLE void finishMoved();
    // The work the last finish started (finished before any).
    const WorkCompletion& finishDone() const { return finishDone_; }

Q_SIGNALS:
    void sessionChanged();
    void clockChanged();
    void levelsChanged();
    void copilotChanged();
    void finishTakesPointerChanged();

private:
    std::optional<capture::LiveTurn> latestLiveTurn() const;
    void scheduleClock();
    void followShown();

    RecordingCardEnvironment& environment_;
    LiveSessionView& live_;
    Options options_;
    const Clock& clock_;
    std::unique_ptr<CaptureHealthBannerModel> health_;
    TimerHandle clockTimer_;
    TimerHandle finishSettleTimer_;
    bool wasShown_ = false;
    bool finishTakesPointer_ = true;
    WorkCompletion finishDone_;
};

} // namespace talvo::desk
