#pragma once

// Where the tray window opens: centred under the tray icon when the icon
// sits in the upper half of the screen, above it otherwise, always inside
// the screen's available area. Tray hosts that report no icon geometry
// (StatusNotifierItem hosts often do not) get the window at the pointer of
// the click, by the same rule. Pure.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace talvo::desk::PopupPlacement {

// The gap between the icon and the window.
inline constexpr int gap = 4;

// `icon` is the tray icon's rectangle when the host reports one (an empty
// one counts as none); `available` the screen's area free of panels.
QRect place(QSize popup, const std::optional<QRect>& icon, QPoint pointer, const QRect& available);

} // namespace talvo::desk::PopupPlacement
