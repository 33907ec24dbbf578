/*
 * Keeps the calendar agenda for a day or a week and turns it into rows for QML. reload reads the
 * clock, the calendar access and the events of the visible period; the derived getters work from
 * that snapshot, and publish announces it and decides whether the view should scroll to the now
 * marker. A tick at each minute moves the marker and now and then reloads. The clock runs between
 * the first appeared and the last disappeared, and calendar or activation changes cause a reload
 * only during that time.
 */
#include "Talvo_Desk/Home/CalendarAgendaModel.h"

#include "MeetingCapture/Detection/CalendarAgendaPosition.h"
#include "MeetingCapture/Detection/ConferenceLink.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "Platform/Calendar/CalendarStore.h"
#include "Support/Async/TimeLimit.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Home/CalendarAgendaEnvironment.h"

#include <QCoro/QCoroTask>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace talvo::desk {

using capture::CalendarAgendaPosition;
using capture::DetectedMeeting;

namespace {

// The events are read again from the clock at most this often.
constexpr double agendaReloadSeconds = 300;

// The agenda's days are those of the zone the desktop is set to.
QTimeZone agendaZone() { return QTimeZone::systemTimeZone(); }

QDateTime agendaLocal(Date date, const QTimeZone& zone) { return date.toQDateTime().toTimeZone(zone); }

// The start of a day need not be midnight: where a clock change skips it, Qt gives the first
// moment that exists. A date the zone skipped altogether has no start and gives nullopt.
std::optional<Date> agendaStartOf(QDate day, const QTimeZone& zone)
{
    const QDateTime start = day.startOfDay(zone);
    if (!start.isValid())
        return std::nullopt;
    return Date::fromQDateTime(start);
}

Date agendaDayStart(Date date, const QTimeZone& zone)
{
    return agendaStartOf(agendaLocal(date, zone).date(), zone).value_or(date);
}

bool agendaSameDay(Date a, Date b, const QTimeZone& zone)
{
    return agendaLocal(a, zone).date() == agendaLocal(b, zone).date();
}

QString agendaTime(Date date) { return formatDateSkeleton(agendaLocal(date, agendaZone()), QStringLiteral("jmm"), {}); }

// A meeting that ends exactly now has ended; one without an end never does.
bool agendaEnded(const DetectedMeeting& meeting, Date now) { return meeting.endDate && *meeting.endDate <= now; }

} // namespace

// The sleep to the next minute, on the continuous clock: a computer that
// slept through the minute moves the marker as soon as it wakes.
struct CalendarAgendaModel::Clockwork {
    // Also serves as the running flag: isClockRunning only asks whether it is set, so cancel must
    // reset it as well as stop it.
    std::shared_ptr<talvo::detail::ContinuousDeadline> sleep;

    void cancel()
    {
        if (sleep)
            sleep->cancel();
        sleep.reset();
    }
};

CalendarAgendaModel::CalendarAgendaModel(capture::MeetingDetector& detector, platform::CalendarStore& calendar,
                                         CalendarAgendaEnvironment& environment, const Clock& clock, QObject* parent)
    : QObject(parent)
    , detector_(detector)
    , environment_(environment)
    , clock_(clock)
    , clockwork_(std::make_unique<Clockwork>())
    , selectedDate_(clock.now())
    , now_(clock.now())
{
    connect(&calendar, &platform::CalendarStore::changed, this, [this] {
        // While nobody shows the agenda the change can be ignored, because appeared loads afresh.
        if (isClockRunning())
            reload();
    });
    connect(&environment_, &CalendarAgendaEnvironment::applicationActiveChanged, this, [this] {
        if (isClockRunning() && environment_.isApplicationActive())
            reload();
    });
    // The session state affects only whether rows can be recorded, which days() asks for on each
    // read, so no events need reloading.
    connect(&environment_, &CalendarAgendaEnvironment::sessionStateChanged, this, &CalendarAgendaModel::changed);
}

CalendarAgendaModel::~CalendarAgendaModel() { clockwork_->cancel(); }

bool CalendarAgendaModel::isClockRunning() const { return clockwork_->sleep != nullptr; }

// ---------------------------------------------------------------- state

void CalendarAgendaModel::setDayMode(bool dayMode)
{
    if (dayMode_ == dayMode)
        return;
    dayMode_ = dayMode;
    reload();
}

