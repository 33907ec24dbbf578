/*
 * Turns colour tokens into drawable colours in two stages: factories build an immutable Token
 * behind a shared pointer, and resolve reads it, with a scheme and desktop colours, when a QColor
 * is needed. Resolving picks a light or dark base, or looks up a system role, and multiplies its
 * alpha by the token's opacity. Each palette function keeps one token in a function-local static
 * and hands out copies that share its pointer. Equality compares those pointers, so the ink lookup
 * recognises a palette token however often it was copied, but not one derived from it.
 */
#include "DesignKit/Palette.h"

namespace talvo::designkit {

// The channels must lie in 0 to 255, since QColor makes an invalid colour from anything outside
// that range.
QColor rgb255(int red, int green, int blue, double alpha)
{
    QColor color(red, green, blue);
    color.setAlphaF(float(alpha));
    return color;
}

// Defined here because the header only declares it: a shared pointer can be held and copied
// without the full type, so fields can change without touching the users of the header. Once a
// factory wraps it in a PaletteColor it is const, which is what lets copies share it.
struct PaletteColor::Token {
    Kind kind = Kind::none;
    QString name;
    // The light and dark values serve the dynamic, fixed and plain kinds. A system token leaves
    // both invalid and is looked up by role instead.
    QColor light;
    QColor dark;
    // The default matches what systemRole() answers for an empty colour, so a caller has to check
    // the kind before relying on the role.
    SystemRole role = SystemRole::primary;
    // A factor on top of whatever alpha the base colour already has, not a replacement for it.
    double opacity = 1.0;
};

namespace {

// Splits 0xRRGGBB into its bytes: 0x4F6EF7 gives red 79, green 110 and blue 247. Bits above the
// low 24 are masked off, so an alpha byte put there would have no effect; the result is opaque.
QColor rgb(quint32 value) { return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)); }

QColor white(double alpha) { return QColor::fromRgbF(1.0f, 1.0f, 1.0f, float(alpha)); }

QColor black(double alpha) { return QColor::fromRgbF(0.0f, 0.0f, 0.0f, float(alpha)); }

// Scales the alpha instead of setting it, so that a colour which is already translucent stays so:
// an alpha of 0.26 with a factor of 0.5 becomes 0.13. The colour is taken by value, and the
// caller's own is left as it was.
QColor withAlphaFactor(QColor color, double factor)
{
    color.setAlphaF(float(color.alphaF() * factor));
    return color;
}

struct SystemPair {
    QColor light;
    QColor dark;
};

// The system colours. The desktop has no named accent colours of its own,
// so these are ours: the same hues in both appearances, a little lighter in
// the dark one, where they stand on a dark window.
SystemPair systemPair(PaletteColor::SystemRole role)
{
    using Role = PaletteColor::SystemRole;
    switch (role) {
    case Role::green:
        return {rgb255(40, 205, 65), rgb255(50, 215, 75)};
    case Role::orange:
        return {rgb255(255, 149, 0), rgb255(255, 159, 10)};
    case Role::red:
        return {rgb255(255, 59, 48), rgb255(255, 69, 58)};
    case Role::purple:
        return {rgb255(175, 82, 222), rgb255(191, 90, 242)};
    case Role::mint:
        return {rgb255(0, 199, 190), rgb255(102, 212, 207)};
    case Role::blue:
        return {rgb255(0, 122, 255), rgb255(10, 132, 255)};
    // Text and background roles have no pair here and would get two invalid colours; resolve
    // handles those roles before it calls this function.
    default:
        return {};
    }
}

// The text styles are the text colour at these alphas. The secondary and
// tertiary styles are text too, so they stay at least 4.5:1 on the
// desktop's window, under-page and control backgrounds in both
// appearances: at half and a quarter of the text colour they would read at
// under 4:1 and 2:1 on a desktop's grey window. The quaternary style is for
// fills and hairlines only.
double styleAlpha(PaletteColor::SystemRole role)
{
    using Role = PaletteColor::SystemRole;
    switch (role) {
    case Role::primary:
        return 0.85;
    case Role::secondary:
        return 0.62;
    case Role::tertiary:
        return 0.56;
    case Role::quaternary:
        return 0.1;
    // Not reached from resolve, which asks only for the four text styles; a factor of 1 would
    // leave the alpha unchanged.
    default:
        return 1.0;
    }
}

