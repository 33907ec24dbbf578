#include "TestSupport/FakeHttpServer.h"

#include "TestSupport/LoopbackTls.h"

#include <httplib.h>

#include <QFile>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

namespace talvo::testing {

// ---------------------------------------------------------------------------
// RecordedRequest

bool RecordedRequest::hasHeader(QByteArrayView name) const
{
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const
{
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    }
    return values;
}

std::optional<QString> RecordedRequest::queryValue(QStringView name) const
{
    for (const auto& [key, value] : queryItems) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QStringList RecordedRequest::queryValues(QStringView name) const
{
    QStringList values;
    for (const auto& [key, value] : queryItems) {
        if (key == name)
            values.append(value);
    }
    return values;
}

// ---------------------------------------------------------------------------
// ReplyGate

struct ReplyGate::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int waiting = 0;
};

ReplyGate::ReplyGate() : state_(std::make_shared<State>()) {}

void ReplyGate::release()
{
    {
        std::lock_guard lock(state_->mutex);
        state_->released = true;
    }
    state_->changed.notify_all();
}

bool ReplyGate::isReleased() const
{
    std::lock_guard lock(state_->mutex);
    return state_->released;
}

int ReplyGate::waitingCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

// ---------------------------------------------------------------------------
// FakeReply

FakeReply FakeReply::empty(int status)
{
    FakeReply reply;
    reply.status = status;
    return reply;
}

FakeReply FakeReply::json(int status, QByteArray body) { return bytes(status, std::move(body), "application/json"); }

FakeReply FakeReply::text(int status, QByteArray body)
{
    return bytes(status, std::move(body), "text/plain; charset=utf-8");
}

FakeReply FakeReply::bytes(int status, QByteArray body, QByteArray contentType)
{
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.headers.append({"Content-Type", std::move(contentType)});
    return reply;
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.dropConnection = true;
    return reply;
}

FakeReply FakeReply::withHeader(QByteArray name, QByteArray value) const
{
    FakeReply copy = *this;
    copy.headers.append({std::move(name), std::move(value)});
    return copy;
}

FakeReply FakeReply::withDelay(std::chrono::milliseconds delay) const
{
    FakeReply copy = *this;
    copy.delay = delay;
    return copy;
}

FakeReply FakeReply::heldBy(ReplyGate gate) const
{
    FakeReply copy = *this;
    copy.gate = std::move(gate);
    return copy;
}

FakeReply FakeReply::sentInChunks(qsizetype size, std::chrono::milliseconds pause) const
{
    FakeReply copy = *this;
    copy.chunkSize = size;
    copy.chunkPause = pause;
    return copy;
}

FakeReply FakeReply::cutAfterSendingBody() const
{
    FakeReply copy = *this;
    copy.cutAfterBody = true;
    return copy;
}

// ---------------------------------------------------------------------------
// Server state

namespace {

// Enough for every connection a test can open at once (a
// QNetworkAccessManager opens up to six per server) plus held replies, each
// of which keeps its thread busy.
constexpr std::size_t kMaxConnectionThreads = 64;

// httplib's own pool has a fixed size, and an idle keep-alive connection keeps
// its thread for seconds: a few held replies would starve later requests.
// This pool starts a thread whenever no idle one is waiting.
class ConnectionThreads final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override
    {
        {
            std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
            if (jobs_.size() > idle_ && threads_.size() < kMaxConnectionThreads)
                threads_.emplace_back([this] { work(); });
        }
        wake_.notify_one();
    }

