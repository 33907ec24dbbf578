/*
 * Checks the widget's type first, and only then reads its payload as a draft.
 */
#include "Models/Chat/ChatEmailDraft.h"

namespace talvo::models {

std::optional<EmailDraftWidgetData> emailDraftOf(const ChatWidget& widget)
{
    if (widget.type != ChatWidgetType::emailDraft)
        return std::nullopt;
    return EmailDraftWidgetData::fromWidgetData(widget.payloadJson());
}

} // namespace talvo::models
