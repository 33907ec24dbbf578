#pragma once

// Hashing of the domain records, consistent with their equality. A record that
// lists its fields for the JSON coding is hashed over the same list, so one
// generic qHash serves every record of the module; a record with a shape of
// its own (a variant, a free-form value) declares its own qHash.
//
// The template is instantiated only where a record is hashed, so record
// headers stay light.

#include "Support/Coding/Options.h"
#include "Support/Coding/Patch.h"
#include "Support/Date.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <type_traits>

namespace talvo {

// A three-state field hashes its state with its value, consistent with its equality.
template <class T>
size_t qHash(const Patch<T>& patch, size_t seed = 0)
{
    if (patch.hasValue())
        return qHashMulti(seed, 2, patch.value());
    return qHashMulti(seed, patch.isNull() ? 1 : 0);
}

} // namespace talvo

namespace talvo::models {

namespace hashing {

constexpr size_t combine(size_t seed, size_t value) noexcept
{
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

template <class T>
size_t hashValue(const T& value, size_t seed) noexcept;

struct FieldHasher {
    size_t seed;
    template <class M>
    void operator()(const M& member, const char*, Options = {}) noexcept
    {
        seed = hashValue(member, seed);
    }
};

template <class T>
concept ListsFields = requires(FieldHasher& h, const T& r)
{
    T::fields(h, r);
};

template <class T>
struct IsOptional : std::false_type {
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
};

template <class T>
size_t hashValue(const T& value, size_t seed) noexcept
{
    using ::qHash;
    if constexpr (IsOptional<T>::value) {
        // An absent value feeds its own marker, so absent and a present default differ.
        return value ? hashValue(*value, combine(seed, 1)) : combine(seed, 0);
    } else if constexpr (std::is_enum_v<T>) {
        return combine(seed, qHash(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_same_v<T, double>) {
        // 0 and -0 are equal, so they must hash alike.
        return combine(seed, qHash(value == 0.0 ? 0.0 : value));
    } else if constexpr (std::is_same_v<T, Date>) {
        return hashValue(value.secondsSince1970, seed);
    } else if constexpr (ListsFields<T>) {
        FieldHasher hasher{seed};
        T::fields(hasher, value);
        return hasher.seed;
    } else if constexpr (requires {
                             typename T::value_type;
                             requires std::is_same_v<T, QList<typename T::value_type>>;
                         }) {
        seed = combine(seed, static_cast<size_t>(value.size()));
        for (const auto& element : value)
            seed = hashValue(element, seed);
        return seed;
    } else if constexpr (requires {
                             typename T::mapped_type;
                             requires std::is_same_v<T, QMap<QString, typename T::mapped_type>>;
                         }) {
        // A QMap is ordered by key, so equal maps are visited in the same order.
        seed = combine(seed, static_cast<size_t>(value.size()));
        for (auto it = value.cbegin(); it != value.cend(); ++it)
            seed = hashValue(it.value(), combine(seed, qHash(it.key())));
        return seed;
    } else {
        return combine(seed, qHash(value));
    }
}

} // namespace hashing

// Every record of the module that lists its fields; found by argument-dependent lookup.
template <hashing::ListsFields T>
size_t qHash(const T& record, size_t seed = 0) noexcept
{
    return hashing::hashValue(record, seed);
}

} // namespace talvo::models

// A record that is a key of QHash or QSet declares its own qHash with this,
// in its namespace: there Qt's generic two-argument qHash, which forwards to
// any one-argument qHash, and the template above are equally good for GCC,
// and a plain function is better than both.
#define TALVO_RECORD_QHASH(Type)                                                                                       \
    inline size_t qHash(const Type& record, size_t seed = 0) noexcept                                                  \
    {                                                                                                                  \
        return ::talvo::models::hashing::hashValue(record, seed);                                                      \
    }
