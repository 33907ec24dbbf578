/*
 * Records from a PulseAudio server and answers questions about its devices, over one context
 * driven by a threaded main loop. Public methods take the loop's lock, issue an asynchronous
 * request and sleep in waitFor() until a callback signals the loop or the time-out passes. During
 * a capture, the callbacks on the loop's thread pass audio and events to the caller's handlers;
 * the requests they issue themselves are not waited for but kept in a list, so that stopping can
 * cancel them. Impl's fields are shared between the two sides under that lock. connect() comes
 * first, and one session runs at most one capture at a time.
 */
#include "Platform/Audio/PulseAudioSession.h"

#include "Platform/Audio/PulseLibrary.h"
#include "Support/AppIdentity.h"

#include <algorithm>
#include <vector>

namespace talvo::platform {

namespace {

// Reports the context's most recent error, so it has to be called before another request on that
// context changes it. Without a context it gives the text for an unknown error.
QString serverError(pa_context* context)
{
    return QString::fromUtf8(pulse::pa_strerror(context ? pulse::pa_context_errno(context) : PA_ERR_UNKNOWN));
}

// Keeps rate and channel count and drops the sample type, since captures are requested as float
// whatever the device uses.
AudioFormat formatOf(const pa_sample_spec& spec) { return AudioFormat{double(spec.rate), int(spec.channels)}; }

} // namespace

// The library gets this object's address as callback data, so it must not move while callbacks are
// set; the unique_ptr that owns it can be moved freely.
struct PulseAudioSession::Impl {
    explicit Impl(const Options& options) : options(options), clock(options.clock ? options.clock : &Clock::system()) {}
    ~Impl();

    // Holds the main loop's lock, unless already on its thread (where the
    // lock is held by the loop itself).
    class Lock {
    public:
        explicit Lock(pa_threaded_mainloop* loop) : loop_(loop)
        {
            // loop_ ends up null when there is nothing to release: no loop was given, or this is
            // the loop's own thread, where taking the lock is not allowed. The destructor relies
            // on that.
            if (loop_ && !pulse::pa_threaded_mainloop_in_thread(loop_))
                pulse::pa_threaded_mainloop_lock(loop_);
            else
                loop_ = nullptr;
        }
        ~Lock()
        {
            if (loop_)
                pulse::pa_threaded_mainloop_unlock(loop_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };

    // Waits (lock held) until `done` holds or the time-out of the options
    // passes; true when `done` holds.
    template <class Predicate>
    bool waitFor(Predicate done);
    // Waits for an operation to end; cancels it on time-out so that its
    // callback, whose data lives on the caller's stack, is never called late.
    void finish(pa_operation* operation, const char* what);

    ServerDefaults queryDefaults();
    // What a device query brings back. `device` stays empty when the server knows no such device,
    // and `map` means something only when `device` is set.
    struct DeviceAnswer {
        Impl* impl = nullptr;
        bool done = false;
        std::optional<AudioDevice> device;
        pa_channel_map map{};
    };
    DeviceAnswer querySource(const QString& name);
    DeviceAnswer querySourceByIndex(uint32_t index);
    DeviceAnswer querySink(const QString& name);
    std::optional<double> sinkRate(uint32_t index);

    // Operations issued from the main loop's thread while capturing; cancelled at stop.
    void track(pa_operation* operation);
    void cancelTracked();

    // Events are dropped until startCapture() has finished and again as soon as a stop begins.
    // Failures during the start reach the caller as exceptions instead.
    void notify(const CaptureEvent& event)
    {
        if (capturing && handlers.event)
            handlers.event(event);
    }
    void notify(CaptureEvent::Kind kind) { notify(CaptureEvent{kind, {}}); }
    void refreshFormats();
    void handOn(const float* samples, qint64 frames, Duration arrived, qint64 pending);
    void stopStreamLocked();

    static void contextState(pa_context* context, void* data);
    static void streamState(pa_stream* stream, void* data);
    static void streamRead(pa_stream* stream, size_t bytes, void* data);
    static void streamMoved(pa_stream* stream, void* data);
    static void streamSuspended(pa_stream* stream, void* data);
    static void subscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* data);
    static void serverChanged(pa_context* context, const pa_server_info* info, void* data);
    static void refreshedSource(pa_context* context, const pa_source_info* info, int eol, void* data);
    static void refreshedSink(pa_context* context, const pa_sink_info* info, int eol, void* data);
    static void movedSource(pa_context* context, const pa_source_info* info, int eol, void* data);

