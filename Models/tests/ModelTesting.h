#pragma once

// Helpers for the record tests: decoding from literal JSON, editing one key of
// a valid object, and reading what an encoding wrote.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/ReadOnlyRecord.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace talvo::models {
inline void PrintTo(const AnyCodable& value, std::ostream* os)
{
    *os << "AnyCodable(" << encodeJson(value).toStdString() << ')';
}
// Records print as the JSON they encode to; one that is only read has none.
template <hashing::ListsFields T>
requires(!ReadOnlyRecord<T>) void PrintTo(const T& value, std::ostream* os) { *os << encodeJson(value).toStdString(); }
} // namespace talvo::models

namespace talvo::models::testing {

template <class T>
T decode(const QByteArray& text)
{
    return decodeJson<T>(text);
}

// The error of a decoding that must fail, or an empty error after reporting a test failure.
template <class T>
DecodeError decodeFailure(const QByteArray& text)
{
    try {
        decodeJson<T>(text);
    } catch (const DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "decoding succeeded: " << text.constData();
    return DecodeError(DecodeError::Kind::custom, QString(), QString());
}

// `base` (a JSON object) with `key` set to the JSON text `raw`, or removed when `raw` is null.
inline QByteArray withKey(const QByteArray& base, const char* key, const char* raw)
{
    json::object object = parseJson(base).as_object();
    if (raw)
        object[key] = parseJson(std::string_view(raw));
    else
        object.erase(key);
    return writeJson(object);
}

// The keys of an encoded record, in the order written.
template <class T>
QStringList encodedKeys(const T& value)
{
    QStringList keys;
    const json::value encoded = encodeJsonValue(value);
    for (const auto& member : encoded.as_object())
        keys.append(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())));
    return keys;
}

// Equal JSON trees, whatever the order of the members.
inline bool sameJson(const QByteArray& a, const QByteArray& b) { return parseJson(a) == parseJson(b); }

} // namespace talvo::models::testing
