#pragma once

// JSON coding of records over Boost.JSON. A record lists its fields once in a
// static `fields(v, r)` template that serves decoding and encoding alike:
//
//     template <class V> static void fields(V& v, auto& r) {
//         v(r.id, "id", Field::required);
//         v(r.title, "title", Field::optional | Field::blankIsAbsent);
//         v(r.startsAt, "startsAt", DateCoding::millisOrIso);
//         v(r.attendees, "attendees", ListCoding::lossy);
//     }
//
// Keys are written in call order. Include this header only in .cpp files: it
// pulls in Boost.JSON. Record headers include "Support/Coding/Record.h", whose
// opening comment describes the shape of a record.

#include "Support/Coding/Checked.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Options.h"
#include "Support/Coding/Patch.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <boost/json.hpp>

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

namespace json = boost::json;

// ---------------------------------------------------------------- errors

class DecodeError : public std::runtime_error {
public:
    enum class Kind { syntax, missing, wrongType, invalidValue, unknownCase, custom };
    DecodeError(Kind kind, QString path, QString message);
    Kind kind() const { return kind_; }
    const QString& path() const { return path_; }
    const QString& message() const { return message_; }

private:
    Kind kind_;
    QString path_;
    QString message_;
};

class EncodeError : public std::runtime_error {
public:
    EncodeError(QString path, QString message);
    const QString& path() const { return path_; }

private:
    QString path_;
};

// Thrown by an afterDecode hook or a custom codec: the coding layer adds the key path,
// and after it `key` when the failure is about one key of the record. Its kind is
// `custom` from a hook and `invalidValue` from a codec, unless the failure names one.
class DecodeFailure : public std::runtime_error {
public:
    explicit DecodeFailure(QString message, std::string key = {});
    DecodeFailure(QString message, std::string key, DecodeError::Kind kind);
    const QString& message() const { return message_; }
    const std::string& key() const { return key_; }
    const std::optional<DecodeError::Kind>& kind() const { return kind_; }

private:
    QString message_;
    std::string key_;
    std::optional<DecodeError::Kind> kind_;
};

// ---------------------------------------------------------------- contexts

class CodingPath {
public:
    void pushKey(std::string_view key) { elements_.push_back({key, -1}); }
    void pushIndex(std::size_t index) { elements_.push_back({{}, static_cast<long long>(index)}); }
    void pop() { elements_.pop_back(); }
    QString toString() const;

private:
    struct Element {
        std::string_view key; // points into the JSON being coded or into a literal
        long long index;
    };
    std::vector<Element> elements_;
};

class DecodeContext {
public:
    CodingPath path;
    [[noreturn]] void fail(DecodeError::Kind kind, const QString& message) const;
    [[noreturn]] void wrongType(const char* expected, const json::value& found) const;
    [[noreturn]] void missing() const;
    // A list element or map entry left out by a lossy list.
    void skipped(const DecodeError& error) const;
    // Reports a DecodeFailure at the current path, its key added.
    [[noreturn]] void failed(DecodeError::Kind kind, const DecodeFailure& failure);
};

class EncodeContext {
public:
    CodingPath path;
    [[noreturn]] void fail(const QString& message) const;
};

struct KeyGuard {
    KeyGuard(CodingPath& p, std::string_view key) : path(p) { path.pushKey(key); }
    KeyGuard(CodingPath& p, std::size_t index) : path(p) { path.pushIndex(index); }
    ~KeyGuard() { path.pop(); }
    KeyGuard(const KeyGuard&) = delete;
    KeyGuard& operator=(const KeyGuard&) = delete;
    CodingPath& path;
};

// ---------------------------------------------------------------- text

// Arrays and objects may nest this deep; one level more is a syntax error.
// Far beyond any answer of the service, and low enough that the recursive
// walks over a tree (decoding a free-form value, copying, writing, freeing)
// stay within a few hundred kilobytes of stack, under the sanitizers too.
inline constexpr std::size_t maximumJsonDepth = 512;

// Parses JSON text; a syntax error throws DecodeError (kind syntax). Every
// fractional number reads as the double nearest to its text, so a double
// written by writeJson reads back as the same double. A number beyond the
// range of a double reads as infinity; the record coding refuses it.
json::value parseJson(std::string_view text);
json::value parseJson(const QByteArray& text);

