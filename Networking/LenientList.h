#pragma once

// Lenient decoding of a list answer: every element that decodes stays, in
// order; an element that does not is left out and logged (its position and
// the decoding error, never its contents), so one bad element never costs the
// whole list. Include it in endpoint .cpp files only: it pulls in the record
// coding (Boost.JSON).
//
//     co_return decodeLenientList<Booking>(co_await client_.send(request, token));

#include "Support/Coding/Json.h"

#include <QByteArray>
#include <QList>

namespace talvo::net {

namespace detail {
// Reads one element and appends it to the list the caller holds.
using LenientElementReader = void (*)(const json::value& element, void* list, DecodeContext& context);
using LenientListReserve = void (*)(void* list, qsizetype size);

template <class T>
void appendLenientElement(const json::value& element, void* list, DecodeContext& context)
{
    T value{};
    if ((element.is_null() && !nullIsValue<T>) || !decodeValue(element, value, Options{}, context))
        context.missing();
    static_cast<QList<T>*>(list)->append(std::move(value));
}

template <class T>
void reserveLenientList(void* list, qsizetype size)
{
    static_cast<QList<T>*>(list)->reserve(size);
}

// Parsing, the walk over the array and the logging are compiled once
// (LenientList.cpp); only the reading of an element belongs to the element type.
void decodeLenientElements(const QByteArray& bytes, void* list, LenientListReserve reserve, LenientElementReader read);
} // namespace detail

// The elements of the JSON array that decode as T. An answer that is not JSON
// or not an array throws the DecodeError of the coding layer, unchanged.
template <class T>
QList<T> decodeLenientList(const QByteArray& bytes)
{
    QList<T> elements;
    detail::decodeLenientElements(bytes, &elements, &detail::reserveLenientList<T>, &detail::appendLenientElement<T>);
    return elements;
}

} // namespace talvo::net
