#pragma once

// A JSON value whose shape is not fixed in advance: custom fields, AI
// suggestions, metadata, audit snapshots. Any JSON value decodes; encoding
// writes back what decoding produced.

#include "Support/Coding/Record.h"
#include "Support/NumberConcepts.h"

#include <QList>
#include <QMap>
#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <variant>

namespace talvo::models {

class AnyCodable {
public:
    // Elements and members hold the values themselves; an absent entry keeps
    // the place of a JSON null.
    using List = QList<AnyCodable>;
    using Map = QMap<QString, AnyCodable>;

    enum class Kind { absent, boolean, integer, real, text, list, map };

    AnyCodable() = default;
    AnyCodable(std::nullopt_t) {}
    // Exactly bool: a pointer or a number never becomes a boolean by accident.
    template <std::same_as<bool> B>
    AnyCodable(B value) : storage_(static_cast<bool>(value))
    {
    }
    template <Int64Compatible I>
    AnyCodable(I value) : storage_(static_cast<qint64>(value))
    {
    }
    AnyCodable(double value) : storage_(value) {}
    AnyCodable(const QString& value) : storage_(value) {}
    AnyCodable(const char* utf8) : storage_(QString::fromUtf8(utf8)) {}
    AnyCodable(List values) : storage_(std::make_shared<const List>(std::move(values))) {}
    AnyCodable(Map values) : storage_(std::make_shared<const Map>(std::move(values))) {}

    Kind kind() const { return static_cast<Kind>(storage_.index()); }
    bool isAbsent() const { return kind() == Kind::absent; }

    // The value when it is of that kind, nothing otherwise.
    std::optional<bool> boolValue() const;
    std::optional<qint64> integerValue() const;
    std::optional<double> realValue() const;
    // A whole or a fractional number, as a double.
    std::optional<double> numberValue() const;
    std::optional<QString> textValue() const;
    const List* listValue() const;
    const Map* mapValue() const;

    // Numbers compare by value across kinds (1 equals 1.0); a boolean never
    // equals a number, nor a text a number. Lists and maps compare element by
    // element, so a value always equals its own copy.
    friend bool operator==(const AnyCodable& a, const AnyCodable& b);

private:
    // Order matches Kind.
    std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<const List>, std::shared_ptr<const Map>>
        storage_;
};

// Equal values hash alike: numbers by value, whatever their kind.
size_t qHash(const AnyCodable& value, size_t seed = 0) noexcept;

} // namespace talvo::models

// One JSON value, with no object around it. Decoding never fails: null, and a
// value of no known kind (a number beyond the range of a double), is absent.
TALVO_DECLARE_JSON_CODEC(talvo::models::AnyCodable)

// A null is a free-form value like any other: as a whole document, a member or
// an element it reaches the codec and reads as absent, never as missing.
template <>
inline constexpr bool talvo::nullIsValue<talvo::models::AnyCodable> = true;

// A JSON object of free-form values; a null member is kept as an absent entry.
TALVO_DECLARE_JSON_CODEC(talvo::models::AnyCodable::Map)
