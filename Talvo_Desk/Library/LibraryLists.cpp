/*
 * Decides which meetings the window lists, counts and groups, and how their start times and
 * lengths read. Small predicates over one meeting carry the rules; the filtering and counting
 * functions go through them, so a full listing and its summary groups are judged alike. For the
 * dated texts, DateGroups and MeetingRowTimes fix now and the locale's formats when they are made,
 * read each start time in now's zone, and keep formatted texts for reuse.
 */
#include "Talvo_Desk/Library/LibraryLists.h"

#include "MeetingLibrary/OwnershipPolicy.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"

#include <QHash>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace talvo::desk {

using library::ListedMeeting;

bool LibraryScope::includes(const std::optional<QString>& ownerSubject) const
{
    // Signed out, only ownerless meetings match. Otherwise the subject alone decides and signIn is
    // not looked at again, so an unknown sign-in includes nothing just as long as no subject is
    // set. An ownerless meeting never equals a set subject.
    if (signIn == SignIn::signedOut)
        return !ownerSubject.has_value();
    return subject && !subject->isEmpty() && ownerSubject == subject;
}

namespace LibraryLists {

void sortNewestFirst(QList<ListedMeeting>& meetings)
{
    // The store lists its meetings as they were recorded, each later than
    // the one before: that order turned round is the answer.
    const auto later = [](const ListedMeeting& a, const ListedMeeting& b) {
        return a.startedAt.secondsSince1970 > b.startedAt.secondsSince1970;
    };
    const auto strictlyEarlier = [](const ListedMeeting& a, const ListedMeeting& b) {
        // Matches a neighbouring pair that does not strictly rise, equal times included. For 10,
        // 20, 30 no pair matches and the reversal is enough; for 10, 20, 20 the last pair does, as
        // reversing would swap the two equal ones, and the stable sort keeps their order.
        return a.startedAt.secondsSince1970 >= b.startedAt.secondsSince1970;
    };
    if (std::adjacent_find(meetings.cbegin(), meetings.cend(), strictlyEarlier) == meetings.cend()) {
        std::reverse(meetings.begin(), meetings.end());
        return;
    }
    std::stable_sort(meetings.begin(), meetings.end(), later);
}

bool isVisible(const ListedMeeting& meeting, const LibraryScope& scope)
{
    return !meeting.deletedAt && scope.includes(meeting.ownerSubject);
}

bool isSettled(const ListedMeeting& meeting, const LibraryScope& scope)
{
    return isVisible(meeting, scope) && !meeting.isInCapture();
}

bool isInScopesTrash(const ListedMeeting& meeting, const LibraryScope& scope)
{
    return meeting.deletedAt && scope.includes(meeting.ownerSubject);
}

bool isForeign(const ListedMeeting& meeting, const LibraryScope& scope)
{
    // The meetings the other accounts' sheet lists, counted without grouping
    // them by account: every meeting out of the trash that another account
    // owns.
    return scope.signIn == SignIn::signedIn && !meeting.deletedAt
        && library::OwnershipPolicy::ownership(meeting.ownerSubject, scope.subject)
        == library::MeetingOwnership::otherAccount;
}

bool isUnowned(const ListedMeeting& meeting)
{
    return !meeting.deletedAt && !meeting.ownerSubject
        && (meeting.captureState == library::CaptureState::completed
            || meeting.captureState == library::CaptureState::recovered);
}

bool awaitsDelivery(library::DeliveryState state)
{
    // Decided by exclusion: a state added to the enum counts as pending unless it is named here.
    return state != library::DeliveryState::sending && state != library::DeliveryState::delivered;
}

QList<ListedMeeting> visible(const QList<ListedMeeting>& all, const LibraryScope& scope)
{
    const auto shows = [&](const ListedMeeting& meeting) { return isVisible(meeting, scope); };
    // Mostly every meeting shows: the list is then shared, not copied.
    const auto firstHidden = std::find_if_not(all.cbegin(), all.cend(), shows);
    if (firstHidden == all.cend())
        return all;
    // Takes the part before the first hidden meeting in one piece, then tests the rest one by one.
    // With the third of five hidden, two are taken at once and the loop appends the fourth and
    // fifth.
    QList<ListedMeeting> shown = all.first(firstHidden - all.cbegin());
    for (auto meeting = firstHidden; meeting != all.cend(); ++meeting)
        if (shows(*meeting))
            shown.append(*meeting);
    return shown;
}

int trashCount(const QList<ListedMeeting>& all, const LibraryScope& scope)
{
    return int(std::count_if(all.cbegin(), all.cend(),
                             [&](const ListedMeeting& meeting) { return isInScopesTrash(meeting, scope); }));
}

int foreignCount(const QList<ListedMeeting>& all, const LibraryScope& scope)
{
    if (scope.signIn != SignIn::signedIn)
        return 0;
    return int(std::count_if(all.cbegin(), all.cend(),
                             [&](const ListedMeeting& meeting) { return isForeign(meeting, scope); }));
}

int unownedCount(const QList<ListedMeeting>& all)
{
    return int(
        std::count_if(all.cbegin(), all.cend(), [](const ListedMeeting& meeting) { return isUnowned(meeting); }));
}

// Puts one sample meeting per group through the same predicates as a real one, then adds the
// group's whole count. Only the owner, trash, capture and delivery fields are filled in: a
// predicate or `counts` that reads another field sees its default. `counts` is called for each
// settled group, so it must hold a callable. The tests do not exclude one another, and a group may
// add to several figures.
GroupCounts countGroups(const QList<library::ListingGroup>& groups, const LibraryScope& scope,
                        const std::function<bool(const ListedMeeting&)>& counts)
{
    GroupCounts result;
    for (const library::ListingGroup& group : groups) {
        // A meeting of the group: what the rules ask of one, they ask of all of them.
        ListedMeeting meeting;
        meeting.ownerSubject = group.ownerSubject;
        if (group.inTrash)
            meeting.deletedAt = Date{};
        meeting.captureState = group.captureState;
        meeting.deliveryState = group.deliveryState;
        if (isSettled(meeting, scope)) {
            result.settled += group.count;
            result.settledPositiveSeconds += group.positiveSeconds;
            if (counts(meeting))
                result.settledCounted += group.count;
        }
        if (isInScopesTrash(meeting, scope))
            result.trash += group.count;
        if (isForeign(meeting, scope))
            result.foreign += group.count;
        if (isUnowned(meeting))
            result.unowned += group.count;
    }
    return result;
}

} // namespace LibraryLists

