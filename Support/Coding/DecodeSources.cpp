#include "Support/Coding/DecodeSources.h"

#include "Support/Clock.h"

#include <mutex>

namespace talvo::coding {

struct DecodeSourcesScope::Sources {
    const Clock* clock;
    std::function<QUuid()> uuids;
};

namespace {

// Decoding runs on worker threads too: the installed sources are read under
// the lock and an installed id source is called under it as well, so that two
// decodes never draw the same id from a sequence.
std::mutex& decodeSourcesMutex()
{
    static std::mutex m;
    return m;
}

const DecodeSourcesScope::Sources*& installedDecodeSources()
{
    static const DecodeSourcesScope::Sources* current = nullptr;
    return current;
}

} // namespace

Date decodeNow()
{
    const Clock* clock = nullptr;
    {
        std::lock_guard lock(decodeSourcesMutex());
        if (const auto* s = installedDecodeSources())
            clock = s->clock;
    }
    return clock ? clock->now() : Clock::system().now();
}

QUuid freshUuid()
{
    {
        std::lock_guard lock(decodeSourcesMutex());
        if (const auto* s = installedDecodeSources(); s && s->uuids)
            return s->uuids();
    }
    return QUuid::createUuid();
}

DecodeSourcesScope::DecodeSourcesScope(const Clock& clock, std::function<QUuid()> uuids)
    : installed_(new Sources{&clock, std::move(uuids)})
{
    std::lock_guard lock(decodeSourcesMutex());
    previous_ = installedDecodeSources();
    installedDecodeSources() = installed_;
}

DecodeSourcesScope::~DecodeSourcesScope()
{
    {
        std::lock_guard lock(decodeSourcesMutex());
        if (installedDecodeSources() == installed_)
            installedDecodeSources() = previous_;
    }
    delete installed_;
}

} // namespace talvo::coding
