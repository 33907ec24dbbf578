#pragma once

// The layout rules of the today page's header scene: the shoulder hill at the
// bottom edge, the sphere resting on it, the arc of the sun or moon and the
// search that moves it off the caller's obstacles, rain drawn from a seeded
// generator (a seed always gives the same picture), the tilt parallax of the
// drawing layers, and the scrim that keeps white text readable on the sky.
// Coordinates: x to the right, y downwards, in points.

#include "Models/Today/HeroSky.h"

#include <QList>

#include <optional>

namespace talvo::models {

struct HeroPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const HeroPoint&, const HeroPoint&) = default;
};

// An obstacle the scene's shapes keep clear of.
struct HeroRect {
    double minX = 0;
    double minY = 0;
    double maxX = 0;
    double maxY = 0;

    static HeroRect fromFrame(double x, double y, double width, double height)
    {
        return HeroRect{x, y, x + width, y + height};
    }
    bool contains(double x, double y, double margin) const;
    bool intersectsCircle(double x, double y, double radius) const;
    // From (x, y) to the nearest point of the rectangle, squared.
    double squaredDistance(double x, double y) const;
    friend bool operator==(const HeroRect&, const HeroRect&) = default;
};

struct HeroSphere {
    HeroPoint center;
    double radius = 0;
    friend bool operator==(const HeroSphere&, const HeroSphere&) = default;
};

struct HeroRainDrop {
    double x = 0;
    double y = 0;
    double radius = 0;
    double alpha = 0;
    friend bool operator==(const HeroRainDrop&, const HeroRainDrop&) = default;
};

struct HeroSlidingDrop {
    double x = 0;
    double y = 0;
    double radius = 0;
    double trail = 0; // length of the streak above the drop
    friend bool operator==(const HeroSlidingDrop&, const HeroSlidingDrop&) = default;
};

// The published Mulberry32 generator, arithmetic modulo 2^32.
struct Mulberry32 {
    quint32 state = 0;
    double next(); // in [0, 1)
};

struct HeroShoulder {
    static constexpr double minimumRadius = 1700;
    static constexpr double crestPosition = 0.28;
    static constexpr double rise = 48;

    static double radius(double width);
    static double drop(double x, double width);
    static double surfaceY(double x, double width, double height);
    static double maxDrop(double a, double b, double width);
    static double depth(const QList<HeroRect>& under, double width, double edgeInset, double baseline);
};

struct HeroSphereLayout {
    static constexpr double anchorX = 0.84;
    static constexpr double maximumRadius = 46;
    static constexpr double minimumRadius = 16;

    static std::optional<HeroSphere> place(const QList<HeroRect>& avoiding, double width, double height, double sink,
                                           double margin);
};

struct HeroAstroLayout {
    static HeroPoint position(double progress, double width, double height, double topInset, double peakElevation);
    static bool isInsideSky(double x, double y, double size, double width, double height);
    static bool isClear(double x, double y, double clearance, const QList<HeroRect>& obstacles);
    static std::optional<HeroPoint> nudge(double x, double y, double radius, const QList<HeroRect>& avoiding,
                                          double width, double height, double margin);
};

struct HeroRainLayout {
    // An intensity whose counts have no integer form gives no drops.
    static QList<HeroRainDrop> drops(const QList<HeroRect>& avoiding, quint32 seed, double width, double height,
                                     double intensity);
    static QList<HeroSlidingDrop> slidingDrops(const QList<HeroRect>& avoiding, quint32 seed, double time, double width,
                                               double height, double intensity);
};

enum class HeroParallaxLayer { stars, astro, clouds, drops };
std::optional<HeroParallaxLayer> heroParallaxLayerFromRaw(const QString& raw);
double heroParallaxDepth(HeroParallaxLayer layer);

struct HeroParallaxOffset {
    double x = 0;
    double y = 0;
    friend bool operator==(const HeroParallaxOffset&, const HeroParallaxOffset&) = default;
};

struct HeroParallax {
    static constexpr double maxOffset = 10;
    static constexpr double tiltRange = 0.4;
    static constexpr double followTime = 0.16;
    static constexpr double restTime = 3.5;

    HeroParallaxOffset filtered;
    HeroParallaxOffset rest;
    HeroParallaxOffset tilt;

    void setTilt(double x, double y);
    void update(bool active, double x, double y, double elapsed);
    HeroParallaxOffset offset(HeroParallaxLayer layer) const;
    static HeroParallaxOffset admissibleOffset(HeroParallaxOffset desired, HeroPoint center, double radius,
                                               const QList<HeroRect>& avoiding, double width, double height,
                                               double margin);
    friend bool operator==(const HeroParallax&, const HeroParallax&) = default;
};

struct HeroContrast {
    static const HeroSkyColor& scrim();
    static double luminance(double red, double green, double blue);
    static double contrastAgainstWhite(double red, double green, double blue);
    static HeroSkyColor mix(const HeroSkyColor& overlay, double amount, const HeroSkyColor& base);
    static HeroSkyColor backdrop(const HeroSkyGradient& gradient, double whiten, double warm);
    // The least scrim opacity from `start` up that gives white a contrast of 4.6.
    static double scrimOpacity(const HeroSkyGradient& gradient, double whiten, double warm, double start);
};

} // namespace talvo::models
