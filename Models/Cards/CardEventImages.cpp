/*
 * Builds the request for an event image from a preset and an optional prompt, and defines the JSON
 * codecs of the image and exchange types.
 */
#include "Models/Cards/CardEventImages.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventImageRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventImageResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventExchange)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardEventExchangesPage)

namespace talvo {

namespace models {

CardEventImageRequest CardEventImageRequest::make(CardEventImagePreset preset, const std::optional<QString>& prompt)
{
    CardEventImageRequest request{wireString(preset), std::nullopt};
    if (prompt) {
        const QString trimmed = prompt->trimmed();
        // Trimming before the cut keeps outer white space from using up the limit.
        if (!trimmed.isEmpty())
            request.prompt = firstGraphemes(trimmed, maxPromptLength);
    }
    return request;
}

} // namespace models

} // namespace talvo
