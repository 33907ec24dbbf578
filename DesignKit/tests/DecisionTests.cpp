/*
 * Table-driven checks of the design kit's decisions: plain functions and small style objects take
 * sizes, flags, tints or a colour scheme and return metrics, rectangles and colours, which are
 * compared with literal values. Most colours go through drawn(), which resolves a palette token
 * for one scheme, so a test sees the final colour and not the token. Where an opacity passes
 * through a QColor, the comparison is made on 8-bit channels or allows one step of 1/255. The
 * digit roll at the end is different: it is a stateful item model, so its steps depend on the text
 * set before them.
 */
#include "DesignKit/Components.h"
#include "DesignKit/DigitRollModel.h"
#include "DesignKit/Interaction.h"
#include "DesignKit/Surfaces.h"

using namespace talvo::designkit;

namespace {

// Colours compared as drawn, with the fallback desktop colours.
QColor drawn(const PaletteColor& color, ColorScheme scheme = ColorScheme::light) { return color.resolve(scheme); }

} // namespace

// The height is raised to a minimum of 28, so 20, 0 and -5 are all stored as 28. Nothing is
// rounded: 33.9 stays 33.9 and still counts as regular, because the large class begins at exactly
// 34. Corner radius, font size and padding then follow from the class alone, so 34 and 44 share
// the same values.
TEST(ButtonStyle, HeightSizeClassAndMetrics)
{
    const struct {
        double height;
        double storedHeight;
        bool large;
    } cases[] = {
        {20, 28, false},     {0, 28, false}, {-5, 28, false}, {28, 28, false},
        {33.9, 33.9, false}, {34, 34, true}, {44, 44, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const DSButtonStyle style(ButtonKind::primary, c.height);
        EXPECT_EQ(style.height(), c.storedHeight);
        EXPECT_EQ(style.isLarge(), c.large);
        EXPECT_EQ(style.cornerRadius(), c.large ? 10 : 8);
        EXPECT_EQ(style.fontSize(), c.large ? 15 : 14);
        EXPECT_EQ(style.font().pixelSize(), c.large ? 15 : 14);
        EXPECT_EQ(style.horizontalPadding(), c.large ? 16 : 12);
    }
}

// The kind alone decides these properties here, as the height is fixed at 28. Secondary takes
// label, fill and border from one colour, primary, at full, 0.06 and 0.18 opacity.
TEST(ButtonStyle, KindsChooseWeightLabelFillAndBorder)
{
    const PaletteColor none;
    const struct {
        ButtonKind kind;
        QFont::Weight weight;
        QColor label;
        QColor fill;
        QColor border; // transparent: none
    } cases[] = {
        {ButtonKind::primary, QFont::DemiBold, Qt::white, QColor(69, 96, 236), Qt::transparent},
        {ButtonKind::secondary, QFont::Medium, drawn(AppPalette::primary()),
         drawn(AppPalette::primary().withOpacity(0.06)), drawn(AppPalette::primary().withOpacity(0.18))},
        {ButtonKind::destructive, QFont::DemiBold, Qt::white, QColor(215, 0, 21), Qt::transparent},
        {ButtonKind::onRecording, QFont::DemiBold, QColor(31, 46, 143), QColor(245, 247, 255), Qt::transparent},
        {ButtonKind::onRecordingSecondary, QFont::DemiBold, Qt::white, QColor::fromRgbF(1, 1, 1, 0.08f),
         QColor::fromRgbF(1, 1, 1, 0.30f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const DSButtonStyle style(c.kind, 28);
        EXPECT_EQ(style.fontWeight(), c.weight);
        EXPECT_EQ(style.font().weight(), c.weight);
        EXPECT_EQ(drawn(style.label()), c.label);
        // Compared as rgba(), 8 bits a channel, because QColor's own equality also looks at the
        // colour spec and the finer 16-bit channels, which can differ for colours that draw alike.
        EXPECT_EQ(drawn(style.fill()).rgba(), c.fill.rgba());
        // The transparent entries in the table stand for an unset token: the border must then be
        // invalid, and the next check needs that invalid token to resolve to transparent black,
        // the value of Qt::transparent.
        EXPECT_EQ(style.border().isValid(), c.border.alpha() > 0);
        EXPECT_EQ(drawn(style.border()).rgba(), QColor(c.border).rgba());
    }
}

TEST(ButtonStyle, OpacityAndScaleByEnabledAndPressed)
{
    const struct {
        bool enabled;
        bool pressed;
        double opacity;
        double scale;
    } cases[] = {
        {true, false, 1.0, 1.0},
        {true, true, 0.85, 0.97},
        {false, false, 0.5, 1.0},
        {false, true, 0.5, 0.97},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "enabled " << c.enabled << " pressed " << c.pressed);
        EXPECT_EQ(DSButtonStyle::opacity(c.enabled, c.pressed), c.opacity);
        EXPECT_EQ(DSButtonStyle::scale(c.pressed), c.scale);
    }
    EXPECT_EQ(Press::scale(true), 0.97);
    EXPECT_EQ(Press::scale(false), 1.0);
    EXPECT_EQ(Press::motion().durationMs, 160);
}

// The last bar is the smaller of 180 and the width, and the bars before it take the full width:
// three lines in 400 give 400, 400, 180, while one line in 120 gives 120. A line count of zero or
// less gives an empty list, and a negative width counts as 0 but keeps the number of bars.
TEST(TextSkeleton, BarsSpanTheWidthButTheLastStopsAt180)
{
    const struct {
        int lines;
        double width;
        QList<double> widths;
    } cases[] = {
        {0, 400, {}},         {-2, 400, {}},    {1, 400, {180}}, {1, 120, {120}}, {3, 400, {400, 400, 180}},
        {2, 150, {150, 150}}, {2, -10, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skeletonBarWidths(c.lines, c.width), c.widths) << c.lines << " lines in " << c.width;
}

// A 400 x 600 window, as the notes panel's; a control 28 x 28 at (368, 6),
// near the right edge (the glass menu's button) or at (368, 560), near the
// bottom (the footer's "…").
TEST(MenuFrame, UnderItsControlOrAboveItAndAlwaysInsideTheWindow)
{
    // The expected frames follow from a gap of 4 below or above the control and a margin of 4
    // inside the window. Under the control at (20, 40) the menu starts at 40 + 28 + 4 = 72. A menu
    // 400 high next to the control at y 280 would run from 312 to 712 below it, or start at -124
    // above it, so it is moved up to 596 - 400 = 196. With fractions, the position rounds to the
    // nearest pixel (54.8 to 55) and the size rounds up (80.4 to 81), so the content is not cut.
    const QSizeF window(400, 600);
    // The right edge, 368 + 28 = 396, is also the window's inner limit. A menu 200 wide therefore
    // lands at x 196 both when it is aligned to the trailing edge and when it is pushed in from
    // the leading one.
    const QRectF topRight(368, 6, 28, 28);
    // Below this control a menu would start at 560 + 28 + 4 = 592, only 4 short of the limit of
    // 596. It goes above instead: 560 - 4 - 150 = 406.
    const QRectF bottomRight(368, 560, 28, 28);
    const struct {
        const char* name;
        QRectF anchor;
        QSizeF natural;
        bool trailing;
        QRectF frame;
    } cases[] = {
        {"under the control, from its leading edge", QRectF(20, 40, 28, 28), {200, 120}, false, {20, 72, 200, 120}},
        {"leading from a control at the right edge: pushed inside", topRight, {200, 120}, false, {196, 38, 200, 120}},
        {"trailing: ends at the control's trailing edge", topRight, {200, 120}, true, {196, 38, 200, 120}},
        {"wider than the room left of the control: pushed, not narrowed",
         topRight,
         {380, 120},
         true,
         {16, 38, 380, 120}},
        {"wider than the window: narrowed to it", topRight, {460, 120}, true, {4, 38, 392, 120}},
        {"no room below: above the control", bottomRight, {200, 150}, true, {196, 406, 200, 150}},
        {"room on neither side: as tall as the window, scrolling",
         QRectF(20, 280, 28, 28),
         {200, 700},
         false,
         {20, 4, 200, 592}},
        {"taller than below, shorter than the window: pushed up over the control",
         QRectF(20, 280, 28, 28),
         {200, 400},
         false,
         {20, 196, 200, 400}},
        {"a point near the bottom right: above it and leftwards into the window",
         QRectF(390, 590, 0, 0),
         {200, 100},
         false,
         {196, 486, 200, 100}},
        {"fractions: whole pixels", QRectF(10.4, 20.6, 30, 30.2), {199.2, 80.4}, false, {10, 55, 200, 81}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRectF frame = menuFrame(c.anchor, c.natural, window, c.trailing);
        EXPECT_EQ(frame, c.frame);
        // The window less its margin of 4 on every side: 400 - 8 = 392 by 600 - 8 = 592.
        EXPECT_TRUE(QRectF(4, 4, 392, 592).contains(frame));
    }
}

// The two margins take 8 from each dimension, so a window 6 wide would leave -2 and one of -20
// would leave -28; the size has to stop at 0. Only the size is checked, since no position can fit
// inside such a window.
TEST(MenuFrame, AWindowSmallerThanItsMarginsGivesNoNegativeSize)
{
    for (const QSizeF window : {QSizeF(0, 0), QSizeF(6, 6), QSizeF(-20, 30)}) {
        SCOPED_TRACE(window.width());
        const QRectF frame = menuFrame(QRectF(0, 0, 10, 10), {200, 100}, window, true);
        EXPECT_GE(frame.width(), 0);
        EXPECT_GE(frame.height(), 0);
    }
}

// A tone's ink and its fill come from two different tokens: the symbol and ink use the Ink
// variant, while the fill is the base colour at 0.10.
TEST(Callout, ToneChoosesSymbolInkAndFaintFill)
{
    const struct {
        CalloutTone tone;
        const char* symbol;
        PaletteColor ink;
        PaletteColor base;
    } cases[] = {
        {CalloutTone::info, "info.circle.fill", AppPalette::accentInk(), AppPalette::accent()},
        {CalloutTone::warning, "exclamationmark.circle.fill", AppPalette::warningInk(), AppPalette::warning()},
        {CalloutTone::error, "exclamationmark.triangle.fill", AppPalette::dangerInk(), AppPalette::danger()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        const CalloutLook look = callout(c.tone);
        EXPECT_EQ(look.symbol, QString::fromUtf8(c.symbol));
        EXPECT_EQ(look.ink, c.ink);
        // The fill is resolved in both schemes, as a token can match in one and differ in the
        // other.
        for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark})
            EXPECT_EQ(drawn(look.fill, scheme).rgba(), drawn(c.base.withOpacity(0.10), scheme).rgba());
    }
}

// A palette tint such as accent is paired with an ink of its own. A colour from outside the
// palette has no such partner and serves as its own ink, while the fill is the tint at 0.12 in
// both cases.
TEST(StatusCapsule, TextInTheTintsInkOnTheTintAtLowOpacity)
{
    const PaletteColor outside = PaletteColor::plain(QColor(10, 120, 90));
    const TintLook accent = statusCapsule(AppPalette::accent());
    EXPECT_EQ(accent.ink, AppPalette::accentInk());
    EXPECT_EQ(drawn(accent.fill).rgba(), drawn(AppPalette::accent().withOpacity(0.12)).rgba());
    const TintLook plain = statusCapsule(outside);
    EXPECT_EQ(plain.ink, outside);
    EXPECT_NEAR(drawn(plain.fill).alphaF(), 0.12, 1.0 / 255);
}

TEST(Surfaces, CardSurfaceByTintAndReduceTransparency)
{
    const DesktopColors desktop = DesktopColors::fallback(ColorScheme::light);
    // Tokens are resolved against the same desktop colours that the expected values are read from,
    // so the fill can be compared with underPage and window directly.
    const auto color = [&](const PaletteColor& token) { return token.resolve(ColorScheme::light, desktop).rgba(); };
    for (bool reduceTransparency : {false, true}) {
        for (bool tinted : {false, true}) {
            SCOPED_TRACE(testing::Message() << "reduce transparency " << reduceTransparency << " tinted " << tinted);
            // A default-constructed token means no tint: the card then has no wash, and its border
            // falls back to primary.
            const PaletteColor tint = tinted ? AppPalette::systemGreen() : PaletteColor();
            const CardSurfaceLook look = cardSurface(tint, reduceTransparency);
            if (reduceTransparency) {
                EXPECT_EQ(color(look.fill), desktop.underPage.rgba());
            } else {
                QColor material = desktop.window;
                material.setAlphaF(float(regularMaterialOpacity));
                EXPECT_EQ(color(look.fill), material.rgba());
            }
            // The wash colours are compared only when there is a tint; without one, hasWash being
            // false is all that is required.
            EXPECT_EQ(look.hasWash, tinted);
            if (tinted) {
                EXPECT_EQ(color(look.washStart), color(tint.withOpacity(0.16)));
                EXPECT_EQ(color(look.washEnd), color(tint.withOpacity(0.03)));
            }
            const PaletteColor borderBase = tinted ? tint : AppPalette::primary();
            EXPECT_EQ(color(look.border), color(borderBase.withOpacity(0.18)));
            EXPECT_EQ(look.borderWidth, 1);
        }
    }
    const BorderedFill chrome = cardChrome();
    EXPECT_EQ(color(chrome.fill), color(AppPalette::quaternary().withOpacity(0.3)));
    EXPECT_EQ(color(chrome.border), color(AppPalette::quaternary()));
}

// All 36 combinations are run, because any one of three conditions makes the panel solid: reduced
// transparency, the opaque flag or the full level. Solid overrides the level's own opacity, so a
// clear panel in the dark scheme goes from 0.66 to 1.0.
TEST(Surfaces, PanelGlassForEveryLevelSchemeAndSetting)
{
    using Level = DS::PanelGlass::Level;
    for (Level level : {Level::full, Level::glass, Level::clear}) {
        for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark, ColorScheme::noPreference}) {
            for (bool reduceTransparency : {false, true}) {
                for (bool opaque : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << "level " << int(level) << " scheme " << int(scheme) << " reduce transparency "
                                 << reduceTransparency << " opaque " << opaque);
                    const PanelGlassLook look = panelGlass(level, scheme, reduceTransparency, opaque);
                    // Only dark selects the dark values, so noPreference is expected to look like
                    // light.
                    const bool dark = scheme == ColorScheme::dark;
                    const bool solid = reduceTransparency || opaque || level == Level::full;
                    const double opacity = solid ? 1.0
                        : level == Level::glass  ? (dark ? 0.78 : 0.74)
                                                 : (dark ? 0.66 : 0.58);
                    EXPECT_EQ(look.solid, solid);
                    EXPECT_EQ(look.behindWindow, !solid);
                    EXPECT_DOUBLE_EQ(look.surfaceOpacity, opacity);
                    const QColor surface = drawn(look.surface, scheme);
                    EXPECT_EQ(surface.rgb(), dark ? QColor(23, 27, 54).rgb() : QColor(Qt::white).rgb());
                    // The look's own opacity is a double and is compared as such; once inside a
                    // QColor it has been stored more coarsely, hence the tolerance here.
                    EXPECT_NEAR(surface.alphaF(), opacity, 1.0 / 255);
                    const QColor border = drawn(look.border, scheme);
                    if (solid) {
                        EXPECT_EQ(border.rgba(), drawn(AppPalette::primary().withOpacity(0.14), scheme).rgba());
                    } else {
                        EXPECT_EQ(border.rgb(), QColor(Qt::white).rgb());
                        EXPECT_NEAR(border.alphaF(), dark ? 0.22 : 0.6, 1.0 / 255);
                    }
                }
            }
        }
    }
}