// Memory for a tree that is read once and dropped. On each thread one arena is
// kept and reused from decode to decode, so reading a large answer costs
// neither an allocation per node nor fresh pages every time. A nested decode
// on the same thread gets an arena of its own.
class DecodeArena {
public:
    DecodeArena();
    ~DecodeArena();
    DecodeArena(const DecodeArena&) = delete;
    DecodeArena& operator=(const DecodeArena&) = delete;
    json::storage_ptr storage() const;

    class Resource;

private:
    Resource* resource_;
    bool owned_;
};

json::value parseJson(std::string_view text, json::storage_ptr storage);

// Writes compact JSON. A double is written in the shortest form that reads
// back as the same double ("0.1", "3", "1.888888888888889e+58"); non-finite
// numbers are refused with EncodeError. Object keys keep their order.
QByteArray writeJson(const json::value& value);

// What a peer may expect of written JSON beyond the compact form. Any value
// may stand at the top, a bare scalar included.
struct JsonWriteOptions {
    // Object keys in ascending byte order at every level, instead of their order in the tree.
    bool sortedKeys = false;
    // "/" written as "\/", as some serializers do: a text compared byte for byte with theirs needs it.
    bool escapedSlashes = false;
};
QByteArray writeJson(const json::value& value, const JsonWriteOptions& options);

// ---------------------------------------------------------------- scalar codings (Json.cpp)

namespace coding {
// Every number that decoding reads goes through here: a number that no double
// holds (1e400 parses as infinity) is refused, so whatever decodes can be
// written back.
double finiteNumber(const json::value& v, const DecodeContext& ctx);

// Each decode returns false when the value counts as missing (blank text), and
// throws DecodeError when it cannot be read.
bool decodeBool(const json::value& v, bool& out, const Options& o, const DecodeContext& ctx);
bool decodeInt64(const json::value& v, long long& out, const Options& o, const DecodeContext& ctx);
bool decodeUInt64(const json::value& v, unsigned long long& out, const Options& o, const DecodeContext& ctx);
bool decodeDouble(const json::value& v, double& out, const Options& o, const DecodeContext& ctx);
bool decodeString(const json::value& v, QString& out, const Options& o, const DecodeContext& ctx);
bool decodeBytes(const json::value& v, QByteArray& out, const DecodeContext& ctx);
bool decodeUrl(const json::value& v, QUrl& out, const Options& o, const DecodeContext& ctx);
bool decodeUuid(const json::value& v, QUuid& out, const DecodeContext& ctx);
// A date also must lie within the range of whole milliseconds since 1970 that
// a 64-bit integer holds, the widest range its codings can write.
bool decodeDate(const json::value& v, Date& out, const Options& o, const DecodeContext& ctx);
// A copy on the default heap (the tree may live in a decode arena), refused
// when it holds a number that no double holds.
json::value copyValue(const json::value& v, DecodeContext& ctx);
std::string_view enumWire(const json::value& v, const DecodeContext& ctx);
// The wire text of an enumeration; with Field::trimmedWire or Field::anyCase it is the
// text trimmed or lower-cased, kept in `folded`.
std::string_view enumWire(const json::value& v, const Options& o, std::string& folded, const DecodeContext& ctx);
[[noreturn]] void unknownCase(std::string_view wire, const DecodeContext& ctx);

json::value encodeDouble(double d, const Options& o, const EncodeContext& ctx);
json::value encodeInt64(long long i, const Options& o);
json::value encodeUInt64(unsigned long long i, const Options& o);
json::value encodeString(const QString& s);
json::value encodeBytes(const QByteArray& b);
json::value encodeUrl(const QUrl& u);
json::value encodeUuid(const QUuid& u);
json::value encodeDate(const Date& d, const Options& o, const EncodeContext& ctx);
} // namespace coding

// ---------------------------------------------------------------- value codings

template <class T>
struct IsOptional : std::false_type {
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
};
template <class T>
struct IsPatch : std::false_type {
};
template <class T>
struct IsPatch<Patch<T>> : std::true_type {
};

// The JSON null, for a member whose type takes null as a value.
const json::value& nullJson();

