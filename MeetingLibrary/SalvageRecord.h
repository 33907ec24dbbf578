#pragma once

// How far the reading of the stores set aside as damaged has come, kept
// beside the library ("Library.salvage.json", written whole in one step after
// every batch brought back), so that a reading the app's end cut short (a
// quit, a kill, a crash) goes on at the next launch where it stopped, before
// any recording is taken for one the library lacks. A store is named by its
// file name in the library's folder, in the order the openings set them
// aside; each keeps the first row not yet tried and what became of those
// tried. The record goes once the user was told what came back. Main thread
// only.

#include "MeetingLibrary/Store/StoreFileSystem.h"
#include "MeetingLibrary/StoreSalvage.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::library {

struct SalvageRecord {
    static constexpr const char* fileName = "Library.salvage.json";
    // Launches that may begin reading a store at the same row before it is
    // given up: a file whose reading ends the app each time must not end
    // every launch after it.
    static constexpr int attemptLimit = 3;

    struct Source {
        // The set-aside store's file name, in the library's folder.
        QString file;
        // The first row not yet tried; none: the reading has not begun.
        std::optional<qint64> nextRow;
        int broughtBack = 0;
        int notBroughtBack = 0;
        // Launches that began reading at `nextRow`.
        int attempts = 0;
        // Every row found was tried, or the reading gave up; `complete` as in StoreSalvage::Report.
        bool finished = false;
        bool complete = false;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.file, "file");
            v(r.nextRow, "nextRow");
            v(r.broughtBack, "broughtBack");
            v(r.notBroughtBack, "notBroughtBack");
            v(r.attempts, "attempts");
            v(r.finished, "finished");
            v(r.complete, "complete");
        }
        friend bool operator==(const Source&, const Source&) = default;
    };

    QList<Source> sources;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sources, "sources");
    }
    friend bool operator==(const SalvageRecord&, const SalvageRecord&) = default;

    static QString path(const QString& libraryFolder);
    // The record in the library's folder; none when there is none. One that
    // does not read (a bad edit, a torn disk) is logged and counts as none:
    // the set-aside stores it names are still there for the user.
    static std::optional<SalvageRecord> read(const QString& libraryFolder, const StoreFileSystem& files);
    // Throws StoreError.
    void write(const QString& libraryFolder, StoreFileSystem& files) const;
    // Never throws: a record that stays is told again at the next launch.
    static void remove(const QString& libraryFolder, StoreFileSystem& files);

    // The store of that file name, added at the end when it is not named yet.
    Source& source(const QString& file);
    // Every store named was read to its end or given up.
    bool isFinished() const;
    // The stores together: what came back, what did not, whether each was read whole.
    StoreSalvage::Report report(const QString& libraryFolder) const;
};

} // namespace talvo::library

TALVO_DECLARE_JSON_CODEC(talvo::library::SalvageRecord::Source)
TALVO_DECLARE_JSON_CODEC(talvo::library::SalvageRecord)
