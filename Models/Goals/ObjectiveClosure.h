/*
 * Describes how an objective ended and what is proposed to follow it. A closure owns its key
 * results with their counts and may own a NextProposal, whose key results carry targets but no
 * progress; raisedStep relates the two by kind. The lists may hold entries of kind `unknown`,
 * which the "known" methods leave out. Every record lists its JSON keys in fields(), and the
 * preview keeps one member outside that list.
 */
#pragma once

// The closing of an objective's period and the objective proposed for the
// next one, and the preview of a proposal before the user accepts it. Read
// leniently: only a closure's `objectiveId` is required.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct ClosureEfficiency {
    std::optional<double> current;
    std::optional<double> previous;

    // Tests that both values are present, not that they differ from zero: 0.0 against 0.2 is
    // comparable.
    bool isComparable() const { return current && previous; }
    // False covers three cases: a missing value, an equal one and a fall. Check isComparable
    // before reading it as no improvement. With 0.30 now and 0.25 before it is true.
    bool hasImproved() const { return isComparable() && *current > *previous; }

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.current, "current", Field::lenient);
        v(r.previous, "previous", Field::lenient);
    }
    friend bool operator==(const ClosureEfficiency&, const ClosureEfficiency&) = default;
};

struct ClosureKeyResult {
    KeyResultKind kind = KeyResultKind::unknown;
    qint64 targetCount = 0;
    qint64 currentCount = 0;
    // Read from the JSON, not derived from the counts, so it can disagree with progress().
    bool completed = false;

    QString id() const;
    double progress() const { return goals::clampedRatio(currentCount, targetCount); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.targetCount, "targetCount", Field::lenient);
        v(r.currentCount, "currentCount", Field::lenient);
        v(r.completed, "completed", Field::lenient);
    }
    friend bool operator==(const ClosureKeyResult&, const ClosureKeyResult&) = default;
};

// The planned counterpart of ClosureKeyResult: it has a target and a baseline, but no current
// count, so there is no progress to ask for.
struct ProposalKeyResult {
    KeyResultKind kind = KeyResultKind::unknown;
    qint64 targetCount = 0;
    bool derivedFromRate = false;
    qint64 baselineCount = 0;

    QString id() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.targetCount, "targetCount", Field::lenient);
        v(r.derivedFromRate, "derivedFromRate", Field::lenient);
        v(r.baselineCount, "baselineCount", Field::lenient);
    }
    friend bool operator==(const ProposalKeyResult&, const ProposalKeyResult&) = default;
};

struct NextProposal {
    ObjectiveKind kind = ObjectiveKind::unknown;
    qint64 targetValue = 0;
    ObjectivePeriod period = ObjectivePeriod::unknown;
    // May contain several entries of one kind; targetCount(kind) answers with the earliest, so the
    // order of the list matters.
    QList<ProposalKeyResult> keyResults;

    // The target of the first key result of that kind.
    std::optional<qint64> targetCount(KeyResultKind kind) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.targetValue, "targetValue", Field::lenient);
        v(r.period, "period", Field::lenient);
        v(r.keyResults, "keyResults", goals::lossyArray);
    }
    friend bool operator==(const NextProposal&, const NextProposal&) = default;
};

struct ObjectiveClosure {
    // The weakest step whose target the next proposal raises.
    struct RaisedStep {
        // In a value returned by raisedStep the kind is not `unknown` and `next` is greater than
        // `previous`.
        KeyResultKind kind = KeyResultKind::unknown;
        qint64 next = 0;
        qint64 previous = 0;
        friend bool operator==(const RaisedStep&, const RaisedStep&) = default;
    };

    QString objectiveId;
    // Starts as `unknown`, whereas Objective starts as active: a closure without a status must not
    // pass for a running or a reached objective.
    ObjectiveStatus status = ObjectiveStatus::unknown;
    ObjectiveKind kind = ObjectiveKind::unknown;
    qint64 targetValue = 0;
    qint64 currentValue = 0;
    std::optional<QString> currency;
    ObjectivePeriod period = ObjectivePeriod::unknown;
    QString periodStart;
    QString periodEnd;
    std::optional<Date> closedAt;
    std::optional<qint64> daysEarly;
    QList<ClosureKeyResult> keyResults;
    // Can be absent or `unknown`; knownWeakestStep turns both into none, so callers have one case
    // to handle.
    std::optional<KeyResultKind> weakestStep;
    ClosureEfficiency efficiency;
    std::optional<NextProposal> nextProposal;

    // Trusts the recorded status, unlike Objective::isReached, which compares the counts. A
    // closure of 10 out of 10 with status `expired` is not reached.
    bool isReached() const { return status == ObjectiveStatus::reached; }
    // Keeps a lead of 3 days as 3, and turns 0, a negative number and an absent value into none,
    // so a result is at least 1.
    std::optional<qint64> positiveDaysEarly() const { return daysEarly && *daysEarly > 0 ? daysEarly : std::nullopt; }
    double progress() const { return goals::clampedRatio(currentValue, targetValue); }
    // Returns a new list in the original order; `keyResults` itself keeps its unknown entries.
    QList<ClosureKeyResult> knownKeyResults() const;
    std::optional<KeyResultKind> knownWeakestStep() const;
    // None when the weakest step is not known, when there is no proposal, when either list lacks
    // that kind, or when the target does not rise.
    std::optional<RaisedStep> raisedStep() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.objectiveId, "objectiveId");
        v(r.status, "status", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.targetValue, "targetValue", Field::lenient);
        v(r.currentValue, "currentValue", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.period, "period", Field::lenient);
        v(r.periodStart, "periodStart", Field::lenient);
        v(r.periodEnd, "periodEnd", Field::lenient);
        v(r.closedAt, "closedAt", goals::serviceDate);
        v(r.daysEarly, "daysEarly", Field::lenient);
        v(r.keyResults, "keyResults", goals::lossyArray);
        v(r.weakestStep, "weakestStep", Field::lenient);
        v(r.efficiency, "efficiency", Field::lenient);
        v(r.nextProposal, "nextProposal", Field::lenient);
    }
    friend bool operator==(const ObjectiveClosure&, const ObjectiveClosure&) = default;
};

// A proposed objective before the user accepts it. Its `ratesDerived` travels
// as "derived" inside "rates" (see ObjectiveClosure.cpp), always written.
struct ObjectiveProposalPreview {
    ObjectiveKind kind = ObjectiveKind::unknown;
    qint64 targetValue = 0;
    ObjectivePeriod period = ObjectivePeriod::unknown;
    QString periodStart;
    QString periodEnd;
    QList<ProposalKeyResult> keyResults;
    // Left out of fields() below, so the codec's decode and encode each have to carry it by hand.
    // The defaulted comparison does include it.
    bool ratesDerived = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.targetValue, "targetValue", Field::lenient);
        v(r.period, "period", Field::lenient);
        v(r.periodStart, "periodStart", Field::lenient);
        v(r.periodEnd, "periodEnd", Field::lenient);
        v(r.keyResults, "keyResults", goals::lossyArray);
    }
    friend bool operator==(const ObjectiveProposalPreview&, const ObjectiveProposalPreview&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ClosureEfficiency)
TALVO_DECLARE_JSON_CODEC(talvo::models::ClosureKeyResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::ProposalKeyResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::NextProposal)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectiveClosure)
TALVO_DECLARE_JSON_CODEC(talvo::models::ObjectiveProposalPreview)
