/*
 * Converts settings between their stored SettingValue form and the types the app works with. The
 * readers return nullopt for a value of the wrong type, and the panel frame and width also refuse
 * numbers that make no usable size. The writers produce the shape the matching reader expects, so
 * each such pair has to change together.
 */
#include "Talvo_Desk/Common/AppSettingRules.h"

#include "Support/SettingKey.h"
#include "Talvo_Desk/Common/LiveTranscriptLook.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace talvo::desk::appSettingRule {

std::optional<coach::CopilotFrequency> copilotFrequency(const SettingValue& value)
{
    const auto name = value.asString();
    return name ? coach::copilotFrequencyFromCaseName(*name) : std::nullopt;
}

SettingValue copilotFrequencyName(const coach::CopilotFrequency& frequency)
{
    return SettingValue(coach::caseName(frequency));
}

std::optional<double> liveTextSize(const SettingValue& value)
{
    const auto size = settingRule::number(value);
    // Snapped on reading as well as on writing, so a stored number between two steps is adjusted
    // and not refused.
    return size ? std::optional(LiveTranscriptLook::snappedTextSize(*size)) : std::nullopt;
}

SettingValue snappedLiveTextSize(const double& size) { return SettingValue(LiveTranscriptLook::snappedTextSize(size)); }

std::optional<QRectF> panelFrame(const SettingValue& value)
{
    const auto stored = value.asDictionary();
    if (!stored)
        return std::nullopt;
    double values[4];
    const char* names[] = {"x", "y", "width", "height"};
    // All four entries are needed: one that is missing, not a number or not finite discards the
    // whole frame.
    for (int i = 0; i < 4; ++i) {
        const auto found = stored->constFind(QString::fromLatin1(names[i]));
        if (found == stored->constEnd())
            return std::nullopt;
        const auto number = settingRule::number(*found);
        // NaN has to be caught here, because the size test below compares with <= 0, which is
        // false for NaN.
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        values[i] = *number;
    }
    // Only the size must be positive; x and y may be negative, as on a screen left of the main
    // one.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

SettingValue panelFrameValue(const QRectF& frame)
{
    // The keys must stay the same as the names panelFrame looks up.
    return SettingValue::Dictionary{
        {QStringLiteral("x"), frame.x()},
        {QStringLiteral("y"), frame.y()},
        {QStringLiteral("width"), frame.width()},
        {QStringLiteral("height"), frame.height()},
    };
}

std::optional<double> positiveWidth(const SettingValue& value)
{
    const auto number = settingRule::number(value);
    if (!number || !std::isfinite(*number) || *number <= 0)
        return std::nullopt;
    return number;
}

std::optional<TranscriptionModel> transcriptionModel(const SettingValue& value)
{
    const auto raw = value.asString();
    return raw ? TranscriptionModels::fromRawValue(*raw) : std::nullopt;
}

SettingValue transcriptionModelRaw(const TranscriptionModel& model)
{
    return SettingValue(TranscriptionModels::rawValue(model));
}

std::optional<library::AudioRetention> audioRetention(const SettingValue& value)
{
    const auto days = value.asInteger();
    return days ? std::optional(library::AudioRetentions::fromSetting(*days)) : std::nullopt;
}

SettingValue audioRetentionDays(const library::AudioRetention& retention)
{
    // Stores the retention's own numeric value, the integer that audioRetention reads back, so
    // renumbering would change the meaning of settings already saved.
    return SettingValue(static_cast<qint64>(retention));
}

std::optional<QSet<QString>> idSet(const SettingValue& value)
{
    const auto ids = value.asStringArray();
    // Repeated ids collapse into one.
    return ids ? std::optional(QSet<QString>(ids->cbegin(), ids->cend())) : std::nullopt;
}

SettingValue sortedIds(const QSet<QString>& ids)
{
    // A QSet has no fixed order, so equal sets could give different lists. Sorting makes the
    // stored value depend on the contents alone: {"b", "a"} is written as "a", "b".
    QStringList sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return SettingValue(sorted);
}

} // namespace talvo::desk::appSettingRule