QString systemName(PaletteColor::SystemRole role)
{
    using Role = PaletteColor::SystemRole;
    // There is no default case, so that a compiler can warn when a role is added without a name.
    // The return after the switch serves values outside the enumeration.
    switch (role) {
    case Role::green:
        return QStringLiteral("green");
    case Role::orange:
        return QStringLiteral("orange");
    case Role::red:
        return QStringLiteral("red");
    case Role::purple:
        return QStringLiteral("purple");
    case Role::mint:
        return QStringLiteral("mint");
    case Role::blue:
        return QStringLiteral("blue");
    case Role::primary:
        return QStringLiteral("primary");
    case Role::secondary:
        return QStringLiteral("secondary");
    case Role::tertiary:
        return QStringLiteral("tertiary");
    case Role::quaternary:
        return QStringLiteral("quaternary");
    case Role::windowBackground:
        return QStringLiteral("windowBackground");
    case Role::underPageBackground:
        return QStringLiteral("underPageBackground");
    case Role::controlBackground:
        return QStringLiteral("controlBackground");
    }
    return {};
}

} // namespace

// HSL lightness is the mean of the largest and smallest channel, not perceived brightness. A grey
// of 50 gives about 0.20 and counts as dark, one of 236 gives about 0.93 and does not. Alpha plays
// no part.
bool isDarkColor(const QColor& color) { return color.toHsl().lightnessF() < 0.5f; }

DesktopColors DesktopColors::fallback(ColorScheme scheme)
{
    if (scheme == ColorScheme::dark)
        return {rgb255(50, 50, 50), rgb255(40, 40, 40), rgb255(30, 30, 30), rgb255(255, 255, 255)};
    return {rgb255(236, 236, 236), rgb255(227, 227, 227), rgb255(255, 255, 255), rgb255(0, 0, 0)};
}

DesktopColors DesktopColors::forScheme(ColorScheme scheme, const QColor& paletteWindow, const QColor& paletteBase,
                                       const QColor& paletteText)
{
    // No preference counts as not dark, so it accepts a light desktop window and otherwise gets
    // the light fallback.
    const bool wantsDark = scheme == ColorScheme::dark;
    // Only the window colour is tested, and it decides for all four colours together, so desktop
    // and fallback values are never mixed. With the dark scheme and a window grey of 236,
    // isDarkColor is false where true is wanted, and the dark fallback is used. The base and text
    // colours should therefore come from the same palette as the window.
    if (!paletteWindow.isValid() || isDarkColor(paletteWindow) != wantsDark)
        return fallback(scheme);
    // The desktop palette has no under-page role: a shade deeper than the
    // window, as under a page.
    return {paletteWindow, paletteWindow.darker(108), paletteBase, paletteText};
}

// Each call allocates a new token, so two calls with identical arguments give colours that compare
// unequal. To be recognised later, a colour has to be kept and copied, as the palette functions
// do.
PaletteColor PaletteColor::dynamic(quint32 light, quint32 dark, QString name)
{
    auto token = std::make_shared<Token>();
    token->kind = Kind::dynamic;
    token->name = std::move(name);
    token->light = rgb(light);
    token->dark = rgb(dark);
    return PaletteColor(std::move(token));
}

PaletteColor PaletteColor::fixed(const QColor& color, QString name)
{
    auto token = std::make_shared<Token>();
    token->kind = Kind::fixed;
    token->name = std::move(name);
    // The value is stored on both sides so that resolve can treat fixed and dynamic tokens alike.
    // Any alpha in the colour stays in it, and the token's own opacity starts at 1.
    token->light = color;
    token->dark = color;
    return PaletteColor(std::move(token));
}

// Stores the role alone and no colour, so the token follows whatever desktop colours are passed
// when it is resolved. Its name comes from the role as well: the palette's success colour is named
// "green", not "success".
PaletteColor PaletteColor::system(SystemRole role)
{
    auto token = std::make_shared<Token>();
    token->kind = Kind::system;
    token->name = systemName(role);
    token->role = role;
    return PaletteColor(std::move(token));
}

