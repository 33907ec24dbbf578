#include "MeetingCapture/Mixdown/AudioDeliveryGate.h"

#include "Support/Async/OnWorkerThread.h"

#include <algorithm>

namespace talvo::capture {

namespace {

// The walk stops at the first readable file: one track is enough.
AudioDeliveryGate::Verdict walk(const QStringList& files, const AudioDeliveryGate::ReadabilityTest& isReadable)
{
    if (std::any_of(files.cbegin(), files.cend(), isReadable))
        return AudioDeliveryGate::Verdict::ready();
    return AudioDeliveryGate::Verdict::noReadableTrack(files);
}

} // namespace

AudioDeliveryGate::Verdict AudioDeliveryGate::verdictNow(bool audioStillClosing, const QStringList& audioFiles,
                                                         const ReadabilityTest& isReadable)
{
    if (audioStillClosing)
        return Verdict::audioStillClosing();
    if (audioFiles.isEmpty())
        return Verdict::ready();
    return walk(audioFiles, isReadable);
}

QCoro::Task<AudioDeliveryGate::Verdict> AudioDeliveryGate::verdict(bool audioStillClosing, QStringList audioFiles,
                                                                   ReadabilityTest isReadable)
{
    if (audioStillClosing)
        co_return Verdict::audioStillClosing();
    if (audioFiles.isEmpty())
        co_return Verdict::ready();
    // Named before it is awaited: GCC 12 mishandles temporaries that live
    // across a co_await.
    auto reading = onWorkerThread<Verdict>(
        [files = std::move(audioFiles), test = std::move(isReadable)] { return walk(files, test); });
    co_return co_await reading;
}

} // namespace talvo::capture
