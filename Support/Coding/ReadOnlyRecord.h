#pragma once

// A record the client only reads and never writes (an answer it neither sends
// nor stores): encoding it, or a record that holds it, does not compile,
// rather than failing when it runs. In the header, in place of
// TALVO_DECLARE_JSON_CODEC:
//
//     TALVO_DECLARE_JSON_DECODER(talvo::models::UnansweredInboundLead)
//
// and in its .cpp, after Support/Coding/Json.h:
//
//     TALVO_DEFINE_JSON_DECODER(talvo::models::UnansweredInboundLead)

#include "Support/Coding/Record.h"

namespace talvo {

template <class T>
concept DeclaresJsonCodec = requires
{
    sizeof(JsonCodec<T>);
};

template <class T>
concept WritesJson = requires(const T& value, const Options& o, EncodeContext& ctx)
{
    JsonCodec<T>::encode(value, o, ctx);
};

// Declared with TALVO_DECLARE_JSON_DECODER: read, never written.
template <class T>
concept ReadOnlyRecord = DeclaresJsonCodec<T> && !WritesJson<T>;

} // namespace talvo

#define TALVO_DECLARE_JSON_DECODER(Type)                                                                               \
    template <>                                                                                                        \
    struct talvo::JsonCodec<Type> {                                                                                    \
        static bool decode(const boost::json::value& v, Type& out, const talvo::Options& o,                            \
                           talvo::DecodeContext& ctx);                                                                 \
    };

#define TALVO_DEFINE_JSON_DECODER(Type)                                                                                \
    bool talvo::JsonCodec<Type>::decode(const boost::json::value& v, Type& out, const talvo::Options&,                 \
                                        talvo::DecodeContext& ctx)                                                     \
    {                                                                                                                  \
        return talvo::detail::decodeRecord(v, out, ctx);                                                               \
    }