// Resolves just as a fixed colour does; the separate kind and the empty name are what tell it
// apart.
PaletteColor PaletteColor::plain(const QColor& color)
{
    auto token = std::make_shared<Token>();
    token->kind = Kind::plain;
    token->light = color;
    token->dark = color;
    return PaletteColor(std::move(token));
}

PaletteColor PaletteColor::withOpacity(double opacity) const
{
    // An absent tint stays absent: without this check the copy below would dereference a null
    // pointer.
    if (!token_)
        return {};
    // Copies the token instead of changing it, because other colours may share it. Kind, name and
    // role carry over, so accentTint is still named "accent", yet as a new token it no longer
    // equals accent.
    auto token = std::make_shared<Token>(*token_);
    // Opacities multiply along a chain: 0.5 applied twice gives 0.25. Nothing is clamped here.
    token->opacity = token_->opacity * opacity;
    return PaletteColor(std::move(token));
}

// A default-constructed colour holds no token and reports none, which is what isValid() tests.
PaletteColor::Kind PaletteColor::kind() const { return token_ ? token_->kind : Kind::none; }

QString PaletteColor::name() const { return token_ ? token_->name : QString(); }

PaletteColor::SystemRole PaletteColor::systemRole() const { return token_ ? token_->role : SystemRole::primary; }

// Works by kind first and by role second. The caller must pass desktop colours made for the same
// scheme, since text styles and backgrounds are taken from them without looking at the scheme
// again.
QColor PaletteColor::resolve(ColorScheme scheme, const DesktopColors& desktop) const
{
    if (!token_)
        return QColor(Qt::transparent);
    // True for the dark scheme alone, which is how no preference comes to use light values.
    const bool dark = scheme == ColorScheme::dark;
    switch (token_->kind) {
    case Kind::none:
        return QColor(Qt::transparent);
    case Kind::dynamic:
    case Kind::fixed:
    case Kind::plain:
        return withAlphaFactor(dark ? token_->dark : token_->light, token_->opacity);
    // System tokens carry no colours of their own and go on to the switch on the role below.
    case Kind::system:
        break;
    }
    switch (token_->role) {
    case SystemRole::primary:
    case SystemRole::secondary:
    case SystemRole::tertiary:
    case SystemRole::quaternary:
        // Three alphas multiply here: that of the desktop text, that of the style and that of the
        // token. With opaque text, hoverFill is 0.85 × 0.06 = 0.051 and inputBorder is 0.62 × 0.2
        // = 0.124, so the opacity given to a named tint is not the final alpha.
        return withAlphaFactor(desktop.text, styleAlpha(token_->role) * token_->opacity);
    case SystemRole::windowBackground:
        return withAlphaFactor(desktop.window, token_->opacity);
    case SystemRole::underPageBackground:
        return withAlphaFactor(desktop.underPage, token_->opacity);
    case SystemRole::controlBackground:
        return withAlphaFactor(desktop.control, token_->opacity);
    // What remains are the six hues from green to blue, the roles that systemPair knows. A new
    // role that is not a hue needs its own case above, or it would resolve to an invalid colour.
    default: {
        const SystemPair pair = systemPair(token_->role);
        return withAlphaFactor(dark ? pair.dark : pair.light, token_->opacity);
    }
    }
}

// Text styles come out as translucent black or white here, and backgrounds as the built-in greys,
// whatever the desktop's palette is.
QColor PaletteColor::resolve(ColorScheme scheme) const { return resolve(scheme, DesktopColors::fallback(scheme)); }

// Function-local statics: made once, safely under concurrent first use.
#define TALVO_PALETTE_TOKEN(function, expression)                                                                      \
    PaletteColor AppPalette::function()                                                                                \
    {                                                                                                                  \
        static const PaletteColor color = expression;                                                                  \
        return color;                                                                                                  \
    }

