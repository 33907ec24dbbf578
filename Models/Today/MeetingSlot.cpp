/*
 * Finds a proposed meeting day and hour in Italian free text, and writes the confirmation in
 * Italian or English. suggestion() drives the reading: it cuts off the quoted reply, lower-cases
 * the rest, looks for a day, then for a time, and joins them into an instant that must lie in the
 * future. Days and hours are reckoned in the zone of MeetingSlot::timeZone(), whatever the zone of
 * the machine. The JSON codec is separate, strict on the start and tolerant on the time flag. The
 * only shared state is constant: patterns, month names and the zone, built on first use.
 */
#include "Models/Today/MeetingSlot.h"

#include "Support/Coding/Json.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace talvo {

// Hand-written: a start sent as text must be an internet date-time with its zone, a number reads by the
// date rule, and only a boolean false clears "hasTime".
bool JsonCodec<models::MeetingSlotSuggestion>::decode(const json::value& v, models::MeetingSlotSuggestion& out,
                                                      const Options& o, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("an object", v);
    const json::object& object = v.get_object();
    models::MeetingSlotSuggestion result;
    {
        // Keeps "startAt" on the error path for this block only; it is gone again before "hasTime"
        // is read.
        KeyGuard guard(ctx.path, std::string_view("startAt"));
        const json::value* startAt = object.if_contains("startAt");
        // Absent and null are treated alike. The lines below dereference startAt, so they rely on
        // missing() not returning, as the use of *parsed relies on fail().
        if (!startAt || startAt->is_null())
            ctx.missing();
        if (startAt->is_string()) {
            // The RFC 3339 form with its zone, with or without a fraction of a second.
            static const QRegularExpression internetDateTime(
                QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?(Z|[+-]\d{2}:\d{2})$)"));
            const json::string& text = startAt->get_string();
            const QString value = QString::fromUtf8(text.data(), qsizetype(text.size()));
            // The shape is checked before the date is parsed, so "2026-03-02T15:00:00" without a
            // zone is refused here, while a well-shaped text still has to be a date that parses.
            const auto parsed = internetDateTime.match(value).hasMatch() ? Date::fromIso8601(value) : std::nullopt;
            if (!parsed)
                ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("startAt non ISO8601"));
            result.startAt = *parsed;
        } else {
            decodeValue(*startAt, result.startAt, o, ctx);
        }
    }
    const json::value* hasTime = object.if_contains("hasTime");
    // Absent, null, 0 or "false" as text all leave the flag true.
    result.hasTime = !(hasTime && hasTime->is_bool() && !hasTime->get_bool());
    // Written only at the end, so a start that fails to read leaves `out` untouched.
    out = result;
    return true;
}

