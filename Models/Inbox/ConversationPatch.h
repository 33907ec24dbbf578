#pragma once

// The body that changes some fields of one conversation. Only what changes is
// sent; the two times can also be cleared at the service, so they are
// three-state: left out (unchanged), null (cleared) or a time (set).

#include "Models/Inbox/Conversation.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// A three-state field of a partial update.
template <class T>
using PatchField = Patch<T>;

struct ConversationPatch {
    std::optional<ConversationStatus> status;
    std::optional<QString> subject; // cannot be cleared: an absent value is never sent as null
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> assigneeMemberId;
    PatchField<Date> lastReadAt;
    PatchField<Date> replyDismissedAt; // when the user dismissed the need to reply

    // Decoding reads a null time as left out, not as cleared: a decoded patch
    // never clears a time, so one that clears does not read back the same.
    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status");
        v(r.subject, "subject");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.assigneeMemberId, "assigneeMemberId");
        v(r.lastReadAt, "lastReadAt");
        v(r.replyDismissedAt, "replyDismissedAt");
    }
};

} // namespace talvo::models

namespace talvo {
// A patch time coded on its own: null is its cleared state, not a missing value.
template <>
inline constexpr bool nullIsValue<Patch<Date>> = true;
} // namespace talvo

TALVO_DECLARE_JSON_CODEC(talvo::Patch<talvo::Date>)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationPatch)
