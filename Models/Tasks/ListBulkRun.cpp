/*
 * Turns a loose chat map into a checked bulk-action proposal, then keeps the running totals of a
 * chunked run over a list's members. The proposal keeps its action map, and the accessors read
 * entries from it on demand. Each service answer goes through the codec at the end, which flattens
 * the nested wire form into ListBulkChunkResponse, and then into ListBulkRunState::apply(). The
 * Step that comes back carries the ids for the next request or the way the run ended, and
 * resultPayload() turns the final counters into the summary.
 */
#include "Models/Tasks/ListBulkRun.h"

#include "Models/Chat/CrmEntityId.h"

#include "Models/Common/SaturatingMath.h"
#include "Support/Coding/Json.h"

#include <QMetaType>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace talvo::models {

namespace {

// Compares the stored type instead of asking whether the value converts: QVariant would turn the
// number 12 into "12", while here it is refused. A missing key gives an invalid QVariant, which
// fails the same test.
bool isBulkLooseText(const QVariant& value) { return value.metaType().id() == QMetaType::QString; }

std::optional<QVariantMap> bulkLooseMap(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QVariantMap)
        return value.toMap();
    // A hash is accepted as well and copied into a QVariantMap, so callers deal with one type.
    // Anything else, an invalid value included, gives nothing.
    if (value.metaType().id() == QMetaType::QVariantHash) {
        const QVariantHash hash = value.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    return std::nullopt;
}

} // namespace

std::optional<ListBulkActionProposal> ListBulkActionProposal::fromPayload(const std::optional<QVariantMap>& payload)
{
    if (!payload)
        return std::nullopt;
    const QVariant listId = payload->value(QStringLiteral("listId"));
    if (!isBulkLooseText(listId))
        return std::nullopt;
    const QString trimmedId = listId.toString().trimmed();
    if (!CrmEntityId::isValid(trimmedId))
        return std::nullopt;
    const auto action = bulkLooseMap(payload->value(QStringLiteral("action")));
    if (!action)
        return std::nullopt;
    const QVariant type = action->value(QStringLiteral("type"));
    if (!isBulkLooseText(type) || type.toString().isEmpty())
        return std::nullopt;
    ListBulkActionProposal proposal;
    proposal.listId_ = trimmedId;
    proposal.action_ = *action;
    proposal.type_ = type.toString();
    const QVariant reason = payload->value(QStringLiteral("reason"));
    // A blank or non-text reason is dropped and the proposal still stands, unlike a bad list id or
    // action type, which rejects it.
    if (isBulkLooseText(reason)) {
        const QString trimmed = reason.toString().trimmed();
        if (!trimmed.isEmpty())
            proposal.reason_ = trimmed;
    }
    return proposal;
}