void CalendarAgendaModel::setFollowsNow(bool follows)
{
    if (followsNow_ == follows)
        return;
    // jumpToToday sets the flag itself and also brings the selection back to the present;
    // switching off leaves the period where it is.
    if (follows) {
        jumpToToday();
        return;
    }
    followsNow_ = false;
    publish();
}

// While followsNow_ is set, the reload here returns a date on another day to today. A caller that
// wants to stay on another day clears the flag first, as shiftPeriod does.
void CalendarAgendaModel::setSelectedDate(Date date)
{
    if (selectedDate_ == date)
        return;
    selectedDate_ = date;
    reload();
}

// ---------------------------------------------------------------- derived

CalendarAgendaModel::Period CalendarAgendaModel::visibleInterval() const
{
    const QTimeZone zone = agendaZone();
    const QDate selected = agendaLocal(selectedDate_, zone).date();
    QDate first = selected;
    if (!dayMode_) {
        const int firstWeekday = static_cast<int>(QLocale().firstDayOfWeek());
        // Steps back to the locale's first weekday, with Monday as 1 and Sunday as 7. For a
        // Wednesday in a week that starts on Sunday, (3 - 7 + 7) % 7 = 3 days back. The added 7
        // keeps the remainder from going negative.
        first = selected.addDays(-((selected.dayOfWeek() - firstWeekday + 7) % 7));
    }
    const Date start = agendaStartOf(first, zone).value_or(agendaDayStart(selectedDate_, zone));
    // Counted in calendar days, not seconds, so that days of 23 or 25 hours at a clock change stay
    // whole.
    const std::optional<Date> end = agendaStartOf(first.addDays(dayMode_ ? 1 : 7), zone);
    // If the end has no valid start of day or does not lie after the start, 24 hours stand in, so
    // the period is never empty or reversed.
    return {start, end && start < *end ? *end : start.addingSeconds(86400)};
}

bool CalendarAgendaModel::periodContainsNow() const
{
    const Period period = visibleInterval();
    // The end is exclusive: midnight after the last day already belongs to the next period.
    return period.start <= now_ && now_ < period.end;
}

QList<Date> CalendarAgendaModel::visibleDays() const
{
    const QTimeZone zone = agendaZone();
    const Period period = visibleInterval();
    QList<Date> days;
    for (const DetectedMeeting& meeting : events_) {
        // A meeting that began before the period is filed under the period's first day; in a week
        // from Monday, one running since Sunday 23:00 appears on Monday.
        const Date day = agendaDayStart(std::max(meeting.startDate, period.start), zone);
        if (!days.contains(day))
            days.append(day);
    }
    // Today gets a section even without meetings, so that the now marker has a place.
    if (periodContainsNow()) {
        const Date today = agendaDayStart(now_, zone);
        if (!days.contains(today))
            days.append(today);
    }
    std::sort(days.begin(), days.end());
    return days;
}

QList<DetectedMeeting> CalendarAgendaModel::eventsOfDay(Date day) const
{
    const QTimeZone zone = agendaZone();
    const Period period = visibleInterval();
    QList<DetectedMeeting> listed;
    for (const DetectedMeeting& meeting : events_) {
        // Must use the same clamping as visibleDays, or a meeting carried over from before the
        // period would match no section. The day passed in has to be the exact start that
        // visibleDays returned.
        if (agendaDayStart(std::max(meeting.startDate, period.start), zone) == day)
            listed.append(meeting);
    }
    return listed;
}

std::optional<qsizetype> CalendarAgendaModel::nowIndex(Date day) const
{
    return CalendarAgendaPosition::nowMarkerIndex(eventsOfDay(day), day, now_, agendaZone());
}

CalendarAgendaModel::FocusKey CalendarAgendaModel::focusKey() const
{
    const CalendarAgendaPosition position(events_, now_);
    QStringList active(position.activeIDs.cbegin(), position.activeIDs.cend());
    // Sorted so that the same active meetings in a different order give an equal key and do not
    // trigger another focus.
    std::sort(active.begin(), active.end());
    // The key holds the day, not the minute, so ordinary ticks leave it equal. The request counter
    // makes each jump to today a new key even if nothing else changed.
    return {followsNow_, agendaDayStart(now_, agendaZone()), active, position.nextID, focusRequest_};
}

bool CalendarAgendaModel::showsNowMarker() const { return hasAccess_ && periodContainsNow(); }

