/*
 * Decides which priority reason may lead a deal and how it looks. leadStyle is the one table of
 * that choice: nonLeadCodes is computed from it, and derived runs the reasons through it. The
 * decode hooks turn empty params into absent ones, and the codecs for the three records follow at
 * the end.
 */
#include "Models/Deals/DealPriority.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

namespace {

// Leaves a single form for "no params": a present but empty map would compare unequal to an absent
// one.
void dropEmptyParams(std::optional<DealPriorityParams>& params)
{
    if (params && params->isEmpty())
        params.reset();
}

} // namespace

std::optional<std::pair<DealLeadTone, DealLeadTarget>> leadStyle(DealPriorityCode code)
{
    using C = DealPriorityCode;
    using Tone = DealLeadTone;
    using Target = DealLeadTarget;
    // There is no default label, so a compiler that checks enum switches can point out a new code
    // without a case; until it has one, it falls to the last return and cannot lead.
    switch (code) {
    case C::quoteExpiring:
    case C::quoteOpenedNoReply:
    case C::quoteNoReply:
    case C::quoteExpired:
        return std::pair{Tone::warn, Target::quote};
    case C::quoteOpened:
    case C::quoteSentUnseen:
    case C::quoteDraft:
        return std::pair{Tone::neutral, Target::quote};
    case C::quoteAccepted:
        return std::pair{Tone::good, Target::quote};
    case C::followUpOverdue:
    case C::stalled:
    case C::atRisk:
    case C::silent:
        return std::pair{Tone::warn, Target::deal};
    case C::followUpToday:
    case C::nbaToday:
    case C::presentationSoon:
    case C::zefWaiting:
        return std::pair{Tone::accent, Target::deal};
    case C::followUpSoon:
    case C::nbaThisWeek:
    case C::closing:
    case C::value:
    case C::zefDecisive:
    case C::unknown:
        return std::nullopt;
    case C::quoteMissing:
        return std::pair{Tone::accent, Target::quote};
    }
    return std::nullopt;
}

const QSet<DealPriorityCode>& nonLeadCodes()
{
    // A function-local static: initialised once, safely under concurrent first use.
    static const QSet<DealPriorityCode> codes = [] {
        QSet<DealPriorityCode> set;
        for (const DealPriorityCode code : allCases<DealPriorityCode>())
            if (!leadStyle(code))
                set.insert(code);
        return set;
    }();
    return codes;
}

void DealPriorityWhy::afterDecode() { dropEmptyParams(params); }

void DealLeadSignal::afterDecode() { dropEmptyParams(params); }

std::optional<DealLeadSignal> DealLeadSignal::derived(const QList<DealPriorityWhy>& reasons)
{
    // Order decides, not tone: for value, stalled, quoteExpired the first has no style and is
    // skipped, and stalled leads with warn and deal.
    for (const DealPriorityWhy& reason : reasons) {
        const auto style = leadStyle(reason.code);
        if (!style)
            continue;
        return DealLeadSignal{reason.code, reason.params, style->first, style->second};
    }
    return std::nullopt;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DealPriorityWhy)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealLeadSignal)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealPriority)
