/*
 * Turns a next step, a user action and the current time into what the card shows and does, without
 * keeping any state. The functions that depend on the date first work out today in the step's zone
 * and then compare day strings. An action runs through two of them with the same step: applying
 * builds the step to show at once, and undoStep derives the reverse action. Both need the step as
 * it was before the action, so the caller has to keep it.
 */
#include "Models/FollowUps/FollowUpNextStepRules.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace talvo::models::FollowUpNextStepRules {

QString dayString(Date instant) { return dayString(instant, QTimeZone(QByteArrayLiteral("UTC"))); }

std::optional<Date> date(const QString& day, const QTimeZone& zone)
{
    const auto components = dayComponents(day);
    if (!components)
        return std::nullopt;
    // Counting from the first of the month lets a day the month lacks roll over.
    const QDate first(components->year, components->month, 1);
    // Stops a month such as 13, which gives an invalid QDate.
    if (!first.isValid())
        return std::nullopt;
    // For 2025, 2 and 30 this is 1 February plus 29 days, so 2 March.
    const QDate calendarDay = first.addDays(components->day - 1);
    if (!calendarDay.isValid())
        return std::nullopt;
    // Noon keeps clear of the clock changes, which usually fall at night and can make a local time
    // missing or double.
    return Date::fromQDateTime(QDateTime(calendarDay, QTime(12, 0), zone));
}

std::optional<Cap> cap(const FollowUpNextStep& step, Date now)
{
    const QString todayText = today(step, now);
    const auto& item = step.followUp;
    // No default case, so that the compiler can warn about a state added later.
    switch (step.state) {
    case FollowUpNextStepState::none:
    case FollowUpNextStepState::unknown:
        return std::nullopt;
    case FollowUpNextStepState::planned: {
        if (!item || !item->dueDay)
            return Cap::inDays(1);
        // Empty when the day can't be read; the step then counts as due in one day, like one
        // without a day.
        const auto ahead = daysBetween(todayText, *item->dueDay);
        if (!ahead)
            return Cap::inDays(1);
        // A planned step whose day has come or passed reads as today; overdue is left to the due
        // state.
        return *ahead <= 0 ? Cap::today() : Cap::inDays(*ahead);
    }
    case FollowUpNextStepState::due: {
        const qint64 overdue = item ? item->overdueDays : 0;
        qint64 late = 0;
        if (item && item->dueDay)
            late = daysBetween(*item->dueDay, todayText).value_or(0);
        // With 2 overdue days from the service, a due day of 2025-03-10 and today 2025-03-13,
        // `late` is 3 and the cap reads 3 days overdue. A due day still ahead makes `late`
        // negative, and the maximum then falls back to the service's count.
        const qint64 n = std::max(overdue, late);
        return n <= 0 ? Cap::today() : Cap::overdue(n);
    }
    case FollowUpNextStepState::waiting:
        return Cap::sent();
    }
    return std::nullopt;
}

QList<FollowUpSuggestedDueDate> normalizedSuggestions(const QList<FollowUpSuggestedDueDate>& suggestions)
{
    QList<FollowUpSuggestedDueDate> out;
    for (const auto& suggestion : suggestions) {
        if (!isValidDay(suggestion.date))
            continue;
        // The iterator is used only when nothing is appended, since an append could invalidate it.
        // A repeated day keeps the kind and label of its first occurrence.
        auto kept = std::find_if(out.begin(), out.end(),
                                 [&](const FollowUpSuggestedDueDate& s) { return s.date == suggestion.date; });
        if (kept == out.end())
            out.append(suggestion);
        else if (suggestion.recommended)
            kept->recommended = true;
    }
    return out;
}

std::optional<FollowUpSuggestedDueDate> recommendedSuggestion(const QList<FollowUpSuggestedDueDate>& suggestions)
{
    // Normalizing first can change the winner: for day A unmarked, day B recommended and day A
    // recommended, the mark moves to the first A, which is returned instead of B.
    for (const auto& suggestion : normalizedSuggestions(suggestions))
        if (suggestion.recommended)
            return suggestion;
    return std::nullopt;
}

ChipLabel chipLabel(const FollowUpSuggestedDueDate& suggestion, const QString& todayText)
{
    const auto ahead = daysBetween(todayText, suggestion.date);
    if (!ahead)
        return ChipLabel::server(suggestion.label);
    if (*ahead == 0)
        return ChipLabel::today();
    if (*ahead == 1)
        return ChipLabel::tomorrow();
    // 14 days ahead with kind later reads as 2 weeks, with another kind as a weekday. The lower
    // bound keeps out past days, because -7 % 7 is 0 as well.
    if (*ahead >= 2 && *ahead % 7 == 0 && suggestion.kind == FollowUpSuggestedDueDate::Kind::later)
        return ChipLabel::inWeeks(*ahead / 7);
    return ChipLabel::weekday(suggestion.date);
}

LastContactLine lastContactLine(const std::optional<FollowUpNextStepLastContact>& lastContact)
{
    using C = FollowUpInteractionChannel;
    if (!lastContact)
        return {};
    // Touched is the fallback: it stays for an outbound meeting or call and for a missing or
    // unknown direction.
    LastContactLine line{LastContactLine::Kind::touched, lastContact->channel, lastContact->at};
    if (lastContact->direction == FollowUpInteractionDirection::inbound) {
        line.kind = LastContactLine::Kind::replied;
    } else if (lastContact->direction == FollowUpInteractionDirection::outbound) {
        const bool written = line.channel == C::email || line.channel == C::whatsapp || line.channel == C::linkedin;
        if (written)
            line.kind = LastContactLine::Kind::lastSent;
    }
    return line;
}

