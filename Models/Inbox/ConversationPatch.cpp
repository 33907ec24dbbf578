#include "Models/Inbox/ConversationPatch.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void ConversationPatch::afterDecode()
{
    if (lastReadAt.isNull())
        lastReadAt = PatchField<Date>::absent();
    if (replyDismissedAt.isNull())
        replyDismissedAt = PatchField<Date>::absent();
}

} // namespace talvo::models

// Hand-written: a patched time on its own is null or a time; leaving it out is the holder's business.
bool talvo::JsonCodec<talvo::Patch<talvo::Date>>::decode(const boost::json::value& v, Patch<Date>& out,
                                                         const Options& o, DecodeContext& ctx)
{
    if (v.is_null()) {
        out = Patch<Date>::null();
        return true;
    }
    Date date;
    if (!decodeValue(v, date, o, ctx))
        ctx.missing();
    out = Patch<Date>(date);
    return true;
}

boost::json::value talvo::JsonCodec<talvo::Patch<talvo::Date>>::encode(const Patch<Date>& value, const Options& o,
                                                                       EncodeContext& ctx)
{
    // Left out is the holder's business: on its own a patch field is null or a time.
    if (!value.hasValue())
        return boost::json::value(nullptr);
    return encodeValue(value.value(), o, ctx);
}

TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationPatch)