QString CalendarAgendaModel::promptText() const
{
    return denied_ ? text("mac.agenda.denied") : text("mac.agenda.permission");
}

QString CalendarAgendaModel::promptButtonText() const
{
    return denied_ ? text("mac.agenda.settings") : text("mac.agenda.connect");
}

QString CalendarAgendaModel::periodLabel() const
{
    const QTimeZone zone = agendaZone();
    const Period period = visibleInterval();
    const QString skeleton = QStringLiteral("yMMMd");
    const QString first = formatDateSkeleton(agendaLocal(period.start, zone), skeleton, {});
    if (dayMode_)
        return first;
    // The last day of the week, not the day after it.
    return first + QStringLiteral(" \u2013 ")
        + formatDateSkeleton(agendaLocal(period.end.addingSeconds(-1), zone), skeleton, {});
}

QString CalendarAgendaModel::nowText() const { return agendaTime(now_); }

QString CalendarAgendaModel::durationText(double seconds)
{
    // Negative and non-finite lengths count as zero, and the cap at 1e12 keeps the cast to an
    // integer in range. 5400 seconds give 90 minutes, shown as "1 h 30 min"; 3600 give "1 h" and
    // 59 give "0 min".
    const double clamped = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
    const qint64 minutes = static_cast<qint64>(std::min(clamped, 1e12) / 60.0);
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours == 0)
        return QStringLiteral("%1 min").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(rest);
}

QVariantList CalendarAgendaModel::days() const
{
    const CalendarAgendaPosition position(events_, now_);
    const bool idle = environment_.isSessionIdle();
    const QLocale locale;
    QVariantList sections;
    for (const Date day : visibleDays()) {
        const QList<DetectedMeeting> listed = eventsOfDay(day);
        const std::optional<qsizetype> marker = nowIndex(day);
        QVariantList rows;
        for (const DetectedMeeting& meeting : listed) {
            const bool live = position.activeIDs.contains(meeting.id);
            const bool ended = agendaEnded(meeting, now_);
            const bool open = expanded_.contains(meeting.id);
            QString badge;
            // The order decides: live goes before ended, and ended before next, so a row carries
            // one badge at most.
            if (live)
                badge = QStringLiteral("live");
            else if (ended)
                badge = QStringLiteral("ended");
            else if (position.nextID == meeting.id)
                badge = QStringLiteral("next");
            // A missing progress goes to the view as -1. The end text below dereferences endDate
            // whenever there is a progress, so it relies on progress being given only for meetings
            // with an end.
            const std::optional<double> progress =
                live ? CalendarAgendaPosition::progress(meeting, now_) : std::nullopt;
            const QStringList names = meeting.attendeeNames();
            rows.append(QVariantMap{
                {QStringLiteral("id"), meeting.id},
                {QStringLiteral("title"), meeting.title},
                {QStringLiteral("startText"), agendaTime(meeting.startDate)},
                {QStringLiteral("durationText"),
                 meeting.endDate ? durationText(meeting.endDate->secondsSince(meeting.startDate)) : QString()},
                {QStringLiteral("live"), live},
                {QStringLiteral("ended"), ended},
                {QStringLiteral("expanded"), open},
                {QStringLiteral("badge"), badge},
                {QStringLiteral("badgeText"),
                 badge == QLatin1String("live")        ? text("mac.agenda.live")
                     : badge == QLatin1String("ended") ? text("mac.agenda.ended")
                     : badge == QLatin1String("next")  ? text("mac.agenda.nextCall")
                                                       : QString()},
                {QStringLiteral("calendarName"), meeting.calendarName.value_or(QString())},
                {QStringLiteral("progress"), progress.value_or(-1.0)},
                {QStringLiteral("endsAtText"),
                 progress ? text("mac.agenda.endsAt %@", agendaTime(*meeting.endDate)) : QString()},
                {QStringLiteral("attendeesText"), open ? names.join(QStringLiteral(", ")) : QString()},
                {QStringLiteral("showsActions"), open || live},
                {QStringLiteral("canJoin"), isJoinable(meeting.conferenceURL)},
                {QStringLiteral("canRecord"), idle && !ended},
                {QStringLiteral("isLast"), meeting.id == listed.last().id},
            });
        }
        // The day travels as seconds since 1970, and a nowIndex of -1 means that this section has
        // no marker.
        sections.append(QVariantMap{
            {QStringLiteral("day"), day.secondsSince1970},
            {QStringLiteral("heading"),
             formatDateSkeleton(agendaLocal(day, agendaZone()), QStringLiteral("EEEEdMMMM"), locale)},
            {QStringLiteral("nowIndex"), marker ? static_cast<int>(*marker) : -1},
            {QStringLiteral("rows"), rows},
        });
    }
    return sections;
}

