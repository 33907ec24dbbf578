#pragma once

// The decisions behind the next-step card: which counter it shows, how each
// suggested day reads, which line describes the latest contact, whether a
// reschedule moves the existing item or plans a new one, what the step looks
// like right after an action (before the service answers) and which step
// undoes it. Structured values, never display texts; every function is pure.

#include "Models/FollowUps/FollowUpNextStep.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models::FollowUpNextStepRules {

// The day string of an instant's day in the day calendar (UTC).
QString dayString(Date instant);
// 12:00 of the day in the zone. Unlike `date(day)`, a day the month does not
// have rolls over: 2025-02-30 is 12:00 of 2 March 2025.
std::optional<Date> date(const QString& day, const QTimeZone& zone);

struct Cap {
    enum class Kind { inDays, overdue, today, sent };
    Kind kind = Kind::today;
    qint64 days = 0; // inDays and overdue: 1 or more

    static Cap inDays(qint64 n) { return {Kind::inDays, n}; }
    static Cap overdue(qint64 n) { return {Kind::overdue, n}; }
    static Cap today() { return {Kind::today, 0}; }
    static Cap sent() { return {Kind::sent, 0}; }
    friend bool operator==(const Cap&, const Cap&) = default;
};

struct ChipLabel {
    enum class Kind { weekday, inWeeks, server, today, tomorrow };
    Kind kind = Kind::today;
    QString text;     // weekday: the suggestion's day string; server: its label
    qint64 weeks = 0; // inWeeks

    static ChipLabel weekday(QString day) { return {Kind::weekday, std::move(day), 0}; }
    static ChipLabel inWeeks(qint64 n) { return {Kind::inWeeks, {}, n}; }
    static ChipLabel server(QString label) { return {Kind::server, std::move(label), 0}; }
    static ChipLabel today() { return {Kind::today, {}, 0}; }
    static ChipLabel tomorrow() { return {Kind::tomorrow, {}, 0}; }
    friend bool operator==(const ChipLabel&, const ChipLabel&) = default;
};

struct LastContactLine {
    enum class Kind { replied, lastSent, touched, never };
    Kind kind = Kind::never;
    FollowUpInteractionChannel channel = FollowUpInteractionChannel::unknown;
    std::optional<Date> at;
    friend bool operator==(const LastContactLine&, const LastContactLine&) = default;
};

struct RescheduleRoute {
    enum class Kind { postpone, plan };
    Kind kind = Kind::plan;
    QString actionItemId; // postpone

    static RescheduleRoute postpone(QString id) { return {Kind::postpone, std::move(id)}; }
    static RescheduleRoute plan() { return {Kind::plan, {}}; }
    friend bool operator==(const RescheduleRoute&, const RescheduleRoute&) = default;
};

// What the user did on the card; mirrors the plan, postpone and close bodies.
struct Action {
    enum class Kind { plan, postpone, close };
    Kind kind = Kind::plan;
    QString day; // plan and postpone: the new due day
    FollowUpCloseReason reason = FollowUpCloseReason::done;

    static Action plan(QString day) { return {Kind::plan, std::move(day), FollowUpCloseReason::done}; }
    static Action postpone(QString day) { return {Kind::postpone, std::move(day), FollowUpCloseReason::done}; }
    static Action close(FollowUpCloseReason reason) { return {Kind::close, {}, reason}; }
    friend bool operator==(const Action&, const Action&) = default;
};

struct UndoStep {
    enum class Kind { drop, postpone, plan };
    Kind kind = Kind::drop;
    QString actionItemId; // drop and postpone
    QString day;          // postpone and plan
    std::optional<FollowUpChannel> channel;
    std::optional<FollowUpIntent> intent;

    static UndoStep drop(QString id) { return {Kind::drop, std::move(id), {}, std::nullopt, std::nullopt}; }
    static UndoStep postpone(QString id, QString day)
    {
        return {Kind::postpone, std::move(id), std::move(day), std::nullopt, std::nullopt};
    }
    static UndoStep plan(QString day, std::optional<FollowUpChannel> channel, std::optional<FollowUpIntent> intent)
    {
        return {Kind::plan, {}, std::move(day), channel, intent};
    }
    friend bool operator==(const UndoStep&, const UndoStep&) = default;
};

// The counter of the step's due day; none for a step without a follow-up.
std::optional<Cap> cap(const FollowUpNextStep& step, Date now);
// Valid days only, each day once (in order of first occurrence); a repeated
// day that is recommended makes the kept one recommended.
QList<FollowUpSuggestedDueDate> normalizedSuggestions(const QList<FollowUpSuggestedDueDate>& suggestions);
std::optional<FollowUpSuggestedDueDate> recommendedSuggestion(const QList<FollowUpSuggestedDueDate>& suggestions);
ChipLabel chipLabel(const FollowUpSuggestedDueDate& suggestion, const QString& today);
LastContactLine lastContactLine(const std::optional<FollowUpNextStepLastContact>& lastContact);
RescheduleRoute rescheduleRoute(const FollowUpNextStep& step);
bool isOpen(const FollowUpNextStep& step);
// The step the card shows right after the action, before the service answers.
FollowUpNextStep applying(const Action& action, const FollowUpNextStep& step, Date now);
// How to undo the action taken on `step` (the step before it); `actionItemId`
// is the one the service's result named. Never moves a day before today.
std::optional<UndoStep> undoStep(const Action& action, const FollowUpNextStep& step,
                                 const std::optional<QString>& actionItemId, Date now);

} // namespace talvo::models::FollowUpNextStepRules
