#pragma once

// Reading an answer of the CRM service into a record. Include it in endpoint
// .cpp files only: it pulls in the record coding (Boost.JSON).
//
//     co_return decodeAnswer<Deal>(co_await client_.send(request, token));          // the whole answer
//     co_return decodeAnswer<Deal>(co_await client_.send(request, token), "deal");  // one member of it
//     co_await client_.send(request, token);                                        // the body is not read

#include "Networking/APIError.h"
#include "Support/Coding/Json.h"

#include <QByteArray>

namespace talvo::net {

// An answer whose body is not worth reading: decoding it reads nothing, so an
// empty or non-JSON body is accepted.
struct EmptyResponse {};

namespace detail {
[[noreturn]] void answerDoesNotDecode(const DecodeError& error);
}

// The answer decoded as T; a body that does not decode fails with
// APIError::decoding, carrying the key path and the reason.
template <class T>
T decodeAnswer(const QByteArray& bytes)
{
    if constexpr (std::is_same_v<T, EmptyResponse>) {
        return EmptyResponse{};
    } else {
        try {
            return decodeJson<T>(bytes);
        } catch (const DecodeError& error) {
            detail::answerDoesNotDecode(error);
        }
    }
}

// The member `key` of the answer object, decoded as T.
template <class T>
T decodeAnswer(const QByteArray& bytes, const char* key)
{
    try {
        DecodeArena arena;
        const json::value tree =
            parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), arena.storage());
        DecodeContext context;
        if (!tree.is_object())
            context.wrongType("un oggetto", tree);
        KeyGuard guard(context.path, std::string_view(key));
        const json::value* member = tree.get_object().if_contains(key);
        T out{};
        if (!member || member->is_null() || !decodeValue(*member, out, Options{}, context))
            context.missing();
        return out;
    } catch (const DecodeError& error) {
        detail::answerDoesNotDecode(error);
    }
}

} // namespace talvo::net
