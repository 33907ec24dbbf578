/*
 * Gives the quote cover its accessors, its request and result helpers, and a hand-written codec. A
 * cover is a kind plus one payload text, which holds the preset name for a procedural cover and
 * the asset key for an image, so every reader has to check the kind first. Decoding maps any shape
 * it does not recognise to an unknown cover, which counts as blank.
 */
#include "Models/Quotes/QuoteCover.h"

#include "Models/Common/Graphemes.h"
#include "Models/Quotes/QuoteAccent.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

std::optional<QuoteCoverPreset> QuoteCover::preset() const
{
    if (kind_ != Kind::procedural)
        return std::nullopt;
    // The payload may hold a name that matches no known preset; isBlank relies on the empty result
    // to treat such a cover as blank.
    return caseFromWire<QuoteCoverPreset>(payload_);
}

std::optional<QString> QuoteCover::assetKey() const
{
    if (kind_ != Kind::image)
        return std::nullopt;
    return payload_;
}

bool QuoteCover::isBlank() const
{
    switch (kind_) {
    case Kind::image:
        return false;
    case Kind::procedural:
        return !preset().has_value();
    case Kind::none:
    case Kind::unknown:
        break;
    }
    return true;
}

QuoteCoverRequest::QuoteCoverRequest(QuoteCoverPreset preset, const std::optional<QString>& prompt,
                                     const std::optional<QString>& accentColor, bool regenerate)
    : preset(wireString(preset))
{
    // Trimmed before it is cut, so surrounding white space does not use up the allowed length. A
    // blank prompt leaves the member unset.
    if (prompt) {
        const QString trimmed = prompt->trimmed();
        if (!trimmed.isEmpty())
            this->prompt = firstGraphemes(trimmed, maxPromptLength);
    }
    if (accentColor) {
        // A text that is no colour is dropped without an error; "a8f" is sent as "#AA88FF".
        if (const auto canonical = QuoteAccent::normalized(*accentColor))
            this->accentColor = QLatin1Char('#') + *canonical;
    }
    // Only true is ever stored; for false the member keeps its default.
    if (regenerate)
        this->regenerate = true;
}

QString QuoteCoverResult::assetPath(const QString& assetKey)
{
    return QStringLiteral("/api/quotes/covers/") + assetKey;
}

void QuoteCoverResult::afterDecode(const DecodedKeys& keys)
{
    // Needs the decoded assetKey, so it runs after the fields are read. A url that was read is
    // left alone.
    if (!keys.wasRead("url"))
        url = assetPath(assetKey);
}

} // namespace talvo::models

namespace talvo {

namespace {

std::optional<QString> coverText(const json::object& object, std::string_view key)
{
    // A missing key and a value that is not a string give the same result, so callers need only
    // one test.
    const json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const json::string& s = value->get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

models::QuoteCover readCover(const json::value& v)
{
    using models::QuoteCover;
    if (!v.is_object())
        return QuoteCover::unknown();
    const json::object& object = v.get_object();
    const auto kind = coverText(object, "kind");
    if (!kind)
        return QuoteCover::unknown();
    if (*kind == QLatin1String("none"))
        return QuoteCover::none();
    if (*kind == QLatin1String("procedural")) {
        // The preset name is kept as text and not checked here, so a name this program does not
        // know is still written back unchanged by encode.
        if (auto preset = coverText(object, "preset"))
            return QuoteCover::procedural(std::move(*preset));
        return QuoteCover::unknown();
    }
    if (*kind == QLatin1String("image")) {
        auto key = coverText(object, "assetKey");
        // An image without a usable key falls through to unknown, so a decoded image cover always
        // has a non-empty payload.
        if (key && !key->isEmpty())
            return QuoteCover::image(std::move(*key));
    }
    return QuoteCover::unknown();
}

} // namespace

// Hand-written: a cover of several kinds chosen by "kind".
bool JsonCodec<models::QuoteCover>::decode(const json::value& v, models::QuoteCover& out, const Options& o,
                                           DecodeContext& ctx)
{
    // Only a value that is not an object is reported. An object with an unfamiliar kind becomes an
    // unknown cover without any report.
    if (o.has(Field::noFallback) && !v.is_object())
        ctx.wrongType("un oggetto", v);
    out = readCover(v);
    return true;
}

json::value JsonCodec<models::QuoteCover>::encode(const models::QuoteCover& value, const Options&, EncodeContext&)
{
    using Kind = models::QuoteCover::Kind;
    json::object object;
    switch (value.kind()) {
    case Kind::procedural:
        object.emplace("kind", "procedural");
        object.emplace("preset", coding::encodeString(value.payload()));
        break;
    case Kind::image:
        object.emplace("kind", "image");
        object.emplace("assetKey", coding::encodeString(value.payload()));
        break;
    case Kind::none:
    // An unknown cover is written as "none", so it does not survive a round trip as unknown.
    case Kind::unknown:
        object.emplace("kind", "none");
        break;
    }
    return object;
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteCoverRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteCoverQuota)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteCoverResult)
