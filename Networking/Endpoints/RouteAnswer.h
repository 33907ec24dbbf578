#pragma once

// Reading a route's answer by its row's rule. Include it in family .cpp files
// only: it pulls in the record coding (Boost.JSON).

#include "Networking/Answer.h"
#include "Networking/Endpoints/Route.h"
#include "Networking/LenientList.h"
#include "Support/Coding/Json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <type_traits>

namespace talvo::net {

namespace detail {
template <class T>
struct IsQList : std::false_type {
};
template <class E>
struct IsQList<QList<E>> : std::true_type {
    using Element = E;
};
// A row whose rule does not fit the result type: a fault of the family's code.
[[noreturn]] void answerRuleMismatch(const Route& route);
} // namespace detail

// The answer as the row reads it. Decoding failures are APIError decoding,
// except a lenient list that is not an array, which throws the coding layer's
// DecodeError unchanged.
template <class T>
T readAnswer(const Route& route, const QByteArray& bytes)
{
    if constexpr (std::is_same_v<T, EmptyResponse>) {
        if (route.answer == AnswerRule::any2xx)
            return EmptyResponse{};
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        if (route.answer == AnswerRule::raw)
            return bytes;
    } else {
        switch (route.answer) {
        case AnswerRule::whole:
            return decodeAnswer<T>(bytes);
        case AnswerRule::member:
            return decodeAnswer<T>(bytes, route.member);
        case AnswerRule::lenientList:
            if constexpr (detail::IsQList<T>::value)
                return decodeLenientList<typename detail::IsQList<T>::Element>(bytes);
            break;
        case AnswerRule::raw:
        case AnswerRule::any2xx:
            break;
        }
    }
    detail::answerRuleMismatch(route);
}

// One row sent and its answer read: the whole body of most operations. With
// T void the row's answer is any2xx and nothing is read. The row is copied:
// the call may outlive a row its caller made.
template <class T>
QCoro::Task<T> callRoute(APIClient& client, Route route, RouteCall call, CancellationToken token = {})
{
    QCoro::Task<QByteArray> sent = sendRoute(client, route, std::move(call), std::move(token));
    if constexpr (std::is_void_v<T>)
        readAnswer<EmptyResponse>(route, co_await sent);
    else
        co_return readAnswer<T>(route, co_await sent);
}

} // namespace talvo::net
