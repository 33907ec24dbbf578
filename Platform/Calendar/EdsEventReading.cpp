/*
 * Turns the stored texts of one calendar into the events that fall in a window, within limits of
 * time and steps. The entries are first joined with their zones into a single calendar text,
 * parsed and expanded at once. Only if that fails is each series read alone with a smaller share,
 * so one costly recurrence is dropped and the others survive. The result carries the events, the
 * flaws found and how far the bounds were kept.
 */
#include "Platform/Calendar/EdsEventReading.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace talvo::platform {

namespace {

QByteArray calendarText(const QHash<QByteArray, QByteArray>& zones, const QList<QByteArray>& entries)
{
    QByteArray text("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Desk//EN\r\n");
    for (const QByteArray& zone : zones)
        text += zone;
    for (const QByteArray& entry : entries)
        text += entry;
    text += "END:VCALENDAR\r\n";
    return text;
}

// Parses and expands the entries in the window; true when within bounds.
bool expand(const QHash<QByteArray, QByteArray>& zones, const QList<QByteArray>& entries, const EdsReadWindow& window,
            const ICalendarFile::Reading& reading, QList<CalendarEvent>& out)
{
    const auto file = ICalendarFile::parse(calendarText(zones, entries));
    // Text that cannot be parsed is a failure only if there were entries to read.
    if (!file)
        return entries.isEmpty();
    return file->occurrences(window.from, window.to, reading, out) == ICalendarFile::Outcome::complete;
}

} // namespace

// The line break is always present, so the part before it gives the UID back: "a" alone makes "a"
// and a break, and its occurrence adds the recurrence id after it.
QByteArray entryKey(const char* uid, const char* rid)
{
    QByteArray key(uid ? uid : "");
    key.append('\n');
    if (rid)
        key.append(rid);
    return key;
}

EdsCalendarReading readCalendar(const std::map<QByteArray, QByteArray>& entries,
                                const QHash<QByteArray, QByteArray>& zones, const EdsReadWindow& window,
                                const QSet<QString>& ownAddresses, const QString& calendarTitle)
{
    EdsCalendarReading read;
    const EdsCalendarStore::ReadLimits& limits = window.limits;
    ICalendarFile::Reading reading;
    reading.floatingZone = window.floatingZone;
    reading.ownAddresses = ownAddresses;
    reading.calendarTitle = calendarTitle;
    reading.flaws = &read.flaws;
    reading.bounds.maximumSteps = limits.maximumSteps;
    QDeadlineTimer deadline(limits.timePerCalendar);
    // The check refers to the local deadline, so the timer must live as long as the reading that
    // uses it.
    reading.bounds.stop = [&deadline] { return deadline.hasExpired(); };
    QList<QByteArray> all;
    all.reserve(qsizetype(entries.size()));
    for (const auto& [key, entry] : entries)
        all.append(entry);

    // libecal parsed these entries outside this lock, which libical allows
    // (ICalendarFile::libraryLock()); our own parsing takes turns with the files'.
    const std::lock_guard lock(ICalendarFile::libraryLock());
    if (expand(zones, all, window, reading, read.events))
        return read;
    // One series past the bounds must not cost the calendar its other
    // events: each series is read on its own, and the ones past their
    // share are left out.
    read.events.clear();
    std::map<QByteArray, QList<QByteArray>> series;
    for (const auto& [key, entry] : entries)
        series[key.left(key.indexOf('\n'))].append(entry);
    QDeadlineTimer whole(limits.timePerCalendar);
    int skipped = 0;
    for (const auto& [uid, texts] : series) {
        // A tenth of the calendar's time, or what is left if less: with a limit of 5000, a series
        // gets 500, or 200 when only 200 remain.
        QDeadlineTimer own(std::min<qint64>(whole.remainingTime(), limits.timePerCalendar.count() / 10));
        reading.bounds.stop = [&own] { return own.hasExpired(); };
        // 50000 steps give 5000 to each series, while 5000 give the floor of 1000 and not 500.
        reading.bounds.maximumSteps = std::max<qint64>(limits.maximumSteps / 10, 1000);
        // Once the whole time is spent, the remaining series are left out without being parsed.
        if (whole.hasExpired() || !expand(zones, texts, window, reading, read.events)) {
            skipped += 1;
            read.flaws.append(
                {QString::fromUtf8(uid), QStringLiteral("ricorrenze oltre il lavoro consentito, evento ignorato")});
        }
    }
    // Three series skipped of three is allLeftOut, two of three is bySeries.
    read.bounds = skipped == int(series.size()) && skipped > 0 ? EdsCalendarReading::Bounds::allLeftOut
                                                               : EdsCalendarReading::Bounds::bySeries;
    return read;
}

} // namespace talvo::platform
