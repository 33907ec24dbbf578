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

// Reads one JSON value into the result the caller holds; false when the value
// counts as missing.
using AnswerValueReader = bool (*)(const json::value& value, void* result, DecodeContext& context);

template <class T>
bool readAnswerValue(const json::value& value, void* result, DecodeContext& context)
{
    return decodeValue(value, *static_cast<T*>(result), Options{}, context);
}

// Parsing, the checks and the failure of an answer are compiled once (Answer.cpp);
// only the reading of the value belongs to the result type. Hundreds of
// operations each instantiate a decodeAnswer.
void decodeWholeAnswer(const QByteArray& bytes, bool nullIsValue, void* result, AnswerValueReader read);
void decodeMemberAnswer(const QByteArray& bytes, const char* key, void* result, AnswerValueReader read);
} // namespace detail

// The answer decoded as T; a body that does not decode fails with
// APIError::decoding, carrying the key path and the reason.
template <class T>
T decodeAnswer(const QByteArray& bytes)
{
    if constexpr (std::is_same_v<T, EmptyResponse>) {
        return EmptyResponse{};
    } else {
        T out{};
        detail::decodeWholeAnswer(bytes, nullIsValue<T>, &out, &detail::readAnswerValue<T>);
        return out;
    }
}

// The member `key` of the answer object, decoded as T.
template <class T>
T decodeAnswer(const QByteArray& bytes, const char* key)
{
    T out{};
    detail::decodeMemberAnswer(bytes, key, &out, &detail::readAnswerValue<T>);
    return out;
}

} // namespace talvo::net