    Options options;
    const Clock* clock;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    pa_stream* stream = nullptr;

    // The running capture.
    bool capturing = false;
    // Keeps streamFailed to one per capture: a lost connection can show in both the context's and
    // the stream's state callback.
    bool failureReported = false;
    CaptureHandlers handlers;
    AudioFormat format;
    // Bytes of one frame over all channels, for example 8 for stereo float. Zero before the first
    // capture.
    std::size_t frameBytes = 0;
    qint64 framesPerView = 0; // 0: deliveries are handed on whole
    // The defaults last seen, not just those at the start: serverChanged() updates them so that
    // each change is compared with the one before.
    ServerDefaults defaultsAtStart;
    uint32_t deviceIndex = PA_INVALID_INDEX;
    // The sink whose monitor is being recorded, or PA_INVALID_INDEX for a source that monitors
    // none. The server marks such sources with the same value.
    uint32_t monitoredSink = PA_INVALID_INDEX;
    // Carries the source's format from refreshedSource() to refreshedSink(), which adds the sink's
    // rate and reports both.
    CaptureDeviceFormats refreshing;
    // Requests issued by callbacks, and the subscription; the list owns one reference to each.
    std::vector<pa_operation*> inFlight;
};

PulseAudioSession::Impl::~Impl()
{
    if (!loop)
        return;
    {
        // The lock has its own scope because the loop must be unlocked before it is stopped:
        // stopping joins its thread, which needs the lock to finish.
        Lock lock(loop);
        stopStreamLocked();
        if (context) {
            // Cleared first, so that the disconnect does not call contextState() on an object that
            // is being destroyed.
            pulse::pa_context_set_state_callback(context, nullptr, nullptr);
            pulse::pa_context_disconnect(context);
            pulse::pa_context_unref(context);
            context = nullptr;
        }
    }
    pulse::pa_threaded_mainloop_stop(loop);
    pulse::pa_threaded_mainloop_free(loop);
}

// Not for the loop's own thread, which cannot wait for itself. The time-out applies to each wait,
// not to the whole method: startCapture() has up to five waits in a row, so with a time-out of 3 s
// it could take almost 15 s.
template <class Predicate>
bool PulseAudioSession::Impl::waitFor(Predicate done)
{
    if (done())
        return true;
    // Lives on this stack frame, so the timer that points to it is freed before returning. The
    // lock is held at that point, so its callback cannot be running.
    struct Alarm {
        pa_threaded_mainloop* loop;
        bool rang = false;
    } alarm{loop};
    pa_mainloop_api* api = pulse::pa_threaded_mainloop_get_api(loop);
    timeval when{};
    pulse::pa_gettimeofday(&when);
    pulse::pa_timeval_add(&when,
                          pa_usec_t(std::chrono::duration_cast<std::chrono::microseconds>(options.timeout).count()));
    pa_time_event* event = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* a = static_cast<Alarm*>(data);
            a->rang = true;
            pulse::pa_threaded_mainloop_signal(a->loop, 0);
        },
        &alarm);
    // Signals are shared by everything on this loop, so a wake-up may be about something else; the
    // condition is checked again after each one.
    while (!done() && !alarm.rang)
        pulse::pa_threaded_mainloop_wait(loop);
    api->time_free(event);
    // Asked once more, so an answer that came together with the alarm counts as in time.
    return done();
}

// Takes over the caller's reference to the operation. A null operation means that the request
// could not even be issued, and is reported as noServer with the context's error.
void PulseAudioSession::Impl::finish(pa_operation* operation, const char* what)
{
    if (!operation)
        throw AudioServerError(AudioServerError::Kind::noServer,
                               QStringLiteral("Richiesta al server audio non riuscita (%1): %2")
                                   .arg(QLatin1String(what), serverError(context)));
    // The info callbacks only fill in their answers; this one, on the operation's end, is what
    // wakes waitFor().
    pulse::pa_operation_set_state_callback(
        operation,
        [](pa_operation*, void* data) {
            pulse::pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(data), 0);
        },
        loop);
    // Ended means no longer running, so a cancelled operation ends the wait too. It throws nothing
    // here, and its answer stays as empty as it began.
    const bool ended = waitFor([&] { return pulse::pa_operation_get_state(operation) != PA_OPERATION_RUNNING; });
    if (!ended)
        pulse::pa_operation_cancel(operation);
    pulse::pa_operation_set_state_callback(operation, nullptr, nullptr);
    pulse::pa_operation_unref(operation);
    if (!ended)
        throw AudioServerError(
            AudioServerError::Kind::timedOut,
            QStringLiteral("Il server audio non ha risposto in tempo (%1)").arg(QLatin1String(what)));
}

