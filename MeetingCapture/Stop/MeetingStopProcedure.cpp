/*
 * Works out the time limits of the two bounded steps and turns a thrown error into text. perform()
 * asks for the recorder limit first, then passes the time already spent to get the second one.
 */
#include "MeetingCapture/Stop/MeetingStopProcedure.h"

#include "MeetingCapture/Sources/CaptureInterfaces.h"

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
    // A budget of 3 s gives 2 s, 10 s is capped at 4 s, and half a second gives zero.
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

QString errorDescription(std::exception_ptr error, std::optional<QLocale::Language> language)
{
    // Rethrowing recovers the error's type, so the pointer must not be null. Only RecorderError
    // text follows `language`.
    try {
        std::rethrow_exception(error);
    } catch (const RecorderError& recorderError) {
        return recorderError.description(language);
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("errore sconosciuto");
    }
}

} // namespace talvo::capture
