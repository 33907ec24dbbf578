#pragma once

// Makes the app's views available to a QML engine: the design system
// (import DesignKit, its symbols and the app's appearance) and the app's own
// QML module (import TalvoDesk: the views of each area and the C++ types
// they bind to). Call once per engine, before loading QML; `appearance`
// must outlive the engine.

class QQmlEngine;

namespace talvo::designkit {
class Appearance;
}

namespace talvo::desk {

void installDeskViews(QQmlEngine& engine, designkit::Appearance& appearance);

} // namespace talvo::desk
