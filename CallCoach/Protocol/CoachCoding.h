#pragma once

// Private to the coach's own .cpp files: it pulls in the coding templates.
//
// A coach record checks and normalises what it read in `afterDecode()`. A
// required text that normalisation leaves empty is data corruption at that
// member: `afterDecode()` throws MemberFailure, and the codec defined with
// TALVO_DEFINE_COACH_JSON_CODEC reports it as a DecodeError of the custom kind
// at the member's key, with the record's Italian description.

#include "Support/Coding/Json.h"

#include <QString>

namespace talvo::coach::coding {

struct MemberFailure {
    const char* key; // a literal: the error's path points into it
    QString description;
};

[[noreturn]] inline void failAtKey(DecodeContext& ctx, const char* key, const QString& description)
{
    KeyGuard guard(ctx.path, std::string_view(key));
    ctx.fail(DecodeError::Kind::custom, description);
}

} // namespace talvo::coach::coding

#define TALVO_DEFINE_COACH_JSON_CODEC(Type)                                                                            \
    bool talvo::JsonCodec<Type>::decode(const boost::json::value& v, Type& out, const talvo::Options&,                 \
                                        talvo::DecodeContext& ctx)                                                     \
    {                                                                                                                  \
        try {                                                                                                          \
            return talvo::detail::decodeRecord(v, out, ctx);                                                           \
        } catch (const talvo::coach::coding::MemberFailure& failure) {                                                 \
            talvo::coach::coding::failAtKey(ctx, failure.key, failure.description);                                    \
        }                                                                                                              \
    }                                                                                                                  \
    boost::json::value talvo::JsonCodec<Type>::encode(const Type& value, const talvo::Options&,                        \
                                                      talvo::EncodeContext& ctx)                                       \
    {                                                                                                                  \
        return talvo::detail::encodeRecord(value, ctx);                                                                \
    }
