/*
 * Captures the default sink's output through a PipeWire stream, with libpipewire running on a
 * thread loop of its own. start() builds a fresh Impl, connects it to the daemon, creates the
 * stream and sleeps on the loop until the callbacks have recorded a format and the streaming
 * state, or an end, or the time-out passes. The callbacks share Impl's fields with start() under
 * the loop's lock, and those that change what start() waits for signal the loop so that it looks
 * again. Stopping destroys the Impl, whose shutDown() undoes the steps in reverse.
 */
#include "Platform/Audio/PipeWireSinkStream.h"

#include "Platform/Audio/PipeWireLibrary.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>
#include <spa/pod/builder.h>

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace talvo::platform {

namespace {

// Runs pw_init through the function table, so pipewire::load() must have succeeded first;
// connect() keeps that order.
void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { pipewire::pw_init(nullptr, nullptr); });
}

// Takes the errno value as an argument because the caller has to save it before its next library
// call. A refusal (EACCES, EPERM) gets a kind of its own; other values, such as ENOENT for a
// missing socket, count as no daemon.
PipeWireError connectionError(int error)
{
    const QString reason = QString::fromUtf8(std::strerror(error));
    if (error == EACCES || error == EPERM)
        return PipeWireError(PipeWireError::Kind::permissionDenied,
                             QStringLiteral("PipeWire ha rifiutato la connessione: %1").arg(reason));
    return PipeWireError(PipeWireError::Kind::noDaemon, QStringLiteral("PipeWire non raggiungibile: %1").arg(reason));
}

// The daemon's socket, found as libpipewire finds it: the remote's name (the
// option, $PIPEWIRE_REMOTE, or "pipewire-0"), a path of its own or a name in
// the runtime folder ($PIPEWIRE_RUNTIME_DIR, $XDG_RUNTIME_DIR, $USERPROFILE).
// Empty when there is none to look in.
QByteArray daemonSocketPath(const PipeWireOptions& options)
{
    QByteArray name = QFile::encodeName(options.remote);
    if (name.isEmpty())
        name = qgetenv("PIPEWIRE_REMOTE");
    if (name.isEmpty())
        name = "pipewire-0";
    // An absolute name is the socket itself. Otherwise the first folder variable that is set wins:
    // "pipewire-0" with XDG_RUNTIME_DIR=/run/user/1000 gives /run/user/1000/pipewire-0.
    if (name.startsWith('/'))
        return name;
    for (const char* variable : {"PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR", "USERPROFILE"}) {
        const QByteArray folder = qgetenv(variable);
        if (!folder.isEmpty())
            return folder + '/' + name;
    }
    return {};
}

} // namespace

// One connection with its one stream. The library keeps the address of this object as callback
// data and links the two hooks into its own lists, so it lives on the heap and must stay where it
// is; moving the unique_ptr that owns it is fine.
struct PipeWireSinkStream::Impl {
    explicit Impl(const Options& options) : clock(options.clock ? options.clock : &Clock::system()) {}
    ~Impl() { shutDown(); }

    // Creates the loop, the context and the connection; throws PipeWireError.
    void connect(const Options& options);
    void shutDown();
    void destroyStreamLocked();

    static void stateChanged(void* data, pw_stream_state old, pw_stream_state state, const char* error);
    static void paramChanged(void* data, uint32_t id, const spa_pod* param);
    static void process(void* data);
    static void coreError(void* data, uint32_t id, int seq, int res, const char* message);

    // The stream ended; the handler hears of it only once the start has
    // returned (a start that fails throws instead).
    void reportStopped()
    {
        ended = true;
        if (armed && !stopReported) {
            stopReported = true;
            if (handlers.stopped)
                handlers.stopped();
        }
    }

    const Clock* clock;
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook coreListener{};
    spa_hook streamListener{};
    bool coreListening = false;

    Handlers handlers;
    AudioFormat format;
    pw_stream_state state = PW_STREAM_STATE_UNCONNECTED;
    // The reason given by the daemon or the stream. It stays empty when the stream merely became
    // unconnected.
    QString failure;
    // Lets process() hand buffers on. It is set before the stream connects, so the first buffers
    // can reach the handler while start() is still returning.
    bool running = false;
    bool armed = false;
    // Stays true once set, since a new start works on a new Impl. start() reads it to tell a
    // failed stream from one that got no output in time.
    bool ended = false;
    bool stopReported = false;
};

