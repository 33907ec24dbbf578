/*
 * Lets tests drive the coach's parts without a real meeting or a real run. The session and run
 * doubles keep their state in public fields, and most overrides just hand those back, so a test
 * sets a field and the part under test sees it on its next read. Transcript text goes in through
 * say(), which fills the segment and arrival lists together and then calls the registered
 * observer. The signal counter sits beside them and counts what a QObject part emits from the
 * moment the counter is built.
 */
#pragma once

// Test doubles of the in-call coach: the meeting session as a test scripts it
// and the run as a part of the coach reads it.

#include "Talvo_Desk/Copilot/CopilotRunView.h"
#include "Talvo_Desk/Copilot/CopilotSession.h"

#include <QObject>

#include <functional>

namespace talvo::desk::testing {

// The meeting session as a test scripts it.
class ScriptedCopilotSession final : public CopilotSession {
public:
    RecordingPhase sessionState = RecordingPhase::recording;
    std::optional<Date> started;
    QList<meeting::CapturedSegment> segmentList;
    // Runs parallel to segmentList: the entry at index i is when segment i arrived. say() appends
    // to both, so a test that fills one list by hand has to fill the other too.
    QList<Date> arrivals;
    std::optional<meeting::CapturedSegment> volatileSegment;
    bool liveTranscribing = true;
    std::optional<QString> linkedDeal;
    std::optional<capture::DetectedMeeting> meeting;
    std::optional<QString> noteTemplate;
    bool noteTemplateByHand = false;
    std::function<void()> transcriptObserver;

    RecordingPhase state() const override { return sessionState; }
    std::optional<Date> startedAt() const override { return started; }
    const QList<meeting::CapturedSegment>& segments() const override { return segmentList; }
    const QList<Date>& segmentArrivals() const override { return arrivals; }
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override { return volatileSegment; }
    bool isLiveTranscribing() const override { return liveTranscribing; }
    std::optional<QString> linkedDealID() const override { return linkedDeal; }
    std::optional<capture::DetectedMeeting> sourceMeeting() const override { return meeting; }
    std::optional<QString> templateKey() const override { return noteTemplate; }
    bool templateChosenByHand() const override { return noteTemplateByHand; }
    void setTemplateKey(const QString& key) override { noteTemplate = key; }
    void linkDeal(const std::optional<QString>& id, const std::optional<QString>&) override
    {
        // Outside the recording phase the link is dropped without a word, so a caller learns the
        // outcome only by reading linkedDealID(). A null id while recording clears the link. The
        // second argument is ignored.
        if (sessionState == RecordingPhase::recording)
            linkedDeal = id;
    }
    // Holds one observer; a later call replaces the earlier one.
    void setOnTranscriptChanged(std::function<void()> callback) override { transcriptObserver = std::move(callback); }

    void say(meeting::SpeakerTrack track, const QString& text, Date at, double start)
    {
        meeting::CapturedSegment segment;
        segment.track = track;
        segment.text = text;
        segment.start = start;
        // Each scripted segment lasts two seconds: one that starts at 4 ends at 6. Starts closer
        // together than that give overlapping segments.
        segment.end = start + 2;
        segmentList.append(segment);
        arrivals.append(at);
        // Comes after both appends, so an observer that reads the session back finds the new
        // segment and its arrival. The check is needed because calling an empty std::function
        // throws.
        if (transcriptObserver)
            transcriptObserver();
    }
};

// The run as a test sets it, for a part built on its own.
class ScriptedRunView final : public CopilotRunView {
public:
    Date at;
    coach::CopilotState coachState{true};
    std::optional<coach::CopilotRun> currentRun;
    // Tests raise this to end the run from a part's point of view: an answer to a question asked
    // under 1 is stale once this reads 2.
    qint64 runGeneration = 1;
    bool recording = true;
    bool stoppedForAccountChange = false;
    bool choice = true;
    bool coachActive = true;
    bool liveTranscription = true;
    bool zefGate = false;
    std::optional<coach::CopilotUnavailableReason> unavailable;
    std::optional<coach::CopilotAvailability> availabilityValue;
    coach::CopilotLanguage language = coach::CopilotLanguage::it;
    std::optional<QString> email = QStringLiteral("io@talvo.it");
    bool proposeDeal = true;
    coach::ObjectionCardSet cards = coach::ObjectionCardSet::builtIn();
    coach::CopilotDealLink link;
    std::optional<QString> title;
    coach::CallObjectiveProgress progress;
    QString scope = QStringLiteral("none:none");
    bool gateUnavailable = false;
    std::function<Date()> clockNow;

    // A set clockNow wins over the fixed instant in at, which serves tests that need no moving
    // time.
    Date now() const override { return clockNow ? clockNow() : at; }
    // Handed out by reference, like the other const& getters here, so a later change to the field
    // shows through a reference the caller already holds.
    const coach::CopilotState& state() const override { return coachState; }
    const std::optional<coach::CopilotRun>& run() const override { return currentRun; }
    qint64 generation() const override { return runGeneration; }
    bool isRecording() const override { return recording; }
    bool isStoppedForAccountChange() const override { return stoppedForAccountChange; }
    bool effectiveChoice() const override { return choice; }
    bool isCoachActive() const override { return coachActive; }
    bool liveTranscriptionWorks() const override { return liveTranscription; }
    bool isZefGateActive() const override { return zefGate; }
    std::optional<coach::CopilotUnavailableReason> unavailableReason() const override { return unavailable; }
    const std::optional<coach::CopilotAvailability>& availability() const override { return availabilityValue; }
    coach::CopilotLanguage callLanguage() const override { return language; }
    std::optional<QString> currentEmail() const override { return email; }
    bool proposeDealFromCalendar() const override { return proposeDeal; }
    const coach::ObjectionCardSet& objectionCards() const override { return cards; }
    const coach::CopilotDealLink& dealLink() const override { return link; }
    const std::optional<QString>& calendarTitle() const override { return title; }
    const coach::CallObjectiveProgress& objectiveProgress() const override { return progress; }
    QString objectiveScope() const override { return scope; }
    bool lastGateUnavailable() const override { return gateUnavailable; }
};

// How often a signal was sent since it was made.
class CopilotSignalCount {
public:
    template <class Object, class Signal>
    CopilotSignalCount(Object* sender, Signal signal)
    {
        // No context object is given, so the lambda runs directly in the emitting thread and the
        // connection lives until it is cut or the sender dies. count_ is a plain int, so the
        // signal must be emitted on the thread that reads it.
        connection_ = QObject::connect(sender, signal, [this] { ++count_; });
    }
    // The lambda holds this, so the connection must not outlive the counter. If the sender is
    // already gone, disconnecting does nothing.
    ~CopilotSignalCount() { QObject::disconnect(connection_); }
    // A copy would share the connection handle while the lambda kept raising the first object's
    // count, and the copy's destructor would cut the connection for both. Deleting the copy also
    // rules out moves.
    CopilotSignalCount(const CopilotSignalCount&) = delete;
    CopilotSignalCount& operator=(const CopilotSignalCount&) = delete;
    int count() const { return count_; }

private:
    QMetaObject::Connection connection_;
    int count_ = 0;
};

} // namespace talvo::desk::testing