    void shutdown() override
    {
        {
            std::lock_guard lock(mutex_);
            shuttingDown_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_)
            thread.join();
    }

private:
    void work()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            ++idle_;
            wake_.wait(lock, [this] { return !jobs_.empty() || shuttingDown_; });
            --idle_;
            if (jobs_.empty())
                return;
            auto job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool shuttingDown_ = false;
};

// Shuts down (without closing: httplib owns the descriptors) the connections
// this process accepted on `serverPort`; with a peer port, only that one.
// httplib gives a handler no access to its socket, so the socket is found by
// its two ends.
void cutConnections(int serverPort, int peerPort)
{
    DIR* folder = opendir("/proc/self/fd");
    if (!folder)
        return;
    while (const dirent* entry = readdir(folder)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(folder))
            continue;
        sockaddr_in local{};
        socklen_t length = sizeof(local);
        if (getsockname(int(fd), reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET
            || ntohs(local.sin_port) != serverPort)
            continue;
        sockaddr_in peer{};
        length = sizeof(peer);
        if (getpeername(int(fd), reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET)
            continue; // the listening socket
        if (peerPort < 0 || ntohs(peer.sin_port) == peerPort)
            ::shutdown(int(fd), SHUT_RDWR);
    }
    closedir(folder);
}

QString formDecoded(QByteArrayView part)
{
    QByteArray bytes = part.toByteArray();
    bytes.replace('+', ' ');
    return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

QList<std::pair<QString, QString>> decodedQueryItems(QByteArrayView query)
{
    QList<std::pair<QString, QString>> items;
    for (const QByteArrayView part : QByteArray::fromRawData(query.data(), query.size()).split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype equals = part.indexOf('=');
        if (equals < 0)
            items.append({formDecoded(part), QString()});
        else
            items.append({formDecoded(part.first(equals)), formDecoded(part.sliced(equals + 1))});
    }
    return items;
}

bool isSyntheticHeader(const std::string& name)
{
    // httplib adds the connection's ends to the request as headers.
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

RecordedRequest recordedFrom(const httplib::Request& request)
{
    RecordedRequest recorded;
    recorded.method = QString::fromStdString(request.method);
    const QByteArrayView target(request.target.data(), qsizetype(request.target.size()));
    const qsizetype question = target.indexOf('?');
    const QByteArrayView path = question < 0 ? target : target.first(question);
    const QByteArrayView query = question < 0 ? QByteArrayView() : target.sliced(question + 1);
    recorded.path = QString::fromUtf8(path);
    recorded.rawQuery = QString::fromUtf8(query);
    recorded.queryItems = decodedQueryItems(query);
    for (const auto& [name, value] : request.headers) {
        if (!isSyntheticHeader(name))
            recorded.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    }
    return recorded;
}

// What the route's queue holds: a reply, or a function that makes one.
using Step = std::variant<FakeReply, ReplyFunction>;

// Where a route puts the bodies it receives, when not in memory.
struct BodyStore {
    QString folder;
    qint64 bytesPerSecond = 0;
};

struct RouteEntry {
    QString method;
    std::variant<QString, QRegularExpression, RequestPredicate> matcher;
    std::deque<Step> steps;
    qsizetype hits = 0;
    std::optional<BodyStore> store;

    bool matches(const RecordedRequest& request) const
    {
        if (steps.empty())
            return false;
        if (!method.isEmpty() && method != request.method)
            return false;
        if (const auto* path = std::get_if<QString>(&matcher))
            return *path == request.path;
        if (const auto* pattern = std::get_if<QRegularExpression>(&matcher))
            return pattern->match(request.path).hasMatch();
        return std::get<RequestPredicate>(matcher)(request);
    }

    Step take()
    {
        ++hits;
        if (steps.size() == 1)
            return steps.front();
        Step step = std::move(steps.front());
        steps.pop_front();
        return step;
    }
};

// The request headers as received, kept for the handler: the pre-routing step
// hides some of them from httplib (see installHandlers), and handler and
// pre-routing step always run on the same thread for one request.
thread_local std::optional<RecordedRequest> t_arriving;

} // namespace

const QByteArray FakeHttpServer::unmatchedBodyPrefix =
    QByteArrayLiteral("FakeHttpServer: nessuna risposta prevista per ");

namespace detail {

// The server of a scheme; https with the process's loopback identity.
std::unique_ptr<httplib::Server> makeServer(FakeHttpServer::Scheme scheme)
{
    if (scheme == FakeHttpServer::Scheme::http)
        return std::make_unique<httplib::Server>();
    const LoopbackTls& tls = LoopbackTls::shared();
    BIO* certificatePem = BIO_new_mem_buf(tls.certificatePem.constData(), int(tls.certificatePem.size()));
    BIO* keyPem = BIO_new_mem_buf(tls.privateKeyPem.constData(), int(tls.privateKeyPem.size()));
    X509* certificate = PEM_read_bio_X509(certificatePem, nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyPem, nullptr, nullptr, nullptr);
    // The server's context takes its own references.
    auto server = std::make_unique<httplib::SSLServer>(certificate, key);
    X509_free(certificate);
    EVP_PKEY_free(key);
    BIO_free(certificatePem);
    BIO_free(keyPem);
    if (!server->is_valid())
        throw std::runtime_error("FakeHttpServer: TLS non disponibile");
    return server;
}

struct FakeServerState {
    explicit FakeServerState(FakeHttpServer::Scheme s) : scheme(s), owned(makeServer(s)), server(*owned) {}

    FakeHttpServer::Scheme scheme;
    std::unique_ptr<httplib::Server> owned;
    httplib::Server& server;
    std::thread listener;
    std::atomic<bool> listenReturned{false};
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopped; // wakes delayed replies
    std::atomic<bool> stopping{false};
    bool stopCalled = false;
    std::vector<RouteEntry> routes;
    QList<RecordedRequest> log;
    std::list<std::shared_ptr<ReplyGate::State>> parkedGates;
    std::atomic<qsizetype> abandoned{0};
    std::atomic<qsizetype> storedBodies{0};

    void start();
    void stop();
    void installHandlers();
    // `reader` is there for methods that carry a body: it has not been read yet.
    void serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader);
    bool receiveToFile(const httplib::ContentReader& reader, const BodyStore& store, RecordedRequest& recorded);
    void sendInChunks(const FakeReply& reply, httplib::Response& response);
    FakeReply resolve(Step step, const RecordedRequest& request);
    bool passGate(const std::shared_ptr<ReplyGate::State>& gate);
    bool waitDelay(std::chrono::milliseconds delay);
    FakeRoute addRoute(RouteEntry entry, const std::shared_ptr<FakeServerState>& self);
};

void FakeServerState::start()
{
    server.new_task_queue = [] { return new ConnectionThreads; };
    // httplib's default also sets SO_REUSEPORT, which could let two servers of
    // one test share a port.
    server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    installHandlers();

    port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("FakeHttpServer: impossibile aprire una porta su 127.0.0.1");

    listener = std::thread([this] {
        server.listen_after_bind();
        listenReturned = true;
    });
    // httplib's stop() does nothing until the listening loop runs, so the
    // destructor must not be able to come first.
    while (!server.is_running() && !listenReturned)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void FakeServerState::installHandlers()
{
    // Web servers answer from what the client sent; httplib also interprets
    // some requests, which a recording fake must not do. Before routing it
    // gets a copy of the request without:
    // - Content-Type, so that multipart bodies are not parsed into parts (and
    //   lost from the body) and urlencoded ones are not refused above 8 KB;
    // - Content-Encoding, so that the recorded body is the bytes sent.
    // A POST, PUT or PATCH with neither a length nor chunks has no body; httplib
    // would wait for the client to close.
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        t_arriving = recordedFrom(request);
        // The request object itself is not const: httplib owns it mutably.
        auto& mutableRequest = const_cast<httplib::Request&>(request);
        mutableRequest.headers.erase("Content-Type");
        mutableRequest.headers.erase("Content-Encoding");
        const bool carriesBody = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
        if (carriesBody && !request.has_header("Content-Length") && !request.has_header("Transfer-Encoding"))
            mutableRequest.headers.emplace("Content-Length", "0");
        return httplib::Server::HandlerResponse::Unhandled;
    });

    const std::string anyPath = "[\\s\\S]*";
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response, nullptr);
    };
    // Methods with a body are served before it is read, so that a route can
    // take it to disk as it arrives.
    auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                           const httplib::ContentReader& reader) { serve(request, response, &reader); };
    server.Get(anyPath, handler);
    server.Post(anyPath, httplib::Server::HandlerWithContentReader(withBody));
    server.Put(anyPath, httplib::Server::HandlerWithContentReader(withBody));
    server.Patch(anyPath, httplib::Server::HandlerWithContentReader(withBody));
    server.Delete(anyPath, httplib::Server::HandlerWithContentReader(withBody));
    server.Options(anyPath, handler);
}

