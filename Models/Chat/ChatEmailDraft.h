#pragma once

// The e-mail draft that an assistant chat widget carries.

#include "Models/Chat/ChatWidget.h"
#include "Models/Email/EmailDraft.h"

#include <optional>

namespace talvo::models {

// The draft an assistant chat widget holds: nothing unless the widget is of
// type `emailDraft` and its whole data reads as a draft.
std::optional<EmailDraftWidgetData> emailDraftOf(const ChatWidget& widget);

} // namespace talvo::models
