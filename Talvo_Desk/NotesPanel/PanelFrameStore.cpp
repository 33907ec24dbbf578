/*
 * Stores a panel's rectangle as a settings dictionary and reads it back. Saving and loading both
 * go through the value and reading functions here, so the key names in the two must stay the same.
 */
#include "Talvo_Desk/NotesPanel/PanelFrameStore.h"

#include "Support/SettingKey.h"

#include <cmath>

namespace talvo::desk {

SettingValue panelFrameValue(const QRectF& frame)
{
    return SettingValue::Dictionary{
        {QStringLiteral("x"), frame.x()},
        {QStringLiteral("y"), frame.y()},
        {QStringLiteral("width"), frame.width()},
        {QStringLiteral("height"), frame.height()},
    };
}

std::optional<QRectF> panelFrameReading(const SettingValue& value)
{
    const auto stored = value.asDictionary();
    if (!stored)
        return std::nullopt;
    double values[4];
    const char* names[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const auto found = stored->constFind(QString::fromLatin1(names[i]));
        if (found == stored->constEnd())
            return std::nullopt;
        // Finiteness is tested before the size, because a NaN width would slip through the `<= 0`
        // comparison below.
        const auto number = settingRule::number(*found);
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        values[i] = *number;
    }
    // The indexes follow names: 2 is the width, 3 the height. A frame 0 wide and 300 high reads as
    // none, while a negative x or y is kept, as on a screen left of the primary one.
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

void savePanelFrame(SettingsStore& settings, const QString& name, const QRectF& frame)
{
    settings.set(name, panelFrameValue(frame));
}

std::optional<QRectF> savedPanelFrame(const SettingsStore& settings, const QString& name)
{
    const auto stored = settings.value(name);
    return stored ? panelFrameReading(*stored) : std::nullopt;
}

} // namespace talvo::desk
