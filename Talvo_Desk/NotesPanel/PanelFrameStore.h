#pragma once

// A floating panel's remembered frame in the settings: a dictionary of x, y,
// width and height under the panel's own name. A stored frame that is not
// whole (a value missing, not a finite number, an empty size) reads as none.
// Main thread only.

#include <QRectF>
#include <QString>

#include <optional>

namespace talvo {
class SettingsStore;
class SettingValue;
} // namespace talvo

namespace talvo::desk {

void savePanelFrame(SettingsStore& settings, const QString& name, const QRectF& frame);
std::optional<QRectF> savedPanelFrame(const SettingsStore& settings, const QString& name);
// A stored number, whole or not; none for any other value.
std::optional<double> storedPanelNumber(const SettingValue& value);

} // namespace talvo::desk
