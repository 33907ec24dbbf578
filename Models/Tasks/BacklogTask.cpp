/*
 * Decides whether a frozen task has gone stale, and reads and writes the list of keep reasons,
 * dropping unknown texts.
 */
#include "Models/Tasks/BacklogTask.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

namespace talvo::models {

bool BacklogTaskItem::isStaleFrozen(Date now, const QTimeZone& zone) const
{
    if (backlogLevel != BacklogLevel::frozen || !backlogAt || !zone.isValid())
        return false;
    // Both instants move to the zone before the time is cut off, since the same instant can fall
    // on different dates in different zones.
    const QDate frozenDay = backlogAt->toQDateTime().toTimeZone(zone).date();
    const QDate today = now.toQDateTime().toTimeZone(zone).date();
    if (!frozenDay.isValid() || !today.isValid())
        return false;
    // Frozen on 1 January of a common year, a task is 90 days old on 1 April and not yet stale; on
    // 2 April it is. A freeze date in the future gives a negative count, hence false.
    return frozenDay.daysTo(today) > TaskBacklogPolicy::staleFrozenDays;
}

} // namespace talvo::models

namespace talvo {

using models::TaskKeepReason;
using models::TaskKeepReasons;

// Hand-written: a reason the client does not know is left out, while anything but a text
// fails the whole list.
bool JsonCodec<TaskKeepReasons>::decode(const json::value& v, TaskKeepReasons& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_array())
        ctx.wrongType("una lista di testi", v);
    TaskKeepReasons reasons;
    for (const json::value& element : v.get_array()) {
        if (!element.is_string())
            ctx.wrongType("una lista di testi", v);
        const json::string& text = element.get_string();
        // ["due_soon", "x", "recent"] gives dueSoon and recent; order and duplicates are kept.
        if (auto reason = enumTable(TaskKeepReason{}).find(std::string_view(text.data(), text.size())))
            reasons.append(*reason);
    }
    out = std::move(reasons);
    return true;
}

json::value JsonCodec<TaskKeepReasons>::encode(const TaskKeepReasons& value, const Options&, EncodeContext& ctx)
{
    // An empty list encodes as an empty array here; leaving it out is up to the field's omitEmpty
    // flag.
    json::value result(json::array_kind);
    for (TaskKeepReason reason : value)
        result.get_array().push_back(encodeValue(reason, {}, ctx));
    return result;
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogTaskItem)
