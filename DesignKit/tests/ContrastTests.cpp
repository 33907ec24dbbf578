// Every text colour of the palette against what it is drawn on, computed as
// the contrast ratio of the two colours as a viewer sees them (translucent
// inks and fills blended over what lies beneath): at least 4.5:1, light and
// dark, over the desktop colours our own fallback palette draws.

#include "DesignKit/Components.h"
#include "DesignKit/DS.h"
#include "DesignKit/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace talvo::designkit;

namespace {

// `top` as seen over an opaque `bottom`.
QColor over(const QColor& top, const QColor& bottom)
{
    const double alpha = top.alphaF();
    const auto channel = [&](double a, double b) { return a * alpha + b * (1 - alpha); };
    return QColor::fromRgbF(float(channel(top.redF(), bottom.redF())), float(channel(top.greenF(), bottom.greenF())),
                            float(channel(top.blueF(), bottom.blueF())));
}

double relativeLuminance(const QColor& color)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

double contrastRatio(const QColor& one, const QColor& other)
{
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

struct Pair {
    std::string name;
    PaletteColor ink;
    // From the bottom up: the first is opaque, the others may be translucent.
    std::vector<PaletteColor> layers;
    // Drawn only where a view turns dark whatever the app's appearance.
    bool onlyDark = false;
};

PaletteColor white() { return DS::onRecordingInk(); }

std::vector<Pair> textPairs()
{
    std::vector<Pair> pairs;
    const std::vector<std::pair<std::string, PaletteColor>> grounds{
        {"window", AppPalette::windowBackground()},
        {"under page", AppPalette::underPageBackground()},
        {"control", AppPalette::controlBackground()},
    };
    const std::vector<std::pair<std::string, PaletteColor>> inks{
        {"primary", AppPalette::primary()},        {"secondary", AppPalette::secondary()},
        {"tertiary", AppPalette::tertiary()},      {"accent ink", AppPalette::accentInk()},
        {"amber ink", AppPalette::amberInk()},     {"success ink", AppPalette::successInk()},
        {"warning ink", AppPalette::warningInk()}, {"danger ink", AppPalette::dangerInk()},
    };
    for (const auto& [groundName, ground] : grounds) {
        for (const auto& [inkName, ink] : inks)
            pairs.push_back({inkName + " on " + groundName, ink, {ground}});
        // A callout and a status capsule: the tone's ink on its faint tint.
        for (const CalloutTone tone : {CalloutTone::info, CalloutTone::warning, CalloutTone::error}) {
            const CalloutLook look = callout(tone);
            pairs.push_back(
                {"callout " + look.symbol.toStdString() + " on " + groundName, look.ink, {ground, look.fill}});
        }
        for (const PaletteColor& tint : {AppPalette::accent(), AppPalette::amber(), AppPalette::success(),
                                         AppPalette::warning(), AppPalette::danger()}) {
            const TintLook look = statusCapsule(tint);
            pairs.push_back(
                {"capsule " + tint.name().toStdString() + " on " + groundName, look.ink, {ground, look.fill}});
        }
        // The buttons' labels on their fills.
        for (const ButtonKind kind : {ButtonKind::primary, ButtonKind::secondary, ButtonKind::destructive}) {
            const DSButtonStyle style(kind, 28);
            pairs.push_back(
                {"button " + std::to_string(int(kind)) + " on " + groundName, style.label(), {ground, style.fill()}});
        }
        // The meeting chat's answers: text and links on the faint bubble.
        const PaletteColor bubble = AppPalette::quaternary().withOpacity(0.45);
        pairs.push_back({"chat answer on " + groundName, AppPalette::primary(), {ground, bubble}});
        pairs.push_back({"chat answer link on " + groundName, AppPalette::accentInk(), {ground, bubble}});
    }
    // The user's chat bubble, its links, and the account menu's sign-in
    // button: white on the deep accent.
    pairs.push_back({"on deep accent", white(), {AppPalette::accentDeep()}});
    // The recording surfaces.
    for (const PaletteColor& hero : {DS::heroBlue(), DS::heroBlueDeep()}) {
        pairs.push_back({"hero ink on " + hero.name().toStdString(), DS::onRecordingInk(), {hero}});
        pairs.push_back({"hero secondary ink on " + hero.name().toStdString(), DS::onRecordingInkSecondary(), {hero}});
        // The recording card's badge.
        pairs.push_back({"hero ink on a control's fill on " + hero.name().toStdString(),
                         DS::onRecordingInk(),
                         {hero, DS::onRecordingFill()}});
        const DSButtonStyle secondary(ButtonKind::onRecordingSecondary, 34);
        pairs.push_back({"recording secondary button on " + hero.name().toStdString(),
                         secondary.label(),
                         {hero, secondary.fill()}});
    }
    const DSButtonStyle recording(ButtonKind::onRecording, 34);
    pairs.push_back({"recording button", recording.label(), {recording.fill()}});
    // The night surfaces (library sidebar, account menu, onboarding), drawn
    // in the dark appearance always.
    for (const PaletteColor& night : {AppPalette::nightBackground(), AppPalette::nightSurface()}) {
        for (const PaletteColor& ink :
             {AppPalette::nightInk(), AppPalette::nightInkSecondary(), AppPalette::nightInkTertiary()}) {
            pairs.push_back({ink.name().toStdString() + " on " + night.name().toStdString(), ink, {night}, true});
            pairs.push_back({ink.name().toStdString() + " on selected " + night.name().toStdString(),
                             ink,
                             {night, AppPalette::nightSelection()},
                             true});
        }
        // The account menu's destructive command (never on a selected row).
        pairs.push_back({"red on " + night.name().toStdString(), AppPalette::danger(), {night}, true});
    }
    return pairs;
}

} // namespace

TEST(PaletteContrast, EveryTextReadsAtLeastFourAndAHalfToOneLightAndDark)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const Pair& pair : textPairs()) {
            if (pair.onlyDark && scheme != ColorScheme::dark)
                continue;
            SCOPED_TRACE(pair.name + (scheme == ColorScheme::dark ? " (dark)" : " (light)"));
            QColor ground = pair.layers.front().resolve(scheme);
            ASSERT_EQ(ground.alpha(), 255) << "the bottom layer is opaque";
            for (std::size_t i = 1; i < pair.layers.size(); ++i)
                ground = over(pair.layers[i].resolve(scheme), ground);
            const QColor ink = over(pair.ink.resolve(scheme), ground);
            EXPECT_GE(contrastRatio(ink, ground), 4.5)
                << ink.name().toStdString() << " on " << ground.name().toStdString();
        }
    }
}

TEST(PaletteContrast, TheFocusRingStandsOutFromEveryBackgroundAtThreeToOne)
{
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
        for (const PaletteColor& ground :
             {AppPalette::windowBackground(), AppPalette::underPageBackground(), AppPalette::controlBackground()}) {
            SCOPED_TRACE(ground.name().toStdString() + (scheme == ColorScheme::dark ? " (dark)" : " (light)"));
            EXPECT_GE(contrastRatio(AppPalette::focusRing().resolve(scheme), ground.resolve(scheme)), 3.0);
        }
        // Around a button on the recording surface the ring is white.
        EXPECT_GE(contrastRatio(DSButtonStyle(ButtonKind::onRecording, 34).focusRing().resolve(scheme),
                                DS::heroBlueDeep().resolve(scheme)),
                  3.0);
    }
    // The scale itself: black on white is 21:1, a colour on itself 1:1.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(QColor(0x6B8AFA), QColor(0x6B8AFA)), 1.0, 1e-9);
}
