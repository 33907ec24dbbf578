/*
 * Turns a repeating clock timer into two exclusive paths through poll(). While nothing records,
 * the detector's suggestion passes the ledger and becomes pending_ and a notice; while a recording
 * runs, its meeting and audio go to endDetector_, whose decision drives endNotice_ and the stop.
 * Each path clears what the other left: a recording withdraws the pending suggestion, an idle poll
 * resets the end detection. Answers to notices come back through handleResponse(), which matches
 * them against pending_. Set the closures before start(), since it polls at once with those in
 * place.
 */
#include "MeetingCapture/Detection/MeetingWatcher.h"

#include "Support/Log.h"
#include "Support/Texts.h"

#include <cmath>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcMeetingWatcher, "MeetingWatcher")

using Decision = MeetingEndDetector::Decision;

const QString MeetingWatcher::suggestionCategory = QStringLiteral("meeting-suggestion");
const QString MeetingWatcher::startRecordingAction = QStringLiteral("start-recording");
const QString MeetingWatcher::endCategory = QStringLiteral("meeting-end");
const QString MeetingWatcher::keepRecordingAction = QStringLiteral("keep-recording");
const QString MeetingWatcher::endNoticeIdentifier = QStringLiteral("meeting-end-notice");

namespace {

QSet<QString> asSet(const QStringList& list) { return QSet<QString>(list.begin(), list.end()); }

} // namespace

// With the default closures a recording has neither meeting nor audio, so observeRecording()
// resets the end detection and no warning can come. The closures are called without a test for
// emptiness, except onMeetingEnded_, which may stay unset.
MeetingWatcher::MeetingWatcher(MeetingDetector& detector, platform::UserNotificationCenter& notifications,
                               const Clock& clock, std::function<bool()> isRecording, QObject* parent)
    : QObject(parent)
    , detector_(detector)
    , notifications_(notifications)
    , clock_(clock)
    , isRecording_(std::move(isRecording))
    , recordingMeeting_([] { return std::nullopt; })
    , recordingAudio_([] { return std::nullopt; })
    , autoStopEnabled_([] { return true; })
{
}

MeetingWatcher::~MeetingWatcher()
{
    timer_.cancel();
    endNoticeTimer_.cancel();
}

void MeetingWatcher::setRecordingMeeting(std::function<std::optional<DetectedMeeting>()> recordingMeeting)
{
    recordingMeeting_ = std::move(recordingMeeting);
}

void MeetingWatcher::setRecordingAudio(std::function<std::optional<MeetingEndDetector::AudioActivity>()> recordingAudio)
{
    recordingAudio_ = std::move(recordingAudio);
}

void MeetingWatcher::setAutoStopEnabled(std::function<bool()> autoStopEnabled)
{
    autoStopEnabled_ = std::move(autoStopEnabled);
}

void MeetingWatcher::setOnMeetingEnded(std::function<void()> onMeetingEnded)
{
    onMeetingEnded_ = std::move(onMeetingEnded);
}

void MeetingWatcher::start()
{
    // A second pass would connect to the calendar again and poll twice for each change.
    if (started_)
        return;
    started_ = true;
    // The first poll comes before the calendars have been read (the desktop's
    // service answers later): a calendar's new reading is looked at when it
    // comes, not at the next tick. The end detection keeps to the ticks it
    // counts.
    connect(&detector_.calendar(), &platform::CalendarStore::changed, this, [this] {
        if (!isRecording_())
            poll();
    });
    schedulePoll();
    // The answer changes nothing: without permission the desktop drops the notices.
    notifications_.requestAuthorization();
    poll();
}

void MeetingWatcher::schedulePoll()
{
    // Each timer fires once and arms its successor before polling, so the next tick is already set
    // whatever the poll does.
    timer_ = clock_.after(seconds(pollIntervalSeconds), this, [this] {
        schedulePoll();
        poll();
    });
}

