/*
 * Maps the follow-up enums to their wire texts, brings decoded next steps into a consistent state
 * and calculates with days written as YYYY-MM-DD. Day texts are parsed by `dayComponents` and
 * turned by `date` into noon UTC; shifting, counting and the weekend test build on that and so do
 * not depend on the user's zone. A zone matters only where an instant becomes a day, in
 * `dayString` and `today`. `FollowUpNextStep::afterDecode` uses the same parsing to drop unusable
 * suggested dates.
 */
#include "Models/FollowUps/FollowUpNextStep.h"

#include "Models/Common/CalendarDays.h"
#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QStringList>

namespace talvo {

namespace models {

// The unnamed parameter only selects the overload by its type. The table is built on the first
// call and lives until the program ends, so the reference stays valid. `withUnknown` makes a text
// that is not listed read as `unknown` instead of failing. The quoted names are the wire form:
// changing one changes what is exchanged with the service.
const EnumTable<FollowUpChannel>& enumTable(FollowUpChannel)
{
    using C = FollowUpChannel;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {{C::email, "email", nullptr, "envelope"},
                                                         {C::whatsapp, "whatsapp", nullptr, "message"},
                                                         {C::linkedin, "linkedin", nullptr, "link"},
                                                         {C::unknown, "unknown"}});
    return table;
}

// Records with an optional intent turn `unknown` into no intent after decoding, so the entry
// mainly keeps a new wire text from failing them.
const EnumTable<FollowUpIntent>& enumTable(FollowUpIntent)
{
    using I = FollowUpIntent;
    static const auto table = EnumTable<I>::withUnknown(I::unknown,
                                                        {{I::afterEvent, "after_event"},
                                                         {I::gentleNudge, "gentle_nudge"},
                                                         {I::callProposal, "call_proposal"},
                                                         {I::sendMaterial, "send_material"},
                                                         {I::unknown, "unknown"}});
    return table;
}

// `planned`, `due` and `waiting` are the open states, which `FollowUpNextStep::afterDecode`
// accepts only together with a follow-up item.
const EnumTable<FollowUpNextStepState>& enumTable(FollowUpNextStepState)
{
    using S = FollowUpNextStepState;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::none, "none"},
                                                         {S::planned, "planned"},
                                                         {S::due, "due"},
                                                         {S::waiting, "waiting"},
                                                         {S::unknown, "unknown"}});
    return table;
}

const EnumTable<FollowUpIntentSource>& enumTable(FollowUpIntentSource)
{
    using S = FollowUpIntentSource;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown, {{S::zef, "zef"}, {S::rule, "rule"}, {S::user, "user"}, {S::unknown, "unknown"}});
    return table;
}

// Wider than FollowUpChannel by `meeting` and `call`, which that table would read as unknown.
const EnumTable<FollowUpInteractionChannel>& enumTable(FollowUpInteractionChannel)
{
    using C = FollowUpInteractionChannel;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {{C::email, "email"},
                                                         {C::whatsapp, "whatsapp"},
                                                         {C::linkedin, "linkedin"},
                                                         {C::meeting, "meeting"},
                                                         {C::call, "call"},
                                                         {C::unknown, "unknown"}});
    return table;
}

const EnumTable<FollowUpInteractionDirection>& enumTable(FollowUpInteractionDirection)
{
    using D = FollowUpInteractionDirection;
    static const auto table = EnumTable<D>::withUnknown(
        D::unknown, {{D::inbound, "inbound"}, {D::outbound, "outbound"}, {D::unknown, "unknown"}});
    return table;
}

const EnumTable<FollowUpCloseReason>& enumTable(FollowUpCloseReason)
{
    using R = FollowUpCloseReason;
    static const auto table = EnumTable<R>::withUnknown(
        R::unknown, {{R::done, "done"}, {R::replied, "replied"}, {R::dropped, "dropped"}, {R::unknown, "unknown"}});
    return table;
}

const EnumTable<FollowUpSuggestedDueDate::Kind>& enumTable(FollowUpSuggestedDueDate::Kind)
{
    using K = FollowUpSuggestedDueDate::Kind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown,
        {{K::tomorrow, "tomorrow"}, {K::recommended, "recommended"}, {K::later, "later"}, {K::unknown, "unknown"}});
    return table;
}

// Channel names are the same in both languages; only the fallback label is translated.
QString channelLabel(FollowUpChannel channel, bool english)
{
    switch (channel) {
    case FollowUpChannel::email:
        return QStringLiteral("Email");
    case FollowUpChannel::whatsapp:
        return QStringLiteral("WhatsApp");
    case FollowUpChannel::linkedin:
        return QStringLiteral("LinkedIn");
    case FollowUpChannel::unknown:
        break;
    }
    return english ? QStringLiteral("Other") : QStringLiteral("Altro");
}

QString channelSystemImage(FollowUpChannel channel)
{
    // The table may have no icon for a channel, as for `unknown`; the null pointer must be caught
    // before the conversion.
    const char* icon = enumTable(channel).icon(channel);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("circle");
}

