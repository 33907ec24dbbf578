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

// The reading rule of a panel's frame key, and the value it stores.
std::optional<QRectF> panelFrameReading(const SettingValue& value);
SettingValue panelFrameValue(const QRectF& frame);

void savePanelFrame(SettingsStore& settings, const QString& name, const QRectF& frame);
std::optional<QRectF> savedPanelFrame(const SettingsStore& settings, const QString& name);

} // namespace talvo::desk
