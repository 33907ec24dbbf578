/*
 * Decides what the today page's agenda shows, from the briefing, the current moment and a time
 * zone. The functions keep no state: now and the zone are passed in, so the same arguments give
 * the same answer. Days are compared as calendar dates in that zone, not as spans of 24 hours,
 * which would go wrong when the clocks change. Whether an event is timed is decided in one place,
 * isTimedBriefingStart(), and both the choice of day and the meeting count follow it.
 */
#include "Models/Today/DayLog.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace talvo::models {

// Both fields are read leniently, so a missing or unreadable one arrives here as an empty string
// and the same check catches it. Texts are not trimmed: a single space passes.
void OggiDayLogEntry::afterDecode()
{
    // Both failures are reported on "id", as the service's own reader does.
    if (id.isEmpty() || line.isEmpty())
        throw DecodeFailure(QStringLiteral("voce senza id o testo"), "id", DecodeError::Kind::invalidValue);
}

// The length is tested first, so at(4) is never reached on a shorter text. An empty start or
// "09:30" counts as timed.
bool isTimedBriefingStart(const QString& start) { return !(start.size() == 10 && start.at(4) == u'-'); }

namespace {

bool dayLogHasTimedEvent(const QList<BriefingCalendarEvent>& events)
{
    return std::any_of(events.cbegin(), events.cend(),
                       [](const BriefingCalendarEvent& e) { return isTimedBriefingStart(e.start); });
}

std::optional<qint64> dayLogNumber(const QString& piece)
{
    // One leading plus is allowed, so "+5" gives 5. A second one is refused here because
    // toLongLong would take it as a sign of its own. A number too large for 64 bits fails through
    // ok.
    const QString digits = piece.startsWith(u'+') ? piece.mid(1) : piece;
    if (digits.isEmpty() || digits.startsWith(u'+'))
        return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    // toLongLong would accept surrounding spaces; the pieces may hold none.
    if (!ok || digits.trimmed() != digits)
        return std::nullopt;
    return value;
}

QDate dayLogDayOf(Date moment, const QTimeZone& zone) { return moment.toQDateTime().toTimeZone(zone).date(); }

} // namespace

std::optional<OggiEmptyAgendaChoice> OggiEmptyAgendaChoice::resolve(bool skip,
                                                                    const std::optional<ActionableBriefing>& briefing)
{
    if (skip)
        return std::nullopt;
    // No briefing still gives a choice, of kind unknown; none at all is kept for a skipped agenda.
    if (!briefing)
        return OggiEmptyAgendaChoice{};
    // A day with nothing but all-day entries does not qualify, and the search goes on to tomorrow.
    if (briefing->nextBusyDay && dayLogHasTimedEvent(briefing->nextBusyDay->events))
        return OggiEmptyAgendaChoice{Kind::day, briefing->nextBusyDay->date, briefing->nextBusyDay->events,
                                     briefing->nextBusyDay->allDay};
    // The events and the date come from two separate fields, and both are needed: without a date
    // there is no day to name, so the choice falls through to the last line.
    if (briefing->tomorrowEvents && dayLogHasTimedEvent(*briefing->tomorrowEvents) && briefing->tomorrowAgenda
        && briefing->tomorrowAgenda->date)
        return OggiEmptyAgendaChoice{Kind::day, *briefing->tomorrowAgenda->date, *briefing->tomorrowEvents,
                                     briefing->tomorrowAgenda->allDay};
    return OggiEmptyAgendaChoice{briefing->nextBusyDayKnownEmpty ? Kind::nothingThisWeek : Kind::unknown, {}, {}, {}};
}

qint64 OggiEmptyAgendaChoice::meetingCount() const
{
    if (kind != Kind::day)
        return 0;
    // Events whose start is a plain date are left out: three events, one of them such, count as 2.
    return std::count_if(events.cbegin(), events.cend(),
                         [](const BriefingCalendarEvent& e) { return isTimedBriefingStart(e.start); });
}

