/*
 * Reads one activity step from JSON and writes it back, merges steps into a list, and derives the
 * running step, the total time and the duration wording. Decoding puts an empty or absent value
 * where a member is unusable, and resolvingToolCallId then makes sure that the step has an id. The
 * merge in upsert depends on that id, as nothing else ties an update to its entry. When a list of
 * steps is empty, resolvedSteps builds one from the tool invocations instead.
 */
#include "Models/Chat/ChatActivity.h"

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

// The argument only picks the overload; its value is not read. The table is built on the first
// call and lives on, so the returned reference stays valid.
const EnumTable<ChatActivityStep::Status>& enumTable(ChatActivityStep::Status)
{
    using S = ChatActivityStep::Status;
    static const auto table = EnumTable<S>::strict({{S::running, "running"}, {S::done, "done"}, {S::error, "error"}});
    return table;
}

std::optional<ChatActivityStep> ChatActivityStep::resolvingToolCallId(const std::optional<QString>& fallback) const
{
    // The step's own id wins: with id "a" and fallback "b" the result keeps "a".
    if (!toolCallId.isEmpty())
        return *this;
    if (!fallback || fallback->isEmpty())
        return std::nullopt;
    ChatActivityStep resolved = *this;
    resolved.toolCallId = *fallback;
    return resolved;
}

