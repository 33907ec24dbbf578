#pragma once

// What the coach reads and calls of the live meeting session, and the small
// values the coordinator keeps about its tasks and the call's deal.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Date.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

// The meeting session as the coach sees it. Main thread only.
class CopilotSession {
public:
    virtual ~CopilotSession() = default;

    virtual RecordingPhase state() const = 0;
    virtual std::optional<Date> startedAt() const = 0;
    virtual const QList<meeting::CapturedSegment>& segments() const = 0;
    // When each finalised segment arrived, in the order of segments().
    virtual const QList<Date>& segmentArrivals() const = 0;
    virtual std::optional<meeting::CapturedSegment> counterpartVolatile() const = 0;
    virtual bool isLiveTranscribing() const = 0;
    virtual std::optional<QString> linkedDealID() const = 0;
    virtual std::optional<capture::DetectedMeeting> sourceMeeting() const = 0;
    virtual std::optional<QString> templateKey() const = 0;
    virtual bool templateChosenByHand() const = 0;
    // Sets the note template (not by hand) and records the header change.
    virtual void setTemplateKey(const QString& key) = 0;
    // Only while recording.
    virtual void linkDeal(const std::optional<QString>& id, const std::optional<QString>& label) = 0;
    virtual void setOnTranscriptChanged(std::function<void()> callback) = 0;
};

// A task the coordinator started: its identity and the means to cancel it.
class TaskHandle {
public:
    TaskHandle() : source_(std::make_shared<CancellationSource>()) {}

    CancellationToken token() const { return source_->token(); }
    void cancel() const { source_->cancel(); }

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) { return a.source_ == b.source_; }

private:
    std::shared_ptr<CancellationSource> source_;
};

// The deal a step last acted on: not yet seen, seen with no deal, or seen with a deal id.
class LinkedDealMarker {
public:
    static LinkedDealMarker notYetSeen() { return {}; }
    static LinkedDealMarker seen(std::optional<QString> dealID)
    {
        LinkedDealMarker marker;
        marker.seen_ = true;
        marker.dealID_ = std::move(dealID);
        return marker;
    }

    bool isSeen() const { return seen_; }
    // A marker not yet seen matches no deal at all.
    bool matches(const std::optional<QString>& dealID) const { return seen_ && dealID_ == dealID; }

    friend bool operator==(const LinkedDealMarker&, const LinkedDealMarker&) = default;

private:
    bool seen_ = false;
    std::optional<QString> dealID_;
};

} // namespace talvo::desk
