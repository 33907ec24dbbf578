#include "Platform/Calendar/ICalendarFile.h"

#include "Platform/Calendar/ICalLibrary.h"
#include "Support/Log.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcCalendar, "Calendar")

namespace {

// A pathological rule (every second for years) must not flood the agenda.
constexpr int maximumOccurrencesPerEvent = 100'000;

// A rule more frequent than daily is walked in slices of this many of its
// periods, each by an iterator that may not look past its slice: libical's
// own search for the next match is otherwise bounded only by the year 2582,
// and a rule that never matches ("FREQ=SECONDLY;BYDAY=-53MO") searches
// every second up to it inside one call.
constexpr qint64 periodsPerSlice = 20'000;

// Transitions a time zone may define up to the year libical expands zones
// to; an Outlook zone from 1601 has about 450 per rule.
constexpr int maximumZoneTransitions = 10'000;
constexpr int zoneRulesCheckedUntilYear = 2100;

struct OverBounds {
    ICalendarFile::Outcome outcome;
};

// The work a read has left. Thrown out of the expansion when spent; only
// from our own frames, never through libical's.
class Budget {
public:
    explicit Budget(const ICalendarFile::Bounds& bounds) : bounds_(bounds) {}

    void spend(qint64 steps)
    {
        used_ += steps;
        if (used_ > bounds_.maximumSteps)
            throw OverBounds{ICalendarFile::Outcome::overWork};
        if (bounds_.stop && bounds_.stop())
            throw OverBounds{ICalendarFile::Outcome::stopped};
    }

private:
    const ICalendarFile::Bounds& bounds_;
    qint64 used_ = 0;
};

struct IteratorDeleter {
    void operator()(icalrecur_iterator* iterator) const { ical::icalrecur_iterator_free(iterator); }
};
using IteratorPointer = std::unique_ptr<icalrecur_iterator, IteratorDeleter>;

bool isSubDaily(icalrecurrencetype_frequency frequency)
{
    return frequency == ICAL_SECONDLY_RECURRENCE || frequency == ICAL_MINUTELY_RECURRENCE
        || frequency == ICAL_HOURLY_RECURRENCE;
}

struct ComponentDeleter {
    void operator()(icalcomponent* component) const { ical::icalcomponent_free(component); }
};
using ComponentPointer = std::unique_ptr<icalcomponent, ComponentDeleter>;

QString textOf(const char* utf8) { return utf8 ? QString::fromUtf8(utf8) : QString(); }

// libical drops a property that has no value and leaves "No value for
// LOCATION property. ..." in its place. A text may be empty (an invitation
// from Google carries an empty LOCATION and DESCRIPTION), and so may a
// property of another program's own: nothing the file meant is lost there.
bool isEmptyTextNote(const QString& parserError)
{
    static const QString prefix = QStringLiteral("No value for ");
    if (!parserError.startsWith(prefix))
        return false;
    const qsizetype end = parserError.indexOf(QLatin1String(" property"), prefix.size());
    if (end < 0)
        return false;
    const QByteArray name = parserError.mid(prefix.size(), end - prefix.size()).toLatin1();
    const icalproperty_kind kind = ical::icalproperty_string_to_kind(name.constData());
    return kind == ICAL_X_PROPERTY || ical::icalproperty_kind_to_value_kind(kind) == ICAL_TEXT_VALUE;
}

std::optional<QString> optionalText(const char* utf8)
{
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(utf8);
}

// Where a wall time lies: a libical zone (from the file's VTIMEZONE or the
// system's zone files), or a Qt zone (a Windows zone name, or the floating
// zone for times that name none).
struct Zone {
    icaltimezone* ical = nullptr;
    QTimeZone qt;
    // Exporters often write only the transitions near the export date. The
    // file's block then holds inside the instants its transitions span, and
    // the system's zone of the same name outside them.
    icaltimezone* beyondCoverage = nullptr;
    qint64 coveredFrom = std::numeric_limits<qint64>::min();
    qint64 coveredUntil = std::numeric_limits<qint64>::max();
    // The TZID named a zone neither the file nor the system knows.
    QByteArray unknownName;

    icaltimezone* icalAt(qint64 secondsSince1970) const
    {
        if (beyondCoverage && (secondsSince1970 < coveredFrom || secondsSince1970 >= coveredUntil))
            return beyondCoverage;
        return ical;
    }
};

// A wall time read as if it were UTC. Not through libical, which gives up
// before 1902, and Outlook starts its zone rules in 1601.
qint64 wallSeconds(const icaltimetype& time)
{
    const QTime clock = time.is_date ? QTime(0, 0) : QTime(time.hour, time.minute, time.second);
    return QDateTime(QDate(time.year, time.month, time.day), clock, QTimeZone::utc()).toSecsSinceEpoch();
}

// The floating time whose wall clock reads `wall` (seconds read as UTC).
icaltimetype wallTime(qint64 wall)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(wall, QTimeZone::utc());
    icaltimetype time = ical::icaltime_null_time();
    time.year = at.date().year();
    time.month = at.date().month();
    time.day = at.date().day();
    time.hour = at.time().hour();
    time.minute = at.time().minute();
    time.second = at.time().second();
    return time;
}

