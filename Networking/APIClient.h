#pragma once

// The HTTP client of the CRM service's JSON API, shared by every endpoint
// family. Each request gets the JSON headers, the bearer token and the
// workspace headers; a 401 is retried once with a freshly refreshed token; the
// answer's status is checked (ResponseCheck.h) and every failure is an
// APIError. One endpoint is a few lines:
//
//     QCoro::Task<Deal> DealEndpoints::get(const QString& id, CancellationToken token)
//     {
//         const auto request = client_.request(Method::get, {"api/deals", id});
//         co_return decodeAnswer<Deal>(co_await client_.send(request, token));
//     }
//
// Threads: the client lives on one thread (the main thread in the app) and
// every call is made there; its providers are called there too. Requests
// overlap freely: each await lets the others go on. Time-outs count
// inactivity on the client's clock: a transfer fails when no byte has moved
// for that long, so a long upload that keeps moving never times out.
//
// Redirects are never followed: a 3xx answer fails like any other unexpected
// status, so the token and the workspace headers reach no other origin.
//
// Every answer has the size limit of its kind (Options::answerLimits): past
// it the transfer is aborted at once and the request fails (transport,
// answerTooLarge). A POST or PATCH reaches the service at most once: when the
// connection closes before the answer it fails as a lost connection, and
// whether to ask again is the caller's decision (SingleSendBody.h).

#include "Networking/APIError.h"
#include "Networking/APIRequest.h"
#include "Networking/AccessTokenProvider.h"
#include "Networking/AnswerLimit.h"
#include "Networking/Multipart.h"
#include "Networking/ResponseCheck.h"
#include "Networking/ServerAddress.h"
#include "Support/Async/AsyncStream.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace talvo::net {

class Transfer;

// The bytes of an answer as they arrive. Read it on the client's thread;
// dropping it aborts the transfer.
class ByteStream {
public:
    ByteStream(ByteStream&&) noexcept;
    ByteStream& operator=(ByteStream&&) noexcept;
    ~ByteStream();

    const ResponseHead& head() const { return head_; }
    // The workspace the request named, if it named one.
    const std::optional<QString>& workspaceSent() const { return workspaceSent_; }

    // The next bytes, or nothing at the end. Throws APIError (transport) when
    // the answer broke off or stalled past the time-out.
    QCoro::Task<std::optional<QByteArray>> next();

private:
    friend class APIClient;
    struct TransferDeleter {
        void operator()(Transfer* transfer) const;
    };
    ByteStream(ResponseHead head, std::optional<QString> workspaceSent,
               std::unique_ptr<Transfer, TransferDeleter> transfer,
               AsyncStream<std::variant<QByteArray, TransportError>> chunks);

    ResponseHead head_;
    std::optional<QString> workspaceSent_;
    bool clientChoseWorkspace_ = false;
    std::unique_ptr<Transfer, TransferDeleter> transfer_;
    std::optional<AsyncStream<std::variant<QByteArray, TransportError>>> chunks_;
};

// An answer read line by line: only the line feed splits lines, and each line
// keeps its own (a carriage return before it stays). Dropping the stream
// aborts the transfer.
class LineStream {
public:
    explicit LineStream(ByteStream bytes) : bytes_(std::move(bytes)) {}

    // The next line; the last may lack its line feed; nothing at the end.
    // Throws APIError (transport) when the answer broke off: a line begun and
    // not finished is lost.
    QCoro::Task<std::optional<QByteArray>> next();

private:
    ByteStream bytes_;
    QByteArray buffer_;
    bool ended_ = false;
};

class APIClient final : public QObject {
    Q_OBJECT
public:
    static constexpr Duration requestTimeout = std::chrono::seconds(60);
    static constexpr Duration streamTimeout = std::chrono::seconds(120);
    static constexpr Duration multipartTimeout = std::chrono::seconds(60);
    static constexpr Duration fileUploadTimeout = std::chrono::seconds(300);

    // Asked afresh for every request, so a change of backend applies from the next one on.
    using BaseUrlProvider = std::function<QUrl()>;
    // The workspace to name in requests; nothing or empty names none.
    using WorkspaceIdProvider = std::function<std::optional<QString>()>;
    // A fraction from 0 to 1.
    using ProgressFunction = std::function<void(double fraction)>;

    // How many bytes an answer of each kind may have (Networking/AnswerLimit.h).
    struct AnswerLimits {
        qint64 json = AnswerLimit::json;
        qint64 download = AnswerLimit::download;
        qint64 stream = AnswerLimit::stream;
    };

    struct Options {
        // The clock of the time-outs; the system's when absent.
        const Clock* clock = nullptr;
        WorkspaceIdProvider workspaceId;
        // Where the notices of the status check are posted; none when absent.
        ServiceNotices* notices = nullptr;
        // Past its kind's limit an answer fails the request (transport,
        // answerTooLarge) and its transfer is aborted at once.
        AnswerLimits answerLimits;
        // Which addresses a server may hand out for an upload (ServerAddress.h).
        AddressPolicy addressPolicy = thisBuildPolicy;
    };

