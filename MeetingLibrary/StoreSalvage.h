#pragma once

// The meetings that can still be read from a library set aside as damaged
// (MeetingStore::setAsideDamagedStore), to be brought back into the fresh one
// the opening put in its place. The set-aside file is never opened, nor its
// journal: a private copy of them is, and only read, a row at a time, so that
// a damaged page costs the meetings whose rows lie on it and no others. A
// meeting comes back whole (every value: its transcript, with the segment
// rows a recording left, its notes, the paths of its audio) or not at all.
//
// The rows are looked for twice over: in the listing index, from both its
// ends, and in the table itself, whose walk in row order goes on past a
// damaged page by seeking further on (damage spans a range of rows: the
// first row past it is found by doubling the seek, then halving back). A
// damaged or hostile file costs bounded work: the reading has a deadline
// from its start, a value a size limit, the seeks past damage a budget, and
// each call hands over a bounded batch. Nothing of it on the interface's
// thread: the reading runs on one thread at a time, any but that one, and
// only bringing the rows into the store is the main thread's.

#include "MeetingLibrary/Store/StoreFileSystem.h"
#include "MeetingLibrary/StoredRow.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

namespace talvo::library {

class MeetingStore;

class StoreSalvage {
public:
    struct Limits {
        double seconds = 60;                  // from open() on, the copy included
        int valueBytes = 256 * 1024 * 1024;   // the longest text or blob a value may hold
        qint64 batchBytes = 16 * 1024 * 1024; // what one next() hands over, about
        int batchRows = 25;                   // the most rows one next() hands over
        int seeks = 4096;                     // the seeks spent past damaged pages of the table
        int rows = 500000;                    // the most rows looked for
    };
    using Values = storedrow::Values;

    // What became of the meetings of a set-aside store.
    struct Report {
        int broughtBack = 0;
        // Rows it holds that did not come back: unreadable, or refused by the new store.
        int notBroughtBack = 0;
        // Every row of the file was looked for and tried: false when the file
        // could not be read at all, or the limits ended the reading.
        bool complete = false;
        // The set-aside store they were read from (the last, of several).
        QString setAsideStore;

        friend bool operator==(const Report&, const Report&) = default;
    };

    explicit StoreSalvage(QString setAsideStore, StoreFileSystem& files = StoreFileSystem::standard());
    StoreSalvage(QString setAsideStore, StoreFileSystem& files, Limits limits);
    // The copy goes with it.
    ~StoreSalvage();
    StoreSalvage(const StoreSalvage&) = delete;
    StoreSalvage& operator=(const StoreSalvage&) = delete;

    // Copies the set-aside store and looks for its rows. False when nothing
    // of it can be read: no room for the copy, not a library of meetings (of
    // this app and version), its table unreadable; the log says why.
    bool open();
    // The next rows read whole, in row order; empty once every row found was
    // tried, or the reading was stopped.
    QList<Values> next();
    // A reading that goes on where an earlier one of the same file ended: the
    // rows before `row` are passed over, neither read nor counted. After open().
    void skipRowsBefore(qint64 row);
    // The first row found and not yet tried, where a later reading goes on;
    // none once every row was tried. A reading the limits or a cancel cut
    // short names the first row it did not reach.
    std::optional<qint64> nextRow() const;

    int rowsFound() const { return static_cast<int>(rows_.size()); }
    // Rows found and not passed over that could not be read whole, those a
    // reading cut short did not reach among them.
    int unreadable() const { return unreadable_ + notReached_; }
    // Every row was looked for and tried (false before the last next()).
    bool isComplete() const { return opened_ && !cutShort_ && next_ >= rows_.size() && !walkStopped_; }
    // Any thread: the reading stops at its next step.
    void cancel() { cancelled_.store(true); }

    // Removes the copies that readings cut short by their process's end (a
    // kill, a crash) left in the temporary folder; a running process's stay.
    // Never throws.
    static void removeCopiesLeftBehind(StoreFileSystem& files = StoreFileSystem::standard());

    // What bringBack() did with a batch of rows.
    struct Brought {
        int written = 0;
        // The library had them already (by id): left as they are.
        int present = 0;
        // Rows without an id, or refused by the save.
        int refused = 0;
    };
    // Main thread. The meetings of `rows` the store lacks (by id), written in
    // a save of their own ("store-salvage"). A failed save is logged and kept
    // by the store; what it did not write stays out of the library.
    static Brought bringBack(const QList<Values>& rows, MeetingStore& store);

private:
    struct Reader;

    bool pastDeadline() const;
    void findRows();

    QString setAsideStore_;
    StoreFileSystem& files_;
    Limits limits_;
    QString folder_;
    std::unique_ptr<Reader> reader_;
    QList<qint64> rows_;
    qsizetype next_ = 0;
    // Where a cut-short reading stopped, and how many rows it left untried.
    qsizetype cutAt_ = 0;
    int notReached_ = 0;
    int unreadable_ = 0;
    bool opened_ = false;
    bool cutShort_ = false;
    // The table's walk gave up short of its end (its seeks spent): rows past it may be missed.
    bool walkStopped_ = false;
    std::atomic<bool> cancelled_ = false;
};

} // namespace talvo::library