bool FakeServerState::receiveToFile(const httplib::ContentReader& reader, const BodyStore& store,
                                    RecordedRequest& recorded)
{
    recorded.bodyFile = store.folder + QStringLiteral("/%1.body").arg(storedBodies++);
    QFile file(recorded.bodyFile);
    if (!file.open(QIODevice::WriteOnly)) {
        ADD_FAILURE() << "FakeHttpServer: impossibile scrivere " << recorded.bodyFile.toStdString();
        return false;
    }
    const auto started = std::chrono::steady_clock::now();
    qint64 received = 0;
    const bool complete = reader([&](const char* data, std::size_t length) {
        if (file.write(data, qint64(length)) != qint64(length))
            return false;
        received += qint64(length);
        if (store.bytesPerSecond <= 0)
            return true;
        const auto due = started + std::chrono::microseconds(received * 1'000'000 / store.bytesPerSecond);
        const auto now = std::chrono::steady_clock::now();
        return due <= now || waitDelay(std::chrono::ceil<std::chrono::milliseconds>(due - now));
    });
    file.close();
    recorded.bodySize = received;
    recorded.bodyComplete = complete;
    return complete;
}

void FakeServerState::sendInChunks(const FakeReply& reply, httplib::Response& response)
{
    std::string contentType = "text/plain";
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            contentType = value.toStdString();
    }
    auto body = std::make_shared<QByteArray>(reply.body);
    const std::size_t size = std::size_t(body->size());
    const std::size_t piece = reply.chunkSize > 0 ? std::size_t(reply.chunkSize) : std::max<std::size_t>(size, 1);
    const auto pause = reply.chunkPause;
    const bool cut = reply.cutAfterBody;
    response.set_chunked_content_provider(
        contentType, [this, body, size, piece, pause, cut](std::size_t offset, httplib::DataSink& sink) {
            if (offset >= size) {
                if (cut) {
                    // Qt can end a chunked answer without an error when the close
                    // reaches it in the same read as the last data (a loaded
                    // machine's client thread), as if the closing chunk had
                    // come: the cut comes once the data has had time to be read,
                    // with room for a client thread that a full test run keeps
                    // waiting (100 ms was seen to be too short at fifteen jobs).
                    (void)waitDelay(std::chrono::milliseconds(500));
                    return false; // ends the connection without the closing chunk
                }
                sink.done();
                return true;
            }
            if (offset > 0 && pause.count() > 0 && !waitDelay(pause))
                return false;
            if (!sink.write(body->constData() + offset, std::min(piece, size - offset))) {
                ++abandoned;
                return false;
            }
            return true;
        });
}