void MeetingWatcher::poll()
{
    const Date now = clock_.now();
    // Pruned before the lookup below, so a meeting whose entry has just lapsed counts as new in
    // this same poll.
    ledger_.prune(now, asSet(detector_.runningConferencingApps()));

    if (isRecording_()) {
        // The ledger entry stays, so a suggestion nobody answered can become pending again after
        // the recording.
        setPending(std::nullopt);
        observeRecording(now);
        return;
    }

    // Each recording starts its end detection from the beginning.
    resetEndDetection();
    const std::optional<DetectedMeeting> suggestion = detector_.suggestion();
    if (!suggestion) {
        setPending(std::nullopt);
        return;
    }
    // Compared by id alone: a changed title under the same id neither updates pending_ nor raises
    // another notice.
    if (pending_ && pending_->id == suggestion->id)
        return;
    if (ledger_.contains(suggestion->id)) {
        // Offered, and neither started nor turned down: it went with its
        // calendar (the service restarting, a file being written) and is
        // back. Its notice, still on show, starts it again; no second one.
        if (!pending_ && ledger_.isOnlyOffered(suggestion->id))
            setPending(suggestion);
        return;
    }

    setPending(suggestion);
    ledger_.recordOffer(*suggestion, now);
    qCInfo(lcMeetingWatcher) << "Riunione proposta per la registrazione:" << suggestion->id;
    // The meeting id doubles as the request identifier, which is how handleResponse() recognises
    // the notice's answer.
    notifications_.add({suggestion->id, text("mac.watcher.notificationTitle"), suggestion->title, suggestionCategory,
                        /*playsSound=*/true});
}

void MeetingWatcher::observeRecording(Date now)
{
    const std::optional<DetectedMeeting> meeting = recordingMeeting_();
    // Without a meeting or its audio there is nothing to judge: a warning on show is withdrawn,
    // and the streak and multiplier start over.
    if (!meeting) {
        resetEndDetection();
        return;
    }
    const std::optional<MeetingEndDetector::AudioActivity> audio = recordingAudio_();
    if (!audio) {
        resetEndDetection();
        return;
    }
    const MeetingEndDetector::Observation observation{now, asSet(detector_.runningConferencingApps()), *audio,
                                                      autoStopEnabled_()};
    const Decision decision = endDetector_.decide(*meeting, observation);

    switch (decision.kind) {
    case Decision::Kind::wait:
        break;
    case Decision::Kind::warn:
        qCInfo(lcMeetingWatcher) << "La riunione sembra finita: arresto automatico alle" << decision.stopAt->iso8601();
        presentEndNotice({decision.stopAt});
        // The regular ticks are 20 s apart and may miss the stop time by most of that, so an extra
        // poll is set just after it.
        scheduleEndNoticeTimer(*decision.stopAt);
        break;
    case Decision::Kind::notifyOnly:
        // Only the timer goes, not the notice: presentEndNotice() posts under the same identifier,
        // and clearing first would announce an empty endNotice_ in between.
        endNoticeTimer_.cancel();
        endNoticeTimer_ = {};
        presentEndNotice({std::nullopt});
        break;
    case Decision::Kind::cancelWarning:
        clearEndNotice();
        break;
    case Decision::Kind::stop:
        // Cleared before the callback, so the code that stops the recording already finds no end
        // notice and no timer.
        clearEndNotice();
        qCInfo(lcMeetingWatcher) << "Riunione finita: la registrazione si ferma";
        if (onMeetingEnded_)
            onMeetingEnded_();
        break;
    case Decision::Kind::trackUnresponsive:
        clearEndNotice();
        qCWarning(lcMeetingWatcher) << "Silenzio con una traccia che non risponde: nessun arresto automatico";
        postUnresponsiveNotice();
        break;
    }
}

void MeetingWatcher::presentEndNotice(const MeetingEndNotice& notice)
{
    setEndNotice(notice);
    QString body;
    if (!notice.stopAt) {
        body = text("mac.watcher.end.bodyNoStop");
    } else {
        // Rounded half away from zero, and never "0 seconds".
        const auto left = std::max<qint64>(std::llround(notice.stopAt->secondsSince(clock_.now())), 1);
        // A remaining 59.5 s reads as 60; 0.3 s rounds to 0 and is raised to 1, as is a stop time
        // already past.
        body = text("mac.watcher.end.body %lld", left);
    }
    notifications_.add({endNoticeIdentifier, text("mac.watcher.end.title"), body, endCategory, /*playsSound=*/false});
}

