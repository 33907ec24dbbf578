#pragma once

// The rolling summary of a recording shown beside the live transcript: made
// on the device when its language model is there, by the CRM service
// otherwise, after enough new final segments and never more often than the
// session allows. One run at a time.

#include "Talvo_Desk/Session/SessionTasks.h"

#include "MeetingCapture/Summary/LiveSummarizer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace talvo::desk {

class MeetingSession;

class SessionLiveSummary {
public:
    struct Digest {
        QString headline;
        QStringList points;
        friend bool operator==(const Digest&, const Digest&) = default;
    };

    explicit SessionLiveSummary(MeetingSession& owner) : owner_(owner) {}

    // For the recording `sessionID`, when the user wants a live summary.
    void start(const QString& sessionID);
    // After a new final segment; dropped while a run is under way.
    void request();
    // At the end of live transcription: the runs are cancelled and the summariser goes.
    void stop();
    // A new recording: the last digest is forgotten without notice.
    void forget() { digest_.reset(); }
    // True when a digest was shown.
    bool clear();

    const std::optional<Digest>& digest() const { return digest_; }
    bool hasSummarizer() const { return summarizer_ != nullptr; }

private:
    QCoro::Task<> prepare(QString sessionID, CancellationToken token);
    QCoro::Task<> run(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                      WorkCompletion done);

    MeetingSession& owner_;
    std::optional<Digest> digest_;
    std::shared_ptr<capture::LiveSummarizer> summarizer_;
    std::optional<SessionTaskSlot> summarizerTask_;
    std::optional<SessionTaskSlot> digestTask_;
};

} // namespace talvo::desk
