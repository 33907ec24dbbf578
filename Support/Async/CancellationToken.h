#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace talvo {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a token. Removing it (or destroying the
// registration) guarantees that the callback will not start afterwards and,
// unless called from inside the callback itself, that it is not running any
// more when remove() returns.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    void remove();
    bool isRegistered() const { return id_ != 0; }

private:
    friend class CancellationToken;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id);

    std::shared_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// The side of a cancellation that operations receive: they can ask whether it
// was cancelled and be called when it is. A default-constructed token belongs
// to no source and is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool isCancelled() const;
    bool canBeCancelled() const { return state_ != nullptr; }

    // Runs `callback` once, on the thread that cancels. On a token that is
    // already cancelled it runs at once, here, and the registration is empty.
    CancellationRegistration onCancel(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// The side that decides: whoever owns the source cancels every token made
// from it. Copies share the same state. All members are thread-safe.
class CancellationSource {
public:
    CancellationSource();

    // Marks the source cancelled and runs the registered callbacks, in
    // registration order, on this thread. Later calls do nothing.
    void cancel();
    bool isCancelled() const;
    CancellationToken token() const { return CancellationToken(state_); }

private:
    std::shared_ptr<detail::CancellationState> state_;
};

} // namespace talvo
