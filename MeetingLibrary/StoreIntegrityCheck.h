#pragma once

// The whole library file read through once, on a thread of its own over a
// connection of its own (SQLite's quick check: every page of every table and
// index), so that damage anywhere in it is found, not only on the pages the
// opening reads. The opening reads both ends of the table and its indexes
// and must not wait for more before the first window; this runs after it,
// while the app is in use, and only reads. Bounded: it stops at a time limit
// and at the app's end, and a check that did not finish finds nothing. Made
// and ended on the main thread.

#include <QString>

#include <atomic>
#include <functional>
#include <thread>

namespace talvo::library {

class StoreIntegrityCheck {
public:
    enum class Verdict {
        sound,      // every page read, no fault
        damaged,    // SQLite found the file damaged; `detail` says where, as SQLite words it
        unfinished, // stopped, out of time, or the file could not be read for another reason
    };
    using Done = std::function<void(Verdict verdict, const QString& detail)>;

    // Starts at once; `done` is called once, on the check's thread, unless the check was stopped first.
    StoreIntegrityCheck(QString storePath, Done done, double seconds = 600);
    // Stops the reading at its next step and waits for the thread.
    ~StoreIntegrityCheck();
    StoreIntegrityCheck(const StoreIntegrityCheck&) = delete;
    StoreIntegrityCheck& operator=(const StoreIntegrityCheck&) = delete;

    // Waits until the check ends by itself (the benchmark, the tests).
    void wait();

private:
    void run(const QString& storePath, const Done& done, double seconds);

    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace talvo::library