// Each use defines one palette function. An expression may call functions defined further down, as
// hoverFill does with primary, because a static is made when its function first runs; it must not
// lead back to itself, since re-entering a static's initialisation is undefined. Commas in an
// expression have to stand inside parentheses, or the preprocessor would take them for further
// macro arguments.
TALVO_PALETTE_TOKEN(accent, PaletteColor::dynamic(0x4F6EF7, 0x6B8AFA, QStringLiteral("accent")))
// The inks are text colours: at least 4.5:1 on the desktop's backgrounds
// and on their own faint tints, light and dark. The dark accent ink is
// lighter than the dark accent (which reads at only 4:1 on a dark window);
// the light warning ink and the dark danger ink lie just far enough from
// their backgrounds to read so on their tints over a desktop's grey window.
TALVO_PALETTE_TOKEN(accentInk, PaletteColor::dynamic(0x3B4CC8, 0x94AAFC, QStringLiteral("accentInk")))
TALVO_PALETTE_TOKEN(accentDeep, PaletteColor::fixed(rgb255(69, 96, 236), QStringLiteral("accentDeep")))
TALVO_PALETTE_TOKEN(amber, PaletteColor::fixed(rgb255(233, 160, 63), QStringLiteral("amber")))
TALVO_PALETTE_TOKEN(amberInk, PaletteColor::dynamic(0x8A5300, 0xF0B24E, QStringLiteral("amberInk")))
TALVO_PALETTE_TOKEN(success, PaletteColor::system(PaletteColor::SystemRole::green))
TALVO_PALETTE_TOKEN(successInk, PaletteColor::dynamic(0x0F6B48, 0x34C77B, QStringLiteral("successInk")))
TALVO_PALETTE_TOKEN(warning, PaletteColor::system(PaletteColor::SystemRole::orange))
TALVO_PALETTE_TOKEN(warningInk, PaletteColor::dynamic(0x8A5000, 0xE8A33A, QStringLiteral("warningInk")))
TALVO_PALETTE_TOKEN(danger, PaletteColor::system(PaletteColor::SystemRole::red))
TALVO_PALETTE_TOKEN(dangerInk, PaletteColor::dynamic(0xB30006, 0xFF8577, QStringLiteral("dangerInk")))
TALVO_PALETTE_TOKEN(destructiveFill, PaletteColor::fixed(rgb255(215, 0, 21), QStringLiteral("destructiveFill")))
TALVO_PALETTE_TOKEN(focusRing, PaletteColor::dynamic(0x3B4CC8, 0x8AA2FB, QStringLiteral("focusRing")))

TALVO_PALETTE_TOKEN(hoverFill, primary().withOpacity(0.06))
TALVO_PALETTE_TOKEN(cardFill, primary().withOpacity(0.04))
TALVO_PALETTE_TOKEN(hairline, primary().withOpacity(0.1))
TALVO_PALETTE_TOKEN(divider, primary().withOpacity(0.12))
TALVO_PALETTE_TOKEN(cardBorder, primary().withOpacity(0.08))
TALVO_PALETTE_TOKEN(popupBorder, primary().withOpacity(0.14))
TALVO_PALETTE_TOKEN(accentTint, accent().withOpacity(0.12))
TALVO_PALETTE_TOKEN(activeFill, accent().withOpacity(0.14))
TALVO_PALETTE_TOKEN(controlBorder, primary().withOpacity(0.18))
TALVO_PALETTE_TOKEN(trackFill, primary().withOpacity(0.15))
TALVO_PALETTE_TOKEN(textSelection, accent().withOpacity(0.35))
TALVO_PALETTE_TOKEN(warningFill, warning().withOpacity(0.1))
TALVO_PALETTE_TOKEN(dangerFill, danger().withOpacity(0.1))
TALVO_PALETTE_TOKEN(fieldSelection, accent().withOpacity(0.5))
TALVO_PALETTE_TOKEN(successFill, success().withOpacity(0.1))
TALVO_PALETTE_TOKEN(accentWash, accent().withOpacity(0.06))
TALVO_PALETTE_TOKEN(accentFill, accent().withOpacity(0.1))
TALVO_PALETTE_TOKEN(accentBorder, accent().withOpacity(0.3))
TALVO_PALETTE_TOKEN(accentOutline, accent().withOpacity(0.5))
TALVO_PALETTE_TOKEN(inputBorder, secondary().withOpacity(0.2))
TALVO_PALETTE_TOKEN(inputFocusRing, accent().withOpacity(0.65))
TALVO_PALETTE_TOKEN(pendingLine, secondary().withOpacity(0.6))
TALVO_PALETTE_TOKEN(pillShadow, PaletteColor::fixed(rgb255(0, 0, 0, 0.12), QStringLiteral("pillShadow")))

