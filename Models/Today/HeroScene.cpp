/*
 * Computes where the header scene's shapes go, as plain geometry on the caller's width, height and
 * obstacle rectangles. The hill's surface curve is the common base: the sphere, the sun or moon
 * arc and the inside-the-scene test all measure from it. Placement searches try candidates in a
 * fixed order and return the first that fits, or an empty result. Rain repeats for a seed because
 * it depends on the exact sequence of generator draws. Only the parallax filter keeps state
 * between calls; the contrast code works on colours alone.
 */
#include "Models/Today/HeroScene.h"

#include "Support/Coding/Checked.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace talvo::models {

namespace {

// Compares squared distances, which saves a root per obstacle. A shape exactly at the clearance
// counts as clear, and so does any point when there are no obstacles.
bool heroObstaclesClear(double x, double y, double clearance, const QList<HeroRect>& obstacles)
{
    const double limit = clearance * clearance;
    return std::all_of(obstacles.begin(), obstacles.end(),
                       [&](const HeroRect& rect) { return rect.squaredDistance(x, y) >= limit; });
}

// Inside the scene with a disc's half size of slack, and not under the shoulder.
bool heroInsideScene(double x, double y, double radius, double width, double height)
{
    return x >= -radius / 2 && x <= width + radius / 2 && y >= -radius / 2
        && y <= HeroShoulder::surfaceY(x, width, height) + radius / 2;
}

// NaN passes through std::clamp unchanged, so it is turned into 0 first.
double heroClampUnit(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

} // namespace

// The margin widens the rectangle on all four sides. The comparisons are strict, so a point on the
// widened edge is outside.
bool HeroRect::contains(double x, double y, double margin) const
{
    return minX - margin < x && x < maxX + margin && minY - margin < y && y < maxY + margin;
}

double HeroRect::squaredDistance(double x, double y) const
{
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. From (0, 0) to a rectangle starting at (3, 4) the result is 9 + 16 = 25.
    const double nearestX = std::clamp(x, minX, std::max(minX, maxX));
    const double nearestY = std::clamp(y, minY, std::max(minY, maxY));
    const double dx = x - nearestX;
    const double dy = y - nearestY;
    return dx * dx + dy * dy;
}

bool HeroRect::intersectsCircle(double x, double y, double radius) const
{
    // Strict, in step with the clearance test: a circle that only touches the rectangle does not
    // intersect it.
    return radius * radius > squaredDistance(x, y);
}

// Each call advances the state, so the number and order of calls decide every later value.
// Unsigned wrap-around is part of the algorithm, and dividing by 2^32 keeps the result below 1.
double Mulberry32::next()
{
    state += 0x6D2B79F5u;
    quint32 t = state;
    t = (t ^ (t >> 15)) * (t | 1u);
    t ^= t + (t ^ (t >> 7)) * (t | 61u);
    return double(t ^ (t >> 14)) / 4294967296.0;
}

// Radius of the circle that falls by exactly `rise` between the crest and the right edge. Width
// 1000 gives c = 720 and (518400 + 2304) / 96 = 5424. Width 430 would give about 1022, so the
// minimum of 1700 applies and the hill stays flatter.
double HeroShoulder::radius(double width)
{
    const double c = (1 - crestPosition) * width;
    if (!(c > 0))
        return minimumRadius;
    return std::max(minimumRadius, (c * c + rise * rise) / (2 * rise));
}

// How far the circle lies below its crest at x. With width 1000 the right edge has u = 720 and r =
// 5424, a drop of 48.
double HeroShoulder::drop(double x, double width)
{
    const double r = radius(width);
    // Capping the distance at r keeps the root's argument from going negative far from the crest.
    const double u = std::min(std::abs(x - crestPosition * width), r);
    return r - std::sqrt(r * r - u * u);
}

// y grows downwards, so the drop is added: the crest lies at height - 48, and lower points have
// larger values.
double HeroShoulder::surfaceY(double x, double width, double height) { return height - rise + drop(x, width); }

// The drop grows with distance from the crest on both sides, so the largest drop over a span is at
// one of its two ends.
double HeroShoulder::maxDrop(double a, double b, double width)
{
    const double first = drop(a, width);
    const double second = drop(b, width);
    return first > second ? first : second;
}

// How far content must be lowered to follow the hill, in whole points from 0 to `rise`. With width
// 1000, baseline 100 and a rectangle from x 0 to 1000 with minY 110.5, it is 48 + 100 - 110.5 =
// 37.5, rounded up to 38.
double HeroShoulder::depth(const QList<HeroRect>& under, double width, double edgeInset, double baseline)
{
    if (!(width > 0))
        return 0;
    if (under.isEmpty())
        return std::min(std::ceil(maxDrop(edgeInset, width - edgeInset, width)), rise);
    // Starting at minus infinity lets negative values compete; a negative result becomes 0 only
    // after the loop.
    double deepest = -std::numeric_limits<double>::infinity();
    for (const HeroRect& rect : under)
        deepest = std::max(deepest, maxDrop(rect.minX, rect.maxX, width) + baseline - rect.minY);
    const double rounded = std::ceil(deepest);
    return rounded < 0 ? 0 : std::min(rounded, rise);
}

std::optional<HeroSphere> HeroSphereLayout::place(const QList<HeroRect>& avoiding, double width, double height,
                                                  double sink, double margin)
{
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    const double x = anchorX * width;
    const double surface = HeroShoulder::surfaceY(x, width, height);
    // Sets the centre relative to the surface: at sink 0 it is 0.2 radii above, at sink 1 and
    // beyond 0.35 radii below. A negative or NaN sink counts as 0.
    const double k = sink >= 0 ? 0.2 - 0.55 * std::min(sink, 1.0) : 0.2;
    // Largest radius first, from 46 down to 16 inclusive, so the first fit is the biggest. The
    // centre depends on the radius and must be recomputed for each try.
    for (double r = maximumRadius; r >= minimumRadius; r -= 2) {
        const HeroPoint center{x, surface - k * r};
        if (heroObstaclesClear(center.x, center.y, margin + r, avoiding))
            return HeroSphere{center, r};
    }
    return std::nullopt;
}

// Progress 0 to 1 runs from 3% to 97% of the width, starting and ending on the hill's surface and
// highest at 0.5. Just outside that range the sine is negative and the point sinks below the
// surface.
HeroPoint HeroAstroLayout::position(double progress, double width, double height, double topInset, double peakElevation)
{
    const double lift = 0.45 * topInset >= 0 ? 0.45 * topInset : 0;
    // A peak of 62 degrees or more uses the full arc, a peak of 0 only 62% of it. With height 300
    // and topInset 40 the lift is 18, so the arc is 234 at most and about 145 at least.
    const double f = peakElevation >= 0 ? std::min(peakElevation / 62, 1.0) : 0;
    const double arc = (height - HeroShoulder::rise - lift) * (0.62 + 0.38 * f);
    const double x = 0.5 * width - 0.47 * width * std::cos(std::numbers::pi * progress);
    return HeroPoint{x, HeroShoulder::surfaceY(x, width, height) - std::sin(std::numbers::pi * progress) * arc};
}

bool HeroAstroLayout::isInsideSky(double x, double y, double size, double width, double height)
{
    return heroInsideScene(x, y, size, width, height);
}

bool HeroAstroLayout::isClear(double x, double y, double clearance, const QList<HeroRect>& obstacles)
{
    return heroObstaclesClear(x, y, clearance, obstacles);
}

std::optional<HeroPoint> HeroAstroLayout::nudge(double x, double y, double radius, const QList<HeroRect>& avoiding,
                                                double width, double height, double margin)
{
    if (!std::isfinite(x) || !std::isfinite(y) || !(width > 0) || !(height > 0))
        return std::nullopt;
    const double clearance = margin + radius;
    // A starting point that is already clear is returned unchanged, even when it lies outside the
    // scene; only the moved candidates are tested for that.
    if (isClear(x, y, clearance, avoiding))
        return HeroPoint{x, y};
    // The search starts in the direction pointing away from the middle of the bottom edge, then
    // swings to alternating sides in growing angles, with the opposite direction last.
    const double base = std::atan2(y - height, x - 0.5 * width);
    static constexpr double offsets[] = {0, 0.4, -0.4, 0.8, -0.8, 1.2, -1.2, 1.6, -1.6, 2.2, -2.2, std::numbers::pi};
    // Rings grow by 4 points up to 260, so a hit lies on the nearest ring that offers one. At most
    // 65 * 12 = 780 candidates are tried.
    for (int ring = 1; ring <= 65; ++ring) {
        const double distance = 4.0 * ring;
        for (double offset : offsets) {
            const double cx = x + distance * std::cos(base + offset);
            const double cy = y + distance * std::sin(base + offset);
            if (heroInsideScene(cx, cy, radius, width, height) && heroObstaclesClear(cx, cy, clearance, avoiding))
                return HeroPoint{cx, cy};
        }
    }
    return std::nullopt;
}

QList<HeroRainDrop> HeroRainLayout::drops(const QList<HeroRect>& avoiding, quint32 seed, double width, double height,
                                          double intensity)
{
    QList<HeroRainDrop> result;
    if (!(width > 0) || !(height > 0) || !(intensity > 0))
        return result;
    // Drop counts for intensity 1 are 13, 34 and 30. The conversion can come back empty, so all
    // three are checked before any is dereferenced.
    const auto large = roundedInteger<int>(13 * intensity);
    const auto medium = roundedInteger<int>(34 * intensity);
    const auto small = roundedInteger<int>(30 * intensity);
    if (!large || !medium || !small)
        return result;
    const double scale = width / 430;
    const double yRange = std::max(height - 8, 1.0);
    // One size class of drops. With keepBelow 0 an overlapping drop stays only on a draw of
    // exactly 0; with 0.15 roughly one in seven stays, at the fainter overlapAlpha.
    struct Group {
        int count;
        double baseRadius;
        double radiusSpread;
        double clearAlpha;
        double keepBelow; // an overlapping drop stays when its draw is at most this
        double overlapAlpha;
    };
    const Group groups[] = {
        {*large, 6, 6, 1.0, 0, 0.5},
        {*medium, 3, 3, 1.0, 0, 0.5},
        {*small, 1.6, 1.2, 0.9, 0.15, 0.45},
    };
    // All groups share one generator, and an overlap costs an extra draw. Reordering groups or
    // draws, or moving an obstacle, therefore changes the drops that follow for the same seed.
    Mulberry32 generator{seed};
    for (const Group& group : groups) {
        int placed = 0;
        // The candidate limit ends the loop when obstacles cover most of the scene; the group then
        // has fewer drops than its count.
        for (int candidate = 0; candidate < 4000 && placed < group.count; ++candidate) {
            const double x = generator.next() * width;
            const double y = generator.next() * yRange;
            const double r = (group.baseRadius + group.radiusSpread * generator.next()) * scale;
            const bool overlaps = std::any_of(avoiding.begin(), avoiding.end(), [&](const HeroRect& rect) {
                return rect.minX - r < x && x < rect.maxX + r && rect.minY - r < y && y < rect.maxY + r;
            });
            if (!overlaps) {
                result.append(HeroRainDrop{x, y, r, group.clearAlpha});
                ++placed;
            } else if (generator.next() <= group.keepBelow) {
                result.append(HeroRainDrop{x, y, r, group.overlapAlpha});
                ++placed;
            }
        }
    }
    return result;
}

QList<HeroSlidingDrop> HeroRainLayout::slidingDrops(const QList<HeroRect>& avoiding, quint32 seed, double time,
                                                    double width, double height, double intensity)
{
    QList<HeroSlidingDrop> result;
    if (!(width > 0) || !(height > 0) || !(intensity > 0))
        return result;
    const auto rounded = roundedInteger<int>(3 * intensity);
    // The largest int is refused because one is added below, which would overflow.
    if (!rounded || *rounded == std::numeric_limits<int>::max())
        return result;
    const int count = *rounded + 1;
    const double scale = width / 430;
    Mulberry32 generator{seed};
    for (int candidate = 0; candidate < 400 && result.size() < count; ++candidate) {
        const double x = 12 + generator.next() * (width - 24);
        const double radius = (5 + 3 * generator.next()) * scale;
        // Sums the heights of the obstacles in this drop's column; overlapping ones count
        // separately.
        double covered = 0;
        for (const HeroRect& rect : avoiding) {
            if (rect.minX - radius < x && x < rect.maxX + radius)
                covered += rect.maxY - rect.minY;
        }
        // Drawn for every candidate, needed or not, so a skip does not depend on a varying number
        // of draws. A skipped candidate uses three draws, an accepted one seven.
        const double chance = generator.next();
        // In a column covered for more than 35% of the height, about three candidates in ten are
        // kept.
        if (covered > 0.35 * height && chance > 0.3)
            continue;
        const double speed = (9 + 12 * generator.next()) * scale;
        const double frequency = 0.7 + 0.6 * generator.next();
        const double phase = 2 * std::numbers::pi * generator.next();
        const double offset = generator.next() * height;
        // Time enters only here, so a drop keeps its column, size and speed between frames. The
        // sine term varies the pace between 0.15 and 1.85 times the speed: the drop slows and
        // rushes but never climbs.
        const double travel = speed * (time - 0.85 * std::sin(phase + frequency * time) / frequency) + offset;
        // The path is 40 points longer than the scene and shifted up by 20, so a drop wraps while
        // outside the scene's edges. std::fmod keeps the sign of a negative travel, hence the
        // correction.
        double y0 = std::fmod(travel, height + 40);
        if (y0 < 0)
            y0 += height + 40;
        result.append(HeroSlidingDrop{x, y0 - 20, radius, std::min(std::max(y0 - 8, 0.0), 120 * scale)});
    }
    return result;
}

std::optional<HeroParallaxLayer> heroParallaxLayerFromRaw(const QString& raw)
{
    if (raw == QLatin1String("stars"))
        return HeroParallaxLayer::stars;
    if (raw == QLatin1String("astro"))
        return HeroParallaxLayer::astro;
    if (raw == QLatin1String("clouds"))
        return HeroParallaxLayer::clouds;
    if (raw == QLatin1String("drops"))
        return HeroParallaxLayer::drops;
    return std::nullopt;
}

// How far a layer moves at full tilt on one axis, in points. The last return also serves drops.
double heroParallaxDepth(HeroParallaxLayer layer)
{
    switch (layer) {
    case HeroParallaxLayer::stars:
        return 4;
    case HeroParallaxLayer::astro:
        return 8;
    case HeroParallaxLayer::clouds:
        return 10;
    case HeroParallaxLayer::drops:
        break;
    }
    return 3;
}

// Sets the tilt directly and clears the filters, so a later update computes its tilt from zeroed
// filters and not from this value.
void HeroParallax::setTilt(double x, double y)
{
    const auto clampAxis = [](double value) { return std::isnan(value) ? -1.0 : std::clamp(value, -1.0, 1.0); };
    filtered = {};
    rest = {};
    tilt = {clampAxis(x), clampAxis(y)};
}

// Two smoothing stages in series: `filtered` follows the reading quickly, `rest` follows
// `filtered` slowly, and the tilt is their negated difference. A posture that is held thus becomes
// the new rest and the tilt fades to 0. From zero, x = 0.4 held for 0.2 gives about 0.285 and
// 0.016, a tilt of -0.67.
void HeroParallax::update(bool active, double x, double y, double elapsed)
{
    // A non-finite reading must not reach the filters, since each new value is built on the last
    // and would stay non-finite.
    if (!active || !(elapsed > 0) || !std::isfinite(x) || !std::isfinite(y)) {
        filtered = {};
        rest = {};
        tilt = {};
        return;
    }
    // The cap keeps a long pause between updates from counting as one large step.
    const double step = std::min(elapsed, 0.2);
    const double a = 1 - std::exp(-step / followTime);
    const double b = 1 - std::exp(-step / restTime);
    filtered.x += a * (x - filtered.x);
    filtered.y += a * (y - filtered.y);
    // Uses the `filtered` values just updated above, so the order of these lines matters.
    rest.x += b * (filtered.x - rest.x);
    rest.y += b * (filtered.y - rest.y);
    tilt.x = -std::clamp((filtered.x - rest.x) / tiltRange, -1.0, 1.0);
    tilt.y = -std::clamp((filtered.y - rest.y) / tiltRange, -1.0, 1.0);
}

HeroParallaxOffset HeroParallax::offset(HeroParallaxLayer layer) const
{
    const double depth = heroParallaxDepth(layer);
    HeroParallaxOffset v{depth * tilt.x, depth * tilt.y};
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    // Limits the length and keeps the direction: clouds at tilt (1, 1) would move by (10, 10),
    // length 14.1, and are scaled to about (7.07, 7.07).
    if (length > maxOffset) {
        v.x = v.x / length * maxOffset;
        v.y = v.y / length * maxOffset;
    }
    return v;
}

HeroParallaxOffset HeroParallax::admissibleOffset(HeroParallaxOffset desired, HeroPoint center, double radius,
                                                  const QList<HeroRect>& avoiding, double width, double height,
                                                  double margin)
{
    if (!(width > 0) || !(height > 0) || (desired.x == 0 && desired.y == 0))
        return {};
    // Tries the full shift, then shorter ones in the same direction. If even a quarter does not
    // fit, the shape stays where it is.
    for (double factor : {1.0, 0.7, 0.45, 0.25}) {
        const double cx = center.x + factor * desired.x;
        const double cy = center.y + factor * desired.y;
        if (heroObstaclesClear(cx, cy, margin + radius, avoiding) && heroInsideScene(cx, cy, radius, width, height))
            return HeroParallaxOffset{factor * desired.x, factor * desired.y};
    }
    return {};
}

const HeroSkyColor& HeroContrast::scrim()
{
    static const HeroSkyColor colour = HeroSkyColor::fromHex(0x220C38);
    return colour;
}

// Relative luminance as WCAG defines it, for channels from 0 to 1, which are made linear before
// weighting.
double HeroContrast::luminance(double red, double green, double blue)
{
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double HeroContrast::contrastAgainstWhite(double red, double green, double blue)
{
    // White has luminance 1, so the numerator is 1 + 0.05. Black gives 21, white gives 1.
    return 1.05 / (luminance(red, green, blue) + 0.05);
}

HeroSkyColor HeroContrast::mix(const HeroSkyColor& overlay, double amount, const HeroSkyColor& base)
{
    const double t = heroClampUnit(amount);
    return HeroSkyColor{base.red + (overlay.red - base.red) * t, base.green + (overlay.green - base.green) * t,
                        base.blue + (overlay.blue - base.blue) * t};
}

// Takes the lighter end of the gradient, where white text has the least contrast, then whitens it
// and warms the result. The order matters: a warm of 1 gives the tone whatever the whitening was.
HeroSkyColor HeroContrast::backdrop(const HeroSkyGradient& gradient, double whiten, double warm)
{
    const HeroSkyColor& top = gradient.top;
    const HeroSkyColor& bottom = gradient.bottom;
    HeroSkyColor c =
        luminance(top.red, top.green, top.blue) > luminance(bottom.red, bottom.green, bottom.blue) ? top : bottom;
    const double w = heroClampUnit(whiten);
    c = HeroSkyColor{c.red + (1 - c.red) * w, c.green + (1 - c.green) * w, c.blue + (1 - c.blue) * w};
    static const HeroSkyColor tone = HeroSkyColor::fromHex(0xFFE2AA);
    const double k = heroClampUnit(warm);
    return HeroSkyColor{c.red + (tone.red - c.red) * k, c.green + (tone.green - c.green) * k,
                        c.blue + (tone.blue - c.blue) * k};
}

double HeroContrast::scrimOpacity(const HeroSkyGradient& gradient, double whiten, double warm, double start)
{
    const HeroSkyColor backdropColour = backdrop(gradient, whiten, warm);
    double s = start;
    // The negated test also sends NaN back unchanged, as it does a start of 0.9 or more.
    if (!(s < 0.9))
        return s;
    // Below 0 every opacity mixes as 0; stepping up from a far start in 0.01
    // steps would not end (from minus infinity, never), so such a start is
    // judged once at 0 and the search goes on from 0.
    if (s < -1) {
        const HeroSkyColor bare = mix(scrim(), 0, backdropColour);
        if (contrastAgainstWhite(bare.red, bare.green, bare.blue) >= 4.6)
            return s;
        s = 0;
    }
    while (true) {
        const HeroSkyColor composed = mix(scrim(), s, backdropColour);
        if (contrastAgainstWhite(composed.red, composed.green, composed.blue) >= 4.6)
            return s;
        s += 0.01;
        // Ends the search at the upper limit: the value that reaches 0.9 is returned without its
        // contrast being measured.
        if (!(s < 0.9))
            return s;
    }
}

} // namespace talvo::models
