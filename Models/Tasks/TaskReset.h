/*
 * Describes each body as a plain struct whose fields() ties its members to their JSON keys, for
 * the codecs declared at the end. Field::lenient marks what may be missing or wrong; a field
 * without it has to be readable. The enums declared here go through enumTable(), which pairs each
 * value with its wire text. The records nest: the signal holds the backlog counts and the last
 * stamp, the preview and the reset result share the exclusion counts, and the bulk result holds
 * the skips its two methods work from.
 */
#pragma once

// Bodies of the task reset and backlog endpoints: the reset signal and
// preview, the reset and its undo, the backlog list and the bulk moves, pulls
// and closes. Answers read leniently (a missing, null or wrong value takes
// its default; a list with one bad element takes the empty list); the move
// and close requests require their fields. Integers are never rounded here.

#include "Models/Tasks/BacklogTask.h"

#include <QStringList>

namespace talvo::models {

// Strict on its own; inside the signal anything else reads as no reason.
enum class TaskResetSuggestReason { tooMany, mostlyOverdue };

// The parameter's value is ignored; its type selects the overload. The table is built on the first
// call and shared from then on.
inline const EnumTable<TaskResetSuggestReason>& enumTable(TaskResetSuggestReason)
{
    static const auto table = EnumTable<TaskResetSuggestReason>::strict({
        {TaskResetSuggestReason::tooMany, "too_many"},
        {TaskResetSuggestReason::mostlyOverdue, "mostly_overdue"},
    });
    return table;
}

enum class BacklogSkipReason { notFound, sequence, done, capReached, already, notFrozen, unknown };

inline const EnumTable<BacklogSkipReason>& enumTable(BacklogSkipReason)
{
    // An unrecognised text reads as unknown instead of failing, so a reason the service adds later
    // doesn't invalidate the skip that carries it.
    static const auto table =
        EnumTable<BacklogSkipReason>::withUnknown(BacklogSkipReason::unknown,
                                                  {
                                                      {BacklogSkipReason::notFound, "not_found"},
                                                      {BacklogSkipReason::sequence, "sequence"},
                                                      {BacklogSkipReason::done, "done"},
                                                      {BacklogSkipReason::capReached, "cap_reached"},
                                                      {BacklogSkipReason::already, "already"},
                                                      {BacklogSkipReason::notFrozen, "not_frozen"},
                                                      {BacklogSkipReason::unknown, "unknown"},
                                                  });
    return table;
}

// All three fields are required, so a stamp is read whole or not at all; inside the signal an
// unreadable one leaves lastReset absent.
struct TaskResetStamp {
    QString id;
    Date createdAt;
    bool undoable = false;

    // auto& binds a const record as well as a mutable one, so a single field list can serve both
    // writing and reading. The string is the key on the wire and has to stay as it is when a
    // member is renamed.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.createdAt, "createdAt");
        v(r.undoable, "undoable");
    }
    friend bool operator==(const TaskResetStamp&, const TaskResetStamp&) = default;
};

// Zero covers both a count of none and a count the answer left out.
struct BacklogCounts {
    qint64 active = 0;
    qint64 frozen = 0;
    qint64 staleFrozen = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.active, "active", Field::lenient);
        v(r.frozen, "frozen", Field::lenient);
        v(r.staleFrozen, "staleFrozen", Field::lenient);
    }
    friend bool operator==(const BacklogCounts&, const BacklogCounts&) = default;
};

struct TaskResetExclusions {
    qint64 sequence = 0;
    qint64 hot = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sequence, "sequence", Field::lenient);
        v(r.hot, "hot", Field::lenient);
    }
    friend bool operator==(const TaskResetExclusions&, const TaskResetExclusions&) = default;
};

struct TaskResetSignal {
    qint64 openCount = 0;
    qint64 overdueCount = 0;
    qint64 staleOverdueCount = 0;
    bool suggestReset = false;
    std::optional<TaskResetSuggestReason> reason;
    BacklogCounts backlog;
    // The policy's value is kept when the answer has no readable cap, so a missing key doesn't
    // turn the cap into 0.
    qint64 activeCap = TaskBacklogPolicy::activeCap;
    std::optional<TaskResetStamp> lastReset;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.openCount, "openCount", Field::lenient);
        v(r.overdueCount, "overdueCount", Field::lenient);
        v(r.staleOverdueCount, "staleOverdueCount", Field::lenient);
        v(r.suggestReset, "suggestReset", Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.backlog, "backlog", Field::lenient);
        v(r.activeCap, "activeCap", Field::lenient);
        v(r.lastReset, "lastReset", Field::lenient);
    }
    friend bool operator==(const TaskResetSignal&, const TaskResetSignal&) = default;
};

