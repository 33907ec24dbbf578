#pragma once

// One element of a list that may fail on its own: decoding never fails, and an
// element that cannot be read leaves `value` empty. A list of these decodes
// whenever it is a JSON array; the caller keeps the elements that hold a value.
//
// The decoding is compiled where a list of them is decoded, in a .cpp that
// includes Support/Coding/Json.h.

#include "Support/Coding/Record.h"

#include <optional>
#include <stdexcept>
#include <utility>

namespace talvo::models::ContactShareDecoding {

template <class T>
struct Lossy {
    std::optional<T> value;
};

} // namespace talvo::models::ContactShareDecoding

namespace talvo {

template <class T>
bool decodeValue(const boost::json::value& v, T& out, const Options& o, DecodeContext& ctx);

// A null element reaches the codec too, and reads as no value.
template <class T>
inline constexpr bool nullIsValue<models::ContactShareDecoding::Lossy<T>> = true;

template <class T>
struct JsonCodec<models::ContactShareDecoding::Lossy<T>> {
    static bool decode(const boost::json::value& v, models::ContactShareDecoding::Lossy<T>& out, const Options& o,
                       DecodeContext& ctx)
    {
        out.value.reset();
        T decoded{};
        try {
            // A null is no element of T: the element's own codec refuses it as it would anywhere.
            if (decodeValue(v, decoded, o, ctx))
                out.value = std::move(decoded);
        } catch (const std::runtime_error&) {
            // Decoding errors and failures of the element: the element is dropped, the list kept.
        }
        return true;
    }
};

} // namespace talvo
