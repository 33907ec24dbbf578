/*
 * Reads a free-form value by its kind, compares and hashes it, and converts it from and to the
 * coding layer's JSON tree. The switches on kind() dereference the accessor that matches their
 * case, so the optional or pointer they read is filled. Decoding and encoding walk lists and maps
 * recursively, and both turn a double that is a whole number in the signed 64-bit range into an
 * integer. Equality and hash share one contract: values that compare equal must hash alike, so a
 * change to one needs the matching change to the other.
 */
#include "Models/Common/AnyCodable.h"

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Json.h"

#include <cmath>

namespace talvo::models {

// The accessors test which alternative the variant holds and convert nothing: an integer 1 gives
// no boolean here, and a real 1.0 gives no integer below.
std::optional<bool> AnyCodable::boolValue() const
{
    if (const bool* b = std::get_if<bool>(&storage_))
        return *b;
    return std::nullopt;
}

std::optional<qint64> AnyCodable::integerValue() const
{
    if (const qint64* i = std::get_if<qint64>(&storage_))
        return *i;
    return std::nullopt;
}

std::optional<double> AnyCodable::realValue() const
{
    if (const double* d = std::get_if<double>(&storage_))
        return *d;
    return std::nullopt;
}

// An integer above 2^53 may be rounded: 9007199254740993 comes out as 9007199254740992. Code that
// needs the exact value must ask integerValue() first.
std::optional<double> AnyCodable::numberValue() const
{
    if (const qint64* i = std::get_if<qint64>(&storage_))
        return static_cast<double>(*i);
    return realValue();
}

std::optional<QString> AnyCodable::textValue() const
{
    if (const QString* s = std::get_if<QString>(&storage_))
        return *s;
    return std::nullopt;
}

// The pointer leads into the shared list, so it stays valid only while this value or a copy of it
// still holds that list. The same goes for mapValue().
const AnyCodable::List* AnyCodable::listValue() const
{
    if (const auto* list = std::get_if<std::shared_ptr<const List>>(&storage_))
        return list->get();
    return nullptr;
}

const AnyCodable::Map* AnyCodable::mapValue() const
{
    if (const auto* map = std::get_if<std::shared_ptr<const Map>>(&storage_))
        return map->get();
    return nullptr;
}

namespace {

// A whole number equals a double only when the double is exactly that whole
// number: comparing through a conversion would make 2^53 + 1 equal 2^53.
bool sameNumber(qint64 whole, double real)
{
    const auto exact = exactInteger<qint64>(real);
    return exact && *exact == whole;
}

} // namespace

bool operator==(const AnyCodable& a, const AnyCodable& b)
{
    using Kind = AnyCodable::Kind;
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    // The two mixed number cases must come before the test for different kinds, which would
    // otherwise make 1 and 1.0 unequal.
    if (ka == Kind::integer && kb == Kind::real)
        return sameNumber(*a.integerValue(), *b.realValue());
    if (ka == Kind::real && kb == Kind::integer)
        return sameNumber(*b.integerValue(), *a.realValue());
    if (ka != kb)
        return false;
    switch (ka) {
    case Kind::absent:
        return true;
    case Kind::boolean:
        return *a.boolValue() == *b.boolValue();
    case Kind::integer:
        return *a.integerValue() == *b.integerValue();
    case Kind::real:
        return *a.realValue() == *b.realValue();
    case Kind::text:
        return *a.textValue() == *b.textValue();
    case Kind::list:
        // Compares the lists themselves and not the shared pointers, so two lists built apart with
        // equal elements are equal. Nested values come back to this operator.
        return *a.listValue() == *b.listValue();
    case Kind::map:
        return *a.mapValue() == *b.mapValue();
    }
    return false;
}

// Follows the operator above: the integer 2 and the real 2.0 are equal, so both must feed the hash
// of the whole number 2. Different kinds may collide, which costs time but breaks nothing.
size_t qHash(const AnyCodable& value, size_t seed) noexcept
{
    using Kind = AnyCodable::Kind;
    switch (value.kind()) {
    case Kind::absent:
        return hashing::combine(seed, 0);
    case Kind::boolean:
        return hashing::combine(seed, ::qHash(*value.boolValue()));
    case Kind::integer:
        return hashing::combine(seed, ::qHash(*value.integerValue()));
    case Kind::real: {
        // A double that equals a whole number hashes as that whole number.
        const double d = *value.realValue();
        if (const auto whole = exactInteger<qint64>(d))
            return hashing::combine(seed, ::qHash(*whole));
        return hashing::combine(seed, ::qHash(d));
    }
    case Kind::text:
        return hashing::combine(seed, ::qHash(*value.textValue()));
    case Kind::list:
        // Mixes in the size first, then each element in order. A nested value comes back to this
        // function with the default seed, and its hash is combined into the running one.
        return hashing::hashValue(*value.listValue(), seed);
    case Kind::map:
        return hashing::hashValue(*value.mapValue(), seed);
    }
    return seed;
}

} // namespace talvo::models

