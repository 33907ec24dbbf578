#pragma once

// One line of the day log that the today payload carries, and the rules
// behind the agenda rows of the today page: what the agenda shows
// when nothing is left today, how a day relates to now, the target and the
// actions of a row, the request to prepare a meeting's brief, and the review
// window. Every day boundary is a day of the time zone passed in.

#include "Models/Briefing/ActionableBriefing.h"
#include "Models/Briefing/BriefingCalendar.h"
#include "Models/Today/TodayMessage.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/WireText.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

class QTimeZone;

namespace talvo::models {

// What happened today, one line each. An entry without its id or line fails
// ("voce senza id o testo"); a list of them leaves such entries out.
struct OggiDayLogEntry {
    QString id; // taken as sent, spaces included
    OggiMessageKind kind = OggiMessageKind::unknown;
    QString outcome; // the service's wording; empty when missing or unreadable
    Date at;         // the epoch when missing or unreadable
    QString line;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.outcome, "outcome", Field::lenient);
        v(r.at, "at", Field::lenient | DateCoding::millisFractional);
        v(r.line, "line", Field::lenient);
    }
    void afterDecode();

    friend bool operator==(const OggiDayLogEntry&, const OggiDayLogEntry&) = default;
};

// A briefing event start of ten characters with "-" fifth is a plain date; anything else is timed.
bool isTimedBriefingStart(const QString& start);

struct OggiEmptyAgendaChoice {
    enum class Kind { day, nothingThisWeek, unknown };
    Kind kind = Kind::unknown;
    QString date; // `day` only
    QList<BriefingCalendarEvent> events;
    QList<BriefingAllDayEntry> allDay;

    // None when the agenda is skipped; the next busy day is tried before tomorrow.
    static std::optional<OggiEmptyAgendaChoice> resolve(bool skip, const std::optional<ActionableBriefing>& briefing);
    // The timed events of a `day`; 0 otherwise.
    qint64 meetingCount() const;

    friend bool operator==(const OggiEmptyAgendaChoice&, const OggiEmptyAgendaChoice&) = default;
};

namespace OggiDayLabel {

struct Kind {
    enum class Case { weekday, tomorrow };
    Case kase = Case::weekday;
    Date date; // `weekday` only
    friend bool operator==(const Kind&, const Kind&) = default;
};

enum class Relation { today, tomorrow, other };

// "yyyy-MM-dd" read leniently: pieces between "-" that are whole numbers, exactly three of
// them; months and days beyond their range roll over. The start of that day in `zone`.
std::optional<Date> parseDay(const QString& text, const QTimeZone& zone);
std::optional<Kind> kind(const QString& day, Date now, const QTimeZone& zone);
Relation relation(Date date, Date now, const QTimeZone& zone);

} // namespace OggiDayLabel

struct OggiAgendaRowTarget {
    enum class Kind { deal, event };
    Kind kind = Kind::event;
    QString dealId; // `deal` only

    // The matched deal, trimmed, when there is one; else the event itself.
    static OggiAgendaRowTarget fromMatchedDeal(const std::optional<QString>& matchedDealId);
    friend bool operator==(const OggiAgendaRowTarget&, const OggiAgendaRowTarget&) = default;
};

namespace OggiPreparePrompt {
QString text(const QString& time, const QString& subject, const std::optional<QString>& counterpart,
             const std::optional<QString>& detail, bool english);
} // namespace OggiPreparePrompt

enum class OggiAgendaAction { prepare, record, join };

inline const EnumTable<OggiAgendaAction>& enumTable(OggiAgendaAction)
{
    using A = OggiAgendaAction;
    static const auto table = EnumTable<A>::strict({{A::prepare, "prepare"}, {A::record, "record"}, {A::join, "join"}});
    return table;
}

namespace OggiAgendaActions {
// Join is offered from this many seconds before the start.
inline constexpr double joinLead = 600.0;
QList<OggiAgendaAction> allCases();
// Exact, case-sensitive.
std::optional<OggiAgendaAction> fromWire(const QString& wire);
// Before the start prepare, during the event record, with join from `joinLead` before the start
// when there is a link; nothing once the event is over.
QList<OggiAgendaAction> actions(Date start, Date end, Date now, bool hasLink);
} // namespace OggiAgendaActions

namespace OggiReviewWindow {
// The weekend, or Friday from 14:00, in `zone`.
bool isOpen(Date at, const QTimeZone& zone);
} // namespace OggiReviewWindow

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::OggiDayLogEntry)
