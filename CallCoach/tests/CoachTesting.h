#pragma once

// Helpers for the coach tests: decoding literal JSON, catching the error of a
// decoding that must fail, and printing records as the JSON they encode to.

#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace talvo::coach::testing {

// The one character that stands for a cut text.
inline const QString ellipsis = QStringLiteral("\u2026");

template <class T>
T decode(const char* text)
{
    return decodeJson<T>(QByteArray(text));
}

template <class T>
DecodeError decodeFailure(const QByteArray& text)
{
    try {
        decodeJson<T>(text);
    } catch (const DecodeError& error) {
        return error;
    }
    ADD_FAILURE() << "decoding succeeded: " << text.constData();
    return DecodeError(DecodeError::Kind::syntax, QString(), QString());
}

template <class T>
QString encoded(const T& value)
{
    return QString::fromUtf8(encodeJson(value));
}

} // namespace talvo::coach::testing
