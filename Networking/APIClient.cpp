/*
 * Sends the app's HTTP requests and turns their answers into bytes, streams or APIError. An
 * ordinary request is built (address, headers, token), exchanged through a Transfer, validated,
 * and repeated once with a refreshed token after a 401. Streams follow the same path but are
 * handed over once the head arrives; file uploads go to an address given by a server, without
 * token or workspace headers. The coroutines share the client's providers and limits, so after a
 * wait they check that the client still exists before touching it. Answers for a workspace left in
 * the meantime are discarded as cancelled.
 */
#include "Networking/APIClient.h"

#include "Networking/NetworkingLog.h"
#include "Networking/ServerAddress.h"
#include "Networking/SingleSendBody.h"
#include "Networking/Transfer.h"
#include "Networking/WorkspaceHeaders.h"
#include "Support/Coding/Json.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>
#include <QUrlQuery>

namespace talvo::net {

// ---------------------------------------------------------------- streams

void ByteStream::TransferDeleter::operator()(Transfer* transfer) const { delete transfer; }

// The stream owns its transfer, so the network exchange lives as long as the stream that reads it.
ByteStream::ByteStream(ResponseHead head, std::optional<QString> workspaceSent,
                       std::unique_ptr<Transfer, TransferDeleter> transfer,
                       AsyncStream<std::variant<QByteArray, TransportError>> chunks)
    : head_(std::move(head))
    , workspaceSent_(std::move(workspaceSent))
    , transfer_(std::move(transfer))
    , chunks_(std::move(chunks))
{
}

ByteStream::ByteStream(ByteStream&&) noexcept = default;
ByteStream& ByteStream::operator=(ByteStream&&) noexcept = default;
ByteStream::~ByteStream() = default;

// Returns the next piece as it came from the network, with no regard for line ends. nullopt means
// the end; a failure travels in the same queue as the bytes, so it is thrown only after the pieces
// queued before it have been read.
QCoro::Task<std::optional<QByteArray>> ByteStream::next()
{
    if (!chunks_)
        co_return std::nullopt;
    std::optional<Transfer::Chunk> chunk = co_await chunks_->next();
    if (!chunk)
        co_return std::nullopt;
    if (const auto* failure = std::get_if<TransportError>(&*chunk))
        throw APIError::transport(*failure);
    co_return std::get<QByteArray>(std::move(*chunk));
}

// Cuts the byte stream into lines, each with its '\n' kept. The pieces "ab\nc" and "d" give
// "ab\n", then "cd" at the end of the stream, then nullopt. A line may span several pieces, and
// one piece may hold several lines, so the buffer is searched before more bytes are awaited.
QCoro::Task<std::optional<QByteArray>> LineStream::next()
{
    for (;;) {
        const qsizetype feed = buffer_.indexOf('\n');
        if (feed >= 0) {
            QByteArray line = buffer_.left(feed + 1);
            buffer_.remove(0, feed + 1);
            co_return line;
        }
        if (ended_) {
            if (buffer_.isEmpty())
                co_return std::nullopt;
            // The last line may lack its '\n' and is still delivered. The exchange empties the
            // buffer, so the next call finds nothing and reports the end.
            co_return std::exchange(buffer_, {});
        }
        std::optional<QByteArray> bytes;
        try {
            bytes = co_await bytes_.next();
        } catch (...) {
            // Half a line left by a broken connection must not be mistaken for a full one, so it
            // is dropped. With ended_ set, a call after the error gives nullopt instead of reading
            // the failed stream again.
            buffer_.clear();
            ended_ = true;
            throw;
        }
        if (bytes)
            buffer_ += *bytes;
        else
            ended_ = true;
    }
}

// ---------------------------------------------------------------- client

struct APIClient::Built {
    // Already composed and checked; start() sends to it without looking at it again.
    QUrl url;
    QByteArray method;
    APIRequest::Headers headers;
    // nullopt sends no body. For a POST or PATCH, start() puts an empty one in its place.
    std::optional<QByteArray> body;
    QIODevice* device = nullptr; // a body streamed from a file; given to the reply
    Duration timeout{};
    // A default that the send, stream and upload paths replace with the client's configured limits
    // before the request starts.
    qint64 answerLimit = AnswerLimit::json;
    // True when the workspace was left to the client, even if it had none to send. Only then is
    // the answer checked against the current workspace.
    bool clientChoseWorkspace = false;
    // The workspace id as it stood in the headers of this request, kept to be compared once the
    // answer is in.
    std::optional<QString> workspaceSent;
};

// A complete exchange, whatever its HTTP status; the caller still has to validate it.
struct APIClient::Answer {
    ResponseHead head;
    QByteArray body;
};

namespace {

// Made outside the coroutines: GCC 12 refuses a braced list of string literals in a coroutine's call.
APIRequest::Headers jsonHeaders() { return {{"Content-Type", "application/json"}, {"Accept", "application/json"}}; }

APIRequest::Headers multipartHeaders(const QByteArray& boundary)
{
    // The boundary must be the very one used to write the body, or the server cannot separate the
    // parts. No Accept is set here, unlike for JSON requests.
    return {{"Content-Type", "multipart/form-data; boundary=" + boundary}};
}

constexpr char authorizationHeader[] = "Authorization";

// An answer can come after its client is gone (the application quitting with
// requests in flight destroys the client first): the request then ends as
// cancelled, touching nothing of the client.
void throwIfGone(const QPointer<const QObject>& client)
{
    if (!client)
        throw APIError::transport(TransportError::network(TransportError::Code::cancelled));
}

bool isIdempotent(const QByteArray& method)
{
    // POST and PATCH fall outside, as does any name not listed, so an unfamiliar method is treated
    // as one that must not be repeated on its own.
    return method == "GET" || method == "HEAD" || method == "PUT" || method == "DELETE" || method == "OPTIONS";
}

void checkThread(const QObject* client)
{
    // The client and its replies belong to one thread. The check exists only where Qt's assertions
    // are compiled in; Q_UNUSED keeps the parameter from raising a warning elsewhere.
    Q_ASSERT_X(QThread::currentThread() == client->thread(), "APIClient", "chiamato da un altro thread");
    Q_UNUSED(client);
}

// Method and path for the log; never the query (it may carry what the user searched).
QString describe(const QByteArray& method, const QUrl& url)
{
    return QString::fromLatin1(method) + u' ' + url.path(QUrl::FullyEncoded);
}

// A failed transfer for the log: the user text in Italian, then the system's
// own wording, which the user text may leave out.
QString transferFailureLog(const TransportError& error)
{
    const QString said = APIError::transportMessage(error, QLocale::Italian);
    // The system's wording is added only when it says something new, so the log does not repeat
    // the same text in brackets.
    if (error.description.isEmpty() || said.contains(error.description))
        return said;
    return said + QStringLiteral(" (") + error.description + u')';
}

std::optional<QString> textOf(const std::optional<QByteArray>& value)
{
    // Keeps an absent header apart from an empty one: absent stays nullopt, empty becomes an empty
    // text.
    if (!value)
        return std::nullopt;
    return QString::fromUtf8(*value);
}

} // namespace

// The address and the workspace id are taken as functions, not values, so that each request asks
// for the current ones and a change of settings needs no new client.
APIClient::APIClient(BaseUrlProvider baseUrl, AccessTokenProvider& tokens, QNetworkAccessManager& network,
                     Options options, QObject* parent)
    : QObject(parent)
    , baseUrl_(std::move(baseUrl))
    , tokens_(tokens)
    , network_(network)
    , clock_(options.clock ? *options.clock : Clock::system())
    , workspaceId_(std::move(options.workspaceId))
    , notices_(options.notices)
    , answerLimits_(options.answerLimits)
    , addressPolicy_(options.addressPolicy)
{
}

// A fixed address becomes a provider that returns its own copy, so the rest of the client has one
// way to ask for it.
APIClient::APIClient(QUrl baseUrl, AccessTokenProvider& tokens, QNetworkAccessManager& network, Options options,
                     QObject* parent)
    : APIClient([baseUrl] { return baseUrl; }, tokens, network, std::move(options), parent)
{
}

APIClient::~APIClient() = default;

// Joins the server's address with a path that is already percent-encoded. A base path of "/api"
// and the path "v1/a%2Fb" give "/api/v1/a%2Fb"; the slash between them is added only if the base
// lacks it. nullopt means that no request may be sent.
std::optional<QUrl> APIClient::compose(const QByteArray& encodedPath, const APIRequest::QueryItems& query) const
{
    const QUrl base = baseUrl_ ? baseUrl_() : QUrl();
    // The token travels with every request: never in the clear over a network.
    if (!isAcceptableServerAddress(base))
        return std::nullopt;
    QByteArray path = base.path(QUrl::FullyEncoded).toUtf8();
    if (!path.endsWith('/'))
        path += '/';
    path += encodedPath;
    // User info, query and fragment of the configured address are dropped; what the request asks
    // for comes from its own path and query alone.
    QUrl url = base.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // Strict mode takes the path as already encoded: a "%2F" in an identifier
    // stays as it is instead of becoming "%252F".
    url.setPath(QString::fromUtf8(path), QUrl::StrictMode);
    if (!query.isEmpty()) {
        QByteArray text;
        for (const auto& [name, value] : query) {
            if (!text.isEmpty())
                text += '&';
            // Names and values are encoded one by one before joining, so an '&' or '=' inside a
            // value cannot be read as a separator. Strict mode then takes the text as it is,
            // without encoding it twice.
            text += percentEncoded(name) + '=' + percentEncoded(value);
        }
        url.setQuery(QString::fromLatin1(text), QUrl::StrictMode);
    }
    if (!url.isValid())
        return std::nullopt;
    return url;
}

// Returns whether the client, not the caller, was responsible for the workspace. A caller that
// names a workspace wants the answer for that one even if the user moves to another, so false
// switches off the later check.
bool APIClient::applyWorkspaceHeaders(APIRequest::Headers& headers, const APIRequest::Headers& callerHeaders) const
{
    if (headerValue(callerHeaders, WorkspaceHeaders::workspaceIdHeader)) {
        // The caller pinned the workspace; a strict header it set stays.
        if (!headerValue(headers, WorkspaceHeaders::strictHeader))
            setHeader(headers, WorkspaceHeaders::strictHeader, "1");
        return false;
    }
    if (workspaceId_) {
        const std::optional<QString> id = workspaceId_();
        // With no id, or an empty one, neither header is written, and the result is still true.
        // workspaceSent then stays absent, and ensureWorkspaceUnchanged has nothing to compare.
        if (id && !id->isEmpty()) {
            setHeader(headers, WorkspaceHeaders::workspaceIdHeader, id->toUtf8());
            setHeader(headers, WorkspaceHeaders::strictHeader, "1");
        }
    }
    return true;
}

// Keeps data of one workspace from landing in another: sent with "w1" and answered while "w2" is
// current, the answer ends as cancelled, not as a server error. Losing the current id altogether
// counts as a change too. Runs after the last wait, just before the answer is handed out.
void APIClient::ensureWorkspaceUnchanged(const std::optional<QString>& sent) const
{
    if (!sent || sent->isEmpty())
        return;
    const std::optional<QString> current = workspaceId_ ? workspaceId_() : std::nullopt;
    if (current == sent)
        return;
    qCInfo(lcAPIClient) << "Risposta scartata: il workspace è cambiato durante la richiesta";
    throw APIError::transport(TransportError::network(TransportError::Code::cancelled));
}

// Prepares a JSON request but sends nothing. Both refusals, a request that was malformed when it
// was made and an unacceptable address, are thrown before a token is asked for. The caller may
// still change the answer limit afterwards.
QCoro::Task<APIClient::Built> APIClient::build(const APIRequest& request, Duration timeout, bool forceRefresh)
{
    const QByteArray method = methodName(request.method());
    if (!request.refusal().isEmpty()) {
        qCWarning(lcAPIClient) << "Richiesta non formata:" << method << request.refusal();
        throw APIError::invalidURL();
    }
    const std::optional<QUrl> url = compose(request.encodedPath(), request.queryItems());
    if (!url) {
        qCWarning(lcAPIClient) << "Indirizzo non valido per" << method << request.encodedPath();
        throw APIError::invalidURL();
    }
    Built built;
    built.url = *url;
    built.method = method;
    built.timeout = timeout;
    co_await addHeaders(built, jsonHeaders(), request, forceRefresh);
    built.body = request.body();
    co_return built;
}

// The order decides who has the last word on a header: the client's defaults, the request's own
// headers, the workspace, then the token. Of these steps only the token has to be awaited.
QCoro::Task<> APIClient::addHeaders(Built& built, APIRequest::Headers own, const APIRequest& request, bool forceRefresh)
{
    for (const auto& [name, value] : own)
        setHeader(built.headers, name, value);
    for (const auto& [name, value] : request.headers())
        setHeader(built.headers, name, value);
    // The workspace is read before the wait for the token. If the user switches while a token is
    // being refreshed, the request still carries the old id and its answer is discarded by the
    // check at the end.
    built.clientChoseWorkspace = applyWorkspaceHeaders(built.headers, request.headers());
    built.workspaceSent = textOf(headerValue(built.headers, WorkspaceHeaders::workspaceIdHeader));
    const QPointer<const QObject> alive(this);
    // May take as long as a refresh over the network, hence the guard around it. No token is not
    // an error here: the request goes out without one and the server decides.
    const std::optional<QString> accessToken = co_await tokens_.accessToken(forceRefresh);
    throwIfGone(alive);
    if (accessToken)
        setHeader(built.headers, authorizationHeader, "Bearer " + accessToken->toUtf8());
}

// Puts the request on the wire and returns at once; the returned Transfer watches the reply, its
// timeout, its size limit and the cancellation. built.device passes to the reply here, so a Built
// with a device can be started once.
std::unique_ptr<Transfer> APIClient::start(const Built& built, CancellationToken token)
{
    QNetworkRequest request(built.url);
    for (const auto& [name, value] : built.headers)
        request.setRawHeader(name, value);
    // Redirects are not followed: a 3xx comes back as the answer itself, so the headers with the
    // token are not sent on to the address it names.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A POST or PATCH the service may have acted on reaches it once: whether
    // to ask again is the caller's decision (SingleSendBody.h). The methods
    // HTTP calls idempotent may go out again when their connection closed
    // before any answer.
    QIODevice* device = built.device;
    // A file upload keeps its own device. A POST or PATCH without a body still gets one, holding
    // no bytes, so that it too goes through the single-send path.
    if (!device && !isIdempotent(built.method))
        device = new SingleSendBody(built.body.value_or(QByteArray()));
    QNetworkReply* reply = device ? network_.sendCustomRequest(request, built.method, device)
        : built.body              ? network_.sendCustomRequest(request, built.method, *built.body)
                                  : network_.sendCustomRequest(request, built.method);
    // Qt's network thread may still touch the body's device after an abort:
    // it goes only with the reply.
    if (device)
        device->setParent(reply);
    return std::make_unique<Transfer>(reply, clock_, built.timeout, built.answerLimit, std::move(token));
}

// One full round: start, wait for the end, take the body. It throws for transfer failures only; an
// HTTP error status is returned as an answer. built is held by reference, so the caller must keep
// it alive until the task ends.
QCoro::Task<APIClient::Answer> APIClient::exchange(const Built& built, CancellationToken token)
{
    // Checked before start, so a request cancelled while it was being built or waiting for a token
    // does not reach the network.
    if (token.isCancelled())
        throw APIError::transport(TransportError::network(TransportError::Code::cancelled));
    const QPointer<const QObject> alive(this);
    std::unique_ptr<Transfer> transfer = start(built, token);
    co_await transfer->finished();
    throwIfGone(alive);
    if (const std::optional<TransportError>& failure = transfer->failure()) {
        qCWarning(lcAPIClient).noquote() << "Trasferimento non riuscito:" << describe(built.method, built.url) << "-"
                                         << transferFailureLog(*failure);
        throw APIError::transport(*failure);
    }
    co_return Answer{transfer->head(), transfer->takeBody()};
}

// Exchanges and validates, with one repeat after a refused token. The repeat reuses the same
// address, body and workspace headers and changes only Authorization, so workspaceSent stays true
// for it. A second refusal is thrown like any other error.
QCoro::Task<QByteArray> APIClient::perform(Built built, CancellationToken token)
{
    Answer answer = co_await exchange(built, token);
    // C++ does not allow co_await inside a catch block, so the handler only records the refusal
    // and the refresh happens after it.
    bool refusedToken = false;
    try {
        validate(answer.head, answer.body, built.method, notices_);
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::unauthorized) {
            qCWarning(lcAPIClient).noquote()
                << "Richiesta rifiutata:" << describe(built.method, built.url) << "- stato" << answer.head.status;
            throw;
        }
        refusedToken = true;
    }
    if (refusedToken) {
        qCInfo(lcAPIClient).noquote() << "Token rifiutato, nuovo tentativo con un token aggiornato:"
                                      << describe(built.method, built.url);
        // Taken out first: if the refresh yields no token, the repeat must not carry the one just
        // refused.
        removeHeader(built.headers, authorizationHeader);
        const QPointer<const QObject> alive(this);
        // true asks the provider for a fresh token; the one it would normally hand out is the one
        // the server has just turned down.
        const std::optional<QString> accessToken = co_await tokens_.accessToken(true);
        throwIfGone(alive);
        if (accessToken)
            setHeader(built.headers, authorizationHeader, "Bearer " + accessToken->toUtf8());
        answer = co_await exchange(built, token);
        try {
            validate(answer.head, answer.body, built.method, notices_);
        } catch (const APIError&) {
            qCWarning(lcAPIClient).noquote()
                << "Richiesta rifiutata:" << describe(built.method, built.url) << "- stato" << answer.head.status;
            throw;
        }
    }
    // Comes after validation, so a refused request reports its real error even when the workspace
    // has changed meanwhile.
    if (built.clientChoseWorkspace)
        ensureWorkspaceUnchanged(built.workspaceSent);
    co_return std::move(answer.body);
}