// A throw from here leaves the object half built; shutDown() copes with that by testing each
// member before it releases it.
void PipeWireSinkStream::Impl::connect(const Options& options)
{
    // Without the client library no daemon can be reached: the same answer
    // as a daemon that is not there, with the loader's reason.
    QString why;
    if (!pipewire::load(&why))
        throw PipeWireError(PipeWireError::Kind::noDaemon, why);
    initialiseOnce();
    loop = pipewire::pw_thread_loop_new("talvo-pipewire", nullptr);
    if (!loop)
        throw PipeWireError(PipeWireError::Kind::noDaemon, QStringLiteral("Impossibile creare il ciclo PipeWire"));
    context = pipewire::pw_context_new(pipewire::pw_thread_loop_get_loop(loop), nullptr, 0);
    if (!context)
        throw PipeWireError(PipeWireError::Kind::noDaemon, QStringLiteral("Impossibile creare il contesto PipeWire"));
    if (pipewire::pw_thread_loop_start(loop) < 0)
        throw PipeWireError(PipeWireError::Kind::noDaemon, QStringLiteral("Impossibile avviare il ciclo PipeWire"));

    // The loop's thread is running from here on, so calls on the context and its objects need the
    // lock.
    pipewire::pw_thread_loop_lock(loop);
    pw_properties* properties = nullptr;
    if (!options.remote.isEmpty())
        properties =
            pipewire::functions().pw_properties_new(PW_KEY_REMOTE_NAME, options.remote.toUtf8().constData(), nullptr);
    core = pipewire::pw_context_connect(context, properties, 0);
    // Saved at once, since unlocking the loop may change errno before the exception is built.
    const int error = errno;
    if (core) {
        static const pw_core_events events = {
            .version = PW_VERSION_CORE_EVENTS,
            .error = coreError,
        };
        pw_core_add_listener(core, &coreListener, &events, this);
        coreListening = true;
    }
    pipewire::pw_thread_loop_unlock(loop);
    if (!core)
        throw connectionError(error);
}

// Needs the loop's lock. It also serves a start that failed after the stream was made, where the
// core and the loop are left for shutDown().
void PipeWireSinkStream::Impl::destroyStreamLocked()
{
    running = false;
    armed = false;
    if (stream) {
        // Unhooked before the disconnect: otherwise stateChanged would see the unconnected state
        // that this very call causes and take it for an end by the daemon.
        spa_hook_remove(&streamListener);
        pipewire::pw_stream_disconnect(stream);
        pipewire::pw_stream_destroy(stream);
        stream = nullptr;
    }
    // Also releases whatever the caller's handlers captured.
    handlers = {};
    format = {};
    state = PW_STREAM_STATE_UNCONNECTED;
}

void PipeWireSinkStream::Impl::shutDown()
{
    if (!loop)
        return;
    pipewire::pw_thread_loop_lock(loop);
    destroyStreamLocked();
    if (coreListening) {
        spa_hook_remove(&coreListener);
        coreListening = false;
    }
    if (core) {
        pipewire::pw_core_disconnect(core);
        core = nullptr;
    }
    // The lock has to be released before the stop, which joins the loop's thread: that thread
    // needs the lock to finish its round. The context goes only after the join, when none of its
    // callbacks can be running, and the loop it was made on goes last.
    pipewire::pw_thread_loop_unlock(loop);
    pipewire::pw_thread_loop_stop(loop);
    if (context) {
        pipewire::pw_context_destroy(context);
        context = nullptr;
    }
    pipewire::pw_thread_loop_destroy(loop);
    loop = nullptr;
}

// Both an error and a return to the unconnected state count as an end; the intermediate states are
// just recorded. The signal wakes start(), and passing false means the callback does not wait for
// it to be received.
void PipeWireSinkStream::Impl::stateChanged(void* data, pw_stream_state, pw_stream_state state, const char* error)
{
    auto* impl = static_cast<Impl*>(data);
    impl->state = state;
    if (state == PW_STREAM_STATE_ERROR) {
        impl->failure = QString::fromUtf8(error ? error : "");
        impl->reportStopped();
    } else if (state == PW_STREAM_STATE_UNCONNECTED) {
        impl->reportStopped();
    }
    pipewire::pw_thread_loop_signal(impl->loop, false);
}