template <class T>
bool decodeValue(const json::value& v, T& out, const Options& o, DecodeContext& ctx);
template <class T>
json::value encodeValue(const T& value, const Options& o, EncodeContext& ctx);

class DecodeVisitor {
public:
    DecodeVisitor(const json::object& object, DecodeContext& ctx) : object_(object), ctx_(ctx) {}

    template <class M>
    void operator()(M& member, const char* key, Options o = {});

    const json::object& object() const { return object_; }
    DecodeContext& context() { return ctx_; }
    // Collects the keys whose fields took a value, for a hook that asks (DecodedKeys).
    void collectReadKeys(std::vector<std::string_view>* read) { read_ = read; }

private:
    // The first of the key and its aliases that holds a non-null value; `sawNull`
    // tells whether one of them was present as null.
    const json::value* find(const char* key, const Options& o, bool& sawNull, std::string_view& usedKey);

    const json::object& object_;
    std::size_t cursor_ = 0;
    DecodeContext& ctx_;
    std::vector<std::string_view>* read_ = nullptr;
};

class EncodeVisitor {
public:
    EncodeVisitor(json::object& object, EncodeContext& ctx) : object_(object), ctx_(ctx) {}

    template <class M>
    void operator()(const M& member, const char* key, Options o = {});

private:
    json::object& object_;
    EncodeContext& ctx_;
};

template <class T>
concept HasFields = requires(DecodeVisitor& d, T& r)
{
    T::fields(d, r);
};

template <class T>
concept HasAfterDecode = requires(T& r)
{
    r.afterDecode();
};

template <class T>
concept HasKeyedAfterDecode = requires(T& r, const DecodedKeys& keys)
{
    r.afterDecode(keys);
};

template <class T>
concept ReadsNonObjectAsEmpty = requires
{
    requires T::notAnObject == NotAnObject::readsAsEmpty;
};

template <class T>
concept HasCustomCodec = requires
{
    sizeof(JsonCodec<T>);
};

namespace detail {

template <class T>
bool decodeRecord(const json::value& v, T& out, DecodeContext& ctx)
{
    if (!v.is_object()) {
        if constexpr (ReadsNonObjectAsEmpty<T>) {
            out = T{};
            return true;
        }
        ctx.wrongType("un oggetto", v);
    }
    DecodeVisitor visitor(v.get_object(), ctx);
    if constexpr (HasKeyedAfterDecode<T>) {
        std::vector<std::string_view> read;
        visitor.collectReadKeys(&read);
        T::fields(visitor, out);
        try {
            out.afterDecode(DecodedKeys(v.get_object(), read));
        } catch (const DecodeFailure& failure) {
            ctx.failed(DecodeError::Kind::custom, failure);
        }
    } else {
        T::fields(visitor, out);
        if constexpr (HasAfterDecode<T>) {
            try {
                out.afterDecode();
            } catch (const DecodeFailure& failure) {
                ctx.failed(DecodeError::Kind::custom, failure);
            }
        }
    }
    return true;
}

template <class T>
json::value encodeRecord(const T& value, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    EncodeVisitor visitor(result.get_object(), ctx);
    T::fields(visitor, value);
    return result;
}

// Decodes one element of a list or entry of a map by the list's policy and
// hands it to `keep` when it stays: strict rethrows its error; lossy leaves
// it out without a word (its contents reach no log); the others tell the
// context and leave it out, or, whole or empty, answer false: the whole list
// is emptied.
template <class Element, class Keep>
bool decodeElement(const json::value& v, const Options& o, DecodeContext& ctx, Keep&& keep)
{
    Element element{};
    bool present = false;
    try {
        if (v.is_null() && !nullIsValue<Element>) {
            if constexpr (!IsOptional<Element>::value)
                ctx.wrongType("un valore", v);
            present = true;
        } else {
            present = decodeValue(v, element, o, ctx);
        }
    } catch (const DecodeError& error) {
        if (o.list == ListCoding::strict)
            throw;
        if (o.list == ListCoding::lossy)
            return true;
        ctx.skipped(error);
        return o.list != ListCoding::wholeOrEmpty;
    }
    if (present)
        keep(std::move(element));
    return true;
}

template <class List, class Element>
bool decodeList(const json::value& v, List& out, const Options& o, DecodeContext& ctx)
{
    if (!v.is_array())
        ctx.wrongType("una lista", v);
    const json::array& array = v.get_array();
    out.clear();
    out.reserve(static_cast<decltype(out.size())>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        KeyGuard guard(ctx.path, i);
        if (!decodeElement<Element>(array[i], o, ctx, [&](Element&& element) { out.push_back(std::move(element)); })) {
            out.clear();
            return true;
        }
    }
    return true;
}

template <class Map, class Element>
bool decodeMap(const json::value& v, Map& out, const Options& o, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    out.clear();
    for (const auto& entry : v.get_object()) {
        const std::string_view key(entry.key().data(), entry.key().size());
        KeyGuard guard(ctx.path, key);
        const auto keep = [&](Element&& element) {
            out.insert(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), std::move(element));
        };
        if (!decodeElement<Element>(entry.value(), o, ctx, keep)) {
            out.clear();
            return true;
        }
    }
    return true;
}

