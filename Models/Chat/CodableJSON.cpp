/*
 * Builds, reads and converts a JSON value of unknown shape, held as one variant whose active
 * alternative gives its kind. Data enters from JSON text or a parsed tree through fromTree, or
 * from Qt's untyped values through fromLoose, and leaves through toTree, foundationValue or
 * looseValue; these walk nested lists and objects by recursion. Objects and arrays sit behind
 * shared pointers to const, so copies of a value share them and nothing changes after
 * construction. The two entrances treat an unusable element differently: fromTree gives up the
 * whole value, fromLoose drops the element. The codecs at the end are thin wrappers over the tree
 * functions.
 */
#include "Models/Chat/CodableJSON.h"

#include "Models/Chat/detail/JsonTree.h"
#include "Support/Coding/Checked.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace talvo::models {

namespace {

// The C library's string-to-double conversion in the "C" locale, over the whole
// text: no white space in front (strtod would skip it) and nothing left over.
// The locale is fixed because the application sets the user's, whose decimal
// separator may be a comma.
std::optional<double> numberFromText(const QString& text)
{
    if (text.isEmpty() || text.front().isSpace())
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    // strtod_l works on a C string and stops at the first NUL, so text holding one is turned away
    // before the conversion.
    if (bytes.contains('\0'))
        return std::nullopt;
    // Created on the first call and kept for the life of the process; building a locale for each
    // number would be wasteful.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char* end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    // With "12.7kg" the conversion stops after four of six bytes, so the text is refused; with
    // "abc" it consumes nothing and end stays at the start.
    if (end != bytes.constData() + bytes.size() || end == bytes.constData())
        return std::nullopt;
    // May be infinite or NaN: strtod takes "inf" and "nan" as whole literals and turns "1e999"
    // into infinity, so callers that need a finite number must check.
    return value;
}

// Without a precision argument to_chars picks the fewest digits that read back as the same double,
// whatever the locale.
QString shortestText(double value)
{
    // The longest such text, as in "-2.2250738585072014e-308", has 24 characters, so 32 suffice.
    // to_chars writes no terminating NUL, hence the explicit length below.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

} // namespace

CodableJSON CodableJSON::string(QString text)
{
    CodableJSON v;
    v.storage_ = std::move(text);
    return v;
}

CodableJSON CodableJSON::number(double value)
{
    CodableJSON v;
    v.storage_ = value;
    return v;
}

CodableJSON CodableJSON::boolean(bool value)
{
    CodableJSON v;
    v.storage_ = value;
    return v;
}

// The members move into a shared const map. Copying the value then copies a pointer, and const
// keeps one holder from altering what another sees.
CodableJSON CodableJSON::object(Object members)
{
    CodableJSON v;
    v.storage_ = std::make_shared<const Object>(std::move(members));
    return v;
}

CodableJSON CodableJSON::array(Array elements)
{
    CodableJSON v;
    v.storage_ = std::make_shared<const Array>(std::move(elements));
    return v;
}

// The variant index is cast straight to the enum, so a new kind must take the same position in
// both lists. If they drift apart, the switches below pick the wrong alternative and std::get
// throws.
CodableJSON::Kind CodableJSON::kind() const { return static_cast<Kind>(storage_.index()); }

std::optional<QString> CodableJSON::textValue() const
{
    if (const auto* text = std::get_if<QString>(&storage_)) {
        QString trimmed = text->trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        return trimmed;
    }
    if (const auto* number = std::get_if<double>(&storage_)) {
        const double x = *number;
        // A whole double prints as an integer if it fits: 3.0 gives "3" and -0.0 gives "0". 1e20
        // is whole but too large for qint64, so it falls through to the shortest form.
        if (std::isfinite(x) && std::round(x) == x) {
            if (const auto whole = checkedInteger<qint64>(x))
                return QString::number(*whole);
        }
        return shortestText(x);
    }
    return std::nullopt;
}

std::optional<double> CodableJSON::doubleValue() const
{
    if (const auto* number = std::get_if<double>(&storage_))
        return *number;
    if (const auto* text = std::get_if<QString>(&storage_))
        return numberFromText(*text);
    return std::nullopt;
}

// Builds on doubleValue, so the text "12.7" gives 12. Whole numbers beyond 2^53 were already
// rounded when stored as a double.
std::optional<qint64> CodableJSON::intValue() const
{
    const auto value = doubleValue();
    if (!value)
        return std::nullopt;
    return checkedInteger<qint64>(*value);
}

// Text is not interpreted here: the string "true" gives nothing, unlike a numeric string in
// doubleValue.
std::optional<bool> CodableJSON::boolValue() const
{
    if (const auto* flag = std::get_if<bool>(&storage_))
        return *flag;
    if (const auto* number = std::get_if<double>(&storage_))
        return *number != 0.0;
    return std::nullopt;
}

// An empty result may mean an empty array or a value of another kind; a caller that must tell them
// apart has to look at kind().
CodableJSON::Array CodableJSON::arrayValue() const
{
    if (const auto* array = std::get_if<std::shared_ptr<const Array>>(&storage_))
        return **array;
    return {};
}

std::optional<CodableJSON::Object> CodableJSON::objectValue() const
{
    if (const auto* object = std::get_if<std::shared_ptr<const Object>>(&storage_))
        return **object;
    return std::nullopt;
}

// A member that holds JSON null comes back as a filled optional containing null; an empty optional
// means that the key is absent or this is not an object.
std::optional<CodableJSON> CodableJSON::member(const QString& key) const
{
    if (const auto* object = std::get_if<std::shared_ptr<const Object>>(&storage_)) {
        const auto it = (*object)->constFind(key);
        if (it != (*object)->constEnd())
            return it.value();
    }
    return std::nullopt;
}

// Numbers stay double here even when whole, which is the difference from looseValue. Recursion
// runs through foundationMap for objects and directly for list elements.
QVariant CodableJSON::foundationValue() const
{
    switch (kind()) {
    case Kind::string:
        return std::get<QString>(storage_);
    case Kind::number:
        return std::get<double>(storage_);
    case Kind::boolean:
        return std::get<bool>(storage_);
    case Kind::object:
        return foundationMap(*std::get<std::shared_ptr<const Object>>(storage_));
    case Kind::array: {
        QVariantList list;
        const Array& array = *std::get<std::shared_ptr<const Array>>(storage_);
        list.reserve(array.size());
        for (const CodableJSON& element : array)
            list.append(element.foundationValue());
        return list;
    }
    case Kind::null:
        break;
    }
    // Null is a QVariant holding nullptr, not an invalid QVariant, so it remains an explicit entry
    // in the surrounding map or list.
    return QVariant::fromValue(nullptr);
}

std::optional<CodableJSON> CodableJSON::fromLoose(const QVariant& value)
{
    // The switch goes by the stored type rather than by what the QVariant could convert to, so the
    // text "1" stays a string and true does not turn into 1.
    const int type = value.typeId();
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return CodableJSON();
    case QMetaType::QString:
        return string(value.toString());
    case QMetaType::Bool:
        return boolean(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        // 64-bit integers pass through double as well, so beyond 2^53 neighbouring values may
        // merge.
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return CodableJSON::number(number);
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        Array elements;
        const QVariantList list = value.toList();
        elements.reserve(list.size());
        // Dropping an element shifts those after it: a list of 1, NaN and 2 becomes a list of two,
        // with 2 at index 1.
        for (const QVariant& element : list)
            if (auto converted = fromLoose(element))
                elements.append(std::move(*converted));
        return array(std::move(elements));
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        Object members;
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            if (auto converted = fromLoose(it.value()))
                members.insert(it.key(), std::move(*converted));
        return object(std::move(members));
    }
    // Other types, such as QByteArray or QDateTime, are refused rather than turned into text.
    default:
        return std::nullopt;
    }
}

