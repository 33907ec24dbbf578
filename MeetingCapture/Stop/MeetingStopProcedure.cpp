#include "MeetingCapture/Stop/MeetingStopProcedure.h"

#include <algorithm>

namespace talvo::capture {

namespace {

Duration clampedBetweenZeroAnd(Duration value, Duration ceiling)
{
    return std::clamp(value, Duration::zero(), ceiling);
}

} // namespace

Duration MeetingStopProcedure::recorderLimit(const Limits& limits)
{
    if (limits.recorder)
        return *limits.recorder;
    if (limits.budget)
        return clampedBetweenZeroAnd(*limits.budget - budgetMargin, defaultRecorderLimit);
    return defaultRecorderLimit;
}

Duration MeetingStopProcedure::liveTranscriptionLimit(const Limits& limits, Duration elapsed)
{
    if (limits.liveTranscription)
        return *limits.liveTranscription;
    if (!limits.budget)
        return defaultLiveTranscriptionLimit;
    return clampedBetweenZeroAnd(*limits.budget - elapsed - budgetMargin, defaultLiveTranscriptionLimit);
}

namespace detail {

void resumeOnMainThread(std::coroutine_handle<> awaiting)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [awaiting] { awaiting.resume(); }, Qt::QueuedConnection);
}

} // namespace detail

} // namespace talvo::capture