    // `network` and `tokens` must outlive the client and live on its thread.
    APIClient(BaseUrlProvider baseUrl, AccessTokenProvider& tokens, QNetworkAccessManager& network, Options options,
              QObject* parent = nullptr);
    // With a base address that never changes.
    APIClient(QUrl baseUrl, AccessTokenProvider& tokens, QNetworkAccessManager& network, Options options,
              QObject* parent = nullptr);
    ~APIClient() override;

    APIRequest request(Method method, std::initializer_list<PathPart> path) const { return APIRequest(method, path); }

    // Sends the request and gives back the answer's bytes once its status was
    // accepted (and the workspace it named is still the selected one).
    //
    // Before anything is sent: a request that cannot be formed (refused path
    // or header, base address that is neither https nor loopback http) fails
    // with invalidURL without asking for a token; an error of the token
    // provider reaches the caller unchanged.
    // After a 401 the request is sent once more with a token asked with
    // forceRefresh; a second 401 fails with unauthorized. No other status is
    // retried. Transfer failures (including the time-out and cancellation) are
    // transport errors. When the workspace provider names another workspace
    // once the answer is in, the answer is dropped: transport, cancelled.
    QCoro::Task<QByteArray> send(APIRequest request, CancellationToken token = {});

    // Fetches a file the service handed out a link to ("Accept" asks for an
    // image): the link's path and query are requested from the client's own
    // base address, with its token and headers. A link that does not parse,
    // has no path or names another host fails with invalidURL.
    QCoro::Task<QByteArray> fetchLink(QString link, Duration timeout, CancellationToken token = {});

    // Opens the answer as a stream (time-out 120 s unless the request sets
    // one). After a 401 it opens it once more with a refreshed token and keeps
    // that answer whatever its status; no status is checked here.
    QCoro::Task<ByteStream> openByteStream(APIRequest request, CancellationToken token = {});
    // The answer line by line, once its status and workspace were accepted.
    QCoro::Task<LineStream> streamLines(APIRequest request, CancellationToken token = {});

    // A multipart/form-data POST of the parts to the request's path (its
    // query is not used), with the request's headers (no "Accept"), the token
    // and the workspace headers; 60 s. After a 401 the whole body is sent once
    // more, with a new boundary and a refreshed token. The answer must be
    // JSON (decoding otherwise). A name, file name or type holding a double
    // quote or a line break fails with invalidURL before anything is sent.
    QCoro::Task<QByteArray> uploadMultipart(APIRequest request, QList<MultipartPart> parts,
                                            CancellationToken token = {});

    // PUTs the file to an address a server handed out (a presigned upload),
    // streaming it from disk, with only its Content-Type: no token, no
    // workspace header, no "Accept". The address must be https, or plain http
    // on the base address's own origin (in a debug build: any loopback
    // address; isAcceptableHandedOutAddress), else invalidURL. Progress goes to `onProgress` as the body goes
    // out (below 1), and 1.0 only once the upload was accepted. Any status outside 200-299
    // fails with http (status and body text); nothing is retried. 300 s.
    QCoro::Task<> uploadFile(QUrl destination, QString filePath, QString contentType, ProgressFunction onProgress = {},
                             CancellationToken token = {});

private:
    struct Built;
    struct Answer;

    QCoro::Task<Built> build(const APIRequest& request, Duration timeout, bool forceRefresh);
    // The headers of a JSON or a multipart request, made in one place: the
    // client's own for the body (`own`), the request's over them, the
    // workspace's and the access token.
    QCoro::Task<> addHeaders(Built& built, APIRequest::Headers own, const APIRequest& request, bool forceRefresh);
    QCoro::Task<Answer> exchange(const Built& built, CancellationToken token);
    QCoro::Task<QByteArray> perform(Built built, CancellationToken token);
    QCoro::Task<QByteArray> sendWithin(APIRequest request, qint64 answerLimit, CancellationToken token);
    QCoro::Task<ByteStream> open(const APIRequest& request, Duration timeout, bool forceRefresh,
                                 CancellationToken token);
    QCoro::Task<QByteArray> uploadMultipartAttempt(const APIRequest& request, const QList<MultipartPart>& parts,
                                                   bool forceRefresh, CancellationToken token);
    std::optional<QUrl> compose(const QByteArray& encodedPath, const APIRequest::QueryItems& query) const;
    // Sets the workspace headers unless the caller named a workspace; true when
    // the client chose it (and so checks it once the answer is in).
    bool applyWorkspaceHeaders(APIRequest::Headers& headers, const APIRequest::Headers& callerHeaders) const;
    void ensureWorkspaceUnchanged(const std::optional<QString>& sent) const;
    std::unique_ptr<Transfer> start(const Built& built, CancellationToken token);

    BaseUrlProvider baseUrl_;
    AccessTokenProvider& tokens_;
    QNetworkAccessManager& network_;
    const Clock& clock_;
    WorkspaceIdProvider workspaceId_;
    ServiceNotices* notices_;
    AnswerLimits answerLimits_;
    AddressPolicy addressPolicy_;
};

} // namespace talvo::net