QVariant CodableJSON::looseValue() const
{
    switch (kind()) {
    case Kind::string:
        return std::get<QString>(storage_);
    case Kind::number: {
        const double x = std::get<double>(storage_);
        // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing: 3.0 becomes
        // the integer 3, while 2.5 and 1e15 itself stay doubles.
        if (std::isfinite(x) && std::trunc(x) == x && std::fabs(x) < 1e15) {
            if (const auto whole = checkedInteger<qint64>(x))
                return QVariant::fromValue<qint64>(*whole);
        }
        return x;
    }
    case Kind::boolean:
        return std::get<bool>(storage_);
    case Kind::object: {
        QVariantMap map;
        const Object& object = *std::get<std::shared_ptr<const Object>>(storage_);
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            map.insert(it.key(), it.value().looseValue());
        return map;
    }
    case Kind::array: {
        QVariantList list;
        const Array& array = *std::get<std::shared_ptr<const Array>>(storage_);
        list.reserve(array.size());
        for (const CodableJSON& element : array)
            list.append(element.looseValue());
        return list;
    }
    case Kind::null:
        break;
    }
    return QVariant::fromValue(nullptr);
}

// The text "null" gives a filled optional holding JSON null; an empty one means that either the
// parse or the conversion failed.
std::optional<CodableJSON> CodableJSON::parse(const QString& jsonText)
{
    const auto tree = chatjson::parseTree(jsonText);
    if (!tree)
        return std::nullopt;
    return chatjson::fromTree(*tree);
}

