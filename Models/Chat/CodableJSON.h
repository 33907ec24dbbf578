#pragma once

// A piece of JSON of any shape inside the chat records: the input and output of
// a tool call, the data of a widget, the data of an event. Every number is a
// double (integers and fractions alike); an object's member order is not part
// of the value. The readers are total: a value of another kind, a missing key
// or unreadable text gives nothing (or an empty list), never an error.

#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <variant>

namespace talvo::models {

class CodableJSON {
public:
    using Object = QMap<QString, CodableJSON>;
    using Array = QList<CodableJSON>;

    // In the order the decoder tries them, null aside.
    enum class Kind { string, number, boolean, object, array, null };

    // JSON null.
    CodableJSON() = default;
    static CodableJSON string(QString text);
    static CodableJSON number(double value);
    static CodableJSON boolean(bool value);
    static CodableJSON object(Object members);
    static CodableJSON array(Array elements);
    static CodableJSON null() { return {}; }

    Kind kind() const;
    bool isNull() const { return kind() == Kind::null; }
    // The text of a string exactly as received; nothing for the other kinds.
    const QString* stringPayload() const { return std::get_if<QString>(&storage_); }

    // The display text of a scalar: a text trimmed of white space and line
    // breaks (nothing when nothing is left); a whole number within the signed
    // 64-bit range without fraction (3.0 is "3"), any other number in its
    // shortest form that reads back as the same double ("2.5", "1e+20").
    std::optional<QString> textValue() const;
    // A number, or a text that is wholly one number literal as the C library
    // reads it ("12.7", "1e30", "0x1p3"; " 12" is not).
    std::optional<double> doubleValue() const;
    // doubleValue() truncated toward zero; nothing when it is not finite or
    // lies outside the signed 64-bit range.
    std::optional<qint64> intValue() const;
    // A boolean, or a number (true for every value but zero).
    std::optional<bool> boolValue() const;
    Array arrayValue() const;
    std::optional<Object> objectValue() const;
    std::optional<CodableJSON> member(const QString& key) const;
    // The value in Qt's untyped form: QString, double, bool, QVariantMap,
    // QVariantList, and QVariant::fromValue(nullptr) for null.
    QVariant foundationValue() const;

    // From the untyped form that Qt's layers hand over (maps, lists, texts,
    // numbers, booleans, null): a boolean stays a boolean, every other number
    // becomes a double when finite; a number that is not, and a value of any
    // other type, is nothing (and is dropped from a list or map).
    static std::optional<CodableJSON> fromLoose(const QVariant& value);
    // Back to the untyped form: a number without fraction whose magnitude is
    // below 1e15 becomes a qint64 (-0 becomes 0), any other number stays a double.
    QVariant looseValue() const;

    // One JSON value of any kind, a bare scalar included; nothing on any failure.
    static std::optional<CodableJSON> parse(const QString& jsonText);

    // Same kind and equal payloads; numbers compare as doubles (0 equals -0),
    // objects as maps whatever the order their members arrived in.
    friend bool operator==(const CodableJSON& a, const CodableJSON& b);

private:
    // Order matches Kind.
    std::variant<QString, double, bool, std::shared_ptr<const Object>, std::shared_ptr<const Array>, std::monostate>
        storage_ = std::monostate{};
};

// Readers of an object's member by key; a missing key gives the default.
std::optional<QString> stringForKey(const CodableJSON::Object& object, const QString& key);
// A number, or a text read whole as a number (as CodableJSON::doubleValue).
std::optional<double> doubleForKey(const CodableJSON::Object& object, const QString& key);
std::optional<qint64> intForKey(const CodableJSON::Object& object, const QString& key);
std::optional<bool> boolForKey(const CodableJSON::Object& object, const QString& key);
CodableJSON::Array arrayForKey(const CodableJSON::Object& object, const QString& key);
std::optional<CodableJSON::Object> objectForKey(const CodableJSON::Object& object, const QString& key);

// The untyped form of an object's members (CodableJSON::foundationValue of the object).
QVariantMap foundationMap(const CodableJSON::Object& object);

} // namespace talvo::models

// One JSON value of any kind; a number that no double holds fails with
// "Valore JSON non supportato".
TALVO_DECLARE_JSON_CODEC(talvo::models::CodableJSON)
// A JSON object of free-form values; anything else fails.
TALVO_DECLARE_JSON_CODEC(talvo::models::CodableJSON::Object)

// JSON null is a value of the type, handed to its codec.
template <>
inline constexpr bool talvo::nullIsValue<talvo::models::CodableJSON> = true;
