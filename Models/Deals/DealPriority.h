/*
 * Holds the records and enums of a deal's priority and states how each key is read from JSON. A
 * DealPriority carries its reasons as DealPriorityWhy and, when sent, a DealLeadSignal; both name
 * a DealPriorityCode, which leadStyle maps to a tone and a target. Decoding fills the members
 * through fields, and afterDecode then tidies the params of reasons and leads. Each enum pairs a
 * table of wire words with an unknown value that catches the rest, so a word the service adds
 * later still reads.
 */
#pragma once

// The service's priority judgement of a deal: score and parts, time tier,
// rank, the reasons behind it and the lead signal to show first. Read key by
// key: nothing the service sends here can fail the deal it comes with.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace talvo::models {

// A tier that is missing and one that is not in the table both end as unknown, and the word that
// was sent is not kept.
enum class DealPriorityTier { overdue, today, soon, later, someday, unknown };

// The argument only selects the overload by its type; its value is not looked at.
inline const EnumTable<DealPriorityTier>& enumTable(DealPriorityTier)
{
    // Built on the first call and shared by later ones, so callers may hold the returned reference
    // instead of copying the table.
    static const auto table = EnumTable<DealPriorityTier>::withUnknown(DealPriorityTier::unknown,
                                                                       {
                                                                           {DealPriorityTier::overdue, "overdue"},
                                                                           {DealPriorityTier::today, "today"},
                                                                           {DealPriorityTier::soon, "soon"},
                                                                           {DealPriorityTier::later, "later"},
                                                                           {DealPriorityTier::someday, "someday"},
                                                                           {DealPriorityTier::unknown, "unknown"},
                                                                       });
    return table;
}

// A new code needs three edits: the enumerator here, its word in enumTable and a case in
// leadStyle. nonLeadCodes follows from leadStyle and needs none.
enum class DealPriorityCode {
    quoteExpiring,
    quoteOpenedNoReply,
    quoteNoReply,
    quoteOpened,
    quoteSentUnseen,
    quoteDraft,
    quoteAccepted,
    quoteExpired,
    followUpOverdue,
    followUpToday,
    followUpSoon,
    nbaToday,
    nbaThisWeek,
    presentationSoon,
    closing,
    stalled,
    atRisk,
    silent,
    value,
    zefDecisive,
    zefWaiting,
    quoteMissing,
    unknown,
};

inline const EnumTable<DealPriorityCode>& enumTable(DealPriorityCode)
{
    using C = DealPriorityCode;
    // The wire words are snake case, so each pair is spelled out: "quote_opened_no_reply" reads as
    // quoteOpenedNoReply, while "quoteOpenedNoReply" is no entry and reads as unknown.
    static const auto table =
        EnumTable<DealPriorityCode>::withUnknown(C::unknown,
                                                 {
                                                     {C::quoteExpiring, "quote_expiring"},
                                                     {C::quoteOpenedNoReply, "quote_opened_no_reply"},
                                                     {C::quoteNoReply, "quote_no_reply"},
                                                     {C::quoteOpened, "quote_opened"},
                                                     {C::quoteSentUnseen, "quote_sent_unseen"},
                                                     {C::quoteDraft, "quote_draft"},
                                                     {C::quoteAccepted, "quote_accepted"},
                                                     {C::quoteExpired, "quote_expired"},
                                                     {C::followUpOverdue, "follow_up_overdue"},
                                                     {C::followUpToday, "follow_up_today"},
                                                     {C::followUpSoon, "follow_up_soon"},
                                                     {C::nbaToday, "nba_today"},
                                                     {C::nbaThisWeek, "nba_this_week"},
                                                     {C::presentationSoon, "presentation_soon"},
                                                     {C::closing, "closing"},
                                                     {C::stalled, "stalled"},
                                                     {C::atRisk, "at_risk"},
                                                     {C::silent, "silent"},
                                                     {C::value, "value"},
                                                     {C::zefDecisive, "zef_decisive"},
                                                     {C::zefWaiting, "zef_waiting"},
                                                     {C::quoteMissing, "quote_missing"},
                                                     {C::unknown, "unknown"},
                                                 });
    return table;
}

// leadStyle never gives unknown; it stands for a tone that was missing or not in the table.
enum class DealLeadTone { warn, accent, good, neutral, unknown };

inline const EnumTable<DealLeadTone>& enumTable(DealLeadTone)
{
    static const auto table = EnumTable<DealLeadTone>::withUnknown(DealLeadTone::unknown,
                                                                   {
                                                                       {DealLeadTone::warn, "warn"},
                                                                       {DealLeadTone::accent, "accent"},
                                                                       {DealLeadTone::good, "good"},
                                                                       {DealLeadTone::neutral, "neutral"},
                                                                       {DealLeadTone::unknown, "unknown"},
                                                                   });
    return table;
}

// In leadStyle the codes about a quote point to quote and the other leading codes to deal; unknown
// is left for a target that was missing or not recognised.
enum class DealLeadTarget { quote, deal, unknown };

