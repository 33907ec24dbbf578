/*
 * Builds the values that need a calculation or a running application: role fonts, motion curves
 * and palette colours. A font goes from the desktop's system font through scaledPixelSize() and
 * fontScale() into roleFont(), and is made anew on each call, so a changed application font shows
 * in the next one asked for. Curves and colours are made on first use and kept. The spring is a
 * closed formula whose constants set both its easing and its duration.
 */
#include "DesignKit/DS.h"

#include "DesignKit/Palette.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace talvo::designkit {

namespace {

QFont roleFont(int designSize, QFont::Weight weight, bool monospaced = false)
{
    QFont font = QFontDatabase::systemFont(monospaced ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont);
    // A pixel size replaces the point size that the system font came with, so only the design size
    // and the scale decide how large the role is.
    font.setPixelSize(DS::scaledPixelSize(designSize));
    font.setWeight(weight);
    if (monospaced)
        font.setStyleHint(QFont::Monospace);
    return font;
}

// The spring: response 0.3 s (undamped angular frequency 2π / 0.3) and
// damping fraction 0.75, an under-damped oscillator released from rest.
constexpr double springDamping = 0.75;
// With these figures the frequency is about 20.94, the decay about 15.71 and the damped frequency
// about 13.85 per second, which puts springSettleSeconds at about 0.466. Changing the response or
// the damping therefore changes the animation's length too.
const double springOmega = 2 * M_PI / 0.3;
const double springDecay = springDamping * springOmega;
const double springDampedOmega = springOmega * std::sqrt(1 - springDamping * springDamping);
// Time until the envelope of the distance to the target stays below a
// thousandth: e^(-decay t) · sqrt(1 + (decay / ωd)²) < 0.001.
const double springSettleSeconds =
    std::log(1000 * std::sqrt(1 + std::pow(springDecay / springDampedOmega, 2))) / springDecay;

// Position after `seconds`, for a start at 0 and a target of 1. At time 0 the exponential and the
// cosine are 1 and the sine is 0, so the result is 0; the sine term makes the starting speed 0 as
// well. The highest point comes after half a damped period, π / 13.85 ≈ 0.227 s, at about 1.028.
double springDisplacement(double seconds)
{
    return 1
        - std::exp(-springDecay * seconds)
        * (std::cos(springDampedOmega * seconds)
           + springDecay / springDampedOmega * std::sin(springDampedOmega * seconds));
}

// QEasingCurve::setCustomType takes a plain function from qreal to qreal, which this provides.
qreal springEasing(qreal progress) { return DS::Motion::springProgress(progress); }

MotionCurve easeOut(int durationMs)
{
    // The standard ease-out timing curve, cubic Bézier (0, 0) (0.58, 1).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // Two control points, then the end point. The start at (0, 0) is implied, and the last segment
    // has to end at (1, 1) for the curve to be a valid easing.
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return {durationMs, curve};
}

} // namespace

double DS::fontScale()
{
    // A font sized in points reports a pixel size of -1 and is converted below: 11 points at 96
    // dots per inch are 14.67 pixels, a scale of about 1.13.
    const QFont font = QGuiApplication::font();
    double pixels = font.pixelSize();
    if (pixels <= 0) {
        // Points as the desktop turns them into pixels: at its logical dots
        // per inch (96 unless the desktop says otherwise).
        const QScreen* screen = QGuiApplication::primaryScreen();
        pixels = font.pointSizeF() * (screen ? screen->logicalDotsPerInchY() : 96.0) / 72.0;
    }
    return pixels > 0 ? pixels / designBodyPixelSize : 1.0;
}

// With an application font of 14.67 pixels, 13 becomes 15 and 23 becomes 26. The lower bound
// matters because QFont::setPixelSize does not accept 0.
int DS::scaledPixelSize(double designSize) { return std::max(1, int(std::lround(designSize * fontScale()))); }

// Every role font: its function, design size, weight and whether it is of fixed width.
#define TALVO_ROLE_FONTS(X)                                                                                            \
    X(largeTitle, 23, QFont::Bold)                                                                                     \
    X(title, 19, QFont::Bold)                                                                                          \
    X(smallTitle, 16, QFont::Bold)                                                                                     \
    X(headline, 15, QFont::DemiBold)                                                                                   \
    X(lead, 16, QFont::Normal)                                                                                         \
    X(callout, 14, QFont::Normal)                                                                                      \
    X(badge, 14, QFont::DemiBold)                                                                                      \
    X(body, 13, QFont::Normal)                                                                                         \
    X(caption, 12, QFont::Normal)                                                                                      \
    X(calloutStrong, 14, QFont::DemiBold)                                                                              \
    X(bodyStrong, 13, QFont::DemiBold)                                                                                 \
    X(monoCaption, 12, QFont::DemiBold, true)                                                                          \
    X(captionStrong, 12, QFont::Bold)                                                                                  \
    X(smallLabel, 12, QFont::DemiBold)                                                                                 \
    X(mono, 13, QFont::Normal, true)                                                                                   \
    X(monoDisplay, 28, QFont::Bold, true)

// The list is expanded twice, here into the function definitions and in prepare() into calls of
// them, so a role added to it is also prepared; its declaration in DS::Fonts is still written by
// hand. Entries with three values leave roleFont's `monospaced` at false.
#define TALVO_ROLE_FONT(function, ...)                                                                                 \
    QFont DS::Fonts::function() { return roleFont(__VA_ARGS__); }
