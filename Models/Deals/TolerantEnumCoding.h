/*
 * Turns any JSON value into a case of an enumeration and writes the case back as its wire text.
 * The macro defines both codec members for one type, and its decode hands the work to
 * tolerantEnum().
 */
#pragma once

// The definition side of TALVO_DECLARE_TOLERANT_ENUM_CODEC; included by .cpp files only.

#include "Support/Coding/Json.h"

namespace talvo::models::detail {

// The argument E{} only selects the enumTable() overload for the type; its value plays no part.
// The view points into the JSON string without copying it, so it must not outlive `v`.
template <class E>
E tolerantEnum(const boost::json::value& v)
{
    std::string_view wire;
    if (v.is_string())
        wire = std::string_view(v.get_string().data(), v.get_string().size());
    // Every table of these enumerations has an `unknown` fallback.
    return *enumTable(E{}).decode(wire);
}

} // namespace talvo::models::detail

// Use it at global scope, since it defines members of talvo::JsonCodec by qualified name. A text
// outside the table is not kept: after decoding to `unknown`, it is written as that case's wire
// text.
#define TALVO_DEFINE_TOLERANT_ENUM_CODEC(Type)                                                                         \
    bool talvo::JsonCodec<Type>::decode(const boost::json::value& v, Type& out, const talvo::Options&,                 \
                                        talvo::DecodeContext&)                                                         \
    {                                                                                                                  \
        out = talvo::models::detail::tolerantEnum<Type>(v);                                                            \
        return true;                                                                                                   \
    }                                                                                                                  \
    boost::json::value talvo::JsonCodec<Type>::encode(const Type& value, const talvo::Options&, talvo::EncodeContext&) \
    {                                                                                                                  \
        const std::string_view wire = talvo::wireText(value);                                                          \
        return boost::json::value(boost::json::string_view(wire.data(), wire.size()));                                 \
    }