TEST(HeroComponents, CapsuleSurfaceVeilAndEyebrow)
{
    const struct {
        bool prominent;
        double fill;
        double border;
    } capsules[] = {{true, 0.22, 0.42}, {false, 0.13, 0.22}};
    for (const auto& c : capsules) {
        const HeroCapsuleLook look = heroCapsuleSurface(c.prominent);
        EXPECT_EQ(drawn(look.fill).rgb(), QColor(Qt::white).rgb());
        EXPECT_NEAR(drawn(look.fill).alphaF(), c.fill, 1.0 / 255) << c.prominent;
        EXPECT_NEAR(drawn(look.border).alphaF(), c.border, 1.0 / 255) << c.prominent;
    }
    const VeiledSectionLook veil = veiledSection(AppPalette::amber());
    EXPECT_NEAR(drawn(veil.washStart).alphaF(), 0.12, 1.0 / 255);
    EXPECT_NEAR(drawn(veil.washEnd).alphaF(), 0.02, 1.0 / 255);
    EXPECT_NEAR(drawn(veil.border).alphaF(), 0.16, 1.0 / 255);
    // rgb() leaves the alpha out, so this checks that the border keeps amber's hue whatever its
    // opacity.
    EXPECT_EQ(drawn(veil.border).rgb(), QColor(233, 160, 63).rgb());

    const QFont eyebrow = EyebrowMetrics::font();
    EXPECT_EQ(eyebrow.capitalization(), QFont::AllUppercase);
    // Kept in 1/64 of a pixel.
    EXPECT_NEAR(eyebrow.letterSpacing(), 1.2, 1.0 / 64);
    EXPECT_EQ(eyebrow.letterSpacingType(), QFont::AbsoluteSpacing);
    EXPECT_EQ(eyebrow.pixelSize(), 12);
    EXPECT_EQ(eyebrow.weight(), QFont::Bold);
    EXPECT_EQ(KpiPillMetrics::valueFont().pixelSize(), 19);
    EXPECT_EQ(KpiPillMetrics::valueFont().weight(), QFont::Bold);
    EXPECT_EQ(CapsuleMetrics::font().pixelSize(), 13);
    EXPECT_EQ(CapsuleMetrics::font().weight(), QFont::Medium);
    EXPECT_EQ(HeroSurfaceLook::foreground(), DS::onRecordingInk());
}