double CalendarAgendaModel::clockDelay(Date now)
{
    // fmod keeps the sign of its argument, so times before 1970 are shifted up by a minute. At
    // second 125 the remainder is 5 and the delay 55; at -10 it becomes 50 and the delay 10.
    const double intoMinute = std::fmod(now.secondsSince1970, 60.0);
    const double delay = 60.0 - (intoMinute < 0 ? intoMinute + 60.0 : intoMinute);
    // At least one second, so a tick just short of the minute does not cause a burst of tiny
    // sleeps: 0.3 seconds left becomes 1. A non-finite time falls back to a full minute.
    return std::isfinite(delay) ? std::max(delay, 1.0) : 60.0;
}

bool CalendarAgendaModel::isJoinable(const std::optional<QUrl>& link)
{
    if (!link || !link->isValid())
        return false;
    // Other schemes are turned away before the conference check. The rows and join both ask this
    // method, so what is offered and what is opened agree.
    const QString scheme = link->scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
        return false;
    return capture::ConferenceLink::isConferenceURL(*link);
}

// ---------------------------------------------------------------- actions

void CalendarAgendaModel::appeared()
{
    // The welcome panel and the empty stage may both show the agenda for a
    // moment while one replaces the other: the clock runs while any does.
    if (viewers_++ > 0)
        return;
    // Marks the clock as running before the first load, so that the
    // triggers of the load itself count.
    scheduleTick();
    reload();
}

void CalendarAgendaModel::disappeared()
{
    // A surplus call at zero is ignored, so the count cannot go negative, and the clock stops only
    // with the last viewer.
    if (viewers_ == 0 || --viewers_ > 0)
        return;
    clockwork_->cancel();
    // Makes a focus request that is already queued stale; clearing the key lets the next
    // appearance focus again.
    ++focusGeneration_;
    shownFocusKey_.reset();
}

void CalendarAgendaModel::reload()
{
    // Taken before anything else, as the check on the day and the published rows all depend on it.
    now_ = clock_.now();
    // When following and the day has changed, the selection moves first and setSelectedDate calls
    // back into reload. That second pass finds the same day and goes on to load.
    if (followsNow_ && !agendaSameDay(selectedDate_, now_, agendaZone())) {
        // The change of day reloads.
        setSelectedDate(now_);
        return;
    }
    hasAccess_ = detector_.hasCalendarAccess();
    denied_ = detector_.isCalendarAccessDenied();
    const Period period = visibleInterval();
    events_ = detector_.meetings(period.start, period.end);
    lastRefresh_ = now_;
    // Expanded ids are kept only for meetings still loaded, so a row left behind by a change of
    // period is closed on return.
    QSet<QString> kept;
    for (const DetectedMeeting& meeting : std::as_const(events_)) {
        if (expanded_.contains(meeting.id))
            kept.insert(meeting.id);
    }
    expanded_ = kept;
    publish();
}

void CalendarAgendaModel::permissionAction()
{
    if (denied_) {
        environment_.openCalendarSettings();
        return;
    }
    // One consent request at a time; further clicks are ignored until it is answered.
    if (requesting_)
        return;
    requesting_ = true;
    publish();
    // The model and the detector are passed as parameters, not captured: the coroutine frame keeps
    // its parameters, while the captures of this temporary lambda would be gone after the first
    // suspension. The detector is held by reference and must outlive the request.
    [](QPointer<CalendarAgendaModel> self, capture::MeetingDetector& detector) -> QCoro::Task<> {
        co_await detector.requestCalendarAccess();
        // The model may have been destroyed while the request was pending.
        if (!self)
            co_return;
        self->requesting_ = false;
        self->reload();
    }(QPointer<CalendarAgendaModel>(this), detector_);
}