TALVO_PALETTE_TOKEN(windowBackground, PaletteColor::system(PaletteColor::SystemRole::windowBackground))
TALVO_PALETTE_TOKEN(underPageBackground, PaletteColor::system(PaletteColor::SystemRole::underPageBackground))
TALVO_PALETTE_TOKEN(controlBackground, PaletteColor::system(PaletteColor::SystemRole::controlBackground))

TALVO_PALETTE_TOKEN(nightBackground,
                    PaletteColor::fixed(QColor::fromRgbF(0.075f, 0.085f, 0.16f), QStringLiteral("nightBackground")))
TALVO_PALETTE_TOKEN(nightSurface,
                    PaletteColor::fixed(QColor::fromRgbF(0.115f, 0.125f, 0.21f), QStringLiteral("nightSurface")))
TALVO_PALETTE_TOKEN(nightInk, PaletteColor::fixed(white(1.0), QStringLiteral("nightInk")))
TALVO_PALETTE_TOKEN(nightInkSecondary, PaletteColor::fixed(white(0.65), QStringLiteral("nightInkSecondary")))
TALVO_PALETTE_TOKEN(nightInkTertiary, PaletteColor::fixed(white(0.58), QStringLiteral("nightInkTertiary")))
TALVO_PALETTE_TOKEN(nightFill, PaletteColor::fixed(white(0.10), QStringLiteral("nightFill")))
TALVO_PALETTE_TOKEN(nightFillSubtle, PaletteColor::fixed(white(0.07), QStringLiteral("nightFillSubtle")))
TALVO_PALETTE_TOKEN(nightSelection, PaletteColor::fixed(rgb255(107, 138, 250, 0.26), QStringLiteral("nightSelection")))
TALVO_PALETTE_TOKEN(nightInkLead, PaletteColor::fixed(white(0.78), QStringLiteral("nightInkLead")))
TALVO_PALETTE_TOKEN(nightInkSubtitle, PaletteColor::fixed(white(0.75), QStringLiteral("nightInkSubtitle")))
TALVO_PALETTE_TOKEN(nightInkQuiet, PaletteColor::fixed(white(0.72), QStringLiteral("nightInkQuiet")))
TALVO_PALETTE_TOKEN(nightInkDetail, PaletteColor::fixed(white(0.7), QStringLiteral("nightInkDetail")))
TALVO_PALETTE_TOKEN(nightInkEyebrow, PaletteColor::fixed(white(0.6), QStringLiteral("nightInkEyebrow")))
TALVO_PALETTE_TOKEN(nightSymbol, PaletteColor::fixed(white(0.9), QStringLiteral("nightSymbol")))
TALVO_PALETTE_TOKEN(nightRowFill, PaletteColor::fixed(white(0.08), QStringLiteral("nightRowFill")))
TALVO_PALETTE_TOKEN(nightRowFillSelected, PaletteColor::fixed(white(0.18), QStringLiteral("nightRowFillSelected")))
TALVO_PALETTE_TOKEN(nightBorder, PaletteColor::fixed(white(0.14), QStringLiteral("nightBorder")))
TALVO_PALETTE_TOKEN(nightBorderSelected, PaletteColor::fixed(white(0.55), QStringLiteral("nightBorderSelected")))
TALVO_PALETTE_TOKEN(nightRadioRing, PaletteColor::fixed(white(0.5), QStringLiteral("nightRadioRing")))
TALVO_PALETTE_TOKEN(nightStepReached, PaletteColor::fixed(white(0.95), QStringLiteral("nightStepReached")))
TALVO_PALETTE_TOKEN(nightStepAhead, PaletteColor::fixed(white(0.12), QStringLiteral("nightStepAhead")))
TALVO_PALETTE_TOKEN(nightStepAheadBorder, PaletteColor::fixed(white(0.4), QStringLiteral("nightStepAheadBorder")))
TALVO_PALETTE_TOKEN(nightTrack, PaletteColor::fixed(white(0.2), QStringLiteral("nightTrack")))
TALVO_PALETTE_TOKEN(nightPlane, PaletteColor::fixed(black(0.25), QStringLiteral("nightPlane")))
TALVO_PALETTE_TOKEN(nightPlaneSolid, PaletteColor::fixed(black(0.6), QStringLiteral("nightPlaneSolid")))
TALVO_PALETTE_TOKEN(nightPlaneBorder, PaletteColor::fixed(white(0.18), QStringLiteral("nightPlaneBorder")))
TALVO_PALETTE_TOKEN(nightScrim, PaletteColor::fixed(black(0.45), QStringLiteral("nightScrim")))

