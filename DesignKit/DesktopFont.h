#pragma once

// The desktop's interface font size, where Qt does not follow it. Qt takes
// the application font from its platform theme: KDE's, or a Qt theme for
// GNOME where one is installed. Without one (GNOME as it comes) Qt falls back
// to its own "Sans Serif" at 9 points, whatever size the user chose, and the
// app (whose sizes follow the application font, DS::fontScale) would ignore
// it. GNOME keeps that choice in org.gnome.desktop.interface's font-name
// ("Cantarell 11"), which the XDG settings portal serves; this reads it
// there. The family stays: fontconfig already resolves "Sans Serif" to the
// desktop's sans. Main thread only.

#include <QDBusConnection>
#include <QFont>
#include <QString>

#include <chrono>
#include <optional>

namespace talvo::designkit {

// A size as a Pango font description writes it at its end: points
// ("Cantarell 11", "Noto Sans Bold 10.5") or pixels ("Cantarell 15px").
struct PangoFontSize {
    double value = 0;
    bool pixels = false;
    bool operator==(const PangoFontSize&) const = default;
};
std::optional<PangoFontSize> pangoFontSize(const QString& description);

// Whether `font` is Qt's own fallback, which no desktop chose: "Sans Serif"
// at 9 points.
bool isQtFallbackFont(const QFont& font);

// While Qt's application font is its own fallback, asks the settings portal
// on `bus` for GNOME's interface font, waiting at most `timeout` (the views
// are not made yet, and take their sizes once), and gives the application
// font that size. True when it did; without a portal, a GNOME setting or a
// size in it, the font stays as it was.
bool followDesktopFontSize(const QDBusConnection& bus, std::chrono::milliseconds timeout);

} // namespace talvo::designkit
