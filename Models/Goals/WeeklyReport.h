/*
 * Models the weekly report as one record with nested records for tallies, deals, the kill list,
 * the objective and the ready-made texts. Decoding runs fields() first and afterDecode() second,
 * the nested records before the report that holds them. Options on each field handle absence,
 * blanks and negative counts; afterDecode() handles rules that need a second look, such as
 * required ids or one text standing in for another. The lists and texts are then used as they are,
 * or through copies made by removingDeals().
 */
#pragma once

// The service's summary of one sales week ("/api/report/weekly"). Read
// leniently throughout: only a week start is required; a deal or kill-list
// entry without an id costs that entry alone, and a nested record that cannot
// be read gives its empty form.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Models/Goals/RevenueRootCause.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::models {

struct WeeklyReport {
    struct Tally {
        qint64 count = 0; // never negative
        double value = 0.0;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.count, "count", Field::lenient | Field::nonNegative);
            // No floor here, unlike the count: a negative amount is kept.
            v(r.value, "value", Field::lenient);
        }
        friend bool operator==(const Tally&, const Tally&) = default;
    };

    // A deal as listed among the won or the stalled ones. Those made in code skip afterDecode(),
    // so the caller must supply a non-empty id and a silentDays that is not negative.
    struct Deal {
        QString id; // trimmed, never empty
        QString title;
        QString label;
        std::optional<double> value;
        std::optional<QString> ownerName;
        std::optional<qint64> silentDays; // never negative

        Deal() = default;
        // Without a label, the label is the title.
        Deal(QString id, QString title, std::optional<QString> label = std::nullopt,
             std::optional<double> value = std::nullopt, std::optional<QString> ownerName = std::nullopt,
             std::optional<qint64> silentDays = std::nullopt);

        template <class V>
        static void fields(V& v, auto& r)
        {
            // Trimming comes before the check in afterDecode(), so an id of spaces is empty by
            // then and the deal is refused. Lenient reading brings a missing id to that same
            // check.
            v(r.id, "id", Field::lenient | Field::trim);
            v(r.title, "title", Field::lenient | Field::trim);
            v(r.label, "label", Field::lenient | Field::trim);
            v(r.value, "value", Field::lenient);
            v(r.ownerName, "ownerName", Field::lenient);
            // Read without a floor; afterDecode() turns -2 into 0 and leaves a missing value
            // missing.
            v(r.silentDays, "silentDays", Field::lenient);
        }
        void afterDecode();
        friend bool operator==(const Deal&, const Deal&) = default;
    };

    // The count and value come from the service and are not derived from the deals. If an
    // unreadable deal is dropped from the list, the count can exceed the number of deals listed.
    struct WonTally {
        qint64 count = 0;
        double value = 0.0;
        QList<Deal> deals;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.count, "count", Field::lenient | Field::nonNegative);
            v(r.value, "value", Field::lenient);
            v(r.deals, "deals", goals::lossyArray);
        }
        friend bool operator==(const WonTally&, const WonTally&) = default;
    };

    // A deal proposed for closing or reviving, with the facts that put it on the list. Its id is
    // what killListIds() collects and removingDeals() matches.
    struct KillEntry {
        QString id; // trimmed, never empty
        QString title;
        QString label;
        std::optional<double> value;
        std::optional<QString> ownerName;
        std::optional<QString> status;
        // Not optional, unlike in Deal: a missing value reads as 0, so 0 alone does not tell
        // whether the service sent a number.
        qint64 silentDays = 0;
        std::optional<qint64> thresholdDays;
        bool neverContacted = false;
        std::optional<qint64> nextActionOverdueDays;
        QString reason;

        KillEntry() = default;
        // Sets the three texts only; the remaining members keep their defaults.
        KillEntry(QString id, QString title, std::optional<QString> label = std::nullopt);

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id", Field::lenient | Field::trim);
            v(r.title, "title", Field::lenient | Field::trim);
            v(r.label, "label", Field::lenient | Field::trim);
            v(r.value, "value", Field::lenient);
            v(r.ownerName, "ownerName", Field::lenient);
            v(r.status, "status", Field::lenient);
            v(r.silentDays, "silentDays", Field::lenient | Field::nonNegative);
            v(r.thresholdDays, "thresholdDays", Field::lenient);
            v(r.neverContacted, "neverContacted", Field::lenient);
            v(r.nextActionOverdueDays, "nextActionOverdueDays", Field::lenient);
            v(r.reason, "reason", Field::lenient | Field::trim);
        }
        void afterDecode();
        friend bool operator==(const KillEntry&, const KillEntry&) = default;
    };

    // The report's own short form of an objective. Inside WeeklyReport this name hides
    // talvo::models::Objective, which has to be written in full there.
    struct Objective {
        ObjectiveKind kind = ObjectiveKind::unknown;
        ObjectivePeriod period = ObjectivePeriod::unknown;
        double targetValue = 0.0;
        double currentValue = 0.0;
        std::optional<QString> currency;
        qint64 pct = 0;   // 0 to 100
        double gap = 0.0; // never negative

        // The percentage as a fraction: 45 gives 0.45. It stays between 0 and 1 only while pct
        // keeps its range, which afterDecode() ensures for decoded records; a pct set in code is
        // not clamped.
        double progress() const { return static_cast<double>(pct) / 100.0; }

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.kind, "kind", Field::lenient);
            v(r.period, "period", Field::lenient);
            v(r.targetValue, "targetValue", Field::lenient);
            v(r.currentValue, "currentValue", Field::lenient);
            v(r.currency, "currency", Field::lenient);
            // Taken as sent and clamped in afterDecode(): 130 becomes 100 and -5 becomes 0. An
            // overshoot is thus visible in currentValue against targetValue, not here.
            v(r.pct, "pct", Field::lenient);
            v(r.gap, "gap", Field::lenient);
        }
        void afterDecode();
        friend bool operator==(const Objective&, const Objective&) = default;
    };

    // Sentences the service has already written. Each is optional apart from the headline, so a
    // caller can leave out a line that has no text.
    struct Text {
        QString headline; // empty when the service sends none
        std::optional<QString> closedLine;
        std::optional<QString> lostLine;
        std::optional<QString> objectiveLabel;
        std::optional<QString> objectiveLine;
        std::optional<QString> killLead;
        std::optional<QString> notifyBody;
        std::optional<QString> rootCauseLine;
        std::optional<QString> firstResponseLine;

        // The closed and the lost line that are present, joined with a space.
        std::optional<QString> outcomeLine() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            // One set of options for all lines. A text of spaces becomes none, or leaves the
            // headline empty, so outcomeLine() does not join a blank part to a real one.
            constexpr Options line = Field::lenient | Field::trim | Field::blankIsAbsent;
            v(r.headline, "headline", line);
            v(r.closedLine, "closedLine", line);
            v(r.lostLine, "lostLine", line);
            v(r.objectiveLabel, "objectiveLabel", line);
            v(r.objectiveLine, "objectiveLine", line);
            v(r.killLead, "killLead", line);
            v(r.notifyBody, "notifyBody", line);
            v(r.rootCauseLine, "rootCauseLine", line);
            v(r.firstResponseLine, "firstResponseLine", line);
        }
        friend bool operator==(const Text&, const Text&) = default;
    };

    QString weekStart; // trimmed, never empty
    QString weekEnd;   // as sent; the week start when unreadable
    std::optional<Date> generatedAt;
    QString currency = QStringLiteral("EUR");
    WonTally won;
    Tally lost;
    Tally moved;
    Tally created;
    qint64 meetings = 0;
    qint64 followUps = 0;
    qint64 tasksDone = 0;
    qint64 openDeals = 0;
    // None when the service sends no objective or one that cannot be read.
    std::optional<Objective> objective;
    QList<Deal> stalled;
    QList<KillEntry> killList;
    std::optional<qint64> killMinDays;
    Text text;
    // The service's own word, not computed from the lists. It does not change when removingDeals()
    // empties them.
    bool isEmpty = false;
    std::optional<RevenueRootCauseReport> rootCause;
    std::optional<FirstResponseStats> firstResponse;

    // The ids as a set, so repeated entries count once; the result can be given to removingDeals()
    // to clear the whole kill list.
    QSet<QString> killListIds() const;
    // A copy without those deals among the stalled ones and on the kill list;
    // the won deals stay.
    WeeklyReport removingDeals(const QSet<QString>& ids) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The one field whose absence fails the report. Lenient reading leaves it empty, and
        // afterDecode() throws on that.
        v(r.weekStart, "weekStart", Field::lenient | Field::trim);
        // Not trimmed, unlike the week start. When the key was not read, afterDecode() copies the
        // week start, which must therefore be decoded by then.
        v(r.weekEnd, "weekEnd", Field::lenient);
        v(r.generatedAt, "generatedAt", goals::serviceDate);
        v(r.currency, "currency", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.won, "won", Field::lenient);
        v(r.lost, "lost", Field::lenient);
        v(r.moved, "moved", Field::lenient);
        v(r.created, "created", Field::lenient);
        v(r.meetings, "meetings", Field::lenient | Field::nonNegative);
        v(r.followUps, "followUps", Field::lenient | Field::nonNegative);
        v(r.tasksDone, "tasksDone", Field::lenient | Field::nonNegative);
        v(r.openDeals, "openDeals", Field::lenient | Field::nonNegative);
        v(r.objective, "objective", Field::lenient);
        // Entries are judged one by one: of three deals with one lacking an id, two remain, in
        // place of a failure of the list.
        v(r.stalled, "stalled", goals::lossyArray);
        v(r.killList, "killList", goals::lossyArray);
        v(r.killMinDays, "killMinDays", Field::lenient);
        v(r.text, "text", Field::lenient);
        v(r.isEmpty, "isEmpty", Field::lenient);
        // A failure inside the analysis costs only the analysis; the rest of the report is still
        // shown.
        v(r.rootCause, "rootCause", Field::lenient);
        v(r.firstResponse, "firstResponse", Field::lenient);
    }
    // Needs the keys because a default and a value that was read look alike in the members
    // afterwards.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const WeeklyReport&, const WeeklyReport&) = default;
};

// The calendar rules of the report's day texts ("2025-03-03"), in UTC.
namespace WeeklyReportDates {
// 12:00 UTC of a "yyyy-MM-dd" day that exists; none for any other text.
std::optional<Date> dateFromDay(const QString& day);
// The day moved by whole weeks; none for a text that is no day or a shift out of range.
std::optional<QString> dayShiftedByWeeks(const QString& day, qint64 weeks);
} // namespace WeeklyReportDates

} // namespace talvo::models

// Nested records need codecs of their own, since the report's fields() hands them to the visitor
// as whole values.
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::Tally)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::Deal)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::WonTally)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::KillEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::Objective)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport::Text)
TALVO_DECLARE_JSON_CODEC(talvo::models::WeeklyReport)
