/*
 * Derives one status per chat and ranks chats by it. status() folds the caller's flags and the
 * service's run state into a ChatLiveStatus; Snapshots carry such a status, and admission,
 * nextChatId and summary read lists of them. Two private rankings drive the choices: evictionLevel
 * for which chat to drop, openingPriority for which to open. Nothing is kept between calls and no
 * list is changed, so the caller must itself remove the chat that admission names.
 */
#include "Models/Chat/ChatLive.h"

#include <algorithm>

namespace talvo::models {

namespace ChatLiveStatuses {

// There is no default label, so a compiler can warn when a new status is not handled; idle leaves
// the switch and shares the final return.
QString rawValue(ChatLiveStatus status)
{
    switch (status) {
    case ChatLiveStatus::working:
        return QStringLiteral("working");
    case ChatLiveStatus::ready:
        return QStringLiteral("ready");
    case ChatLiveStatus::needsYou:
        return QStringLiteral("needsYou");
    case ChatLiveStatus::stopped:
        return QStringLiteral("stopped");
    case ChatLiveStatus::idle:
        break;
    }
    return QStringLiteral("idle");
}

QList<ChatLiveStatus> allCases()
{
    return {ChatLiveStatus::working, ChatLiveStatus::ready, ChatLiveStatus::needsYou, ChatLiveStatus::stopped,
            ChatLiveStatus::idle};
}

// Searches through rawValue, so both directions use the same texts. A status left out of allCases
// could be written but not read back. Case counts: "needsyou" gives nullopt.
std::optional<ChatLiveStatus> fromRawValue(const QString& raw)
{
    for (ChatLiveStatus status : allCases())
        if (rawValue(status) == raw)
            return status;
    return std::nullopt;
}

} // namespace ChatLiveStatuses

namespace ChatLiveRules {

bool Snapshot::isActive() const { return ChatLiveRules::isActive(status, unseen); }

// The forced flags outrank the run state, and among them working beats stopped, which beats
// needsYou. With forceStopped set and a run state of running, the result is stopped.
ChatLiveStatus status(bool forceWorking, bool forceStopped, bool forceNeedsYou, ChatRunState runState, bool isEmpty)
{
    if (forceWorking)
        return ChatLiveStatus::working;
    if (forceStopped)
        return ChatLiveStatus::stopped;
    if (forceNeedsYou)
        return ChatLiveStatus::needsYou;
    switch (runState) {
    case ChatRunState::running:
        return ChatLiveStatus::working;
    case ChatRunState::ready:
        return ChatLiveStatus::ready;
    case ChatRunState::needsUser:
        return ChatLiveStatus::needsYou;
    case ChatRunState::stopped:
        return ChatLiveStatus::stopped;
    case ChatRunState::idle:
    case ChatRunState::unknown:
        break;
    }
    // Reached only for an idle or unknown run state: a chat with content then counts as ready.
    return isEmpty ? ChatLiveStatus::idle : ChatLiveStatus::ready;
}

bool isActive(ChatLiveStatus status, bool unseen)
{
    switch (status) {
    case ChatLiveStatus::working:
    case ChatLiveStatus::needsYou:
        return true;
    case ChatLiveStatus::ready:
        return unseen;
    case ChatLiveStatus::stopped:
    case ChatLiveStatus::idle:
        break;
    }
    return false;
}

namespace {

// The lowest level is dropped first. An empty chat is 0 whatever its status, even needsYou.
// Working chats would get 4, but admission skips them before asking.
int evictionLevel(const Snapshot& s)
{
    if (s.isEmpty)
        return 0;
    switch (s.status) {
    case ChatLiveStatus::stopped:
    case ChatLiveStatus::idle:
        return 1;
    case ChatLiveStatus::ready:
        return s.unseen ? 3 : 2;
    case ChatLiveStatus::needsYou:
    case ChatLiveStatus::working:
        break;
    }
    return 4;
}

// A negative value keeps the chat out of nextChatId altogether.
int openingPriority(const Snapshot& s)
{
    if (s.status == ChatLiveStatus::ready && s.unseen)
        return 0;
    if (s.status == ChatLiveStatus::needsYou)
        return 1;
    if (s.status == ChatLiveStatus::working)
        return 2;
    return -1;
}

} // namespace

Admission admission(const QList<Snapshot>& snapshots, const std::optional<QString>& protectedId, int limit)
{
    // With a limit of 8, seven chats leave room and eight require a drop.
    if (snapshots.size() < limit)
        return {Admission::Kind::admit, {}};
    const Snapshot* chosen = nullptr;
    for (const Snapshot& s : snapshots) {
        if (s.status == ChatLiveStatus::working || (protectedId && s.id == *protectedId))
            continue;
        // The strict comparisons keep the earlier chat in the list when level and time are both
        // equal.
        if (!chosen || evictionLevel(s) < evictionLevel(*chosen)
            || (evictionLevel(s) == evictionLevel(*chosen)
                && s.lastActivity.secondsSince1970 < chosen->lastActivity.secondsSince1970))
            chosen = &s;
    }
    // The protected chat blocks as well: if it is the only one not working, nothing can be
    // dropped.
    if (!chosen)
        return {Admission::Kind::blockedAllWorking, {}};
    return {Admission::Kind::admitEvicting, chosen->id};
}

std::optional<QString> nextChatId(const QList<Snapshot>& snapshots)
{
    QList<Snapshot> kept;
    for (const Snapshot& s : snapshots)
        if (openingPriority(s) >= 0)
            kept.append(s);
    std::stable_sort(kept.begin(), kept.end(), [](const Snapshot& a, const Snapshot& b) {
        if (openingPriority(a) != openingPriority(b))
            return openingPriority(a) < openingPriority(b);
        // Newest first, the reverse of admission, which drops the oldest.
        return a.lastActivity.secondsSince1970 > b.lastActivity.secondsSince1970;
    });
    if (kept.isEmpty())
        return std::nullopt;
    return kept.first().id;
}

QString summary(const QList<Snapshot>& snapshots, const QLocale& locale)
{
    qsizetype active = 0;
    qsizetype ready = 0;
    qsizetype needsYou = 0;
    for (const Snapshot& s : snapshots) {
        // Leaves out stopped, idle and already seen ready chats, so the ready count below covers
        // unseen ones only.
        if (!s.isActive())
            continue;
        ++active;
        if (s.status == ChatLiveStatus::ready)
            ++ready;
        if (s.status == ChatLiveStatus::needsYou)
            ++needsYou;
    }
    const bool english = locale.name().toLower().startsWith(QLatin1String("en"));
    QStringList pieces;
    if (english) {
        pieces << QStringLiteral("%1 chats").arg(active);
        if (ready > 0)
            pieces << QStringLiteral("%1 ready").arg(ready);
        if (needsYou > 0)
            pieces << QStringLiteral("%1 need you").arg(needsYou);
    } else {
        pieces << QStringLiteral("%1 chat").arg(active);
        if (ready == 1)
            pieces << QStringLiteral("1 pronta");
        else if (ready > 1)
            pieces << QStringLiteral("%1 pronte").arg(ready);
        if (needsYou > 0)
            pieces << QStringLiteral("%1 serve te").arg(needsYou);
    }
    return pieces.join(QStringLiteral(" \u00b7 "));
}

bool isStale(const std::optional<Date>& lastActivity, Date now)
{
    // Exactly 300 seconds is not yet stale, and a chat without a date never is.
    return lastActivity && now.secondsSince(*lastActivity) > staleInterval;
}

bool isSettled(ChatRunState state)
{
    // An unknown state does not count as settled, nor does running.
    return state == ChatRunState::ready || state == ChatRunState::needsUser || state == ChatRunState::stopped
        || state == ChatRunState::idle;
}

bool isMultiple(int count) { return count >= 2; }

QStringList mergedIds(const QSet<QString>& a, const QSet<QString>& b, int limit)
{
    QSet<QString> all = a;
    all.unite(b);
    QStringList ids(all.begin(), all.end());
    // Code point order of the canonical (composed) form.
    std::sort(ids.begin(), ids.end(), [](const QString& x, const QString& y) {
        // Compares code points because QString's own order goes by UTF-16 units, which puts
        // U+1F600 before U+FF01.
        return x.normalized(QString::NormalizationForm_C).toUcs4()
            < y.normalized(QString::NormalizationForm_C).toUcs4();
    });
    // The cut comes after the sort, since a QSet has no fixed order and would otherwise yield
    // varying ids. A negative limit means no cut; 0 gives an empty list.
    if (limit >= 0 && ids.size() > limit)
        ids.resize(limit);
    return ids;
}

QString composerKey(const QUuid& chat)
{
    return QStringLiteral("composer:") + chat.toString(QUuid::WithoutBraces).toLower();
}

} // namespace ChatLiveRules

} // namespace talvo::models
