#include "MeetingLibrary/TranscriptWordsFill.h"

#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

namespace talvo::library {

TranscriptWordsFill::TranscriptWordsFill(QString storePath, textindex::WordsFillBatch batch)
    : thread_([this, path = std::move(storePath), batch] { run(path, batch); })
{
}

TranscriptWordsFill::~TranscriptWordsFill()
{
    stop_.store(true);
    wait();
}

void TranscriptWordsFill::wait()
{
    if (thread_.joinable())
        thread_.join();
}

void TranscriptWordsFill::run(const QString& storePath, textindex::WordsFillBatch batch)
{
    std::optional<sqlite::Connection> connection;
    try {
        connection = sqlite::Connection::open(storePath, sqlite::Connection::OpenMode::readWrite);
        // A save of the interface thread holds the store for a moment at most.
        connection->setBusyTimeout(10000);
        // Each batch is whole or absent in the journal whatever stops the
        // process; one the machine loses in a power cut is done again at the
        // next start. The saves keep their own durability.
        connection->execute("PRAGMA synchronous = NORMAL");
        QElapsedTimer elapsed;
        elapsed.start();
        // FTS5 would merge at a batch's commit as much as its segments call
        // for, all in that transaction, which a save then waits for: the
        // fill merges in bounded steps of its own instead, each a
        // transaction a save waits for at most.
        textindex::pauseWordsMerging(*connection);
        int batches = 0;
        int merges = 0;
        // The longest a save of the interface thread may have waited for the fill.
        qint64 longestBatch = 0;
        qint64 longestMerge = 0;
        // A save waiting for the store takes it in the pause between two
        // transactions of the fill (its connection tries every millisecond).
        const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); };
        // Whether it merged as far as asked, rather than being stopped.
        const auto merge = [&](bool allTheWay) {
            while (!stop_.load()) {
                pause();
                QElapsedTimer mergeTime;
                mergeTime.start();
                const bool merged = textindex::mergeWordsStep(*connection, batch.mergePages, allTheWay);
                longestMerge = std::max(longestMerge, mergeTime.elapsed());
                if (!merged)
                    return true;
                ++merges;
            }
            return false;
        };
        bool complete = false;
        while (!stop_.load() && !complete) {
            if (batches++ > 0)
                pause();
            QElapsedTimer batchTime;
            batchTime.start();
            complete = textindex::fillWords(*connection, batch, [this] { return stop_.load(); });
            longestBatch = std::max(longestBatch, batchTime.elapsed());
            if (complete)
                textindex::beginWordsMergeDown(*connection);
            // What automatic merging would have done at the commit, as the
            // table grows; once it is complete, its segments merged into one,
            // so that the searches read one list of rows per word.
            if (merge(complete) && complete)
                textindex::endWordsMergeDown(*connection);
        }
        textindex::restoreWordsMerging(*connection);
        if (complete) {
            completed_.store(true);
            qCInfo(lcMeetingStore).noquote()
                << QStringLiteral("Parole dell'indice di ricerca completate per «%1»: %2 transazioni (la più "
                                  "lunga %3 ms), %4 fusioni (la più lunga %5 ms), %6 ms")
                       .arg(storePath)
                       .arg(batches)
                       .arg(longestBatch)
                       .arg(merges)
                       .arg(longestMerge)
                       .arg(elapsed.elapsed());
        }
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Parole dell'indice di ricerca non aggiunte per «%1», riprovo al prossimo avvio: %2")
                   .arg(storePath, error.description());
        // What stopped the fill may let the setting back; if not, the next
        // opening puts it back.
        if (connection) {
            try {
                textindex::restoreWordsMerging(*connection);
            } catch (const StoreError&) {
            }
        }
    }
}

} // namespace talvo::library
