/*
 * Maps the panel's settings to stored values through one key descriptor per setting, used by both
 * load and store, and works out text sizes and panel frames from plain numbers. Converters turn a
 * stored value into a setting or reject it. The glass level is the one setting that spans two
 * keys, so load and store must treat both together. The layout functions keep no state: each fits
 * a frame one axis at a time, size first and then origin.
 */
#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"

#include "Support/SettingKey.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

namespace {

using Key = LiveTranscriptSettings::Key;

// A case stored under its wire name, matched exactly.
template <class E>
std::optional<E> wireCase(const SettingValue& value)
{
    // Two things can reject the value, one that is no string and a name the enum's table does not
    // hold.
    const auto text = value.asString();
    if (!text)
        return std::nullopt;
    return enumTable(E{}).find(text->toStdString());
}

// The inverse of wireCase. Latin-1 is enough because the names in the enum tables are plain ASCII.
template <class E>
SettingValue wireCaseValue(const E& value)
{
    return SettingValue(QString::fromLatin1(wireText(value)));
}

std::optional<double> snappedSize(const SettingValue& value)
{
    const auto size = settingRule::number(value);
    return size ? std::optional(LiveTranscriptSettings::snappedTextSize(*size)) : std::nullopt;
}

// Snaps again on writing, since textSize is a public field and can hold any number.
SettingValue snappedSizeValue(const double& size)
{
    return SettingValue(LiveTranscriptSettings::snappedTextSize(size));
}

// Source of the key defaults below, so a changed member initialiser carries over to them. The
// glass level key names its own default instead.
constexpr LiveTranscriptSettings fresh;

// How each of the eight keys reads: the panel's own defaults, and only values of the stored type count.
namespace stored {
constexpr SettingKey<bool> openAtStart{Key::openAtStart, fresh.openAtStart, settingRule::exactBool};
constexpr SettingKey<LiveTranscriptPlacement> placement{
    Key::placement, fresh.placement, wireCase<LiveTranscriptPlacement>, wireCaseValue<LiveTranscriptPlacement>};
constexpr SettingKey<double> textSize{Key::textSize, fresh.textSize, snappedSize, snappedSizeValue};
constexpr SettingKey<bool> showPartials{Key::showPartials, fresh.showPartials, settingRule::exactBool};
// Stored apart from the switch below, which overrides it unless it is off.
constexpr SettingKey<LiveGlassLevel> glassLevel{Key::glassLevel, LiveGlassLevel::glass, wireCase<LiveGlassLevel>,
                                                wireCaseValue<LiveGlassLevel>};
// Optional, because load has to tell a stored false from no stored value.
constexpr OptionalSettingKey<bool> lightweightCalls{Key::lightweightCalls, {}, settingRule::exactBool};
constexpr SettingKey<bool> fadeOnHover{Key::fadeOnHover, fresh.fadeOnHover, settingRule::exactBool};
constexpr SettingKey<bool> excludeFromScreenSharing{Key::excludeFromScreenSharing, fresh.excludeFromScreenSharing,
                                                    settingRule::exactBool};
} // namespace stored

} // namespace

LiveTranscriptSettings LiveTranscriptSettings::load(const SettingsStore& store)
{
    LiveTranscriptSettings s;
    s.openAtStart = stored::openAtStart.read(store);
    s.placement = stored::placement.read(store);
    s.textSize = stored::textSize.read(store);
    s.showPartials = stored::showPartials.read(store);
    // Must come before the switch is looked at, which may replace it. With the switch stored as
    // false and no level stored, the result is glass, although a fresh struct has full.
    s.glassLevel = stored::glassLevel.read(store);
    // Without a stored false the switch reads as on, and on means full glass.
    if (stored::lightweightCalls.find(store) != std::optional<bool>(false))
        s.glassLevel = LiveGlassLevel::full;
    s.fadeOnHover = stored::fadeOnHover.read(store);
    s.excludeFromScreenSharing = stored::excludeFromScreenSharing.read(store);
    return s;
}

void LiveTranscriptSettings::store(SettingsStore& store) const
{
    stored::openAtStart.write(store, openAtStart);
    stored::placement.write(store, placement);
    stored::textSize.write(store, textSize);
    stored::showPartials.write(store, showPartials);
    stored::glassLevel.write(store, glassLevel);
    // Derived from the level and written with it. Without a stored false here, a stored clear
    // would read back as full.
    stored::lightweightCalls.write(store, lightweightCalls());
    stored::fadeOnHover.write(store, fadeOnHover);
    stored::excludeFromScreenSharing.write(store, excludeFromScreenSharing);
}

