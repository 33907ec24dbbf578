#include "Models/Transcript/Debrief.h"

#include "Models/Common/LenientFields.h"
#include "Support/Coding/Json.h"

using talvo::models::DebriefLearning;
using talvo::models::DebriefObjection;
using talvo::models::ObjectionType;
using talvo::models::TranscriptDebriefExtras;

namespace talvo {

bool JsonCodec<DebriefLearning>::decode(const json::value& v, DebriefLearning& out, const Options&, DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    const json::object& object = v.get_object();
    out.objectionsRecorded = models::lenient::count(object, "objectionsRecorded");
    out.discoveryResolvedIds = models::lenient::nonEmptyTexts(object, "discoveryResolvedIds");
    out.discoveryStillOpenIds = models::lenient::nonEmptyTexts(object, "discoveryStillOpenIds");
    return true;
}

json::value JsonCodec<DebriefLearning>::encode(const DebriefLearning& value, const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

bool JsonCodec<DebriefObjection>::decode(const json::value& v, DebriefObjection& out, const Options&,
                                         DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::value* type = models::lenient::presentValue(v.get_object(), "type");
    std::optional<ObjectionType> known;
    if (type && type->is_string()) {
        const json::string& wire = type->get_string();
        known = enumTable(ObjectionType{}).find(std::string_view(wire.data(), wire.size()));
    }
    if (!known) {
        KeyGuard guard(ctx.path, std::string_view("type"));
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("obiezione del debrief senza tipo"));
    }
    detail::decodeRecord(v, out, ctx);
    out.type = *known;
    return true;
}

json::value JsonCodec<DebriefObjection>::encode(const DebriefObjection& value, const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

namespace {

// A text as sent (an empty one included), or the digits of a number truncated
// toward zero; a number beyond the signed 64-bit range, or any other value, gives nothing.
std::optional<QString> generatedAtText(const json::object& object)
{
    const json::value* value = models::lenient::presentValue(object, "generatedAt");
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        const json::string& s = value->get_string();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    if (value->is_int64())
        return QString::number(value->get_int64());
    if (!value->is_number())
        return std::nullopt;
    if (const auto truncated = checkedInteger<qint64>(value->to_number<double>()))
        return QString::number(*truncated);
    return std::nullopt;
}

} // namespace

bool JsonCodec<TranscriptDebriefExtras>::decode(const json::value& v, TranscriptDebriefExtras& out, const Options&,
                                                DecodeContext& ctx)
{
    // Never fails: anything but an object is an empty debrief.
    if (!v.is_object()) {
        out = TranscriptDebriefExtras{};
        return true;
    }
    detail::decodeRecord(v, out, ctx);
    out.generatedAt = generatedAtText(v.get_object());
    return true;
}

json::value JsonCodec<TranscriptDebriefExtras>::encode(const TranscriptDebriefExtras& value, const Options&,
                                                       EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