// An info of null, which is how a failed request answers, leaves both names empty, as does a
// server without defaults.
ServerDefaults PulseAudioSession::Impl::queryDefaults()
{
    struct Answer {
        ServerDefaults defaults;
    } answer;
    finish(pulse::pa_context_get_server_info(
               context,
               [](pa_context*, const pa_server_info* info, void* data) {
                   auto* a = static_cast<Answer*>(data);
                   if (info) {
                       a->defaults.sourceName =
                           QString::fromUtf8(info->default_source_name ? info->default_source_name : "");
                       a->defaults.sinkName = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
                   }
               },
               &answer),
           "server");
    return answer.defaults;
}

namespace {

void fillSource(PulseAudioSession::Impl::DeviceAnswer& answer, const pa_source_info* info)
{
    AudioDevice device;
    device.name = QString::fromUtf8(info->name);
    device.index = info->index;
    device.format = formatOf(info->sample_spec);
    // The optional stays empty for a source that is not a monitor, such as a microphone, so
    // callers need not know the library's invalid index.
    if (info->monitor_of_sink != PA_INVALID_INDEX)
        device.monitorOfSink = info->monitor_of_sink;
    answer.device = device;
    answer.map = info->channel_map;
}

// Called once for the entry with eol 0, then once more with eol set to mark the end, or with a
// negative eol on failure. An unknown name therefore brings no entry, and `device` stays empty.
void sourceAnswer(pa_context*, const pa_source_info* info, int eol, void* data)
{
    auto* answer = static_cast<PulseAudioSession::Impl::DeviceAnswer*>(data);
    if (eol == 0 && info)
        fillSource(*answer, info);
}

// The sink's counterpart of sourceAnswer(). It also notes the name of the monitor source, which is
// what a capture of that sink has to ask for.
void sinkAnswer(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto* answer = static_cast<PulseAudioSession::Impl::DeviceAnswer*>(data);
    if (eol != 0 || !info)
        return;
    AudioDevice device;
    device.name = QString::fromUtf8(info->name);
    device.index = info->index;
    device.format = formatOf(info->sample_spec);
    device.monitorSourceName = QString::fromUtf8(info->monitor_source_name ? info->monitor_source_name : "");
    answer->device = device;
    answer->map = info->channel_map;
}

} // namespace

PulseAudioSession::Impl::DeviceAnswer PulseAudioSession::Impl::querySource(const QString& name)
{
    DeviceAnswer answer{this};
    const QByteArray utf8 = name.toUtf8();
    finish(pulse::pa_context_get_source_info_by_name(context, utf8.constData(), sourceAnswer, &answer), "sorgente");
    return answer;
}

// Used once the stream is connected, when the server has told the index of the device it really
// chose.
PulseAudioSession::Impl::DeviceAnswer PulseAudioSession::Impl::querySourceByIndex(uint32_t index)
{
    DeviceAnswer answer{this};
    finish(pulse::pa_context_get_source_info_by_index(context, index, sourceAnswer, &answer), "sorgente");
    return answer;
}

PulseAudioSession::Impl::DeviceAnswer PulseAudioSession::Impl::querySink(const QString& name)
{
    DeviceAnswer answer{this};
    const QByteArray utf8 = name.toUtf8();
    finish(pulse::pa_context_get_sink_info_by_name(context, utf8.constData(), sinkAnswer, &answer), "uscita");
    return answer;
}

// Empty when the sink is gone by the time the server answers; a time-out still throws.
std::optional<double> PulseAudioSession::Impl::sinkRate(uint32_t index)
{
    DeviceAnswer answer{this};
    finish(pulse::pa_context_get_sink_info_by_index(context, index, sinkAnswer, &answer), "uscita");
    if (!answer.device)
        return std::nullopt;
    return answer.device->format.sampleRate;
}

// Takes over the reference. Null is accepted, so a callback can pass on a request that failed to
// issue without checking it.
void PulseAudioSession::Impl::track(pa_operation* operation)
{
    if (!operation)
        return;
    // Forget the ones that are over, so the list stays short.
    std::erase_if(inFlight, [](pa_operation* o) {
        if (pulse::pa_operation_get_state(o) == PA_OPERATION_RUNNING)
            return false;
        pulse::pa_operation_unref(o);
        return true;
    });
    inFlight.push_back(operation);
}

