#pragma once

// The rolling summary of a meeting being recorded: one headline of what is
// being talked about now and up to five points raised so far. It works
// incrementally: every run gets the previous digest and only the transcript
// lines that arrived since the last accepted one, and asks a generator to
// update it. The remote generator (the CRM service's live digest, handed in
// by the meeting session) is tried first; the on-device language model is the
// fallback, or the only generator when there is no remote one. Linux has no
// on-device model, so there the remote generator is the one that works.
//
// The summariser decides itself whether a run is due (enough new lines, the
// least interval, one run at a time, a pause after a failure): the caller may
// ask as often as it likes. It lives on the thread that made it and is used
// only there; runs interleave only where they await their generator.

#include "Models/Meeting/TranscriptRecords.h"
#include "Platform/LanguageModel/OnDeviceLanguageModel.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::capture {

// The headline and points a digest is built from, as read by the prompt and
// remote-input builders.
struct LiveSummarizerDigestSnapshot {
    QString headline;
    QStringList points;
};

// What the remote generator receives.
struct RemoteDigestInput {
    struct Line {
        std::optional<QString> speaker;
        QString text;
        friend bool operator==(const Line&, const Line&) = default;
    };
    std::optional<QString> previousHeadline;
    QStringList previousPoints;
    QList<Line> lines;

    // The previous digest (when there is one) and one line per segment.
    static RemoteDigestInput make(const std::optional<LiveSummarizerDigestSnapshot>& previous,
                                  const QList<meeting::TranscriptSegment>& lines);
    friend bool operator==(const RemoteDigestInput&, const RemoteDigestInput&) = default;
};

// How much new text a run needs, and how far the accepted digest reaches.
struct DigestGate {
    int minimumNewSegments = 1;
    double coveredThrough = 0; // seconds on the recording's timeline

    struct Pending {
        QList<meeting::TranscriptSegment> lines; // cut to the character budget
        double coverage = 0;                     // reaches the newest new line, even when older ones were cut
    };
    // The lines that end after the coverage and are not blank; nothing when
    // fewer than `minimumNewSegments` of them exist.
    std::optional<Pending> pendingLines(const QList<meeting::TranscriptSegment>& segments) const;
};

class LiveSummarizer {
public:
    struct Digest {
        QString headline;
        QStringList points; // at most five
        double coveredThrough = 0;

        LiveSummarizerDigestSnapshot snapshot() const { return {headline, points}; }
        friend bool operator==(const Digest&, const Digest&) = default;
    };

    // The on-device model's check: available, or the localised reason why not.
    struct Availability {
        bool available = false;
        QString reason;

        static Availability makeAvailable() { return {true, {}}; }
        static Availability unavailable(QString reason) { return {false, std::move(reason)}; }
        friend bool operator==(const Availability&, const Availability&) = default;
    };

    struct Generated {
        QString headline;
        QStringList points;
    };
    // The remote generator: asks the service to update the digest. Throws on failure.
    using RemoteGenerator = std::function<QCoro::Task<Generated>(RemoteDigestInput)>;

    static constexpr double defaultMinimumInterval = 120;
    static constexpr double retryPause = 30;
    static constexpr int characterBudget = 3000;
    static constexpr int maximumPoints = 5;

    LiveSummarizer(int minimumNewSegments, double minimumInterval, RemoteGenerator remote, bool onDeviceAvailable,
                   std::shared_ptr<platform::OnDeviceLanguageModel> model, const Clock& clock = Clock::system());

    // The on-device model's availability, read off the calling thread.
    static QCoro::Task<Availability> onDeviceAvailability(std::shared_ptr<platform::OnDeviceLanguageModel> model);
    static Availability availability(const platform::OnDeviceLanguageModel& model);
    static Availability describe(const platform::LanguageModelAvailability& availability);

    // A new digest from the speaker turns of the meeting so far, or nothing
    // when no run was due, the run was dropped (reset or `cancel`), or it
    // gave nothing usable. A returned digest is also kept as the latest.
    QCoro::Task<std::optional<Digest>> summarize(QList<meeting::TranscriptSegment> turns,
                                                 CancellationToken cancel = {});
    // Forgets the digest and the coverage; a run in flight is dropped when it ends.
    void reset();

    const std::optional<Digest>& latest() const { return latest_; }
    bool isGenerating() const { return isGenerating_; }

    // Pure pieces, public for the tests and the remote generator.
    static QString instructions();
    static QString prompt(const std::optional<LiveSummarizerDigestSnapshot>& previous,
                          const QList<meeting::TranscriptSegment>& lines);
    static QList<meeting::TranscriptSegment> budgetedLines(const QList<meeting::TranscriptSegment>& lines);
    static QString cleanedLine(const QString& line);
    static Generated parsePlainDigest(const QString& text);
    static std::optional<Digest> normalizedDigest(const QString& headline, const QStringList& points,
                                                  double coveredThrough);
    // Appended to the prompt when the model's shaped answer could not be read.
    static QString plainTextRequest();

private:
    QCoro::Task<Generated> generate(std::optional<Digest> previous, QList<meeting::TranscriptSegment> lines,
                                    CancellationToken cancel);
    QCoro::Task<Generated> generateOnDevice(std::optional<Digest> previous, QList<meeting::TranscriptSegment> lines,
                                            CancellationToken cancel);
    void endRun();

    DigestGate gate_;
    std::optional<Digest> latest_;
    bool isGenerating_ = false;
    qint64 revision_ = 0;
    std::optional<Date> retryAfter_;
    std::optional<Date> lastRunEndedAt_;
    double minimumInterval_ = defaultMinimumInterval;
    RemoteGenerator remote_;
    bool onDeviceAvailable_ = false;
    std::shared_ptr<platform::OnDeviceLanguageModel> model_;
    const Clock* clock_;
};

} // namespace talvo::capture