TALVO_PALETTE_TOKEN(scrim, PaletteColor::fixed(black(0.25), QStringLiteral("scrim")))
TALVO_PALETTE_TOKEN(onAccentInk, PaletteColor::fixed(white(1.0), QStringLiteral("onAccentInk")))
TALVO_PALETTE_TOKEN(onAccentMark, PaletteColor::fixed(white(0.9), QStringLiteral("onAccentMark")))
TALVO_PALETTE_TOKEN(accentSheenStart, PaletteColor::fixed(white(0.18), QStringLiteral("accentSheenStart")))
TALVO_PALETTE_TOKEN(accentSheenEnd, PaletteColor::fixed(black(0.14), QStringLiteral("accentSheenEnd")))
TALVO_PALETTE_TOKEN(switchKnob, PaletteColor::fixed(white(1.0), QStringLiteral("switchKnob")))

TALVO_PALETTE_TOKEN(systemPurple, PaletteColor::system(PaletteColor::SystemRole::purple))
TALVO_PALETTE_TOKEN(systemMint, PaletteColor::system(PaletteColor::SystemRole::mint))
TALVO_PALETTE_TOKEN(systemBlue, PaletteColor::system(PaletteColor::SystemRole::blue))
TALVO_PALETTE_TOKEN(primary, PaletteColor::system(PaletteColor::SystemRole::primary))
TALVO_PALETTE_TOKEN(secondary, PaletteColor::system(PaletteColor::SystemRole::secondary))
TALVO_PALETTE_TOKEN(tertiary, PaletteColor::system(PaletteColor::SystemRole::tertiary))
TALVO_PALETTE_TOKEN(quaternary, PaletteColor::system(PaletteColor::SystemRole::quaternary))

#undef TALVO_PALETTE_TOKEN

PaletteColor AppPalette::ink(const PaletteColor& tint)
{
    // Compares tokens, not values. accent itself gives accentInk, but accent().withOpacity(0.5),
    // or a new dynamic colour with the same two numbers, matches none of these tests and comes
    // back unchanged.
    if (tint == accent())
        return accentInk();
    if (tint == amber())
        return amberInk();
    // systemGreen() returns success(), so this one test covers both names; orange with warning and
    // red with danger work the same way.
    if (tint == systemGreen())
        return successInk();
    if (tint == systemOrange())
        return warningInk();
    if (tint == systemRed())
        return dangerInk();
    // Inks are not among the tints tested, so applying the function twice gives the same result as
    // once. An invalid tint also passes through and stays invalid.
    return tint;
}

// Returns the shared palette tokens themselves, so the result can go straight into ink(): "deal"
// leads to accentInk and "contact" to successInk, while the purple, mint and secondary colours
// have no ink and stay as they are. Adding an opacity first would break that match.
PaletteColor AppPalette::entityColor(const QString& kind)
{
    if (kind == QLatin1String("deal"))
        return accent();
    if (kind == QLatin1String("contact"))
        return systemGreen();
    if (kind == QLatin1String("company"))
        return systemPurple();
    if (kind == QLatin1String("transcript"))
        return systemMint();
    return secondary();
}

// Of these colours only the orange of "bureaucracy" has an ink of its own, warningInk. The purple
// of "decision" is the same token as that of a "company" entity, so the two compare equal.
PaletteColor AppPalette::taskKindColor(const QString& kind)
{
    if (kind == QLatin1String("dev_task"))
        return systemBlue();
    if (kind == QLatin1String("bureaucracy"))
        return systemOrange();
    if (kind == QLatin1String("decision"))
        return systemPurple();
    return secondary();
}

} // namespace talvo::designkit