QCoro::Task<QByteArray> APIClient::send(APIRequest request, CancellationToken token)
{
    return sendWithin(std::move(request), answerLimits_.json, std::move(token));
}

// The common path of send and fetchLink, which differ in how large an answer they accept. A
// timeout set on the request wins over the client's default.
QCoro::Task<QByteArray> APIClient::sendWithin(APIRequest request, qint64 answerLimit, CancellationToken token)
{
    checkThread(this);
    Built built = co_await build(request, request.timeoutLimit().value_or(requestTimeout), false);
    built.answerLimit = answerLimit;
    co_return co_await perform(std::move(built), std::move(token));
}

// Fetches something a server answer links to, such as an image, with the client's own token.
// Because of that token the link may name no host but the configured one, and the request is
// rebuilt on the configured address: only the link's path and query are used, not its scheme or
// port.
QCoro::Task<QByteArray> APIClient::fetchLink(QString link, Duration timeout, CancellationToken token)
{
    checkThread(this);
    const QString trimmed = link.trimmed();
    const QUrl url(trimmed, QUrl::StrictMode);
    if (trimmed.isEmpty() || !url.isValid() || url.path().isEmpty()) {
        qCWarning(lcAPIClient) << "Collegamento non valido";
        throw APIError::invalidURL();
    }
    // A link without a host is relative to the server and needs no comparison. Hosts are compared
    // without regard to case; with no configured host, a link that names one is refused.
    if (!url.host().isEmpty()) {
        const QUrl base = baseUrl_ ? baseUrl_() : QUrl();
        if (base.host().isEmpty() || base.host().toLower() != url.host().toLower()) {
            qCWarning(lcAPIClient) << "Collegamento a un altro server rifiutato:" << url.host();
            throw APIError::invalidURL();
        }
    }
    // The link's path as it stands, already encoded; its query items in
    // order, a repeated name keeping the later value.
    APIRequest request = APIRequest::withEncodedPath(Method::get, url.path(QUrl::FullyEncoded).toUtf8());
    // Collected before they go to the request so that repeats can be merged: "a=1&b=2&a=3" becomes
    // a=3, b=2, with a keeping its first place.
    APIRequest::QueryItems items;
    for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        const auto same = std::find_if(items.begin(), items.end(),
                                       [wanted = name](const auto& item) { return item.first == wanted; });
        if (same != items.end())
            same->second = value;
        else
            items.append({name, value});
    }
    for (const auto& [name, value] : items)
        request.query(name, value);
    // Replaces the JSON Accept that build starts from, since the answer is expected to be an image
    // or some other file.
    request.header("Accept", QStringLiteral("image/*,*/*;q=0.8")).timeout(timeout);
    co_return co_await sendWithin(std::move(request), answerLimits_.download, std::move(token));
}