std::optional<QString> ListBulkActionProposal::textEntry(const char* key) const
{
    const QVariant value = action_.value(QString::fromLatin1(key));
    // An empty text comes back as an empty string, not as nothing, so clearsOwner() has to test
    // for both.
    return isBulkLooseText(value) ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QString> ListBulkActionProposal::mode() const { return textEntry("mode"); }
std::optional<QString> ListBulkActionProposal::provider() const { return textEntry("provider"); }
std::optional<QString> ListBulkActionProposal::tag() const { return textEntry("tag"); }
std::optional<QString> ListBulkActionProposal::stage() const { return textEntry("stage"); }
std::optional<QString> ListBulkActionProposal::sequenceId() const { return textEntry("sequenceId"); }
std::optional<QString> ListBulkActionProposal::targetListId() const { return textEntry("targetListId"); }

bool ListBulkActionProposal::force() const
{
    const QVariant value = action_.value(QStringLiteral("force"));
    // The type test is needed because toBool() would also convert the number 1 or the text "true";
    // neither sets force here.
    return value.metaType().id() == QMetaType::Bool && value.toBool();
}

bool ListBulkActionProposal::isEnrich() const { return type_ == QStringLiteral("enrich"); }

bool ListBulkActionProposal::clearsOwner() const
{
    if (type_ != QStringLiteral("set_owner"))
        return false;
    const auto owner = textEntry("ownerId");
    return !owner || owner->isEmpty();
}

CodableJSON ListBulkActionProposal::actionJSON() const
{
    return CodableJSON::fromLoose(QVariant(action_)).value_or(CodableJSON::object({}));
}

ListBulkRunState::Step ListBulkRunState::apply(const ListBulkChunkResponse& chunk, bool stopRequested)
{
    // Counts go in before any decision, so the chunk that ends the run is part of the summary too.
    processed = saturatingAdd(processed, chunk.processed);
    succeeded = saturatingAdd(succeeded, chunk.succeeded);
    failed = saturatingAdd(failed, chunk.failed);
    skipped = saturatingAdd(skipped, chunk.skipped);
    // The first known total, from the constructor or a chunk, stays for the whole run, so
    // progress() keeps one base.
    if (!total)
        total = chunk.targetTotal;
    remaining = chunk.remaining.size();
    // The order of these tests picks the reason: a rate limit wins even with nothing remaining,
    // and a stop request that arrives with the last chunk still ends as done. stoppedForBudget
    // isn't consulted, so such a chunk goes on with its remaining ids.
    if (chunk.stoppedForRateLimit)
        return Step::finished(ListBulkStopReason::rateLimit);
    if (chunk.remaining.isEmpty())
        return Step::finished(ListBulkStopReason::done);
    if (stopRequested)
        return Step::finished(ListBulkStopReason::user);
    // A stall is a chunk that processed nothing and returned the same ids in the same order as the
    // previous step. With [a, b] and 0 processed each time, the first answer has nothing to
    // compare with, the second raises stalledChunks to 1 and is retried, the third raises it to 2
    // and gives up. Any other chunk that reaches this test resets the count.
    if (chunk.processed == 0 && nextMemberIds && chunk.remaining == *nextMemberIds) {
        stalledChunks = saturatingAdd(stalledChunks, 1);
        if (stalledChunks > 1)
            return Step::stalled();
    } else {
        stalledChunks = 0;
    }
    nextMemberIds = chunk.remaining;
    return Step::next(chunk.remaining);
}

double ListBulkRunState::progress() const
{
    // Guards the division below. With a total of 120, 30 processed gives 0.25 and 150 gives 1.0.
    if (!total || *total <= 0)
        return 0.0;
    return std::min(1.0, static_cast<double>(processed) / static_cast<double>(*total));
}

QVariantMap ListBulkRunState::resultPayload(const QString& listId, const QString& action,
                                            ListBulkStopReason stopReason) const
{
    // Stays null for a run that ended as done, so the stoppedFor key is present in the map in each
    // case.
    QVariant stoppedFor = QVariant::fromValue(nullptr);
    if (stopReason == ListBulkStopReason::rateLimit)
        stoppedFor = QStringLiteral("rate_limit");
    else if (stopReason == ListBulkStopReason::user)
        stoppedFor = QStringLiteral("user");
    return {
        {QStringLiteral("executed"), true},         {QStringLiteral("listId"), listId},
        {QStringLiteral("action"), action},         {QStringLiteral("processed"), processed},
        {QStringLiteral("succeeded"), succeeded},   {QStringLiteral("failed"), failed},
        {QStringLiteral("skipped"), skipped},       {QStringLiteral("remaining"), remaining.value_or(0)},
        {QStringLiteral("stoppedFor"), stoppedFor},
    };
}

} // namespace talvo::models

namespace talvo {

using models::ListBulkChunkResponse;

namespace {

// The chunk's answer as it travels: the target's total sits in an object of its own.
struct ListBulkChunkTarget {
    std::optional<qint64> total;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::lenient);
    }
};

struct ListBulkChunkWire {
    std::optional<ListBulkChunkTarget> target;
    qint64 processed = 0;
    qint64 succeeded = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    QStringList remaining; // empty when any element is not a text
    bool stoppedForBudget = false;
    bool stoppedForRateLimit = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.target, "target", Field::lenient);
        v(r.processed, "processed", Field::lenient);
        v(r.succeeded, "succeeded", Field::lenient);
        v(r.failed, "failed", Field::lenient);
        v(r.skipped, "skipped", Field::lenient);
        // An empty list ends the run in apply(), whether the service sent it empty or one bad
        // element emptied it.
        v(r.remaining, "remaining", Field::lenient | ListCoding::wholeOrEmpty);
        v(r.stoppedForBudget, "stoppedForBudget", Field::lenient);
        v(r.stoppedForRateLimit, "stoppedForRateLimit", Field::lenient);
    }
};

} // namespace

// Hand-written: the wire form nests the target's total, and the answer is only ever read.
bool JsonCodec<ListBulkChunkResponse>::decode(const json::value& v, ListBulkChunkResponse& out, const Options&,
                                              DecodeContext& ctx)
{
    ListBulkChunkWire wire;
    detail::decodeRecord(v, wire, ctx);
    // Positional initialisation: the order has to follow the members of ListBulkChunkResponse. The
    // four counts share a type, as do the two flags, so a swap would still compile. A missing
    // target and a target without a total both give no total.
    out = ListBulkChunkResponse{wire.target ? wire.target->total : std::nullopt,
                                wire.processed,
                                wire.succeeded,
                                wire.failed,
                                wire.skipped,
                                std::move(wire.remaining),
                                wire.stoppedForBudget,
                                wire.stoppedForRateLimit};
    return true;
}

json::value JsonCodec<ListBulkChunkResponse>::encode(const ListBulkChunkResponse&, const Options&, EncodeContext& ctx)
{
    ctx.fail(QStringLiteral("la risposta di un blocco non si scrive"));
}

} // namespace talvo
