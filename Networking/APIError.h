#pragma once

// The one error of the CRM service's HTTP client: every failure of a request
// (an answer refused by its status, an answer that does not decode, a transfer
// that did not complete) is an APIError. Its user texts come from the
// interface's text table, the service's own message where it gave one, and
// never quote an answer's body; `what()` gives them in Italian, for the log.
// `failureKind` sorts any error into six coarse kinds for wording a failure.
// All members are pure and thread-safe.

#include <QByteArray>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <exception>
#include <optional>

namespace talvo::net {

class NetworkMonitor;

// Why a transfer did not complete. The codes carry the meanings the texts and
// the failure kinds are decided on; QNetworkAccessManager's errors are mapped
// onto them (TransportErrors.h).
struct TransportError {
    enum class Code {
        notConnectedToInternet,
        cannotConnectToHost,
        networkConnectionLost,
        dnsLookupFailed,
        timedOut,
        cancelled, // also: the selected workspace changed while the request was under way
        internationalRoamingOff,
        dataNotAllowed,
        badServerResponse,
        secureConnectionFailed, // the TLS handshake failed: nothing reached the service
        answerTooLarge,         // the answer grew past the limit of its kind; the transfer was aborted
        other,
    };
    // `network`: a failure of the network layer. `other`: a failure outside it,
    // such as a file to upload that cannot be read.
    enum class Domain { network, other };

    Code code = Code::other;
    Domain domain = Domain::network;
    // The system's own wording of the failure (may be empty).
    QString description;

    static TransportError network(Code code, QString description = {}) { return {code, Domain::network, description}; }
    static TransportError outside(QString description) { return {Code::other, Domain::other, description}; }
};

enum class APIFailureKind { authorization, consent, offline, network, server, unknown };
inline constexpr std::array<APIFailureKind, 6> allAPIFailureKinds{
    APIFailureKind::authorization, APIFailureKind::consent, APIFailureKind::offline,
    APIFailureKind::network,       APIFailureKind::server,  APIFailureKind::unknown};

// A fixed rank per kind (authorization 0, offline 1, server 2, network 3,
// unknown 4, consent 5).
int order(APIFailureKind kind);

class APIError : public std::exception {
public:
    enum class Kind {
        noMembership,       // 403 "NO_MEMBERSHIP": the account belongs to no workspace on this backend
        forbiddenCode,      // 403 with one of forbiddenCodes()
        aiConsentRequired,  // 428: the AI notice must be accepted first
        notFound,           // 404
        http,               // any other status outside 200-299
        decoding,           // the answer does not decode into the expected type
        transport,          // the transfer did not complete, or the workspace changed meanwhile
        unauthorized,       // 401, after the one retry with a refreshed token
        forbidden,          // 403 without a known code
        missingAuth,        // raised by callers that need a signed-in account
        invalidURL,         // the request could not be formed (address, path, header or form field)
        unexpectedResponse, // a success status whose answer is an HTML page
    };

    static APIError noMembership();
    static APIError forbiddenCode(QString code, std::optional<QString> message);
    static APIError aiConsentRequired(std::optional<QString> message);
    static APIError notFound(QString body);
    static APIError http(int status, QString body);
    // `detail`: the decoder's error (key path and reason), for the log.
    static APIError decoding(QString detail);
    static APIError transport(TransportError error);
    static APIError unauthorized();
    static APIError forbidden();
    static APIError missingAuth();
    static APIError invalidURL();
    static APIError unexpectedResponse();

    Kind kind() const { return kind_; }
    // forbiddenCode: the code.
    const QString& code() const { return code_; }
    // http: the status.
    int status() const { return status_; }
    // forbiddenCode, aiConsentRequired: the service's message, when it gave one.
    const std::optional<QString>& message() const { return message_; }
    // notFound, http: the answer's body as text. decoding: the decoder's error.
    const QString& body() const { return body_; }
    const QString& decodingDetail() const { return body_; }
    const TransportError& transportError() const { return transport_; }

    // The user text in the interface's language, or in the given language's
    // table; never empty.
    QString errorDescription(std::optional<QLocale::Language> language = std::nullopt) const;
    // The service's code for this error, where there is one.
    std::optional<QString> serverCode() const;
    // The user text in Italian, for logs and test output.
    const char* what() const noexcept override;

    APIFailureKind failureKind(bool isOnline) const;
    // With the online flag of the monitor.
    APIFailureKind failureKind(const NetworkMonitor& monitor) const;

    // Conflict readers for endpoint code; false or nothing for any case but http.
    bool isAISendNeedsApproval() const;
    bool isRecipientsChanged() const;
    struct ReplyRecipients {
        QStringList to;
        QStringList cc;
        friend bool operator==(const ReplyRecipients&, const ReplyRecipients&) = default;
    };
    std::optional<ReplyRecipients> changedReplyRecipients() const;
    bool isPendingConflict() const;
    std::optional<double> retryAfterSeconds() const;
    struct DuplicateConflict {
        QString existingId;
        std::optional<QString> existingName;
        std::optional<QString> field;
        friend bool operator==(const DuplicateConflict&, const DuplicateConflict&) = default;
    };
    std::optional<DuplicateConflict> duplicateConflict() const;

    // "EMAIL_NOT_VERIFIED", "EMAIL_NOT_ALLOWED", "drive_share_not_allowed",
    // "WORKSPACE_UNAVAILABLE" (exact, case-sensitive).
    static const QSet<QString>& forbiddenCodes();
    // The user text for a forbidden code, in the interface's language.
    static QString forbiddenMessage(const QString& code);
    // The code of an error body given as text: data.code, then code.
    static std::optional<QString> bodyCode(const QString& body);
    // The message of the body when it has one; else the fallback; else
    // "Errore <status>." in the interface's language. The body itself is
    // never quoted: it may be a server's HTML page or a stack trace.
    static QString bodyMessage(int status, const QString& body, const std::optional<QString>& fallback = std::nullopt);
    // The user text for a transport error, in the interface's language or the
    // given one's. The system's own wording appears only for a failure this
    // client has no words for.
    static QString transportMessage(const TransportError& error,
                                    std::optional<QLocale::Language> language = std::nullopt);

    static constexpr const char* aiSendNeedsApprovalCode = "ai_send_needs_approval";
    // In the interface's language.
    static QString aiSendNeedsApprovalMessage();

private:
    explicit APIError(Kind kind);
    // Fixes the text what() gives, once the payload is in place.
    APIError described() &&;

    Kind kind_;
    int status_ = 0;
    QString code_;
    std::optional<QString> message_;
    QString body_;
    TransportError transport_;
    QByteArray what_;
};

// The kind of any failure: APIError by its case and transport error, any
// other exception as unknown.
APIFailureKind classify(const std::exception& error, bool isOnline);
APIFailureKind classify(const std::exception_ptr& error, bool isOnline);

} // namespace talvo::net
