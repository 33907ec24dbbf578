#pragma once

// The backgrounds that cards, sections and floating panels sit on, decided
// here and drawn by the QML surfaces. The desktop has no system glass
// material: every surface takes the form it has where that material is
// missing, a fill of its own. Pure functions; any thread.

#include "DesignKit/DS.h"

#include <QtQmlIntegration>

namespace talvo::designkit {

// Whether the desktop offers a system glass material (and the soft scroll
// edge that comes with it). No Linux desktop does.
inline constexpr bool systemGlassAvailable = false;

// The "regular material" of a card is a translucent fill of the window
// colour; this is its opacity.
inline constexpr double regularMaterialOpacity = 0.8;

// What a card surface draws: the fill of the shape, over it the tint wash
// (when a tint is given) and an inner border of one point.
struct CardSurfaceLook {
    Q_GADGET
    QML_VALUE_TYPE(cardSurfaceLook)
    Q_PROPERTY(talvo::designkit::PaletteColor fill MEMBER fill)
    Q_PROPERTY(bool hasWash MEMBER hasWash)
    Q_PROPERTY(talvo::designkit::PaletteColor washStart MEMBER washStart)
    Q_PROPERTY(talvo::designkit::PaletteColor washEnd MEMBER washEnd)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
public:
    PaletteColor fill;
    bool hasWash = false;
    PaletteColor washStart; // the tint at 0.16, top leading
    PaletteColor washEnd;   // the tint at 0.03, bottom trailing
    PaletteColor border;
    double borderWidth = 1;
};

// With reduce transparency the fill is the under-page background, else the
// regular material; the border is the tint (the primary style without one)
// at 0.18.
CardSurfaceLook cardSurface(const PaletteColor& tint, bool reduceTransparency);

// A fill with an inner border over it: the card chrome, a hovered item.
struct BorderedFill {
    Q_GADGET
    QML_VALUE_TYPE(borderedFill)
    Q_PROPERTY(talvo::designkit::PaletteColor fill MEMBER fill)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
public:
    PaletteColor fill;
    PaletteColor border;
    double borderWidth = 1;
};

// A section card and the plain card chrome: the quaternary style at 0.3
// with a border in the quaternary style.
BorderedFill cardChrome();
inline constexpr double sectionCardRadius = CornerRadius::md;

// A floating panel's background.
struct PanelGlassLook {
    Q_GADGET
    QML_VALUE_TYPE(panelGlassLook)
    Q_PROPERTY(bool solid MEMBER solid)
    Q_PROPERTY(double surfaceOpacity MEMBER surfaceOpacity)
    Q_PROPERTY(talvo::designkit::PaletteColor surface MEMBER surface)
    Q_PROPERTY(bool behindWindow MEMBER behindWindow)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
public:
    bool solid = true;
    double surfaceOpacity = 1;
    PaletteColor surface; // the panel surface colour at surfaceOpacity
    // Whether the desktop is to show through the window behind the panel.
    bool behindWindow = false;
    PaletteColor border;
    double borderWidth = 1;
};

// Solid (surface at full opacity, primary border at 0.14) with reduce
// transparency, `opaque` or the full level; otherwise the surface at the
// level's opacity over the desktop, with a white border at 0.22 in the dark
// appearance and 0.6 in the others.
PanelGlassLook panelGlass(DS::PanelGlass::Level level, ColorScheme scheme, bool reduceTransparency, bool opaque);

} // namespace talvo::designkit