// The offset from UTC in force at an instant.
int offsetAt(const Zone& zone, qint64 instant)
{
    if (zone.ical) {
        icaltimetype utc =
            ical::icaltime_from_timet_with_zone(time_t(instant), 0, ical::icaltimezone_get_utc_timezone());
        int isDaylight = 0;
        return ical::icaltimezone_get_utc_offset_of_utc_time(zone.icalAt(instant), &utc, &isDaylight);
    }
    return zone.qt.offsetFromUtc(QDateTime::fromSecsSinceEpoch(instant, QTimeZone::utc()));
}

// The instant of a wall time (seconds read as UTC) in a zone, as RFC 5545
// (3.3.5) reads it: a time the spring change skips takes the offset before
// the gap, a time the autumn change repeats is its first occurrence, where
// libical takes the later offset in both (and Qt in the second), an hour
// off. A day either side of the wall time lies beyond any change near it.
qint64 instantOf(qint64 wall, const Zone& zone)
{
    const int before = offsetAt(zone, wall - 86400);
    const qint64 withBefore = wall - before;
    if (offsetAt(zone, withBefore) == before)
        return withBefore;
    const int after = offsetAt(zone, wall + 86400);
    const qint64 withAfter = wall - after;
    // Neither holds in a gap: the offset before it does.
    return offsetAt(zone, withAfter) == after ? withAfter : withBefore;
}

// The system's zone known by a TZID: its own name, libical's prefixed form,
// or a Windows zone name.
icaltimezone* systemZoneNamed(const char* tzid)
{
    if (icaltimezone* zone = ical::icaltimezone_get_builtin_timezone(tzid))
        return zone;
    if (icaltimezone* zone = ical::icaltimezone_get_builtin_timezone_from_tzid(tzid))
        return zone;
    const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(QByteArray(tzid));
    return iana.isEmpty() ? nullptr : ical::icaltimezone_get_builtin_timezone(iana.constData());
}

// The instants from a VTIMEZONE's first transition to its last; the last is
// open when a rule repeats without end.
std::pair<qint64, qint64> coverageOf(icalcomponent* vtimezone)
{
    if (!vtimezone)
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    bool open = false;
    for (icalcomponent* observance = ical::icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = ical::icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = ical::icalcomponent_isa(observance);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT)
            continue;
        icalproperty* dtstart = ical::icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
        icalproperty* offsetFrom = ical::icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY);
        if (!dtstart || !offsetFrom)
            continue;
        const int offset = ical::icalproperty_get_tzoffsetfrom(offsetFrom);
        // Onsets are wall times in the offset before them; UNTIL is in UTC.
        const auto onset = [offset](const icaltimetype& time) {
            return ical::icaltime_is_utc(time) ? wallSeconds(time) : wallSeconds(time) - offset;
        };
        const icaltimetype start = ical::icalproperty_get_dtstart(dtstart);
        first = std::min(first, onset(start));
        last = std::max(last, onset(start));
        for (icalproperty* rdate = ical::icalcomponent_get_first_property(observance, ICAL_RDATE_PROPERTY); rdate;
             rdate = ical::icalcomponent_get_next_property(observance, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = ical::icalproperty_get_rdate(rdate);
            const icaltimetype time = ical::icaltime_is_null_time(value.time) ? value.period.start : value.time;
            if (!ical::icaltime_is_null_time(time))
                last = std::max(last, onset(time));
        }
        for (icalproperty* rrule = ical::icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rrule;
             rrule = ical::icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = ical::icalproperty_get_rrule(rrule);
            if (!ical::icaltime_is_null_time(rule.until)) {
                last = std::max(last, onset(rule.until));
            } else if (rule.count > 0) {
                icalrecur_iterator* iterator = ical::icalrecur_iterator_new(rule, start);
                if (!iterator)
                    continue;
                int seen = 0;
                for (icaltimetype next = ical::icalrecur_iterator_next(iterator);
                     !ical::icaltime_is_null_time(next) && seen < maximumOccurrencesPerEvent;
                     next = ical::icalrecur_iterator_next(iterator), ++seen)
                    last = std::max(last, onset(next));
                ical::icalrecur_iterator_free(iterator);
            } else {
                open = true;
            }
        }
    }
    if (first > last)
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    return {first, open ? std::numeric_limits<qint64>::max() : last};
}

