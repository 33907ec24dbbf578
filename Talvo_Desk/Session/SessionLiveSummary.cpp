#include "Talvo_Desk/Session/SessionLiveSummary.h"

#include "Talvo_Desk/Session/MeetingSession.h"

#include <QPointer>

namespace talvo::desk {

void SessionLiveSummary::start(const QString& sessionID)
{
    const auto& enabled = owner_.deps_.liveSummaryEnabled;
    if (!enabled || !enabled())
        return;
    summarizerTask_.emplace();
    prepare(sessionID, summarizerTask_->cancel.token());
}

QCoro::Task<> SessionLiveSummary::prepare(QString sessionID, CancellationToken token)
{
    QPointer<MeetingSession> self(&owner_);
    auto model = owner_.deps_.languageModel;
    bool onDevice = false;
    if (model) {
        auto checking = capture::LiveSummarizer::onDeviceAvailability(model);
        onDevice = (co_await checking).available;
    }
    if (!self || token.isCancelled() || !owner_.isCurrent(sessionID))
        co_return;
    if (!onDevice && !owner_.remoteDigest)
        co_return; // no way to make a digest: this recording has none
    summarizer_ = std::make_shared<capture::LiveSummarizer>(MeetingSession::digestSegmentGate,
                                                            MeetingSession::digestMinimumInterval, owner_.remoteDigest,
                                                            onDevice, model, owner_.clock_);
    request();
}

void SessionLiveSummary::request()
{
    // One run at a time: a request during a run is dropped, the next final segment asks again.
    if (!summarizer_ || owner_.state() != MeetingSession::State::recording || digestTask_)
        return;
    digestTask_.emplace();
    run(summarizer_, digestTask_->cancel.token(), digestTask_->done);
}

QCoro::Task<> SessionLiveSummary::run(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                                      WorkCompletion done)
{
    QPointer<MeetingSession> self(&owner_);
    auto running = summarizer->summarize(owner_.transcriptTurns(), token);
    const auto digest = co_await running;
    done.markFinished();
    if (!self || token.isCancelled())
        co_return;
    digestTask_.reset();
    if (!digest || owner_.state() != MeetingSession::State::recording)
        co_return;
    Digest published{digest->headline, digest->points};
    if (digest_ == published)
        co_return;
    digest_ = std::move(published);
    Q_EMIT owner_.liveDigestChanged();
}

void SessionLiveSummary::stop()
{
    cancelSlot(digestTask_);
    cancelSlot(summarizerTask_);
    summarizer_.reset();
}

bool SessionLiveSummary::clear()
{
    if (!digest_)
        return false;
    digest_.reset();
    return true;
}

} // namespace talvo::desk