TEST(Interaction, ShimmerBandCrossesTheContentOncePerSweep)
{
    const double width = 200;
    EXPECT_EQ(Shimmer::bandWidth(width), 120);
    // At phase −1 the band lies wholly before the leading edge, at 1 wholly
    // after the trailing one; at 0 it is centred.
    EXPECT_LE(Shimmer::bandX(width, -1) + Shimmer::bandWidth(width), 0);
    EXPECT_GE(Shimmer::bandX(width, 1), width);
    // Centred: (200 - 120) / 2 = 40. One unit of phase moves the band by 200 + 120 = 320, so 0.5
    // adds 160, phase -1 puts it at -280 with its end at -160, and phase 1 puts it at 360, past
    // the width of 200.
    EXPECT_EQ(Shimmer::bandX(width, 0), 40);
    EXPECT_EQ(Shimmer::bandX(width, 0.5), 40 + 160);
    // Of the four combinations, only a true first argument with a false second one shows the band.
    EXPECT_TRUE(Shimmer::shows(true, false));
    EXPECT_FALSE(Shimmer::shows(true, true));
    EXPECT_FALSE(Shimmer::shows(false, false));
    EXPECT_FALSE(Shimmer::shows(false, true));
    EXPECT_EQ(Shimmer::sweepMs, 1400);
    // White, at 0.3 in the middle and clear at the edges: the gradient blends
    // white towards white, never towards a clear black.
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        EXPECT_EQ(Shimmer::bandPeak().resolve(scheme), QColor::fromRgbF(1, 1, 1, 0.3f));
        EXPECT_EQ(Shimmer::bandEdge().resolve(scheme), QColor::fromRgbF(1, 1, 1, 0));
    }
}

