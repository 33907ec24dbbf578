#pragma once

// One workspace member an inbox conversation is shared with. Only the member
// is needed: a name, sharer or date that cannot be read is left out.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct ConversationShare {
    QString memberId;
    std::optional<QString> name;
    std::optional<QString> sharedBy; // the member who shared it
    std::optional<Date> createdAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.memberId, "memberId");
        v(r.name, "name", Field::lenient);
        v(r.sharedBy, "sharedBy", Field::lenient);
        v(r.createdAt, "createdAt", Field::lenient);
    }
    friend bool operator==(const ConversationShare&, const ConversationShare&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationShare)
