#include "MeetingLibrary/TranscriptWordsFill.h"

#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QElapsedTimer>

#include <algorithm>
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
    try {
        sqlite::Connection connection = sqlite::Connection::open(storePath, sqlite::Connection::OpenMode::readWrite);
        // A save of the interface thread holds the store for a moment at most.
        connection.setBusyTimeout(10000);
        // Each batch is whole or absent in the journal whatever stops the
        // process; one the machine loses in a power cut is done again at the
        // next start. The saves keep their own durability.
        connection.execute("PRAGMA synchronous = NORMAL");
        QElapsedTimer elapsed;
        elapsed.start();
        int batches = 0;
        // The longest a save of the interface thread may have waited for a batch.
        qint64 longestBatch = 0;
        while (!stop_.load()) {
            ++batches;
            QElapsedTimer batchTime;
            batchTime.start();
            const bool complete = textindex::fillWords(connection, batch, [this] { return stop_.load(); });
            longestBatch = std::max(longestBatch, batchTime.elapsed());
            if (complete) {
                completed_.store(true);
                qCInfo(lcMeetingStore).noquote()
                    << QStringLiteral("Parole dell'indice di ricerca completate per «%1»: %2 transazioni (la più "
                                      "lunga %3 ms), %4 ms")
                           .arg(storePath)
                           .arg(batches)
                           .arg(longestBatch)
                           .arg(elapsed.elapsed());
                return;
            }
        }
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("Parole dell'indice di ricerca non aggiunte per «%1», riprovo al prossimo avvio: %2")
                   .arg(storePath, error.description());
    }
}

} // namespace talvo::library
