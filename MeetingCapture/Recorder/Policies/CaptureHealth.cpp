/*
 * Folds the recorder's updates into the status kept for the interface and derives the issue lists
 * from it. apply() first lets the event move the stall and restart flags, then copies the totals
 * from the record. The flags carry over from one update to the next, so updates must be applied in
 * the order they happened.
 */
#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"

#include <algorithm>

namespace talvo::capture {

using meeting::allSpeakerTracks;
using meeting::SpeakerTrack;

bool CaptureHealth::isHealthy() const
{
    return std::all_of(allSpeakerTracks.begin(), allSpeakerTracks.end(), [this](SpeakerTrack track) {
        const TrackHealth& health = (*this)[track];
        // An inactive track is not stalled, but its earlier errors still count.
        return !health.isStalled() && health.writeErrors == 0 && health.conversionErrors == 0;
    });
}

void CaptureHealthStatus::apply(const CaptureHealthUpdate& update, Date now)
{
    using Kind = CaptureHealthEvent::Kind;
    const CaptureHealthEvent& event = update.event;
    switch (event.kind) {
    // Clears the flags of an earlier recording, then goes on to the copy below, so the totals in
    // this update still arrive.
    case Kind::started:
        *this = CaptureHealthStatus();
        break;
    case Kind::stopped:
        // The status stays at its defaults whatever the last record says.
        *this = CaptureHealthStatus();
        return;
    case Kind::systemWillSleep:
    case Kind::systemDidWake:
    case Kind::writeFailing:
    case Kind::silenceInserted:
        break; // their effect arrives with the counters below
    case Kind::trackStalled:
    case Kind::trackInterrupted:
    case Kind::trackRestarted:
    case Kind::trackRestartFailed:
    case Kind::trackRecovered: {
        // Without a track no flag moves, yet the totals are still copied.
        if (!event.track)
            break;
        Track& track = (*this)[*event.track];
        // Negative silence counts as 0, so a stall never begins after `now`.
        if (event.kind == Kind::trackStalled) {
            // The first report of a stall dates it; later ones of the same stall do not move it.
            if (!track.stalledSince)
                track.stalledSince = now.addingSeconds(-std::max(event.seconds, 0.0));
            track.restarting = true;
        } else if (event.kind == Kind::trackInterrupted) {
            // An earlier restartFailed stays set and keeps outranking this in issues() until a
            // restart, a recovery or a reset clears it.
            track.restarting = true;
        } else if (event.kind == Kind::trackRestarted) {
            // stalledSince stays: after a restart the track is still listed as stalled until
            // trackRecovered arrives.
            track.restarting = false;
            track.restartFailed = false;
        } else if (event.kind == Kind::trackRestartFailed) {
            track.restarting = false;
            track.restartFailed = true;
        } else {
            track.stalledSince.reset();
            track.restarting = false;
            track.restartFailed = false;
        }
        break;
    }
    }

    // The record holds running totals, so they are assigned, not added; 2 write errors and 1
    // conversion error give 3, however often the update is applied.
    for (SpeakerTrack which : allSpeakerTracks) {
        const TrackHealth& health = update.health[which];
        Track& track = (*this)[which];
        track.isActive = health.isActive;
        track.lostWrites = health.writeErrors + health.conversionErrors;
        track.insertedSilence = health.insertedSilence;
    }
}

QList<CaptureHealthIssue> CaptureHealthStatus::issues() const
{
    QList<CaptureHealthIssue> result;
    for (SpeakerTrack which : allSpeakerTracks) {
        const Track& track = (*this)[which];
        if (!track.isActive)
            continue;
        if (track.restartFailed)
            result.append(CaptureHealthIssue::restartFailed(which));
        else if (track.stalledSince)
            result.append(CaptureHealthIssue::stalled(which, *track.stalledSince));
        else if (track.restarting)
            result.append(CaptureHealthIssue::restarting(which));
    }
    // There is no isActive check here: losses and gaps stay listed after a track has gone
    // inactive, and keep isHealthy() false.
    for (SpeakerTrack which : allSpeakerTracks) {
        if ((*this)[which].lostWrites > 0)
            result.append(CaptureHealthIssue::lostWrites(which, (*this)[which].lostWrites));
    }
    for (SpeakerTrack which : allSpeakerTracks) {
        if ((*this)[which].insertedSilence >= 1.0)
            result.append(CaptureHealthIssue::gapFilled(which, (*this)[which].insertedSilence));
    }
    return result;
}

QList<SpeakerTrack> CaptureHealthStatus::degradedTracks() const
{
    QList<SpeakerTrack> result;
    for (SpeakerTrack which : allSpeakerTracks) {
        if ((*this)[which].isDegraded())
            result.append(which);
    }
    return result;
}

} // namespace talvo::capture