namespace talvo {

using models::AnyCodable;

namespace {

AnyCodable decodeAny(const json::value& v)
{
    switch (v.kind()) {
    case json::kind::null:
        return AnyCodable();
    case json::kind::bool_:
        return AnyCodable(v.get_bool());
    case json::kind::int64:
        return AnyCodable(static_cast<qint64>(v.get_int64()));
    case json::kind::uint64: {
        // Beyond the signed range: still a number, kept as a double.
        const std::uint64_t u = v.get_uint64();
        // The tree may hold a small number as unsigned too: 5 becomes an integer here, while
        // 9223372036854775808, one above the signed maximum, becomes a real. The cast to double
        // below can round.
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return AnyCodable(static_cast<qint64>(u));
        return AnyCodable(static_cast<double>(u));
    }
    case json::kind::double_: {
        // 2.0 and 1e3 are whole numbers; what no double can hold is no value at all.
        const double d = v.get_double();
        if (!std::isfinite(d))
            return AnyCodable();
        // 1e3 becomes the integer 1000, while 2.5 stays a real, as does 1e300, which is whole but
        // beyond the 64-bit range.
        if (const auto whole = exactInteger<qint64>(d))
            return AnyCodable(*whole);
        return AnyCodable(d);
    }
    case json::kind::string: {
        const json::string& s = v.get_string();
        return AnyCodable(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    case json::kind::array: {
        AnyCodable::List list;
        list.reserve(static_cast<qsizetype>(v.get_array().size()));
        for (const json::value& element : v.get_array())
            list.append(decodeAny(element));
        return AnyCodable(std::move(list));
    }
    case json::kind::object: {
        // The map sorts its members by key, so the order they had in the source object is not
        // kept.
        AnyCodable::Map map;
        for (const auto& member : v.get_object())
            map.insert(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())),
                       decodeAny(member.value()));
        return AnyCodable(std::move(map));
    }
    }
    return AnyCodable();
}

// Declared ahead because encodeAny and encodeMap call each other for nested maps.
json::value encodeMap(const AnyCodable::Map& map, EncodeContext& ctx);

json::value encodeAny(const AnyCodable& value, EncodeContext& ctx)
{
    using Kind = AnyCodable::Kind;
    switch (value.kind()) {
    case Kind::absent:
        return json::value(nullptr);
    case Kind::boolean:
        return json::value(*value.boolValue());
    case Kind::integer:
        return json::value(static_cast<std::int64_t>(*value.integerValue()));
    case Kind::real: {
        const double d = *value.realValue();
        // A real built in code may be whole: 2.0 is written as 2, the same output as the integer
        // it equals.
        if (const auto whole = exactInteger<std::int64_t>(d))
            return json::value(*whole);
        return coding::encodeDouble(d, Options(), ctx);
    }
    case Kind::text:
        return coding::encodeString(*value.textValue());
    case Kind::list: {
        json::value result(json::array_kind);
        json::array& array = result.get_array();
        const AnyCodable::List& list = *value.listValue();
        array.reserve(static_cast<std::size_t>(list.size()));
        std::size_t index = 0;
        for (const AnyCodable& element : list) {
            // Made before the element is encoded and gone at the end of each pass, so ctx.path
            // covers the element being written. The index counts from 0.
            KeyGuard guard(ctx.path, index++);
            array.push_back(encodeAny(element, ctx));
        }
        return result;
    }
    case Kind::map:
        return encodeMap(*value.mapValue(), ctx);
    }
    return json::value(nullptr);
}

json::value encodeMap(const AnyCodable::Map& map, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // The UTF-8 bytes need a name of their own: keyView only points into them, and both the
        // guard and the emplace below use it. Declared first, they are destroyed last.
        const QByteArray key = it.key().toUtf8();
        const std::string_view keyView(key.constData(), static_cast<std::size_t>(key.size()));
        KeyGuard guard(ctx.path, keyView);
        object.emplace(json::string_view(keyView.data(), keyView.size()), encodeAny(it.value(), ctx));
    }
    return result;
}

} // namespace

// Hand-written: a free-form JSON value.
bool JsonCodec<AnyCodable>::decode(const json::value& v, AnyCodable& out, const Options&, DecodeContext&)
{
    // A JSON null or a non-finite number also ends here as a decoded value, the absent one, so the
    // result is true for every input.
    out = decodeAny(v);
    return true;
}

json::value JsonCodec<AnyCodable>::encode(const AnyCodable& value, const Options&, EncodeContext& ctx)
{
    return encodeAny(value, ctx);
}

// Hand-written: a free-form JSON object.
bool JsonCodec<AnyCodable::Map>::decode(const json::value& v, AnyCodable::Map& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    AnyCodable decoded = decodeAny(v);
    // For an object, decodeAny gives a map even when there are no members, so mapValue() is not
    // null here. Any other kind would give a null pointer, which is why the check comes first.
    out = *decoded.mapValue();
    return true;
}

json::value JsonCodec<AnyCodable::Map>::encode(const AnyCodable::Map& value, const Options&, EncodeContext& ctx)
{
    return encodeMap(value, ctx);
}

} // namespace talvo
