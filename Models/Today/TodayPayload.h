#pragma once

// The service's whole answer for the today page: the items, today's moves, the
// active objective and the verdict on it. Only a body that is not an object
// fails; every field is read on its own and a defective one takes its default.

#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Models/Goals/ObjectiveContext.h"
#include "Models/Today/DayLog.h"
#include "Models/Today/TodayEnvelope.h"
#include "Models/Today/TodayItem.h"
#include "Models/Today/TodayMessage.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::models {

// Today's moves towards the daily target; negative counts stay as received.
struct TodayMoves {
    qint64 done = 0;
    qint64 target = 0;
    std::optional<KeyResultKind> kind;

    double progress() const { return goals::clampedRatio(done, target); }
    bool hasTarget() const { return target > 0; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.done, "done", Field::optional | Field::lenient);
        v(r.target, "target", Field::optional | Field::lenient);
        v(r.kind, "kind", Field::lenient);
    }
    friend bool operator==(const TodayMoves&, const TodayMoves&) = default;
};

enum class TodayVerdictState { onTrack, behind, noObjective, weekClosed, unknown };

inline const EnumTable<TodayVerdictState>& enumTable(TodayVerdictState)
{
    using S = TodayVerdictState;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::onTrack, "on_track"},
                                                         {S::behind, "behind"},
                                                         {S::noObjective, "no_objective"},
                                                         {S::weekClosed, "week_closed"},
                                                         {S::unknown, "unknown"}});
    return table;
}

enum class TodayVerdictSentenceKind { objectiveGap, pace, unknown };

inline const EnumTable<TodayVerdictSentenceKind>& enumTable(TodayVerdictSentenceKind)
{
    using K = TodayVerdictSentenceKind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown, {{K::objectiveGap, "objective_gap"}, {K::pace, "pace"}, {K::unknown, "unknown"}});
    return table;
}

struct TodayVerdict {
    TodayVerdictState state = TodayVerdictState::unknown;
    qint64 gap = 0; // never below 0
    qint64 workingDaysLeft = 0;
    qint64 workingDaysElapsed = 0;
    std::optional<QString> leadItemId;
    std::optional<KeyResultKind> leadKeyResultKind;
    std::optional<KeyResultKind> focusKind;
    std::optional<QString> sentence;
    std::optional<QString> body;
    std::optional<TodayVerdictSentenceKind> sentenceKind;
    std::optional<double> objectiveGapValue; // never below 0
    std::optional<QString> objectiveCurrency;
    std::optional<ObjectivePeriod> objectivePeriod;
    std::optional<QString> featuredDealId;
    std::optional<QString> featuredDealTitle;

    void afterDecode();

    // The sentence trimmed; none when absent or blank.
    std::optional<QString> displaySentence() const;
    // Shown only under a sentence: the body trimmed, none when blank.
    std::optional<QString> displayBody() const;
    std::optional<QString> displayFeaturedDealId() const;
    bool showsGap() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.state, "state", Field::optional | Field::lenient);
        v(r.gap, "gap", Field::optional | Field::lenient);
        v(r.workingDaysLeft, "workingDaysLeft", Field::optional | Field::lenient);
        v(r.workingDaysElapsed, "workingDaysElapsed", Field::optional | Field::lenient);
        v(r.leadItemId, "leadItemId", Field::lenient);
        v(r.leadKeyResultKind, "leadKeyResultKind", Field::lenient);
        v(r.focusKind, "focusKind", Field::lenient);
        v(r.sentence, "sentence", Field::lenient);
        v(r.body, "body", Field::lenient);
        v(r.sentenceKind, "sentenceKind", Field::lenient);
        v(r.objectiveGapValue, "objectiveGapValue", Field::lenient);
        v(r.objectiveCurrency, "objectiveCurrency", Field::lenient);
        v(r.objectivePeriod, "objectivePeriod", Field::lenient);
        v(r.featuredDealId, "featuredDealId", Field::lenient);
        v(r.featuredDealTitle, "featuredDealTitle", Field::lenient);
    }
    friend bool operator==(const TodayVerdict&, const TodayVerdict&) = default;
};

struct TodayPayload {
    QList<TodayItem> items; // in the service's order; broken items left out
    qint64 total = 0;       // includes the items not in `items`
    QString preset;
    std::optional<Date> generatedAt;
    std::optional<KeyResultKind> focusKind;
    std::optional<TodayMoves> moves;
    std::optional<ObjectiveContext> objectiveContext;
    std::optional<QString> objectiveId;
    std::optional<KeyResultKind> objectiveFocusKind;
    std::optional<qint64> objectiveGap;
    std::optional<TodayVerdict> verdict;
    std::optional<OggiGreeting> greeting;
    std::optional<OggiMessage> message; // the assistant's message for the page
    std::optional<OggiMessage> compact; // the same in compact form
    std::optional<OggiMore> more;
    std::optional<OggiRelease> release;
    std::optional<OggiDayPhase> dayPhase;
    std::optional<OggiEveningDigest> evening;
    std::optional<QList<OggiDayLogEntry>> dayLog; // broken entries left out; not a list: none

    static constexpr NotAnObject notAnObject = NotAnObject::fails;

    std::optional<QString> leadItemTitle() const;
    bool advancesObjective(const TodayItem& item) const;
    bool firstItemAdvancesObjective() const;
    // `total` minus the items in the list, at least 0, for any 64-bit total.
    qint64 remainingCount() const;
    // Without the deal suggestions whose deal is in `dealIds`; other kinds stay.
    QList<TodayItem> itemsExcludingDealIds(const QSet<QString>& dealIds) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", goals::lossyArray);
        v(r.total, "total", Field::optional | Field::lenient);
        v(r.preset, "preset", Field::optional | Field::lenient);
        v(r.generatedAt, "generatedAt", goals::serviceDate);
        v(r.focusKind, "focusKind", Field::lenient);
        v(r.moves, "moves", Field::lenient);
        v(r.objectiveContext, "objectiveContext", Field::lenient);
        v(r.objectiveId, "objectiveId", Field::lenient);
        v(r.objectiveFocusKind, "objectiveFocusKind", Field::lenient);
        v(r.objectiveGap, "objectiveGap", Field::lenient);
        v(r.verdict, "verdict", Field::lenient);
        v(r.greeting, "greeting", Field::lenient);
        v(r.message, "message", Field::lenient);
        v(r.compact, "compact", Field::lenient);
        v(r.more, "more", Field::lenient);
        v(r.release, "release", Field::lenient);
        v(r.dayPhase, "dayPhase", Field::lenient);
        v(r.evening, "evening", Field::lenient);
        v(r.dayLog, "dayLog", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const TodayPayload&, const TodayPayload&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TodayMoves)
TALVO_DECLARE_JSON_CODEC(talvo::models::TodayVerdict)
TALVO_DECLARE_JSON_CODEC(talvo::models::TodayPayload)