inline const EnumTable<DealLeadTarget>& enumTable(DealLeadTarget)
{
    static const auto table = EnumTable<DealLeadTarget>::withUnknown(DealLeadTarget::unknown,
                                                                     {
                                                                         {DealLeadTarget::quote, "quote"},
                                                                         {DealLeadTarget::deal, "deal"},
                                                                         {DealLeadTarget::unknown, "unknown"},
                                                                     });
    return table;
}

// How a code is shown when it leads; nothing for the codes that never lead.
std::optional<std::pair<DealLeadTone, DealLeadTarget>> leadStyle(DealPriorityCode code);
// The six codes without a lead style.
const QSet<DealPriorityCode>& nonLeadCodes();

// Numeric details of a reason, keyed by the service. Only whole numbers that
// a 64-bit integer holds are kept; an empty map reads as absent.
using DealPriorityParams = QMap<QString, qint64>;

// One reason behind the judgement. Its place in DealPriority::why matters, since
// DealLeadSignal::derived takes the first that may lead.
struct DealPriorityWhy {
    DealPriorityCode code = DealPriorityCode::unknown;
    std::optional<DealPriorityParams> params;

    // Replaces an empty params map with none once the fields are read. For example, {"days": 3,
    // "note": "x"} keeps days alone, while {"note": "x"} loses its only entry and ends absent.
    void afterDecode();

    // Names each member with its key for a visitor. The auto& takes a const record as well as a
    // mutable one, so one list can serve both writing and reading.
    template <class V>
    static void fields(V& v, auto& r)
    {
        // Optional is enough for an enum: a missing key leaves the default, and a foreign value
        // already reads as unknown.
        v(r.code, "code", Field::optional);
        // Lossy drops the single entries that do not fit and keeps the others; lenient covers a
        // params value that cannot be read as a map at all.
        v(r.params, "params", Field::lenient | ListCoding::lossy);
    }
    // A new member joins this comparison by itself, but it reaches the JSON only once fields names
    // it.
    friend bool operator==(const DealPriorityWhy&, const DealPriorityWhy&) = default;
};

// The reason to show first, with its look. The four fields are read separately, so a sent lead may
// pair a code with a tone or target that leadStyle would not give.
struct DealLeadSignal {
    DealPriorityCode code = DealPriorityCode::unknown;
    std::optional<DealPriorityParams> params;
    // A decoded lead can be present and still hold unknown here, so code that shows it needs a
    // look for that case.
    DealLeadTone tone = DealLeadTone::unknown;
    DealLeadTarget target = DealLeadTarget::unknown;

    // The first reason whose code may lead, styled from its code; nothing when none may.
    static std::optional<DealLeadSignal> derived(const QList<DealPriorityWhy>& reasons);

    // The same tidying as for a reason. derived does not run it and copies the reason's params as
    // they stand.
    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.code, "code", Field::optional);
        v(r.params, "params", Field::lenient | ListCoding::lossy);
        v(r.tone, "tone", Field::optional);
        v(r.target, "target", Field::optional);
    }
    friend bool operator==(const DealLeadSignal&, const DealLeadSignal&) = default;
};

// Every key may be missing or mistyped: it then reads as 0, `unknown`, false,
// empty or absent. The lead is taken as sent, never derived.
struct DealPriority {
    // A 0 here may be a score that was sent or one that was missing; the record does not tell them
    // apart.
    qint64 score = 0;
    qint64 weight = 0;
    qint64 timeScore = 0;
    qint64 zefTerm = 0;
    DealPriorityTier tier = DealPriorityTier::unknown;
    qint64 rank = 0;
    bool featured = false;
    // Empty both when no reasons were sent and when none could be read.
    QList<DealPriorityWhy> why;
    std::optional<qint64> judgedAt; // the service's timestamp, as sent
    QString source;
    // A lead that cannot be read is absent, but an empty object gives a lead whose code, tone and
    // target are all unknown.
    std::optional<DealLeadSignal> lead;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.score, "score", Field::lenient);
        v(r.weight, "weight", Field::lenient);
        v(r.timeScore, "timeScore", Field::lenient);
        v(r.zefTerm, "zefTerm", Field::lenient);
        v(r.tier, "tier", Field::optional);
        v(r.rank, "rank", Field::lenient);
        v(r.featured, "featured", Field::lenient);
        // An unreadable reason is dropped and the others stay. A reason with an unfamiliar code is
        // still readable, so it stays in the list as unknown.
        v(r.why, "why", Field::lenient | ListCoding::lossy);
        v(r.judgedAt, "judgedAt", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.lead, "lead", Field::lenient);
    }
    friend bool operator==(const DealPriority&, const DealPriority&) = default;
};

} // namespace talvo::models

// These lines let the enum keys marked Field::optional above take any value, a number included,
// without failing. A new enum read that way needs its own line here, after its definition.
TALVO_ENUM_READS_ANY_VALUE(talvo::models::DealPriorityTier)
TALVO_ENUM_READS_ANY_VALUE(talvo::models::DealPriorityCode)
TALVO_ENUM_READS_ANY_VALUE(talvo::models::DealLeadTone)
TALVO_ENUM_READS_ANY_VALUE(talvo::models::DealLeadTarget)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealPriorityWhy)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealLeadSignal)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealPriority)