void LiveTranscriptSettings::setLightweightCalls(bool on)
{
    // Switching on forgets the earlier level: clear, switched on and off again, ends as glass.
    if (on)
        glassLevel = LiveGlassLevel::full;
    else if (glassLevel == LiveGlassLevel::full)
        glassLevel = LiveGlassLevel::glass;
}

double LiveTranscriptSettings::snappedTextSize(double size)
{
    // The list ascends and only a strictly closer size replaces the choice, so 16, one away from
    // both 15 and 17, stays at 15.
    double chosen = textSizes[0];
    for (std::size_t i = 1; i < textSizes.size(); ++i) {
        // A NaN distance is never strictly closer.
        if (std::abs(textSizes[i] - size) < std::abs(chosen - size))
            chosen = textSizes[i];
    }
    return chosen;
}

double LiveTranscriptSettings::steppedTextSize(double from, qint64 steps)
{
    const double snapped = snappedTextSize(from);
    // Exact comparison of doubles works here because snapped is itself a copy of a list element,
    // so the search cannot fail.
    const auto found = std::find(textSizes.begin(), textSizes.end(), snapped);
    const qint64 place = found - textSizes.begin();
    const qint64 last = static_cast<qint64>(textSizes.size()) - 1;
    // Clamp before adding so that a huge step count cannot overflow.
    const qint64 moved = steps > last ? last : steps < -last ? -last : steps;
    // From 19 with 5 steps, moved is 2 and place is 2; their sum 4 is held at 2, which gives 19
    // again.
    return textSizes[static_cast<std::size_t>(std::clamp<qint64>(place + moved, 0, last))];
}

// ---------------------------------------------------------------- layout

LiveTranscriptLayout LiveTranscriptLayoutPolicy::layout(LiveTranscriptPlacement placement, double availableWidth)
{
    switch (placement) {
    case LiveTranscriptPlacement::automatic:
        // Exactly 640 already counts as wide enough.
        return availableWidth >= sideLayoutMinimumWidth ? LiveTranscriptLayout::side : LiveTranscriptLayout::bottom;
    case LiveTranscriptPlacement::side:
        return LiveTranscriptLayout::side;
    case LiveTranscriptPlacement::below:
        return LiveTranscriptLayout::bottom;
    }
    // Reached only by a value that is none of the enumerators.
    return LiveTranscriptLayout::bottom;
}

double LiveTranscriptLayoutPolicy::sideWidth(double currentWidth)
{
    // A width of 320 or less gives 760, 400 gives 840, and 500 would give 940 but is held at 860.
    // A panel already wider than 860 also gets 860.
    if (currentWidth <= minimumWidth)
        return minimumWidth + transcriptColumnWidth;
    return std::min(currentWidth + transcriptColumnWidth, maximumSideWidth);
}

namespace {

// Keeps [left, left + width) inside the visible span, the far edge first.
double fittedOrigin(double origin, double size, double visibleOrigin, double visibleSize)
{
    if (origin + size > visibleOrigin + visibleSize)
        origin = visibleOrigin + visibleSize - size;
    // Runs last so that the near edge wins if the size exceeds the span. In a span from 0 to 1000,
    // a size of 400 at 800 has already moved to 600 and stays there.
    if (origin < visibleOrigin)
        origin = visibleOrigin;
    return origin;
}

} // namespace

QRectF LiveTranscriptLayoutPolicy::clamp(const QRectF& frame, const QRectF& visible)
{
    // The size is cut before the origin is fitted, because the fitting relies on a size no larger
    // than the span.
    const double width = std::min(frame.width(), visible.width());
    const double x = fittedOrigin(frame.x(), width, visible.x(), visible.width());
    const double height = std::min(frame.height(), visible.height());
    const double y = fittedOrigin(frame.y(), height, visible.y(), visible.height());
    return QRectF(x, y, width, height);
}

QRectF LiveTranscriptLayoutPolicy::clampWidth(const QRectF& frame, std::optional<double> originX, double wantedWidth,
                                              const QRectF& visible)
{
    // The visible width is applied last and so beats the minimum: on 300 visible, the result is
    // 300 and not 320.
    const double width = std::min(std::max(wantedWidth, minimumWidth), visible.width());
    const double x = fittedOrigin(originX.value_or(frame.x()), width, visible.x(), visible.width());
    return QRectF(x, frame.y(), width, frame.height());
}

} // namespace talvo::capture
