/*
 * Checks that palette tokens turn into the right drawable colours. A test takes a token from
 * AppPalette or DS, passes it a colour scheme and sometimes a set of desktop colours through
 * resolve(), and compares the QColor that comes back. Tables hold the expected values, and loops
 * run their rows through the schemes listed in allSchemes, with a trace that names the failing
 * row. Later tests cover what the drawing relies on: which desktop colours serve which scheme,
 * when two tokens count as equal, and how tints, entity kinds and task kinds are mapped to tokens.
 */
#include "ColorPrinting.h"
#include "DesignKit/DS.h"
#include "DesignKit/Palette.h"

#include <ostream>

using namespace talvo::designkit;

namespace {

// noPreference is listed beside the two real appearances so that the loops also cover a desktop
// that states no choice; it has to resolve as light does.
const ColorScheme allSchemes[] = {ColorScheme::light, ColorScheme::dark, ColorScheme::noPreference};

// Gives the scheme a readable form for the failure traces. The switch has no default and returns
// for the three known values, so the question mark is reached only by a value outside them.
const char* schemeName(ColorScheme scheme)
{
    switch (scheme) {
    case ColorScheme::light:
        return "light";
    case ColorScheme::dark:
        return "dark";
    case ColorScheme::noPreference:
        return "no preference";
    }
    return "?";
}

// Unpacks a 0xRRGGBB number by shifting and masking: 0x171B36 gives 0x17, 0x1B and 0x36, which is
// 23, 27, 54. Bits above the lowest 24 are masked away, so opacity has to come through the second
// argument, as the nightSelection row does with 0.26.
QColor hex(quint32 value, double alpha = 1.0)
{
    QColor color(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
    color.setAlphaF(float(alpha));
    return color;
}

} // namespace

// The token's kind is checked along with its colours, so a token that happened to draw the right
// values but was built as a fixed or system colour would still fail.
TEST(PaletteColors, DynamicColoursTakeTheirDarkValueOnlyInTheDarkAppearance)
{
    // The two numbers in a row are the light and then the dark value. The last row builds a token
    // on the spot, which shows that the pair given to dynamic() is enough to get this behaviour.
    const struct {
        const char* name;
        PaletteColor color;
        quint32 light;
        quint32 dark;
    } cases[] = {
        {"accent", AppPalette::accent(), 0x4F6EF7, 0x6B8AFA},
        {"accentInk", AppPalette::accentInk(), 0x3B4CC8, 0x94AAFC},
        {"focusRing", AppPalette::focusRing(), 0x3B4CC8, 0x8AA2FB},
        {"amberInk", AppPalette::amberInk(), 0x8A5300, 0xF0B24E},
        {"successInk", AppPalette::successInk(), 0x0F6B48, 0x34C77B},
        {"warningInk", AppPalette::warningInk(), 0x8A5000, 0xE8A33A},
        {"dangerInk", AppPalette::dangerInk(), 0xB30006, 0xFF8577},
        {"panelSurfaceColor", DS::panelSurfaceColor(), 0xFFFFFF, 0x171B36},
        {"made anew", AppPalette::dynamic(0x123456, 0xABCDEF), 0x123456, 0xABCDEF},
    };
    for (const auto& c : cases) {
        for (ColorScheme scheme : allSchemes) {
            SCOPED_TRACE(std::string(c.name) + " in " + schemeName(scheme));
            EXPECT_EQ(c.color.kind(), PaletteColor::Kind::dynamic);
            // Only dark picks the second value; light and noPreference share the first. For accent
            // that means 0x4F6EF7 twice and 0x6B8AFA once.
            EXPECT_EQ(c.color.resolve(scheme), hex(scheme == ColorScheme::dark ? c.dark : c.light));
        }
    }
    // In the dark appearance the ink is lighter than the accent: text on dark.
    EXPECT_GT(AppPalette::accentInk().resolve(ColorScheme::dark).lightnessF(),
              AppPalette::accent().resolve(ColorScheme::dark).lightnessF());
    // A full dark panel: sRGB 23, 27, 54.
    EXPECT_EQ(DS::panelSurfaceColor().resolve(ColorScheme::dark), QColor(23, 27, 54));
}

TEST(PaletteColors, FixedColoursAreTheSameInEveryAppearance)
{
    // The expected value is a single QColor because the scheme must make no difference. Most rows
    // are white or black at some opacity, so for them the alpha is what tells one token from the
    // next.
    const struct {
        const char* name;
        PaletteColor color;
        QColor value;
    } cases[] = {
        {"accentDeep", AppPalette::accentDeep(), QColor(69, 96, 236)},
        {"amber", AppPalette::amber(), QColor(233, 160, 63)},
        {"destructiveFill", AppPalette::destructiveFill(), QColor(215, 0, 21)},
        {"nightBackground", AppPalette::nightBackground(), QColor::fromRgbF(0.075f, 0.085f, 0.16f)},
        {"nightSurface", AppPalette::nightSurface(), QColor::fromRgbF(0.115f, 0.125f, 0.21f)},
        {"nightInk", AppPalette::nightInk(), QColor(255, 255, 255)},
        {"nightInkSecondary", AppPalette::nightInkSecondary(), QColor::fromRgbF(1, 1, 1, 0.65f)},
        {"nightInkTertiary", AppPalette::nightInkTertiary(), QColor::fromRgbF(1, 1, 1, 0.58f)},
        {"nightFill", AppPalette::nightFill(), QColor::fromRgbF(1, 1, 1, 0.10f)},
        {"nightFillSubtle", AppPalette::nightFillSubtle(), QColor::fromRgbF(1, 1, 1, 0.07f)},
        {"nightSelection", AppPalette::nightSelection(), hex(0x6B8AFA, 0.26)},
        {"nightInkLead", AppPalette::nightInkLead(), QColor::fromRgbF(1, 1, 1, 0.78f)},
        {"nightInkSubtitle", AppPalette::nightInkSubtitle(), QColor::fromRgbF(1, 1, 1, 0.75f)},
        {"nightInkQuiet", AppPalette::nightInkQuiet(), QColor::fromRgbF(1, 1, 1, 0.72f)},
        {"nightInkDetail", AppPalette::nightInkDetail(), QColor::fromRgbF(1, 1, 1, 0.7f)},
        {"nightInkEyebrow", AppPalette::nightInkEyebrow(), QColor::fromRgbF(1, 1, 1, 0.6f)},
        {"nightSymbol", AppPalette::nightSymbol(), QColor::fromRgbF(1, 1, 1, 0.9f)},
        {"nightRowFill", AppPalette::nightRowFill(), QColor::fromRgbF(1, 1, 1, 0.08f)},
        {"nightRowFillSelected", AppPalette::nightRowFillSelected(), QColor::fromRgbF(1, 1, 1, 0.18f)},
        {"nightBorder", AppPalette::nightBorder(), QColor::fromRgbF(1, 1, 1, 0.14f)},
        {"nightBorderSelected", AppPalette::nightBorderSelected(), QColor::fromRgbF(1, 1, 1, 0.55f)},
        {"nightRadioRing", AppPalette::nightRadioRing(), QColor::fromRgbF(1, 1, 1, 0.5f)},
        {"nightStepReached", AppPalette::nightStepReached(), QColor::fromRgbF(1, 1, 1, 0.95f)},
        {"nightStepAhead", AppPalette::nightStepAhead(), QColor::fromRgbF(1, 1, 1, 0.12f)},
        {"nightStepAheadBorder", AppPalette::nightStepAheadBorder(), QColor::fromRgbF(1, 1, 1, 0.4f)},
        {"nightTrack", AppPalette::nightTrack(), QColor::fromRgbF(1, 1, 1, 0.2f)},
        {"nightPlane", AppPalette::nightPlane(), QColor::fromRgbF(0, 0, 0, 0.25f)},
        {"nightPlaneSolid", AppPalette::nightPlaneSolid(), QColor::fromRgbF(0, 0, 0, 0.6f)},
        {"nightPlaneBorder", AppPalette::nightPlaneBorder(), QColor::fromRgbF(1, 1, 1, 0.18f)},
        {"nightScrim", AppPalette::nightScrim(), QColor::fromRgbF(0, 0, 0, 0.45f)},
        {"scrim", AppPalette::scrim(), QColor::fromRgbF(0, 0, 0, 0.25f)},
        {"onAccentInk", AppPalette::onAccentInk(), QColor(255, 255, 255)},
        {"onAccentMark", AppPalette::onAccentMark(), QColor::fromRgbF(1, 1, 1, 0.9f)},
        {"accentSheenStart", AppPalette::accentSheenStart(), QColor::fromRgbF(1, 1, 1, 0.18f)},
        {"accentSheenEnd", AppPalette::accentSheenEnd(), QColor::fromRgbF(0, 0, 0, 0.14f)},
        {"switchKnob", AppPalette::switchKnob(), QColor(255, 255, 255)},
        {"heroBlue", DS::heroBlue(), QColor(64, 97, 224)},
        {"heroBlueDeep", DS::heroBlueDeep(), QColor(36, 56, 173)},
        {"onRecordingInk", DS::onRecordingInk(), QColor(255, 255, 255)},
        {"onRecordingInkSecondary", DS::onRecordingInkSecondary(), QColor::fromRgbF(1, 1, 1, 0.92f)},
        {"onRecordingFill", DS::onRecordingFill(), QColor::fromRgbF(1, 1, 1, 0.08f)},
        {"onRecordingButtonFill", DS::onRecordingButtonFill(), QColor(245, 247, 255)},
        {"onRecordingButtonInk", DS::onRecordingButtonInk(), QColor(31, 46, 143)},
    };
    for (const auto& c : cases) {
        for (ColorScheme scheme : allSchemes) {
            SCOPED_TRACE(std::string(c.name) + " in " + schemeName(scheme));
            // Colour and opacity are compared separately. rgb() yields 8-bit channels and leaves
            // the alpha out, so finer rounding in values built from floats does not matter.
            const QColor resolved = c.color.resolve(scheme);
            EXPECT_EQ(resolved.rgb(), c.value.rgb());
            // One 8-bit step, about 0.004, is allowed for the alpha. That is still narrow enough
            // to tell close neighbours apart, such as 0.70 and 0.72.
            EXPECT_NEAR(resolved.alphaF(), c.value.alphaF(), 1.0 / 255);
        }
    }
    EXPECT_EQ(DS::heroGradient().topLeading, DS::heroBlue());
    EXPECT_EQ(DS::heroGradient().bottomTrailing, DS::heroBlueDeep());
}

TEST(PaletteColors, SystemColoursFollowTheAppearance)
{
    // The braces make a temporary list that lives as long as the loop, so the colours can be held
    // by reference.
    for (const PaletteColor& color : {AppPalette::success(), AppPalette::warning(), AppPalette::danger(),
                                      AppPalette::systemPurple(), AppPalette::systemMint(), AppPalette::systemBlue()}) {
        SCOPED_TRACE(color.name().toStdString());
        EXPECT_EQ(color.kind(), PaletteColor::Kind::system);
        // No exact values are pinned for system colours. What must hold is that light and dark
        // differ and that a missing preference reads as light.
        EXPECT_NE(color.resolve(ColorScheme::light), color.resolve(ColorScheme::dark));
        EXPECT_EQ(color.resolve(ColorScheme::noPreference), color.resolve(ColorScheme::light));
    }
    // These pairs have to be the same token under two names, not merely the same colour. The ink
    // mapping is tested with the system names, and it tells tokens apart even when their values
    // agree.
    EXPECT_EQ(AppPalette::systemGreen(), AppPalette::success());
    EXPECT_EQ(AppPalette::systemOrange(), AppPalette::warning());
    EXPECT_EQ(AppPalette::systemRed(), AppPalette::danger());
}

TEST(PaletteColors, TextStylesAreTheTextColourAtFixedAlphas)
{
    // The four colours differ from one another, so a background that resolved to the wrong one
    // would show. The text colour also has three different channels, which would reveal a swapped
    // pair.
    const DesktopColors desktop{QColor(240, 240, 240), QColor(230, 230, 230), QColor(255, 255, 255),
                                QColor(20, 30, 40)};
    // The last row shows that opacities multiply: quaternary already has 0.1, and 0.3 of that is
    // 0.03. If withOpacity replaced the alpha, the result would be 0.3.
    const struct {
        PaletteColor color;
        double alpha;
    } cases[] = {
        {AppPalette::primary(), 0.85},
        {AppPalette::secondary(), 0.62},
        {AppPalette::tertiary(), 0.56},
        {AppPalette::quaternary(), 0.1},
        {AppPalette::quaternary().withOpacity(0.3), 0.03},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alpha);
        const QColor resolved = c.color.resolve(ColorScheme::light, desktop);
        EXPECT_EQ(resolved.rgb(), QColor(20, 30, 40).rgb());
        EXPECT_NEAR(resolved.alphaF(), c.alpha, 1.0 / 255);
    }
    // Unlike the text styles, the backgrounds take the desktop's colours as they are, so the whole
    // QColor is compared, alpha included.
    EXPECT_EQ(AppPalette::windowBackground().resolve(ColorScheme::light, desktop), desktop.window);
    EXPECT_EQ(AppPalette::underPageBackground().resolve(ColorScheme::light, desktop), desktop.underPage);
    EXPECT_EQ(AppPalette::controlBackground().resolve(ColorScheme::light, desktop), desktop.control);
}