json::value JsonCodec<models::MeetingSlotSuggestion>::encode(const models::MeetingSlotSuggestion& value, const Options&,
                                                             EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo

namespace talvo::models {

namespace {

// With this option \b and \w go by Unicode letters, so an accented letter such as ì counts as part
// of a word and not as its end.
constexpr auto meetingSlotUnicode = QRegularExpression::UseUnicodePropertiesOption;

QRegularExpression meetingSlotPattern(const char* pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern), meetingSlotUnicode);
}

bool meetingSlotOccurs(const QRegularExpression& pattern, const QString& text)
{
    return pattern.match(text).hasMatch();
}

// A decimal integer from the whole captured text; none when it is not one.
std::optional<int> meetingSlotInteger(const QRegularExpressionMatch& match, int group)
{
    // An optional group that took no part in the match has start -1; this tells "no minutes
    // written" from a captured text.
    if (match.capturedStart(group) < 0)
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(group).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

const QStringList& meetingSlotMonths()
{
    static const QStringList months{QStringLiteral("gennaio"), QStringLiteral("febbraio"), QStringLiteral("marzo"),
                                    QStringLiteral("aprile"),  QStringLiteral("maggio"),   QStringLiteral("giugno"),
                                    QStringLiteral("luglio"),  QStringLiteral("agosto"),   QStringLiteral("settembre"),
                                    QStringLiteral("ottobre"), QStringLiteral("novembre"), QStringLiteral("dicembre")};
    return months;
}

// Compares month and day within one year. Today itself is not before today, so a date written for
// today stays in this year.
bool meetingSlotIsBefore(int month, int day, const MeetingSlot::Day& today)
{
    return month < today.month || (month == today.month && day < today.day);
}

QDateTime meetingSlotLocal(Date date) { return date.toQDateTime().toTimeZone(MeetingSlot::timeZone()); }

} // namespace

const QTimeZone& MeetingSlot::timeZone()
{
    // Falls back to the system zone where the zone database has no Europe/Rome. Chosen once, then
    // kept for the whole run.
    static const QTimeZone zone = [] {
        const QTimeZone rome("Europe/Rome");
        return rome.isValid() ? rome : QTimeZone::systemTimeZone();
    }();
    return zone;
}

// Keeps what stands before the earliest marker of a quoted or forwarded message, so that days and
// hours in older mail are not taken for the proposal. "Va bene\n> Lunedì?" is cut at 8, where the
// ">" stands. Without a marker the whole text is returned.
QString MeetingSlot::stripQuotedReply(const QString& text)
{
    using Option = QRegularExpression::PatternOption;
    static const QRegularExpression markers[] = {
        QRegularExpression(QStringLiteral(R"(^\s*(?:da|from)\s*:.*$)"),
                           Option::CaseInsensitiveOption | Option::MultilineOption | meetingSlotUnicode),
        QRegularExpression(
            QStringLiteral(
                R"(^\s*-{2,}\s*(?:messaggio originale|original message|forwarded message|messaggio inoltrato))"),
            Option::CaseInsensitiveOption | Option::MultilineOption | meetingSlotUnicode),
        QRegularExpression(QStringLiteral(R"(\b(?:il giorno|in data|on)\b[\s\S]{0,300}?\b(?:ha scritto|wrote)\s*:)"),
                           Option::CaseInsensitiveOption | meetingSlotUnicode),
        QRegularExpression(QStringLiteral(R"(^\s*>)"), Option::MultilineOption | meetingSlotUnicode),
    };
    qsizetype cut = text.size();
    for (const QRegularExpression& marker : markers) {
        const QRegularExpressionMatch match = marker.match(text);
        // The markers are tried in a fixed order, not in the order of the text, so all are tried
        // and the smallest start wins.
        if (match.hasMatch() && match.capturedStart() < cut)
            cut = match.capturedStart();
    }
    return text.left(cut);
}

MeetingSlot::TodayParts MeetingSlot::todayParts(Date now)
{
    const QDate local = meetingSlotLocal(now).date();
    // Qt counts Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others, the
    // numbering that findDate() and defaultSlot() use.
    return TodayParts{Day{local.year(), local.month(), local.day()}, local.dayOfWeek() % 7};
}

// Moves by calendar days from local noon, not by 24-hour steps, so a clock change cannot land on
// the wrong date. A day that has no valid instant is returned unchanged.
MeetingSlot::Day MeetingSlot::addingDays(int count, Day day)
{
    const auto noon = date(day.year, day.month, day.day, 12, 0);
    if (!noon)
        return day;
    const QDate moved = meetingSlotLocal(*noon).addDays(count).date();
    if (!moved.isValid())
        return day;
    return Day{moved.year(), moved.month(), moved.day()};
}

std::optional<Date> MeetingSlot::date(int year, int month, int day, int hour, int minute)
{
    // QDate refuses 31 April: the days past the first of the month are added
    // to it, so they carry into the next month as calendar arithmetic does.
    const QDate first(year, 1, 1);
    if (!first.isValid())
        return std::nullopt;
    // Starting from 1 January, adding months never meets a shorter month that would clip the day.
    // For 30 February 2026: 1 February plus 29 days is 2 March.
    const QDate calendarDay = first.addMonths(month - 1).addDays(qint64(day) - 1);
    // A time the clock skips when it moves forward, or hours and minutes out
    // of their range, are counted on from midnight, as calendar arithmetic does.
    const bool onTheClock = hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
    QDateTime local = onTheClock ? QDateTime(calendarDay, QTime(hour, minute), timeZone()) : QDateTime();
    // For hour 25 this adds 90000 s to midnight, which is 01:00 of the next day when the day has
    // 24 hours.
    if (!local.isValid())
        local = QDateTime(calendarDay, QTime(0, 0), timeZone()).addSecs(qint64(hour) * 3600 + qint64(minute) * 60);
    if (!calendarDay.isValid() || !local.isValid())
        return std::nullopt;
    return Date::fromQDateTime(local);
}

// Expects lower-case text, since the patterns do not ignore case. The kinds of date are tried in a
// fixed order: relative words, numbers, month names, weekdays. The first kind that matches wins,
// wherever it stands in the text.
std::optional<MeetingSlot::Day> MeetingSlot::findDate(const QString& text, Date now)
{
    static const QRegularExpression dayAfterTomorrow = meetingSlotPattern(R"(\bdopodomani\b)");
    // The word boundary keeps this from matching inside "dopodomani".
    static const QRegularExpression tomorrow = meetingSlotPattern(R"(\bdomani\b)");
    static const QRegularExpression todayWords =
        meetingSlotPattern(R"(\b(?:oggi|stasera|stamattina|stamani|stamane|oggi pomeriggio)\b)");
    static const QRegularExpression numericDate = meetingSlotPattern(R"(\b(\d{1,2})[/-](\d{1,2})(?:[/-](\d{2,4}))?\b)");
    const TodayParts today = todayParts(now);
    if (meetingSlotOccurs(dayAfterTomorrow, text))
        return addingDays(2, today.day);
    if (meetingSlotOccurs(tomorrow, text))
        return addingDays(1, today.day);
    if (meetingSlotOccurs(todayWords, text))
        return today.day;

    const auto numeric = numericDate.match(text);
    if (numeric.hasMatch()) {
        const auto day = meetingSlotInteger(numeric, 1);
        const auto month = meetingSlotInteger(numeric, 2);
        // Numbers that cannot be a day and a month, such as 45/13, are not an error: the search
        // goes on with month names and weekdays. A day too long for its month, such as 31/4,
        // passes and is carried over by date().
        if (day && month && *day >= 1 && *day <= 31 && *month >= 1 && *month <= 12) {
            const auto written = meetingSlotInteger(numeric, 3);
            int year = written.value_or(today.day.year);
            if (year < 100)
                year += 2000;
            // Only a date without a year moves to the next one. On 20 November 2025 "10/1" means
            // 10 January 2026, while "10/1/25" stays in 2025.
            if (numeric.capturedStart(3) < 0 && meetingSlotIsBefore(*month, *day, today.day))
                ++year;
            return Day{year, *month, *day};
        }
    }

    // Built from the same list that gives the month number, so a captured name is always found in
    // it and its index plus 1 is the month.
    static const QRegularExpression named(QStringLiteral(R"(\b(\d{1,2})\s+()")
                                              + meetingSlotMonths().join(QLatin1Char('|')) + QStringLiteral(R"()\b)"),
                                          meetingSlotUnicode);
    const auto dayAndMonth = named.match(text);
    if (dayAndMonth.hasMatch()) {
        const auto day = meetingSlotInteger(dayAndMonth, 1);
        const int month = int(meetingSlotMonths().indexOf(dayAndMonth.captured(2))) + 1;
        if (day && month >= 1) {
            const int year = today.day.year + (meetingSlotIsBefore(month, *day, today.day) ? 1 : 0);
            return Day{year, month, *day};
        }
    }

    // 0 is Sunday; accented letters are U+00EC and U+00E0 to U+00F9.
    static const QRegularExpression weekdays[] = {
        meetingSlotPattern(R"(\bdomenica\b)"),
        meetingSlotPattern(R"(\bluned[iì](?![a-zà-ù]))"),
        meetingSlotPattern(R"(\bmarted[iì](?![a-zà-ù]))"),
        meetingSlotPattern(R"(\bmercoled[iì](?![a-zà-ù]))"),
        meetingSlotPattern(R"(\bgioved[iì](?![a-zà-ù]))"),
        meetingSlotPattern(R"(\bvenerd[iì](?![a-zà-ù]))"),
        meetingSlotPattern(R"(\bsabato\b)"),
    };
    // Goes by weekday number, not by place in the text: "venerdì o lunedì" gives Monday.
    for (int target = 0; target < 7; ++target) {
        if (!meetingSlotOccurs(weekdays[target], text))
            continue;
        // Adding 7 keeps the remainder from going negative: from Friday (5) to Monday (1) it is (1
        // - 5 + 7) % 7 = 3 days. Naming today's own weekday gives 0, which is read as a week from
        // now.
        int delta = (target - today.weekday + 7) % 7;
        if (delta == 0)
            delta = 7;
        return addingDays(delta, today.day);
    }
    return std::nullopt;
}

// Takes a written hour first, then falls back on the part of the day. Like findDate(), it expects
// lower-case text. None means that the text says nothing usable about the time.
std::optional<MeetingSlot::Time> MeetingSlot::findTime(const QString& text)
{
    static const QRegularExpression afternoonWords = meetingSlotPattern(R"(\b(?:pomeriggio|sera|stasera)\b)");
    static const QRegularExpression morningWords = meetingSlotPattern(R"(\bmattin)");
    static const QRegularExpression eveningWord = meetingSlotPattern(R"(\bsera\b)");
    const bool afternoon = meetingSlotOccurs(afternoonWords, text);
    const bool morning = meetingSlotOccurs(morningWords, text);
    // The pattern with a leading word comes first, as it is the surer sign of an hour and the one
    // that allows an hour without minutes; bare numbers need both parts, as in 15:30 or 15.30.
    static const QRegularExpression patterns[] = {
        meetingSlotPattern(R"(\b(?:alle|verso le|per le|dalle|dopo le|entro le|ore|h\.?)\s*(\d{1,2})(?:[:.](\d{2}))?)"
                           R"((\s*e\s+mezza|\s*e\s+un\s+quarto)?\b)"),
        meetingSlotPattern(R"(\b(\d{1,2})[:.](\d{2})\b)"),
    };
    for (const QRegularExpression& expression : patterns) {
        const auto match = expression.match(text);
        if (!match.hasMatch())
            continue;
        const auto hour = meetingSlotInteger(match, 1);
        if (!hour)
            continue;
        int minute = meetingSlotInteger(match, 2).value_or(0);
        // Only the first pattern has a third group, so the count is checked before it is read.
        // "alle 3 e mezza" gives 30 minutes, "alle 3 e un quarto" 15.
        if (expression.captureCount() >= 3 && match.capturedStart(3) >= 0)
            minute = match.captured(3).contains(QLatin1String("mezza")) ? 30 : 15;
        // An impossible time does not end the search; the next pattern still gets its turn.
        if (*hour > 23 || minute > 59)
            continue;
        // Hours 1 to 7 are taken as afternoon: "alle 3" is 15:00, "alle 8" stays 8:00. A morning
        // word with no afternoon word keeps the hour as written, so "domani mattina alle 7" is
        // 7:00.
        const int adjusted = *hour >= 1 && *hour <= 7 ? *hour + 12 : *hour;
        return Time{morning && !afternoon ? *hour : adjusted, minute};
    }
    if (afternoon)
        return Time{meetingSlotOccurs(eveningWord, text) ? 18 : 15, 0};
    if (morning)
        return Time{10, 0};
    return std::nullopt;
}

std::optional<MeetingSlotSuggestion> MeetingSlot::suggestion(const std::optional<QString>& input, Date now)
{
    if (!input || input->isEmpty())
        return std::nullopt;
    // Quoted text must go before the search, and lower-casing must come before findDate() and
    // findTime().
    const QString text = stripQuotedReply(*input).toLower();
    // A day is required: an hour alone gives no suggestion.
    const auto day = findDate(text, now);
    if (!day)
        return std::nullopt;
    const auto time = findTime(text);
    // 10:00 stands in for a missing time, and hasTime then tells the caller that the hour was not
    // in the text.
    const Time chosen = time.value_or(Time{10, 0});
    const auto start = date(day->year, day->month, day->day, chosen.hour, chosen.minute);
    // The start must be strictly later than now. "oggi" without a time is therefore dropped from
    // 10:00 on.
    if (!start || !(*start > now))
        return std::nullopt;
    return MeetingSlotSuggestion{*start, time.has_value()};
}

// The next day that is not Saturday or Sunday, at 10:00. From a Friday the candidate starts on
// Saturday and moves twice, to Monday. Public holidays are not considered.
Date MeetingSlot::defaultSlot(Date now)
{
    const TodayParts today = todayParts(now);
    Day candidate = addingDays(1, today.day);
    int weekday = (today.weekday + 1) % 7;
    // `candidate` and `weekday` describe the same day and must advance together, or the loop would
    // stop on the wrong date.
    while (weekday == 6 || weekday == 0) {
        candidate = addingDays(1, candidate);
        weekday = (weekday + 1) % 7;
    }
    return date(candidate.year, candidate.month, candidate.day, 10, 0).value_or(now.addingSeconds(86400));
}

// The locales are fixed, so day and month names do not follow the machine's settings. 2 March 2026
// at 15:00 local time reads "Monday, March 2 at 15:00" or "lunedì 2 marzo alle 15:00".
QString MeetingSlot::slotText(Date slot, bool english)
{
    const QDateTime local = meetingSlotLocal(slot);
    const QString time = local.time().toString(QStringLiteral("HH:mm"));
    if (english)
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(local.date(), QStringLiteral("dddd, MMMM d"))
            + QLatin1String(" at ") + time;
    return QLocale(QLocale::Italian, QLocale::Italy).toString(local.date(), QStringLiteral("dddd d MMMM"))
        + QLatin1String(" alle ") + time;
}

QString MeetingSlot::confirmationText(const std::optional<QString>& name, Date slot, bool english)
{
    const QString trimmed = name.value_or(QString()).trimmed();
    // Carries its own leading space, so a blank or absent name gives "Hi," and not "Hi ,".
    const QString nameSuffix = trimmed.isEmpty() ? QString() : QLatin1Char(' ') + trimmed;
    // No real meeting link is known here; the text holds this constant in its place.
    const QString link = QString::fromUtf8(meetLinkPlaceholder);
    QStringList lines;
    if (english) {
        // + binds tighter than <<, so each sum is one entry of the list, and each empty QString
        // becomes a blank line once joined. The English text names the zone because slotText()
        // writes the hour without one.
        lines << QLatin1String("Hi") + nameSuffix + QLatin1Char(',') << QString()
              << QLatin1String("confirming our call on ") + slotText(slot, true)
                + QLatin1String(" (Italian time). I've sent you the calendar invite; here is the link to join: ") + link
              << QString() << QStringLiteral("Talk soon,");
    } else {
        lines << QLatin1String("Ciao") + nameSuffix + QLatin1Char(',') << QString()
              << QLatin1String("ti confermo la call di ") + slotText(slot, false)
                + QStringLiteral(". Ti ho mandato l'invito sul calendario, questo è il link per collegarti: ") + link
              << QString() << QStringLiteral("A presto,");
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace talvo::models
