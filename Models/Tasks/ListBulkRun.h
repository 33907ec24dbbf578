#pragma once

// One action of the assistant applied to every member of a CRM list, run in
// chunks: the service processes part of the members per request and answers
// with the counts of that chunk and the members still remaining. The run
// state adds the chunks up and decides after each one whether to ask again,
// stop (done, asked by the user, rate-limited) or give up on a stall.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace talvo::models {

// A proposal read from the loose map of a chat message; never coded as a record.
class ListBulkActionProposal {
public:
    // Nothing without a valid list id (after trimming), an action map, or a non-empty action type.
    static std::optional<ListBulkActionProposal> fromPayload(const std::optional<QVariantMap>& payload);

    const QString& listId() const { return listId_; }
    const QVariantMap& action() const { return action_; }
    const QString& type() const { return type_; }
    const std::optional<QString>& reason() const { return reason_; }

    // Entries of the action map when they are texts (exact keys, untrimmed).
    std::optional<QString> mode() const;
    std::optional<QString> provider() const;
    std::optional<QString> tag() const;
    std::optional<QString> stage() const;
    std::optional<QString> sequenceId() const;
    std::optional<QString> targetListId() const;
    // The "force" entry when it is a boolean, else false.
    bool force() const;
    bool isEnrich() const;
    // A "set_owner" action without an owner id text that says something.
    bool clearsOwner() const;
    // The action map as free-form JSON: entries that have no JSON form are left out.
    CodableJSON actionJSON() const;

private:
    ListBulkActionProposal() = default;
    std::optional<QString> textEntry(const char* key) const;

    QString listId_;
    QVariantMap action_;
    QString type_;
    std::optional<QString> reason_;
};

// One chunk's answer. Decoding fails only on a value that is not an object.
struct ListBulkChunkResponse {
    std::optional<qint64> targetTotal; // "target": {"total": n}
    qint64 processed = 0;
    qint64 succeeded = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    QStringList remaining; // empty when any element is not a text
    bool stoppedForBudget = false;
    bool stoppedForRateLimit = false;

    friend bool operator==(const ListBulkChunkResponse&, const ListBulkChunkResponse&) = default;
};

enum class ListBulkStopReason { done, user, rateLimit };

inline const EnumTable<ListBulkStopReason>& enumTable(ListBulkStopReason)
{
    static const auto table = EnumTable<ListBulkStopReason>::strict({
        {ListBulkStopReason::done, "done"},
        {ListBulkStopReason::user, "user"},
        {ListBulkStopReason::rateLimit, "rate_limit"},
    });
    return table;
}

class ListBulkRunState {
public:
    // What to do after a chunk.
    struct Step {
        enum class Kind { next, finished, stalled };
        Kind kind = Kind::stalled;
        QStringList memberIds;                                    // next
        ListBulkStopReason stopReason = ListBulkStopReason::done; // finished

        static Step next(QStringList ids) { return {Kind::next, std::move(ids), ListBulkStopReason::done}; }
        static Step finished(ListBulkStopReason reason) { return {Kind::finished, {}, reason}; }
        static Step stalled() { return {Kind::stalled, {}, ListBulkStopReason::done}; }
        friend bool operator==(const Step&, const Step&) = default;
    };

    explicit ListBulkRunState(std::optional<qint64> total = std::nullopt) : total(total) {}

    // Adds the chunk's counts (saturating at the 64-bit limits) and decides the next step.
    Step apply(const ListBulkChunkResponse& chunk, bool stopRequested);
    // processed / total, capped at 1; 0 without a positive total.
    double progress() const;
    // The run's summary for the chat: executed, list, action, counts, remaining, stoppedFor.
    QVariantMap resultPayload(const QString& listId, const QString& action, ListBulkStopReason stopReason) const;

    qint64 processed = 0;
    qint64 succeeded = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    std::optional<qint64> total;
    std::optional<qint64> remaining;
    std::optional<QStringList> nextMemberIds;
    qint64 stalledChunks = 0;

    friend bool operator==(const ListBulkRunState&, const ListBulkRunState&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ListBulkChunkResponse)