// Records the negotiated format, at the start and again after a renegotiation. A null param (the
// format was cleared) and anything but raw float32 leave the last format in place, so start() goes
// on waiting if there was none.
void PipeWireSinkStream::Impl::paramChanged(void* data, uint32_t id, const spa_pod* param)
{
    auto* impl = static_cast<Impl*>(data);
    if (!param || id != SPA_PARAM_Format)
        return;
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_audio
        || mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
        return;
    spa_audio_info_raw raw{};
    if (spa_format_audio_raw_parse(param, &raw) < 0 || raw.format != SPA_AUDIO_FORMAT_F32)
        return;
    impl->format = AudioFormat{double(raw.rate), int(raw.channels)};
    pipewire::pw_thread_loop_signal(impl->loop, false);
}

// Runs on the loop's thread, because the stream is connected without PW_STREAM_FLAG_RT_PROCESS;
// that is why it can use `handlers` and `format` under the loop's lock.
void PipeWireSinkStream::Impl::process(void* data)
{
    auto* impl = static_cast<Impl*>(data);
    pw_buffer* buffer = pipewire::pw_stream_dequeue_buffer(impl->stream);
    if (!buffer)
        return;
    const spa_buffer* spa = buffer->buffer;
    if (impl->running && impl->format.isValid() && impl->handlers.buffer && spa->n_datas > 0) {
        const spa_data& d = spa->datas[0];
        if (d.data && d.chunk) {
            // Offset and size come from the other side of the stream, so both are clamped to the
            // mapped memory. With maxsize 4096, offset 4000 and size 200, 96 bytes are left, which
            // is 12 stereo frames of 8 bytes; an incomplete last frame is dropped by the division.
            const uint32_t offset = std::min(d.chunk->offset, d.maxsize);
            const uint32_t size = std::min(d.chunk->size, d.maxsize - offset);
            const qint64 frames = qint64(size) / (qint64(sizeof(float)) * impl->format.channelCount);
            if (frames > 0) {
                const PcmView view{reinterpret_cast<const float*>(static_cast<const char*>(d.data) + offset), frames,
                                   impl->format, impl->clock->continuousNow()};
                impl->handlers.buffer(view);
            }
        }
    }
    // Handed back even when nothing was delivered: a buffer kept here would be lost to the stream,
    // which has a limited number of them. The view given to the handler ends with this call.
    pipewire::pw_stream_queue_buffer(impl->stream, buffer);
}

// Errors about other objects are ignored; only one on the core itself means that the connection is
// gone. `res` is a negative errno value, hence the sign change when there is no message.
void PipeWireSinkStream::Impl::coreError(void* data, uint32_t id, int, int res, const char* message)
{
    auto* impl = static_cast<Impl*>(data);
    if (id != PW_ID_CORE)
        return;
    impl->failure = QString::fromUtf8(message ? message : std::strerror(-res));
    impl->reportStopped();
    pipewire::pw_thread_loop_signal(impl->loop, false);
}

// ---------------------------------------------------------------------------

PipeWireSinkStream::PipeWireSinkStream(Options options) : options_(std::move(options)) {}

PipeWireSinkStream::~PipeWireSinkStream() { stop(); }

