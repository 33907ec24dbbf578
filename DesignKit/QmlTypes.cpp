/*
 * Answers the calls QML makes on the AppPalette and DS singletons by passing them to the C++
 * design system and returning its result. Most bodies only forward; the others first convert
 * between the two sides: doubles to 24-bit colours, QML's enums to the C++ ones, a range of widths
 * to a QVariantList. Every function is const and keeps nothing between calls, so QML may call them
 * in any order. Where a member shares its name with a free function, the `designkit::` prefix is
 * what reaches the free function instead of the member itself.
 */
#include "DesignKit/QmlTypes.h"

#include "DesignKit/SymbolIcons.h"
#include "Support/Log.h"

#include <cmath>

namespace talvo::designkit {

TALVO_LOG_CATEGORY(lcDesignKit, "DesignKit")

PaletteColor AppPaletteSingleton::dynamic(double light, double dark) const
{
    // The check must come before the casts below: converting a double outside quint32's range is
    // undefined in C++. NaN and the infinities are turned away too; 16777215 (0xFFFFFF) passes,
    // 16777216 does not.
    const auto valid = [](double value) { return std::isfinite(value) && value >= 0 && value <= 0xFFFFFF; };
    if (!valid(light) || !valid(dark)) {
        qCWarning(lcDesignKit) << "Colore dinamico con valori fuori da 0xRRGGBB:" << light << dark;
        // QML gets a default-made PaletteColor rather than an error, so the log line is the only
        // sign of a bad argument.
        return {};
    }
    // The casts drop any fraction: 255.9 passes the check and becomes 255, that is 0x0000FF.
    return AppPalette::dynamic(quint32(light), quint32(dark));
}

PaletteColor AppPaletteSingleton::ink(const PaletteColor& tint) const { return AppPalette::ink(tint); }

PaletteColor AppPaletteSingleton::entityColor(const QString& kind) const { return AppPalette::entityColor(kind); }

PaletteColor AppPaletteSingleton::taskKindColor(const QString& kind) const { return AppPalette::taskKindColor(kind); }

PaletteColor AppPaletteSingleton::plain(const QColor& color) const { return PaletteColor::plain(color); }

PaletteColor AppPaletteSingleton::withOpacity(const PaletteColor& color, double opacity) const
{
    return color.withOpacity(opacity);
}

double DSSingleton::nearestReadingSize(double size) const { return DS::Fonts::nearestReadingSize(size); }

int DSSingleton::scaledPixelSize(double designSize) const { return DS::scaledPixelSize(designSize); }

AppearTransitionValue DSSingleton::appearTransition(bool reduceMotion) const
{
    const AppearTransition transition = DS::Motion::appearTransition(reduceMotion);
    // Filled by position, so it depends on `scales` being declared before `fromScale` in
    // AppearTransitionValue.
    return {transition.scales, transition.fromScale};
}

CalloutLook DSSingleton::callout(Tone tone) const
{
    switch (tone) {
    case Tone::Warning:
        return designkit::callout(CalloutTone::warning);
    case Tone::Error:
        return designkit::callout(CalloutTone::error);
    // Info leaves the switch for the last return, which also catches a number outside the enum.
    // With no `default`, compilers can still warn when a new Tone is left unhandled.
    case Tone::Info:
        break;
    }
    return designkit::callout(CalloutTone::info);
}

TintLook DSSingleton::statusCapsule(const PaletteColor& tint) const { return designkit::statusCapsule(tint); }

QVariantList DSSingleton::skeletonBarWidths(int lines, double availableWidth) const
{
    QVariantList widths;
    for (double width : designkit::skeletonBarWidths(lines, availableWidth))
        widths.append(width);
    return widths;
}

QRectF DSSingleton::menuFrame(const QRectF& anchor, const QSizeF& natural, const QSizeF& window, bool trailing) const
{
    return designkit::menuFrame(anchor, natural, window, trailing);
}

// Inside this class plain `ButtonKind` is the nested QML enum, so the C++ one needs its prefix.
// Primary, and a number outside the enum, reach the last return; the height is handed on
// unchanged.
DSButtonStyle DSSingleton::button(ButtonKind kind, double height) const
{
    switch (kind) {
    case ButtonKind::Secondary:
        return {designkit::ButtonKind::secondary, height};
    case ButtonKind::Destructive:
        return {designkit::ButtonKind::destructive, height};
    case ButtonKind::OnRecording:
        return {designkit::ButtonKind::onRecording, height};
    case ButtonKind::OnRecordingSecondary:
        return {designkit::ButtonKind::onRecordingSecondary, height};
    case ButtonKind::Primary:
        break;
    }
    return {designkit::ButtonKind::primary, height};
}

double DSSingleton::buttonOpacity(bool enabled, bool pressed) const { return DSButtonStyle::opacity(enabled, pressed); }

double DSSingleton::pressScale(bool pressed) const { return Press::scale(pressed); }

CardSurfaceLook DSSingleton::cardSurface(const PaletteColor& tint, bool reduceTransparency) const
{
    return designkit::cardSurface(tint, reduceTransparency);
}

BorderedFill DSSingleton::cardChrome() const { return designkit::cardChrome(); }

PanelGlassLook DSSingleton::panelGlass(GlassLevel level, bool dark, bool reduceTransparency, bool opaque) const
{
    // Only Glass and Clear are tested: Full and a number outside the enum both end as `full`.
    const auto panelLevel = level == GlassLevel::Glass ? DS::PanelGlass::Level::glass
        : level == GlassLevel::Clear                   ? DS::PanelGlass::Level::clear
                                                       : DS::PanelGlass::Level::full;
    return designkit::panelGlass(panelLevel, dark ? ColorScheme::dark : ColorScheme::light, reduceTransparency, opaque);
}

HeroCapsuleLook DSSingleton::heroCapsuleSurface(bool prominent) const
{
    return designkit::heroCapsuleSurface(prominent);
}

VeiledSectionLook DSSingleton::veiledSection(const PaletteColor& tint) const { return designkit::veiledSection(tint); }

BorderedFill DSSingleton::hover(const PaletteColor& tint) const { return Hover::look(tint); }

int DSSingleton::hoverFadeMs(bool reduceMotion) const { return Hover::fadeMs(reduceMotion); }

bool DSSingleton::shimmerShows(bool active, bool reduceMotion) const { return Shimmer::shows(active, reduceMotion); }

double DSSingleton::shimmerBandWidth(double width) const { return Shimmer::bandWidth(width); }

double DSSingleton::shimmerBandX(double width, double phase) const { return Shimmer::bandX(width, phase); }

QUrl DSSingleton::symbolSource(const QString& symbol, const QColor& color) const
{
    return symbols::source(symbol, color);
}

} // namespace talvo::designkit