// Their callbacks hold a pointer to this Impl and would otherwise run after the capture they
// belong to; once cancelled, they are not called.
void PulseAudioSession::Impl::cancelTracked()
{
    for (pa_operation* operation : inFlight) {
        pulse::pa_operation_cancel(operation);
        pulse::pa_operation_unref(operation);
    }
    inFlight.clear();
}

// Needs the lock. It ends a capture, cleans up after a start that failed, and does no harm when
// nothing is running. The connection itself stays open.
void PulseAudioSession::Impl::stopStreamLocked()
{
    // Cleared first, so that nothing below can cause an event to reach the handlers.
    capturing = false;
    cancelTracked();
    if (context) {
        pulse::pa_context_set_subscribe_callback(context, nullptr, nullptr);
        // The server is told to stop sending change events only while the connection is alive.
        // Nobody waits for the answer, so the reference is given up at once.
        if (PA_CONTEXT_IS_GOOD(pulse::pa_context_get_state(context)))
            if (pa_operation* o = pulse::pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_NULL, nullptr, nullptr))
                pulse::pa_operation_unref(o);
    }
    if (stream) {
        // Callbacks go before the disconnect: streamState() would otherwise be called for the end
        // that is being caused here.
        pulse::pa_stream_set_state_callback(stream, nullptr, nullptr);
        pulse::pa_stream_set_read_callback(stream, nullptr, nullptr);
        pulse::pa_stream_set_moved_callback(stream, nullptr, nullptr);
        pulse::pa_stream_set_suspended_callback(stream, nullptr, nullptr);
        pulse::pa_stream_disconnect(stream);
        pulse::pa_stream_unref(stream);
        stream = nullptr;
    }
    handlers = {};
    deviceIndex = PA_INVALID_INDEX;
    monitoredSink = PA_INVALID_INDEX;
}

// The signal comes first and without conditions, because connect() waits on this state before
// there is any capture. A failure becomes an event only while one is running.
void PulseAudioSession::Impl::contextState(pa_context* context, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    pulse::pa_threaded_mainloop_signal(impl->loop, 0);
    if (!PA_CONTEXT_IS_GOOD(pulse::pa_context_get_state(context)) && impl->capturing && !impl->failureReported) {
        impl->failureReported = true;
        impl->notify(CaptureEvent::Kind::streamFailed);
    }
}

// Wakes the wait in startCapture() for the stream to become ready; later on it turns an unexpected
// end of the stream into a single streamFailed.
void PulseAudioSession::Impl::streamState(pa_stream* stream, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    pulse::pa_threaded_mainloop_signal(impl->loop, 0);
    if (!PA_STREAM_IS_GOOD(pulse::pa_stream_get_state(stream)) && impl->capturing && !impl->failureReported) {
        impl->failureReported = true;
        impl->notify(CaptureEvent::Kind::streamFailed);
    }
}

void PulseAudioSession::Impl::streamRead(pa_stream* stream, size_t, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    if (impl->frameBytes == 0)
        return;
    // Everything queued when a round starts was in by then; its last frame
    // arrived now and the frames before it earlier by their length. Each call
    // into the client library costs a system call of its own (it checks for a
    // fork), so the queue is read through peeks alone: an empty peek ends it.
    Duration arrived{};
    qint64 pending = 0;
    for (;;) {
        const void* samples = nullptr;
        size_t bytes = 0;
        // An empty queue gives no fragment, so there is nothing to drop on this way out.
        if (pulse::pa_stream_peek(stream, &samples, &bytes) < 0 || bytes == 0)
            return;
        const qint64 frames = qint64(bytes / impl->frameBytes);
        // A fragment longer than what is left of the round was queued after the count, so a new
        // round starts. Take three fragments of 480 frames at 48 kHz: the first sets pending to
        // 1440, as a peeked fragment still counts as readable, and they are handed on with 1440,
        // 960 and 480, which dates them 20, 10 and 0 ms before `arrived`.
        if (frames > pending) {
            arrived = impl->clock->continuousNow();
            pending = qint64(pulse::pa_stream_readable_size(stream) / impl->frameBytes);
        }
        // No data with a length is a hole in the stream: that audio is lost,
        // and is handed on as such so that the track keeps the time it took.
        if (impl->handlers.buffer)
            impl->handOn(static_cast<const float*>(samples), frames, arrived, pending);
        pending = std::max<qint64>(pending - frames, 0);
        // Only after the handler has returned, since the view points straight into this fragment.
        // A hole has to be dropped as well, or the next peek would find it again.
        pulse::pa_stream_drop(stream);
    }
}

