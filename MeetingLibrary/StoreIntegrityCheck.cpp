/*
 * Runs SQLite's quick check on a background thread and turns its outcome into a verdict, a log
 * line and a callback. The constructor starts the thread in run(); the destructor raises stop_,
 * then joins. A progress handler polls that flag and the deadline, and either one makes SQLite
 * abandon the statement with an error that run() catches.
 */
#include "MeetingLibrary/StoreIntegrityCheck.h"

#include "MeetingLibrary/MeetingStoreLog.h"
#include "MeetingLibrary/Store/Sqlite.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <sqlite3.h>

namespace talvo::library {

namespace {

struct Progress {
    const std::atomic<bool>* stop = nullptr;
    QDeadlineTimer deadline;

    // SQLite asks between steps of its work.
    static int interrupt(void* progress)
    {
        const auto* self = static_cast<const Progress*>(progress);
        return self->stop->load() || self->deadline.hasExpired() ? 1 : 0;
    }
};

} // namespace

// The thread may read stop_ at once, so stop_ has to stay declared before thread_: members are
// initialised in declaration order.
StoreIntegrityCheck::StoreIntegrityCheck(QString storePath, Done done, double seconds)
    : thread_([this, path = std::move(storePath), done = std::move(done), seconds] { run(path, done, seconds); })
{
}

StoreIntegrityCheck::~StoreIntegrityCheck()
{
    stop_.store(true);
    wait();
}

void StoreIntegrityCheck::wait()
{
    // After an explicit wait() the destructor comes here again, and joining a thread twice would
    // throw.
    if (thread_.joinable())
        thread_.join();
}

void StoreIntegrityCheck::run(const QString& storePath, const Done& done, double seconds)
{
    QElapsedTimer took;
    took.start();
    // Declared outside the try block so that it outlives the connection, whose handler keeps a
    // pointer to it. The default 600 seconds become 600000 ms.
    Progress progress{&stop_, QDeadlineTimer(static_cast<qint64>(seconds * 1000))};
    Verdict verdict = Verdict::unfinished;
    QString detail;
    try {
        sqlite::Connection connection = sqlite::Connection::open(storePath, sqlite::Connection::OpenMode::readWrite);
        connection.setBusyTimeout(2000);
        connection.execute("PRAGMA query_only = ON");
        sqlite3_progress_handler(connection.handle(), 1000, &Progress::interrupt, &progress);
        sqlite::Statement statement = connection.prepare("PRAGMA quick_check");
        // "ok" alone, or the faults found, a row each: the first says where.
        if (statement.step()) {
            // SQLite's words, on one line.
            detail = statement.isNull(0) ? QString() : statement.text(0).simplified();
            verdict = detail == QLatin1String("ok") ? Verdict::sound : Verdict::damaged;
        } else {
            verdict = Verdict::sound;
        }
    } catch (const StoreError& error) {
        if (sqlite::meansDamage(error.code())) {
            verdict = Verdict::damaged;
            detail = error.logText();
        } else {
            detail = error.logText();
        }
    }
    // Once a stop is requested, even a verdict already reached is dropped, unlogged.
    if (stop_.load())
        return;
    switch (verdict) {
    case Verdict::sound:
        qCInfo(lcMeetingStore).noquote()
            << QStringLiteral("Controllo completo della libreria: nessun danno (%1 ms)").arg(took.elapsed());
        break;
    case Verdict::damaged:
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("Controllo completo della libreria: file danneggiato (%1)").arg(detail);
        break;
    case Verdict::unfinished:
        qCWarning(lcMeetingStore).noquote() << QStringLiteral("Controllo completo della libreria non concluso: %1")
                                                   .arg(detail.isEmpty() ? QStringLiteral("tempo scaduto") : detail);
        break;
    }
    // Runs on thread_, so the callback must not destroy this object: the thread would be joining
    // itself.
    done(verdict, detail);
}

} // namespace talvo::library
