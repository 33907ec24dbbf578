#include "Talvo_Desk/NotesPanel/PanelFrameStore.h"

#include "Support/Settings.h"

#include <cmath>

namespace talvo::desk {

std::optional<double> storedPanelNumber(const SettingValue& value)
{
    if (const auto real = value.asDouble())
        return *real;
    if (const auto whole = value.asInteger())
        return static_cast<double>(*whole);
    return std::nullopt;
}

void savePanelFrame(SettingsStore& settings, const QString& name, const QRectF& frame)
{
    settings.set(name,
                 SettingValue::Dictionary{
                     {QStringLiteral("x"), frame.x()},
                     {QStringLiteral("y"), frame.y()},
                     {QStringLiteral("width"), frame.width()},
                     {QStringLiteral("height"), frame.height()},
                 });
}

std::optional<QRectF> savedPanelFrame(const SettingsStore& settings, const QString& name)
{
    const auto stored = settings.dictionaryValue(name);
    if (!stored)
        return std::nullopt;
    double values[4];
    const char* names[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const auto found = stored->constFind(QString::fromLatin1(names[i]));
        if (found == stored->constEnd())
            return std::nullopt;
        const auto number = storedPanelNumber(*found);
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        values[i] = *number;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRectF(values[0], values[1], values[2], values[3]);
}

} // namespace talvo::desk
