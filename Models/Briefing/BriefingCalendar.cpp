/*
 * Settles each all-day entry once its fields are read, and answers an agenda's questions by
 * scanning `allDay` afresh on each call, with nothing cached.
 */
#include "Models/Briefing/BriefingCalendar.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

bool BriefingAllDayEntry::isLinkedDealDeadline() const
{
    return kind == BriefingAllDayKind::dealDeadline && dealId && !dealId->isEmpty();
}

void BriefingAllDayEntry::afterDecode(const DecodedKeys& keys)
{
    // The lenient read leaves an unusable title empty instead of failing, so the refusal happens
    // here; a lossy list then drops just this entry.
    if (title.isEmpty())
        throw DecodeFailure(QStringLiteral("evento senza titolo"), "title");
    // Noise stays out of the list unless the service says otherwise.
    if (!keys.wasRead("listed"))
        listed = kind != BriefingAllDayKind::noise;
}

QList<BriefingAllDayEntry> BriefingAgenda::listedEntries() const
{
    QList<BriefingAllDayEntry> listed;
    for (const auto& entry : allDay)
        if (entry.listed)
            listed.append(entry);
    return listed;
}

qint64 BriefingAgenda::hiddenOtherCount() const
{
    return std::count_if(allDay.begin(), allDay.end(), [](const BriefingAllDayEntry& entry) {
        return entry.kind == BriefingAllDayKind::other && !entry.listed;
    });
}

bool BriefingAgenda::isQuietDay() const
{
    // An absent `quietDay` counts as no, and a holiday is quiet even when its `quietDay` is false.
    // Unlisted entries count too.
    return std::any_of(allDay.begin(), allDay.end(), [](const BriefingAllDayEntry& entry) {
        return entry.kind == BriefingAllDayKind::holiday || entry.quietDay.value_or(false);
    });
}

std::optional<BriefingAllDayEntry> BriefingAgenda::fairEntry() const
{
    // The first fair in list order wins, listed or not, and is returned as a copy.
    for (const auto& entry : allDay)
        if (entry.isFair.value_or(false))
            return entry;
    return std::nullopt;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingCalendarEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingAllDayEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingAgenda)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingTomorrowAgenda)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingNextBusyDay)