void FakeServerState::serve(const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader* reader)
{
    RecordedRequest recorded = t_arriving ? std::move(*t_arriving) : recordedFrom(request);
    t_arriving.reset();

    if (reader) {
        std::optional<BodyStore> store;
        {
            std::lock_guard lock(mutex);
            for (auto route = routes.rbegin(); route != routes.rend(); ++route) {
                if (route->matches(recorded)) {
                    store = route->store;
                    break;
                }
            }
        }
        if (store) {
            if (!receiveToFile(*reader, *store, recorded)) {
                // The client went away: recorded, never answered.
                std::lock_guard lock(mutex);
                recorded.order = log.size();
                log.append(recorded);
                response.status = 500;
                return;
            }
        } else {
            std::string body;
            const bool complete = (*reader)([&](const char* data, std::size_t length) {
                body.append(data, length);
                return true;
            });
            if (!complete)
                return; // the body never fully arrived
            recorded.body = QByteArray(body.data(), qsizetype(body.size()));
            recorded.bodySize = recorded.body.size();
        }
    } else {
        recorded.body = QByteArray(request.body.data(), qsizetype(request.body.size()));
        recorded.bodySize = recorded.body.size();
    }

    std::optional<Step> step;
    {
        std::lock_guard lock(mutex);
        recorded.order = log.size();
        for (auto route = routes.rbegin(); route != routes.rend(); ++route) {
            if (route->matches(recorded)) {
                step = route->take();
                break;
            }
        }
        recorded.matched = step.has_value();
        log.append(recorded);
    }

    const FakeReply reply = step
        ? resolve(std::move(*step), recorded)
        : FakeReply::text(
            404, FakeHttpServer::unmatchedBodyPrefix + recorded.method.toUtf8() + ' ' + recorded.path.toUtf8());

    bool answer = !reply.dropConnection;
    if (answer && reply.gate)
        answer = passGate(reply.gate->state_);
    if (answer && reply.delay.count() > 0)
        answer = waitDelay(reply.delay);
    if (!answer) {
        cutConnections(port, request.remote_port);
        response.status = 500;
        return;
    }

    response.status = reply.status;
    const bool chunked = reply.chunkSize > 0 || reply.cutAfterBody;
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0
            && !(chunked && name.compare("Content-Type", Qt::CaseInsensitive) == 0))
            response.headers.emplace(name.toStdString(), value.toStdString());
    }
    if (chunked)
        sendInChunks(reply, response);
    else
        response.body.assign(reply.body.constData(), std::size_t(reply.body.size()));

    // The answer goes out as scripted: not cut to a requested range, not
    // compressed for a client that accepts it.
    auto& mutableRequest = const_cast<httplib::Request&>(request);
    mutableRequest.ranges.clear();
    mutableRequest.headers.erase("Accept-Encoding");
}

