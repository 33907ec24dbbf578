#pragma once

// The status check every answer of the CRM service passes through, and the
// readers of the service's JSON error bodies. validate() runs on the HTTP
// client's thread; the notices it posts reach their receivers there,
// synchronously.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

namespace talvo::net {

// The head of an HTTP answer.
struct ResponseHead {
    int status = 0;
    // Names as received; lookups ignore case.
    QList<std::pair<QByteArray, QByteArray>> headers;

    // The first value of the header, or nothing.
    std::optional<QByteArray> header(QByteArrayView name) const;
};

// Process notices that answers of the service give, posted by name
// ("crm.workspace.unavailable", "quen.ta.consentRequired") without any
// further information. The application makes one and hands it to each client.
class ServiceNotices final : public QObject {
    Q_OBJECT
public:
    // Posted for a 428 answer to any method but "GET".
    static constexpr char aiConsentRequiredNotification[] = "quen.ta.consentRequired";

    using QObject::QObject;
    void post(const QString& name) { Q_EMIT posted(name); }

Q_SIGNALS:
    void posted(const QString& name);
};

// Accepts a 2xx answer that is not an HTML page; otherwise throws the
// APIError of its status. `body` is absent for a streamed answer. A 403 with
// the code "WORKSPACE_UNAVAILABLE" posts "crm.workspace.unavailable", a 428
// to any method but "GET" posts "quen.ta.consentRequired" (when `notices` is
// given). Only ever throws APIError.
void validate(const ResponseHead& head, const std::optional<QByteArray>& body, const QByteArray& method,
              ServiceNotices* notices);

// A success answer that is really a web page (a proxy's or a login portal's):
// its Content-Type says text/html, or its first 64 bytes, trimmed, start with
// "<!doctype" or "<html" in any case.
bool looksLikeHTMLPage(const ResponseHead& head, const std::optional<QByteArray>& body);

// data.code when data is an object holding a text code, else the top-level
// code when it is a text; nothing for a body that is absent, empty, not JSON
// or not an object.
std::optional<QString> errorCode(const std::optional<QByteArray>& body);
// The first text among data.message, statusMessage and message; nothing when
// that text is empty or there is none.
std::optional<QString> errorMessage(const std::optional<QByteArray>& body);

// Strict UTF-8: no overlong forms, surrogates or cut characters.
std::optional<QString> utf8Text(QByteArrayView bytes);

} // namespace talvo::net