// Why libical could not expand a VTIMEZONE in bounded work, if it could
// not. It expands a zone's rules from their first onset up to a few years
// past the time asked, one transition at a time and with no limit of its
// own, the first time any time in the zone is read: a rule that repeats
// every second, minute or hour would hold the reading thread for good. No
// zone changes its clocks more than once a day, so such a rule is refused,
// and so is a zone with more transitions than any real one has.
std::optional<QString> zoneRefusal(icalcomponent* vtimezone)
{
    icalproperty* tzidProperty = ical::icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY);
    const QString tzid = tzidProperty ? textOf(ical::icalproperty_get_tzid(tzidProperty)) : QString();
    int transitions = 0;
    for (icalcomponent* observance = ical::icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); observance;
         observance = ical::icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = ical::icalcomponent_isa(observance);
        if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT)
            continue;
        icalproperty* dtstart = ical::icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
        for (icalproperty* rrule = ical::icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rrule;
             rrule = ical::icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype rule = ical::icalproperty_get_rrule(rrule);
            if (isSubDaily(rule.freq))
                return QStringLiteral("il fuso %1 cambia ora più di una volta al giorno").arg(tzid);
            if (!dtstart || rule.freq == ICAL_NO_RECURRENCE)
                continue;
            icaltimetype start = ical::icalproperty_get_dtstart(dtstart);
            if (ical::icaltime_is_null_time(start) || !ical::icaltime_is_valid_time(start))
                continue;
            start.zone = nullptr;
            icaltimetype end = ical::icaltime_null_time();
            end.year = zoneRulesCheckedUntilYear;
            end.month = 1;
            end.day = 1;
            if (rule.count == 0
                && (ical::icaltime_is_null_time(rule.until) || rule.until.year > zoneRulesCheckedUntilYear))
                rule.until = end;
            // Daily and longer rules search at most one day a step up to the
            // end above, so counting them is itself bounded.
            IteratorPointer iterator(ical::icalrecur_iterator_new(rule, start));
            if (!iterator)
                continue;
            for (icaltimetype next = ical::icalrecur_iterator_next(iterator.get());
                 !ical::icaltime_is_null_time(next) && next.year < zoneRulesCheckedUntilYear;
                 next = ical::icalrecur_iterator_next(iterator.get())) {
                if (++transitions > maximumZoneTransitions)
                    return QStringLiteral("il fuso %1 ha più di %2 cambi d'ora").arg(tzid).arg(maximumZoneTransitions);
            }
        }
    }
    return std::nullopt;
}

std::optional<QString> zonesRefusal(icalcomponent* component)
{
    if (ical::icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT)
        return zoneRefusal(component);
    for (icalcomponent* child = ical::icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = ical::icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
        if (auto refusal = zonesRefusal(child))
            return refusal;
    }
    return std::nullopt;
}

class Calendar {
public:
    // `quiet`: the caller names what it finds (Reading::flaws).
    Calendar(icalcomponent* vcalendar, const QTimeZone& floatingZone, bool quiet)
        : vcalendar_(vcalendar), floating_(floatingZone), quiet_(quiet)
    {
    }

    // The zone of a time property: its TZID looked up in the file, then in
    // the system's zones by name, then as a Windows zone name; a TZID that
    // names nothing known, or none, is floating.
    Zone zoneOf(icalproperty* property, const icaltimetype& time) const
    {
        if (ical::icaltime_is_utc(time))
            return {ical::icaltimezone_get_utc_timezone(), {}};
        icalparameter* parameter = ical::icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        const char* tzid = parameter ? ical::icalparameter_get_tzid(parameter) : nullptr;
        if (!tzid || !*tzid || time.is_date)
            return {nullptr, floating_};
        if (auto found = cache_.find(QByteArray(tzid)); found != cache_.end())
            return found->second;
        const Zone zone = lookUp(tzid);
        cache_.emplace(QByteArray(tzid), zone);
        return zone;
    }

    // A date counts from its midnight.
    static Date toDate(icaltimetype time, const Zone& zone)
    {
        if (time.is_date) {
            time.is_date = 0;
            time.hour = time.minute = time.second = 0;
        }
        // A time past its field ranges (a 30 February) rolls over.
        return Date::fromSecondsSince1970(double(instantOf(wallSeconds(ical::icaltime_normalize(time)), zone)));
    }

    static icaltimetype toWallTime(Date date, const Zone& zone, bool isDate)
    {
        const auto seconds = static_cast<time_t>(date.secondsSince1970);
        if (zone.ical && !isDate)
            return ical::icaltime_from_timet_with_zone(seconds, 0, zone.icalAt(qint64(seconds)));
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds, zone.qt);
        icaltimetype time = ical::icaltime_null_time();
        time.year = local.date().year();
        time.month = local.date().month();
        time.day = local.date().day();
        time.is_date = isDate ? 1 : 0;
        if (!isDate) {
            time.hour = local.time().hour();
            time.minute = local.time().minute();
            time.second = local.time().second();
        }
        return time;
    }

    const QTimeZone& floatingZone() const { return floating_; }

private:
    Zone lookUp(const char* tzid) const
    {
        icaltimezone* system = systemZoneNamed(tzid);
        if (icaltimezone* zone = ical::icalcomponent_get_timezone(vcalendar_, tzid)) {
            Zone fromFile{zone, {}};
            if (system) {
                fromFile.beyondCoverage = system;
                std::tie(fromFile.coveredFrom, fromFile.coveredUntil) =
                    coverageOf(ical::icaltimezone_get_component(zone));
            }
            return fromFile;
        }
        if (system)
            return {system, {}};
        // Outlook writes Windows zone names, often without a VTIMEZONE.
        const QByteArray iana = QTimeZone::windowsIdToDefaultIanaId(QByteArray(tzid));
        if (!iana.isEmpty()) {
            const QTimeZone qt(iana);
            if (qt.isValid())
                return {nullptr, qt};
        }
        if (!quiet_)
            qCWarning(lcCalendar) << "Fuso orario sconosciuto, ora letta come locale:" << tzid;
        Zone unknown{nullptr, floating_};
        unknown.unknownName = QByteArray(tzid);
        return unknown;
    }

    icalcomponent* vcalendar_;
    QTimeZone floating_;
    bool quiet_ = false;
    mutable std::map<QByteArray, Zone> cache_;
};

