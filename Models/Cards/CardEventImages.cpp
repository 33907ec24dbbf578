#include "Models/Cards/CardEventImages.h"

#include "Models/Cards/CardReading.h"
#include "Models/Common/Graphemes.h"
#include "Models/Common/WireEnum.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventImageRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventImageResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventExchange)

namespace talvo {

namespace models {

CardEventImageRequest CardEventImageRequest::make(CardEventImagePreset preset, const std::optional<QString>& prompt)
{
    CardEventImageRequest request{wireString(preset), std::nullopt};
    if (prompt) {
        const QString trimmed = prompt->trimmed();
        if (!trimmed.isEmpty())
            request.prompt = firstGraphemes(trimmed, maxPromptLength);
    }
    return request;
}

} // namespace models

bool JsonCodec<models::CardEventExchangesPage>::decode(const json::value& v, models::CardEventExchangesPage& out,
                                                       const Options&, DecodeContext& ctx)
{
    using namespace models::cardreading;
    const json::object& object = objectOf(v, ctx);
    out.items = lossyList<models::CardEventExchange>(object, "items", ctx);
    out.total = integer(object, "total").value_or(out.items.size());
    out.nextCursor = text(object, "nextCursor");
    return true;
}

json::value JsonCodec<models::CardEventExchangesPage>::encode(const models::CardEventExchangesPage& value,
                                                              const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