TEST(Interaction, HoverFadesUnlessMotionIsReduced)
{
    const BorderedFill look = Hover::look(AppPalette::systemBlue());
    EXPECT_EQ(drawn(look.fill).rgba(), drawn(AppPalette::systemBlue().withOpacity(0.10)).rgba());
    EXPECT_EQ(drawn(look.border).rgba(), drawn(AppPalette::systemBlue().withOpacity(0.22)).rgba());
    EXPECT_EQ(Hover::fadeMs(false), 180);
    // A duration of 0 makes the change immediate; the hover look itself takes no motion setting.
    EXPECT_EQ(Hover::fadeMs(true), 0);
}

// Cells are matched from the right, so that units stay units when a figure gains or loses digits.
// The signals are recorded to show which rows the model touches, not just its final content.
TEST(DigitRoll, DigitsKeepOneWidthAndNewCellsEnterFromTheFront)
{
    DigitRollModel model;
    model.setFont(KpiPillMetrics::valueFont());
    QList<std::pair<int, int>> inserted;
    QList<int> changed;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        inserted.append({first, last});
    });
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& topLeft, const QModelIndex&) { changed.append(topLeft.row()); });
    const auto cell = [&](int row, int role) { return model.data(model.index(row), role); };

    model.setText(QStringLiteral("9"));
    // An assertion that stops the test, since the reads below need the row to exist.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_FALSE(cell(0, DigitRollModel::EnteringRole).toBool()) << "the first figure stands";
    const double oneDigit = model.width();

    // Drops what the first figure signalled, so that the lists hold only the step from "9" to
    // "10".
    changed.clear();
    inserted.clear();
    model.setText(QStringLiteral("10"));
    ASSERT_EQ(model.rowCount(), 2);
    // "1" is new, in front; the "9" cell became "0".
    EXPECT_EQ(inserted, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(cell(0, DigitRollModel::CharacterRole).toString(), QStringLiteral("1"));
    EXPECT_TRUE(cell(0, DigitRollModel::EnteringRole).toBool());
    EXPECT_EQ(cell(1, DigitRollModel::CharacterRole).toString(), QStringLiteral("0"));
    // Exactly one change, for row 1: the inserted row 0 must not be reported as changed too.
    EXPECT_EQ(changed, QList<int>{1});
    EXPECT_DOUBLE_EQ(model.width(), 2 * oneDigit);

    // Every figure of two digits is equally wide.
    for (const char* figure : {"11", "88", "47", "10"}) {
        model.setText(QString::fromLatin1(figure));
        EXPECT_DOUBLE_EQ(model.width(), 2 * oneDigit) << figure;
    }

    // Shrinking drops cells from the front and keeps the rest.
    model.setText(QStringLiteral("€ 1.250"));
    // Seven cells become three: the four in front go, and "250" stays in the cells it already had.
    model.setText(QStringLiteral("250"));
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(0, DigitRollModel::CharacterRole).toString(), QStringLiteral("2"));
    // Non-digits keep their own width.
    model.setText(QStringLiteral("1.1"));
    EXPECT_FALSE(cell(1, DigitRollModel::DigitRole).toBool());
    EXPECT_LT(cell(1, DigitRollModel::CellWidthRole).toDouble(), oneDigit);
    model.setText(QString());
    EXPECT_EQ(model.rowCount(), 0);
    // Empty text leaves no cells, and the width must return to exactly 0 and not keep the last
    // figure's.
    EXPECT_EQ(model.width(), 0);
}