struct TaskResetPreview {
    QList<BacklogTaskItem> eligible;
    QStringList suggestedKeepIds;
    TaskResetExclusions excluded;
    qint64 activeCap = TaskBacklogPolicy::activeCap;
    // A missing value reads as no free slot, not as an unknown number.
    qint64 activeSlotsFree = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.eligible, "eligible", Field::lenient);
        v(r.suggestedKeepIds, "suggestedKeepIds", Field::lenient);
        v(r.excluded, "excluded", Field::lenient);
        v(r.activeCap, "activeCap", Field::lenient);
        v(r.activeSlotsFree, "activeSlotsFree", Field::lenient);
    }
    friend bool operator==(const TaskResetPreview&, const TaskResetPreview&) = default;
};

// keepIds has no lenient flag: a body without it is refused, not read as an empty list.
struct TaskResetRequest {
    QStringList keepIds;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.keepIds, "keepIds");
    }
    friend bool operator==(const TaskResetRequest&, const TaskResetRequest&) = default;
};

// The id has to be present; missing counts fall back to 0 without losing it.
struct TaskResetResult {
    QString resetId;
    qint64 frozen = 0;
    qint64 active = 0;
    TaskResetExclusions excluded;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.resetId, "resetId");
        v(r.frozen, "frozen", Field::lenient);
        v(r.active, "active", Field::lenient);
        v(r.excluded, "excluded", Field::lenient);
    }
    friend bool operator==(const TaskResetResult&, const TaskResetResult&) = default;
};

// Both fields are required here: unlike the counts of the reset itself, a missing restored isn't
// read as 0.
struct TaskResetUndoResult {
    QString resetId;
    qint64 restored = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.resetId, "resetId");
        v(r.restored, "restored");
    }
    friend bool operator==(const TaskResetUndoResult&, const TaskResetUndoResult&) = default;
};

// Each field has a default, so an empty object reads as an empty frozen list with zero counts and
// the policy's cap.
struct BacklogListResponse {
    BacklogLevel level = BacklogLevel::frozen; // anything but exactly "active" reads as frozen
    QList<BacklogTaskItem> items;
    BacklogCounts counts;
    qint64 activeCap = TaskBacklogPolicy::activeCap;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.level, "level", Field::lenient);
        v(r.items, "items", Field::lenient);
        v(r.counts, "counts", Field::lenient);
        v(r.activeCap, "activeCap", Field::lenient);
    }
    friend bool operator==(const BacklogListResponse&, const BacklogListResponse&) = default;
};

struct BacklogMoveRequest {
    QStringList ids;
    // The default serves a request built in code; a body read without a level is refused, not
    // taken as frozen.
    BacklogLevel level = BacklogLevel::frozen;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids");
        v(r.level, "level");
    }
    friend bool operator==(const BacklogMoveRequest&, const BacklogMoveRequest&) = default;
};

// Unlike in the move and close bodies, both fields are lenient: an object without ids reads as a
// pull of nothing, and an unreadable dueDate as no date.
struct BacklogPullRequest {
    QStringList ids;
    std::optional<Date> dueDate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids", Field::lenient);
        v(r.dueDate, "dueDate", Field::lenient);
    }
    friend bool operator==(const BacklogPullRequest&, const BacklogPullRequest&) = default;
};

struct BacklogCloseStaleRequest {
    QStringList ids;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids");
    }
    friend bool operator==(const BacklogCloseStaleRequest&, const BacklogCloseStaleRequest&) = default;
};

struct BacklogSkip {
    QString id;
    BacklogSkipReason reason = BacklogSkipReason::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        // Required, but an unlisted text will do: "locked", say, gives unknown. The skip then
        // stays in the list, which movedIds() depends on.
        v(r.reason, "reason");
    }
    friend bool operator==(const BacklogSkip&, const BacklogSkip&) = default;
};

struct BacklogBulkResult {
    // The count as the answer gives it, 0 when missing. movedIds() doesn't consult it, so the two
    // can differ.
    qint64 moved = 0;
    QList<BacklogSkip> skipped;

    // Some id was skipped because the active list is full.
    bool hitCap() const;
    // The requested ids that were not skipped, in request order, repetitions kept.
    QStringList movedIds(const QStringList& requested) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.moved, "moved", Field::lenient);
        v(r.skipped, "skipped", Field::lenient);
    }
    friend bool operator==(const BacklogBulkResult&, const BacklogBulkResult&) = default;
};

} // namespace talvo::models

// Each type declared here is defined in TaskReset.cpp, and the two lists change together. The
// macros stand outside the namespace, so the names are fully qualified.
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetStamp)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogCounts)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetExclusions)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetSignal)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetPreview)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskResetUndoResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogListResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogMoveRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogPullRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogCloseStaleRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogSkip)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogBulkResult)