// Returns as soon as the head is in, with the body still arriving. The status is not judged here:
// a 401 or 500 also gives a stream, and openByteStream or its caller decides what to do with it.
QCoro::Task<ByteStream> APIClient::open(const APIRequest& request, Duration timeout, bool forceRefresh,
                                        CancellationToken token)
{
    Built built = co_await build(request, timeout, forceRefresh);
    built.answerLimit = answerLimits_.stream;
    if (token.isCancelled())
        throw APIError::transport(TransportError::network(TransportError::Code::cancelled));
    const QPointer<const QObject> alive(this);
    std::unique_ptr<Transfer> transfer = start(built, token);
    // Also resumes when the transfer ends without a head, for example with no connection; status 0
    // below tells that case apart.
    co_await transfer->headArrived();
    throwIfGone(alive);
    // A failure after the head is the stream's to report, after the bytes that came.
    if (transfer->hasFinished() && transfer->failure() && transfer->head().status == 0) {
        qCWarning(lcAPIClient).noquote() << "Trasferimento non riuscito:" << describe(built.method, built.url) << "-"
                                         << transferFailureLog(*transfer->failure());
        throw APIError::transport(*transfer->failure());
    }
    // The queue has no limit of its own, so a slow reader does not make the transfer wait or lose
    // pieces; what may pile up is bounded by answerLimit, which was set before the start.
    auto [chunks, producer] = AsyncStream<Transfer::Chunk>::create(StreamBuffering::unbounded());
    transfer->streamInto(producer);
    ResponseHead head = transfer->head();
    // Ownership moves from a plain unique_ptr to one with ByteStream's deleter, so from here on
    // dropping the stream destroys the transfer.
    ByteStream stream(std::move(head), built.workspaceSent,
                      std::unique_ptr<Transfer, ByteStream::TransferDeleter>(transfer.release()), std::move(chunks));
    stream.clientChoseWorkspace_ = built.clientChoseWorkspace;
    co_return stream;
}

