/*
 * Groups the computed parts that Deal embeds as optional members, with the enum tables that turn
 * wire keys into verdicts and states. Two degrees of strictness meet here. The checklist and the
 * signals mark no key as lenient, while the brief, the summary and the steps mark all of theirs,
 * so damaged text blanks one entry and leaves its neighbours intact. The small helpers only count
 * or test what was read.
 */
#pragma once

// The parts of a deal that the service computes: the health verdict and its
// signals, the next best action's state and steps, the brief, the status
// summary and the subscription checklist.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The service's health verdict. An unknown key reads as `unknown`.
enum class DealHealthLabel { healthy, atRisk, stalled, unknown };

// The parameter is unnamed and its value ignored: its type alone picks this overload, so any
// verdict gives the same table.
inline const EnumTable<DealHealthLabel>& enumTable(DealHealthLabel)
{
    // Built once, on the first call, and kept for the rest of the program, so the returned
    // reference stays valid. A new verdict needs a row here as well as an enumerator; `badge`
    // reads its icon from that row.
    static const auto table = EnumTable<DealHealthLabel>::withUnknown(
        DealHealthLabel::unknown,
        {
            {DealHealthLabel::healthy, "healthy", QT_TRID_NOOP("models.deal.health.healthy"), "\U0001F7E2"},
            {DealHealthLabel::atRisk, "at_risk", QT_TRID_NOOP("models.deal.health.atRisk"), "\U0001F7E1"},
            {DealHealthLabel::stalled, "stalled", QT_TRID_NOOP("models.deal.health.stalled"), "\U0001F534"},
            {DealHealthLabel::unknown, "unknown", QT_TRID_NOOP("models.deal.health.unknown"), "\u26AA"},
        });
    return table;
}

// The one-character badge of a verdict (a coloured circle).
QString badge(DealHealthLabel label);

// The state of the next best action. An unknown key reads as `unknown`.
enum class NbaStatus { open, done, snoozed, discarded, unknown };

inline const EnumTable<NbaStatus>& enumTable(NbaStatus)
{
    // These rows carry only the wire key, with no label or icon, unlike those of the health
    // verdict.
    static const auto table = EnumTable<NbaStatus>::withUnknown(NbaStatus::unknown,
                                                                {
                                                                    {NbaStatus::open, "open"},
                                                                    {NbaStatus::done, "done"},
                                                                    {NbaStatus::snoozed, "snoozed"},
                                                                    {NbaStatus::discarded, "discarded"},
                                                                    {NbaStatus::unknown, "unknown"},
                                                                });
    return table;
}

struct SaasChecklist {
    bool icpFit = false;
    bool payIn = false;
    bool decisionMaker = false;
    bool pricingDiscussed = false;
    bool timingCleared = false;

    // From 0 to 5, each item weighing the same.
    int completedCount() const;
    // Four items of five give false; there is no partial credit.
    bool isComplete() const { return completedCount() == 5; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.icpFit, "icpFit");
        v(r.payIn, "payIn");
        v(r.decisionMaker, "decisionMaker");
        v(r.pricingDiscussed, "pricingDiscussed");
        v(r.timingCleared, "timingCleared");
    }
    friend bool operator==(const SaasChecklist&, const SaasChecklist&) = default;
};

// The facts behind the verdict. They are stored independently: nothing here derives one from
// another or from the deal's own dates.
struct DealHealthSignals {
    // None means no figure was given, whereas 0 means less than a day or the same day, so the two
    // must not be merged.
    std::optional<qint64> daysSinceLastInteraction;
    std::optional<double> inboundOutboundRatio;
    qint64 stakeholderCount = 0;
    bool hasRecentTranscript = false;
    std::optional<qint64> daysInCurrentStage;
    // A flag of its own, not worked out from the deal's `nextActionDate`; the two can differ if
    // one is changed in code.
    bool hasNextActionDate = false;
    bool isNextActionOverdue = false;
    QStringList reasons;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.daysSinceLastInteraction, "daysSinceLastInteraction");
        v(r.inboundOutboundRatio, "inboundOutboundRatio");
        v(r.stakeholderCount, "stakeholderCount");
        v(r.hasRecentTranscript, "hasRecentTranscript");
        v(r.daysInCurrentStage, "daysInCurrentStage");
        v(r.hasNextActionDate, "hasNextActionDate");
        v(r.isNextActionOverdue, "isNextActionOverdue");
        v(r.reasons, "reasons");
    }
    friend bool operator==(const DealHealthSignals&, const DealHealthSignals&) = default;
};

// Read key by key: a missing or mistyped value gives "" or an empty list.
struct DealBrief {
    QString company;
    QString objective;
    QStringList discussed;
    QStringList watchOut; // points to watch out for
    QStringList people;

    // Nothing trimmed: a company of spaces is content.
    bool isEmpty() const;

    // Every key is lenient because the parts are independent: if `people` is mistyped, it reads as
    // empty and the company, the objective and both other lists survive.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.company, "company", Field::lenient);
        v(r.objective, "objective", Field::lenient);
        v(r.discussed, "discussed", Field::lenient);
        v(r.watchOut, "watchOut", Field::lenient);
        v(r.people, "people", Field::lenient);
    }
    friend bool operator==(const DealBrief&, const DealBrief&) = default;
};

// Both keys are lenient, so a summary can decode with a recap but no headline, or with neither.
struct DealStatusSummary {
    QString headline;
    QStringList recap;

    // True only when both parts are empty; a recap without a headline still counts as content. As
    // in the brief, blanks are not trimmed.
    bool isEmpty() const { return headline.isEmpty() && recap.isEmpty(); }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.headline, "headline", Field::lenient);
        v(r.recap, "recap", Field::lenient);
    }
    friend bool operator==(const DealStatusSummary&, const DealStatusSummary&) = default;
};

// One step of the next best action. Its place in the deal's list is the only order it has, as it
// carries no number or id.
struct NbaStep {
    QString text;
    std::optional<QString> condition;
    std::optional<QString> due; // as sent, never parsed into a date

    template <class V>
    static void fields(V& v, auto& r)
    {
        // A step with unreadable text is kept with an empty one instead of failing, so check
        // `text` before showing it.
        v(r.text, "text", Field::lenient);
        v(r.condition, "condition", Field::lenient);
        // Lenient and a string, so wording that is no date at all is still held; do not compare or
        // sort steps by it as if it were one.
        v(r.due, "due", Field::lenient);
    }
    friend bool operator==(const NbaStep&, const NbaStep&) = default;
};

} // namespace talvo::models

// The two enums need no line here; they go through their tables.
TALVO_DECLARE_JSON_CODEC(talvo::models::SaasChecklist)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealHealthSignals)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealBrief)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealStatusSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::NbaStep)
