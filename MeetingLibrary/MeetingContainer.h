#pragma once

// One database with the library's schema, on disk or in memory, and its main
// context, the unit of work over its meetings (MeetingContext.h). Main
// thread only.

#include "MeetingLibrary/Store/Sqlite.h"

#include <QString>

#include <memory>
#include <optional>

namespace talvo::library {

class MeetingContext;
class MeetingContainer;
using MeetingContainerPtr = std::shared_ptr<MeetingContainer>;

class MeetingContainer {
public:
    // The database at `path`, created with the schema when the file does not
    // exist; in memory when no path is given. The open runs statements at
    // once, so that a file that is not a database, a damaged one and one of
    // another program or a newer schema fail here and not at the first save.
    // Throws StoreError; a file that fails is never rewritten.
    static MeetingContainerPtr open(const std::optional<QString>& path);

    ~MeetingContainer();
    MeetingContainer(const MeetingContainer&) = delete;
    MeetingContainer& operator=(const MeetingContainer&) = delete;

    bool isInMemory() const { return connection_.isInMemory(); }
    // The database file; empty in memory.
    const QString& path() const { return connection_.path(); }
    MeetingContext& mainContext() { return *mainContext_; }
    sqlite::Connection& connection() { return connection_; }

    // The capture state text of the stored row with that id, read from disk
    // (pending changes of any context are not seen); nothing when there is no
    // such row. Throws StoreError.
    std::optional<std::optional<QString>> storedCaptureStateRaw(const QString& id);

    // Fault injection: from now on every write to the database fails as on a
    // read-only file (SQLite's query_only switch).
    void setReadOnlyForTesting(bool readOnly);
    // Fault injection: SQLite refuses any text or blob longer than `bytes`
    // (as it refuses one over 1e9 bytes by default).
    void setValueSizeLimitForTesting(int bytes);

private:
    explicit MeetingContainer(sqlite::Connection connection);
    void prepareSchema();

    sqlite::Connection connection_;
    std::unique_ptr<MeetingContext> mainContext_;
};

} // namespace talvo::library
