/*
 * Answers the questions the goals page asks of decoded missions. The mission methods derive
 * display text, template key, expiry and progress from a single record; the state methods filter
 * the mission list by journey, status and expiry, then count, sort or pick from what is left.
 * Single picks share one helper for the lowest priority, and the completion methods share the core
 * list. Nothing here changes the records, and results are returned as copies.
 */
#include "Models/Goals/GoalMission.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

#include <QDateTime>

#include <algorithm>

namespace talvo::models {

namespace {

std::optional<QString> missionDisplayText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    // One "{" or "%" anywhere is enough to hide the text, so "Reach 50%" gives none as well.
    if (trimmed.isEmpty() || trimmed.contains(u'{') || trimmed.contains(u'%'))
        return std::nullopt;
    return trimmed;
}

// True for empty text too, so the caller has to make sure there is at least one character.
bool missionIsNumeric(const QString& text)
{
    for (const char32_t c : text.toUcs4())
        if (!QChar::isNumber(c))
            return false;
    return true;
}

// Lowest priority first; the first of equal priorities.
std::optional<GoalMission> missionOfLowestPriority(const QList<const GoalMission*>& candidates)
{
    // The pointers refer to elements of the caller's list, which must outlive this call; the
    // winner is copied on return. The strict "<" below is what keeps the first of equal
    // priorities.
    const GoalMission* best = nullptr;
    for (const GoalMission* mission : candidates)
        if (!best || mission->priority < best->priority)
            best = mission;
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace

std::optional<QString> GoalMission::displayTitle() const { return missionDisplayText(title); }

std::optional<QString> GoalMission::displayDescription() const { return missionDisplayText(missionDescription); }

// Folds a missing kind and an unrecognised one into the same empty answer, so callers have one
// case to handle.
std::optional<KeyResultKind> GoalMission::knownObjectiveKind() const
{
    if (!objectiveKind || *objectiveKind == KeyResultKind::unknown)
        return std::nullopt;
    return objectiveKind;
}

QString GoalMission::journeyKey() const
{
    const std::string_view wire = wireText(journey);
    return QString::fromLatin1(wire.data(), static_cast<qsizetype>(wire.size()));
}

// Cuts the id from both ends, because the template itself may contain dots: after the day,
// "call.back.t2" splits at its last dot into "call.back" and "t2".
std::optional<QString> GoalMission::dailyTemplateKey(const QString& missionId)
{
    static const QString prefix = QStringLiteral("daily.");
    if (!missionId.startsWith(prefix))
        return std::nullopt;
    const QString rest = missionId.mid(prefix.size());
    const qsizetype firstDot = rest.indexOf(u'.');
    if (firstDot < 0)
        return std::nullopt;
    const QString day = rest.left(firstDot);
    // Only the shape of the day is tested, ten characters made of numbers and hyphens; whether it
    // exists in the calendar isn't.
    if (graphemeCount(day) != 10)
        return std::nullopt;
    for (const char32_t c : day.toUcs4())
        if (c != U'-' && !QChar::isNumber(c))
            return std::nullopt;
    const QString tail = rest.mid(firstDot + 1);
    const qsizetype lastDot = tail.lastIndexOf(u'.');
    if (lastDot < 0)
        return std::nullopt;
    const QString counter = tail.mid(lastDot + 1);
    if (!counter.startsWith(u't') || graphemeCount(counter) < 2 || !missionIsNumeric(counter.mid(1)))
        return std::nullopt;
    const QString templateKey = tail.left(lastDot);
    if (templateKey.isEmpty())
        return std::nullopt;
    return templateKey;
}

bool GoalMission::expiresToday(Date now, const QTimeZone& zone) const
{
    if (!expiresAt || !(*expiresAt > now))
        return false;
    const QDate today = goals::dayIn(now, zone);
    // Taking the start of the next calendar day, rather than adding 24 hours, stays right on days
    // that a clock change makes 23 or 25 hours long. An expiry exactly at that midnight still
    // counts as today.
    const QDateTime nextMidnight = today.addDays(1).startOfDay(zone);
    if (!today.isValid() || !nextMidnight.isValid())
        return false;
    return *expiresAt <= Date::fromQDateTime(nextMidnight);
}

std::optional<double> GoalMission::progressFraction() const
{
    // clampedRatio would give 0 here, which would look like a mission with no progress; none says
    // there is nothing to measure.
    if (!target || *target <= 0)
        return std::nullopt;
    return goals::clampedRatio(progress, *target);
}

// Status plays no part, so a dismissed core mission stays in the list and keeps isJourneyComplete
// false.
QList<GoalMission> GoalsState::coreMissions() const
{
    QList<GoalMission> core;
    for (const GoalMission& mission : missions)
        if (!mission.isOptional && mission.journey != MissionJourneyKind::daily)
            core.append(mission);
    return core;
}

qint64 GoalsState::completedCoreCount() const
{
    const QList<GoalMission> core = coreMissions();
    return std::count_if(core.cbegin(), core.cend(), [](const GoalMission& m) { return m.isCompleted(); });
}

bool GoalsState::isJourneyComplete() const
{
    const QList<GoalMission> core = coreMissions();
    // all_of is true for an empty list; without the first test a journey with no core missions
    // would count as complete.
    return !core.isEmpty()
        && std::all_of(core.cbegin(), core.cend(), [](const GoalMission& m) { return m.isCompleted(); });
}

// A mission that expires exactly at `moment` is still offered, and one without an expiry stays
// open.
std::optional<GoalMission> GoalsState::dailyMission(Date moment) const
{
    QList<const GoalMission*> open;
    for (const GoalMission& mission : missions)
        if (mission.journey == MissionJourneyKind::daily && mission.status == MissionStatus::active
            && (!mission.expiresAt || *mission.expiresAt >= moment))
            open.append(&mission);
    return missionOfLowestPriority(open);
}

QList<GoalMission> GoalsState::activeMissions(qint64 limit) const
{
    if (limit <= 0)
        return {};
    QList<GoalMission> active;
    for (const GoalMission& mission : missions)
        if (mission.status == MissionStatus::active && mission.journey != MissionJourneyKind::daily)
            active.append(mission);
    // Sorting comes before the cut, so the limit drops the highest priority numbers. The stable
    // sort keeps list order among equals.
    std::stable_sort(active.begin(), active.end(),
                     [](const GoalMission& a, const GoalMission& b) { return a.priority < b.priority; });
    if (active.size() > limit)
        active.resize(static_cast<qsizetype>(limit));
    return active;
}

// `test` must hold a callable. It runs in list order for every mission that passes the other
// conditions, not just for the one finally chosen.
std::optional<GoalMission> GoalsState::nextMission(const std::function<bool(const QString&)>& test) const
{
    QList<const GoalMission*> open;
    for (const GoalMission& mission : missions)
        if (!mission.isOptional && mission.journey != MissionJourneyKind::daily
            && mission.status == MissionStatus::active && test(mission.id))
            open.append(&mission);
    return missionOfLowestPriority(open);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumEndowment)
TALVO_DEFINE_JSON_CODEC(talvo::models::MomentumProfile)
TALVO_DEFINE_JSON_CODEC(talvo::models::GoalJourney)
TALVO_DEFINE_JSON_CODEC(talvo::models::GoalMission)
TALVO_DEFINE_JSON_CODEC(talvo::models::GoalsState)
