/*
 * Makes a rolling digest of the transcript and announces it when it changes. start launches
 * prepare, which builds the summariser and asks for a first run; later calls to request each start
 * at most one run. The two task slots carry the cancellation, and after a wait the coroutines
 * check that the object, the token and the recording still stand before they touch state.
 */
#include "Talvo_Desk/Session/SessionLiveSummary.h"

#include <QPointer>

namespace talvo::desk {

SessionLiveSummary::SessionLiveSummary(const Clock& clock, SessionProgress progress, Sources sources, QObject* parent)
    : QObject(parent), clock_(clock), progress_(progress), sources_(std::move(sources))
{
}

void SessionLiveSummary::start(const QString& sessionID)
{
    if (!sources_.enabled || !sources_.enabled())
        return;
    summarizerTask_.emplace();
    prepare(sessionID, summarizerTask_->cancel.token());
}

QCoro::Task<> SessionLiveSummary::prepare(QString sessionID, CancellationToken token)
{
    QPointer<SessionLiveSummary> self(this);
    auto model = sources_.languageModel;
    bool onDevice = false;
    if (model) {
        auto checking = capture::LiveSummarizer::onDeviceAvailability(model);
        onDevice = (co_await checking).available;
    }
    // The availability check may outlast the recording or this object. `self` is tested first
    // because progress_ is a member.
    if (!self || token.isCancelled() || !progress_.isCurrent(sessionID))
        co_return;
    capture::LiveSummarizer::RemoteGenerator remote = sources_.remote ? sources_.remote() : nullptr;
    if (!onDevice && !remote)
        co_return; // no way to make a digest: this recording has none
    summarizer_ = std::make_shared<capture::LiveSummarizer>(segmentGate, minimumInterval, std::move(remote), onDevice,
                                                            model, clock_);
    // Requests made while prepare was waiting were dropped for want of a summariser, so the
    // segments of that time are taken up now.
    request();
}

void SessionLiveSummary::request()
{
    // One run at a time: a request during a run is dropped, the next final segment asks again.
    if (!summarizer_ || !progress_.isRecording() || digestTask_)
        return;
    digestTask_.emplace();
    // The run holds its own share of the summariser, so stop can reset the member during a run.
    run(summarizer_, digestTask_->cancel.token(), digestTask_->done);
}

QCoro::Task<> SessionLiveSummary::run(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                                      WorkCompletion done)
{
    QPointer<SessionLiveSummary> self(this);
    auto running = summarizer->summarize(sources_.turns(), token);
    const auto digest = co_await running;
    done.markFinished();
    // A cancelled run leaves digestTask_ alone, as it may already belong to a newer run.
    if (!self || token.isCancelled())
        co_return;
    digestTask_.reset();
    if (!digest || !progress_.isRecording())
        co_return;
    Digest published{digest->headline, digest->points};
    if (digest_ == published)
        co_return;
    digest_ = std::move(published);
    Q_EMIT digestChanged();
}

// The digest already made is left in place; clear or forget removes it.
void SessionLiveSummary::stop()
{
    cancelSlot(digestTask_);
    cancelSlot(summarizerTask_);
    summarizer_.reset();
}

void SessionLiveSummary::clear()
{
    if (!digest_)
        return;
    digest_.reset();
    Q_EMIT digestChanged();
}

} // namespace talvo::desk

#include "moc_SessionLiveSummary.cpp"