// The fields every occurrence of one VEVENT shares.
CalendarEvent eventFields(icalcomponent* event, const ICalendarFile::Reading& reading)
{
    CalendarEvent fields;
    if (icalproperty* uid = ical::icalcomponent_get_first_property(event, ICAL_UID_PROPERTY)) {
        const QString identifier = textOf(ical::icalproperty_get_uid(uid));
        if (!identifier.isEmpty())
            fields.identifier = identifier;
    }
    if (icalproperty* summary = ical::icalcomponent_get_first_property(event, ICAL_SUMMARY_PROPERTY))
        fields.title = textOf(ical::icalproperty_get_summary(summary));
    if (icalproperty* location = ical::icalcomponent_get_first_property(event, ICAL_LOCATION_PROPERTY))
        fields.location = textOf(ical::icalproperty_get_location(location));
    if (icalproperty* description = ical::icalcomponent_get_first_property(event, ICAL_DESCRIPTION_PROPERTY))
        fields.notes = textOf(ical::icalproperty_get_description(description));
    if (icalproperty* url = ical::icalcomponent_get_first_property(event, ICAL_URL_PROPERTY)) {
        const QUrl value(textOf(ical::icalproperty_get_url(url)).trimmed(), QUrl::StrictMode);
        if (value.isValid() && !value.isEmpty())
            fields.url = value;
    }
    if (icalproperty* status = ical::icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY)) {
        switch (ical::icalproperty_get_status(status)) {
        case ICAL_STATUS_CANCELLED:
            fields.status = CalendarEventStatus::cancelled;
            break;
        case ICAL_STATUS_CONFIRMED:
            fields.status = CalendarEventStatus::confirmed;
            break;
        case ICAL_STATUS_TENTATIVE:
            fields.status = CalendarEventStatus::tentative;
            break;
        default:
            break;
        }
    }
    if (icalproperty* organizer = ical::icalcomponent_get_first_property(event, ICAL_ORGANIZER_PROPERTY))
        fields.organizerUrl = optionalText(ical::icalproperty_get_organizer(organizer));
    for (icalproperty* attendee = ical::icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY); attendee;
         attendee = ical::icalcomponent_get_next_property(event, ICAL_ATTENDEE_PROPERTY)) {
        CalendarParticipant participant;
        participant.url = optionalText(ical::icalproperty_get_attendee(attendee));
        if (icalparameter* cn = ical::icalproperty_get_first_parameter(attendee, ICAL_CN_PARAMETER))
            participant.name = optionalText(ical::icalparameter_get_cn(cn));
        if (participant.url) {
            const auto address = ICalendarFile::normalizedAddress(*participant.url);
            participant.isCurrentUser = address && reading.ownAddresses.contains(*address);
        }
        if (!fields.participants)
            fields.participants.emplace();
        fields.participants->append(participant);
    }
    fields.calendarTitle = reading.calendarTitle;
    return fields;
}

// When an event starts and how long it lasts.
struct Timing {
    icaltimetype start = ical::icaltime_null_time();
    Zone zone;
    Date startDate;
    bool isDate = false;
    // Date-time events: exact seconds; all-day events: whole days.
    double seconds = 0;
    int days = 0;

    Date endOf(Date occurrenceStart, const icaltimetype& wallStart) const
    {
        if (!isDate)
            return occurrenceStart.addingSeconds(seconds);
        icaltimetype end = wallStart;
        const QDate day = QDate(wallStart.year, wallStart.month, wallStart.day).addDays(days);
        end.year = day.year();
        end.month = day.month();
        end.day = day.day();
        return Calendar::toDate(end, zone);
    }
};

std::optional<Timing> timingOf(icalcomponent* event, const Calendar& calendar)
{
    icalproperty* dtstart = ical::icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!dtstart)
        return std::nullopt;
    Timing timing;
    timing.start = ical::icalproperty_get_dtstart(dtstart);
    if (ical::icaltime_is_null_time(timing.start) || !ical::icaltime_is_valid_time(timing.start))
        return std::nullopt;
    timing.zone = calendar.zoneOf(dtstart, timing.start);
    timing.isDate = timing.start.is_date != 0;
    timing.startDate = Calendar::toDate(timing.start, timing.zone);

    if (icalproperty* dtend = ical::icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype end = ical::icalproperty_get_dtend(dtend);
        if (!ical::icaltime_is_null_time(end)) {
            if (timing.isDate) {
                timing.days = int(QDate(timing.start.year, timing.start.month, timing.start.day)
                                      .daysTo(QDate(end.year, end.month, end.day)));
            } else {
                timing.seconds = Calendar::toDate(end, calendar.zoneOf(dtend, end)).secondsSince(timing.startDate);
            }
        }
    } else if (icalproperty* duration = ical::icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype value = ical::icalproperty_get_duration(duration);
        if (timing.isDate)
            timing.days = (value.is_neg ? -1 : 1) * int(value.days + 7 * value.weeks);
        else
            timing.seconds = double(ical::icaldurationtype_as_int(value));
    } else if (timing.isDate) {
        // Without an end a date event lasts its day; a timed one ends as it starts.
        timing.days = 1;
    }
    timing.seconds = std::max(timing.seconds, 0.0);
    timing.days = std::max(timing.days, 0);
    return timing;
}

bool overlaps(Date start, Date end, Date windowStart, Date windowEnd)
{
    if (start >= windowEnd)
        return false;
    return end > windowStart || (end == start && start >= windowStart);
}

