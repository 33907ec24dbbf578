/*
 * Sorts an HTTP answer by its status: validate() returns for an acceptable one and throws for the
 * rest, using the body to spot a web page or to refine the error. The body readers keep nothing
 * between calls, so each one parses the body afresh. Notices are posted before the matching throw,
 * so directly connected receivers have run by the time the caller catches the error.
 */
#include "Networking/ResponseCheck.h"

#include "Networking/APIError.h"
#include "Networking/ErrorBodyJson.h"
#include "Networking/WorkspaceHeaders.h"

namespace talvo::net {

std::optional<QByteArray> ResponseHead::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

std::optional<QString> utf8Text(QByteArrayView bytes)
{
    // Unsigned, so bytes from 0x80 up compare as 128 to 255 and not as negative numbers.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        char32_t minimum = 0;
        char32_t point = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            minimum = 0x80;
            point = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            minimum = 0x800;
            point = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            minimum = 0x10000;
            point = lead & 0x07;
        } else {
            // A continuation byte (0x80 to 0xBF) or anything from 0xF8 up cannot start a
            // character.
            return std::nullopt;
        }
        // Checked before the continuation bytes are read, which keeps p[i + k] inside the view.
        if (i + length > size)
            return std::nullopt;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return std::nullopt;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC,
            // the euro sign.
            point = (point << 6) | (p[i + k] & 0x3F);
        }
        if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return std::nullopt;
        i += length;
    }
    // fromUtf8 replaces malformed bytes instead of failing, hence the walk above.
    return QString::fromUtf8(bytes);
}

std::optional<QString> errorCode(const std::optional<QByteArray>& body)
{
    if (!body)
        return std::nullopt;
    const auto object = errorbody::object(*body);
    if (!object)
        return std::nullopt;
    if (const auto* data = errorbody::objectMember(*object, "data"))
        if (auto code = errorbody::textMember(*data, "code"))
            return code;
    return errorbody::textMember(*object, "code");
}

std::optional<QString> errorMessage(const std::optional<QByteArray>& body)
{
    if (!body)
        return std::nullopt;
    const auto object = errorbody::object(*body);
    if (!object)
        return std::nullopt;
    std::optional<QString> chosen;
    if (const auto* data = errorbody::objectMember(*object, "data"))
        chosen = errorbody::textMember(*data, "message");
    if (!chosen)
        chosen = errorbody::textMember(*object, "statusMessage");
    if (!chosen)
        chosen = errorbody::textMember(*object, "message");
    // A text that is present but empty was already chosen above, so the later fields are not
    // tried.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

bool looksLikeHTMLPage(const ResponseHead& head, const std::optional<QByteArray>& body)
{
    if (const auto contentType = head.header("Content-Type"))
        if (contentType->toLower().contains("text/html"))
            return true;
    if (!body || body->isEmpty())
        return false;
    // Only the opening is decoded, so the cost does not grow with the body.
    const std::optional<QString> start = utf8Text(QByteArrayView(*body).first(std::min<qsizetype>(body->size(), 64)));
    if (!start)
        return false;
    const QString opening = start->trimmed().toLower();
    return opening.startsWith(u"<!doctype") || opening.startsWith(u"<html");
}

namespace {

void post(ServiceNotices* notices, const char* name)
{
    if (notices)
        notices->post(QString::fromLatin1(name));
}

[[noreturn]] void refuseForbidden(const std::optional<QByteArray>& body, ServiceNotices* notices)
{
    const std::optional<QString> code = errorCode(body);
    if (!code)
        throw APIError::forbidden();
    if (*code == u"NO_MEMBERSHIP")
        throw APIError::noMembership();
    // Posting does not end the function: the same code goes on to the lookup below, which picks
    // the error.
    if (*code == QLatin1String(WorkspaceHeaders::unavailableCode))
        post(notices, WorkspaceHeaders::workspaceUnavailableNotification);
    if (APIError::forbiddenCodes().contains(*code))
        throw APIError::forbiddenCode(*code, errorMessage(body));
    throw APIError::forbidden();
}

} // namespace

void validate(const ResponseHead& head, const std::optional<QByteArray>& body, const QByteArray& method,
              ServiceNotices* notices)
{
    const int status = head.status;
    // Zero is the default of ResponseHead, so a head that never received a status ends here as a
    // transport error.
    if (status <= 0)
        throw APIError::transport(TransportError::network(TransportError::Code::badServerResponse));
    if (status >= 200 && status <= 299) {
        if (looksLikeHTMLPage(head, body))
            throw APIError::unexpectedResponse();
        return;
    }
    switch (status) {
    case 401:
        throw APIError::unauthorized();
    case 403:
        // refuseForbidden never returns, so control cannot fall through into the 404 case.
        refuseForbidden(body, notices);
    case 404:
        // The body's own text goes into the error. "risorsa" replaces it when the body is absent
        // or not strict UTF-8; an empty body passes an empty text.
        throw APIError::notFound(body ? utf8Text(*body).value_or(QStringLiteral("risorsa"))
                                      : QStringLiteral("risorsa"));
    case 428:
        // A GET still throws below; only the notice is withheld. The comparison is case-sensitive.
        if (method != "GET")
            post(notices, ServiceNotices::aiConsentRequiredNotification);
        throw APIError::aiConsentRequired(errorMessage(body));
    default:
        // Every other status lands here, 1xx and 3xx included.
        throw APIError::http(status, body ? utf8Text(*body).value_or(QString()) : QString());
    }
}

} // namespace talvo::net
