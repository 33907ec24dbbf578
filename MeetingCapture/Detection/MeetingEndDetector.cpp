/*
 * Decides, one observation at a time, whether a recorded meeting has ended and what to do about
 * it. decide() first asks meetingSeemsOver() for a verdict from the running apps, the planned end
 * and the length of the silence, then moves the phase between listening, notified, warning and
 * unresponsive. The phase, the streak of looks without the app and the silence multiplier carry
 * over between calls, so reset() must separate one recording from the next.
 */
#include "MeetingCapture/Detection/MeetingEndDetector.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

namespace {

// NaN needs its own test, since it is not less than zero.
double nonNegative(double seconds) { return std::isnan(seconds) || seconds < 0 ? 0 : seconds; }

} // namespace

MeetingEndDetector::Policy::Policy(double endGrace, double silenceAfterEnd, double silenceAfterAppClosed,
                                   double warningLead, int appClosedConfirmations)
    : endGrace(nonNegative(endGrace))
    , silenceAfterEnd(nonNegative(silenceAfterEnd))
    , silenceAfterAppClosed(nonNegative(silenceAfterAppClosed))
    , warningLead(nonNegative(warningLead))
    , appClosedConfirmations(std::max(appClosedConfirmations, 1))
{
}

Date MeetingEndDetector::AudioActivity::lastActivity() const
{
    Date latest = recordingStartedAt;
    if (lastMicrophoneSound)
        latest = std::max(latest, *lastMicrophoneSound);
    if (lastSystemSound)
        latest = std::max(latest, *lastSystemSound);
    return latest;
}

double MeetingEndDetector::AudioActivity::silence(Date at) const
{
    // A sound stamped later than `at` gives zero, not a negative silence.
    return std::max(at.secondsSince(lastActivity()), 0.0);
}

bool MeetingEndDetector::meetingSeemsOver(const DetectedMeeting& meeting, const Observation& observation)
{
    const double silence = observation.audio.silence(observation.now);
    if (const auto bundleID = meeting.runningAppBundleID()) {
        if (observation.runningConferencingApps.contains(*bundleID)) {
            appClosedStreak = 0;
            return false;
        }
        // Counts looks in a row, and one sighting of the app clears it. With two confirmations,
        // missing, seen, missing is not enough. Each call counts as a look, so evaluate an
        // observation only once.
        appClosedStreak += 1;
        return appClosedStreak >= policy.appClosedConfirmations
            && silence >= policy.silenceAfterAppClosed * silenceMultiplier;
    }
    if (!meeting.endDate)
        return false;
    if (observation.now < meeting.endDate->addingSeconds(policy.endGrace))
        return false;
    // Any conferencing app still running keeps a calendar meeting open.
    if (!observation.runningConferencingApps.isEmpty())
        return false;
    return silence >= policy.silenceAfterEnd * silenceMultiplier;
}

MeetingEndDetector::Decision MeetingEndDetector::decide(const DetectedMeeting& meeting, const Observation& observation)
{
    const bool over = meetingSeemsOver(meeting, observation);
    const bool unresponsive = !observation.audio.unresponsiveTracks.empty();
    const bool autoStop = observation.autoStopEnabled;

    // A silence that may come from a dead capture never leads to a warning or a stop.
    if (over && unresponsive) {
        // The dead track is reported on entering this phase, not at every look.
        if (phase.kind == Phase::Kind::unresponsive)
            return Decision::wait();
        phase = Phase::unresponsive();
        return Decision::trackUnresponsive();
    }

    auto warn = [&] {
        const Date stopAt = observation.now.addingSeconds(policy.warningLead);
        phase = Phase::warning(observation.now, stopAt);
        return Decision::warn(stopAt);
    };

    switch (phase.kind) {
    case Phase::Kind::unresponsive:
    case Phase::Kind::listening:
        if (!over) {
            const bool wasListening = phase.kind == Phase::Kind::listening;
            phase = Phase::listening();
            return wasListening ? Decision::wait() : Decision::cancelWarning();
        }
        // Coming from unresponsive with the tracks alive again, a warning starts here with its
        // full lead.
        if (autoStop)
            return warn();
        phase = Phase::notified();
        return Decision::notifyOnly();
    case Phase::Kind::notified:
        if (!over) {
            phase = Phase::listening();
            return Decision::cancelWarning();
        }
        return autoStop ? warn() : Decision::wait();
    case Phase::Kind::warning:
        if (!over) {
            phase = Phase::listening();
            return Decision::cancelWarning();
        }
        // Automatic stopping switched off during a warning turns it into a mere notice.
        if (!autoStop) {
            phase = Phase::notified();
            return Decision::notifyOnly();
        }
        if (observation.now < *phase.stopAt)
            return Decision::wait();
        // Silence alone may not reveal a sound made during the warning. With 10 seconds of silence
        // required and a lead of 30, a sound at second 5 is followed by 25 quiet seconds, yet it
        // still cancels the stop.
        if (observation.audio.lastActivity() <= *phase.since) {
            phase = Phase::listening();
            appClosedStreak = 0;
            return Decision::stop();
        }
        phase = Phase::listening();
        return Decision::cancelWarning();
    }
    return Decision::wait();
}

void MeetingEndDetector::reset()
{
    phase = Phase::listening();
    silenceMultiplier = 1.0;
    appClosedStreak = 0;
}

double MeetingEndDetector::keepRecording()
{
    phase = Phase::listening();
    // Each call doubles the silence required, to 2, 4, then 8 times the policy's, until reset().
    // The streak is kept, so a closed app need not be confirmed again.
    silenceMultiplier *= 2;
    return silenceMultiplier;
}

} // namespace talvo::capture
