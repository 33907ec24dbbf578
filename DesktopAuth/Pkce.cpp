/*
 * Makes the random and hashed strings a sign-in sends out, and reads the two texts that come back:
 * the callback address and a token's payload. Random strings and the challenge both pass through
 * base64Url, so they hold only characters that need no escaping in a query. The two readers treat
 * bad input in opposite ways: the callback reader throws, because the sign-in has to stop there,
 * while the claims reader answers with an empty map. Nothing is kept between calls.
 */
#include "DesktopAuth/Pkce.h"

#include "DesktopAuth/AuthError.h"
#include "Support/Coding/Json.h"

#include <QCryptographicHash>
#include <QUrlQuery>

#include <cerrno>
#include <optional>
#include <sys/random.h>
#include <vector>

namespace talvo::auth {

bool PKCE::systemRandom(std::span<std::byte> bytes)
{
    std::size_t filled = 0;
    // getrandom may deliver fewer bytes than asked, so each round asks for the rest behind what is
    // already filled. An empty span succeeds without a call.
    while (filled < bytes.size()) {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0) {
            // A signal interrupted the call before it delivered anything; asking again is enough.
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

QString PKCE::base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString PKCE::randomString(int byteCount, const SecureRandomSource& source)
{
    QByteArray bytes(byteCount, '\0');
    if (!source(std::as_writable_bytes(std::span(bytes.data(), static_cast<std::size_t>(bytes.size())))))
        throw AuthError(AuthError::Kind::secureRandomUnavailable);
    return base64Url(bytes);
}

QString PKCE::makeState(const SecureRandomSource& source) { return randomString(16, source); }

QString PKCE::challenge(const QString& verifier)
{
    // The hash covers the verifier's text as sent, not the random bytes behind it, because the
    // provider recomputes it from that text.
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

namespace {

// The value of the first item with the name; an item without a value counts as absent.
std::optional<QString> firstValue(const QList<std::pair<QString, QString>>& items, const QString& name)
{
    // The first match decides even when it has no value: "state&state=x" gives nothing, not "x".
    for (const auto& [key, value] : items) {
        if (key == name)
            return value.isNull() ? std::nullopt : std::optional<QString>(value);
    }
    return std::nullopt;
}

} // namespace

QString AuthorizationCallback::code(const QUrl& callback, const QString& expectedState)
{
    if (!callback.isValid())
        throw AuthError::invalidCallback(callback.toString(QUrl::FullyEncoded));
    QList<std::pair<QString, QString>> items;
    // Split while still encoded, so that a "%26" or "%3D" inside a value is not taken for a
    // separator.
    const QString rawQuery = callback.query(QUrl::FullyEncoded);
    if (!rawQuery.isEmpty()) {
        for (const QString& part : rawQuery.split(QLatin1Char('&'))) {
            const qsizetype equals = part.indexOf(QLatin1Char('='));
            const auto decode = [](QString encoded) {
                // The plus signs go first: "a+b%2Bc" becomes "a b+c", whereas decoding first would
                // turn the real plus into a space too.
                return QUrl::fromPercentEncoding(encoded.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
            };
            if (equals < 0)
                items.append({decode(part), QString()});
            else
                items.append({decode(part.left(equals)), decode(part.mid(equals + 1))});
        }
    }
    // Comes before the state check, so a refusal is reported in the provider's own words even when
    // it carries no state.
    if (const auto error = firstValue(items, QStringLiteral("error"))) {
        const auto description = firstValue(items, QStringLiteral("error_description"));
        throw AuthError::invalidCallback(description ? *description : *error);
    }
    const auto state = firstValue(items, QStringLiteral("state"));
    if (!state || *state != expectedState)
        throw AuthError(AuthError::Kind::stateMismatch);
    const auto code = firstValue(items, QStringLiteral("code"));
    if (!code || code->isEmpty())
        throw AuthError::invalidCallback(QStringLiteral("codice di autorizzazione assente"));
    return *code;
}

models::AnyCodable::Map JWTPayloadReader::claims(const QString& token)
{
    const QStringList pieces = token.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return {};
    QString payload = pieces.at(1);
    payload.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    // Tokens drop the base64 padding; a payload of 22 characters gets two "=" back to reach 24.
    while (payload.size() % 4 != 0)
        payload += QLatin1Char('=');
    const auto decoded = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    try {
        const auto value = decodeJson<models::AnyCodable>(*decoded);
        // JSON that is not an object, such as a bare number, falls through to the empty map.
        if (const auto* map = value.mapValue())
            return *map;
    } catch (const DecodeError&) {
    }
    return {};
}

} // namespace talvo::auth