// The instant an occurrence is known by: its start, to the second. Seconds
// are whole in iCalendar, so equal instants compare equal.
qint64 instantKey(Date date) { return qint64(date.secondsSince1970); }

// The day a time names when it points at an occurrence of an all-day
// series: a date, or a midnight, which Outlook writes for the moved and
// excluded days of such a series, with the organiser's zone or in UTC
// ("20200921T000000Z"). The day is the one written, whatever the zone:
// read as an instant, a UTC midnight falls on the day before west of
// Greenwich.
std::optional<QDate> namedDay(const icaltimetype& time)
{
    if (!time.is_date && (time.hour != 0 || time.minute != 0 || time.second != 0))
        return std::nullopt;
    return QDate(time.year, time.month, time.day);
}

// The occurrences of one series that moved or cancelled entries replace.
struct Replaced {
    std::set<qint64> instants;
    // Only for all-day series.
    std::set<QDate> days;
};

struct Expansion {
    const Calendar& calendar;
    Date windowStart;
    Date windowEnd;
    const ICalendarFile::Reading& reading;
    QList<CalendarEvent>& out;
    Budget& budget;
    // The UID of the series being walked, for the flaws of its rules (taken
    // before the walk: asking for it inside would restart the walk).
    mutable std::optional<QString> current;

    // Asks for the UID, which restarts the event's walk through its
    // properties: never call it inside one.
    void flaw(icalcomponent* event, const QString& what) const
    {
        if (!reading.flaws)
            return;
        reading.flaws->append({textOf(ical::icalcomponent_get_uid(event)), what});
    }