// Comparing the variants directly would compare the shared pointers by address, so objects and
// arrays are dereferenced and compared by content, recursively. The kind test comes first because
// std::get throws on a mismatch; it also makes the number 3 differ from the text "3". NaN is
// unequal even to itself.
bool operator==(const CodableJSON& a, const CodableJSON& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case CodableJSON::Kind::string:
        return std::get<QString>(a.storage_) == std::get<QString>(b.storage_);
    case CodableJSON::Kind::number:
        return std::get<double>(a.storage_) == std::get<double>(b.storage_);
    case CodableJSON::Kind::boolean:
        return std::get<bool>(a.storage_) == std::get<bool>(b.storage_);
    case CodableJSON::Kind::object:
        return *std::get<std::shared_ptr<const CodableJSON::Object>>(a.storage_)
            == *std::get<std::shared_ptr<const CodableJSON::Object>>(b.storage_);
    case CodableJSON::Kind::array:
        return *std::get<std::shared_ptr<const CodableJSON::Array>>(a.storage_)
            == *std::get<std::shared_ptr<const CodableJSON::Array>>(b.storage_);
    case CodableJSON::Kind::null:
        return true;
    }
    return false;
}

// As in the readers below, constFind looks the key up without inserting it. A missing key and a
// member of an unsuitable kind give the same empty result.
std::optional<QString> stringForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it.value().textValue();
}

std::optional<double> doubleForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it.value().doubleValue();
}

std::optional<qint64> intForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it.value().intValue();
}

std::optional<bool> boolForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it.value().boolValue();
}

CodableJSON::Array arrayForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? CodableJSON::Array() : it.value().arrayValue();
}

std::optional<CodableJSON::Object> objectForKey(const CodableJSON::Object& object, const QString& key)
{
    const auto it = object.constFind(key);
    return it == object.constEnd() ? std::nullopt : it.value().objectValue();
}

// Calls foundationValue for the members, which calls back here for nested objects; the depth of
// the recursion is that of the data.
QVariantMap foundationMap(const CodableJSON::Object& object)
{
    QVariantMap map;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        map.insert(it.key(), it.value().foundationValue());
    return map;
}

