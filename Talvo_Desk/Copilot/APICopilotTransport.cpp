/*
 * Encodes a coach request body to JSON, sends it through the coach endpoints and decodes the reply
 * into the answer type the caller asked for. Client errors are caught in send(), mapped by
 * transportError() and rethrown by throwTransportError(), where an empty mapping stands for a
 * cancellation. A refusal for lack of membership also calls the handler before the throw.
 */
#include "Talvo_Desk/Copilot/APICopilotTransport.h"

#include "Support/Coding/Json.h"

namespace talvo::desk {

using coach::CopilotTransportError;

APICopilotTransport::APICopilotTransport(net::APIClient& api, NoMembershipHandler onNoMembership)
    : coach_(api), onNoMembership_(std::move(onNoMembership))
{
}

std::optional<CopilotTransportError> APICopilotTransport::transportError(const net::APIError& error)
{
    using Kind = net::APIError::Kind;
    switch (error.kind()) {
    case Kind::noMembership:
        // The 403 carries a fixed code here, so callers can tell it from the plain 403 of
        // Kind::forbidden and from one with the server's own code.
        return CopilotTransportError::http(403, QStringLiteral("NO_MEMBERSHIP"));
    case Kind::forbiddenCode:
        return CopilotTransportError::http(403, error.code());
    case Kind::aiConsentRequired:
        return CopilotTransportError::http(428);
    case Kind::notFound:
        return CopilotTransportError::http(404);
    case Kind::http:
        return CopilotTransportError::http(error.status(), error.serverCode());
    case Kind::decoding:
        return CopilotTransportError::of(CopilotTransportError::Kind::decoding);
    case Kind::transport:
        // The one case with no error to report: the empty result makes throwTransportError() throw
        // CopilotCancelled instead.
        if (error.transportError().code == net::TransportError::Code::cancelled)
            return std::nullopt;
        return CopilotTransportError::of(CopilotTransportError::Kind::network);
    case Kind::unauthorized:
    case Kind::missingAuth:
        return CopilotTransportError::http(401);
    case Kind::forbidden:
        return CopilotTransportError::http(403);
    case Kind::invalidURL:
    case Kind::unexpectedResponse:
        return CopilotTransportError::of(CopilotTransportError::Kind::network);
    }
    // Reached only when the kind matches none of the cases above; it is then treated as a network
    // failure.
    return CopilotTransportError::of(CopilotTransportError::Kind::network);
}

void APICopilotTransport::throwTransportError(const net::APIError& error)
{
    if (auto mapped = transportError(error))
        throw *mapped;
    throw coach::CopilotCancelled();
}

namespace {
QByteArray encodedBody(const coach::CopilotRequestBody& body)
{
    return std::visit([](const auto& value) { return encodeJson(value); }, body);
}

coach::CopilotAnswer decodedAnswer(const QByteArray& bytes, const coach::CopilotAnswer& expected)
{
    // Only the type held by expected matters: its value is never read, it just selects which
    // decodeJson instantiation runs.
    return std::visit(
        [&](const auto& shape) -> coach::CopilotAnswer {
            using Answer = std::decay_t<decltype(shape)>;
            try {
                return decodeJson<Answer>(bytes);
            } catch (const DecodeError&) {
                // The decoder's detail names keys and values of the body: it stays here.
                throw CopilotTransportError::of(CopilotTransportError::Kind::decoding);
            }
        },
        expected);
}
} // namespace

QCoro::Task<coach::CopilotAnswer> APICopilotTransport::send(net::Route route,
                                                            std::optional<coach::CopilotRequestBody> body,
                                                            coach::CopilotAnswer expected, CancellationToken token)
{
    std::optional<QByteArray> encoded;
    // A GET leaves encoded empty, so a body passed along with one is dropped without an error.
    if (route.method != net::Method::get) {
        if (!body)
            throw CopilotTransportError::http(400);
        encoded = encodedBody(*body);
    }

    QByteArray bytes;
    std::optional<net::APIError> failure;
    try {
        QCoro::Task<QByteArray> sent = coach_.send(route, std::move(encoded), token);
        bytes = co_await sent;
    } catch (const net::APIError& error) {
        failure = error;
    }
    // The failure was copied out of the catch block, so the handler and the mapped throw run after
    // the client's exception has been released.
    if (failure) {
        if (failure->kind() == net::APIError::Kind::noMembership && onNoMembership_)
            onNoMembership_();
        throwTransportError(*failure);
    }
    co_return decodedAnswer(bytes, expected);
}

} // namespace talvo::desk