void PulseAudioSession::Impl::handOn(const float* samples, qint64 frames, Duration arrived, qint64 pending)
{
    handOnDelivery(handlers.buffer, samples, frames, format, framesPerView, arrived, pending);
}

// Cuts one delivery into views of at most framesPerView frames and dates each by the frames still
// behind it. 1000 frames with 480 per view give 480, 480 and 40; with 1000 pending at 48 kHz, 520,
// 40 and 0 frames come after them, so they are dated about 10.8, 0.8 and 0 ms before `arrived`.
void handOnDelivery(const std::function<void(const PcmView&)>& handler, const float* samples, qint64 frames,
                    AudioFormat format, qint64 framesPerView, Duration arrived, qint64 pending)
{
    if (!handler || frames <= 0)
        return;
    // Without a view size the step is the whole delivery, so the loop runs once.
    const qint64 step = framesPerView > 0 ? framesPerView : frames;
    // Keeps the division below away from zero for a format that has no rate.
    const double rate = std::max(format.sampleRate, 1.0);
    for (qint64 first = 0; first < frames; first += step) {
        const qint64 length = std::min(step, frames - first);
        // Dated as if it had come alone, when its last frame was in: the
        // recorder reads gaps from these times.
        const qint64 after = std::max<qint64>(pending - first - length, 0);
        // Null marks a hole and stays null in every view cut from it; the handler still gets the
        // length.
        const float* start = samples ? samples + first * format.channelCount : nullptr;
        handler(PcmView{start, length, format, arrived - seconds(double(after) / rate)});
    }
}

// Follows the stream to its new device. The sink behind it is unknown until movedSource() answers,
// so it is reset in the meantime and events about the old sink no longer match. The moved event
// does not wait for that answer.
void PulseAudioSession::Impl::streamMoved(pa_stream* stream, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    impl->deviceIndex = pulse::pa_stream_get_device_index(stream);
    impl->monitoredSink = PA_INVALID_INDEX;
    impl->track(pulse::pa_context_get_source_info_by_index(impl->context, impl->deviceIndex, movedSource, impl));
    impl->notify(CaptureEvent::Kind::moved);
}

void PulseAudioSession::Impl::movedSource(pa_context*, const pa_source_info* info, int eol, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    // After two quick moves the answer about the first device may arrive when deviceIndex already
    // names the second; the comparison discards it.
    if (eol == 0 && info && info->index == impl->deviceIndex)
        impl->monitoredSink = info->monitor_of_sink;
}

void PulseAudioSession::Impl::streamSuspended(pa_stream* stream, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    // The callback comes for a resume as well, where this gives 0, and an error is negative;
    // neither is reported.
    if (pulse::pa_stream_is_suspended(stream) > 0)
        impl->notify(CaptureEvent::Kind::suspended);
}

// Sorts the server's change notices. A notice carries just a kind and an index, so what changed
// has to be asked for with a further request. That request is tracked and not waited for, as this
// is the loop's thread.
void PulseAudioSession::Impl::subscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index,
                                           void* data)
{
    auto* impl = static_cast<Impl*>(data);
    if (!impl->capturing)
        return;
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // Ours is the recorded source or, for a monitor, the sink it listens to. The last test keeps
    // an unset monitoredSink from matching an event that carries the invalid index.
    const bool ours = (facility == PA_SUBSCRIPTION_EVENT_SOURCE && index == impl->deviceIndex)
        || (facility == PA_SUBSCRIPTION_EVENT_SINK && index == impl->monitoredSink && index != PA_INVALID_INDEX);
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
        impl->track(pulse::pa_context_get_server_info(context, serverChanged, impl));
    } else if (ours && kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
        impl->notify(CaptureEvent::Kind::deviceRemoved);
    } else if (ours && kind == PA_SUBSCRIPTION_EVENT_CHANGE) {
        impl->refreshFormats();
    }
}

// The server announces any change to itself, so the names are compared with the last ones seen.
// Storing the new name before notifying means that a repeated notice with the same defaults raises
// nothing. Sink and source are checked separately and can both be reported.
void PulseAudioSession::Impl::serverChanged(pa_context*, const pa_server_info* info, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    if (!info)
        return;
    const QString sink = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
    const QString source = QString::fromUtf8(info->default_source_name ? info->default_source_name : "");
    if (sink != impl->defaultsAtStart.sinkName) {
        impl->defaultsAtStart.sinkName = sink;
        impl->notify(CaptureEvent::Kind::defaultSinkChanged);
    }
    if (source != impl->defaultsAtStart.sourceName) {
        impl->defaultsAtStart.sourceName = source;
        impl->notify(CaptureEvent::Kind::defaultSourceChanged);
    }
}