FakeReply FakeServerState::resolve(Step step, const RecordedRequest& request)
{
    if (auto* reply = std::get_if<FakeReply>(&step))
        return std::move(*reply);
    try {
        return std::get<ReplyFunction>(step)(request);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "FakeHttpServer: la funzione di risposta per " << request.method.toStdString() << ' '
                      << request.path.toStdString() << " ha lanciato: " << error.what();
        return FakeReply::text(500, QByteArray("FakeHttpServer: la funzione di risposta ha lanciato: ") + error.what());
    } catch (...) {
        ADD_FAILURE() << "FakeHttpServer: la funzione di risposta per " << request.method.toStdString() << ' '
                      << request.path.toStdString() << " ha lanciato un'eccezione sconosciuta";
        return FakeReply::text(500, "FakeHttpServer: la funzione di risposta ha lanciato un'eccezione sconosciuta");
    }
}

bool FakeServerState::passGate(const std::shared_ptr<ReplyGate::State>& gate)
{
    std::list<std::shared_ptr<ReplyGate::State>>::iterator parked;
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return false;
        parked = parkedGates.insert(parkedGates.end(), gate);
    }
    {
        std::unique_lock lock(gate->mutex);
        ++gate->waiting;
        gate->changed.wait(lock, [&] { return gate->released || stopping; });
        --gate->waiting;
    }
    std::lock_guard lock(mutex);
    parkedGates.erase(parked);
    return !stopping;
}

bool FakeServerState::waitDelay(std::chrono::milliseconds delay)
{
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, delay, [&] { return stopping.load(); });
}

void FakeServerState::stop()
{
    std::list<std::shared_ptr<ReplyGate::State>> parked;
    {
        std::lock_guard lock(mutex);
        if (stopCalled)
            return;
        stopCalled = true;
        stopping = true;
        parked = parkedGates;
    }
    stopped.notify_all();
    for (const auto& gate : parked) {
        // Taking the gate's lock orders this wake-up after the waiter's check.
        {
            std::lock_guard lock(gate->mutex);
        }
        gate->changed.notify_all();
    }
    server.stop();
    // Idle keep-alive connections would hold their threads for seconds.
    cutConnections(port, -1);
    if (listener.joinable())
        listener.join();
}

