/*
 * Takes a mailbox link from key pair to finished connection. make() draws a verifier and derives
 * its challenge, mailboxConnectIntent trades the challenge for a start address, and isTrusted
 * checks that address. MailboxConnectReturn::parse then sorts the return address into linked,
 * failed or nothing, and a linked blob goes to mailboxConnectFinalize. Both calls need the same
 * pair: a second make() in between gives a verifier that does not hash to the challenge already
 * sent.
 */
#include "Networking/Endpoints/MailboxConnect.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace talvo::net {

namespace {

constexpr Route mailboxIntentRoute{Method::post, "api/auth/connect-intent"};
constexpr Route mailboxFinalizeRoute{Method::post, "api/auth/connect-finalize"};

// Base64url without padding (RFC 4648 section 5).
QString mailboxBase64Url(const QByteArray& bytes)
{
    // The bytes fb ff are "+/8=" in plain Base64 but "-_8" here, which needs no escaping in a URL.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace

const EnumTable<MailboxConnectProvider>& enumTable(MailboxConnectProvider)
{
    // Static, so the returned reference stays valid; the unnamed parameter only selects the
    // overload.
    static const auto table = EnumTable<MailboxConnectProvider>::strict({
        {MailboxConnectProvider::google, "google"},
        {MailboxConnectProvider::microsoft, "microsoft"},
    });
    return table;
}

std::optional<MailboxConnectProvider> mailboxConnectProvider(const QString& rawValue)
{
    return caseFromWire<MailboxConnectProvider>(rawValue);
}

MailboxConnectPKCE MailboxConnectPKCE::make()
{
    QByteArray bytes(32, '\0');
    QRandomGenerator* random = QRandomGenerator::system();
    for (char& byte : bytes)
        byte = static_cast<char>(random->generate64() & 0xff);
    return MailboxConnectPKCE(mailboxBase64Url(bytes));
}

// Member order matters: verifier is declared first, so it is filled before challenge hashes it,
// and verifierText is already moved from. The hash covers the verifier's text, not the random
// bytes behind it, because the text is what the finishing call sends.
MailboxConnectPKCE::MailboxConnectPKCE(QString verifierText)
    : verifier(std::move(verifierText))
    , challenge(mailboxBase64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)))
{
}

QList<MailboxConnectReturn::QueryItem> MailboxConnectReturn::queryItems(const QUrl& url)
{
    QList<QueryItem> items;
    if (!url.isValid() || !url.hasQuery())
        return items;
    // Split while still encoded and decode the pieces afterwards, or a "%26" inside a value would
    // cut it in two. "a=1%262&b" gives a with "1&2" and b with no value.
    const QString query = url.query(QUrl::FullyEncoded);
    for (const QString& piece : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" divides: "blob=ab==" keeps the value "ab==".
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        const QString name = QUrl::fromPercentEncoding(piece.left(equals < 0 ? piece.size() : equals).toUtf8());
        if (equals < 0)
            items.append({name, std::nullopt});
        else
            items.append({name, QUrl::fromPercentEncoding(piece.mid(equals + 1).toUtf8())});
    }
    return items;
}

std::optional<QString> MailboxConnectReturn::queryValue(const QString& name, const QList<QueryItem>& items)
{
    // The first match decides even without a value: "blob&blob=x" yields nothing, as if blob were
    // absent.
    for (const QueryItem& item : items) {
        if (item.first == name)
            return item.second;
    }
    return std::nullopt;
}

std::optional<MailboxConnectReturn> MailboxConnectReturn::parse(const QUrl& url)
{
    if (url.scheme().toLower() != QLatin1String(returnScheme))
        return std::nullopt;
    const QList<QueryItem> items = queryItems(url);
    const QString host = url.host().toLower();
    if (host == QLatin1String("mailbox-linked")) {
        const std::optional<QString> blob = queryValue(QStringLiteral("blob"), items);
        if (!blob || blob->isEmpty())
            return std::nullopt;
        return linked(*blob);
    }
    if (host == QLatin1String("mailbox")) {
        // A missing status is an empty optional, which does not equal "error", so it is refused as
        // well. A missing reason still counts as a failed attempt.
        if (queryValue(QStringLiteral("status"), items) != QStringLiteral("error"))
            return std::nullopt;
        return failed(queryValue(QStringLiteral("reason"), items));
    }
    return std::nullopt;
}

bool MailboxConnectStart::isTrusted(const QUrl& address, const QUrl& apiBase)
{
    const QString scheme = address.scheme().toLower();
    if (scheme.isEmpty())
        return false;
    if (scheme != QLatin1String("https")) {
        const QString baseScheme = apiBase.scheme().toLower();
        if (baseScheme.isEmpty() || baseScheme != scheme)
            return false;
    }
    const QString host = address.host().toLower();
    if (host.isEmpty() || apiBase.host().isEmpty() || host != apiBase.host().toLower())
        return false;
    // Compared in encoded form, so a "%2F" in the address does not pass for a slash.
    return address.path(QUrl::FullyEncoded) == QLatin1String(startPath);
}

QCoro::Task<MailboxConnectIntent> MailboxConnectEndpoints::mailboxConnectIntent(MailboxConnectProvider provider,
                                                                                MailboxConnectPKCE pkce)
{
    const MailboxConnectIntentBody body{wireString(provider), pkce.challenge};
    return callRoute<MailboxConnectIntent>(client_, mailboxIntentRoute, {.body = encodeJson(body)});
}

QCoro::Task<MailboxConnectFinalizeResponse> MailboxConnectEndpoints::mailboxConnectFinalize(QString blob,
                                                                                            MailboxConnectPKCE pkce)
{
    const MailboxConnectFinalizeBody body{std::move(blob), pkce.verifier};
    return callRoute<MailboxConnectFinalizeResponse>(client_, mailboxFinalizeRoute, {.body = encodeJson(body)});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::MailboxConnectIntentBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::MailboxConnectIntent)
TALVO_DEFINE_JSON_CODEC(talvo::net::MailboxConnectFinalizeBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::MailboxConnectFinalizeResponse)