AudioFormat PipeWireSinkStream::start(Handlers handlers)
{
    // Starting again replaces a running capture. The new Impl is stored in impl_ only at the very
    // end, so after a failed start there is none.
    stop();
    auto impl = std::make_unique<Impl>(options_);
    impl->connect(options_);

    Impl& d = *impl;
    pipewire::pw_thread_loop_lock(d.loop);
    const QByteArray name = options_.clientName.toUtf8();
    pw_properties* properties = pipewire::functions().pw_properties_new(
        PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture", PW_KEY_STREAM_CAPTURE_SINK, "true",
        PW_KEY_APP_NAME, name.constData(), PW_KEY_NODE_NAME, "talvo-desk-system-audio", PW_KEY_NODE_DESCRIPTION,
        name.constData(), nullptr);
    d.stream = pipewire::pw_stream_new(d.core, name.constData(), properties);
    if (!d.stream) {
        // Saved before the unlock can change it. The unlock comes before the throw because
        // unwinding destroys `impl`, and its shutDown() joins the loop's thread.
        const int error = errno;
        pipewire::pw_thread_loop_unlock(d.loop);
        throw PipeWireError(
            PipeWireError::Kind::failed,
            QStringLiteral("Flusso PipeWire non creato: %1").arg(QString::fromUtf8(std::strerror(error))));
    }
    static const pw_stream_events events = {
        .version = PW_VERSION_STREAM_EVENTS,
        .state_changed = Impl::stateChanged,
        .param_changed = Impl::paramChanged,
        .process = Impl::process,
    };
    pipewire::pw_stream_add_listener(d.stream, &d.streamListener, &events, &d);
    // Handlers are in place before the stream connects, as callbacks can come as soon as the wait
    // below releases the lock.
    d.handlers = std::move(handlers);
    d.running = true;

    // Float samples, interleaved; rate and channels are the sink's own.
    uint8_t podMemory[1024];
    spa_pod_builder builder{};
    spa_pod_builder_init(&builder, podMemory, sizeof podMemory);
    // Rate and channels stay zero, which leaves them out of the offered format and so open to
    // negotiation. The built pod lies in podMemory, which must outlive the connect call.
    spa_audio_info_raw wanted{};
    wanted.format = SPA_AUDIO_FORMAT_F32;
    const spa_pod* parameters[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &wanted)};
    const int connected = pipewire::pw_stream_connect(
        d.stream, PW_DIRECTION_INPUT, PW_ID_ANY,
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), parameters, 1);
    if (connected < 0) {
        d.destroyStreamLocked();
        pipewire::pw_thread_loop_unlock(d.loop);
        throw PipeWireError(
            PipeWireError::Kind::failed,
            QStringLiteral("Flusso PipeWire non collegato: %1").arg(QString::fromUtf8(std::strerror(-connected))));
    }

    // An absolute time, so being woken does not extend the wait: with 3 s allowed and a signal
    // after 1 s, 2 s remain.
    timespec deadline{};
    pipewire::pw_thread_loop_get_time(d.loop, &deadline,
                                      std::chrono::duration_cast<std::chrono::nanoseconds>(options_.timeout).count());
    // Format and streaming state arrive through separate callbacks, so both are required, in
    // whichever order they come.
    auto settled = [&d] { return d.ended || (d.format.isValid() && d.state == PW_STREAM_STATE_STREAMING); };
    while (!settled()) {
        if (pipewire::pw_thread_loop_timed_wait_full(d.loop, &deadline) != 0)
            break;
    }
    const bool failed = d.ended;
    // Asked again after the loop, so a stream that became ready just as the time ran out still
    // counts.
    const bool ready = settled() && !failed;
    // Copied while the lock is held, and before destroyStreamLocked() resets the format.
    const AudioFormat format = d.format;
    const QString failure = d.failure;
    // Armed under the same lock that covered the check: an end is either seen above and thrown, or
    // comes later and goes to the handler.
    if (ready)
        d.armed = true;
    else
        d.destroyStreamLocked();
    pipewire::pw_thread_loop_unlock(d.loop);

    if (failed)
        throw PipeWireError(PipeWireError::Kind::failed, QStringLiteral("Flusso PipeWire fallito: %1").arg(failure));
    if (!ready)
        throw PipeWireError(PipeWireError::Kind::noOutput,
                            QStringLiteral("Nessuna uscita audio collegata al flusso PipeWire"));
    impl_ = std::move(impl);
    return format;
}

// Destroying the Impl joins the loop's thread, which is why no handler runs afterwards. Without a
// running capture this does nothing.
void PipeWireSinkStream::stop() { impl_.reset(); }

bool PipeWireSinkStream::daemonAvailable(const Options& options)
{
    // Whether the daemon's socket takes a connection, which is all that a
    // context's connect finds out, without a context: one made and destroyed
    // at once can hang in libpipewire for good (its data loop's thread,
    // stopped before it waits, is joined and never ends), and this runs at
    // every recording's start.
    if (!pipewire::load(nullptr))
        return false;
    const QByteArray path = daemonSocketPath(options);
    sockaddr_un address{};
    // The path must leave room for its closing zero, which the zeroed address supplies: with
    // Linux's 108-byte sun_path, 107 bytes is the longest that passes.
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // Non-blocking, so a busy daemon cannot hold up the caller. errno is read before close(),
    // which could overwrite it.
    const int connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A daemon too busy to take the connection at once is there all the same.
    const bool listening = connected == 0 || errno == EAGAIN || errno == EINPROGRESS;
    ::close(fd);
    return listening;
}

} // namespace talvo::platform