TALVO_ROLE_FONTS(TALVO_ROLE_FONT)
#undef TALVO_ROLE_FONT

void DS::Fonts::prepare()
{
#define TALVO_ROLE_FONT(function, ...) function(),
    for (const QFont& font : {TALVO_ROLE_FONTS(TALVO_ROLE_FONT)}) {
#undef TALVO_ROLE_FONT
        // Letters, digits and the marks the views' times and lengths use.
        QTextLayout layout(QStringLiteral("Aa 0:9 \u00b7"), font);
        // The text is shaped when a line is created, so constructing the layout alone would not
        // load the font. The layout itself is thrown away; the gain is what Qt caches on the way.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
    }
}

#undef TALVO_ROLE_FONTS

const QList<double>& DS::Fonts::readingSizes()
{
    static const QList<double> sizes{15, 17, 19};
    return sizes;
}

double DS::Fonts::nearestReadingSize(double size)
{
    // A candidate replaces the best only when strictly closer; with NaN no
    // comparison holds and 15 stays.
    double best = 15;
    if (std::abs(17 - size) < std::abs(15 - size))
        best = 17;
    // Compared with the best so far, not with 15: 18 lies 1 from both 17 and 19 and stays at 17,
    // as 16 stays at 15.
    if (std::abs(19 - size) < std::abs(best - size))
        best = 19;
    return best;
}

const MotionCurve& DS::Motion::spring()
{
    static const MotionCurve curve = [] {
        QEasingCurve easing;
        easing.setCustomType(springEasing);
        // About 466.1 ms, rounded up to 467, so that the whole milliseconds do not cut the
        // settling short.
        return MotionCurve{int(std::ceil(springSettleSeconds * 1000)), easing};
    }();
    return curve;
}

const MotionCurve& DS::Motion::fast()
{
    static const MotionCurve curve = easeOut(160);
    return curve;
}

const MotionCurve& DS::Motion::standard()
{
    static const MotionCurve curve = easeOut(180);
    return curve;
}

const MotionCurve& DS::Motion::slow()
{
    static const MotionCurve curve = easeOut(220);
    return curve;
}

const MotionCurve& DS::Motion::settle()
{
    static const MotionCurve curve = easeOut(600);
    return curve;
}

double DS::Motion::springProgress(double progress)
{
    // Written as a negation so that NaN, for which no comparison holds, gives 0 too.
    if (!(progress > 0))
        return 0;
    // The formula can still be up to a thousandth off here; the exact 1 makes an animation end on
    // its target.
    if (progress >= 1)
        return 1;
    return springDisplacement(progress * springSettleSeconds);
}

AppearTransition DS::Motion::appearTransition(bool reduceMotion)
{
    // A scale of 1.0 changes nothing, so a view that reads only `fromScale` also stays still.
    if (reduceMotion)
        return {false, 1.0};
    return {true, 0.98};
}

double DS::PanelGlass::opacity(Level level, ColorScheme scheme)
{
    const bool dark = scheme == ColorScheme::dark;
    switch (level) {
    case Level::full:
        return 1.0;
    case Level::glass:
        return dark ? 0.78 : 0.74;
    case Level::clear:
        return dark ? 0.66 : 0.58;
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new level lacks its opacity.
    return 1.0;
}

// Each colour is a local static, initialised once even when threads race for the first call, and
// callers get a copy. The commas in an expression all stand inside parentheses, so the
// preprocessor takes it as a single argument.
#define TALVO_DS_COLOR(function, expression)                                                                           \
    PaletteColor DS::function()                                                                                        \
    {                                                                                                                  \
        static const PaletteColor color = expression;                                                                  \
        return color;                                                                                                  \
    }

TALVO_DS_COLOR(heroBlue, PaletteColor::fixed(rgb255(64, 97, 224), QStringLiteral("heroBlue")))
TALVO_DS_COLOR(heroBlueDeep, PaletteColor::fixed(rgb255(36, 56, 173), QStringLiteral("heroBlueDeep")))
TALVO_DS_COLOR(onRecordingInk, PaletteColor::fixed(rgb255(255, 255, 255), QStringLiteral("onRecordingInk")))
TALVO_DS_COLOR(onRecordingInkSecondary,
               PaletteColor::fixed(rgb255(255, 255, 255, 0.92), QStringLiteral("onRecordingInkSecondary")))
// Faint: the white text on it keeps 4.5:1 even at the light end of the
// hero blue, where over twice this it would read at under 4:1.
TALVO_DS_COLOR(onRecordingFill, PaletteColor::fixed(rgb255(255, 255, 255, 0.08), QStringLiteral("onRecordingFill")))
TALVO_DS_COLOR(onRecordingButtonFill,
               PaletteColor::fixed(rgb255(245, 247, 255), QStringLiteral("onRecordingButtonFill")))
TALVO_DS_COLOR(onRecordingButtonInk, PaletteColor::fixed(rgb255(31, 46, 143), QStringLiteral("onRecordingButtonInk")))
TALVO_DS_COLOR(panelSurfaceColor, PaletteColor::dynamic(0xFFFFFF, 0x171B36, QStringLiteral("panelSurfaceColor")))

#undef TALVO_DS_COLOR

DiagonalGradient DS::heroGradient() { return {heroBlue(), heroBlueDeep()}; }

} // namespace talvo::designkit
