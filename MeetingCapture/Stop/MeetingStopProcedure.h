#pragma once

// The fixed sequence that ends a meeting: stop the recorder (limited), close
// live transcription (limited), build the finished meeting, save it, and
// report what happened at each step. A recorder stop that overruns its limit
// keeps running; the report's `audioFinalization` ends when it really has,
// so the meeting session can hand it to the audio-closing tracker. Every step
// runs, whatever the ones before gave; nothing here blocks the main thread.
//
// The procedure knows nothing of the recorder, the transcription or the
// store: the caller passes them as steps. `Result` is what the recorder's
// stop returns, `Meeting` the finished meeting record.

#include "MeetingCapture/Recorder/RecorderResult.h"
#include "Support/Async/ResumeOn.h"
#include "Support/Async/TimeLimit.h"

#include <QLocale>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace talvo::capture {

// The recorder as the stop procedure sees it: something whose stop drains
// and closes the track files and then returns what was recorded.
class RecorderStopping {
public:
    virtual ~RecorderStopping() = default;
    // Throws when the recorder cannot stop cleanly.
    virtual QCoro::Task<DualTrackRecorderResult> stop() = 0;
};

// How the recorder step ended.
template <class Result>
class RecorderOutcome {
public:
    enum class Kind { stopped, failed, timedOut };

    static RecorderOutcome stopped(Result result) { return RecorderOutcome(Kind::stopped, std::move(result), {}, {}); }
    // Without a text for the log, the log says the description.
    static RecorderOutcome failed(QString description, QString logged = {})
    {
        return RecorderOutcome(Kind::failed, {}, std::move(description), std::move(logged));
    }
    static RecorderOutcome timedOut() { return RecorderOutcome(Kind::timedOut, {}, {}, {}); }

    Kind kind() const { return kind_; }
    // The recorder's stop result, for `stopped`.
    const std::optional<Result>& result() const { return result_; }
    // The error's description, for `failed`.
    const QString& failure() const { return failure_; }
    // The same in Italian, for the log.
    const QString& loggedFailure() const { return loggedFailure_.isEmpty() ? failure_ : loggedFailure_; }

private:
    RecorderOutcome(Kind kind, std::optional<Result> result, QString failure, QString logged)
        : kind_(kind), result_(std::move(result)), failure_(std::move(failure)), loggedFailure_(std::move(logged))
    {
    }

    Kind kind_;
    std::optional<Result> result_;
    QString failure_;
    QString loggedFailure_;
};

enum class LiveTranscriptionOutcome { closed, timedOut };

// How the save ended.
struct SaveOutcome {
    enum class Kind { failed, saved };

    Kind kind = Kind::saved;
    QString failure; // the save error's description, for `failed`

    static SaveOutcome saved() { return {}; }
    static SaveOutcome failedWith(QString description) { return {Kind::failed, std::move(description)}; }
    bool isSaved() const { return kind == Kind::saved; }

    friend bool operator==(const SaveOutcome&, const SaveOutcome&) = default;
};

template <class Result, class Meeting>
struct MeetingStopReport {
    RecorderOutcome<Result> recorder;
    LiveTranscriptionOutcome liveTranscription = LiveTranscriptionOutcome::closed;
    Meeting meeting;
    SaveOutcome save;
    // Ends when the recorder's stop has really returned or thrown.
    WorkCompletion audioFinalization;
};

// What the caller supplies. The two limited steps run as coroutines of their
// own; the other three are called on the main thread, synchronously.
template <class Result, class Meeting>
struct MeetingStopSteps {
    std::function<QCoro::Task<Result>()> stopRecorder;                      // never cancelled
    std::function<QCoro::Task<>(CancellationToken)> closeLiveTranscription; // asked to stop on timeout
    std::function<void()> onLiveTranscriptionTimeout;
    std::function<Meeting(const RecorderOutcome<Result>&, bool liveTranscriptionTimedOut)> makeMeeting;
    std::function<void(const Meeting&)> save; // throws when the meeting cannot be saved
};