namespace OggiDayLabel {

std::optional<Date> parseDay(const QString& text, const QTimeZone& zone)
{
    QList<qint64> numbers;
    // Empty pieces and pieces that are not numbers are dropped before the count, so "2001-3-x-4"
    // still reads as 2001, 3, 4, while "2001-3" fails with two numbers.
    for (const QString& piece : text.split(u'-', Qt::SkipEmptyParts))
        if (const auto number = dayLogNumber(piece))
            numbers.append(*number);
    if (numbers.size() != 3)
        return std::nullopt;
    const qint64 year = numbers[0];
    const qint64 month = numbers[1];
    const qint64 day = numbers[2];
    // Far outside any calendar date: nothing to give.
    constexpr qint64 limit = 1'000'000;
    // These bounds also keep the casts to int below within range; the widest value let through is
    // 12,000,000 months.
    if (year < -limit || year > limit || month < -limit * 12 || month > limit * 12 || day < -limit * 366
        || day > limit * 366)
        return std::nullopt;
    // Starts from 1 January and adds the rest, which makes the excess roll over: "2001-14-31" goes
    // 13 months on to 1 February 2002, then 30 days on to 3 March 2002. Qt has no year 0, so that
    // year ends at the validity check.
    const QDate date = QDate(static_cast<int>(year), 1, 1).addMonths(static_cast<int>(month - 1)).addDays(day - 1);
    if (!date.isValid())
        return std::nullopt;
    // Some zones skip midnight when the clocks change; startOfDay gives the first moment that
    // exists on that day.
    const QDateTime start = date.startOfDay(zone);
    if (!start.isValid())
        return std::nullopt;
    return Date::fromQDateTime(start);
}

std::optional<Kind> kind(const QString& day, Date now, const QTimeZone& zone)
{
    const std::optional<Date> parsed = parseDay(day, zone);
    if (!parsed)
        return std::nullopt;
    const QDate tomorrow = dayLogDayOf(now, zone).addDays(1);
    if (!tomorrow.isValid())
        return std::nullopt;
    if (dayLogDayOf(*parsed, zone) == tomorrow)
        return Kind{Kind::Case::tomorrow, {}};
    // Everything but tomorrow lands here, today and past days included. Use relation() to tell
    // today apart.
    return Kind{Kind::Case::weekday, *parsed};
}

Relation relation(Date date, Date now, const QTimeZone& zone)
{
    const QDate today = dayLogDayOf(now, zone);
    const QDate day = dayLogDayOf(date, zone);
    if (day == today)
        return Relation::today;
    const QDate tomorrow = today.addDays(1);
    if (tomorrow.isValid() && day == tomorrow)
        return Relation::tomorrow;
    return Relation::other;
}

} // namespace OggiDayLabel

OggiAgendaRowTarget OggiAgendaRowTarget::fromMatchedDeal(const std::optional<QString>& matchedDealId)
{
    const QString trimmed = matchedDealId ? matchedDealId->trimmed() : QString();
    // A blank id counts as no match, so a row never targets a deal with an empty id.
    if (trimmed.isEmpty())
        return {Kind::event, {}};
    return {Kind::deal, trimmed};
}

namespace OggiPreparePrompt {

QString text(const QString& time, const QString& subject, const std::optional<QString>& counterpart,
             const std::optional<QString>& detail, bool english)
{
    // Only counterpart and detail may be left out, along with the words around them. Time and
    // subject are placed as they are, so the caller must supply both. With "09:30", "Renewal",
    // "the buyer" and "call" the English text begins "Prepare my brief for today's 09:30 meeting
    // with the buyer, Renewal (call)".
    const QString when = time.trimmed();
    const QString what = subject.trimmed();
    const QString who = counterpart ? counterpart->trimmed() : QString();
    const QString more = detail ? detail->trimmed() : QString();
    const QString moreText = more.isEmpty() ? QString() : QStringLiteral(" (") + more + u')';
    if (english)
        return QStringLiteral("Prepare my brief for today's ") + when + QStringLiteral(" meeting")
            + (who.isEmpty() ? QString() : QStringLiteral(" with ") + who) + QStringLiteral(", ") + what + moreText
            + QStringLiteral(": who they are, where the deal stands, what they want, what to propose and which "
                             "questions to ask.");
    return QStringLiteral("Preparami il brief per l'incontro di oggi alle ") + when
        + (who.isEmpty() ? QString() : QStringLiteral(" con ") + who) + QStringLiteral(", ") + what + moreText
        + QStringLiteral(": chi sono, a che punto \u00e8 il deal, cosa vogliono, cosa proporre e le domande da fare.");
}

} // namespace OggiPreparePrompt

namespace OggiAgendaActions {

QList<OggiAgendaAction> allCases()
{
    return {OggiAgendaAction::prepare, OggiAgendaAction::record, OggiAgendaAction::join};
}

std::optional<OggiAgendaAction> fromWire(const QString& wire) { return caseFromWire<OggiAgendaAction>(wire); }

// For an event from 10:00 to 11:00 with a link: at 09:49 prepare, at 09:50 prepare and join, at
// 10:00 record and join, at 11:00 nothing.
QList<OggiAgendaAction> actions(Date start, Date end, Date now, bool hasLink)
{
    if (!(now.secondsSince1970 < end.secondsSince1970))
        return {};
    QList<OggiAgendaAction> list = {now.secondsSince1970 < start.secondsSince1970 ? OggiAgendaAction::prepare
                                                                                  : OggiAgendaAction::record};
    if (hasLink && now.secondsSince1970 >= start.secondsSince1970 - joinLead)
        list.append(OggiAgendaAction::join);
    return list;
}

} // namespace OggiAgendaActions

namespace OggiReviewWindow {

bool isOpen(Date at, const QTimeZone& zone)
{
    // Weekday and hour are both taken from the local time, so the window opens at 14:00 sharp on
    // the zone's Friday and closes when its Monday begins.
    const QDateTime local = at.toQDateTime().toTimeZone(zone);
    switch (local.date().dayOfWeek()) {
    case Qt::Saturday:
    case Qt::Sunday:
        return true;
    case Qt::Friday:
        return local.time().hour() >= 14;
    default:
        return false;
    }
}

} // namespace OggiReviewWindow

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::OggiDayLogEntry)