// Opens a stream and, after a 401, opens it once more with a refreshed token. Unlike perform, the
// second try builds the request anew, so it also reads the address and the workspace again. The
// caller must look at the status: a second 401 comes back as a stream, not as an exception.
QCoro::Task<ByteStream> APIClient::openByteStream(APIRequest request, CancellationToken token)
{
    checkThread(this);
    const Duration timeout = request.timeoutLimit().value_or(streamTimeout);
    std::optional<ByteStream> first = co_await open(request, timeout, false, token);
    if (first->head().status != 401)
        co_return std::move(*first);
    // The refused answer is dropped unread; the second one is kept whatever its status.
    first.reset();
    co_return co_await open(request, timeout, true, std::move(token));
}

// A stream of lines whose head has already been accepted. The workspace is compared here, before
// the first line; lines that arrive later are not checked again, so a long-lived reader has to
// watch for a switch itself.
QCoro::Task<LineStream> APIClient::streamLines(APIRequest request, CancellationToken token)
{
    checkThread(this);
    const QByteArray method = methodName(request.method());
    ByteStream bytes = co_await openByteStream(std::move(request), std::move(token));
    // No body is passed because it has not been read yet; an error found here rests on the head
    // alone.
    validate(bytes.head(), std::nullopt, method, notices_);
    if (bytes.clientChoseWorkspace_)
        ensureWorkspaceUnchanged(bytes.workspaceSent());
    co_return LineStream(std::move(bytes));
}