void FollowUpNextStepItem::afterDecode()
{
    // Negative counts become 0, so -2 overdue days read as not overdue.
    overdueDays = std::max<qint64>(overdueDays, 0);
    sentCount = std::max<qint64>(sentCount, 0);
    if (intentKey == FollowUpIntent::unknown)
        intentKey.reset();
}

// An empty argument keeps the present value. `newDueDay` is nested so that it can also clear the
// day: a plain std::nullopt keeps it, while an empty std::optional<QString> removes it. The copy
// does not pass through `afterDecode`, so numbers are stored as given.
FollowUpNextStepItem FollowUpNextStepItem::updating(std::optional<std::optional<QString>> newDueDay,
                                                    std::optional<qint64> newOverdueDays,
                                                    std::optional<FollowUpChannel> newChannel,
                                                    std::optional<qint64> newAttempt) const
{
    FollowUpNextStepItem copy = *this;
    if (newDueDay)
        copy.dueDay = *newDueDay;
    if (newOverdueDays)
        copy.overdueDays = *newOverdueDays;
    if (newChannel)
        copy.channel = *newChannel;
    if (newAttempt)
        copy.attempt = *newAttempt;
    return copy;
}

void FollowUpNextStep::afterDecode()
{
    // Must come before the state check: a `due` step whose item has an empty id first loses the
    // item and then, being open without one, becomes `unknown`.
    if (followUp && followUp->actionItemId.isEmpty())
        followUp.reset();
    const bool open = state == FollowUpNextStepState::planned || state == FollowUpNextStepState::due
        || state == FollowUpNextStepState::waiting;
    if (open && !followUp)
        state = FollowUpNextStepState::unknown;
    // Whoever reads the suggestions of a decoded step can rely on each date being a real calendar
    // day.
    suggestedDueDates.removeIf(
        [](const FollowUpSuggestedDueDate& s) { return !FollowUpNextStepRules::isValidDay(s.date); });
    if (!QTimeZone::isTimeZoneIdAvailable(timezone.toUtf8()))
        timezone = QString::fromLatin1(defaultTimezone);
}

QTimeZone FollowUpNextStep::resolvedTimeZone() const
{
    // Checked again because a step built in code has not been through `afterDecode`. The system
    // zone is the last resort when the default zone is not available either.
    const QTimeZone named(timezone.toUtf8());
    if (named.isValid())
        return named;
    const QTimeZone rome(defaultTimezone);
    if (rome.isValid())
        return rome;
    return QTimeZone::systemTimeZone();
}

QSet<QString> FollowUpNextStep::actionItemIds() const
{
    // Holds at most one id; the test for an empty one covers steps that were not decoded.
    if (followUp && !followUp->actionItemId.isEmpty())
        return {followUp->actionItemId};
    return {};
}

// Unlike `updating`, an empty `newFollowUp` removes the item. State and item are not checked
// against each other, so the caller must pass a matching pair; all other members are kept.
FollowUpNextStep FollowUpNextStep::replacing(FollowUpNextStepState newState,
                                             std::optional<FollowUpNextStepItem> newFollowUp) const
{
    FollowUpNextStep copy = *this;
    copy.state = newState;
    copy.followUp = std::move(newFollowUp);
    return copy;
}

// A contact takes precedence and the deal is then dropped; presence counts, even of an empty text.
// The test reads the member `contactId`, since `contact` has been moved from, so `contactId` must
// stay declared before `dealId` in the class.
FollowUpPlanBody::FollowUpPlanBody(std::optional<QString> contact, std::optional<QString> deal, QString due,
                                   std::optional<FollowUpChannel> chosenChannel, std::optional<FollowUpIntent> intent)
    : contactId(std::move(contact)), dealId(contactId ? std::nullopt : std::move(deal)), dueDate(std::move(due))
{
    // An unknown channel or intent is treated as not chosen, so the text "unknown" is not put into
    // the body.
    if (chosenChannel && *chosenChannel != FollowUpChannel::unknown)
        channel = QString::fromLatin1(wireText(*chosenChannel));
    if (intent && *intent != FollowUpIntent::unknown)
        intentKey = QString::fromLatin1(wireText(*intent));
}