    // What the parser could not read of the event (it leaves an X-LIC-ERROR
    // in place of a property it dropped), and a start in a zone nobody
    // defines. Nothing when the event cannot be placed at all.
    std::optional<Timing> checkedTiming(icalcomponent* event) const
    {
        if (reading.flaws) {
            QStringList errors;
            for (icalproperty* error = ical::icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); error;
                 error = ical::icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
                const QString note = textOf(ical::icalproperty_get_xlicerror(error));
                if (!isEmptyTextNote(note))
                    errors.append(note);
            }
            for (const QString& error : std::as_const(errors))
                flaw(event, QStringLiteral("parte illeggibile, ignorata: ") + error);
        }
        auto timing = timingOf(event, calendar);
        if (!timing) {
            flaw(event, QStringLiteral("inizio mancante o illeggibile, evento ignorato"));
            return timing;
        }
        if (!timing->zone.unknownName.isEmpty())
            flaw(event,
                 QStringLiteral("fuso orario sconosciuto, ora letta come locale: ")
                     + QString::fromUtf8(timing->zone.unknownName));
        return timing;
    }

    void tooManyOccurrences() const
    {
        if (!reading.flaws) {
            qCWarning(lcCalendar) << "Ricorrenza troppo fitta: occorrenze oltre" << maximumOccurrencesPerEvent
                                  << "ignorate";
            return;
        }
        if (current)
            reading.flaws->append({*current,
                                   QStringLiteral("ricorrenza troppo fitta, occorrenze oltre %1 ignorate")
                                       .arg(maximumOccurrencesPerEvent)});
    }

    void single(icalcomponent* event) const
    {
        budget.spend(1);
        const auto timing = checkedTiming(event);
        if (!timing)
            return;
        const Date end = timing->endOf(timing->startDate, timing->start);
        if (!overlaps(timing->startDate, end, windowStart, windowEnd))
            return;
        CalendarEvent occurrence = eventFields(event, reading);
        occurrence.startDate = timing->startDate;
        occurrence.endDate = end;
        occurrence.isAllDay = timing->isDate;
        out.append(occurrence);
    }

    // A recurring event: the rule's occurrences, the added dates and the start
    // itself, less the excluded dates and those that a moved or cancelled
    // occurrence replaces.
    void recurring(icalcomponent* master, const Replaced& replaced) const
    {
        const auto timing = checkedTiming(master);
        if (!timing)
            return;
        current = textOf(ical::icalcomponent_get_uid(master));
        const CalendarEvent fields = eventFields(master, reading);

        std::set<qint64> excludedInstants;
        std::set<QDate> excludedDays;
        for (icalproperty* exdate = ical::icalcomponent_get_first_property(master, ICAL_EXDATE_PROPERTY); exdate;
             exdate = ical::icalcomponent_get_next_property(master, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype value = ical::icalproperty_get_exdate(exdate);
            if (ical::icaltime_is_null_time(value))
                continue;
            const std::optional<QDate> day = namedDay(value);
            if (day && (value.is_date || timing->isDate))
                excludedDays.insert(*day);
            else
                excludedInstants.insert(instantKey(Calendar::toDate(value, calendar.zoneOf(exdate, value))));
        }

        std::set<qint64> emitted;
        // An added period brings its own end.
        auto consider = [&](const icaltimetype& wallStart, Date start, std::optional<Date> ownEnd = std::nullopt) {
            const qint64 key = instantKey(start);
            if (!emitted.insert(key).second || replaced.instants.count(key) || excludedInstants.count(key))
                return;
            const QDate day(wallStart.year, wallStart.month, wallStart.day);
            if (excludedDays.count(day) || (timing->isDate && replaced.days.count(day)))
                return;
            const Date end = ownEnd ? std::max(*ownEnd, start) : timing->endOf(start, wallStart);
            if (!overlaps(start, end, windowStart, windowEnd))
                return;
            CalendarEvent occurrence = fields;
            occurrence.startDate = start;
            occurrence.endDate = end;
            occurrence.isAllDay = timing->isDate;
            out.append(occurrence);
        };

        consider(timing->start, timing->startDate);

        for (icalproperty* rdate = ical::icalcomponent_get_first_property(master, ICAL_RDATE_PROPERTY); rdate;
             rdate = ical::icalcomponent_get_next_property(master, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype value = ical::icalproperty_get_rdate(rdate);
            if (!ical::icaltime_is_null_time(value.time)) {
                consider(value.time, Calendar::toDate(value.time, calendar.zoneOf(rdate, value.time)));
                continue;
            }
            const icalperiodtype& period = value.period;
            if (ical::icaltime_is_null_time(period.start))
                continue;
            const Date start = Calendar::toDate(period.start, calendar.zoneOf(rdate, period.start));
            std::optional<Date> end;
            if (!ical::icaltime_is_null_time(period.end))
                end = Calendar::toDate(period.end, calendar.zoneOf(rdate, period.end));
            else if (!ical::icaldurationtype_is_null_duration(period.duration))
                end = start.addingSeconds(double(ical::icaldurationtype_as_int(period.duration)));
            consider(period.start, start, end);
        }

        bool unreadableRule = false;
        for (icalproperty* rrule = ical::icalcomponent_get_first_property(master, ICAL_RRULE_PROPERTY); rrule;
             rrule = ical::icalcomponent_get_next_property(master, ICAL_RRULE_PROPERTY)) {
            const icalrecurrencetype rule = ical::icalproperty_get_rrule(rrule);
            unreadableRule = unreadableRule || rule.freq == ICAL_NO_RECURRENCE;
            walkRule(rule, *timing, consider);
        }
        if (unreadableRule)
            flaw(master, QStringLiteral("regola di ricorrenza senza frequenza, ignorata"));
    }

    template <class Consider>
    void walkRule(icalrecurrencetype rule, const Timing& timing, Consider& consider) const
    {
        if (rule.freq == ICAL_NO_RECURRENCE)
            return;
        // UNTIL is an instant (UTC, or the start's zone); it is checked here
        // on real instants instead of by the iterator on wall times.
        std::optional<Date> until;
        if (!ical::icaltime_is_null_time(rule.until)) {
            if (ical::icaltime_is_utc(rule.until)) {
                until = Date::fromSecondsSince1970(double(ical::icaltime_as_timet(rule.until)));
            } else if (rule.until.is_date) {
                // The whole last day counts.
                icaltimetype dayAfter = rule.until;
                const QDate day = QDate(dayAfter.year, dayAfter.month, dayAfter.day).addDays(1);
                dayAfter.year = day.year();
                dayAfter.month = day.month();
                dayAfter.day = day.day();
                until = Calendar::toDate(dayAfter, timing.zone).addingSeconds(-1);
            } else {
                until = Calendar::toDate(rule.until, timing.zone);
            }
            rule.until = ical::icaltime_null_time();
        }

        icaltimetype start = timing.start;
        start.zone = nullptr;
        if (isSubDaily(rule.freq)) {
            walkInSlices(rule, start, timing, until, consider);
            return;
        }
        IteratorPointer owned(ical::icalrecur_iterator_new(rule, start));
        icalrecur_iterator* iterator = owned.get();
        if (!iterator)
            return;

        // A long-running series without a count starts right before the
        // window, not at its first occurrence years ago. The iterator's jump
        // is exact only for daily and longer periods.
        const bool canJump = rule.count == 0
            && (rule.freq == ICAL_DAILY_RECURRENCE || rule.freq == ICAL_WEEKLY_RECURRENCE
                || rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE);
        const double lookBack = timing.isDate ? (timing.days + 2) * 86400.0 : timing.seconds + 2 * 86400.0;
        const Date jumpTarget = windowStart.addingSeconds(-lookBack);
        if (canJump && jumpTarget > timing.startDate) {
            icaltimetype from = Calendar::toWallTime(jumpTarget, timing.zone, timing.isDate);
            from.zone = nullptr;
            ical::icalrecur_iterator_set_start(iterator, from);
        }

        int count = 0;
        for (icaltimetype next = ical::icalrecur_iterator_next(iterator); !ical::icaltime_is_null_time(next);
             next = ical::icalrecur_iterator_next(iterator)) {
            budget.spend(1);
            if (++count > maximumOccurrencesPerEvent) {
                tooManyOccurrences();
                break;
            }
            const Date occurrence = Calendar::toDate(next, timing.zone);
            if (occurrence >= windowEnd || (until && occurrence > *until))
                break;
            consider(next, occurrence);
        }
    }

    // A rule of seconds, minutes or hours, slice by slice. Each slice has an
    // iterator of its own that starts on one of the rule's periods (so its
    // INTERVAL stays in step) and ends with the slice (so its search stops
    // there); a slice costs its periods whether they match or not. Wall times
    // are read as UTC seconds, the way the iterator counts them.
    template <class Consider>
    void walkInSlices(const icalrecurrencetype& rule, const icaltimetype& start, const Timing& timing,
                      const std::optional<Date>& until, Consider& consider) const
    {
        const qint64 unit = qint64(std::max<short>(rule.interval, 1))
            * (rule.freq == ICAL_SECONDLY_RECURRENCE       ? 1
                   : rule.freq == ICAL_MINUTELY_RECURRENCE ? 60
                                                           : 3600);
        const qint64 origin = wallSeconds(start);
        // A wall clock is at most a day off its instant, either way.
        qint64 last = qint64(windowEnd.secondsSince1970) + 86400;
        if (until)
            last = std::min(last, qint64(until->secondsSince1970) + 86400);
        qint64 from = origin;
        if (rule.count == 0) {
            // Without a count the occurrences before the window need not be walked.
            const qint64 wanted = qint64(windowStart.secondsSince1970) - qint64(timing.seconds) - 86400 - unit;
            if (wanted > origin)
                from = origin + (wanted - origin) / unit * unit;
        }
        int yielded = 0;
        int kept = 0;
        const qint64 span = periodsPerSlice * unit;
        for (qint64 sliceStart = from; sliceStart <= last; sliceStart += span) {
            budget.spend(periodsPerSlice);
            icalrecurrencetype slice = rule;
            slice.count = 0;
            slice.until = wallTime(sliceStart + span - 1);
            IteratorPointer iterator(ical::icalrecur_iterator_new(slice, wallTime(sliceStart)));
            if (!iterator)
                return;
            for (icaltimetype next = ical::icalrecur_iterator_next(iterator.get()); !ical::icaltime_is_null_time(next);
                 next = ical::icalrecur_iterator_next(iterator.get())) {
                budget.spend(1);
                if (rule.count > 0 && ++yielded > rule.count)
                    return;
                const Date occurrence = Calendar::toDate(next, timing.zone);
                if (occurrence >= windowEnd || (until && occurrence > *until))
                    return;
                if (++kept > maximumOccurrencesPerEvent) {
                    tooManyOccurrences();
                    return;
                }
                consider(next, occurrence);
            }
        }
    }
};

// Which of two saved versions of one entry is the later (RFC 5545 3.8.7,
// RFC 5546 2.1.5): the higher SEQUENCE, then the later LAST-MODIFIED (or
// DTSTAMP, when a program writes no LAST-MODIFIED), then the later DTSTAMP;
// on a tie the one written last.
struct Revision {
    int sequence = 0;
    qint64 modified = std::numeric_limits<qint64>::min();
    qint64 stamp = std::numeric_limits<qint64>::min();
    std::size_t order = 0;

    friend auto operator<=>(const Revision&, const Revision&) = default;
};

Revision revisionOf(icalcomponent* event, std::size_t order)
{
    Revision revision;
    revision.order = order;
    if (icalproperty* sequence = ical::icalcomponent_get_first_property(event, ICAL_SEQUENCE_PROPERTY))
        revision.sequence = ical::icalproperty_get_sequence(sequence);
    // Both are UTC by the standard; a program that writes a local time is
    // off by hours at most, which still orders saves days apart.
    auto instant = [](icalproperty* property, icaltimetype (*value)(const icalproperty*)) -> std::optional<qint64> {
        if (!property)
            return std::nullopt;
        const icaltimetype time = value(property);
        if (ical::icaltime_is_null_time(time) || !ical::icaltime_is_valid_time(time))
            return std::nullopt;
        return wallSeconds(ical::icaltime_normalize(time));
    };
    const auto stamp = instant(ical::icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY),
                               ical::functions().icalproperty_get_dtstamp);
    const auto modified = instant(ical::icalcomponent_get_first_property(event, ICAL_LASTMODIFIED_PROPERTY),
                                  ical::functions().icalproperty_get_lastmodified);
    if (stamp)
        revision.stamp = *stamp;
    if (modified || stamp)
        revision.modified = modified ? *modified : *stamp;
    return revision;
}

