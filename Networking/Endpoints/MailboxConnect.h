#pragma once

// Linking the user's Google or Microsoft mailbox to the CRM service with a
// proof-key exchange (RFC 7636, S256): the key pair of one attempt, the start
// call that sends only its challenge, the check of the start address before a
// browser opens it, the reader of the address the service sends the browser
// back to, and the finishing call that sends the verifier. No state: the
// driver of the flow keeps the pair from the first step to the last. The key
// pair, the check and the reader are pure and run on any thread; the calls
// run on the client's thread.

#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

namespace talvo::net {

enum class MailboxConnectProvider { google, microsoft };

const EnumTable<MailboxConnectProvider>& enumTable(MailboxConnectProvider);

// The case of an exact raw value ("google", "microsoft"); nothing for any other text.
std::optional<MailboxConnectProvider> mailboxConnectProvider(const QString& rawValue);

// The proof-key pair of one attempt. The verifier is the secret half and
// leaves the app only in the finishing call.
struct MailboxConnectPKCE {
    QString verifier;
    QString challenge;

    // A fresh verifier: 32 bytes of the system's secure random generator in
    // Base64url without padding (43 characters).
    static MailboxConnectPKCE make();
    // The pair of a given verifier, any text accepted: the challenge is its
    // SHA-256 digest in Base64url without padding.
    explicit MailboxConnectPKCE(QString verifierText);

    friend bool operator==(const MailboxConnectPKCE&, const MailboxConnectPKCE&) = default;
};

struct MailboxConnectIntentBody {
    QString provider;
    QString codeChallenge;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider");
        v(r.codeChallenge, "code_challenge");
    }
};

// The start address: a missing, null or invalid "url" fails the answer.
struct MailboxConnectIntent {
    QUrl url;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.url, "url", Field::decodeOnly);
    }
    friend bool operator==(const MailboxConnectIntent&, const MailboxConnectIntent&) = default;
};

struct MailboxConnectFinalizeBody {
    QString blob;
    QString codeVerifier;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.blob, "blob");
        v(r.codeVerifier, "code_verifier");
    }
};

// "ok" false is an answer, not a failure.
struct MailboxConnectFinalizeResponse {
    bool ok = false;
    std::optional<QString> provider;
    std::optional<QString> account;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::decodeOnly);
        v(r.provider, "provider", Field::decodeOnly);
        v(r.account, "account", Field::decodeOnly);
    }
    friend bool operator==(const MailboxConnectFinalizeResponse&, const MailboxConnectFinalizeResponse&) = default;
};

// What an address on the app's own scheme says about the attempt.
class MailboxConnectReturn {
public:
    enum class Kind { linked, failed };
    // One query item; an item written without "=" has no value.
    using QueryItem = std::pair<QString, std::optional<QString>>;

    // The scheme the service sends the browser back on.
    static constexpr const char* returnScheme = "quenta";

    static MailboxConnectReturn linked(QString blob) { return MailboxConnectReturn(Kind::linked, std::move(blob)); }
    static MailboxConnectReturn failed(std::optional<QString> reason)
    {
        return MailboxConnectReturn(Kind::failed, std::move(reason));
    }

    // Nothing when the address is not a return of this flow. Scheme and host
    // are compared without regard to case; names and values exactly.
    static std::optional<MailboxConnectReturn> parse(const QUrl& url);
    // The value of the first item named exactly `name`; nothing when none is.
    static std::optional<QString> queryValue(const QString& name, const QList<QueryItem>& items);
    // The percent-decoded query items of the address, in order.
    static QList<QueryItem> queryItems(const QUrl& url);

    Kind kind() const { return kind_; }
    // linked: the opaque result to finish with.
    QString blob() const { return kind_ == Kind::linked ? value_.value_or(QString()) : QString(); }
    // failed: the service's reason, when it sent one.
    std::optional<QString> reason() const { return kind_ == Kind::failed ? value_ : std::nullopt; }

    friend bool operator==(const MailboxConnectReturn&, const MailboxConnectReturn&) = default;

private:
    MailboxConnectReturn(Kind kind, std::optional<QString> value) : kind_(kind), value_(std::move(value)) {}
    Kind kind_;
    std::optional<QString> value_;
};

namespace MailboxConnectStart {

inline constexpr char startPath[] = "/api/auth/connect/start";

// True when the start address may be opened: "https" or the base's own
// scheme, the base's host, and exactly the start path. Port, user
// information, query and fragment are not compared.
bool isTrusted(const QUrl& address, const QUrl& apiBase);

} // namespace MailboxConnectStart

class MailboxConnectEndpoints {
public:
    explicit MailboxConnectEndpoints(APIClient& client) : client_(client) {}

    // Sends the pair's challenge only.
    QCoro::Task<MailboxConnectIntent> mailboxConnectIntent(MailboxConnectProvider provider, MailboxConnectPKCE pkce);
    // Sends the blob unchanged and the pair's verifier.
    QCoro::Task<MailboxConnectFinalizeResponse> mailboxConnectFinalize(QString blob, MailboxConnectPKCE pkce);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::MailboxConnectIntentBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::MailboxConnectIntent)
TALVO_DECLARE_JSON_CODEC(talvo::net::MailboxConnectFinalizeBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::MailboxConnectFinalizeResponse)