namespace {

// The moment `date` in the time zone `now` is read in.
QDateTime inZoneOf(Date date, const QDateTime& now)
{
    const QDateTime utc = date.toQDateTime();
    // Dates are comparable only when both moments are read in one zone: 23:30 UTC is already the
    // next day in a zone one hour ahead.
    switch (now.timeSpec()) {
    case Qt::LocalTime:
        return utc.toLocalTime();
    case Qt::UTC:
        return utc;
    case Qt::OffsetFromUTC:
        return utc.toOffsetFromUtc(now.offsetFromUtc());
    case Qt::TimeZone:
        return utc.toTimeZone(now.timeZone());
    }
    return utc.toLocalTime();
}

QDate startOfWeek(QDate date, Qt::DayOfWeek firstDay)
{
    // Adding 7 keeps the remainder from going negative when the weekday's number is below the
    // first day's. Wednesday (3) in a week from Sunday (7) gives (3 - 7 + 7) % 7 = 3, three days
    // back to Sunday.
    const int back = (date.dayOfWeek() - int(firstDay) + 7) % 7;
    return date.addDays(-back);
}

} // namespace

// What DateGroups works from, fixed at construction: today does not move on at midnight, so a new
// day needs a new object, as LibraryMeetingList::setMeetings makes one.
struct DateGroups::State {
    QDateTime now;
    QDate today;
    Qt::DayOfWeek firstDay = Qt::Monday;
    DateSkeletonFormat monthAndYear;
    QString todayTitle;
    QString yesterdayTitle;
    QString weekTitle;
    QString monthTitle;
    // Month-and-year titles by year * 12 + month: one text per month, not per meeting.
    mutable QHash<int, QString> monthTitles;

    State(const QDateTime& when, const QLocale& locale)
        : now(when)
        , today(when.date())
        , firstDay(locale.firstDayOfWeek())
        , monthAndYear(QStringLiteral("MMMMy"), locale)
        , todayTitle(text("mac.library.group.today"))
        , yesterdayTitle(text("mac.library.group.yesterday"))
        , weekTitle(text("mac.library.group.thisWeek"))
        , monthTitle(text("mac.library.group.thisMonth"))
    {
    }
};

DateGroups::DateGroups(const QDateTime& now, const QLocale& locale) : state_(std::make_unique<State>(now, locale)) {}

DateGroups::~DateGroups() = default;

QDate DateGroups::weekStart(QDate date) const { return startOfWeek(date, state_->firstDay); }

