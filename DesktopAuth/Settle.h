#pragma once

// Awaits a task and keeps its outcome, value or exception, instead of
// throwing, so that a flow can look at a failure after its steps ran.
//
// Note for every coroutine here: QCoro 0.8 moves from an lvalue given to
// co_return (`co_return member;` empties the member). Return a local with
// std::move or a fresh copy, never a member or a dereferenced pointer.

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>

namespace talvo::auth {

template <class T>
struct Settled {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
};

template <class T>
QCoro::Task<Settled<T>> settle(QCoro::Task<T> task)
{
    Settled<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome.value = true;
        } else {
            outcome.value.emplace(co_await task);
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return std::move(outcome);
}

} // namespace talvo::auth