namespace chatjson {

// One unusable number anywhere makes the whole result empty, so a caller does not get a partly
// read document.
std::optional<CodableJSON> fromTree(const json::value& value)
{
    switch (value.kind()) {
    case json::kind::null:
        return CodableJSON();
    case json::kind::bool_:
        return CodableJSON::boolean(value.get_bool());
    case json::kind::int64:
        // Integers join the single number kind; 9007199254740993 (2^53 + 1) becomes
        // 9007199254740992.
        return CodableJSON::number(static_cast<double>(value.get_int64()));
    case json::kind::uint64:
        return CodableJSON::number(static_cast<double>(value.get_uint64()));
    case json::kind::double_:
        // The parser reads a number beyond the range of a double as infinity.
        if (!std::isfinite(value.get_double()))
            return std::nullopt;
        return CodableJSON::number(value.get_double());
    case json::kind::string: {
        const json::string& s = value.get_string();
        return CodableJSON::string(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    case json::kind::array: {
        CodableJSON::Array elements;
        elements.reserve(static_cast<qsizetype>(value.get_array().size()));
        for (const json::value& element : value.get_array()) {
            auto converted = fromTree(element);
            if (!converted)
                return std::nullopt;
            elements.append(std::move(*converted));
        }
        return CodableJSON::array(std::move(elements));
    }
    case json::kind::object: {
        CodableJSON::Object members;
        for (const auto& entry : value.get_object()) {
            auto converted = fromTree(entry.value());
            if (!converted)
                return std::nullopt;
            // The explicit size keeps a key that contains a NUL whole. The map sorts by key, so
            // the order of the source is lost.
            members.insert(QString::fromUtf8(entry.key().data(), static_cast<qsizetype>(entry.key().size())),
                           std::move(*converted));
        }
        return CodableJSON::object(std::move(members));
    }
    }
    return std::nullopt;
}

// Members are written in the map's key order, so equal objects give the same sequence of keys.
json::value toTree(const CodableJSON::Object& object)
{
    json::value result(json::object_kind);
    json::object& members = result.get_object();
    members.reserve(static_cast<std::size_t>(object.size()));
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        // The string_view points into this array, which therefore has to live until emplace has
        // copied the key.
        const QByteArray key = it.key().toUtf8();
        members.emplace(json::string_view(key.constData(), static_cast<std::size_t>(key.size())), toTree(it.value()));
    }
    return result;
}

// The dereferences below rely on the case just matched: for that kind the reader has a value.
json::value toTree(const CodableJSON& value)
{
    switch (value.kind()) {
    case CodableJSON::Kind::string: {
        const QByteArray text = value.stringPayload()->toUtf8();
        return json::value(json::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    }
    case CodableJSON::Kind::number:
        // Written as a double even when whole, since the original integer kind was not kept.
        return json::value(*value.doubleValue());
    case CodableJSON::Kind::boolean:
        return json::value(*value.boolValue());
    case CodableJSON::Kind::object:
        return toTree(*value.objectValue());
    case CodableJSON::Kind::array: {
        json::value result(json::array_kind);
        json::array& elements = result.get_array();
        const CodableJSON::Array array = value.arrayValue();
        elements.reserve(static_cast<std::size_t>(array.size()));
        for (const CodableJSON& element : array)
            elements.push_back(toTree(element));
        return result;
    }
    case CodableJSON::Kind::null:
        break;
    }
    return json::value();
}

// Turns a DecodeError into an empty result for callers that do not handle exceptions; other
// exceptions pass through.
std::optional<json::value> parseTree(const QString& text)
{
    try {
        return parseJson(text.toUtf8());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace chatjson

} // namespace talvo::models

namespace talvo {

using models::CodableJSON;

// Hand-written: a free-form JSON value.
bool JsonCodec<CodableJSON>::decode(const json::value& v, CodableJSON& out, const Options&, DecodeContext& ctx)
{
    auto converted = models::chatjson::fromTree(v);
    // Control must not return from fail, because converted is empty in this branch and is
    // dereferenced next.
    if (!converted)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Valore JSON non supportato"));
    out = std::move(*converted);
    return true;
}

json::value JsonCodec<CodableJSON>::encode(const CodableJSON& value, const Options&, EncodeContext&)
{
    return models::chatjson::toTree(value);
}

// Hand-written: a free-form JSON object.
bool JsonCodec<CodableJSON::Object>::decode(const json::value& v, CodableJSON::Object& out, const Options&,
                                            DecodeContext& ctx)
{
    // Tested before the conversion, since fromTree would accept a list or a scalar too and
    // objectValue would then be empty below.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    auto converted = models::chatjson::fromTree(v);
    if (!converted)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Valore JSON non supportato"));
    out = *converted->objectValue();
    return true;
}

json::value JsonCodec<CodableJSON::Object>::encode(const CodableJSON::Object& value, const Options&, EncodeContext&)
{
    return models::chatjson::toTree(value);
}

} // namespace talvo
