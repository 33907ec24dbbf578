#pragma once

// The app's background loop for meetings. Every 20 s, and whenever the
// calendars have been read again while nothing records, it asks the meeting
// detector for a meeting and offers a new one for recording with a notice
// whose "start-recording" action starts it; while a recording runs it feeds
// the end detector instead and acts on its decision: a notice that names the
// stop time, the stop itself, a notice that a track stopped responding, or
// the withdrawal of the notice. The suggestion ledger keeps it from offering
// a meeting twice; one offered and not answered is taken up again, without a
// second notice, when it comes back after its calendar went.
//
// It starts and stops nothing itself: the shell gives it the closures
// through which it sees the recording and stops it, routes the notices'
// answers to handleResponse(), and starts the recording it asks for.
// Main thread only; lives as long as the app.

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Detection/MeetingEndDetector.h"
#include "MeetingCapture/Detection/MeetingSuggestionLedger.h"
#include "Platform/Notifications/UserNotificationCenter.h"
#include "Support/Clock.h"

#include <QObject>

#include <functional>

namespace talvo::capture {

// The end-of-meeting notice on show: with the time of the automatic stop, or
// without one when the meeting only seems over.
struct MeetingEndNotice {
    std::optional<Date> stopAt;

    friend bool operator==(const MeetingEndNotice&, const MeetingEndNotice&) = default;
};

class MeetingWatcher final : public QObject {
    Q_OBJECT
public:
    // Notice identifiers and the actions of their categories.
    static const QString suggestionCategory;   // "meeting-suggestion"
    static const QString startRecordingAction; // "start-recording"
    static const QString endCategory;          // "meeting-end"
    static const QString keepRecordingAction;  // "keep-recording"
    static const QString endNoticeIdentifier;  // "meeting-end-notice"

    static constexpr double pollIntervalSeconds = 20;
    // The decisive poll follows the announced stop time by this much.
    static constexpr double endNoticeDelaySeconds = 0.5;

    MeetingWatcher(MeetingDetector& detector, platform::UserNotificationCenter& notifications, const Clock& clock,
                   std::function<bool()> isRecording, QObject* parent = nullptr);
    ~MeetingWatcher() override;

    // The detected meeting of the running recording; none by default.
    void setRecordingMeeting(std::function<std::optional<DetectedMeeting>()> recordingMeeting);
    // The audio activity of the running recording; none by default.
    void setRecordingAudio(std::function<std::optional<MeetingEndDetector::AudioActivity>()> recordingAudio);
    // The user's automatic-stop setting; on by default.
    void setAutoStopEnabled(std::function<bool()> autoStopEnabled);
    // Stops the running recording as a user stop would.
    void setOnMeetingEnded(std::function<void()> onMeetingEnded);

    // Polls now, every 20 s from now on and after each new reading of the
    // calendars while nothing records; a second start does nothing.
    void start();
    // One tick: a suggestion while idle, the end detection while recording.
    void poll();
    // The meeting is being recorded or was turned down: it is not offered again.
    void markSuggestionHandled(const DetectedMeeting& meeting);
    // The user keeps recording despite the end notice: the notice goes and
    // the next one needs twice the silence. Nothing without a notice.
    void keepRecording();
    // "start-recording" on the pending suggestion's notice marks it handled
    // and asks for its recording; "keep-recording" keeps recording. Anything
    // else, or a suggestion no longer pending, changes nothing.
    void handleResponse(const platform::NotificationResponse& response);

    // Gives the centre exactly the two categories with their actions.
    static void registerNotificationCategories(platform::UserNotificationCenter& notifications);

    const std::optional<DetectedMeeting>& pending() const { return pending_; }
    const std::optional<MeetingEndNotice>& endNotice() const { return endNotice_; }
    const MeetingEndDetector& endDetector() const { return endDetector_; }
    const MeetingSuggestionLedger& ledger() const { return ledger_; }

Q_SIGNALS:
    void pendingChanged();
    void endNoticeChanged();
    // The user chose to record this meeting from its notice.
    void recordingRequested(const talvo::capture::DetectedMeeting& meeting);

private:
    void schedulePoll();
    void observeRecording(Date now);
    void presentEndNotice(const MeetingEndNotice& notice);
    void scheduleEndNoticeTimer(Date stopAt);
    void clearEndNotice();
    void resetEndDetection();
    void postUnresponsiveNotice();
    void setPending(const std::optional<DetectedMeeting>& meeting);
    void setEndNotice(const std::optional<MeetingEndNotice>& notice);

    MeetingDetector& detector_;
    platform::UserNotificationCenter& notifications_;
    const Clock& clock_;
    std::function<bool()> isRecording_;
    std::function<std::optional<DetectedMeeting>()> recordingMeeting_;
    std::function<std::optional<MeetingEndDetector::AudioActivity>()> recordingAudio_;
    std::function<bool()> autoStopEnabled_;
    std::function<void()> onMeetingEnded_;

    std::optional<DetectedMeeting> pending_;
    bool started_ = false;
    TimerHandle timer_;
    MeetingSuggestionLedger ledger_;
    MeetingEndDetector endDetector_;
    std::optional<MeetingEndNotice> endNotice_;
    TimerHandle endNoticeTimer_;
};

} // namespace talvo::capture