std::optional<ChatActivityStep> ChatActivityStep::decoded(const QByteArray& json,
                                                          const std::optional<QString>& fallbackId)
{
    // Only DecodeError becomes nothing; another exception would pass through. An empty call id
    // does not fail the decoding itself, it is resolvingToolCallId that then yields nothing
    // without a usable fallback.
    try {
        return decodeJson<ChatActivityStep>(json).resolvingToolCallId(fallbackId);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

std::optional<double> ChatActivityStep::duration() const
{
    // A running step has no duration even when both dates are set.
    if (status == Status::running || !startedAt || !endedAt)
        return std::nullopt;
    // An end before the start, such as 10.5 after a start of 12, gives 0 instead of -1.5.
    return std::max(0.0, endedAt->secondsSince(*startedAt));
}

namespace ChatActivityTimeline {

void upsert(const ChatActivityStep& step, QList<ChatActivityStep>& steps)
{
    // Ids are compared as plain text, so two steps with empty ids would merge into one. Resolve
    // the id before calling this.
    const auto found = std::find_if(steps.begin(), steps.end(),
                                    [&](const ChatActivityStep& s) { return s.toolCallId == step.toolCallId; });
    if (found == steps.end()) {
        steps.append(step);
        return;
    }
    ChatActivityStep& known = *found;
    // An empty or absent member means "nothing new", so an update can replace a tool, label,
    // detail or date but cannot clear it.
    if (!step.tool.isEmpty())
        known.tool = step.tool;
    if (!step.label.isEmpty())
        known.label = step.label;
    if (step.detail)
        known.detail = step.detail;
    // Status has no empty value, so the incoming one always replaces the known one.
    known.status = step.status;
    if (step.startedAt)
        known.startedAt = step.startedAt;
    if (step.endedAt)
        known.endedAt = step.endedAt;
}

std::optional<ChatActivityStep> currentStep(const QList<ChatActivityStep>& steps)
{
    // Searched from the back, so that of several running steps the one added last is returned.
    for (auto it = steps.crbegin(); it != steps.crend(); ++it)
        if (it->status == ChatActivityStep::Status::running)
            return *it;
    return std::nullopt;
}

std::optional<double> totalDuration(const QList<ChatActivityStep>& steps)
{
    // The two ends are sought separately and may come from different steps. Steps running 100 to
    // 102 and 103 to 107 give 7 seconds, pauses included, not the 6 that their own durations add
    // up to.
    std::optional<double> earliest;
    std::optional<double> latest;
    for (const ChatActivityStep& step : steps) {
        if (step.startedAt && (!earliest || step.startedAt->secondsSince1970 < *earliest))
            earliest = step.startedAt->secondsSince1970;
        if (step.endedAt && (!latest || step.endedAt->secondsSince1970 > *latest))
            latest = step.endedAt->secondsSince1970;
    }
    if (!earliest || !latest)
        return std::nullopt;
    return std::max(0.0, *latest - *earliest);
}

QString durationText(double seconds, const QLocale& locale)
{
    // No duration of two dates is infinite; one that is counts, like a negative one, as none.
    const double x = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    // From ten seconds on only whole seconds are shown. The minute test looks at the rounded n, so
    // "60 s" never appears: n = 60 gives "1 min" and n = 125 gives "2 min 5 s". There is no hour
    // step, so 3600 gives "60 min".
    if (x >= 10) {
        const qint64 n = roundedInteger<qint64>(x).value_or(0);
        if (n > 59) {
            const qint64 minutes = n / 60;
            const qint64 rest = n % 60;
            return rest == 0 ? QStringLiteral("%1 min").arg(minutes)
                             : QStringLiteral("%1 min %2 s").arg(minutes).arg(rest);
        }
        return QStringLiteral("%1 s").arg(n);
    }
    const double tenths = std::round(x * 10.0) / 10.0;
    // Rounding can reach ten from below: 9.97 becomes 10.0 and is worded like the whole seconds
    // above, without a decimal.
    if (tenths >= 10)
        return QStringLiteral("10 s");
    // A whole value drops its decimal: 3.02 rounds to 3.0 and reads "3 s", while 3.44 goes on as
    // 3.4.
    if (std::trunc(tenths) == tenths)
        return QStringLiteral("%1 s").arg(static_cast<qint64>(tenths));
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString formatted = plain.toString(tenths, 'f', 1);
    return (formatted.isEmpty() ? QString::number(tenths, 'f', 1) : formatted) + QStringLiteral(" s");
}

QList<ChatActivityStep> steps(const QList<ChatToolInvocation>& invocations)
{
    using K = ChatToolInvocation::State::Kind;
    QList<ChatActivityStep> result;
    result.reserve(invocations.size());
    for (const ChatToolInvocation& invocation : invocations) {
        // Label, detail and dates keep their defaults, so steps built here have no duration and
        // totalDuration finds nothing in them.
        ChatActivityStep step;
        step.toolCallId = invocation.id;
        step.tool = invocation.name;
        switch (invocation.state.kind) {
        case K::failed:
            step.status = ChatActivityStep::Status::error;
            break;
        case K::pending:
        case K::running:
            step.status = ChatActivityStep::Status::running;
            break;
        // A call that waits for the user or was cancelled also counts as done, so currentStep does
        // not report it as in progress.
        case K::completed:
        case K::awaitingUser:
        case K::cancelled:
            step.status = ChatActivityStep::Status::done;
            break;
        }
        result.append(std::move(step));
    }
    return result;
}

QList<ChatActivityStep> resolvedSteps(const QList<ChatActivityStep>& steps,
                                      const QList<ChatToolInvocation>& invocations)
{
    // The function is named with its namespace because the parameter `steps` hides it here. The
    // two sources are never mixed.
    return steps.isEmpty() ? ChatActivityTimeline::steps(invocations) : steps;
}

} // namespace ChatActivityTimeline

} // namespace talvo::models

namespace talvo {

using models::ChatActivityStep;

namespace {

QString activityText(const json::object& object, std::string_view key)
{
    // A missing key and a value of another type both read as empty text, so a number under "label"
    // does not fail the step.
    const auto it = object.find(key);
    if (it == object.end() || !it->value().is_string())
        return {};
    const json::string& s = it->value().get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Milliseconds since 1970 in a number or a text that is wholly a number; only
// a value above zero is a date, and only one the coding's date rules take
// (whole milliseconds that the encoder can write back).
std::optional<Date> activityTime(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    std::optional<double> ms;
    if (it->value().is_number())
        ms = it->value().to_number<double>();
    else if (it->value().is_string())
        ms = models::CodableJSON::string(activityText(object, key)).doubleValue();
    if (!ms || !std::isfinite(*ms) || *ms <= 0)
        return std::nullopt;
    Date date;
    DecodeContext ctx;
    try {
        // The context is local and the error is caught here, so a date that the rules refuse is
        // only absent and the rest of the step survives.
        coding::decodeDate(json::value(*ms), date, Options(DateCoding::millis), ctx);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    return date;
}

json::value activityTextValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

bool JsonCodec<ChatActivityStep>::decode(const json::value& v, ChatActivityStep& out, const Options&,
                                         DecodeContext& ctx)
{
    // The one check that refuses the whole step; get_object below relies on it.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    out.toolCallId = activityText(object, "toolCallId");
    out.tool = activityText(object, "tool");
    // A label of blanks alone becomes empty and a blank detail absent, which upsert then treats as
    // nothing new.
    out.label = activityText(object, "label").trimmed();
    const QString detail = activityText(object, "detail").trimmed();
    out.detail = detail.isEmpty() ? std::nullopt : std::optional<QString>(detail);
    out.startedAt = activityTime(object, "startedAt");
    out.endedAt = activityTime(object, "endedAt");
    // Read after the dates, because an unknown or missing status is inferred from them: done with
    // an end date, otherwise running. An error is never inferred.
    const auto status = caseFromWire<ChatActivityStep::Status>(activityText(object, "status"));
    out.status = status ? *status : (out.endedAt ? ChatActivityStep::Status::done : ChatActivityStep::Status::running);
    return true;
}

json::value JsonCodec<ChatActivityStep>::encode(const ChatActivityStep& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["toolCallId"] = activityTextValue(value.toolCallId);
    object["tool"] = activityTextValue(value.tool);
    object["label"] = activityTextValue(value.label);
    // An absent detail leaves its key out, whereas an empty id, tool or label is still written as
    // empty text.
    if (value.detail)
        object["detail"] = activityTextValue(*value.detail);
    object["status"] = activityTextValue(wireString(value.status));
    const auto writeTime = [&](const std::optional<Date>& date, const char* key) {
        if (!date)
            return;
        // Rounded, because seconds times 1000 can land just beside the whole millisecond; 1.5
        // seconds is written as 1500.
        const auto ms = roundedInteger<qint64>(date->secondsSince1970 * 1000.0);
        if (!ms) {
            // The key joins the path before the failure is raised, so that the error can tell
            // which date is out of range.
            KeyGuard guard(ctx.path, key);
            ctx.fail(QStringLiteral("data fuori dall'intervallo ammesso"));
        }
        object[key] = *ms;
    };
    writeTime(value.startedAt, "startedAt");
    writeTime(value.endedAt, "endedAt");
    return result;
}

} // namespace talvo