template <class Range>
json::value encodeList(const Range& range, const Options& o, EncodeContext& ctx)
{
    json::value result(json::array_kind);
    json::array& array = result.get_array();
    array.reserve(static_cast<std::size_t>(std::size(range)));
    std::size_t i = 0;
    for (const auto& element : range) {
        KeyGuard guard(ctx.path, i++);
        array.push_back(encodeValue(element, o, ctx));
    }
    return result;
}

} // namespace detail

template <class T>
bool decodeValue(const json::value& v, T& out, const Options& o, DecodeContext& ctx)
{
    if constexpr (HasCustomCodec<T>) {
        try {
            return JsonCodec<T>::decode(v, out, o, ctx);
        } catch (const DecodeFailure& failure) {
            ctx.failed(DecodeError::Kind::invalidValue, failure);
        }
    } else if constexpr (HasFields<T>) {
        return detail::decodeRecord(v, out, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return coding::decodeBool(v, out, o, ctx);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(WireEnum<T>, "an enumeration needs its table: const EnumTable<E>& enumTable(E)");
        std::string folded;
        // An enumeration that reads any value takes a value that is no text as the empty text,
        // which its table knows only as its fallback.
        const std::string_view wire =
            enumReadsAnyValue<T> && !v.is_string() ? std::string_view() : coding::enumWire(v, o, folded, ctx);
        const auto& table = enumTable(T{});
        if (auto value = o.has(Field::noFallback) ? table.find(wire) : table.decode(wire)) {
            out = *value;
            return true;
        }
        coding::unknownCase(wire, ctx);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        long long wide = 0;
        if (!coding::decodeInt64(v, wide, o, ctx))
            return false;
        if (wide < static_cast<long long>(std::numeric_limits<T>::min())
            || wide > static_cast<long long>(std::numeric_limits<T>::max()))
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
        out = static_cast<T>(wide);
        return true;
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        unsigned long long wide = 0;
        if (!coding::decodeUInt64(v, wide, o, ctx))
            return false;
        if (wide > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
        out = static_cast<T>(wide);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        return coding::decodeDouble(v, out, o, ctx);
    } else if constexpr (std::is_same_v<T, QString>) {
        return coding::decodeString(v, out, o, ctx);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return coding::decodeBytes(v, out, ctx);
    } else if constexpr (std::is_same_v<T, QUrl>) {
        return coding::decodeUrl(v, out, o, ctx);
    } else if constexpr (std::is_same_v<T, QUuid>) {
        return coding::decodeUuid(v, out, ctx);
    } else if constexpr (std::is_same_v<T, Date>) {
        return coding::decodeDate(v, out, o, ctx);
    } else if constexpr (std::is_same_v<T, json::value>) {
        out = coding::copyValue(v, ctx);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (v.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type inner{};
        if (!decodeValue(v, inner, o, ctx))
            return false;
        out = std::move(inner);
        return true;
    } else if constexpr (requires {
                             typename T::value_type;
                             requires std::is_same_v<T, QList<typename T::value_type>>;
                         }) {
        return detail::decodeList<T, typename T::value_type>(v, out, o, ctx);
    } else if constexpr (requires {
                             typename T::value_type;
                             requires std::is_same_v<T, std::vector<typename T::value_type>>;
                         }) {
        return detail::decodeList<T, typename T::value_type>(v, out, o, ctx);
    } else if constexpr (requires {
                             typename T::value_type;
                             requires std::is_same_v<T, QSet<typename T::value_type>>;
                         }) {
        QList<typename T::value_type> list;
        detail::decodeList<QList<typename T::value_type>, typename T::value_type>(v, list, o, ctx);
        out = T(list.begin(), list.end());
        return true;
    } else if constexpr (requires {
                             typename T::mapped_type;
                             requires std::is_same_v<T, QMap<QString, typename T::mapped_type>>;
                         }) {
        return detail::decodeMap<T, typename T::mapped_type>(v, out, o, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON coding for this type");
    }
}

template <class T>
json::value encodeValue(const T& value, const Options& o, EncodeContext& ctx)
{
    if constexpr (HasCustomCodec<T>) {
        return JsonCodec<T>::encode(value, o, ctx);
    } else if constexpr (HasFields<T>) {
        return detail::encodeRecord(value, ctx);
    } else if constexpr (std::is_same_v<T, bool>) {
        return json::value(value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(WireEnum<T>, "an enumeration needs its table: const EnumTable<E>& enumTable(E)");
        const char* wire = enumTable(T{}).wire(value);
        if (!wire)
            ctx.fail(QStringLiteral("caso di enumerazione senza testo"));
        return json::value(json::string_view(wire));
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return coding::encodeInt64(static_cast<long long>(value), o);
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T>) {
        return coding::encodeUInt64(static_cast<unsigned long long>(value), o);
    } else if constexpr (std::is_same_v<T, double>) {
        return coding::encodeDouble(value, o, ctx);
    } else if constexpr (std::is_same_v<T, QString>) {
        return coding::encodeString(value);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        return coding::encodeBytes(value);
    } else if constexpr (std::is_same_v<T, QUrl>) {
        return coding::encodeUrl(value);
    } else if constexpr (std::is_same_v<T, QUuid>) {
        return coding::encodeUuid(value);
    } else if constexpr (std::is_same_v<T, Date>) {
        return coding::encodeDate(value, o, ctx);
    } else if constexpr (std::is_same_v<T, json::value>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        if (!value)
            return json::value(nullptr);
        return encodeValue(*value, o, ctx);
    } else if constexpr (requires {
                             typename T::value_type;
                             requires std::is_same_v<T, QSet<typename T::value_type>>;
                         }) {
        // Sets have no order of their own; a sorted list keeps the output stable.
        QList<typename T::value_type> sorted(value.begin(), value.end());
        std::sort(sorted.begin(), sorted.end());
        return detail::encodeList(sorted, o, ctx);
    } else if constexpr (requires {
                             typename T::mapped_type;
                             requires std::is_same_v<T, QMap<QString, typename T::mapped_type>>;
                         }) {
        json::value result(json::object_kind);
        json::object& object = result.get_object();
        for (auto it = value.cbegin(); it != value.cend(); ++it) {
            const QByteArray key = it.key().toUtf8();
            KeyGuard guard(ctx.path, std::string_view(key.constData(), static_cast<std::size_t>(key.size())));
            object.emplace(json::string_view(key.constData(), static_cast<std::size_t>(key.size())),
                           encodeValue(it.value(), o, ctx));
        }
        return result;
    } else if constexpr (requires {
                             value.begin();
                             value.end();
                             value.size();
                         }) {
        return detail::encodeList(value, o, ctx);
    } else {
        static_assert(sizeof(T) == 0, "no JSON coding for this type");
    }
}

// ---------------------------------------------------------------- visitors

template <class M>
void DecodeVisitor::operator()(M& member, const char* key, Options o)
{
    if (o.has(Field::encodeOnly))
        return;
    bool sawNull = false;
    std::string_view usedKey(key);
    const json::value* found = find(key, o, sawNull, usedKey);
    KeyGuard guard(ctx_.path, usedKey);

    if constexpr (IsPatch<M>::value) {
        using Inner = std::remove_cvref_t<decltype(member.value())>;
        if (!found) {
            member = sawNull ? M::null() : M::absent();
            return;
        }
        Inner inner{};
        try {
            if (!decodeValue(*found, inner, o, ctx_)) {
                member = M::null();
                return;
            }
        } catch (const DecodeError&) {
            if (!o.has(Field::lenient))
                throw;
            member = M::absent();
            return;
        }
        member = M(std::move(inner));
        if (read_)
            read_->push_back(key);
    } else {
        if constexpr (nullIsValue<M>) {
            // Null is one of the member's values, not a missing one.
            if (!found && sawNull)
                found = &nullJson();
        }
        constexpr bool optionalMember = IsOptional<M>::value;
        const bool mayBeMissing = optionalMember
            ? !o.has(Field::required) || sawNull
            : (o.has(Field::optional) || o.has(Field::lenient)) && !o.has(Field::required);
        if (!found) {
            if (!mayBeMissing)
                ctx_.missing();
            if constexpr (optionalMember)
                member.reset();
            return;
        }
        M value{};
        bool present = false;
        try {
            present = decodeValue(*found, value, o, ctx_);
        } catch (const DecodeError&) {
            if (!o.has(Field::lenient))
                throw;
            present = false;
        }
        if (present) {
            member = std::move(value);
            if (read_)
                read_->push_back(key);
        } else {
            if (!mayBeMissing)
                ctx_.missing();
            if constexpr (optionalMember)
                member.reset();
        }
    }
}

template <class M>
void EncodeVisitor::operator()(const M& member, const char* key, Options o)
{
    if (o.has(Field::decodeOnly))
        return;
    KeyGuard guard(ctx_.path, std::string_view(key));
    if constexpr (IsPatch<M>::value) {
        if (member.isAbsent())
            return;
        object_.emplace(key, member.isNull() ? json::value(nullptr) : encodeValue(member.value(), o, ctx_));
    } else if constexpr (IsOptional<M>::value) {
        if (!member) {
            if (o.has(Field::writeNull))
                object_.emplace(key, nullptr);
            return;
        }
        if constexpr (requires { *member == typename M::value_type{}; }) {
            if (o.has(Field::omitEmpty) && *member == typename M::value_type{})
                return;
        }
        object_.emplace(key, encodeValue(*member, o, ctx_));
    } else {
        if constexpr (requires { member == M{}; }) {
            if (o.has(Field::omitEmpty) && member == M{})
                return;
        }
        object_.emplace(key, encodeValue(member, o, ctx_));
    }
}

// ---------------------------------------------------------------- entry points

template <class T>
T decodeJson(const json::value& value, const Options& o = {})
{
    DecodeContext ctx;
    T out{};
    if ((value.is_null() && !nullIsValue<T>) || !decodeValue(value, out, o, ctx))
        ctx.missing();
    return out;
}

template <class T>
T decodeJson(const QByteArray& text, const Options& o = {})
{
    DecodeArena arena;
    const json::value tree =
        parseJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), arena.storage());
    return decodeJson<T>(tree, o);
}

template <class T>
json::value encodeJsonValue(const T& value, const Options& o = {})
{
    EncodeContext ctx;
    return encodeValue(value, o, ctx);
}

template <class T>
QByteArray encodeJson(const T& value, const Options& o = {})
{
    return writeJson(encodeJsonValue(value, o));
}

} // namespace talvo

// Defines the codec declared in a header with TALVO_DECLARE_JSON_CODEC, so that
// a record's fields are instantiated once, in its own .cpp file.
#define TALVO_DEFINE_JSON_CODEC(Type)                                                                                  \
    bool talvo::JsonCodec<Type>::decode(const boost::json::value& v, Type& out, const talvo::Options&,                 \
                                        talvo::DecodeContext& ctx)                                                     \
    {                                                                                                                  \
        return talvo::detail::decodeRecord(v, out, ctx);                                                               \
    }                                                                                                                  \
    boost::json::value talvo::JsonCodec<Type>::encode(const Type& value, const talvo::Options&,                        \
                                                      talvo::EncodeContext& ctx)                                       \
    {                                                                                                                  \
        return talvo::detail::encodeRecord(value, ctx);                                                                \
    }
