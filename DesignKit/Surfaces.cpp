/*
 * Turns a tint, a colour scheme and two flags into plain look structs that the caller owns,
 * choosing the branch and the opacities from the arguments alone.
 */
#include "DesignKit/Surfaces.h"

namespace talvo::designkit {

CardSurfaceLook cardSurface(const PaletteColor& tint, bool reduceTransparency)
{
    CardSurfaceLook look;
    look.fill = reduceTransparency ? AppPalette::underPageBackground()
                                   : AppPalette::windowBackground().withOpacity(regularMaterialOpacity);
    if (tint.isValid()) {
        look.hasWash = true;
        look.washStart = tint.withOpacity(0.16);
        look.washEnd = tint.withOpacity(0.03);
    }
    // Validity is asked again because the border needs a colour even without a tint; the wash is
    // simply left off then, its two colours keeping their defaults.
    look.border = (tint.isValid() ? tint : AppPalette::primary()).withOpacity(0.18);
    return look;
}

BorderedFill cardChrome() { return {AppPalette::quaternary().withOpacity(0.3), AppPalette::quaternary(), 1}; }

PanelGlassLook panelGlass(DS::PanelGlass::Level level, ColorScheme scheme, bool reduceTransparency, bool opaque)
{
    PanelGlassLook look;
    // One of the three conditions is enough, and the early return means opacity() is not asked
    // about the full level.
    if (reduceTransparency || opaque || level == DS::PanelGlass::Level::full) {
        look.solid = true;
        look.surfaceOpacity = 1;
        look.surface = DS::panelSurfaceColor();
        look.behindWindow = false;
        look.border = AppPalette::popupBorder();
        return look;
    }
    look.solid = false;
    look.surfaceOpacity = DS::PanelGlass::opacity(level, scheme);
    look.surface = DS::panelSurfaceColor().withOpacity(look.surfaceOpacity);
    look.behindWindow = true;
    look.border = PaletteColor::fixed(Qt::white).withOpacity(scheme == ColorScheme::dark ? 0.22 : 0.6);
    return look;
}

} // namespace talvo::designkit