// Starts a chain of requests: refreshedSource() reads the source and, if it is a monitor,
// refreshedSink() reads its sink. One formatsChanged comes at the end with what was gathered; if
// an answer fails, the chain stops without an event.
void PulseAudioSession::Impl::refreshFormats()
{
    track(pulse::pa_context_get_source_info_by_index(context, deviceIndex, refreshedSource, this));
}

void PulseAudioSession::Impl::refreshedSource(pa_context* context, const pa_source_info* info, int eol, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    if (eol != 0 || !info)
        return;
    // Reset first, so that a sink rate from an earlier refresh is not reported with a source that
    // has no sink.
    impl->refreshing = {};
    impl->refreshing.source = formatOf(info->sample_spec);
    if (info->monitor_of_sink != PA_INVALID_INDEX)
        impl->track(pulse::pa_context_get_sink_info_by_index(context, info->monitor_of_sink, refreshedSink, impl));
    else
        impl->notify(CaptureEvent{CaptureEvent::Kind::formatsChanged, impl->refreshing});
}

void PulseAudioSession::Impl::refreshedSink(pa_context*, const pa_sink_info* info, int eol, void* data)
{
    auto* impl = static_cast<Impl*>(data);
    if (eol != 0 || !info)
        return;
    impl->refreshing.sinkRate = double(info->sample_spec.rate);
    impl->notify(CaptureEvent{CaptureEvent::Kind::formatsChanged, impl->refreshing});
}

// ---------------------------------------------------------------------------