void CalendarAgendaModel::shiftPeriod(int direction)
{
    // Cleared before the date changes, otherwise reload would jump straight back to today.
    followsNow_ = false;
    const QTimeZone zone = agendaZone();
    // Adding days in local time keeps the time of day across a clock change. Only the sign of
    // direction matters, and 0 counts as forward.
    const QDateTime shifted = agendaLocal(selectedDate_, zone).addDays((dayMode_ ? 1 : 7) * (direction < 0 ? -1 : 1));
    if (!shifted.isValid()) {
        // The date stays, but followsNow_ may just have changed and the view has to hear of it.
        publish();
        return;
    }
    const Date target = Date::fromQDateTime(shifted);
    if (target == selectedDate_)
        publish();
    else
        setSelectedDate(target);
}

void CalendarAgendaModel::jumpToToday()
{
    followsNow_ = true;
    now_ = clock_.now();
    ++focusRequest_;
    // setSelectedDate returns silently for an equal date, so this case publishes by itself to
    // deliver the new focus request.
    if (selectedDate_ == now_)
        publish();
    else
        setSelectedDate(now_);
}

void CalendarAgendaModel::toggleExpanded(const QString& id)
{
    // remove reports whether the id was there, which makes these two lines a toggle.
    if (!expanded_.remove(id))
        expanded_.insert(id);
    publish();
}

// The pointer leads into events_ and is valid only until the next reload replaces the list.
const DetectedMeeting* CalendarAgendaModel::meetingWithId(const QString& id) const
{
    const auto found =
        std::find_if(events_.cbegin(), events_.cend(), [&](const DetectedMeeting& m) { return m.id == id; });
    return found == events_.cend() ? nullptr : &*found;
}

void CalendarAgendaModel::record(const QString& id)
{
    const DetectedMeeting* meeting = meetingWithId(id);
    // Checked again at the click, because the session may have become busy or the row may have
    // gone since it was drawn. The end is compared with now_, the same moment the rows used.
    if (!meeting || !environment_.isSessionIdle() || agendaEnded(*meeting, now_))
        return;
    environment_.startRecording(*meeting);
}

void CalendarAgendaModel::join(const QString& id)
{
    const DetectedMeeting* meeting = meetingWithId(id);
    if (meeting && isJoinable(meeting->conferenceURL))
        environment_.openUrl(*meeting->conferenceURL);
}

// ---------------------------------------------------------------- clock

void CalendarAgendaModel::scheduleTick()
{
    // Drops any earlier sleep, so that no more than one tick is pending.
    clockwork_->cancel();
    QPointer<CalendarAgendaModel> self(this);
    clockwork_->sleep =
        talvo::detail::ContinuousDeadline::start(clock_, seconds(clockDelay(clock_.now())), this, [self] {
            if (self)
                self->tick();
        });
}

void CalendarAgendaModel::tick()
{
    // The next sleep first: what the tick triggers may look at the clock.
    scheduleTick();
    // While the app is inactive the ticks go on but the snapshot stays; the reload on activation
    // catches up.
    if (!environment_.isApplicationActive())
        return;
    const Date before = now_;
    now_ = clock_.now();
    // Past midnight the new day is selected, which loads it. Otherwise events are read again once
    // 300 seconds have passed since the last load, and the ticks between only publish the new
    // time.
    if (followsNow_ && !agendaSameDay(before, now_, agendaZone()))
        setSelectedDate(now_);
    else if (now_.secondsSince(lastRefresh_) >= agendaReloadSeconds)
        reload();
    else
        publish();
}

// ---------------------------------------------------------------- publishing

void CalendarAgendaModel::publish()
{
    // Announced before the focus is considered, so that the view learns of the new rows before it
    // is asked to scroll to one.
    emit changed();
    updateFocus();
}

void CalendarAgendaModel::updateFocus()
{
    if (!isClockRunning() || !showsNowMarker()) {
        // No marker: a pending focus is dropped, and the next marker focuses anew.
        if (shownFocusKey_) {
            ++focusGeneration_;
            shownFocusKey_.reset();
        }
        return;
    }
    const FocusKey key = focusKey();
    if (shownFocusKey_ == key)
        return;
    shownFocusKey_ = key;
    // Only the latest request counts: if generations 4 and 5 are queued in one turn of the event
    // loop, the callback for 4 finds 5 and stays silent.
    const quint64 generation = ++focusGeneration_;
    // Once the view has laid the marker out.
    QTimer::singleShot(0, this, [this, generation] {
        // Following is checked here, not above, so switching it off before the timer fires also
        // stops the scroll.
        if (generation == focusGeneration_ && followsNow_)
            emit focusNowRequested();
    });
}

} // namespace talvo::desk

#include "moc_CalendarAgendaModel.cpp"