// A view that names a tint draws exactly what it drew with the opacity written
// out, in every appearance and on any desktop palette.
TEST(PaletteColors, NamedTintsDrawTheirBaseAtTheirOpacity)
{
    // A dark desktop with nearly white text, so the tints based on primary or secondary are also
    // compared with a text colour unlike the usual dark one.
    const DesktopColors desktop{QColor(40, 40, 46), QColor(30, 30, 34), QColor(52, 52, 58), QColor(250, 250, 250)};
    const struct {
        const char* name;
        // A pointer to the function rather than its result, so that the loop can call it twice and
        // see whether both calls hand out the same token.
        PaletteColor (*tint)();
        PaletteColor base;
        double opacity;
    } cases[] = {
        {"hoverFill", &AppPalette::hoverFill, AppPalette::primary(), 0.06},
        {"cardFill", &AppPalette::cardFill, AppPalette::primary(), 0.04},
        {"hairline", &AppPalette::hairline, AppPalette::primary(), 0.1},
        {"divider", &AppPalette::divider, AppPalette::primary(), 0.12},
        {"cardBorder", &AppPalette::cardBorder, AppPalette::primary(), 0.08},
        {"popupBorder", &AppPalette::popupBorder, AppPalette::primary(), 0.14},
        {"accentTint", &AppPalette::accentTint, AppPalette::accent(), 0.12},
        {"activeFill", &AppPalette::activeFill, AppPalette::accent(), 0.14},
        {"controlBorder", &AppPalette::controlBorder, AppPalette::primary(), 0.18},
        {"trackFill", &AppPalette::trackFill, AppPalette::primary(), 0.15},
        {"textSelection", &AppPalette::textSelection, AppPalette::accent(), 0.35},
        {"warningFill", &AppPalette::warningFill, AppPalette::warning(), 0.1},
        {"dangerFill", &AppPalette::dangerFill, AppPalette::danger(), 0.1},
        {"fieldSelection", &AppPalette::fieldSelection, AppPalette::accent(), 0.5},
        {"successFill", &AppPalette::successFill, AppPalette::success(), 0.1},
        {"accentWash", &AppPalette::accentWash, AppPalette::accent(), 0.06},
        {"accentFill", &AppPalette::accentFill, AppPalette::accent(), 0.1},
        {"accentBorder", &AppPalette::accentBorder, AppPalette::accent(), 0.3},
        {"accentOutline", &AppPalette::accentOutline, AppPalette::accent(), 0.5},
        {"inputBorder", &AppPalette::inputBorder, AppPalette::secondary(), 0.2},
        {"inputFocusRing", &AppPalette::inputFocusRing, AppPalette::accent(), 0.65},
        {"pendingLine", &AppPalette::pendingLine, AppPalette::secondary(), 0.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PaletteColor tint = c.tint();
        // A colour made again from the same values is not equal to the token, so equality here
        // says more than that both calls draw alike.
        EXPECT_EQ(tint, c.tint()) << "one token, made once";
        for (ColorScheme scheme : allSchemes) {
            SCOPED_TRACE(schemeName(scheme));
            // Both sides go through the same steps, so they must match exactly and need no
            // tolerance. For hoverFill both come to 0.85 × 0.06, about 0.051, of the text colour.
            EXPECT_EQ(tint.resolve(scheme), c.base.withOpacity(c.opacity).resolve(scheme));
            EXPECT_EQ(tint.resolve(scheme, desktop), c.base.withOpacity(c.opacity).resolve(scheme, desktop));
        }
    }
}

TEST(PaletteColors, DesktopPaletteServesOnlyTheSchemeItMatches)
{
    const QColor lightWindow(239, 239, 239);
    const QColor base(255, 255, 255);
    const QColor black(0, 0, 0);
    // The last three arguments are the desktop's window, base and text colours. They come back as
    // window, control and text, while underPage is not passed in and has to be derived.
    const DesktopColors forLight = DesktopColors::forScheme(ColorScheme::light, lightWindow, base, black);
    EXPECT_EQ(forLight.window, lightWindow);
    EXPECT_EQ(forLight.text, black);
    EXPECT_EQ(forLight.control, base);
    // A shade deeper than the window.
    EXPECT_LT(forLight.underPage.lightness(), lightWindow.lightness());
    // Having no preference counts as light, so a light desktop palette is used and not replaced by
    // the fallback.
    EXPECT_EQ(DesktopColors::forScheme(ColorScheme::noPreference, lightWindow, base, black), forLight);
    // A light desktop palette cannot draw the dark appearance: black text on
    // a dark view would be unreadable.
    const DesktopColors forDark = DesktopColors::forScheme(ColorScheme::dark, lightWindow, base, black);
    // The palette is replaced as a whole. Keeping some desktop colours and swapping others could
    // again put dark text on a dark background.
    EXPECT_EQ(forDark, DesktopColors::fallback(ColorScheme::dark));
    EXPECT_TRUE(isDarkColor(forDark.window));
    EXPECT_FALSE(isDarkColor(forDark.text));
    // And the other way round.
    const QColor darkWindow(40, 40, 46);
    // The window at 40, 40, 46 is dark, so it suits the dark scheme and is passed through
    // unchanged.
    EXPECT_EQ(DesktopColors::forScheme(ColorScheme::dark, darkWindow, QColor(30, 30, 30), QColor(250, 250, 250)).window,
              darkWindow);
    EXPECT_EQ(DesktopColors::forScheme(ColorScheme::light, darkWindow, QColor(30, 30, 30), QColor(250, 250, 250)),
              DesktopColors::fallback(ColorScheme::light));
}

// Equality goes by the token and not by what it draws. Code that looks a token up, as ink() does,
// depends on this.
TEST(PaletteColors, TokensAreEqualOnlyToThemselves)
{
    EXPECT_EQ(AppPalette::accent(), AppPalette::accent());
    EXPECT_NE(AppPalette::accent(), AppPalette::dynamic(0x4F6EF7, 0x6B8AFA));
    // Even an opacity of 1.0, which changes nothing on screen, gives a token different from its
    // base.
    EXPECT_NE(AppPalette::accent(), AppPalette::accent().withOpacity(1.0));
    EXPECT_NE(AppPalette::amber(), PaletteColor::fixed(QColor(233, 160, 63)));
    // A default-made colour stands for no colour. Two of them are equal, they resolve to full
    // transparency, and applying an opacity does not make them valid.
    EXPECT_FALSE(PaletteColor().isValid());
    EXPECT_EQ(PaletteColor(), PaletteColor());
    EXPECT_EQ(PaletteColor().resolve(ColorScheme::light).alpha(), 0);
    EXPECT_FALSE(PaletteColor().withOpacity(0.5).isValid());
}

TEST(PaletteInk, MapsTheFiveTintsAndReturnsEveryOtherColourUnchanged)
{
    // These three are made once and used on both sides of their rows, so a row compares a colour
    // with itself and not with a second one made from the same values.
    const PaletteColor plainBlue = PaletteColor::plain(QColor(Qt::blue));
    const PaletteColor madeAnew = AppPalette::dynamic(0x4F6EF7, 0x6B8AFA);
    const PaletteColor faintAccent = AppPalette::accent().withOpacity(0.5);
    const struct {
        const char* name;
        PaletteColor tint;
        PaletteColor ink;
    } cases[] = {
        {"accent", AppPalette::accent(), AppPalette::accentInk()},
        {"amber", AppPalette::amber(), AppPalette::amberInk()},
        {"green", AppPalette::systemGreen(), AppPalette::successInk()},
        {"orange", AppPalette::systemOrange(), AppPalette::warningInk()},
        {"red", AppPalette::systemRed(), AppPalette::dangerInk()},
        {"system blue", AppPalette::systemBlue(), AppPalette::systemBlue()},
        {"secondary", AppPalette::secondary(), AppPalette::secondary()},
        {"accent made anew from its values", madeAnew, madeAnew},
        {"plain colour", plainBlue, plainBlue},
        {"accent at an opacity", faintAccent, faintAccent},
        {"no colour", PaletteColor(), PaletteColor()},
    };
    // Five tokens have an ink of their own. The remaining rows must come back as they went in,
    // including the accent at half opacity and the empty colour.
    for (const auto& c : cases)
        EXPECT_EQ(AppPalette::ink(c.tint), c.ink) << c.name;
    // Made anew, the accent draws as the accent but keeps its own ink.
    EXPECT_EQ(madeAnew.resolve(ColorScheme::light), AppPalette::accent().resolve(ColorScheme::light));
    // In light, the copy stays at 0x4F6EF7 while the real accent's ink is 0x3B4CC8. The lookup
    // must therefore not go by the drawn value.
    EXPECT_NE(AppPalette::ink(madeAnew).resolve(ColorScheme::light),
              AppPalette::accentInk().resolve(ColorScheme::light));
}

TEST(PaletteKinds, EntityAndTaskKindsCompareExactly)
{
    // The rows that expect secondary are near misses: another case, a trailing space, a cut-off or
    // longer word, and the empty string. They would catch a lookup that ignores case, trims, or
    // matches on a prefix.
    const struct {
        const char* kind;
        PaletteColor colour;
    } entities[] = {
        {"deal", AppPalette::accent()},          {"contact", AppPalette::systemGreen()},
        {"company", AppPalette::systemPurple()}, {"transcript", AppPalette::systemMint()},
        {"Deal", AppPalette::secondary()},       {"", AppPalette::secondary()},
        {"dea", AppPalette::secondary()},        {"deal ", AppPalette::secondary()},
        {"contacts", AppPalette::secondary()},
    };
    // The quotes around the kind in the message make a trailing space or an empty string visible
    // when a row fails.
    for (const auto& c : entities)
        EXPECT_EQ(AppPalette::entityColor(QString::fromUtf8(c.kind)), c.colour) << '"' << c.kind << '"';

    // The same rule for tasks: "dev" is only the start of "dev_task", and "DEV_TASK" differs only
    // in case, yet both fall back to secondary.
    const struct {
        const char* kind;
        PaletteColor colour;
    } tasks[] = {
        {"dev_task", AppPalette::systemBlue()},
        {"bureaucracy", AppPalette::systemOrange()},
        {"decision", AppPalette::systemPurple()},
        {"dev", AppPalette::secondary()},
        {"Decision", AppPalette::secondary()},
        {"DEV_TASK", AppPalette::secondary()},
        {"", AppPalette::secondary()},
    };
    for (const auto& c : tasks)
        EXPECT_EQ(AppPalette::taskKindColor(QString::fromUtf8(c.kind)), c.colour) << '"' << c.kind << '"';
}
