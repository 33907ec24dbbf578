#pragma once

#include <optional>
#include <utility>

namespace talvo {

// A field of a partial update: left out (keep the server's value), null (clear
// it) or a value (set it).
template <class T>
class Patch {
public:
    Patch() = default;
    Patch(T value) : state_(State::value), value_(std::move(value)) {}

    static Patch absent() { return Patch(); }
    static Patch null()
    {
        Patch p;
        p.state_ = State::null;
        return p;
    }

    bool isAbsent() const { return state_ == State::absent; }
    bool isNull() const { return state_ == State::null; }
    bool hasValue() const { return state_ == State::value; }
    const T& value() const { return *value_; }
    T& value() { return *value_; }

    friend bool operator==(const Patch& a, const Patch& b)
    {
        return a.state_ == b.state_ && (a.state_ != State::value || *a.value_ == *b.value_);
    }

private:
    enum class State { absent, null, value };
    State state_ = State::absent;
    std::optional<T> value_;
};

} // namespace talvo