namespace FollowUpNextStepRules {

namespace {

const QTimeZone& dayCalendarZone()
{
    static const QTimeZone utc(QByteArrayLiteral("UTC"));
    return utc;
}

// ASCII digits with one optional leading "+", as the day form allows.
std::optional<int> dayPiece(const QString& piece)
{
    QStringView digits(piece);
    if (digits.startsWith(u'+'))
        digits = digits.mid(1);
    if (digits.isEmpty())
        return std::nullopt;
    // Cannot overflow, since `dayComponents` passes pieces of at most four characters.
    int value = 0;
    for (QChar c : digits) {
        // Compared with the ASCII range because QChar::isDigit would also accept digits of other
        // scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

std::optional<DayComponents> dayComponents(const QString& day)
{
    // Empty parts are kept so that 2025--01-05 gives four pieces and is refused.
    const QStringList pieces = day.split(u'-', Qt::KeepEmptyParts);
    if (pieces.size() != 3 || pieces[0].size() != 4 || pieces[1].size() != 2 || pieces[2].size() != 2)
        return std::nullopt;
    const auto year = dayPiece(pieces[0]);
    const auto month = dayPiece(pieces[1]);
    const auto dayOfMonth = dayPiece(pieces[2]);
    // A coarse check only: 2025-04-31 passes here and is refused in `date`, which knows the length
    // of each month.
    if (!year || !month || !dayOfMonth || *month < 1 || *month > 12 || *dayOfMonth < 1 || *dayOfMonth > 31)
        return std::nullopt;
    return DayComponents{*year, *month, *dayOfMonth};
}

std::optional<Date> date(const QString& day)
{
    const auto components = dayComponents(day);
    if (!components)
        return std::nullopt;
    // QDate has no year 0, so 0000-01-01 is refused here as well.
    const QDate calendarDay(components->year, components->month, components->day);
    if (!calendarDay.isValid())
        return std::nullopt; // 2025-02-30 is no day: never rolled into March
    // Noon lies twelve hours from either midnight, and UTC has no clock changes that could move
    // it.
    return Date::fromQDateTime(QDateTime(calendarDay, QTime(12, 0), dayCalendarZone()));
}

bool isValidDay(const QString& day) { return date(day).has_value(); }

namespace {

QString dayText(QDate day)
{
    // Zero padding, as in 2025-03-09, gives a form that `dayComponents` reads back and makes text
    // order equal date order, which `laterDay` relies on.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year(), 4, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

std::optional<QDate> calendarDayOf(const QString& day)
{
    const auto at = date(day);
    if (!at)
        return std::nullopt;
    // Read in the same zone `date` wrote it in, so the original day comes back.
    return at->toQDateTime().toTimeZone(dayCalendarZone()).date();
}

} // namespace

// The zone decides the day: 23:30 UTC on 2025-03-09 is already 2025-03-10 in a zone one hour
// ahead.
QString dayString(Date instant, const QTimeZone& zone) { return dayText(calendardays::localDate(instant, zone)); }

// Uses the step's own zone, so the result can differ from the device's date.
QString today(const FollowUpNextStep& step, Date now) { return dayString(now, step.resolvedTimeZone()); }

std::optional<QString> addingDays(qint64 days, const QString& day)
{
    const auto start = calendarDayOf(day);
    if (!start)
        return std::nullopt;
    const QDate moved = start->addDays(days);
    // Keeps the year to four digits, so the result can be parsed again: one day after 9999-12-31
    // gives nothing.
    if (!moved.isValid() || moved.year() < 1 || moved.year() > 9999)
        return std::nullopt;
    return dayText(moved);
}

// Signed: from 2025-03-10 to 2025-03-08 is -2. One unreadable day is enough for no result.
std::optional<qint64> daysBetween(const QString& from, const QString& to)
{
    const auto first = calendarDayOf(from);
    const auto second = calendarDayOf(to);
    if (!first || !second)
        return std::nullopt;
    return first->daysTo(*second);
}

// From 2025-03-30 with offset 1 and count 3 come 03-31, 04-01 and 04-02. A count of zero or less,
// or an unreadable day, gives an empty list.
QStringList days(const QString& day, qint64 offset, qint64 count)
{
    QStringList out;
    for (qint64 i = 0; i < count; ++i) {
        qint64 step = 0;
        // Signed overflow is undefined in C++, and as `i` only grows, later steps would overflow
        // too.
        if (__builtin_add_overflow(offset, i, &step))
            break;
        // A day out of range is skipped without ending the loop, since a negative offset may start
        // before year 1 and move into range. The list can therefore be shorter than `count`.
        if (auto next = addingDays(step, day))
            out.append(*next);
    }
    return out;
}

bool isWeekend(const QString& day)
{
    const auto calendarDay = calendarDayOf(day);
    if (!calendarDay)
        return false;
    const int weekday = calendardays::weekdayNumber(*calendarDay);
    // Sunday is 1 and Saturday is 7. An unreadable day has already been answered with false.
    return weekday == 1 || weekday == 7;
}

bool isTomorrowWeekend(const QString& todayText)
{
    // True on Friday and Saturday, false on Sunday, whose next day is Monday.
    const auto tomorrow = addingDays(1, todayText);
    return tomorrow && isWeekend(*tomorrow);
}

// Compares the texts without parsing them, so both must be zero-padded days: "2025-09-30" sorts
// before "2025-10-01". Equal days return `a`.
QString laterDay(const QString& a, const QString& b) { return a < b ? b : a; }

} // namespace FollowUpNextStepRules

} // namespace models

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpLastContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpDraftPreview)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpNextStepItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpSuggestedDueDate)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpNextStepLastContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpNextStep)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpSuggestedIntent)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpPlanBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpPostponeBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpCloseBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpPlanResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpPostponeResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpCloseResult)