PulseAudioSession::PulseAudioSession(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl.
PulseAudioSession::~PulseAudioSession() = default;

// Returns only a session whose context is ready. Any throw on the way destroys the Impl, whose
// destructor releases whatever had been made by then.
std::unique_ptr<PulseAudioSession> PulseAudioSession::connect(const Options& options)
{
    // Without the client library no server can be reached: the same answer
    // as a server that is not there, with the loader's reason.
    QString why;
    if (!pulse::load(&why))
        throw AudioServerError(AudioServerError::Kind::noServer, why);
    auto impl = std::make_unique<Impl>(options);
    impl->loop = pulse::pa_threaded_mainloop_new();
    if (!impl->loop)
        throw AudioServerError(AudioServerError::Kind::noServer, QStringLiteral("Impossibile creare il ciclo audio"));

    pa_proplist* properties = pulse::pa_proplist_new();
    const QByteArray name = options.clientName.toUtf8();
    pulse::pa_proplist_sets(properties, PA_PROP_APPLICATION_NAME, name.constData());
    pulse::pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, bundleIdentifier);
    impl->context = pulse::pa_context_new_with_proplist(pulse::pa_threaded_mainloop_get_api(impl->loop),
                                                        name.constData(), properties);
    // The context has taken a copy of the properties, so they are freed whether or not it could be
    // created.
    pulse::pa_proplist_free(properties);
    if (!impl->context)
        throw AudioServerError(AudioServerError::Kind::noServer, QStringLiteral("Impossibile creare il client audio"));
    // Set before the loop's thread starts, so no lock is needed yet and no change of state is
    // missed.
    pulse::pa_context_set_state_callback(impl->context, Impl::contextState, impl.get());
    if (pulse::pa_threaded_mainloop_start(impl->loop) < 0)
        throw AudioServerError(AudioServerError::Kind::noServer, QStringLiteral("Impossibile avviare il ciclo audio"));

    // Declared after `impl`, so on a throw it is released first; the destructor of Impl has to
    // stop the loop with the lock free.
    Impl::Lock lock(impl->loop);
    const QByteArray server = options.server.toUtf8();
    // An empty server name becomes null, which lets the library choose its default. The flag keeps
    // the library from starting a server of its own when none is running.
    if (pulse::pa_context_connect(impl->context, server.isEmpty() ? nullptr : server.constData(),
                                  PA_CONTEXT_NOAUTOSPAWN, nullptr)
        < 0)
        throw AudioServerError(AudioServerError::Kind::noServer,
                               QStringLiteral("Server audio non raggiungibile: %1").arg(serverError(impl->context)),
                               pulse::pa_context_errno(impl->context));
    pa_context* context = impl->context;
    // Failure ends the wait as well, so a refused connection is reported at once and not after the
    // time-out. The two checks that follow tell the cases apart: no answer in time, or an answer
    // other than ready.
    const bool settled = impl->waitFor([context] {
        const auto state = pulse::pa_context_get_state(context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (!settled)
        throw AudioServerError(AudioServerError::Kind::timedOut,
                               QStringLiteral("Il server audio non ha risposto in tempo (connessione)"));
    if (pulse::pa_context_get_state(context) != PA_CONTEXT_READY)
        throw AudioServerError(AudioServerError::Kind::noServer,
                               QStringLiteral("Server audio non raggiungibile: %1").arg(serverError(context)),
                               pulse::pa_context_errno(context));
    return std::unique_ptr<PulseAudioSession>(new PulseAudioSession(std::move(impl)));
}

// The options are copied into the function, which can outlive the caller's; each call opens a
// connection of its own.
AudioSessionFactory PulseAudioSession::factory(Options options)
{
    return [options]() -> std::unique_ptr<AudioSession> { return connect(options); };
}

ServerDefaults PulseAudioSession::defaults()
{
    Impl::Lock lock(impl_->loop);
    return impl_->queryDefaults();
}

// Empty when the server has no sink of that name; a server that does not answer in time throws
// instead.
std::optional<AudioDevice> PulseAudioSession::sink(const QString& name)
{
    Impl::Lock lock(impl_->loop);
    return impl_->querySink(name).device;
}

std::optional<AudioDevice> PulseAudioSession::source(const QString& name)
{
    Impl::Lock lock(impl_->loop);
    return impl_->querySource(name).device;
}

// Blocks until the stream is ready, so it must be called off the loop's thread. The order matters:
// defaults and source are read first, since the source decides the stream's format, and events are
// let through last.
CaptureStart PulseAudioSession::startCapture(const CaptureRequest& request, CaptureHandlers handlers)
{
    Impl& d = *impl_;
    Impl::Lock lock(d.loop);
    if (d.stream)
        throw AudioServerError(AudioServerError::Kind::refused, QStringLiteral("Una registrazione è già in corso"));

    // Read for every capture, even when a source is named, because serverChanged() needs a
    // starting point to compare with.
    d.defaultsAtStart = d.queryDefaults();
    const QString sourceName = request.sourceName.isEmpty() ? d.defaultsAtStart.sourceName : request.sourceName;
    const auto device = sourceName.isEmpty() ? Impl::DeviceAnswer{} : d.querySource(sourceName);
    if (!device.device)
        throw AudioServerError(AudioServerError::Kind::noDevice,
                               sourceName.isEmpty()
                                   ? QStringLiteral("Nessuna sorgente audio predefinita")
                                   : QStringLiteral("Sorgente audio «%1» non trovata").arg(sourceName));

    // The source's own rate and channel count, so nothing needs converting but the sample type.
    // Native-endian float is what streamRead() casts the data to.
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = uint32_t(device.device->format.sampleRate);
    spec.channels = uint8_t(device.device->format.channelCount);
    if (!pulse::pa_sample_spec_valid(&spec))
        throw AudioServerError(AudioServerError::Kind::refused,
                               QStringLiteral("Formato della sorgente «%1» non utilizzabile").arg(sourceName));
    pa_channel_map map = device.map;
    // The source's channel map is kept when it fits the channel count; otherwise a default layout
    // is made up for that many channels.
    if (!pulse::pa_channel_map_compatible(&map, &spec))
        pulse::pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);

    pa_proplist* properties = pulse::pa_proplist_new();
    const QByteArray streamName = (request.streamName.isEmpty() ? d.options.clientName : request.streamName).toUtf8();
    pulse::pa_proplist_sets(properties, PA_PROP_MEDIA_NAME, streamName.constData());
    d.stream = pulse::pa_stream_new_with_proplist(d.context, streamName.constData(), &spec, &map, properties);
    pulse::pa_proplist_free(properties);
    if (!d.stream)
        throw AudioServerError(AudioServerError::Kind::refused,
                               QStringLiteral("Flusso di registrazione rifiutato: %1").arg(serverError(d.context)),
                               pulse::pa_context_errno(d.context));

    d.format = formatOf(spec);
    d.frameBytes = pulse::pa_frame_size(&spec);
    // In place before the connect, since reads can begin while the queries further down still
    // wait. Audio is handed on from then, whereas events wait for `capturing`.
    d.handlers = std::move(handlers);
    d.failureReported = false;
    pulse::pa_stream_set_state_callback(d.stream, Impl::streamState, &d);
    pulse::pa_stream_set_read_callback(d.stream, Impl::streamRead, &d);
    pulse::pa_stream_set_moved_callback(d.stream, Impl::streamMoved, &d);
    pulse::pa_stream_set_suspended_callback(d.stream, Impl::streamSuspended, &d);

    // The value uint32_t(-1) leaves a setting to the server. For a recording only maxlength and
    // fragsize count; the others concern playback.
    pa_buffer_attr attributes{};
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    d.framesPerView = std::max<qint64>(request.framesPerBuffer, 0);
    // One fragment holds several views, so the process wakes less often. With 480 frames per
    // buffer, 4 buffers per wake-up and 8 bytes per frame, fragsize is 1920 * 8 = 15360 bytes,
    // which handOnDelivery() cuts back into views of 480. Zero frames per buffer leaves the size
    // to the server.
    const qint64 wakeupFrames = d.framesPerView * std::max(request.buffersPerWakeup, 1);
    attributes.fragsize = wakeupFrames > 0 ? uint32_t(wakeupFrames * qint64(d.frameBytes)) : uint32_t(-1);
    // The first flag lets the server adapt the source's latency to fragsize. A pinned capture
    // stays on its device instead of being moved to another.
    const auto flags = pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | (request.pinned ? PA_STREAM_DONT_MOVE : 0));
    const QByteArray deviceName = request.sourceName.toUtf8();
    // Always throws, so the code after a call runs only on success. The error code is read before
    // the cleanup, which makes further calls on the same context. A missing device is reported as
    // noDevice whatever kind was passed, and the stream is released so that a new start is
    // accepted.
    auto fail = [&](AudioServerError::Kind kind, const QString& message) {
        const int code = pulse::pa_context_errno(d.context);
        d.stopStreamLocked();
        throw AudioServerError(code == PA_ERR_NOENTITY ? AudioServerError::Kind::noDevice : kind, message, code);
    };
    // Without a requested name the server gets null and picks the default itself, rather than
    // being tied to the name looked up above.
    if (pulse::pa_stream_connect_record(d.stream, request.sourceName.isEmpty() ? nullptr : deviceName.constData(),
                                        &attributes, flags)
        < 0)
        fail(AudioServerError::Kind::refused,
             QStringLiteral("Flusso di registrazione rifiutato: %1").arg(serverError(d.context)));
    pa_stream* stream = d.stream;
    const bool settled = d.waitFor([stream] {
        const auto state = pulse::pa_stream_get_state(stream);
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!settled)
        fail(AudioServerError::Kind::timedOut,
             QStringLiteral("Il server audio non ha risposto in tempo (flusso di registrazione)"));
    if (pulse::pa_stream_get_state(stream) != PA_STREAM_READY)
        fail(AudioServerError::Kind::refused,
             QStringLiteral("Flusso di registrazione rifiutato: %1").arg(serverError(d.context)));

    CaptureStart start;
    start.format = d.format;
    // The server may have chosen another device than the one queried earlier, so name and formats
    // are read back from the device really in use.
    d.deviceIndex = pulse::pa_stream_get_device_index(stream);
    const auto recorded = d.querySourceByIndex(d.deviceIndex);
    if (recorded.device) {
        start.sourceName = recorded.device->name;
        start.formats.source = recorded.device->format;
        if (recorded.device->monitorOfSink) {
            d.monitoredSink = *recorded.device->monitorOfSink;
            start.formats.sinkRate = d.sinkRate(d.monitoredSink);
        }
    } else {
        // The source can no longer be looked up; the stream still knows its name, and the formats
        // stay empty.
        start.sourceName = QString::fromUtf8(pulse::pa_stream_get_device_name(stream));
    }

    // The callback is set before the subscription is requested, so the first notice finds it.
    pulse::pa_context_set_subscribe_callback(d.context, Impl::subscription, &d);
    d.track(pulse::pa_context_subscribe(
        d.context,
        pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
        nullptr, nullptr));
    // Last, with no wait after it: the lock is held until the result is complete, so no event can
    // come before it.
    d.capturing = true;
    return start;
}

// Ends the capture but keeps the connection, so queries and another startCapture() can follow on
// the same session.
void PulseAudioSession::stopCapture()
{
    Impl::Lock lock(impl_->loop);
    impl_->stopStreamLocked();
}

} // namespace talvo::platform