// Tests the sections in a fixed order, and the first match wins: with weeks from Monday, a Sunday
// meeting is still "yesterday" on Monday though it lies in the week before, and a day of this week
// that falls in the last month is "week", unless it was yesterday.
DateGroups::Key DateGroups::key(Date startedAt) const
{
    const QDateTime when = inZoneOf(startedAt, state_->now);
    const QDate day = when.date();
    const QDate& today = state_->today;
    if (day == today)
        return {QStringLiteral("today"), state_->todayTitle};
    if (day == today.addDays(-1))
        return {QStringLiteral("yesterday"), state_->yesterdayTitle};
    if (weekStart(day) == weekStart(today))
        return {QStringLiteral("week"), state_->weekTitle};
    if (day.year() == today.year() && day.month() == today.month())
        return {QStringLiteral("month"), state_->monthTitle};
    // Months run from 1 to 12, so no two share a number: December 2024 is 24300, January 2025 is
    // 24301.
    const int month = day.year() * 12 + day.month();
    auto known = state_->monthTitles.constFind(month);
    if (known == state_->monthTitles.cend())
        known = state_->monthTitles.insert(month, state_->monthAndYear.format(when));
    return {*known, *known};
}

QList<DateGroup> DateGroups::groups(const QList<ListedMeeting>& listed, SignIn signIn) const
{
    QList<DateGroup> groups;
    if (signIn == SignIn::signedOut) {
        if (listed.isEmpty())
            return groups;
        DateGroup local{QStringLiteral("local"), text("mac.library.group.onlyOnMac"), {}};
        local.meetingIDs.reserve(listed.size());
        for (const ListedMeeting& meeting : listed)
            local.meetingIDs.append(meeting.id);
        groups.append(std::move(local));
        return groups;
    }
    for (const ListedMeeting& meeting : listed) {
        Key key = this->key(meeting.startedAt);
        // Only the last section is compared, so the list must come sorted by time: a key that
        // returns after another one opens a second section with the same id.
        if (groups.isEmpty() || groups.last().id != key.id)
            groups.append({std::move(key.id), std::move(key.title), {}});
        groups.last().meetingIDs.append(meeting.id);
    }
    return groups;
}

struct MeetingRowTimes::State {
    QDateTime now;
    QDate today;
    Qt::DayOfWeek firstDay = Qt::Monday;
    DateSkeletonFormat time;
    DateSkeletonFormat weekdayAndTime;
    DateSkeletonFormat dayAndMonth;
    // The texts made so far, by format and day or minute: the meetings of a
    // day share their text, and ICU's formatting of each was most of what the
    // rows' texts cost the list's first rows.
    QHash<qint64, QString> made;

    State(const QDateTime& when, const QLocale& locale)
        : now(when)
        , today(when.date())
        , firstDay(locale.firstDayOfWeek())
        , time(QStringLiteral("jmm"), locale)
        , weekdayAndTime(QStringLiteral("EEEjmm"), locale)
        , dayAndMonth(QStringLiteral("dMMM"), locale)
    {
    }
};

MeetingRowTimes::MeetingRowTimes(const QDateTime& now, const QLocale& locale)
    : state_(std::make_unique<State>(now, locale))
{
}

MeetingRowTimes::~MeetingRowTimes() = default;

QString MeetingRowTimes::text(Date startedAt) const
{
    const QDateTime when = inZoneOf(startedAt, state_->now);
    const QDate day = when.date();
    // The format in the key's lowest bits; above them the day, or the
    // minute of the moment, which alone the time formats show.
    const auto once = [this, &when](qint64 key, const DateSkeletonFormat& format) {
        auto found = state_->made.constFind(key);
        if (found == state_->made.cend())
            found = state_->made.insert(key, format.format(when));
        return *found;
    };
    // Rounding down, not toward zero, gives moments before 1970 their own minute too: -30 seconds
    // is minute -1, not 0.
    const qint64 minute = qint64(std::floor(when.toSecsSinceEpoch() / 60.0));
    // Each format has its own remainder modulo 4, which keeps the keys apart: minute 100 gives 400
    // as a time and 401 with the weekday, while a day numbered 100 gives 402.
    if (day == state_->today || day == state_->today.addDays(-1))
        return once(minute * 4, state_->time);
    if (startOfWeek(day, state_->firstDay) == startOfWeek(state_->today, state_->firstDay))
        return once(minute * 4 + 1, state_->weekdayAndTime);
    return once(day.toJulianDay() * 4 + 2, state_->dayAndMonth);
}

namespace MeetingRowTexts {

qint64 minutes(double durationSeconds)
{
    if (!std::isfinite(durationSeconds) || durationSeconds <= 0)
        return 1;
    // Beyond any meeting's length: no conversion to overflow.
    const double rounded = std::round(std::min(durationSeconds, 1e12) / 60.0);
    // The lower bound catches short meetings: 20 seconds round to 0 and read 1; 89 seconds give 1,
    // 90 give 2.
    return std::max<qint64>(1, qint64(rounded));
}

QString minutesText(double durationSeconds) { return text("mac.library.row.minutes %lld", minutes(durationSeconds)); }

} // namespace MeetingRowTexts

} // namespace talvo::desk