// The user-visible text of an error a step threw, or its text in the language
// given (Italian for the log).
QString errorDescription(std::exception_ptr error, std::optional<QLocale::Language> language = std::nullopt);

struct MeetingStopProcedure {
    static constexpr Duration defaultRecorderLimit = std::chrono::seconds(4);
    static constexpr Duration defaultLiveTranscriptionLimit = std::chrono::seconds(15);
    static constexpr Duration budgetMargin = std::chrono::seconds(1);

    struct Limits {
        std::optional<Duration> recorder;
        std::optional<Duration> liveTranscription;
        // The time allowed for the whole procedure, counted from its start
        // (on quit: what is left of the quit window).
        std::optional<Duration> budget;
    };

    // The recorder step's limit: the explicit one; else the budget less the
    // margin, at most the default and never negative; else the default.
    static Duration recorderLimit(const Limits& limits);
    // The live-transcription step's limit, `elapsed` after the start.
    static Duration liveTranscriptionLimit(const Limits& limits, Duration elapsed);

    template <class Result, class Meeting>
    static QCoro::Task<MeetingStopReport<Result, Meeting>>
    perform(const Clock& clock, MeetingStopSteps<Result, Meeting> steps, Limits limits = {});
};

template <class Result, class Meeting>
QCoro::Task<MeetingStopReport<Result, Meeting>>
MeetingStopProcedure::perform(const Clock& clock, MeetingStopSteps<Result, Meeting> steps, Limits limits)
{
    MainThreadHop toMainThread;
    co_await toMainThread;
    const Duration start = clock.continuousNow();

    auto stopRecorder = std::move(steps.stopRecorder);
    // Tasks are named before they are awaited: GCC 12 mishandles temporaries
    // that live across a co_await.
    auto recorderStep =
        TimeLimit::run<Result>(clock, recorderLimit(limits), false,
                               [stopRecorder](CancellationToken) -> QCoro::Task<Result> { return stopRecorder(); });
    TimeLimitRun<Result> recorderRun = co_await recorderStep;

    std::optional<RecorderOutcome<Result>> recorder;
    switch (recorderRun.outcome.kind()) {
    case TimeLimitOutcome<Result>::Kind::finished:
        recorder.emplace(RecorderOutcome<Result>::stopped(std::move(recorderRun.outcome.value())));
        break;
    case TimeLimitOutcome<Result>::Kind::failed:
        recorder.emplace(
            RecorderOutcome<Result>::failed(errorDescription(recorderRun.outcome.failure()),
                                            errorDescription(recorderRun.outcome.failure(), QLocale::Italian)));
        break;
    case TimeLimitOutcome<Result>::Kind::timedOut:
        recorder.emplace(RecorderOutcome<Result>::timedOut());
        break;
    }

    auto close = std::move(steps.closeLiveTranscription);
    auto liveStep = TimeLimit::run<NoResult>(clock, liveTranscriptionLimit(limits, clock.continuousNow() - start), true,
                                             [close](CancellationToken token) -> QCoro::Task<NoResult> {
                                                 auto closing = close(token);
                                                 co_await closing;
                                                 co_return NoResult{};
                                             });
    const TimeLimitRun<NoResult> liveRun = co_await liveStep;
    const bool liveTimedOut = !liveRun.outcome.isFinished();
    if (liveTimedOut && steps.onLiveTranscriptionTimeout)
        steps.onLiveTranscriptionTimeout();

    Meeting meeting = steps.makeMeeting(*recorder, liveTimedOut);
    SaveOutcome save;
    try {
        steps.save(meeting);
    } catch (...) {
        save = SaveOutcome::failedWith(errorDescription(std::current_exception()));
    }

    co_return MeetingStopReport<Result, Meeting>{
        std::move(*recorder), liveTimedOut ? LiveTranscriptionOutcome::timedOut : LiveTranscriptionOutcome::closed,
        std::move(meeting), std::move(save), recorderRun.work};
}

} // namespace talvo::capture
