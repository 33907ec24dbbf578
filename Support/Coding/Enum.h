#pragma once

// Enumerations on the wire: one table per enumeration (case, wire text, label
// key, icon) with its fallback policy. The table is found by argument-dependent
// lookup: declare `const EnumTable<E>& enumTable(E)` beside the enumeration.

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace talvo {

enum class EnumFallback {
    strict,      // an unknown wire text is an error
    unknownCase, // an unknown wire text becomes the enumeration's `unknown` case
    namedCase,   // an unknown wire text becomes a named fallback case
};

template <class E>
struct EnumCase {
    E value;
    const char* wire;
    const char* label = nullptr; // localisation key of the case, where it is shown
    const char* icon = nullptr;  // the icon's theme name (or its emoji), where the case is drawn
};

template <class E>
class EnumTable {
public:
    static EnumTable strict(std::initializer_list<EnumCase<E>> cases)
    {
        return EnumTable(cases, EnumFallback::strict, E{});
    }
    static EnumTable withUnknown(E unknown, std::initializer_list<EnumCase<E>> cases)
    {
        return EnumTable(cases, EnumFallback::unknownCase, unknown);
    }
    static EnumTable withFallback(E fallback, std::initializer_list<EnumCase<E>> cases)
    {
        return EnumTable(cases, EnumFallback::namedCase, fallback);
    }

    EnumFallback policy() const { return policy_; }
    std::optional<E> fallback() const
    {
        return policy_ == EnumFallback::strict ? std::nullopt : std::optional<E>(fallback_);
    }
    const std::vector<EnumCase<E>>& cases() const { return cases_; }

    // The case of a wire text, exact match; nothing when unknown (the policy is the caller's).
    std::optional<E> find(std::string_view wire) const
    {
        for (const auto& c : cases_)
            if (wire == c.wire)
                return c.value;
        return std::nullopt;
    }
    // The case for a wire text with the fallback policy applied; nothing only when strict.
    std::optional<E> decode(std::string_view wire) const
    {
        if (auto found = find(wire))
            return found;
        return fallback();
    }
    const char* wire(E value) const
    {
        for (const auto& c : cases_)
            if (c.value == value)
                return c.wire;
        return nullptr;
    }
    const char* label(E value) const
    {
        for (const auto& c : cases_)
            if (c.value == value)
                return c.label;
        return nullptr;
    }
    const char* icon(E value) const
    {
        for (const auto& c : cases_)
            if (c.value == value)
                return c.icon;
        return nullptr;
    }

private:
    EnumTable(std::initializer_list<EnumCase<E>> cases, EnumFallback policy, E fallback)
        : cases_(cases), policy_(policy), fallback_(fallback)
    {
    }
    std::vector<EnumCase<E>> cases_;
    EnumFallback policy_;
    E fallback_;
};

template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e)
{
    {
        enumTable(e)
        } -> std::convertible_to<const EnumTable<E>&>;
};

// Wire text of a case ("" when the case is not in the table).
template <WireEnum E>
std::string_view wireText(E value)
{
    const char* w = enumTable(value).wire(value);
    return w ? std::string_view(w) : std::string_view();
}

} // namespace talvo