void collectEvents(icalcomponent* component, std::vector<std::pair<icalcomponent*, icalcomponent*>>& events,
                   icalcomponent* vcalendar)
{
    const icalcomponent_kind kind = ical::icalcomponent_isa(component);
    if (kind == ICAL_VEVENT_COMPONENT) {
        events.emplace_back(vcalendar, component);
        return;
    }
    if (kind == ICAL_VCALENDAR_COMPONENT)
        vcalendar = component;
    else if (kind != ICAL_XROOT_COMPONENT)
        return;
    for (icalcomponent* child = ical::icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
         child = ical::icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        collectEvents(child, events, vcalendar);
}

} // namespace

struct ICalendarFile::Private {
    ComponentPointer root;
    // Each VEVENT with the VCALENDAR that holds it (its time zones).
    std::vector<std::pair<icalcomponent*, icalcomponent*>> events;
};

ICalendarFile::ICalendarFile(std::unique_ptr<Private> d) : d_(std::move(d)) {}

ICalendarFile::~ICalendarFile() = default;

std::unique_ptr<ICalendarFile> ICalendarFile::parse(const QByteArray& text, QString* refusal)
{
    // The first calendar read opens libical; without it no calendar is read,
    // each refused with the reason.
    QString why;
    if (!ical::load(&why)) {
        if (refusal)
            *refusal = why;
        return nullptr;
    }
    ComponentPointer root(ical::icalparser_parse_string(text.constData()));
    if (!root)
        return nullptr;
    if (auto why = zonesRefusal(root.get())) {
        if (refusal)
            *refusal = *why;
        return nullptr;
    }
    auto d = std::make_unique<Private>();
    collectEvents(root.get(), d->events, root.get());
    d->root = std::move(root);
    return std::unique_ptr<ICalendarFile>(new ICalendarFile(std::move(d)));
}

