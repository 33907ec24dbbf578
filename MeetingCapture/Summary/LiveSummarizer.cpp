/*
 * Turns the growing transcript into a digest, one coroutine run at a time. summarize() decides
 * whether a run may start, awaits a generator, then accepts, rejects or drops the result.
 * generate() tries the remote generator and falls back to generateOnDevice(), which asks for a
 * shaped answer first and plain text second. Failures travel up as exceptions and end in
 * summarize(), which returns nothing. Runs resume on this object's members after each await, so
 * the object must outlive them.
 */
#include "MeetingCapture/Summary/LiveSummarizer.h"

#include "Support/Log.h"
#include "Support/Texts.h"

#include "Support/Async/ThreadEvent.h"

#include <QRunnable>
#include <QThreadPool>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcLiveSummarizer, "LiveSummarizer")

namespace {

// An exception_ptr cannot be inspected, so it is rethrown to recover its type. `error` must not be
// null: rethrowing a null pointer is undefined.
QString describeError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const platform::LanguageModelError& e) {
        return e.detail();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("errore sconosciuto");
    }
}

// Leaves a generator once the token is cancelled. summarize() tests the token before the error, so
// this is not logged as a failure and starts no retry pause.
class Cancelled : public std::runtime_error {
public:
    Cancelled() : std::runtime_error("annullato") {}
};

} // namespace

// `clock` is kept by address and must outlive the summarizer. The `>= 0` test also turns a NaN
// interval into 0.
LiveSummarizer::LiveSummarizer(int minimumNewSegments, double minimumInterval, RemoteGenerator remote,
                               bool onDeviceAvailable, std::shared_ptr<platform::OnDeviceLanguageModel> model,
                               const Clock& clock)
    : minimumInterval_(minimumInterval >= 0 ? minimumInterval : 0)
    , remote_(std::move(remote))
    , onDeviceAvailable_(onDeviceAvailable)
    , model_(std::move(model))
    , clock_(&clock)
{
    gate_.minimumNewSegments = std::max(minimumNewSegments, 1);
}

LiveSummarizer::Availability LiveSummarizer::availability(const platform::OnDeviceLanguageModel& model)
{
    return describe(model.availability());
}

LiveSummarizer::Availability LiveSummarizer::describe(const platform::LanguageModelAvailability& availability)
{
    using Reason = platform::LanguageModelAvailability::Reason;
    switch (availability.reason) {
    case Reason::none:
        return Availability::makeAvailable();
    case Reason::deviceNotEligible:
        return Availability::unavailable(text("capture.summary.unavailable.deviceNotEligible"));
    case Reason::intelligenceOff:
        return Availability::unavailable(text("capture.summary.unavailable.appleIntelligenceOff"));
    case Reason::modelNotReady:
        return Availability::unavailable(text("capture.summary.unavailable.modelNotReady"));
    case Reason::other:
        break;
    }
    return Availability::unavailable(text("capture.summary.unavailable.unknown"));
}

QCoro::Task<LiveSummarizer::Availability>
LiveSummarizer::onDeviceAvailability(std::shared_ptr<platform::OnDeviceLanguageModel> model)
{
    // The check may touch the system's model store: off the caller's thread,
    // at low priority. The texts are looked up back here.
    struct Outcome {
        ThreadEvent done;
        platform::LanguageModelAvailability value;
    };
    // Shared by the pool job and this coroutine, so the job still has valid memory to write to if
    // the coroutine is destroyed while waiting. The value is stored before `done` is set, so the
    // waiter reads a finished one.
    auto outcome = std::make_shared<Outcome>();
    QThreadPool::globalInstance()->start(QRunnable::create([outcome, model] {
                                             outcome->value = model->availability();
                                             outcome->done.set();
                                         }),
                                         QThread::LowPriority);
    co_await outcome->done.wait();
    co_return describe(outcome->value);
}

void LiveSummarizer::reset()
{
    // A run in flight compares this number with its own copy after its await and drops its result.
    // isGenerating_ is left alone: no new run starts until the old one has ended.
    ++revision_;
    retryAfter_.reset();
    lastRunEndedAt_.reset();
    gate_.coveredThrough = 0;
    latest_.reset();
}

// Each exit after isGenerating_ is set must pass through here, or later calls would all return
// nothing. The minimum interval counts from this moment, after failed and dropped runs too.
void LiveSummarizer::endRun()
{
    isGenerating_ = false;
    lastRunEndedAt_ = clock_->now();
}

