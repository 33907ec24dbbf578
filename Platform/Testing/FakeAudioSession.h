/*
 * Splits the fake in two: a shared server object holds the scripted devices, errors and counters,
 * and the sessions its factory makes act on it. A started capture leaves its handlers in the
 * server, where the test's deliver and emitEvent calls run them at once on the calling thread. The
 * server has to come from create(), since factory() needs a shared owner for its weak reference.
 * Errors a test sets stay in force until the test clears them.
 */
#pragma once

// A scripted sound server for tests of the capturers: devices and defaults are
// plain data, buffers and server events are delivered when the test says so,
// on the test's thread (standing in for the session's own thread).
// Part of talvo_platform_testing.

#include "Platform/Audio/AudioSession.h"

#include <QList>

#include <memory>
#include <mutex>

namespace talvo::platform::testing {

class FakeAudioServer : public std::enable_shared_from_this<FakeAudioServer> {
public:
    // The constructor is private, which std::make_shared cannot reach, so the object is built with
    // new here.
    static std::shared_ptr<FakeAudioServer> create() { return std::shared_ptr<FakeAudioServer>(new FakeAudioServer); }

    // The world as the sessions see it.
    platform::ServerDefaults defaults;
    QList<platform::AudioDevice> sinks;
    QList<platform::AudioDevice> sources;
    platform::CaptureDeviceFormats formats; // what a start reports
    std::optional<platform::AudioServerError> connectError;
    std::optional<platform::AudioServerError> startError;

    // What the sessions did.
    int connections = 0;
    // Counts captures that began; a start refused with an error adds to requests but not here.
    int starts = 0;
    int stops = 0;
    QList<platform::CaptureRequest> requests;

    // A sink "name" with its monitor "name.monitor", both in `format`.
    void addSink(const QString& name, platform::AudioFormat format)
    {
        // Sinks count from 1 and sources from 100: on an empty server, addSink("a") makes sink 1
        // and source "a.monitor" with index 100, tied to sink 1, and a following addSource gets
        // 101.
        const quint32 sinkIndex = quint32(sinks.size() + 1);
        sinks.append({name, sinkIndex, format, name + QStringLiteral(".monitor"), std::nullopt});
        sources.append({name + QStringLiteral(".monitor"), quint32(100 + sources.size()), format, {}, sinkIndex});
    }
    void addSource(const QString& name, platform::AudioFormat format)
    {
        sources.append({name, quint32(100 + sources.size()), format, {}, std::nullopt});
    }

    platform::AudioSessionFactory factory();

    bool capturing() const
    {
        std::lock_guard lock(mutex_);
        return bool(handlers_.buffer);
    }
    // Calls the running capture's handlers, if any (false when none runs).
    bool deliver(const platform::PcmView& view)
    {
        std::lock_guard lock(mutex_);
        if (!handlers_.buffer)
            return false;
        handlers_.buffer(view);
        return true;
    }
    bool emitEvent(const platform::CaptureEvent& event)
    {
        std::lock_guard lock(mutex_);
        if (!handlers_.event)
            return false;
        handlers_.event(event);
        return true;
    }
    bool emitEvent(platform::CaptureEvent::Kind kind) { return emitEvent(platform::CaptureEvent{kind, {}}); }

private:
    friend class FakeAudioSession;
    FakeAudioServer() = default;

    // Recursive because handlers run with it held: a handler can call capturing() on the same
    // thread without deadlock.
    mutable std::recursive_mutex mutex_;
    platform::CaptureHandlers handlers_;
};

class FakeAudioSession final : public platform::AudioSession {
public:
    explicit FakeAudioSession(std::shared_ptr<FakeAudioServer> server) : server_(std::move(server)) {}
    ~FakeAudioSession() override { stopCapture(); }

    platform::ServerDefaults defaults() override { return server_->defaults; }
    std::optional<platform::AudioDevice> sink(const QString& name) override { return find(server_->sinks, name); }
    std::optional<platform::AudioDevice> source(const QString& name) override { return find(server_->sources, name); }

    platform::CaptureStart startCapture(const platform::CaptureRequest& request,
                                        platform::CaptureHandlers handlers) override
    {
        server_->requests.append(request);
        if (server_->startError)
            throw *server_->startError;
        // An empty name means the default source, which must itself be among the sources or the
        // start throws noDevice.
        const QString name = request.sourceName.isEmpty() ? server_->defaults.sourceName : request.sourceName;
        const auto device = source(name);
        if (!device)
            throw platform::AudioServerError(platform::AudioServerError::Kind::noDevice,
                                             QStringLiteral("Sorgente audio «%1» non trovata").arg(name));
        std::lock_guard lock(server_->mutex_);
        ++server_->starts;
        server_->handlers_ = std::move(handlers);
        capturing_ = true;
        platform::CaptureStart start{device->format, device->name, server_->formats};
        // A source format the test left unset is reported as the device's own.
        if (!start.formats.source)
            start.formats.source = device->format;
        return start;
    }

    void stopCapture() override
    {
        // Makes a second stop, or the destructor after a stop, do nothing, so one capture is not
        // counted twice in stops.
        if (!capturing_)
            return;
        // Waits for a handler running on another thread, so none is still running there when the
        // stop returns.
        std::lock_guard lock(server_->mutex_);
        ++server_->stops;
        server_->handlers_ = {};
        capturing_ = false;
    }

private:
    static std::optional<platform::AudioDevice> find(const QList<platform::AudioDevice>& devices, const QString& name)
    {
        for (const auto& device : devices)
            if (device.name == name)
                return device;
        return std::nullopt;
    }

    std::shared_ptr<FakeAudioServer> server_;
    bool capturing_ = false;
};

inline platform::AudioSessionFactory FakeAudioServer::factory()
{
    // Weak, so a factory that outlives the test's server does not keep it alive; calling it after
    // that throws noServer. Sessions do own the server.
    std::weak_ptr<FakeAudioServer> weak = weak_from_this();
    return [weak]() -> std::unique_ptr<platform::AudioSession> {
        auto server = weak.lock();
        if (!server)
            throw platform::AudioServerError(platform::AudioServerError::Kind::noServer,
                                             QStringLiteral("nessun server"));
        // Counted before the error check, so refused connections are included.
        ++server->connections;
        if (server->connectError)
            throw *server->connectError;
        return std::make_unique<FakeAudioSession>(server);
    };
}

} // namespace talvo::platform::testing
