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
// Logs one element left out: its position and the reason.
void lenientElementSkipped(const DecodeError& error);
// Logs the count when anything was left out.
void lenientListDecoded(qsizetype kept, qsizetype skipped);
} // namespace detail

// The elements of the JSON array that decode as T. An answer that is not JSON
// or not an array throws the DecodeError of the coding layer, unchanged.
template <class T>
QList<T> decodeLenientList(const QByteArray& bytes)
{
    DecodeArena arena;
    const json::value tree =
        parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), arena.storage());
    if (!tree.is_array()) {
        DecodeContext context;
        context.wrongType("una lista", tree);
    }
    const json::array& array = tree.get_array();
    QList<T> elements;
    elements.reserve(static_cast<qsizetype>(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        DecodeContext context;
        KeyGuard guard(context.path, i);
        try {
            T element{};
            if ((array[i].is_null() && !nullIsValue<T>) || !decodeValue(array[i], element, Options{}, context))
                context.missing();
            elements.append(std::move(element));
        } catch (const DecodeError& error) {
            detail::lenientElementSkipped(error);
        }
    }
    const qsizetype skipped = static_cast<qsizetype>(array.size()) - elements.size();
    if (skipped > 0)
        detail::lenientListDecoded(elements.size(), skipped);
    return elements;
}

} // namespace talvo::net
