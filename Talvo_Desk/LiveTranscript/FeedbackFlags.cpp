/*
 * Switches keyed flags on and lets a clock callback switch each off, calling the listener only
 * when a flag really changes.
 */
#include "Talvo_Desk/LiveTranscript/FeedbackFlags.h"

namespace talvo::desk {

FeedbackFlags::FeedbackFlags(const Clock& clock, QObject* context, std::function<void(const QString& key)> onChange)
    : clock_(clock), context_(context), onChange_(std::move(onChange))
{
}

void FeedbackFlags::raise(const QString& key)
{
    const bool wasOn = on_.contains(key);
    on_.insert(key, true);
    if (!wasOn && onChange_)
        onChange_(key);
    // After raises at 0 and 1.0 s, the wait ending at 2.6 s finds the key already removed and
    // stays silent.
    clock_.after(showing, context_, [this, key] {
        if (on_.remove(key) > 0 && onChange_)
            onChange_(key);
    });
}

} // namespace talvo::desk
