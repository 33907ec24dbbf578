#pragma once

// What a record header needs to describe its JSON form, without Boost.JSON:
// field options, Patch, enumeration tables, Date, and the codec declaration.

#include "Support/Coding/Enum.h"
#include "Support/Coding/Options.h"
#include "Support/Coding/Patch.h"
#include "Support/Date.h"

namespace boost::json {
class value;
}

namespace talvo {

class DecodeContext;
class EncodeContext;

// Custom or out-of-line codec of a type. Records normally need none: their
// `fields` function is enough. Specialise it for a type with a truly custom
// shape, or declare it with TALVO_DECLARE_JSON_CODEC to compile a record's
// coding once in its own .cpp file (with TALVO_DEFINE_JSON_CODEC there).
template <class T>
struct JsonCodec;

} // namespace talvo

#define TALVO_DECLARE_JSON_CODEC(Type)                                                                                 \
    template <>                                                                                                        \
    struct talvo::JsonCodec<Type> {                                                                                    \
        static bool decode(const boost::json::value& v, Type& out, const talvo::Options& o,                            \
                           talvo::DecodeContext& ctx);                                                                 \
        static boost::json::value encode(const Type& value, const talvo::Options& o, talvo::EncodeContext& ctx);       \
    };