QCoro::Task<std::optional<LiveSummarizer::Digest>> LiveSummarizer::summarize(QList<meeting::TranscriptSegment> turns,
                                                                             CancellationToken cancel)
{
    if (isGenerating_ || cancel.isCancelled())
        co_return std::nullopt;
    const Date now = clock_->now();
    // Both waits must be over. With an interval of 120, a run failing at second 100 sets
    // retryAfter_ to 130, yet the next can start only at 220; the pause decides only for intervals
    // under 30.
    if (retryAfter_ && now < *retryAfter_)
        co_return std::nullopt;
    if (lastRunEndedAt_ && now.secondsSince(*lastRunEndedAt_) < minimumInterval_)
        co_return std::nullopt;
    auto pending = gate_.pendingLines(turns);
    if (!pending)
        co_return std::nullopt;

    // Nothing is awaited between the test of this flag and here, so two calls cannot both get
    // through.
    isGenerating_ = true;
    const qint64 revision = revision_;
    // A copy, because reset() may clear latest_ during the await.
    const std::optional<Digest> previous = latest_;
    std::optional<Generated> generated;
    std::exception_ptr error;
    try {
        generated = co_await generate(previous, pending->lines, cancel);
    } catch (...) {
        error = std::current_exception();
    }

    // Tested before the error, so a dropped run changes neither the digest, the coverage nor the
    // retry time.
    if (revision != revision_ || cancel.isCancelled()) {
        endRun();
        co_return std::nullopt;
    }
    if (error) {
        // The clock is read again because the await may have been long. Coverage stays put, so the
        // same lines are still pending for the next run.
        retryAfter_ = clock_->now().addingSeconds(retryPause);
        qCCritical(lcLiveSummarizer, "Riassunto live non generato: %s", qUtf8Printable(describeError(error)));
        endRun();
        co_return std::nullopt;
    }
    auto digest = normalizedDigest(generated->headline, generated->points, pending->coverage);
    if (!digest) {
        retryAfter_ = clock_->now().addingSeconds(retryPause);
        qCCritical(lcLiveSummarizer, "Riassunto live vuoto, digest precedente mantenuto");
        endRun();
        co_return std::nullopt;
    }
    retryAfter_.reset();
    // Coverage never moves back, and it advances only together with an accepted digest; otherwise
    // lines would be skipped without being summarised.
    gate_.coveredThrough = std::max(pending->coverage, gate_.coveredThrough);
    latest_ = digest;
    endRun();
    co_return digest;
}

QCoro::Task<LiveSummarizer::Generated> LiveSummarizer::generate(std::optional<Digest> previous,
                                                                QList<meeting::TranscriptSegment> lines,
                                                                CancellationToken cancel)
{
    if (remote_) {
        std::optional<LiveSummarizerDigestSnapshot> snapshot;
        if (previous)
            snapshot = previous->snapshot();
        std::exception_ptr error;
        try {
            co_return co_await remote_(RemoteDigestInput::make(snapshot, lines));
        } catch (...) {
            // co_await is not allowed inside a handler, so the error is carried out of it before
            // the fallback runs.
            error = std::current_exception();
        }
        // Without this check a cancelled run would still start the on-device model.
        if (cancel.isCancelled())
            throw Cancelled();
        if (!onDeviceAvailable_)
            std::rethrow_exception(error);
        qCCritical(lcLiveSummarizer, "Riassunto dal CRM non arrivato, uso il modello del Mac: %s",
                   qUtf8Printable(describeError(error)));
    }
    co_return co_await generateOnDevice(std::move(previous), std::move(lines), cancel);
}

QCoro::Task<LiveSummarizer::Generated> LiveSummarizer::generateOnDevice(std::optional<Digest> previous,
                                                                        QList<meeting::TranscriptSegment> lines,
                                                                        CancellationToken cancel)
{
    if (!model_)
        throw platform::LanguageModelError(platform::LanguageModelError::Kind::unavailable,
                                           QStringLiteral("nessun modello linguistico sul dispositivo"));
    std::optional<LiveSummarizerDigestSnapshot> snapshot;
    if (previous)
        snapshot = previous->snapshot();
    const QString request = prompt(snapshot, lines);
    const platform::GenerationOptions options;
    const platform::DigestSchema schema{
        QStringLiteral("Una sola frase, al massimo dodici parole, su di cosa si sta parlando adesso."),
        QStringLiteral("I punti emersi finora: frasi brevi, concrete, senza preamboli."), 1, maximumPoints};
    try {
        const auto answer = co_await model_->generateDigest(instructions(), request, schema, options);
        co_return Generated{answer.headline, answer.points};
    } catch (const platform::LanguageModelError& error) {
        // Only an unreadable shaped answer earns a second attempt; other failures go straight to
        // the caller.
        if (error.kind() != platform::LanguageModelError::Kind::decodingFailure || cancel.isCancelled())
            throw;
    }
    if (cancel.isCancelled())
        throw Cancelled();
    // Same request with the plain-text instruction added on a new line. A failure here is not
    // caught and ends the run.
    const QString answer =
        co_await model_->respond(instructions(), request + QLatin1Char('\n') + plainTextRequest(), options);
    co_return parsePlainDigest(answer);
}

} // namespace talvo::capture
