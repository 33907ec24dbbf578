/*
 * Turns the service's sign-up invite JSON into a record whose counts are always filled in.
 * Decoding runs in two stages: the JSON is read into a private wire struct that still knows which
 * counts were absent, then the public record is built from it in a fixed order, since later counts
 * fall back on earlier ones. The remaining body types use codecs defined by macro.
 */
#include "Models/Account/SignupInvite.h"

#include "Support/Coding/Json.h"

#include <limits>

// MySignupInvite is not in this list because its decode and encode are written out at the end of
// the file.
TALVO_DEFINE_JSON_CODEC(talvo::models::MySignupInviteShareContactBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MySignupInviteRegenerateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MarketingEmailPatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::MarketingEmailPreference)

namespace talvo::models {

namespace {

// The invitation as it arrives: which counts the service gave decides how the others are filled.
struct MySignupInviteWire {
    QString token;
    QString url;
    std::optional<Date> createdAt;
    std::optional<qint64> useCount;
    std::optional<qint64> totalJoined;
    std::optional<Date> lastUsedAt;
    std::optional<bool> shareInviterContact;
    std::optional<qint64> allowance;
    std::optional<qint64> used;
    std::optional<qint64> remaining;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token", Field::optional | Field::lenient);
        v(r.url, "url");
        v(r.createdAt, "createdAt", Field::lenient);
        v(r.useCount, "useCount", Field::lenient);
        v(r.totalJoined, "totalJoined", Field::lenient);
        v(r.lastUsedAt, "lastUsedAt", Field::lenient);
        v(r.shareInviterContact, "shareInviterContact", Field::lenient);
        v(r.allowance, "allowance", Field::lenient);
        v(r.used, "used", Field::lenient);
        v(r.remaining, "remaining", Field::lenient);
    }
};

// allowance - used, held at 0 from below; a difference beyond 64 bits saturates.
qint64 invitesLeft(qint64 allowance, qint64 used)
{
    qint64 left = 0;
    // The subtraction overflows only when the signs differ, so the sign of `used` tells the
    // direction: a negative one means too large a result, a positive one too small. Without
    // overflow, 3 - 5 gives -2 and returns 0.
    if (__builtin_sub_overflow(allowance, used, &left))
        return used < 0 ? std::numeric_limits<qint64>::max() : 0;
    return left < 0 ? 0 : left;
}

} // namespace

} // namespace talvo::models

// Hand-written: the counts the service leaves out are derived from the others.
bool talvo::JsonCodec<talvo::models::MySignupInvite>::decode(const boost::json::value& v,
                                                             talvo::models::MySignupInvite& out, const talvo::Options&,
                                                             talvo::DecodeContext& ctx)
{
    using namespace talvo::models;
    MySignupInviteWire wire;
    detail::decodeRecord(v, wire, ctx);
    out.token = wire.token;
    out.url = wire.url;
    out.createdAt = wire.createdAt;
    out.useCount = wire.useCount.value_or(0);
    out.lastUsedAt = wire.lastUsedAt;
    out.shareInviterContact = wire.shareInviterContact;
    out.allowance = wire.allowance.value_or(3);
    // Reads out.useCount, so that must be set first; totalJoined and remaining in turn read
    // out.used. With only useCount 2 given, used and totalJoined become 2 and remaining becomes 3
    // - 2 = 1.
    out.used = wire.used.value_or(wire.totalJoined.value_or(out.useCount));
    out.totalJoined = wire.totalJoined.value_or(out.used);
    // A given `remaining` is taken as it is, even when it disagrees with the other two; only a
    // derived one is held at 0.
    out.remaining = wire.remaining.value_or(invitesLeft(out.allowance, out.used));
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::MySignupInvite>::encode(const talvo::models::MySignupInvite& value,
                                                                           const talvo::Options&,
                                                                           talvo::EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}
