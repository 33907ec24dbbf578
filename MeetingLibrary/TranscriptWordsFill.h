#pragma once

// The words of the transcripts that a store indexed before it kept their
// words (MeetingTextIndex.h), added on a thread of its own over a connection
// of its own once the app is up: a batch per transaction, so that the
// opening does not read every transcript before the tray icon, a save of the
// store waits at most for the batch or merge step at hand (the words table's
// automatic merging off meanwhile, put back at the end or at a stop, and by
// the next opening after a crash), and a quit or a crash keeps every batch
// done, the next start going on from there. The search stays right
// meanwhile: it reads through the transcripts not yet done. Made and ended
// on the main thread.

#include "MeetingLibrary/MeetingTextIndex.h"

#include <QString>

#include <atomic>
#include <thread>

namespace talvo::library {

class TranscriptWordsFill {
public:
    // Starts at once; with nothing to do the thread ends at its first batch.
    explicit TranscriptWordsFill(QString storePath, textindex::WordsFillBatch batch = {});
    // Stops the thread after the transcript at hand and waits for it.
    ~TranscriptWordsFill();
    TranscriptWordsFill(const TranscriptWordsFill&) = delete;
    TranscriptWordsFill& operator=(const TranscriptWordsFill&) = delete;

    // Waits until the thread ends by itself: the words table complete, or a
    // failure logged (the next start tries again).
    void wait();
    // Once wait() has returned: whether the table holds every transcript.
    bool completed() const { return completed_.load(); }

private:
    void run(const QString& storePath, textindex::WordsFillBatch batch);

    std::atomic<bool> stop_{false};
    std::atomic<bool> completed_{false};
    std::thread thread_;
};

} // namespace talvo::library
