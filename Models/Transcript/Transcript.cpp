/*
 * Decodes a transcript through the shared record reader, then replaces two loosely typed fields
 * with values taken from the raw object. Encoding uses the record writer unchanged.
 */
#include "Models/Transcript/Transcript.h"

#include "Models/Common/LenientFields.h"
#include "Support/Coding/Json.h"

using talvo::models::Transcript;

namespace talvo {

namespace {

std::optional<qint64> roundedConfidence(const json::object& object)
{
    const json::value* value = models::lenient::presentValue(object, "dealLinkConfidence");
    if (!value || !value->is_number())
        return std::nullopt;
    // Returned directly, because a double holds whole numbers exactly only up to 2^53.
    if (value->is_int64())
        return value->get_int64();
    // Also a whole number beyond the signed range: no integer can hold it, so absent.
    return roundedInteger<qint64>(value->to_number<double>());
}

// Numbers count as flags: 0 is false, any other whole number true. So 2.0 gives true, 0.5 gives
// none.
std::optional<bool> participantsFlag(const json::object& object)
{
    const json::value* value = models::lenient::presentValue(object, "participantsInternal");
    if (!value)
        return std::nullopt;
    if (value->is_bool())
        return value->get_bool();
    if (value->is_int64())
        return value->get_int64() != 0;
    if (value->is_uint64())
        return value->get_uint64() != 0;
    // A fraction is no integer; a whole number written with one (2.0) still is.
    if (value->is_double()) {
        if (const auto whole = exactInteger<qint64>(value->get_double()))
            return *whole != 0;
    }
    return std::nullopt;
}

} // namespace

bool JsonCodec<Transcript>::decode(const json::value& v, Transcript& out, const Options&, DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    // Must follow decodeRecord, which fills the whole record and would otherwise overwrite these
    // two fields.
    const json::object& object = v.get_object();
    out.dealLinkConfidence = roundedConfidence(object);
    out.participantsInternal = participantsFlag(object);
    return true;
}

json::value JsonCodec<Transcript>::encode(const Transcript& value, const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSegment)