std::optional<QString> ICalendarFile::calendarName() const
{
    icalcomponent* vcalendar = d_->root.get();
    if (ical::icalcomponent_isa(vcalendar) != ICAL_VCALENDAR_COMPONENT)
        vcalendar = ical::icalcomponent_get_first_component(vcalendar, ICAL_VCALENDAR_COMPONENT);
    if (!vcalendar)
        return std::nullopt;
    for (icalproperty* property = ical::icalcomponent_get_first_property(vcalendar, ICAL_X_PROPERTY); property;
         property = ical::icalcomponent_get_next_property(vcalendar, ICAL_X_PROPERTY)) {
        if (qstricmp(ical::icalproperty_get_x_name(property), "X-WR-CALNAME") != 0)
            continue;
        const QString name = textOf(ical::icalproperty_get_x(property)).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

ICalendarFile::Outcome ICalendarFile::occurrences(Date start, Date end, const Reading& reading,
                                                  QList<CalendarEvent>& out) const
{
    if (!(end > start))
        return Outcome::complete;
    const qsizetype before = out.size();
    try {
        expand(start, end, reading, out);
    } catch (const OverBounds& over) {
        out.resize(before);
        return over.outcome;
    }
    return Outcome::complete;
}

void ICalendarFile::expand(Date start, Date end, const Reading& reading, QList<CalendarEvent>& out) const
{
    Budget budget(reading.bounds);
    std::map<icalcomponent*, std::unique_ptr<Calendar>> calendars;
    auto calendarFor = [&](icalcomponent* vcalendar) -> const Calendar& {
        auto& calendar = calendars[vcalendar];
        if (!calendar)
            calendar = std::make_unique<Calendar>(vcalendar, reading.floatingZone, reading.flaws != nullptr);
        return *calendar;
    };

    // A series or an occurrence saved more than once (a newer version added
    // beside the old one, by a sync or an export of an export) counts once,
    // in its latest version.
    struct Chosen {
        icalcomponent* vcalendar = nullptr;
        icalcomponent* event = nullptr;
        Revision revision;
    };
    auto keep = [](std::map<QString, Chosen>& chosen, const QString& key, const Chosen& candidate) {
        auto [it, added] = chosen.try_emplace(key, candidate);
        if (!added && !(candidate.revision < it->second.revision))
            it->second = candidate;
    };
    std::map<QString, Chosen> masters;
    std::map<QString, Chosen> replacements;
    // Moved and cancelled occurrences, by the identifier of their series.
    QHash<QString, Replaced> replacedByIdentifier;

    std::size_t order = 0;
    for (const auto& [vcalendar, event] : d_->events) {
        const Chosen candidate{vcalendar, event, revisionOf(event, ++order)};
        const QString uid = textOf(ical::icalcomponent_get_uid(event));
        // Without an identifier nothing says two entries are one.
        const QString alone = QStringLiteral("#%1").arg(order);
        icalproperty* recurrenceId = ical::icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY);
        if (!recurrenceId) {
            keep(masters, uid.isEmpty() ? alone : QStringLiteral("U") + uid, candidate);
            continue;
        }
        const icaltimetype original = ical::icalproperty_get_recurrenceid(recurrenceId);
        if (ical::icaltime_is_null_time(original)) {
            keep(replacements, alone, candidate);
            continue;
        }
        const Calendar& calendar = calendarFor(vcalendar);
        const qint64 instant = instantKey(Calendar::toDate(original, calendar.zoneOf(recurrenceId, original)));
        Replaced& replaced = replacedByIdentifier[uid];
        replaced.instants.insert(instant);
        const std::optional<QDate> day = namedDay(original);
        if (day)
            replaced.days.insert(*day);
        // The same occurrence is the same instant, or the same day when it
        // is named by a date.
        const QString occurrence =
            original.is_date ? QStringLiteral("D%1").arg(day->toJulianDay()) : QStringLiteral("I%1").arg(instant);
        keep(replacements, uid.isEmpty() ? alone : occurrence + u' ' + uid, candidate);
    }

    // Each replacement stands on its own, with its own dates and status.
    for (const auto& [key, chosen] : replacements)
        Expansion{calendarFor(chosen.vcalendar), start, end, reading, out, budget}.single(chosen.event);

    static const Replaced none;
    for (const auto& [key, chosen] : masters) {
        icalcomponent* event = chosen.event;
        const Expansion expansion{calendarFor(chosen.vcalendar), start, end, reading, out, budget};
        const bool recurs = ical::icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY)
            || ical::icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
        if (!recurs) {
            expansion.single(event);
            continue;
        }
        const QString uid = textOf(ical::icalcomponent_get_uid(event));
        const auto replaced = replacedByIdentifier.constFind(uid);
        expansion.recurring(event, replaced == replacedByIdentifier.cend() ? none : *replaced);
    }
}

std::mutex& ICalendarFile::libraryLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<QString> ICalendarFile::normalizedAddress(const QString& calendarAddress)
{
    QString address = calendarAddress.trimmed().toLower();
    if (address.startsWith(QLatin1String("mailto:")))
        address = address.mid(7).trimmed();
    if (address.isEmpty() || !address.contains(u'@'))
        return std::nullopt;
    return address;
}

} // namespace talvo::platform