FakeRoute FakeServerState::addRoute(RouteEntry entry, const std::shared_ptr<FakeServerState>& self)
{
    std::lock_guard lock(mutex);
    routes.push_back(std::move(entry));
    return FakeRoute(self, qsizetype(routes.size()) - 1);
}

} // namespace detail

// ---------------------------------------------------------------------------
// FakeRoute

FakeRoute::FakeRoute(std::shared_ptr<detail::FakeServerState> state, qsizetype index)
    : state_(std::move(state)), index_(index)
{
}

FakeRoute& FakeRoute::reply(FakeReply reply)
{
    std::lock_guard lock(state_->mutex);
    state_->routes[std::size_t(index_)].steps.emplace_back(std::move(reply));
    return *this;
}

FakeRoute& FakeRoute::replyWith(ReplyFunction compute)
{
    std::lock_guard lock(state_->mutex);
    state_->routes[std::size_t(index_)].steps.emplace_back(std::move(compute));
    return *this;
}

FakeRoute& FakeRoute::storeBodiesIn(const QString& folder, qint64 bytesPerSecond)
{
    std::lock_guard lock(state_->mutex);
    state_->routes[std::size_t(index_)].store = BodyStore{folder, bytesPerSecond};
    return *this;
}

qsizetype FakeRoute::hits() const
{
    std::lock_guard lock(state_->mutex);
    return state_->routes[std::size_t(index_)].hits;
}

// ---------------------------------------------------------------------------
// FakeHttpServer

FakeHttpServer::FakeHttpServer(Scheme scheme) : state_(std::make_shared<detail::FakeServerState>(scheme))
{
    state_->start();
}

FakeHttpServer::~FakeHttpServer() { stop(); }

void FakeHttpServer::stop() { state_->stop(); }

int FakeHttpServer::port() const { return state_->port; }

QUrl FakeHttpServer::baseUrl() const
{
    const QLatin1String scheme = state_->scheme == Scheme::https ? QLatin1String("https") : QLatin1String("http");
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(scheme).arg(state_->port));
}

QUrl FakeHttpServer::url(const QString& encodedPathAndQuery) const
{
    return QUrl::fromEncoded(baseUrl().toEncoded() + encodedPathAndQuery.toUtf8(), QUrl::StrictMode);
}

FakeRoute FakeHttpServer::route(const QString& method, const QString& path)
{
    return state_->addRoute(RouteEntry{method, path, {}, 0}, state_);
}

FakeRoute FakeHttpServer::routeMatching(const QString& method, const QRegularExpression& pathPattern)
{
    QRegularExpression whole(QRegularExpression::anchoredPattern(pathPattern.pattern()), pathPattern.patternOptions());
    return state_->addRoute(RouteEntry{method, std::move(whole), {}, 0}, state_);
}

FakeRoute FakeHttpServer::routeWhere(RequestPredicate predicate)
{
    return state_->addRoute(RouteEntry{QString(), std::move(predicate), {}, 0}, state_);
}

QList<RecordedRequest> FakeHttpServer::requests() const
{
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

qsizetype FakeHttpServer::requestCount() const
{
    std::lock_guard lock(state_->mutex);
    return state_->log.size();
}

qsizetype FakeHttpServer::abandonedReplies() const { return state_->abandoned.load(); }

std::optional<RecordedRequest> FakeHttpServer::lastRequest() const
{
    std::lock_guard lock(state_->mutex);
    if (state_->log.isEmpty())
        return std::nullopt;
    return state_->log.constLast();
}

::testing::AssertionResult FakeHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds ceiling) const
{
    if (waitUntil([&] { return requestCount() >= count; }, ceiling))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "arrivate " << requestCount() << " richieste su " << count << " entro "
                                         << ceiling.count() << " ms";
}

} // namespace talvo::testing