// Sends a form and repeats it once after a refused token. The parts are kept by value in this
// coroutine, since both attempts read them by reference.
QCoro::Task<QByteArray> APIClient::uploadMultipart(APIRequest request, QList<MultipartPart> parts,
                                                   CancellationToken token)
{
    checkThread(this);
    for (const MultipartPart& part : parts) {
        // Done before anything is sent: a quote or line break in a name, file name or type would
        // change the part's own header lines.
        if (!isWellFormed(part)) {
            qCWarning(lcAPIClient) << "Parte del modulo rifiutata: nome, nome del file o tipo con virgolette o a capo";
            throw APIError::invalidURL();
        }
    }
    bool refusedToken = false;
    try {
        co_return co_await uploadMultipartAttempt(request, parts, false, token);
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::unauthorized)
            throw;
        refusedToken = true;
    }
    // The try block either returns or throws, so this point is reached only after a refused token,
    // once the handler has ended and waiting is allowed again.
    Q_ASSERT(refusedToken);
    co_return co_await uploadMultipartAttempt(request, parts, true, std::move(token));
}

// One attempt from start to finish. forceRefresh also marks the second one: a 401 is logged only
// then, because after the first it is an expected step and not yet a failure.
QCoro::Task<QByteArray> APIClient::uploadMultipartAttempt(const APIRequest& request, const QList<MultipartPart>& parts,
                                                          bool forceRefresh, CancellationToken token)
{
    const QByteArray method = methodName(request.method());
    if (!request.refusal().isEmpty()) {
        qCWarning(lcAPIClient) << "Richiesta non formata:" << method << request.refusal();
        throw APIError::invalidURL();
    }
    const std::optional<QUrl> url = compose(request.encodedPath(), {});
    if (!url) {
        qCWarning(lcAPIClient) << "Indirizzo non valido per" << method << request.encodedPath();
        throw APIError::invalidURL();
    }
    // Made anew for each attempt and used twice below, in the Content-Type and in the body, which
    // must agree.
    const QByteArray boundary = newMultipartBoundary();
    Built built;
    built.url = *url;
    built.method = method;
    built.timeout = request.timeoutLimit().value_or(multipartTimeout);
    built.answerLimit = answerLimits_.json;
    co_await addHeaders(built, multipartHeaders(boundary), request, forceRefresh);
    built.body = multipartBody(parts, boundary);

    const Answer answer = co_await exchange(built, token);
    try {
        validate(answer.head, answer.body, built.method, notices_);
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::unauthorized || forceRefresh)
            qCWarning(lcAPIClient).noquote()
                << "Caricamento rifiutato:" << describe(built.method, built.url) << "- stato" << answer.head.status;
        throw;
    }
    if (built.clientChoseWorkspace)
        ensureWorkspaceUnchanged(built.workspaceSent);
    // The answer is read as JSON even when the caller ignores it.
    try {
        // The parsed value is thrown away; the parse only proves that the answer is JSON. The
        // arena holds its memory and ends with this block, while the caller receives the original
        // bytes.
        DecodeArena arena;
        parseJson(std::string_view(answer.body.constData(), std::size_t(answer.body.size())), arena.storage());
    } catch (const DecodeError& error) {
        qCWarning(lcAPIClient).noquote() << "Risposta al caricamento non valida:" << describe(built.method, built.url);
        throw APIError::decoding(QString::fromUtf8(error.what()));
    }
    co_return answer.body;
}

