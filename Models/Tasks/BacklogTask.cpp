#include "Models/Tasks/BacklogTask.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

namespace talvo::models {

bool BacklogTaskItem::isStaleFrozen(Date now, const QTimeZone& zone) const
{
    if (backlogLevel != BacklogLevel::frozen || !backlogAt || !zone.isValid())
        return false;
    const QDate frozenDay = backlogAt->toQDateTime().toTimeZone(zone).date();
    const QDate today = now.toQDateTime().toTimeZone(zone).date();
    if (!frozenDay.isValid() || !today.isValid())
        return false;
    return frozenDay.daysTo(today) > TaskBacklogPolicy::staleFrozenDays;
}

} // namespace talvo::models

namespace talvo {

using models::BacklogTaskItem;
using models::TaskKeepReason;
using models::TaskKeepReasons;

bool JsonCodec<TaskKeepReasons>::decode(const json::value& v, TaskKeepReasons& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_array())
        ctx.wrongType("una lista di testi", v);
    TaskKeepReasons reasons;
    for (const json::value& element : v.get_array()) {
        if (!element.is_string())
            ctx.wrongType("una lista di testi", v);
        const json::string& text = element.get_string();
        if (auto reason = enumTable(TaskKeepReason{}).find(std::string_view(text.data(), text.size())))
            reasons.append(*reason);
    }
    out = std::move(reasons);
    return true;
}

json::value JsonCodec<TaskKeepReasons>::encode(const TaskKeepReasons& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::array_kind);
    for (TaskKeepReason reason : value)
        result.get_array().push_back(encodeValue(reason, {}, ctx));
    return result;
}

bool JsonCodec<BacklogTaskItem>::decode(const json::value& v, BacklogTaskItem& out, const Options&, DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<BacklogTaskItem>::encode(const BacklogTaskItem& value, const Options&, EncodeContext& ctx)
{
    json::value result = detail::encodeRecord(value, ctx);
    // No reasons is the common case, and the service reads a missing key as none.
    if (value.keepReasons.isEmpty())
        result.get_object().erase("keepReasons");
    return result;
}

} // namespace talvo
