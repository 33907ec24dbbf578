#include "MeetingCapture/Transcript/LiveTranscriptSettings.h"

#include "Support/Settings.h"

#include <algorithm>
#include <cmath>

namespace talvo::capture {

namespace {

template <class E>
std::optional<E> caseOf(const SettingsStore& store, const char* key)
{
    const auto text = store.stringValue(QString::fromLatin1(key));
    if (!text)
        return std::nullopt;
    return enumTable(E{}).find(text->toStdString());
}

bool boolOr(const SettingsStore& store, const char* key, bool fallback)
{
    return store.boolValue(QString::fromLatin1(key)).value_or(fallback);
}

} // namespace

LiveTranscriptSettings LiveTranscriptSettings::load(const SettingsStore& store)
{
    LiveTranscriptSettings s;
    s.openAtStart = boolOr(store, Key::openAtStart, false);
    s.placement = caseOf<LiveTranscriptPlacement>(store, Key::placement).value_or(LiveTranscriptPlacement::automatic);

    s.textSize = textSizes[0];
    if (const auto stored = store.value(QString::fromLatin1(Key::textSize))) {
        if (const auto real = stored->asDouble())
            s.textSize = snappedTextSize(*real);
        else if (const auto integer = stored->asInteger())
            s.textSize = snappedTextSize(static_cast<double>(*integer));
    }

    s.showPartials = boolOr(store, Key::showPartials, true);
    s.glassLevel = caseOf<LiveGlassLevel>(store, Key::glassLevel).value_or(LiveGlassLevel::glass);
    // Without a stored false the switch reads as on, and on means full glass.
    if (store.boolValue(QString::fromLatin1(Key::lightweightCalls)) != std::optional<bool>(false))
        s.glassLevel = LiveGlassLevel::full;
    s.fadeOnHover = boolOr(store, Key::fadeOnHover, false);
    s.excludeFromScreenSharing = boolOr(store, Key::excludeFromScreenSharing, true);
    return s;
}

void LiveTranscriptSettings::store(SettingsStore& store) const
{
    store.set(QString::fromLatin1(Key::openAtStart), openAtStart);
    store.set(QString::fromLatin1(Key::placement), QString::fromLatin1(wireText(placement)));
    store.set(QString::fromLatin1(Key::textSize), snappedTextSize(textSize));
    store.set(QString::fromLatin1(Key::showPartials), showPartials);
    store.set(QString::fromLatin1(Key::glassLevel), QString::fromLatin1(wireText(glassLevel)));
    store.set(QString::fromLatin1(Key::lightweightCalls), lightweightCalls());
    store.set(QString::fromLatin1(Key::fadeOnHover), fadeOnHover);
    store.set(QString::fromLatin1(Key::excludeFromScreenSharing), excludeFromScreenSharing);
}

void LiveTranscriptSettings::setLightweightCalls(bool on)
{
    if (on)
        glassLevel = LiveGlassLevel::full;
    else if (glassLevel == LiveGlassLevel::full)
        glassLevel = LiveGlassLevel::glass;
}

double LiveTranscriptSettings::snappedTextSize(double size)
{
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
    const auto found = std::find(textSizes.begin(), textSizes.end(), snapped);
    const qint64 place = found - textSizes.begin();
    const qint64 last = static_cast<qint64>(textSizes.size()) - 1;
    // Clamp before adding so that a huge step count cannot overflow.
    const qint64 moved = steps > last ? last : steps < -last ? -last : steps;
    return textSizes[static_cast<std::size_t>(std::clamp<qint64>(place + moved, 0, last))];
}

// ---------------------------------------------------------------- layout

LiveTranscriptLayout LiveTranscriptLayoutPolicy::layout(LiveTranscriptPlacement placement, double availableWidth)
{
    switch (placement) {
    case LiveTranscriptPlacement::automatic:
        return availableWidth >= sideLayoutMinimumWidth ? LiveTranscriptLayout::side : LiveTranscriptLayout::bottom;
    case LiveTranscriptPlacement::side:
        return LiveTranscriptLayout::side;
    case LiveTranscriptPlacement::below:
        return LiveTranscriptLayout::bottom;
    }
    return LiveTranscriptLayout::bottom;
}

double LiveTranscriptLayoutPolicy::sideWidth(double currentWidth)
{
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
    if (origin < visibleOrigin)
        origin = visibleOrigin;
    return origin;
}

} // namespace

QRectF LiveTranscriptLayoutPolicy::clamp(const QRectF& frame, const QRectF& visible)
{
    const double width = std::min(frame.width(), visible.width());
    const double x = fittedOrigin(frame.x(), width, visible.x(), visible.width());
    const double height = std::min(frame.height(), visible.height());
    const double y = fittedOrigin(frame.y(), height, visible.y(), visible.height());
    return QRectF(x, y, width, height);
}

QRectF LiveTranscriptLayoutPolicy::clampWidth(const QRectF& frame, std::optional<double> originX, double wantedWidth,
                                              const QRectF& visible)
{
    const double width = std::min(std::max(wantedWidth, minimumWidth), visible.width());
    const double x = fittedOrigin(originX.value_or(frame.x()), width, visible.x(), visible.width());
    return QRectF(x, frame.y(), width, frame.height());
}

} // namespace talvo::capture