RescheduleRoute rescheduleRoute(const FollowUpNextStep& step)
{
    // Without an item there is no id to postpone, so even an open step is sent to a new plan.
    if (step.followUp) {
        const bool open = isOpen(step);
        const bool waitingWithAttemptsLeft = step.state == FollowUpNextStepState::waiting && !step.followUp->exhausted;
        if (open || waitingWithAttemptsLeft)
            return RescheduleRoute::postpone(step.followUp->actionItemId);
    }
    return RescheduleRoute::plan();
}

bool isOpen(const FollowUpNextStep& step)
{
    return step.state == FollowUpNextStepState::planned || step.state == FollowUpNextStepState::due;
}

namespace {

// The next attempt of the cadence after a sent follow-up, due on `day`.
FollowUpNextStepItem nextStepNextAttempt(const FollowUpNextStepItem& old, const QString& day)
{
    // Starts from an empty item on purpose: what isn't copied below, such as the draft preview and
    // the intent reason, belonged to the attempt already sent.
    FollowUpNextStepItem item;
    item.actionItemId = old.actionItemId;
    item.channel = old.channel;
    item.sentCount = old.sentCount;
    item.lastSentAt = old.lastSentAt;
    item.dueDay = day;
    item.overdueDays = 0;
    // The check avoids signed overflow, which is undefined.
    item.attempt = old.sentCount == std::numeric_limits<qint64>::max() ? old.sentCount : old.sentCount + 1;
    // Keeps the attempt within the maximum: 2 sent of 2 gives attempt 3 of 3.
    item.maxAttempts = std::max(old.maxAttempts, item.attempt);
    item.intentKey = FollowUpIntent::gentleNudge;
    item.intentSource = FollowUpIntentSource::rule;
    item.exhausted = false;
    return item;
}

} // namespace

FollowUpNextStep applying(const Action& action, const FollowUpNextStep& step, Date now)
{
    const QString todayText = today(step, now);
    // Day strings sort by date, so text comparison is enough. With today 2025-03-10, a plan for
    // the same day is due and one for 2025-03-11 is planned.
    const auto target = todayText < action.day ? FollowUpNextStepState::planned : FollowUpNextStepState::due;
    const bool waiting = step.state == FollowUpNextStepState::waiting;

    switch (action.kind) {
    case Action::Kind::close:
        return step.replacing(FollowUpNextStepState::none, std::nullopt);
    case Action::Kind::postpone: {
        if (!step.followUp)
            return step;
        FollowUpNextStepItem item = *step.followUp;
        item.dueDay = action.day;
        // A waiting step stays waiting when its day moves, so its cap still reads sent.
        if (waiting)
            return step.replacing(FollowUpNextStepState::waiting, item);
        // Otherwise an item 4 days overdue and moved to today would still read as 4 days overdue.
        item.overdueDays = 0;
        return step.replacing(target, item);
    }
    case Action::Kind::plan: {
        if (!step.followUp) {
            // The id stays empty, as the service hasn't named the item yet.
            FollowUpNextStepItem item;
            item.dueDay = action.day;
            return step.replacing(target, item);
        }
        if (waiting)
            return step.replacing(target, nextStepNextAttempt(*step.followUp, action.day));
        FollowUpNextStepItem item = *step.followUp;
        item.dueDay = action.day;
        item.overdueDays = 0;
        return step.replacing(target, item);
    }
    }
    return step;
}

std::optional<UndoStep> undoStep(const Action& action, const FollowUpNextStep& step,
                                 const std::optional<QString>& actionItemId, Date now)
{
    const QString todayText = today(step, now);
    const auto& item = step.followUp;
    // The old due day, but never a day before today.
    const std::optional<QString> back =
        item && item->dueDay ? std::optional<QString>(laterDay(*item->dueDay, todayText)) : std::nullopt;

    switch (action.kind) {
    case Action::Kind::plan:
        if (!actionItemId || actionItemId->isEmpty())
            return std::nullopt;
        // From these states the plan began something new, so undoing it drops that item. Otherwise
        // it moved an open item, which goes back to its old day.
        if (step.state == FollowUpNextStepState::none || step.state == FollowUpNextStepState::waiting)
            return UndoStep::drop(*actionItemId);
        if (!back)
            return std::nullopt;
        return UndoStep::postpone(*actionItemId, *back);
    case Action::Kind::postpone: {
        if (!back)
            return std::nullopt;
        // `back` has a value only if the item exists, so reading the item's id is valid here.
        const QString id = actionItemId && !actionItemId->isEmpty() ? *actionItemId : item->actionItemId;
        return UndoStep::postpone(id, *back);
    }
    case Action::Kind::close: {
        // Reopening needs a day to plan for, so a closed item without one can't be restored.
        if (!item || (step.state == FollowUpNextStepState::waiting && item->exhausted) || !back)
            return std::nullopt;
        const auto channel =
            item->channel == FollowUpChannel::unknown ? std::nullopt : std::optional<FollowUpChannel>(item->channel);
        // An intent the user didn't choose is left out of the new plan.
        const auto intent =
            item->intentSource == FollowUpIntentSource::user ? item->intentKey : std::optional<FollowUpIntent>();
        return UndoStep::plan(*back, channel, intent);
    }
    }
    return std::nullopt;
}

} // namespace talvo::models::FollowUpNextStepRules
