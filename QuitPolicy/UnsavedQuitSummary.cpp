/*
 * Condenses the meetings that failed to save into the counts and titles a quit alert shows, in one
 * pass-through function without stored state.
 */
#include "QuitPolicy/UnsavedQuitSummary.h"

#include <algorithm>

namespace talvo::quit {

std::optional<UnsavedQuitSummary> UnsavedQuitSummary::fromMeetings(const QList<Meeting>& meetings)
{
    if (meetings.isEmpty())
        return std::nullopt;

    UnsavedQuitSummary summary;
    summary.count = meetings.size();
    // Dereferencing the minimum needs at least one meeting, which the early return ensures.
    summary.worstProtection =
        std::min_element(meetings.cbegin(), meetings.cend(), [](const Meeting& a, const Meeting& b) {
            return a.protection < b.protection;
        })->protection;
    // Five meetings give three titles and othersCount 2; two give both and 0.
    const qsizetype shown = std::min(summary.count, maximumShownTitles);
    summary.shownTitles.reserve(shown);
    for (qsizetype i = 0; i < shown; ++i)
        summary.shownTitles.append(meetings.at(i).title);
    summary.othersCount = summary.count - shown;
    summary.worstCount = std::count_if(meetings.cbegin(), meetings.cend(),
                                       [&](const Meeting& m) { return m.protection == summary.worstProtection; });
    return summary;
}

} // namespace talvo::quit
