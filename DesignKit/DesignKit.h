#pragma once

// Makes the design system available to a QML engine: the `DesignKit` QML
// module (import DesignKit), the "symbol" image provider and the app's
// appearance, which the engine's views follow. Call once per engine, before
// loading QML; the engine does not own `appearance`, which must outlive it.

class QQmlEngine;

namespace talvo::designkit {

class Appearance;

void installDesignKit(QQmlEngine& engine, Appearance& appearance);

} // namespace talvo::designkit
