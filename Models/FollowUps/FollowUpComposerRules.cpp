/*
 * Works out send and reminder times, message length, last-contact wording and filled templates
 * from the arguments alone; the caller supplies `now` and the zone. Preset send times end in
 * `clampToWindow`, while reminder times leave the window out. `lengthHint` and
 * `isOutsideSuggestedLength` both judge by `suggestedWordRange`, whose limits are inclusive, so
 * they agree on WhatsApp and LinkedIn. `fillTemplate` and `containsTemplateVariables` share one
 * pattern, so a variable the first leaves unfilled is still found by the second.
 */
#include "Models/FollowUps/FollowUpComposerRules.h"

#include "Models/Common/CalendarDays.h"
#include "Models/Common/Graphemes.h"

#include <QRegularExpression>

namespace talvo::models::FollowUpComposerRules {

using namespace calendardays;

bool isWithinWindow(Date date, Date now, const QTimeZone& zone) { return schedulingWindow(now, zone).contains(date); }

Date clampToWindow(Date date, Date now, const QTimeZone& zone)
{
    const Window window = schedulingWindow(now, zone);
    if (date < window.lower)
        return window.lower;
    if (window.upper < date)
        return window.upper;
    return date;
}

std::optional<Date> date(SchedulePreset preset, Date now, const QTimeZone& zone)
{
    const QDate today = localDate(now, zone);
    int days = 1;
    switch (preset) {
    case SchedulePreset::tomorrowMorning:
        days = 1;
        break;
    case SchedulePreset::mondayMorning:
        // With Sunday as 1 and Monday as 2, Wednesday (4) gives 5 days and Sunday gives 8 % 7 = 1.
        // Monday gives 0, raised to 7 so that the preset means next week and not today.
        days = (9 - weekdayNumber(today)) % 7;
        if (days == 0)
            days = 7;
        break;
    case SchedulePreset::inThreeDays:
        days = 3;
        break;
    }
    const auto at = atTime(today.addDays(days), 9, 0, zone);
    if (!at)
        return std::nullopt;
    // Nine o'clock is only the wish: if it falls outside the window, the edge it passed is
    // returned instead.
    return clampToWindow(*at, now, zone);
}

std::optional<Date> date(ReminderPreset preset, Date now, const QTimeZone& zone)
{
    switch (preset) {
    case ReminderPreset::inOneHour:
        return now.addingSeconds(3600);
    case ReminderPreset::tonight: {
        const auto evening = atTime(localDate(now, zone), 18, 0, zone);
        // The comparison is strict: at 17:58:59 the evening is still offered, at 17:59:00 it is
        // not.
        if (evening && now.addingSeconds(60) < *evening)
            return evening;
        return std::nullopt;
    }
    case ReminderPreset::tomorrowMorning:
        return atTime(localDate(now, zone).addDays(1), 9, 0, zone);
    }
    return std::nullopt;
}

int wordCount(const QString& text)
{
    int words = 0;
    bool inWord = false;
    // Only the step from separator to text adds a word, so a run of spaces counts once: "  a  b "
    // gives 2 and blank text gives 0.
    for (QChar c : text) {
        const bool separator = c.isSpace();
        if (!separator && !inWord)
            ++words;
        inWord = !separator;
    }
    return words;
}

int characterCount(const QString& text) { return static_cast<int>(graphemeCount(text.trimmed())); }

std::optional<WordRange> suggestedWordRange(FollowUpChannel channel)
{
    switch (channel) {
    case FollowUpChannel::email:
        return WordRange{60, 90};
    case FollowUpChannel::whatsapp:
        return WordRange{30, 45};
    case FollowUpChannel::linkedin:
        return WordRange{25, 35};
    case FollowUpChannel::unknown:
        break;
    }
    return std::nullopt;
}

std::optional<QString> lengthHint(FollowUpChannel channel, const QString& text, bool english)
{
    if (channel == FollowUpChannel::email || channel == FollowUpChannel::unknown)
        return std::nullopt;
    const int words = wordCount(text);
    QString hint = QString::number(characterCount(text))
        + (english ? QStringLiteral(" characters \u00B7 ") : QStringLiteral(" caratteri \u00B7 "))
        + QString::number(words) + (english ? QStringLiteral(" words") : QStringLiteral(" parole"));
    const auto range = suggestedWordRange(channel);
    if (range && (words < range->minimum || words > range->maximum))
        hint += (english ? QStringLiteral(" (suggested ") : QStringLiteral(" (consigliate "))
            + QString::number(range->minimum) + u'-' + QString::number(range->maximum) + u')';
    return hint;
}

bool isOutsideSuggestedLength(FollowUpChannel channel, const QString& text)
{
    // Lets through only channels that have a range, which is what makes the unchecked dereference
    // below valid. E-mail stops here although it has a range.
    if (channel != FollowUpChannel::whatsapp && channel != FollowUpChannel::linkedin)
        return false;
    const auto range = suggestedWordRange(channel);
    const int words = wordCount(text);
    return words < range->minimum || words > range->maximum;
}

QString lastContactLine(const std::optional<FollowUpLastContact>& lastContact, FollowUpChannel channel, Date now,
                        const QTimeZone& zone, bool english)
{
    QString line = (english ? QStringLiteral("Last contact") : QStringLiteral("Ultimo contatto")) + QStringLiteral(": ")
        + channelLabel(channel, english) + QStringLiteral(" \u00B7 ");
    if (!lastContact || !lastContact->at)
        return line + (english ? QStringLiteral("never") : QStringLiteral("mai"));
    return line + lastContactAge(*lastContact, now, zone, english);
}

QString lastContactAge(const FollowUpLastContact& lastContact, Date now, const QTimeZone& zone, bool english)
{
    qint64 days = 0;
    if (lastContact.daysAgo) {
        // A count that comes with the entry wins over one derived from its time; a negative count
        // reads as today.
        days = std::max<qint64>(*lastContact.daysAgo, 0);
    } else if (!lastContact.at) {
        return english ? QStringLiteral("never") : QStringLiteral("mai");
    } else {
        // Counts calendar days in the zone, not spans of 24 hours: from 23:00 to 01:00 the next
        // night is yesterday. A contact dated after today counts as 0.
        days = std::max<qint64>(localDate(*lastContact.at, zone).daysTo(localDate(now, zone)), 0);
    }
    if (days == 0)
        return english ? QStringLiteral("today") : QStringLiteral("oggi");
    if (days == 1)
        return english ? QStringLiteral("yesterday") : QStringLiteral("ieri");
    return QString::number(days) + (english ? QStringLiteral(" days ago") : QStringLiteral(" gg fa"));
}

namespace {

const QRegularExpression& templateVariable()
{
    // Names are ASCII letters only, so {{ first_name }} is no variable. The Unicode option lets
    // the blanks around a name include the no-break space.
    static const QRegularExpression pattern(QStringLiteral("\\{\\{\\s*([A-Za-z]+)\\s*\\}\\}"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

} // namespace

QString fillTemplate(const QString& text, const QMap<QString, std::optional<QString>>& variables)
{
    // One pass over the original text: a value that itself contains {{ name }} is inserted as it
    // is and not filled again. `copied` marks the end of the last match, so the text between
    // matches is carried over unchanged.
    QString out;
    qsizetype copied = 0;
    auto matches = templateVariable().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        out += QStringView(text).mid(copied, match.capturedStart() - copied);
        // The name is lower-cased before the lookup, so only lower-case keys in the map can be
        // found.
        const auto found = variables.constFind(match.captured(1).toLower());
        const QString value = found != variables.constEnd() && found->has_value() ? (*found)->trimmed() : QString();
        out += value.isEmpty() ? match.captured(0) : value;
        copied = match.capturedEnd();
    }
    out += QStringView(text).mid(copied);
    return out;
}

bool containsTemplateVariables(const QList<std::optional<QString>>& texts)
{
    for (const auto& text : texts)
        if (text && templateVariable().match(*text).hasMatch())
            return true;
    return false;
}

bool isSendFollowUpCommand(const QString& message)
{
    const QString lower = message.toLower();
    if (lower.startsWith(QStringLiteral("invia il follow-up ")))
        return true;
    // The space that ends "send the " may also begin " follow-up to ", so the command matches with
    // or without a channel name in between. Leading blanks are not trimmed and prevent a match.
    return lower.startsWith(QStringLiteral("send the ")) && lower.contains(QStringLiteral(" follow-up to "));
}

} // namespace talvo::models::FollowUpComposerRules
