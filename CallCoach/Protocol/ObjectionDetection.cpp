/*
 * Prepares the request that asks whether the counterpart raised an objection, and tidies the
 * answer. Whitespace is collapsed before the counterpart's text is cut, so runs of blanks don't
 * use up its limit.
 */
#include "CallCoach/Protocol/ObjectionDetection.h"

#include "CallCoach/Text/CoachText.h"
#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::coach {

ObjectionDetectRequest ObjectionDetectRequest::make(std::optional<QString> dealId, CopilotLanguage language,
                                                    const QString& counterpartText,
                                                    const std::optional<QString>& sellerText,
                                                    std::optional<CopilotObjectionType> hint,
                                                    std::optional<CopilotObjectionType> openObjectionType)
{
    ObjectionDetectRequest request;
    request.dealId = std::move(dealId);
    request.language = language;
    // The most recent words matter: the start goes, never half a character.
    request.counterpartText = endWithinUtf16Units(collapsedWhitespace(counterpartText, 0), maxCounterpartUnits);
    // A seller text that collapses to nothing is left absent, which keeps the member's promise of
    // never being empty.
    if (sellerText) {
        const QString collapsed = collapsedWhitespace(*sellerText, maxSellerLength);
        if (!collapsed.isEmpty())
            request.sellerText = collapsed;
    }
    request.hint = hint;
    request.openObjectionType = openObjectionType;
    return request;
}

void ObjectionDetectResponse::afterDecode()
{
    // Out-of-range values are pulled to the nearest bound, 1.7 to 1.0 and -0.2 to 0.0; an absent
    // confidence stays absent rather than becoming 0.
    if (confidence)
        confidence = std::clamp(*confidence, 0.0, 1.0);
}

} // namespace talvo::coach

TALVO_DEFINE_JSON_CODEC(talvo::coach::ObjectionDetectRequest)
TALVO_DEFINE_JSON_CODEC(talvo::coach::ObjectionDetectResponse)