void MeetingWatcher::scheduleEndNoticeTimer(Date stopAt)
{
    endNoticeTimer_.cancel();
    // Warned at 10:00:00 with a stop at 10:01:00, the poll comes after 60.5 s; a stop time long
    // past gives 0 rather than a negative delay.
    const double delay = std::max(stopAt.addingSeconds(endNoticeDelaySeconds).secondsSince(clock_.now()), 0.0);
    endNoticeTimer_ = clock_.after(seconds(delay), this, [this] { poll(); });
}

void MeetingWatcher::clearEndNotice()
{
    endNoticeTimer_.cancel();
    endNoticeTimer_ = {};
    // The timer is cancelled even when no notice is on show; the signal and the removal are
    // spared, since idle polls come through here at each tick.
    if (!endNotice_)
        return;
    setEndNotice(std::nullopt);
    notifications_.remove({endNoticeIdentifier});
}

void MeetingWatcher::resetEndDetection()
{
    endDetector_.reset();
    clearEndNotice();
}

void MeetingWatcher::keepRecording()
{
    if (!endNotice_)
        return;
    // With the default policy the first call takes the silence needed after a calendar end from
    // 300 s to 600 s, the second to 1200 s.
    const double multiplier = endDetector_.keepRecording();
    qCInfo(lcMeetingWatcher) << "Registrazione proseguita dall'utente; silenzio richiesto ×" << multiplier;
    clearEndNotice();
}

void MeetingWatcher::markSuggestionHandled(const DetectedMeeting& meeting)
{
    // Recorded even when the meeting is not the pending one, so a recording started by other means
    // is not offered later.
    ledger_.record(meeting, clock_.now());
    if (pending_ && pending_->id == meeting.id)
        setPending(std::nullopt);
}

void MeetingWatcher::handleResponse(const platform::NotificationResponse& response)
{
    if (response.actionIdentifier == keepRecordingAction) {
        keepRecording();
        return;
    }
    if (response.actionIdentifier != startRecordingAction)
        return;
    if (!pending_ || pending_->id != response.requestIdentifier)
        return;
    // A copy, because markSuggestionHandled() empties pending_ and a reference would dangle when
    // the signal is emitted. Listeners find the meeting already marked as answered.
    const DetectedMeeting meeting = *pending_;
    markSuggestionHandled(meeting);
    Q_EMIT recordingRequested(meeting);
}

void MeetingWatcher::registerNotificationCategories(platform::UserNotificationCenter& notifications)
{
    notifications.setCategories({
        {suggestionCategory, {{startRecordingAction, text("mac.watcher.recordAction"), /*foreground=*/true}}},
        {endCategory, {{keepRecordingAction, text("mac.watcher.end.keepRecording"), /*foreground=*/false}}},
    });
}

void MeetingWatcher::postUnresponsiveNotice()
{
    // Shares the end notice's identifier but leaves endNotice_ empty and carries no category, so
    // it offers no keep-recording action and keepRecording() ignores it.
    notifications_.add({endNoticeIdentifier, text("mac.watcher.unresponsive.title"),
                        text("mac.watcher.unresponsive.body"), std::nullopt, /*playsSound=*/false});
}

void MeetingWatcher::setPending(const std::optional<DetectedMeeting>& meeting)
{
    // The whole meeting is compared, not just its id, and the signal follows the assignment, so
    // listeners read the new value.
    if (pending_ == meeting)
        return;
    pending_ = meeting;
    Q_EMIT pendingChanged();
}

void MeetingWatcher::setEndNotice(const std::optional<MeetingEndNotice>& notice)
{
    if (endNotice_ == notice)
        return;
    endNotice_ = notice;
    Q_EMIT endNoticeChanged();
}

} // namespace talvo::capture
