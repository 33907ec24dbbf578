#pragma once

// What the desktop's compositor offers windows: translucency, and a blur of
// what lies behind a translucent window. Main thread only.

class QWindow;

namespace talvo::designkit::compositor {

// Whether translucent windows are drawn over the desktop. On X11 only while a
// compositing manager owns the _NET_WM_CM_S<screen> selection; Wayland
// compositors always composite.
bool drawsTranslucency();

// Asks the compositor to blur what shows through the window. Only KWin on
// X11 offers this (_KDE_NET_WM_BLUR_BEHIND_REGION); elsewhere nothing is
// asked and false is returned, and the desktop shows through unblurred.
bool requestBlurBehind(QWindow* window);

} // namespace talvo::designkit::compositor
