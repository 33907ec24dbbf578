#pragma once

// The rolling summary of a recording shown beside the live transcript: made
// on the device when its language model is there, by the CRM service
// otherwise, after enough new final segments and never more often than the
// session allows. One run at a time. Main thread only.

#include "MeetingCapture/Summary/LiveSummarizer.h"
#include "Talvo_Desk/Session/SessionTasks.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

class SessionLiveSummary final : public QObject {
    Q_OBJECT

public:
    // The summary runs after this many new final segments, at most this often (seconds).
    static constexpr int segmentGate = 6;
    static constexpr double minimumInterval = 120;

    struct Digest {
        QString headline;
        QStringList points;
        friend bool operator==(const Digest&, const Digest&) = default;
    };

    // Where the summaries come from and what they summarise.
    struct Sources {
        // The on-device language model; none: only the remote digest.
        std::shared_ptr<platform::OnDeviceLanguageModel> languageModel;
        // Whether the user wants a live summary, read once per recording.
        std::function<bool()> enabled;
        // The CRM service's digest, read as a recording's summariser is made; none: no remote digest.
        std::function<capture::LiveSummarizer::RemoteGenerator()> remote;
        // The recording's transcript as it stands.
        std::function<QList<meeting::TranscriptSegment>()> turns;
    };

    SessionLiveSummary(const Clock& clock, SessionProgress progress, Sources sources, QObject* parent = nullptr);

    // For the recording `sessionID`, when the user wants a live summary.
    void start(const QString& sessionID);
    // After a new final segment; dropped while a run is under way.
    void request();
    // At the end of live transcription: the runs are cancelled and the summariser goes.
    void stop();
    // A new recording: the last digest is forgotten without notice.
    void forget() { digest_.reset(); }
    // A discarded recording: the digest shown goes.
    void clear();

    const std::optional<Digest>& digest() const { return digest_; }
    bool hasSummarizer() const { return summarizer_ != nullptr; }

Q_SIGNALS:
    void digestChanged();

private:
    QCoro::Task<> prepare(QString sessionID, CancellationToken token);
    QCoro::Task<> run(std::shared_ptr<capture::LiveSummarizer> summarizer, CancellationToken token,
                      WorkCompletion done);

    const Clock& clock_;
    SessionProgress progress_;
    Sources sources_;
    std::optional<Digest> digest_;
    std::shared_ptr<capture::LiveSummarizer> summarizer_;
    std::optional<SessionTaskSlot> summarizerTask_;
    std::optional<SessionTaskSlot> digestTask_;
};

} // namespace talvo::desk