// Sends a file by PUT to an address handed out for it. Content-Type is the only header set here:
// neither token nor workspace goes to that address, and a 401 is not retried. The file is read
// from disk as it is sent, not loaded first. Returning normally means that a 2xx status arrived.
QCoro::Task<> APIClient::uploadFile(QUrl destination, QString filePath, QString contentType,
                                    ProgressFunction onProgress, CancellationToken token)
{
    checkThread(this);
    // The address comes from a server: never a file, never plain http but
    // back to the service's own origin (ServerAddress.h).
    if (!isAcceptableHandedOutAddress(destination, baseUrl_ ? baseUrl_() : QUrl(), addressPolicy_)) {
        qCWarning(lcAPIClient) << "Indirizzo di caricamento rifiutato:" << destination.scheme() << destination.host();
        throw APIError::invalidURL();
    }
    const QByteArray type = contentType.toUtf8();
    // A line break in the value would end the header early and start another, so it is refused
    // before the file is opened.
    if (type.contains('\r') || type.contains('\n')) {
        qCWarning(lcAPIClient) << "Tipo del file da caricare rifiutato";
        throw APIError::invalidURL();
    }
    auto file = std::make_unique<QFile>(filePath);
    // Opened before any request is made, so an unreadable file is reported with the system's own
    // reason and nothing reaches the network.
    if (!file->open(QIODevice::ReadOnly)) {
        qCWarning(lcAPIClient) << "File da caricare illeggibile:" << filePath << file->errorString();
        throw APIError::transport(TransportError::outside(file->errorString()));
    }
    if (token.isCancelled())
        throw APIError::transport(TransportError::network(TransportError::Code::cancelled));

    Built built;
    built.url = destination;
    built.method = "PUT";
    built.timeout = fileUploadTimeout;
    built.answerLimit = answerLimits_.json;
    built.device = file.release(); // the reply owns it from the start on
    setHeader(built.headers, "Content-Type", type);
    const std::unique_ptr<Transfer> transfer = start(built, token);
    // With 50 of 200 bytes sent, the caller sees 0.25. A total of 0 or an unknown one reports
    // nothing, which also avoids a division by zero.
    if (onProgress)
        transfer->onUploadProgress([onProgress](qint64 sent, qint64 total) {
            // 1.0 means accepted, so the last body bytes going out do not report it.
            if (total > 0 && sent < total)
                onProgress(double(sent) / double(total));
        });
    co_await transfer->finished();
    if (const std::optional<TransportError>& failure = transfer->failure()) {
        qCWarning(lcAPIClient) << "Caricamento del file non riuscito:" << destination.host() << "-"
                               << transferFailureLog(*failure);
        throw APIError::transport(*failure);
    }
    // Taken out of the transfer before the status is judged, because the body becomes the message
    // of the error if the upload was refused.
    const ResponseHead head = transfer->head();
    const QByteArray body = transfer->takeBody();
    if (head.status >= 200 && head.status <= 299) {
        // The single place that reports 1.0, so a progress bar is full only once the server has
        // accepted the file.
        if (onProgress)
            onProgress(1.0);
        co_return;
    }
    // The transfer ended without a failure and yet without an HTTP status, so there is no code to
    // report and the error is one of transport.
    if (head.status <= 0)
        throw APIError::transport(TransportError::network(TransportError::Code::badServerResponse));
    qCWarning(lcAPIClient) << "Caricamento del file rifiutato:" << destination.host() << "- stato" << head.status;
    // A body that is not valid UTF-8 leaves the text empty instead of hiding the status behind a
    // second error.
    throw APIError::http(head.status, utf8Text(body).value_or(QString()));
}

} // namespace talvo::net
